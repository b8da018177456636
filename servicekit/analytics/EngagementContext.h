#pragma once

#include <optional>
#include <string>

namespace vornex {

// What a title fills in about the song being played before the engagement reporter sends a report.
// Texts start as none, numbers as 0.
struct EngagementContext {
    std::optional<std::string> SongId;
    std::optional<std::string> SongName;
    std::optional<std::string> SongType;
    std::optional<std::string> Level;
    std::optional<std::string> ItemSource;
    std::optional<std::string> Unlock;
    int Progress = 0;
    int Score = 0;
    int PlayTime = 0;
    int NoteMidi = 0;
    int PlayTimeMidi = 0;
    int Currency = 0;
    std::optional<std::string> CurrencyType;
    std::optional<std::string> Challenge;
    std::optional<std::string> Obstacle;
    std::optional<std::string> AbleToContinue;
};

}  // namespace vornex
