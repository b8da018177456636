#pragma once

#include <optional>
#include <string_view>

#include "engine/sdk/DependencyStatus.h"

namespace engine {

class World;

// How the analytics and social SDK stand-ins behave, read from their configuration asset (a JSON
// object, every member optional):
//
//   {
//     "analyticsCheckSeconds": 0.5,            real seconds the dependency check takes
//     "analyticsStatus": "Available",          what it finds: "Available", "UnavailableMissing", ...
//     "socialInitFrames": 2,                   frames from Init to its completion
//     "socialInitSucceeds": true               false: the completion finds the SDK not initialised
//   }
//
// The asset is outside data: a value of the wrong kind keeps its default and one out of range is
// clamped, each with a warning.
struct LocalSdkSettings {
    static constexpr std::string_view kPath = "SdkStandIns";
    static constexpr double kMaxCheckSeconds = 60;
    static constexpr int kMaxInitFrames = 600;

    double analyticsCheckSeconds = 0.5;
    DependencyStatus analyticsStatus = DependencyStatus::Available;
    int socialInitFrames = 2;
    bool socialInitSucceeds = true;

    // Defaults for whatever is missing or unusable; nothing when the text is not a JSON object at all.
    static std::optional<LocalSdkSettings> FromJson(std::string_view text);
    // The world's asset at kPath; the defaults when there is none or it is not a JSON object.
    static LocalSdkSettings Load(World& world);
};

}  // namespace engine
