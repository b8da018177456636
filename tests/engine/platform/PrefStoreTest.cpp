/*
 * Checks that PrefStore keeps typed values on disk and what it falls back to when its live file
 * can't be used. The tests work on real files in a temporary folder: one store changes and saves
 * values, then another is built on the same folder, so its answers have to come from disk. Damage
 * is made by writing bytes straight into the store's files between two openings, while file system
 * errors are injected through a FaultyFileSystem wrapped around the real one. Recovery happens
 * while a store is being constructed, so tests that check its messages start capturing the log
 * before opening.
 */
#include "engine/platform/PrefStore.h"

#include <sys/stat.h>

#include <fstream>
#include <functional>
#include <iterator>

#include <gtest/gtest.h>

#include "engine/platform/FaultyFileSystem.h"
#include "engine/platform/Json.h"
#include "engine/platform/Log.h"
#include "engine/platform/PosixFileSystem.h"
#include "tests/engine/platform/TempDir.h"

namespace engine {
namespace {

// Binary mode and truncation leave exactly these bytes in the file, with no tail of a longer
// earlier content. The stream closes on return, so a store opened next sees them.
void WriteBytes(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// A file that can't be opened reads as an empty string, so a match with non-empty text also shows
// that the file exists.
std::string ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class PrefStoreTest : public ::testing::Test {
  protected:
    // Each call builds a new store over the same folder, which stands in for restarting the
    // program: values not saved by an earlier store are not seen.
    PrefStore Open() { return PrefStore(fs_, dir_.path()); }

    PosixFileSystem fs_;
    TempDir dir_;
};

TEST_F(PrefStoreTest, ValuesSurviveAReloadWithTheirTypes) {
    {
        PrefStore prefs = Open();
        // The lowest int is written as a subtraction because 2147483648 alone doesn't fit an int,
        // so negating it would give a wider type.
        prefs.SetInt("coins", -2147483647 - 1);
        prefs.SetInt("level", 2147483647);
        prefs.SetFloat("volume", 0.1f);
        // Close to the smallest normal float, about 1.18e-38, so writing a fixed number of
        // decimals would turn it into zero.
        prefs.SetFloat("tiny", -3.5e-38f);
        // Quotes, backslashes and control characters need escaping in JSON, and the ë takes more
        // than one byte in UTF-8.
        prefs.SetString("name", "Zoë \"the\" \\ player\n\t\x01");
        prefs.SetString("", "empty key");
        ASSERT_TRUE(prefs.Save());
    }
    PrefStore prefs = Open();
    EXPECT_EQ(prefs.GetInt("coins"), -2147483647 - 1);
    EXPECT_EQ(prefs.GetInt("level"), 2147483647);
    // Compared for exact equality: the text form of a float must carry enough digits to give the
    // same float back.
    EXPECT_EQ(prefs.GetFloat("volume"), 0.1f);
    EXPECT_EQ(prefs.GetFloat("tiny"), -3.5e-38f);
    EXPECT_EQ(prefs.GetString("name"), "Zoë \"the\" \\ player\n\t\x01");
    EXPECT_EQ(prefs.GetString(""), "empty key");
    // Six different keys were set, the empty one included, so a lost or invented entry shows up
    // here.
    EXPECT_EQ(prefs.values().size(), 6u);
    // Loading fills the store without counting as a change.
    EXPECT_FALSE(prefs.hasUnsavedChanges());
}

TEST_F(PrefStoreTest, ReadingAsAnotherTypeGivesTheFallback) {
    PrefStore prefs = Open();
    prefs.SetInt("i", 7);
    prefs.SetFloat("f", 7.0f);
    prefs.SetString("s", "7");

    // Values are not converted between types: the int 7 read as text gives the fallback, not "7".
    // The numeric fallback of -1 differs from 7, so a silent conversion would be noticed.
    EXPECT_EQ(prefs.GetString("i", "none"), "none");
    EXPECT_EQ(prefs.GetFloat("i", -1.0f), -1.0f);
    EXPECT_EQ(prefs.GetInt("f", -1), -1);
    EXPECT_EQ(prefs.GetString("f", "none"), "none");
    EXPECT_EQ(prefs.GetInt("s", -1), -1);
    EXPECT_EQ(prefs.GetFloat("s", -1.0f), -1.0f);
    EXPECT_EQ(prefs.GetInt("missing", 42), 42);
    // A read with the wrong type must leave the entry in place.
    for (const char* key : {"i", "f", "s"})
        EXPECT_TRUE(prefs.HasKey(key)) << key;
    EXPECT_FALSE(prefs.HasKey("missing"));

    // Setting another type replaces the value, and the type with it.
    prefs.SetString("i", "now text");
    EXPECT_EQ(prefs.GetInt("i", -1), -1);
    EXPECT_EQ(prefs.GetString("i"), "now text");
}

TEST_F(PrefStoreTest, DeletionsPersist) {
    {
        PrefStore prefs = Open();
        prefs.SetInt("keep", 1);
        prefs.SetInt("drop", 2);
        // Saving here puts "drop" into the file, so the second save has to take it out again.
        ASSERT_TRUE(prefs.Save());
        prefs.DeleteKey("drop");
        // Deleting an absent key does nothing and must not spoil the save that follows.
        prefs.DeleteKey("never there");
        ASSERT_TRUE(prefs.Save());
    }
    {
        PrefStore prefs = Open();
        EXPECT_TRUE(prefs.HasKey("keep"));
        EXPECT_FALSE(prefs.HasKey("drop"));
        prefs.DeleteAll();
        EXPECT_FALSE(prefs.HasKey("keep"));
        ASSERT_TRUE(prefs.Save());
    }
    // An empty store has to be saved as a proper file. If it were taken for a missing or damaged
    // one, the last good copy would bring "keep" back.
    EXPECT_TRUE(Open().values().empty());
}

TEST_F(PrefStoreTest, FileIsVersionedTypedJson) {
    PrefStore prefs = Open();
    prefs.SetInt("a", 3);
    prefs.SetFloat("b", 0.5f);
    prefs.SetString("c", "x");
    ASSERT_TRUE(prefs.Save());

    // Comparing parsed JSON ignores spacing, but ordered_json still takes the order of members
    // into account. The float 0.5 is exact in binary, so it compares equal without a tolerance.
    std::optional<nlohmann::ordered_json> file = ParseJson(ReadBytes(prefs.filePath()));
    ASSERT_TRUE(file);
    const auto expected = nlohmann::ordered_json::parse(R"({"format":1,"values":{
        "a":{"type":"int","value":3},"b":{"type":"float","value":0.5},"c":{"type":"string","value":"x"}}})");
    EXPECT_EQ(*file, expected);
}

TEST_F(PrefStoreTest, EachSaveKeepsThePreviousFileAsLastGood) {
    PrefStore prefs = Open();
    prefs.SetInt("generation", 1);
    ASSERT_TRUE(prefs.Save());
    // The first save has no earlier file to preserve, so no last good copy exists until the second
    // one.
    EXPECT_FALSE(std::filesystem::exists(prefs.lastGoodPath()));
    const std::string first = ReadBytes(prefs.filePath());

    prefs.SetInt("generation", 2);
    ASSERT_TRUE(prefs.Save());
    EXPECT_EQ(ReadBytes(prefs.lastGoodPath()), first);
    EXPECT_NE(ReadBytes(prefs.filePath()), first);
    // A finished save leaves neither of its temporary files behind.
    EXPECT_FALSE(std::filesystem::exists(dir_ / "prefs.json.tmp"));
    EXPECT_FALSE(std::filesystem::exists(dir_ / "prefs.json.bak.tmp"));
}

TEST_F(PrefStoreTest, UnchangedValuesAreNotRewritten) {
    // No error is injected here; the wrapper serves only to count file system steps.
    FaultyFileSystem counting(fs_);
    PrefStore prefs(counting, dir_.path());
    prefs.SetInt("a", 1);
    ASSERT_TRUE(prefs.Save());
    const int steps = counting.steps();

    // Setting the value already held must not mark the store as changed.
    prefs.SetInt("a", 1);
    EXPECT_FALSE(prefs.hasUnsavedChanges());
    EXPECT_TRUE(prefs.Save());
    // An equal count shows that Save reported success without touching the file system at all.
    EXPECT_EQ(counting.steps(), steps);

    prefs.SetInt("a", 2);
    EXPECT_TRUE(prefs.hasUnsavedChanges());
    EXPECT_TRUE(prefs.Save());
    EXPECT_GT(counting.steps(), steps);
}

TEST_F(PrefStoreTest, NonFiniteFloatsAreRefusedSoTheFileStaysReadable) {
    LogCapture log;
    PrefStore prefs = Open();
    prefs.SetFloat("ok", 1.0f);
    // JSON has no way to write NaN or infinity, so they are turned away when set, and the other
    // values can still be saved and read back.
    prefs.SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
    prefs.SetFloat("inf", std::numeric_limits<float>::infinity());
    EXPECT_FALSE(prefs.HasKey("nan"));
    EXPECT_FALSE(prefs.HasKey("inf"));
    EXPECT_TRUE(log.Contains("not a finite number", LogLevel::Warning));
    ASSERT_TRUE(prefs.Save());
    EXPECT_EQ(Open().GetFloat("ok"), 1.0f);
}

TEST_F(PrefStoreTest, SaveCreatesAMissingFolder) {
    // None of the three levels exists yet, so creating only the last folder would fail.
    const std::filesystem::path nested = dir_ / "a/b/c";
    {
        PrefStore prefs(fs_, nested);
        prefs.SetString("k", "v");
        ASSERT_TRUE(prefs.Save());
    }
    EXPECT_EQ(PrefStore(fs_, nested).GetString("k"), "v");
}

TEST_F(PrefStoreTest, PreferencesTooLargeToReloadAreNotSaved) {
    PrefStore prefs = Open();
    prefs.SetString("small", "old");
    ASSERT_TRUE(prefs.Save());

    LogCapture log;
    // The value alone fills the whole size limit, so the key, quotes and braces around it push the
    // file over.
    prefs.SetString("huge", std::string(PrefStore::kMaxFileBytes, 'x'));
    EXPECT_FALSE(prefs.Save());
    EXPECT_TRUE(log.Contains("Preferences not saved: too large", LogLevel::Error));
    // Only the write is refused: the value stays in memory and still counts as unsaved.
    EXPECT_TRUE(prefs.HasKey("huge"));
    EXPECT_TRUE(prefs.hasUnsavedChanges());

    // The refusal has to come before the live file is replaced, or the older value would be lost
    // as well.
    PrefStore reloaded = Open();
    EXPECT_FALSE(reloaded.HasKey("huge"));
    EXPECT_EQ(reloaded.GetString("small"), "old");
}

// ---- Damaged files ----

struct Damage {
    // Shown in the trace, since one test loops over these cases and a bare failure would not tell
    // which one broke.
    const char* name;
    // A std::string can hold zero bytes, which the first case begins with.
    std::string bytes;
};

// The cases run from bytes that aren't JSON, through JSON of the wrong shape, to values that don't
// fit their type: 4294967296 is past the int limit of 2147483647, and 1e300 is past the largest
// float, about 3.4e38. In the UTF-8 case, \xc3 announces a two-byte character but \x28 can't be
// its second byte. One bad value condemns the whole file, so nothing is loaded from the parts that
// would still parse.
std::vector<Damage> DamagedFiles() {
    // The generation is 9 here, while the saved files hold 1 and 2, so a cut or padded variant
    // that was partly accepted would show up as 9.
    const std::string valid =
        R"({"format":1,"values":{"generation":{"type":"int","value":9},"s":{"type":"string","value":"abc"}}})";
    return {
        {"garbage bytes", std::string("\x00\xff\xfe\x13garbage\x80", 13)},
        {"truncated", valid.substr(0, valid.size() / 2)},
        {"empty", ""},
        {"newer format", R"({"format":2,"values":{}})"},
        {"no format", R"({"values":{}})"},
        {"format as text", R"({"format":"1","values":{}})"},
        {"not an object", "[1,2,3]"},
        {"values not an object", R"({"format":1,"values":[]})"},
        {"unknown value type", R"({"format":1,"values":{"a":{"type":"date","value":"today"}}})"},
        {"value of the wrong type", R"({"format":1,"values":{"a":{"type":"int","value":"7"}}})"},
        {"int out of range", R"({"format":1,"values":{"a":{"type":"int","value":4294967296}}})"},
        {"float out of range", R"({"format":1,"values":{"a":{"type":"float","value":1e300}}})"},
        {"invalid UTF-8 in a string",
         "{\"format\":1,\"values\":{\"a\":{\"type\":\"string\",\"value\":\"\xc3\x28\"}}}"},
        {"nested too deep", std::string(1000, '[') + std::string(1000, ']')},
        {"trailing junk", valid + "}"},
        {"larger than the cap", std::string(PrefStore::kMaxFileBytes + 1, ' ')},
    };
}

class DamagedPrefsTest : public PrefStoreTest {
  protected:
    // Two good generations on disk: the live file holds 2, the last-good copy holds 1.
    void SaveTwoGenerations() {
        PrefStore prefs = Open();
        prefs.SetInt("generation", 1);
        prefs.SetString("name", "first");
        ASSERT_TRUE(prefs.Save());
        // The name isn't set again but is still in the store, so both files hold "first". This
        // second save is what turns the generation 1 file into the last good copy.
        prefs.SetInt("generation", 2);
        ASSERT_TRUE(prefs.Save());
    }
    // These paths need no open store, so the files can be altered before one reads them.
    std::filesystem::path MainPath() const { return dir_ / "prefs.json"; }
    std::filesystem::path BackupPath() const { return dir_ / "prefs.json.bak"; }
};

TEST_F(DamagedPrefsTest, DamagedFileIsKeptAsideAndTheLastGoodCopyLoaded) {
    for (const Damage& damage : DamagedFiles()) {
        SCOPED_TRACE(damage.name);
        // The loop shares one folder, so it is emptied each time. Otherwise the copy kept aside in
        // the previous round would take the name damaged-1 and this round's would become
        // damaged-2.
        std::filesystem::remove_all(dir_.path());
        std::filesystem::create_directories(dir_.path());
        SaveTwoGenerations();
        WriteBytes(MainPath(), damage.bytes);

        LogCapture log;
        PrefStore prefs = Open();
        // Generation 2 was only in the file just damaged, so 1 shows that the last good copy was
        // used.
        EXPECT_EQ(prefs.GetInt("generation"), 1);
        EXPECT_EQ(prefs.GetString("name"), "first");
        EXPECT_TRUE(log.Contains(
            "Preferences damaged, kept aside as prefs.json.damaged-1; restored the last good copy",
            LogLevel::Error));
        EXPECT_EQ(ReadBytes(dir_ / "prefs.json.damaged-1"), damage.bytes);
        // The damaged file is moved, not copied, which leaves the live name free for the next
        // save.
        EXPECT_FALSE(std::filesystem::exists(MainPath()));

        // The restored values are written back even though nothing changed.
        EXPECT_TRUE(prefs.Save());
        // A second capture starts after the repair, so a clean reopening must add no line to it.
        LogCapture quiet;
        EXPECT_EQ(Open().GetInt("generation"), 1);
        EXPECT_TRUE(quiet.lines().empty());
    }
}

TEST_F(DamagedPrefsTest, WithoutALastGoodCopyStartsFromDefaults) {
    // Cut off in the middle of a key. No store has saved in this folder, so there is no last good
    // copy to turn to.
    WriteBytes(MainPath(), "{\"format\":1,\"val");
    LogCapture log;
    PrefStore prefs = Open();
    EXPECT_TRUE(prefs.values().empty());
    EXPECT_TRUE(log.Contains(
        "Preferences damaged, kept aside as prefs.json.damaged-1; starting from defaults", LogLevel::Error));
}

TEST_F(DamagedPrefsTest, EarlierDamagedCopiesAreNeverOverwritten) {
    SaveTwoGenerations();
    WriteBytes(dir_ / "prefs.json.damaged-1", "first damage");
    WriteBytes(dir_ / "prefs.json.damaged-2", "second damage");
    WriteBytes(MainPath(), "third damage");

    LogCapture log;
    EXPECT_EQ(Open().GetInt("generation"), 1);
    // Numbers 1 and 2 are taken, so the next free one has to be used.
    EXPECT_TRUE(log.Contains("kept aside as prefs.json.damaged-3", LogLevel::Error));
    EXPECT_EQ(ReadBytes(dir_ / "prefs.json.damaged-1"), "first damage");
    EXPECT_EQ(ReadBytes(dir_ / "prefs.json.damaged-2"), "second damage");
    EXPECT_EQ(ReadBytes(dir_ / "prefs.json.damaged-3"), "third damage");
}

TEST_F(DamagedPrefsTest, BothCopiesDamagedGivesDefaultsAndKeepsBoth) {
    SaveTwoGenerations();
    WriteBytes(MainPath(), "bad live");
    WriteBytes(BackupPath(), "bad backup");

    LogCapture log;
    PrefStore prefs = Open();
    EXPECT_TRUE(prefs.values().empty());
    EXPECT_TRUE(log.Contains("starting from defaults", LogLevel::Error));
    EXPECT_TRUE(log.Contains("Last good preferences copy damaged too", LogLevel::Error));
    EXPECT_EQ(ReadBytes(dir_ / "prefs.json.damaged-1"), "bad live");
    // The copy has its own series of names, so both files end in damaged-1 without colliding.
    EXPECT_EQ(ReadBytes(dir_ / "prefs.json.bak.damaged-1"), "bad backup");
}

TEST_F(DamagedPrefsTest, MissingLiveFileFallsBackToTheLastGoodCopy) {
    SaveTwoGenerations();
    std::filesystem::remove(MainPath());
    LogCapture log;
    EXPECT_EQ(Open().GetInt("generation"), 1);
    // Only a warning, unlike the damaged cases: there is no bad file to keep aside.
    EXPECT_TRUE(log.Contains("Preferences file missing; restored the last good copy", LogLevel::Warning));
}

TEST_F(DamagedPrefsTest, UnreadableFileCountsAsDamaged) {
    SaveTwoGenerations();
    FaultyFileSystem faulty(fs_);
    // The bytes on disk are good; only reading them fails. The expected 1 can come only from the
    // last good copy, so the test relies on the error striking the first read and not the second.
    faulty.InjectError(FaultyFileSystem::Op::Read, std::errc::io_error);
    LogCapture log;
    PrefStore prefs(faulty, dir_.path());
    EXPECT_EQ(prefs.GetInt("generation"), 1);
    EXPECT_TRUE(log.Contains("Preferences damaged, kept aside as prefs.json.damaged-1", LogLevel::Error));
}

TEST_F(DamagedPrefsTest, ABadLiveFileNeverReplacesTheLastGoodCopy) {
    SaveTwoGenerations();
    const std::string goodBackup = ReadBytes(BackupPath());
    // Kept aside fails (the rename is refused), so the bad file is still live when the next save runs.
    FaultyFileSystem faulty(fs_);
    faulty.InjectError(FaultyFileSystem::Op::Rename, std::errc::permission_denied);
    WriteBytes(MainPath(), "bad live");
    LogCapture log;
    PrefStore prefs(faulty, dir_.path());
    EXPECT_TRUE(log.Contains("Preferences damaged, could not be kept aside; restored the last good copy"));

    // Changing a value gives the next save something new to write.
    prefs.SetInt("generation", 3);
    ASSERT_TRUE(prefs.Save());
    // A save normally keeps the previous live file as the last good copy. Here that would put "bad
    // live" over the only good one, so the step has to be left out.
    EXPECT_EQ(ReadBytes(BackupPath()), goodBackup);
    EXPECT_EQ(Open().GetInt("generation"), 3);
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// Something other than a regular file planted at one of the store's names: the store must boot and
// save without hanging, and write nothing through a link.
TEST_F(PrefStoreTest, StrangeFilesAtTheStoresNamesNeitherHangNorRedirectTheSave) {
    struct Case {
        const char* name;
        // Name inside the store's folder where the odd file is placed.
        const char* at;
        // Takes the place to plant at and a file the store doesn't own; only the link case uses
        // the second.
        std::function<void(const std::filesystem::path&, const std::filesystem::path&)> plant;
    };
    // create_symlink wants the target first, so the arguments are swapped here.
    auto link = [](const std::filesystem::path& at, const std::filesystem::path& target) {
        std::filesystem::create_symlink(target, at);
    };
    // Opening a FIFO normally waits for the other end to be opened, so a store treating it like a
    // regular file would hang.
    auto fifo = [](const std::filesystem::path& at, const std::filesystem::path&) {
        ASSERT_EQ(::mkfifo(at.c_str(), 0644), 0);
    };
    auto folder = [](const std::filesystem::path& at, const std::filesystem::path&) {
        std::filesystem::create_directory(at);
    };
    const Case cases[] = {{"link at the temporary", "prefs.json.tmp", link},
                          {"link at the last good copy's temporary", "prefs.json.bak.tmp", link},
                          {"link as the file", "prefs.json", link},
                          {"FIFO as the file", "prefs.json", fifo},
                          {"FIFO at the temporary", "prefs.json.tmp", fifo},
                          {"folder as the file", "prefs.json", folder}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const std::filesystem::path outside = dir.path() / "elsewhere.txt";
        std::ofstream(outside) << "not the game's";
        {
            // Two saves leave 6 in the live file and 5 in the last good copy.
            PrefStore prefs(fs_, dir.path());
            prefs.SetInt("money", 5);
            ASSERT_TRUE(prefs.Save());
            prefs.SetInt("money", 6);
            ASSERT_TRUE(prefs.Save());
        }
        // For the live name this removes the real file; at a temporary's name there is nothing to
        // remove, which is not an error.
        std::filesystem::remove(dir.path() / c.at);
        c.plant(dir.path() / c.at, outside);
        LogCapture log;
        {
            PrefStore prefs(fs_, dir.path());
            prefs.SetInt("money", prefs.GetInt("money") + 10);
            EXPECT_TRUE(prefs.Save());
        }
        PrefStore reloaded(fs_, dir.path());
        // With the live file intact the sum is 6 + 10 = 16, and from the last good copy it is 5 +
        // 10 = 15. Starting from defaults would give only 10.
        EXPECT_GE(reloaded.GetInt("money"), 15) << "the player keeps a save at least as recent as the last";
        EXPECT_EQ(ReadBytes(outside), "not the game's");
    }
}

}  // namespace
}  // namespace engine
