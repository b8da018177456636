/*
 * Opens a non-blocking inotify descriptor on one folder and counts the events queued on it.
 */
#include "tests/game/reliability/FolderWatch.h"

#include <sys/inotify.h>
#include <unistd.h>

#include <cerrno>

FolderWatch::FolderWatch(const std::filesystem::path& folder) {
    fd_ = inotify_init1(IN_CLOEXEC | IN_NONBLOCK);
    if (fd_ < 0) return;
    watch_ =
        inotify_add_watch(fd_, folder.c_str(),
                          IN_CREATE | IN_MODIFY | IN_CLOSE_WRITE | IN_MOVED_FROM | IN_MOVED_TO | IN_DELETE);
}

FolderWatch::~FolderWatch() {
    if (fd_ >= 0) close(fd_);
}

int FolderWatch::Drain() {
    alignas(inotify_event) char buffer[16384];
    int events = 0;
    for (;;) {
        ssize_t got = read(fd_, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        // An empty queue makes the non-blocking read fail with EAGAIN, which ends the count.
        if (got <= 0) return events;
        for (ssize_t at = 0; at < got;) {
            const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
            // Each event is followed by len bytes of name, so the step to the next one varies.
            at += ssize_t(sizeof(inotify_event) + event->len);
            ++events;
        }
    }
}
