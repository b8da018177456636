#include "scene/art/BeatComposer.h"

#include <cmath>

#include "core/Const.h"
#include "engine/assets/Resources.h"
#include "engine/platform/Random.h"
#include "scene/art/SoundSynth.h"

namespace {

using Wave = SoundSynth::Wave;
using Song = BeatComposer::Song;

constexpr double kTail = 1.5;  // room for ringing notes and echoes, folded back onto the loop's start
constexpr int kEighths = BeatComposer::kBars * BeatComposer::kBeatsPerBar * 2;

constexpr std::array<int, 7> kMajor{0, 2, 4, 5, 7, 9, 11};
constexpr std::array<int, 7> kMinor{0, 2, 3, 5, 7, 8, 10};

struct Grid {
    double eighth;
    std::size_t loopFrames;
};

Grid GridOf(const Song& song) {
    const double eighth = 30.0 / song.bpm;
    return {eighth, std::size_t(std::llround(BeatComposer::LoopSeconds(song) * SoundSynth::kSampleRate))};
}

// The MIDI note of scale step `step` above the root (steps past 6 climb into the next octave).
int ScaleNote(const Song& song, int step) {
    const auto& scale = song.minor ? kMinor : kMajor;
    const int octave = step >= 0 ? step / 7 : (step - 6) / 7;
    const int index = step - octave * 7;
    return song.root + 12 * octave + scale[size_t(index)];
}

// Layer peaks add up to full scale, so all three playing at once cannot clip.
engine::ClipPtr Seal(SoundSynth& synth, const Grid& grid, float peak, const std::string& name) {
    synth.FoldTail(grid.loopFrames);
    synth.Normalize(peak);
    return synth.Build(name);
}

engine::ClipPtr Drums(const Song& song, const Grid& grid, const std::string& name) {
    SoundSynth s(BeatComposer::LoopSeconds(song) + kTail, song.seed * 3 + 1);
    engine::Random random(song.seed);
    for (int e = 0; e < kEighths; ++e) {
        const double t = e * grid.eighth;
        const int inBar = e % 8;
        const bool lastBar = e >= kEighths - 8;
        bool kick = false;
        bool snare = false;
        switch (song.drumStyle) {
            case 1:  // half time: kick on one, snare on three
                kick = inBar == 0 || (inBar == 5 && random.Chance(0.5));
                snare = inBar == 4;
                break;
            case 2:  // four on the floor
                kick = inBar % 2 == 0;
                snare = inBar == 2 || inBar == 6;
                break;
            default:
                kick = inBar == 0 || inBar == 4 || (inBar == 3 && random.Chance(0.4));
                snare = inBar == 2 || inBar == 6;
                break;
        }
        if (kick) s.Kick(t, 0.9f);
        if (snare) s.Snare(t, 0.5f);
        // A small fill closes the loop so its restart is heard as a new phrase.
        if (lastBar && inBar == 7) s.Snare(t + grid.eighth / 2, 0.35f);
        s.HiHat(t, inBar % 2 == 0 ? 0.25f : 0.15f, song.drumStyle == 2 && inBar % 2 == 1);
    }
    return Seal(s, grid, 0.4f, name);
}

engine::ClipPtr Bass(const Song& song, const Grid& grid, const std::string& name) {
    SoundSynth s(BeatComposer::LoopSeconds(song) + kTail, song.seed * 3 + 2);
    engine::Random random(song.seed + 17);
    // One rhythm for the whole loop, so the bass locks with the kick.
    std::array<bool, 8> hits{};
    hits[0] = true;
    for (int i = 1; i < 8; ++i)
        hits[size_t(i)] = random.Chance(i % 2 == 0 ? 0.7 : 0.35);
    for (int e = 0; e < kEighths; ++e) {
        if (!hits[size_t(e % 8)]) continue;
        const int bar = e / 8;
        const int root = ScaleNote(song, song.progression[size_t(bar)]) - 24;
        const int note = (e % 8 == 6 && random.Chance(0.5)) ? root + 7 : root;
        const double hz = SoundSynth::NoteHz(note);
        const double t = e * grid.eighth;
        s.Tone(t, grid.eighth * 0.95, hz, Wave::Saw, 0.25f, {0.004, 0.12});
        s.Tone(t, grid.eighth * 0.95, hz / 2, Wave::Sine, 0.45f, {0.004, 0.2});
    }
    return Seal(s, grid, 0.33f, name);
}

engine::ClipPtr Lead(const Song& song, const Grid& grid, const std::string& name) {
    SoundSynth s(BeatComposer::LoopSeconds(song) + kTail, song.seed * 3 + 3);
    engine::Random random(song.seed + 41);
    // A two-bar phrase played twice, over the chords of each bar.
    std::array<int, 16> phrase{};
    std::array<bool, 16> sounding{};
    int step = 0;
    for (size_t i = 0; i < phrase.size(); ++i) {
        sounding[i] = i % 4 == 0 || random.Chance(0.45);
        step = std::clamp(step + random.Range(-2, 3), -2, 6);
        phrase[i] = step;
    }
    for (int e = 0; e < kEighths; ++e) {
        const size_t i = size_t(e % 16);
        if (!sounding[i]) continue;
        const int bar = e / 8;
        // Leaning on the chord: the phrase step is counted from the bar's chord root.
        const int note = ScaleNote(song, song.progression[size_t(bar)] + phrase[i]) + 12;
        const double t = e * grid.eighth;
        s.Tone(t, grid.eighth * 1.6, SoundSynth::NoteHz(note), Wave::Triangle, 0.35f, {0.006, 0.18});
        s.Tone(t, grid.eighth * 1.6, SoundSynth::NoteHz(note) * 2.0, Wave::Sine, 0.08f, {0.006, 0.08});
    }
    s.Echo(grid.eighth * 3, 0.3f);
    return Seal(s, grid, 0.27f, name);
}

}  // namespace

