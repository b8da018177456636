#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "content/NamePools.h"
#include "engine/assets/Resources.h"
#include "engine/platform/Log.h"
#include "tests/game/GameFixture.h"

namespace {

struct PoolCase {
    const char* what;
    // Writes the male pool into the assets folder, or leaves it out.
    void (*make)(const std::filesystem::path& file);
    const char* why;
};

void Nothing(const std::filesystem::path&) {}
void OnlyComments(const std::filesystem::path& file) {
    std::ofstream(file) << "# no names yet\n\n";
}
void Huge(const std::filesystem::path& file) {
    std::ofstream(file) << std::string(NamePools::kMaxBytes + 1, 'a');
}
void Folder(const std::filesystem::path& file) {
    std::filesystem::create_directories(file);
}

}  // namespace

// A pool the game cannot use falls back to the built-in names with a line naming the file and why,
// and only the folder the game was given is ever read.
TEST(NamePools, APoolThatCannotBeUsedIsNamedInTheLogWithWhy) {
    for (const PoolCase& c :
         {PoolCase{"missing", Nothing, "missing"}, PoolCase{"no names", OnlyComments, "no names"},
          PoolCase{"oversized", Huge, "larger than 65536 bytes"},
          PoolCase{"a folder", Folder, "a directory"}}) {
        SCOPED_TRACE(c.what);
        TempDir assets;
        std::filesystem::create_directories(assets.path() / "names");
        c.make(assets.path() / "names" / "male.txt");
        engine::Resources resources(assets.path());
        engine::LogCapture log;
        EXPECT_TRUE(NamePools::Load(resources, "male").empty());
        EXPECT_TRUE(log.Contains(
            std::string("Name pool not loaded: names/male.txt: ") + c.why + "; the built-in names are used",
            engine::LogLevel::Warning));
    }
}
