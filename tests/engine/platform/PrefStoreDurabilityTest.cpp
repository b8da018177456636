#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

#include <gtest/gtest.h>

#include "engine/platform/FaultyFileSystem.h"
#include "engine/platform/Log.h"
#include "engine/platform/PosixFileSystem.h"
#include "engine/platform/PrefStore.h"
#include "tests/engine/platform/TempDir.h"

namespace engine {
namespace {

using Op = FaultyFileSystem::Op;

// Every generation changes every kind of value and the set of keys, so a mix of two generations
// cannot pass for either one.
PrefStore::Values Generation(int g, std::size_t blobBytes = 4096) {
    PrefStore::Values values;
    if (g == 0) return values;
    values["generation"] = g;
    values["ratio"] = 0.25f * static_cast<float>(g);
    values["only-in-" + std::to_string(g)] = std::string("here");
    std::string blob(blobBytes, static_cast<char>('a' + g % 26));
    blob.replace(0, std::to_string(g).size(), std::to_string(g));
    values["blob"] = blob + "|end-" + std::to_string(g);
    return values;
}

void Apply(PrefStore& prefs, const PrefStore::Values& values) {
    prefs.DeleteAll();
    for (const auto& [key, value] : values) {
        if (const int* i = std::get_if<int>(&value)) prefs.SetInt(key, *i);
        if (const float* f = std::get_if<float>(&value)) prefs.SetFloat(key, *f);
        if (const std::string* s = std::get_if<std::string>(&value)) prefs.SetString(key, *s);
    }
}

// Which generation the values are exactly, if any.
std::optional<int> GenerationOf(const PrefStore::Values& values, std::size_t blobBytes = 4096) {
    auto it = values.find("generation");
    const int g = it == values.end() ? 0 : std::get_if<int>(&it->second) ? std::get<int>(it->second) : -1;
    if (g >= 0 && values == Generation(g, blobBytes)) return g;
    return std::nullopt;
}

// Loads `dir` as a fresh start would, insisting nothing on disk was damaged.
std::optional<int> ReloadedGeneration(const std::filesystem::path& dir, std::size_t blobBytes = 4096) {
    PosixFileSystem fs;
    LogCapture log;
    PrefStore prefs(fs, dir);
    for (const LogLine& line : log.lines())
        ADD_FAILURE() << "unexpected log line while reloading: " << line.text;
    return GenerationOf(prefs.values(), blobBytes);
}

// The last-good copy must be whole too: load it on its own, as the live file of a scratch folder.
std::optional<int> LastGoodGeneration(const std::filesystem::path& dir, std::size_t blobBytes = 4096) {
    const std::filesystem::path backup = dir / "prefs.json.bak";
    if (!std::filesystem::exists(backup)) return 0;
    const std::filesystem::path scratch = dir / "scratch";
    std::filesystem::create_directories(scratch);
    std::filesystem::copy_file(backup, scratch / "prefs.json",
                               std::filesystem::copy_options::overwrite_existing);
    std::optional<int> g = ReloadedGeneration(scratch, blobBytes);
    std::filesystem::remove_all(scratch);
    return g;
}

class PrefStoreDurabilityTest : public ::testing::Test {
  protected:
    // Saves generations 1..count through the real disk.
    void SaveGenerations(int count) {
        PrefStore prefs(fs_, dir_.path());
        for (int g = 1; g <= count; ++g) {
            Apply(prefs, Generation(g));
            ASSERT_TRUE(prefs.Save());
        }
    }

    void Reset() {
        std::filesystem::remove_all(dir_.path());
        std::filesystem::create_directories(dir_.path());
    }