const std::vector<Song>& BeatComposer::Songs() {
    static const std::vector<Song> songs{
        {1, 112, 57, true, {0, 5, 2, 6}, 0, 101}, {2, 120, 60, false, {0, 4, 5, 3}, 2, 202},
        {3, 96, 62, true, {0, 3, 4, 0}, 1, 303},  {4, 126, 55, false, {0, 5, 3, 4}, 0, 404},
        {5, 104, 53, true, {0, 6, 5, 4}, 2, 505},
    };
    return songs;
}

double BeatComposer::LoopSeconds(const Song& song) {
    return kBars * kBeatsPerBar * 60.0 / song.bpm;
}

std::array<std::string, 3> BeatComposer::LayerNames(const Song& song) {
    const std::string prefix = "Beat" + std::to_string(song.number) + "_";
    return {prefix + "Drums", prefix + "Bass", prefix + "Lead"};
}

engine::ClipPtr BeatComposer::ComposeLayer(const Song& song, Layer layer) {
    const Grid grid = GridOf(song);
    const std::string name = LayerNames(song)[size_t(layer)];
    switch (layer) {
        case Layer::Drums:
            return Drums(song, grid, name);
        case Layer::Bass:
            return Bass(song, grid, name);
        case Layer::Lead:
            break;
    }
    return Lead(song, grid, name);
}

std::array<engine::ClipPtr, 3> BeatComposer::Compose(const Song& song) {
    return {ComposeLayer(song, Layer::Drums), ComposeLayer(song, Layer::Bass),
            ComposeLayer(song, Layer::Lead)};
}

std::array<std::string, 3> BeatComposer::LayerPaths(const Song& song) {
    auto paths = LayerNames(song);
    for (std::string& path : paths)
        path = Const::BGM_PATH + path;
    return paths;
}

void BeatComposer::Register(engine::Resources& resources, const Song& song) {
    // Each layer is composed the first time its stage asks for it (most runs hear few of the songs,
    // and none before the menu) and kept only while something plays or holds it: a song takes more
    // than a megabyte, and the stages take turns. A layer is made from the song alone, so the stage
    // flow can have the next stage's song composed on a worker behind the transition.
    const auto paths = LayerPaths(song);
    for (size_t i = 0; i < paths.size(); ++i)
        resources.RegisterLazy<engine::AudioClip>(
            paths[i], [song, layer = Layer(i)] { return ComposeLayer(song, layer); },
            engine::Resources::Lazy::WhileUsed);
}

void BeatComposer::RegisterAll(engine::Resources& resources) {
    for (const Song& song : Songs())
        Register(resources, song);
}
