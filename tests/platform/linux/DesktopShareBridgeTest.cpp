/*
 * Shares a made-up JPEG through the bridge and then looks at the folder, the files' bytes and the
 * log. The picture goes in as Base64 text, and the fixture's fixed clock makes the file name
 * predictable. The failing cases check that a refused share leaves no folder behind and that the
 * reason is logged.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/platform/Base64.h"
#include "engine/platform/Log.h"
#include "platform/linux/DesktopShareBridge.h"
#include "tests/platform/TempFolder.h"

namespace {

using engine::DesktopShareBridge;

// Carries JPEG's opening and closing markers around 3000 filler bytes, 3006 in all. Steps of 7
// modulo 256 pass through every byte value, so zeros and line ends are among those that must
// survive the trip.
std::vector<std::byte> Jpeg() {
    std::vector<std::byte> bytes{std::byte{0xff}, std::byte{0xd8}, std::byte{0xff}, std::byte{0xe0}};
    for (int i = 0; i < 3000; ++i)
        bytes.push_back(std::byte(i * 7 & 0xff));
    bytes.push_back(std::byte{0xff});
    bytes.push_back(std::byte{0xd9});
    return bytes;
}

std::vector<std::byte> Read(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::vector<std::byte> bytes;
    // Stream buffer iterators skip no whitespace, so the bytes come back exactly as stored.
    for (auto it = std::istreambuf_iterator<char>(in); it != std::istreambuf_iterator<char>(); ++it)
        bytes.push_back(std::byte(static_cast<unsigned char>(*it)));
    return bytes;
}

std::vector<std::string> Names(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    // A directory is listed in no particular order, so the names are sorted before they are
    // compared.
    std::sort(names.begin(), names.end());
    return names;
}

class DesktopShare : public ::testing::Test {
  protected:
    DesktopShareBridge Bridge() {
        // The clock stands still at 10:00:07, which gives 100007 in the file name and makes two
        // shares collide.
        return DesktopShareBridge(pictures, [] { return *engine::ParseWallTime("2024-05-01T10:00:07Z"); });
    }

    // Must stay above pictures, which is initialised from its path. The pictures folder itself is
    // not created here; that is left to the bridge.
    TempFolder home;
    std::filesystem::path pictures = home.path() / "Bilder";
    engine::LogCapture log;
};

TEST_F(DesktopShare, APictureIsSavedWholeIntoThePicturesFolderAndThePathLogged) {
    DesktopShareBridge bridge = Bridge();
    ASSERT_TRUE(bridge.ShareMe(engine::Base64::Encode(Jpeg()), ""));
    const std::filesystem::path saved = pictures / "checkpoint-20240501-100007.jpg";
    EXPECT_EQ(bridge.lastSaved(), saved);
    EXPECT_EQ(Read(saved), Jpeg());
    EXPECT_EQ(Names(pictures), std::vector<std::string>{"checkpoint-20240501-100007.jpg"})
        << "no temporary left behind";
    EXPECT_TRUE(log.Contains("Shared picture saved to " + saved.string(), engine::LogLevel::Info));
}

TEST_F(DesktopShare, ASecondShareInTheSameSecondIsNumberedOnNotWrittenOver) {
    DesktopShareBridge bridge = Bridge();
    ASSERT_TRUE(bridge.ShareMe(engine::Base64::Encode(Jpeg()), ""));
    ASSERT_TRUE(bridge.ShareMe(engine::Base64::Encode(Jpeg()), ""));
    // The numbered name sorts first because '-' comes before '.' in ASCII.
    EXPECT_EQ(Names(pictures), (std::vector<std::string>{"checkpoint-20240501-100007-2.jpg",
                                                         "checkpoint-20240501-100007.jpg"}));
}

TEST_F(DesktopShare, WhatIsNotAJpegInStrictBase64WritesNothing) {
    DesktopShareBridge bridge = Bridge();
    std::string text = engine::Base64::Encode(Jpeg());
    // A line break after 40 characters is something a lenient decoder would skip; here it must be
    // refused.
    EXPECT_FALSE(bridge.ShareMe(text.substr(0, 40) + "\n" + text.substr(40), ""));
    EXPECT_FALSE(
        bridge.ShareMe(engine::Base64::Encode({std::byte{'G'}, std::byte{'I'}, std::byte{'F'}}), ""));
    // The folder is missing because the input is checked before anything is created on disk.
    EXPECT_FALSE(std::filesystem::exists(pictures));
    EXPECT_TRUE(log.Contains("Share refused: the picture is not strict Base64", engine::LogLevel::Warning));
}

TEST_F(DesktopShare, AFolderThatCannotBeMadeFailsTheShareWithTheReason) {
    // The temporary stream closes at the end of the statement, leaving a plain file at the path
    // where a folder is wanted.
    std::ofstream(pictures) << "a file where the folder should be";
    DesktopShareBridge bridge = Bridge();
    EXPECT_FALSE(bridge.ShareMe(engine::Base64::Encode(Jpeg()), ""));
    EXPECT_TRUE(
        log.Contains("Share not saved: cannot write in " + pictures.string(), engine::LogLevel::Warning));
}

}  // namespace
