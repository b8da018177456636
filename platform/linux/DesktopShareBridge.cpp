/*
 * Saves a shared picture as a new file in the user's pictures folder. ShareMe decodes the base64
 * text and passes the JPEG bytes to Save, which writes and syncs a temporary file, links it to a
 * free dated name, then removes the temporary name. The order matters: the final name must not
 * exist before the bytes are on disk. The clock is passed in, so the caller decides what time the
 * names carry.
 */
#include "platform/linux/DesktopShareBridge.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

#include "engine/platform/Log.h"
#include "engine/sdk/SharedPicture.h"
#include "platform/linux/PicturesFolder.h"

namespace engine {

namespace {

// Shares within one second get "-2", "-3"... up to this; past it the share fails rather than loops.
constexpr int kMaxNumbered = 100;

// write may take fewer bytes than offered: if 3000 of 5000 go out, the next call starts at byte
// 3000 with 2000 left. A signal's interruption is retried; a result of zero counts as failure, so
// the loop cannot spin without progress.
bool WriteAll(int fd, const std::vector<std::byte>& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t wrote = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (wrote < 0 && errno == EINTR) continue;
        if (wrote <= 0) return false;
        done += std::size_t(wrote);
    }
    return true;
}

// The new name lives in the folder, not in the file, so it needs a sync of its own to outlast a
// power cut. Failure is ignored, as the picture is already in place.
void SyncFolder(const std::filesystem::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

DesktopShareBridge::DesktopShareBridge(std::filesystem::path folder, Clock clock)
    : folder_(std::move(folder)), clock_(std::move(clock)) {}

std::shared_ptr<DesktopShareBridge> DesktopShareBridge::ForUser() {
    std::optional<std::filesystem::path> folder = PicturesFolder::ForUser();
    if (!folder) return nullptr;
    return std::make_shared<DesktopShareBridge>(
        *folder, [] { return std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now()); });
}

// Only the picture is used; the text that comes with it is dropped.
bool DesktopShareBridge::ShareMe(const std::string& base64Image, const std::string& /*text*/) {
    std::string why;
    std::optional<SharedPicture> picture = SharedPicture::FromBase64(base64Image, why);
    if (!picture) {
        Log::Warning("Share refused: the picture is " + why);
        return false;
    }
    return Save(picture->jpeg);
}

bool DesktopShareBridge::Save(const std::vector<std::byte>& jpeg) {
    std::error_code error;
    std::filesystem::create_directories(folder_, error);
    // The temporary file sits in the target folder because a hard link cannot cross file systems.
    // mkostemp writes the chosen name over the X's, so the string must be modifiable.
    std::string temporary = (folder_ / ".checkpoint-share-XXXXXX").string();
    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0) {
        Log::Warning("Share not saved: cannot write in " + folder_.string() + ": " + std::strerror(errno));
        return false;
    }
    const bool written = WriteAll(fd, jpeg) && ::fsync(fd) == 0;
    ::close(fd);
    std::filesystem::path saved;
    // The first try has no number, the second ends in "-2". Only a name already taken leads to
    // another try; any other link error ends the loop with saved still empty.
    for (int n = 1; written && n <= kMaxNumbered && saved.empty(); ++n) {
        const std::filesystem::path target =
            folder_ / (BaseName() + (n == 1 ? "" : "-" + std::to_string(n)) + ".jpg");
        // A link, unlike a rename, never replaces a picture already there.
        if (::link(temporary.c_str(), target.c_str()) == 0)
            saved = target;
        else if (errno != EEXIST)
            break;
    }
    ::unlink(temporary.c_str());
    if (saved.empty()) {
        Log::Warning("Share not saved in " + folder_.string() + ": " + std::strerror(errno));
        return false;
    }
    SyncFolder(folder_);
    lastSaved_ = saved;
    Log::Info("Shared picture saved to " + saved.string());
    return true;
}

std::string DesktopShareBridge::BaseName() const {
    // "2024-05-01T10:00:00Z" becomes "20240501-100000".
    std::string stamp;
    // Dashes, colons and the final Z match neither branch and are dropped.
    for (const char c : FormatWallTime(clock_()))
        if (c >= '0' && c <= '9')
            stamp += c;
        else if (c == 'T')
            stamp += '-';
    return "checkpoint-" + stamp;
}

}  // namespace engine
