/*
 * Checks PosixFileSystem against a real temporary folder, then FaultyFileSystem, which wraps it
 * and can shorten writes, fail a chosen call or act out a power cut. Faults are queued before the
 * calls they should hit, and pendingFaults() tells how many have not fired. WriteFile drives
 * either implementation through the same open, write, sync and close sequence. After a cut the
 * files are read past the wrapper, because the wrapper refuses further calls.
 */
#include <fstream>
#include <iterator>

#include <gtest/gtest.h>

#include "engine/platform/FaultyFileSystem.h"
#include "engine/platform/PosixFileSystem.h"
#include "tests/engine/platform/TempDir.h"

namespace engine {
namespace {

using Op = FaultyFileSystem::Op;

// Reads the disk directly, so it still works when a FaultyFileSystem has crashed. A missing file
// gives an empty string, the same as an empty file.
std::string ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class FileSystemTest : public ::testing::Test {
  protected:
    // Writes `bytes` to `name` through `fs`, syncing when asked; the open handle is closed either way.
    bool WriteFile(FileSystem& fs, const std::string& name, std::string_view bytes, bool sync = true) {
        std::error_code error;
        const FileSystem::Handle file = fs.OpenForWrite(dir_ / name, error);
        if (file == FileSystem::kInvalidHandle) return false;
        bool ok = fs.WriteAll(file, bytes, error) && (!sync || fs.SyncFile(file, error));
        std::error_code closeError;
        // Close stands on the left so that it runs even when ok is false; the other order would
        // leak the handle after a failed write.
        return fs.Close(file, closeError) && ok;
    }

    PosixFileSystem posix_;
    TempDir dir_;
};

TEST_F(FileSystemTest, PosixRoundTripAndErrors) {
    // The length is given because the text holds a NUL: 6 + 1 + 4 + 1 = 12 bytes. The limits of 11
    // and 12 below show that a file exactly as long as the limit is still read.
    const std::string bytes("binary\0data\xff", 12);
    ASSERT_TRUE(WriteFile(posix_, "a", bytes));
    std::error_code error;
    EXPECT_EQ(posix_.ReadFile(dir_ / "a", 100, error), bytes);
    EXPECT_TRUE(posix_.Exists(dir_ / "a", error));

    EXPECT_FALSE(posix_.ReadFile(dir_ / "a", 11, error));
    EXPECT_EQ(error, std::errc::file_too_large);
    error.clear();
    EXPECT_EQ(posix_.ReadFile(dir_ / "a", 12, error), bytes);

    EXPECT_FALSE(posix_.ReadFile(dir_ / "missing", 100, error));
    EXPECT_EQ(error, std::errc::no_such_file_or_directory);
    // For Exists a missing file is an answer, not an error; the value left by ReadFile could fail
    // that check.
    error.clear();
    EXPECT_FALSE(posix_.Exists(dir_ / "missing", error));
    EXPECT_FALSE(error);

    ASSERT_TRUE(posix_.Rename(dir_ / "a", dir_ / "b", error));
    EXPECT_FALSE(posix_.Exists(dir_ / "a", error));
    EXPECT_TRUE(posix_.SyncDirectory(dir_.path(), error));
    EXPECT_TRUE(posix_.Remove(dir_ / "b", error));
    EXPECT_TRUE(posix_.Remove(dir_ / "b", error)) << "removing what is gone is not an error";
    EXPECT_FALSE(posix_.Rename(dir_ / "b", dir_ / "c", error));
    EXPECT_EQ(error, std::errc::no_such_file_or_directory);

    // Cleared so that the last check sees an error from the calls below and not from the failed
    // rename.
    error.clear();
    EXPECT_TRUE(posix_.CreateDirectories(dir_ / "x/y", error));
    EXPECT_TRUE(posix_.CreateDirectories(dir_ / "x/y", error));
    ASSERT_TRUE(WriteFile(posix_, "plain", "x"));
    EXPECT_FALSE(posix_.CreateDirectories(dir_ / "plain", error));
    EXPECT_TRUE(error);
}

TEST_F(FileSystemTest, WriteAllFinishesShortWrites) {
    FaultyFileSystem faulty(posix_);
    // The second argument is how many write calls to let pass, counted over all writes: the first
    // call stores 1 byte, the second stores 0 and ends in an error, and the 3-byte fault stays
    // queued.
    faulty.InjectShortWrite(1);
    faulty.InjectShortWrite(0, 1);  // nothing at all, once: WriteAll must not spin on it
    faulty.InjectShortWrite(3, 1);
    const std::string bytes = "0123456789";
    EXPECT_FALSE(WriteFile(faulty, "f", bytes)) << "a write that makes no progress is an error";
    EXPECT_EQ(faulty.pendingFaults(), 1u);

    faulty.InjectShortWrite(1);
    faulty.InjectShortWrite(3);
    EXPECT_EQ(faulty.pendingFaults(), 3u);
    // The three queued faults store 3 + 1 + 3 = 7 of the 10 bytes, so WriteAll has to go on for
    // the last 3.
    EXPECT_TRUE(WriteFile(faulty, "g", bytes));
    EXPECT_EQ(faulty.pendingFaults(), 0u);
    EXPECT_EQ(ReadBytes(dir_ / "g"), bytes);
}

TEST_F(FileSystemTest, InjectedErrorsFireOnceOnTheChosenCall) {
    FaultyFileSystem faulty(posix_);
    // The 1 lets one rename through; the second fails and the third works again, since the fault
    // is used up.
    faulty.InjectError(Op::Rename, std::errc::no_space_on_device, 1);
    ASSERT_TRUE(WriteFile(faulty, "a", "x"));
    std::error_code error;
    EXPECT_TRUE(faulty.Rename(dir_ / "a", dir_ / "b", error));
    EXPECT_FALSE(faulty.Rename(dir_ / "b", dir_ / "c", error));
    EXPECT_EQ(error, std::errc::no_space_on_device);
    EXPECT_TRUE(faulty.Exists(dir_ / "b", error));
    error.clear();
    EXPECT_TRUE(faulty.Rename(dir_ / "b", dir_ / "c", error));
}

TEST_F(FileSystemTest, PowerCutLosesUnsyncedDataAndStopsEverything) {
    FaultyFileSystem faulty(posix_);
    ASSERT_TRUE(WriteFile(faulty, "synced", "kept"));
    ASSERT_TRUE(WriteFile(faulty, "unsynced", "lost", false));
    ASSERT_TRUE(WriteFile(faulty, "moved", "lost too", false));
    std::error_code error;
    ASSERT_TRUE(faulty.Rename(dir_ / "moved", dir_ / "renamed", error));
    // Synced then written again: the new bytes were never synced.
    std::error_code ignored;
    const FileSystem::Handle open = faulty.OpenForWrite(dir_ / "rewritten", ignored);
    ASSERT_TRUE(faulty.WriteAll(open, "first", ignored));
    ASSERT_TRUE(faulty.SyncFile(open, ignored));
    ASSERT_TRUE(faulty.WriteAll(open, " second", ignored));

    // Zero steps makes the very next call the cut, so Exists says false for a file that is there.
    faulty.CrashAfterSteps(0);
    EXPECT_FALSE(faulty.Exists(dir_ / "synced", error));
    EXPECT_TRUE(faulty.crashed());
    EXPECT_FALSE(faulty.Close(open, ignored));

    EXPECT_EQ(ReadBytes(dir_ / "synced"), "kept");
    EXPECT_EQ(ReadBytes(dir_ / "unsynced"), "");
    EXPECT_EQ(ReadBytes(dir_ / "renamed"), "");
    // Even the synced `first` is gone: in this model one unsynced write costs the whole file.
    EXPECT_EQ(ReadBytes(dir_ / "rewritten"), "");

    // Nothing after the cut reaches the disk.
    EXPECT_FALSE(WriteFile(faulty, "after", "x"));
    EXPECT_FALSE(faulty.Rename(dir_ / "synced", dir_ / "gone", error));
    EXPECT_FALSE(faulty.Remove(dir_ / "synced", error));
    EXPECT_FALSE(faulty.CreateDirectories(dir_ / "newdir", error));
    EXPECT_FALSE(faulty.ReadFile(dir_ / "synced", 100, error));
    // Asked of the real disk, as the crashed wrapper would say false either way.
    EXPECT_FALSE(std::filesystem::exists(dir_ / "after"));
    EXPECT_FALSE(std::filesystem::exists(dir_ / "newdir"));
    EXPECT_EQ(ReadBytes(dir_ / "synced"), "kept");
}

TEST_F(FileSystemTest, CrashAfterStepsCountsEveryCall) {
    FaultyFileSystem faulty(posix_);
    std::error_code error;
    faulty.CrashAfterSteps(2);
    EXPECT_FALSE(faulty.Exists(dir_ / "nothing", error));
    EXPECT_FALSE(error);
    EXPECT_TRUE(faulty.CreateDirectories(dir_ / "one", error));
    EXPECT_FALSE(faulty.crashed());
    // The third call is the one refused, yet it is counted too, which gives 3 steps. Exists was
    // the first, although it changes nothing.
    EXPECT_FALSE(faulty.CreateDirectories(dir_ / "two", error));
    EXPECT_TRUE(faulty.crashed());
    EXPECT_EQ(faulty.steps(), 3);
    EXPECT_TRUE(std::filesystem::exists(dir_ / "one"));
    EXPECT_FALSE(std::filesystem::exists(dir_ / "two"));
}

}  // namespace
}  // namespace engine
