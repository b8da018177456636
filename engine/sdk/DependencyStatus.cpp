/*
 * Turns dependency statuses into their log names and back by scanning one shared table, so a
 * listed status survives the round trip.
 */
#include "engine/sdk/DependencyStatus.h"

#include <array>
#include <utility>

namespace engine {

namespace {

// A new status needs a row and a larger count; a count left too large adds a zeroed row, pairing
// Available with an empty name.
constexpr std::array<std::pair<DependencyStatus, std::string_view>, 8> kNames{{
    {DependencyStatus::Available, "Available"},
    {DependencyStatus::UnavailableDisabled, "UnavailableDisabled"},
    {DependencyStatus::UnavailableInvalid, "UnavailableInvalid"},
    {DependencyStatus::UnavailableMissing, "UnavailableMissing"},
    {DependencyStatus::UnavailablePermission, "UnavailablePermission"},
    {DependencyStatus::UnavailableUpdating, "UnavailableUpdating"},
    {DependencyStatus::UnavailableUpdaterequired, "UnavailableUpdaterequired"},
    {DependencyStatus::UnavailableOther, "UnavailableOther"},
}};

}  // namespace

std::string_view DependencyStatusName(DependencyStatus status) {
    for (const auto& [value, name] : kNames)
        if (value == status) return name;
    // Reached only by a value without a row, such as a cast 42.
    return "UnavailableOther";
}

std::optional<DependencyStatus> ParseDependencyStatus(std::string_view name) {
    for (const auto& [value, known] : kNames)
        if (known == name) return value;
    // Matching is exact, so "available" yields nullopt, not UnavailableOther.
    return std::nullopt;
}

}  // namespace engine
