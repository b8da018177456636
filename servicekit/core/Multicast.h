#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/Log.h"

namespace vornex {

// The kit's events: subscribers add a handler and later remove it by the id they got back; raising
// calls every handler in subscription order.
//
// The raise is guarded: a handler that throws is written to the error log as "Ads Analytics error: "
// and its message, and the handlers after it still run, so one failing subscriber can neither break
// the unit raising the event nor rob the others of it. Handlers may add or remove handlers, or raise
// again, while they run; one removed meanwhile is not called later in that raise, one added waits
// for the next.
template <class... Args>
class Multicast {
  public:
    using Handler = std::function<void(Args...)>;
    using Subscription = uint64_t;  // 0 never names one

    static constexpr const char* kErrorPrefix = "Ads Analytics error: ";

    Multicast() = default;
    Multicast(const Multicast&) = delete;
    Multicast& operator=(const Multicast&) = delete;

    Subscription Add(Handler handler) {
        if (!handler) return 0;
        Subscription id = nextId_++;
        entries_.push_back({id, std::make_shared<Handler>(std::move(handler))});
        return id;
    }

    bool Remove(Subscription id) {
        for (Entry& entry : entries_) {
            if (entry.id != id || !entry.handler) continue;
            entry.handler.reset();
            Compact();
            return true;
        }
        return false;
    }

    size_t size() const {
        size_t count = 0;
        for (const Entry& entry : entries_)
            count += entry.handler ? 1 : 0;
        return count;
    }
    bool empty() const { return size() == 0; }

    void SafeInvoke(Args... args) {
        ++raising_;
        size_t count = entries_.size();
        for (size_t i = 0; i < count && i < entries_.size(); ++i) {
            std::shared_ptr<Handler> handler = entries_[i].handler;
            if (!handler) continue;
            try {
                (*handler)(args...);
            } catch (const std::exception& error) {
                engine::Log::Error(std::string(kErrorPrefix) + error.what());
            } catch (...) {
                engine::Log::Error(std::string(kErrorPrefix) + "unknown error");
            }
        }
        --raising_;
        Compact();
    }

  private:
    struct Entry {
        Subscription id;
        std::shared_ptr<Handler> handler;  // none once removed
    };

    void Compact() {
        if (raising_ == 0) std::erase_if(entries_, [](const Entry& entry) { return !entry.handler; });
    }

    std::vector<Entry> entries_;
    Subscription nextId_ = 1;
    int raising_ = 0;
};

}  // namespace vornex
