/*
 * Waits on inotify for a condition over a folder's files, looking once up front and again after
 * each wake-up or timeout.
 */
#include "FolderWait.h"

#include <poll.h>
#include <sys/inotify.h>
#include <unistd.h>

bool FolderWait::Until(const std::filesystem::path& folder, const std::function<bool()>& done,
                       std::chrono::milliseconds patience) {
    const int watch = ::inotify_init1(IN_CLOEXEC | IN_NONBLOCK);
    if (watch < 0) return false;
    // Watched before the first look, so a change between that look and the wait still wakes it.
    ::inotify_add_watch(watch, folder.c_str(), IN_CREATE | IN_MODIFY | IN_CLOSE_WRITE | IN_MOVED_TO);
    const auto until = std::chrono::steady_clock::now() + patience;
    bool met = done();
    // The time left is worked out anew each round, so frequent changes cannot stretch the
    // patience.
    for (auto left = patience; !met && left.count() > 0;
         left = std::chrono::duration_cast<std::chrono::milliseconds>(until -
                                                                      std::chrono::steady_clock::now())) {
        pollfd changed{watch, POLLIN, 0};
        if (::poll(&changed, 1, int(left.count())) > 0) {
            char events[4096];
            // Empties the queue until the non-blocking read fails; events left unread would make
            // the next poll return at once.
            while (::read(watch, events, sizeof events) > 0) {
            }
        }
        met = done();
    }
    ::close(watch);
    return met;
}
