/*
 * Looks up a fault name in a small constant table; the match is exact and case-sensitive, and an
 * unknown name gives nullopt.
 */
#include "tools/crosspromo-server/ServerFault.h"

#include <array>
#include <utility>

std::optional<ServerFault> ParseServerFault(std::string_view name) {
    // A new fault needs a row here and a larger size. With fewer rows than the size, the spare
    // entries would map an empty name to None.
    static constexpr std::array<std::pair<std::string_view, ServerFault>, 9> kNames{{
        {"none", ServerFault::None},
        {"500", ServerFault::ServerError},
        {"slow", ServerFault::Slow},
        {"endless", ServerFault::EndlessBody},
        {"not-json", ServerFault::NotJson},
        {"wrong-shape", ServerFault::WrongShape},
        {"http-urls", ServerFault::HttpUrls},
        {"redirect-http", ServerFault::RedirectHttp},
        {"slow-collect", ServerFault::SlowCollect},
    }};
    for (const auto& [text, fault] : kNames)
        if (text == name) return fault;
    return std::nullopt;
}
