#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {
class Resources;
}

// The stages' music: songs of three layers (drums, bass, lead) that the level fades in one per star.
// The layers of a song share tempo and length to the sample and loop seamlessly, so they stay in
// step however long the stage lasts. Each layer is registered under the music folder as
// "Beat<n>_Drums", "Beat<n>_Bass" and "Beat<n>_Lead"; the stage files name them in that order.
// Composing touches nothing shared, so a layer may be composed on any thread, to the same bits.
class BeatComposer {
  public:
    static constexpr int kBars = 4;
    static constexpr int kBeatsPerBar = 4;

    struct Song {
        int number;
        double bpm;
        int root;  // MIDI note of the key's root
        bool minor;
        std::array<int, 4> progression;  // scale degree (0-6) of each bar's chord
        int drumStyle;                   // 0 straight, 1 half time, 2 four on the floor
        uint64_t seed;
    };

    enum class Layer { Drums, Bass, Lead };

    BeatComposer() = delete;

    static const std::vector<Song>& Songs();
    // The three clip names of a song, in track order.
    static std::array<std::string, 3> LayerNames(const Song& song);
    // Their resource paths, under the music folder.
    static std::array<std::string, 3> LayerPaths(const Song& song);
    static engine::ClipPtr ComposeLayer(const Song& song, Layer layer);
    static std::array<engine::ClipPtr, 3> Compose(const Song& song);
    static double LoopSeconds(const Song& song);
    static void Register(engine::Resources& resources, const Song& song);
    static void RegisterAll(engine::Resources& resources);
};
