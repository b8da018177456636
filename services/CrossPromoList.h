#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "services/B_Apps.h"

// Reads the cross-promotion server's answer and the cached list, and writes the cache. Both come from
// outside the game (the cache is a file anyone can edit), so both are parsed with bounds and every app
// is checked before it can reach the screen or the URL opener: short plain strings, a store page on a
// known store over https, a trailer over https. An app that fails a check is dropped, not the list.
class CrossPromoList {
  public:
    static constexpr std::size_t kMaxBytes = 64 * 1024;
    static constexpr int kMaxDepth = 4;
    static constexpr std::size_t kMaxApps = 50;
    static constexpr std::size_t kMaxPackage = 128;
    static constexpr std::size_t kMaxTitle = 80;
    static constexpr std::size_t kMaxDescription = 500;

    struct Parsed {
        B_Apps apps;
        std::size_t dropped = 0;  // entries that failed a check
    };

    // The server's answer: a JSON array of apps. None, with the reason, when it is not one at all.
    static std::optional<Parsed> ParseAnswer(std::string_view body, std::string& why);
    // The "cpvideo" text: {"apps": [...]}. None when it is empty or unreadable.
    static std::optional<Parsed> ParseCached(std::string_view text);
    // The accepted list in the cached form.
    static std::string Serialise(const B_Apps& apps);

    // An https address on one of the stores' own hosts, with nothing that could pass for another host.
    static bool IsStoreUrl(std::string_view url);
};
