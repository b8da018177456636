/*
 * Passes file calls on to an inner file system after deciding whether each should fail. A call
 * first meets Blocked, which runs the hook, cuts the power when due and counts the step; then
 * TakeFault looks for an armed fault, and a call stopped by neither goes on to inner_. Meanwhile
 * openFiles_ maps handles to paths, and unsynced_ holds the paths with written but unsynced data,
 * which Crash empties.
 */
#include "engine/platform/FaultyFileSystem.h"

namespace engine {

namespace {
std::error_code PowerLost() {
    return std::make_error_code(std::errc::io_error);
}
}  // namespace

void FaultyFileSystem::InjectError(Op op, std::errc error, int skipCalls) {
    faults_.push_back({op, skipCalls, std::make_error_code(error), 0});
}

// The error is left empty on purpose: Write tells a short write from a failure by whether the
// fault carries an error.
void FaultyFileSystem::InjectShortWrite(std::size_t maxBytes, int skipCalls) {
    faults_.push_back({Op::Write, skipCalls, {}, maxBytes});
}

// With 5 calls made, CrashAfterSteps(2) sets the mark to 7: the calls that find steps_ at 5 and 6
// pass, and the one that finds 7 cuts the power.
void FaultyFileSystem::CrashAfterSteps(int steps) {
    crashAtStep_ = steps_ + steps;
}

void FaultyFileSystem::Crash() {
    if (crashed_) return;
    crashed_ = true;
    // Data never synced may be gone after the machine comes back; model the harshest case, where
    // the file survives with nothing in it.
    for (const std::filesystem::path& path : unsynced_) {
        std::error_code ignored;
        std::filesystem::resize_file(path, 0, ignored);
    }
    unsynced_.clear();
}

// The hook runs before crashed_ is tested, so a hook that calls Crash() stops the very call it was
// told about. Calls after the cut are still counted.
bool FaultyFileSystem::Blocked(Op op, std::error_code& error) {
    if (hook_) hook_(op);
    if (!crashed_ && crashAtStep_ >= 0 && steps_ >= crashAtStep_) Crash();
    ++steps_;
    if (crashed_) error = PowerLost();
    return crashed_;
}

std::optional<FaultyFileSystem::Fault> FaultyFileSystem::TakeFault(Op op) {
    // Skips count calls from the moment of injection, so faults armed together fire in call order;
    // among those due on the same call, the first armed fires and the rest wait for the next.
    std::optional<Fault> fired;
    // Two write faults armed with skips 0 and 1: the first write fires the first and lowers the
    // other to 0, and the second write fires that one.
    for (auto it = faults_.begin(); it != faults_.end();) {
        if (it->op == op && !fired && it->skipCalls == 0) {
            fired = *it;
            it = faults_.erase(it);
            continue;
        }
        if (it->op == op && it->skipCalls > 0) --it->skipCalls;
        ++it;
    }
    return fired;
}

// Serves the calls that either pass or fail. Write does its own checks, because a short-write
// fault has no error to hand back.
bool FaultyFileSystem::Fail(Op op, std::error_code& error) {
    if (Blocked(op, error)) return true;
    std::optional<Fault> fault = TakeFault(op);
    if (!fault) return false;
    error = fault->error;
    return true;
}

FileSystem::Handle FaultyFileSystem::OpenForWrite(const std::filesystem::path& path, std::error_code& error) {
    if (Fail(Op::Open, error)) return kInvalidHandle;
    const Handle file = inner_.OpenForWrite(path, error);
    if (file != kInvalidHandle) openFiles_[file] = path;
    return file;
}

std::size_t FaultyFileSystem::Write(Handle file, std::string_view bytes, std::error_code& error) {
    if (Blocked(Op::Write, error)) return 0;
    std::optional<Fault> fault = TakeFault(Op::Write);
    if (fault && fault->error) {
        error = fault->error;
        return 0;
    }
    // The one-off cap and the standing limit both apply, so the smaller wins: a fault of 10 bytes
    // under a limit of 4 lets 4 through.
    if (fault && bytes.size() > fault->shortWriteBytes) bytes = bytes.substr(0, fault->shortWriteBytes);
    if (writeLimit_ > 0 && bytes.size() > writeLimit_) bytes = bytes.substr(0, writeLimit_);
    const std::size_t written = inner_.Write(file, bytes, error);
    if (auto open = openFiles_.find(file); open != openFiles_.end()) unsynced_.insert(open->second);
    return written;
}

bool FaultyFileSystem::SyncFile(Handle file, std::error_code& error) {
    if (Fail(Op::SyncFile, error)) return false;
    if (!inner_.SyncFile(file, error)) return false;
    if (auto open = openFiles_.find(file); open != openFiles_.end()) unsynced_.erase(open->second);
    return true;
}

bool FaultyFileSystem::Close(Handle file, std::error_code& error) {
    // Only the handle is forgotten. The path stays in unsynced_, since closing does not sync and a
    // later crash must still empty the file.
    auto open = openFiles_.find(file);
    if (open != openFiles_.end()) openFiles_.erase(open);
    if (Fail(Op::Close, error)) {
        // The descriptor is released all the same, as a real close does, so tests leak nothing.
        std::error_code ignored;
        inner_.Close(file, ignored);
        return false;
    }
    return inner_.Close(file, error);
}

bool FaultyFileSystem::Rename(const std::filesystem::path& from, const std::filesystem::path& to,
                              std::error_code& error) {
    if (Fail(Op::Rename, error)) return false;
    if (!inner_.Rename(from, to, error)) return false;
    // Being unsynced belongs to the data, so it moves with the name: a temporary written, never
    // synced and renamed over a live file leaves the live name to be emptied by a crash. What was
    // noted for the replaced file goes away with it.
    const bool wasUnsynced = unsynced_.erase(from) > 0;
    unsynced_.erase(to);
    if (wasUnsynced) unsynced_.insert(to);
    for (auto& [handle, path] : openFiles_)
        if (path == from) path = to;
    return true;
}

bool FaultyFileSystem::SyncDirectory(const std::filesystem::path& dir, std::error_code& error) {
    if (Fail(Op::SyncDirectory, error)) return false;
    return inner_.SyncDirectory(dir, error);
}

std::optional<std::string> FaultyFileSystem::ReadFile(const std::filesystem::path& path, std::size_t maxBytes,
                                                      std::error_code& error) {
    if (Fail(Op::Read, error)) return std::nullopt;
    return inner_.ReadFile(path, maxBytes, error);
}

bool FaultyFileSystem::Exists(const std::filesystem::path& path, std::error_code& error) {
    if (Fail(Op::Exists, error)) return false;
    return inner_.Exists(path, error);
}

bool FaultyFileSystem::Remove(const std::filesystem::path& path, std::error_code& error) {
    if (Fail(Op::Remove, error)) return false;
    if (!inner_.Remove(path, error)) return false;
    unsynced_.erase(path);
    return true;
}

bool FaultyFileSystem::CreateDirectories(const std::filesystem::path& dir, std::error_code& error) {
    if (Fail(Op::CreateDirectories, error)) return false;
    return inner_.CreateDirectories(dir, error);
}

}  // namespace engine
