#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

// A multicast event: any number of handlers, called in the order they were added.
//
// Invoke is safe against the handlers themselves: one that removes itself or another one, adds new
// ones, or invokes the event again is fine. A handler removed during an Invoke is not called later in
// that Invoke; one added during it waits for the next Invoke.
template <class... Args>
class Event {
  public:
    using Handler = std::function<void(Args...)>;
    using ListenerId = uint64_t;  // 0 never names a listener

    Event() = default;
    // Handlers usually capture their owner; a copied event would call into the original's owners.
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    ListenerId AddListener(Handler handler) {
        ListenerId id = nextId_++;
        entries_.push_back({id, std::make_shared<Handler>(std::move(handler))});
        return id;
    }

    // False when the id names no current listener (already removed, or never added here).
    bool RemoveListener(ListenerId id) {
        for (Entry& e : entries_) {
            if (e.id != id || !e.handler) continue;
            e.handler.reset();
            Compact();
            return true;
        }
        return false;
    }

    void RemoveAllListeners() {
        for (Entry& e : entries_)
            e.handler.reset();
        Compact();
    }

    size_t listenerCount() const {
        size_t n = 0;
        for (const Entry& e : entries_)
            n += e.handler ? 1 : 0;
        return n;
    }

    void Invoke(Args... args) {
        ++invoking_;
        // Entries appended by a handler lie past `count` and removed ones are only blanked while any
        // Invoke runs, so indices stay put; the handler object is held while it runs.
        size_t count = entries_.size();
        for (size_t i = 0; i < count && i < entries_.size(); ++i) {
            std::shared_ptr<Handler> handler = entries_[i].handler;
            if (handler) (*handler)(args...);
        }
        --invoking_;
        Compact();
    }

  private:
    struct Entry {
        ListenerId id;
        std::shared_ptr<Handler> handler;  // null once removed
    };

    void Compact() {
        if (invoking_ == 0) std::erase_if(entries_, [](const Entry& e) { return !e.handler; });
    }

    std::vector<Entry> entries_;
    ListenerId nextId_ = 1;
    int invoking_ = 0;
};

}  // namespace engine