    PosixFileSystem fs_;
    TempDir dir_;
};

enum class Disk { Old, New };

struct FaultCase {
    const char* name;
    std::function<void(FaultyFileSystem&)> arm;
    bool saves;
    Disk after;
};

// A save with a live file makes these calls: check the folder, read the live file, then write the
// last-good copy and the new file, each as open, write, sync, close, rename, sync folder.
std::vector<FaultCase> FaultCases() {
    return {
        {"short writes are completed",
         [](FaultyFileSystem& f) { f.InjectShortWrite(7), f.InjectShortWrite(1, 1); }, true, Disk::New},
        {"short write then disk full",
         [](FaultyFileSystem& f) {
             f.InjectShortWrite(100), f.InjectError(Op::Write, std::errc::no_space_on_device);
         },
         false, Disk::Old},
        {"disk full writing the last-good copy",
         [](FaultyFileSystem& f) { f.InjectError(Op::Write, std::errc::no_space_on_device); }, false,
         Disk::Old},
        {"disk full writing the new file",
         [](FaultyFileSystem& f) { f.InjectError(Op::Write, std::errc::no_space_on_device, 1); }, false,
         Disk::Old},
        {"disk full and the temporary cannot be removed",
         [](FaultyFileSystem& f) {
             f.InjectError(Op::Write, std::errc::no_space_on_device, 1);
             // Past the removals of stale temporaries before each of the two writes.
             f.InjectError(Op::Remove, std::errc::io_error, 2);
         },
         false, Disk::Old},
        {"a stale temporary cannot be removed",
         [](FaultyFileSystem& f) { f.InjectError(Op::Remove, std::errc::permission_denied); }, false,
         Disk::Old},
        {"open refused",
         [](FaultyFileSystem& f) { f.InjectError(Op::Open, std::errc::permission_denied, 1); }, false,
         Disk::Old},
        {"sync fails on the last-good copy",
         [](FaultyFileSystem& f) { f.InjectError(Op::SyncFile, std::errc::io_error); }, false, Disk::Old},
        {"sync fails on the new file",
         [](FaultyFileSystem& f) { f.InjectError(Op::SyncFile, std::errc::io_error, 1); }, false, Disk::Old},
        {"close fails", [](FaultyFileSystem& f) { f.InjectError(Op::Close, std::errc::io_error, 1); }, false,
         Disk::Old},
        {"rename of the last-good copy fails",
         [](FaultyFileSystem& f) { f.InjectError(Op::Rename, std::errc::permission_denied); }, false,
         Disk::Old},
        {"rename of the new file fails",
         [](FaultyFileSystem& f) { f.InjectError(Op::Rename, std::errc::io_error, 1); }, false, Disk::Old},
        {"folder sync fails after the last-good copy",
         [](FaultyFileSystem& f) { f.InjectError(Op::SyncDirectory, std::errc::io_error); }, false,
         Disk::Old},
        // The new file is in place but may not survive a power cut, so the save still reports failure.
        {"folder sync fails after replacing",
         [](FaultyFileSystem& f) { f.InjectError(Op::SyncDirectory, std::errc::io_error, 1); }, false,
         Disk::New},
        {"live file unreadable", [](FaultyFileSystem& f) { f.InjectError(Op::Read, std::errc::io_error); },
         true, Disk::New},
    };
}

TEST_F(PrefStoreDurabilityTest, AFailingCallLeavesTheOldFileOrAWholeNewOne) {
    for (const FaultCase& fault : FaultCases()) {
        SCOPED_TRACE(fault.name);
        Reset();
        SaveGenerations(2);
        FaultyFileSystem faulty(fs_);
        PrefStore prefs(faulty, dir_.path());
        Apply(prefs, Generation(3));
        fault.arm(faulty);

        LogCapture log;
        EXPECT_EQ(prefs.Save(), fault.saves);
        EXPECT_EQ(faulty.pendingFaults(), 0u) << "the fault never fired";
        EXPECT_EQ(log.Contains("Preferences not saved", LogLevel::Error), !fault.saves);
        EXPECT_EQ(prefs.hasUnsavedChanges(), !fault.saves);
        EXPECT_EQ(GenerationOf(prefs.values()), 3) << "the values in memory must survive a failed save";

        EXPECT_EQ(ReloadedGeneration(dir_.path()), fault.after == Disk::Old ? 2 : 3);
        const std::optional<int> lastGood = LastGoodGeneration(dir_.path());
        EXPECT_TRUE(lastGood == 1 || lastGood == 2)
            << "last good copy is generation " << lastGood.value_or(-1);

        // Once the fault clears, the same store saves normally.
        EXPECT_TRUE(prefs.Save());
        EXPECT_EQ(ReloadedGeneration(dir_.path()), 3);
    }
}

TEST_F(PrefStoreDurabilityTest, PowerCutAtAnyStepLeavesExactlyTheOldOrTheNewState) {
    // With and without earlier saves: the very first save has no file and no last-good copy to fall back on.
    for (const int earlier : {0, 1, 2}) {
        int oldSeen = 0;
        int newSeen = 0;
        for (int cut = 0;; ++cut) {
            SCOPED_TRACE("earlier saves " + std::to_string(earlier) + ", power cut after step " +
                         std::to_string(cut));
            Reset();
            SaveGenerations(earlier);
            FaultyFileSystem faulty(fs_);
            PrefStore prefs(faulty, dir_.path());
            Apply(prefs, Generation(earlier + 1));
            faulty.CrashAfterSteps(cut);
            bool saved;
            {
                LogCapture expectedErrors;
                saved = prefs.Save();
            }
            const bool cutDuringSave = faulty.crashed();
            faulty.Crash();

            const std::optional<int> g = ReloadedGeneration(dir_.path());
            ASSERT_TRUE(g == earlier || g == earlier + 1) << "reloaded generation " << g.value_or(-1);
            (g == earlier ? oldSeen : newSeen)++;
            const std::optional<int> lastGood = LastGoodGeneration(dir_.path());
            EXPECT_TRUE(lastGood && *lastGood >= earlier - 1 && *lastGood <= earlier)
                << "last good copy is generation " << lastGood.value_or(-1);
            if (saved) {
                EXPECT_EQ(g, earlier + 1) << "a save that reported success must stick";
            }

            // Leftovers of the interrupted save must not get in the way of the next one.
            {
                PrefStore again(fs_, dir_.path());
                Apply(again, Generation(earlier + 2));
                ASSERT_TRUE(again.Save());
            }
            EXPECT_EQ(ReloadedGeneration(dir_.path()), earlier + 2);
            if (!cutDuringSave) break;
        }
        EXPECT_GT(oldSeen, 0);
        EXPECT_GT(newSeen, 0);
    }
}

// Reads one byte from the child, retrying interrupted reads; 0 when the child is gone.
char ReadSignal(int fd) {
    char byte = 0;
    ssize_t got;
    do {
        got = ::read(fd, &byte, 1);
    } while (got < 0 && errno == EINTR);
    return got == 1 ? byte : 0;
}

// A real process saving big values in a loop, killed in the middle of writing a file: what is left is
// always one whole generation, at least as new as the last save the child finished. The child
// reports each save ('s') and each write call ('w', at most 64 KiB each, so a save is dozens of
// them), which lets each round land the kill at a different point of a save.
TEST_F(PrefStoreDurabilityTest, KilledProcessLeavesAWholeGeneration) {
    constexpr std::size_t kBlob = 1 << 20;
    struct Round {
        int saves;   // finished saves to wait for
        int writes;  // then write calls into the next save
    };
    // A save writes the last-good copy, then the new file: 17 writes each.
    const Round rounds[] = {{1, 0}, {1, 1}, {2, 9}, {1, 17}, {1, 18}, {3, 25}, {1, 34}};
    int finished = 0;
    for (const Round& round : rounds) {
        SCOPED_TRACE("killed after " + std::to_string(round.saves) + " saves and " +
                     std::to_string(round.writes) + " writes");
        int pipeFds[2];
        ASSERT_EQ(::pipe(pipeFds), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(pipeFds[0]);
            ::prctl(PR_SET_PDEATHSIG, SIGKILL);
            const auto signal = [fd = pipeFds[1]](char what) {
                if (::write(fd, &what, 1) != 1) ::_exit(3);
            };
            PosixFileSystem posix;
            FaultyFileSystem fs(posix);
            fs.LimitEveryWrite(64 * 1024);
            fs.OnEveryCall([&](Op op) {
                if (op == Op::Write) signal('w');
            });
            PrefStore prefs(fs, dir_.path());
            const int start = prefs.GetInt("generation");
            for (int g = start + 1; g < start + 1000; ++g) {
                Apply(prefs, Generation(g, kBlob));
                if (!prefs.Save()) ::_exit(2);
                signal('s');
            }
            ::_exit(0);
        }
        ::close(pipeFds[1]);
        int saves = 0;
        int writes = 0;
        bool alive = true;
        while (alive && (saves < round.saves || writes < round.writes)) {
            const char what = ReadSignal(pipeFds[0]);
            alive = what != 0;
            if (what == 's') ++saves;
            if (what == 'w' && saves >= round.saves) ++writes;
        }
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ::close(pipeFds[0]);
        ASSERT_TRUE(alive) << "the child stopped on its own";
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

        const std::optional<int> g = ReloadedGeneration(dir_.path(), kBlob);
        ASSERT_TRUE(g) << "the reloaded values are no single generation";
        EXPECT_GE(*g, finished + round.saves);
        const std::optional<int> lastGood = LastGoodGeneration(dir_.path(), kBlob);
        EXPECT_TRUE(lastGood && *lastGood <= *g && *lastGood >= *g - 1)
            << "last good copy is generation " << lastGood.value_or(-1);
        finished = *g;
    }
}

}  // namespace
}  // namespace engine
