#pragma once

#include <functional>
#include <map>
#include <set>
#include <vector>

#include "engine/platform/FileSystem.h"

namespace engine {

// Wraps another file system and makes it misbehave on cue: one call failing with a chosen error, a
// write stopping short, or a power cut after a number of calls. A power cut loses the contents of
// every file written but not yet synced (the worst a journaling filesystem does), and every call
// after it fails without touching the disk.
class FaultyFileSystem final : public FileSystem {
  public:
    enum class Op {
        Open,
        Write,
        SyncFile,
        Close,
        Rename,
        SyncDirectory,
        Read,
        Exists,
        Remove,
        CreateDirectories
    };

    explicit FaultyFileSystem(FileSystem& inner) : inner_(inner) {}

    // The call of `op` after the next `skipCalls` of them fails with `error`.
    void InjectError(Op op, std::errc error, int skipCalls = 0);
    // The write after the next `skipCalls` writes puts out at most `maxBytes`.
    void InjectShortWrite(std::size_t maxBytes, int skipCalls = 0);
    // Every write from now on puts out at most `maxBytes` (0: no limit), as pipes and some network
    // filesystems do.
    void LimitEveryWrite(std::size_t maxBytes) { writeLimit_ = maxBytes; }
    // Runs before each call is carried out, e.g. to trace the calls or to be killed in the middle of them.
    void OnEveryCall(std::function<void(Op)> hook) { hook_ = std::move(hook); }
    // The first `steps` calls from now go through; the power is cut on the next one.
    void CrashAfterSteps(int steps);
    // Cuts the power now, unless it already is.
    void Crash();

    bool crashed() const { return crashed_; }
    // Calls made so far, of any kind, failed ones included.
    int steps() const { return steps_; }
    // Injected faults that have not fired yet.
    std::size_t pendingFaults() const { return faults_.size(); }

    Handle OpenForWrite(const std::filesystem::path& path, std::error_code& error) override;
    std::size_t Write(Handle file, std::string_view bytes, std::error_code& error) override;
    bool SyncFile(Handle file, std::error_code& error) override;
    bool Close(Handle file, std::error_code& error) override;
    bool Rename(const std::filesystem::path& from, const std::filesystem::path& to,
                std::error_code& error) override;
    bool SyncDirectory(const std::filesystem::path& dir, std::error_code& error) override;
    std::optional<std::string> ReadFile(const std::filesystem::path& path, std::size_t maxBytes,
                                        std::error_code& error) override;
    bool Exists(const std::filesystem::path& path, std::error_code& error) override;
    bool Remove(const std::filesystem::path& path, std::error_code& error) override;
    bool CreateDirectories(const std::filesystem::path& dir, std::error_code& error) override;

  private:
    struct Fault {
        Op op;
        int skipCalls;
        std::error_code error;
        std::size_t shortWriteBytes;
    };

    // Counts the call, fires the power cut when due; true when the call must not reach the disk.
    bool Blocked(Op op, std::error_code& error);
    // Takes the fault due for this call of `op`, when there is one.
    std::optional<Fault> TakeFault(Op op);
    bool Fail(Op op, std::error_code& error);

    FileSystem& inner_;
    std::vector<Fault> faults_;
    std::map<Handle, std::filesystem::path> openFiles_;
    std::set<std::filesystem::path> unsynced_;
    std::function<void(Op)> hook_;
    std::size_t writeLimit_ = 0;
    int steps_ = 0;
    int crashAtStep_ = -1;
    bool crashed_ = false;
};

}  // namespace engine
