#pragma once

#include <optional>
#include <string_view>

// What the development server does wrong on purpose, so the game's handling of each kind of bad answer
// can be seen and tested. All but the last concern the list.
enum class ServerFault {
    None,
    ServerError,   // "500": answers 500
    Slow,          // "slow": answers after a long wait
    EndlessBody,   // "endless": a chunked body that never ends
    NotJson,       // "not-json": an HTML page
    WrongShape,    // "wrong-shape": valid JSON, but an object of numbers instead of a list of apps
    HttpUrls,      // "http-urls": the list with its store and trailer addresses on plain http
    RedirectHttp,  // "redirect-http": a redirect to the same list over plain http
    SlowCollect,   // "slow-collect": /collect keeps each batch at once but answers after a long wait
};

std::optional<ServerFault> ParseServerFault(std::string_view name);
