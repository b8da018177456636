/*
 * Checks opening a shared library and binding typed function pointers from it, using the system's
 * C and math libraries, with failures described in an error string the caller owns.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "engine/platform/DynamicLibrary.h"

namespace engine {
namespace {

using Length = decltype(&std::strlen);

TEST(DynamicLibrary, BindsWhatTheLibraryHasAndNamesWhatItLacks) {
    std::string error;
    const std::optional<DynamicLibrary> libc =
        DynamicLibrary::Open("libc.so.6", DynamicLibrary::Lifetime::Process, error);
    ASSERT_TRUE(libc) << error;

    Length length = nullptr;
    ASSERT_TRUE(libc->Bind("strlen", length, error));
    EXPECT_EQ(length("four"), 4u);
    EXPECT_TRUE(error.empty());

    // The first miss is the one reported, so a chain of binds names what broke it.
    EXPECT_FALSE(libc->Bind("no_such_function_here", length, error));
    // A miss overwrites the pointer that worked above, so a failed bind cannot leave an old
    // function callable.
    EXPECT_EQ(length, nullptr);
    EXPECT_FALSE(libc->Bind("nor_this_one", length, error));
    EXPECT_EQ(error, "libc.so.6 has no no_such_function_here");
}

TEST(DynamicLibrary, AMissingFileSaysSoAndAMovedLibraryStillBinds) {
    std::string error;
    EXPECT_FALSE(DynamicLibrary::Open("libnot-a-library.so.9", DynamicLibrary::Lifetime::UntilClosed, error));
    EXPECT_NE(error.find("libnot-a-library.so.9"), std::string::npos) << error;

    // Bind keeps an earlier message, so old text is removed before the string is used again.
    error.clear();
    std::optional<DynamicLibrary> opened =
        DynamicLibrary::Open("libm.so.6", DynamicLibrary::Lifetime::UntilClosed, error);
    ASSERT_TRUE(opened) << error;
    // Moving out of an optional leaves it engaged with a moved-from object, so reset() below does
    // run that object's destructor.
    DynamicLibrary moved = std::move(*opened);
    opened.reset();  // the moved-from one must not close what `moved` now holds
    double (*cosine)(double) = nullptr;
    ASSERT_TRUE(moved.Bind("cos", cosine, error)) << error;
    EXPECT_DOUBLE_EQ(cosine(0.0), 1.0);
}

}  // namespace
}  // namespace engine
