#include "scene/art/SoundLibrary.h"

#include <functional>
#include <map>

#include "content/AudioManager.h"
#include "core/Const.h"
#include "engine/assets/Resources.h"
#include "scene/art/SoundSynth.h"
#include "ui/MissedTag.h"

namespace {

using Wave = SoundSynth::Wave;
constexpr float kPeak = 0.8f;

engine::ClipPtr Finish(SoundSynth& synth, const std::string& name) {
    synth.Normalize(kPeak);
    return synth.Build(name);
}

// The confirm click of every button: two quick rising blips.
engine::ClipPtr Accept() {
    SoundSynth s(0.16, 1);
    s.Tone(0.0, 0.06, 880, Wave::Triangle, 0.6f, {0.002, 0.03});
    s.Tone(0.05, 0.1, 1320, Wave::Triangle, 0.6f, {0.002, 0.04});
    return Finish(s, "Accept");
}

engine::ClipPtr Decline() {
    SoundSynth s(0.24, 2);
    s.Tone(0.0, 0.09, 440, Wave::Square, 0.3f, {0.002, 0.05});
    s.Tone(0.08, 0.15, 330, 300, Wave::Square, 0.3f, {0.002, 0.07});
    return Finish(s, "Decline");
}

// A bright major arpeggio that lands on a held chord.
engine::ClipPtr Win() {
    SoundSynth s(1.3, 3);
    const int notes[] = {72, 76, 79, 84};
    for (int i = 0; i < 4; ++i)
        s.Tone(0.1 * i, 0.3, SoundSynth::NoteHz(notes[i]), Wave::Triangle, 0.5f, {0.005, 0.15});
    for (int note : {72, 76, 79, 84})
        s.Tone(0.4, 0.9, SoundSynth::NoteHz(note), Wave::Sine, 0.3f, {0.01, 0.35});
    s.Noise(0.4, 0.6, 9000, 9000, 0.05f, {0.01, 0.2}, true);
    return Finish(s, "Win");
}

engine::ClipPtr Lose() {
    SoundSynth s(1.2, 4);
    const int notes[] = {67, 66, 65, 62};
    for (int i = 0; i < 4; ++i) {
        const double len = i == 3 ? 0.7 : 0.2;
        const double hz = SoundSynth::NoteHz(notes[i]);
        s.Tone(0.18 * i, len, hz, i == 3 ? hz * 0.97 : hz, Wave::Square, 0.25f, {0.005, i == 3 ? 0.4 : 0.1});
    }
    return Finish(s, "Lose");
}

// A coin: a short tone jumping up a fourth.
engine::ClipPtr Buy() {
    SoundSynth s(0.45, 5);
    s.Tone(0.0, 0.07, 988, Wave::Square, 0.3f, {0.001, 0.0});
    s.Tone(0.07, 0.35, 1319, Wave::Square, 0.3f, {0.001, 0.12});
    return Finish(s, "Buy");
}

engine::ClipPtr Slap() {
    SoundSynth s(0.22, 6);
    s.Noise(0.0, 0.15, 5000, 1200, 0.9f, {0.0005, 0.025});
    s.Tone(0.0, 0.12, 180, 90, Wave::Sine, 0.6f, {0.001, 0.03});
    return Finish(s, "Slap");
}

// A chime; the three stars climb a major triad.
engine::ClipPtr Star(int index) {
    SoundSynth s(0.7, 7 + uint64_t(index));
    const int root = 84 + (index == 1 ? 4 : index == 2 ? 7 : 0);
    s.Tone(0.0, 0.7, SoundSynth::NoteHz(root), Wave::Sine, 0.6f, {0.002, 0.2});
    s.Tone(0.0, 0.5, SoundSynth::NoteHz(root + 12), Wave::Sine, 0.25f, {0.002, 0.1});
    s.Tone(0.0, 0.3, SoundSynth::NoteHz(root + 19), Wave::Sine, 0.1f, {0.002, 0.05});
    const char* names[] = {"Star_001", "Star_002", "Star_003"};
    return Finish(s, names[index]);
}

// A whoosh: noise whose brightness rises and falls.
engine::ClipPtr Swipe() {
    SoundSynth s(0.32, 10);
    s.Noise(0.0, 0.16, 400, 4000, 0.8f, {0.12, 0.0});
    s.Noise(0.16, 0.16, 4000, 600, 0.8f, {0.0, 0.06});
    return Finish(s, "Swipe");
}

engine::ClipPtr Fillbar() {
    SoundSynth s(0.7, 11);
    s.Tone(0.0, 0.7, 300, 900, Wave::Triangle, 0.4f, {0.02, 0.0});
    s.Tone(0.0, 0.7, 450, 1350, Wave::Sine, 0.2f, {0.02, 0.0});
    return Finish(s, "Fillbar");
}

// The vaccine spray: a hiss with a short puff at the start.
engine::ClipPtr Spray() {
    SoundSynth s(0.7, 12);
    s.Noise(0.0, 0.05, 2000, 2000, 0.6f, {0.001, 0.02});
    s.Noise(0.02, 0.65, 7000, 5000, 0.7f, {0.03, 0.35}, true);
    return Finish(s, "Spray");
}

// A new virus: a low minor chord with a slow wobble, under a falling whistle.
engine::ClipPtr UnlockVirus() {
    SoundSynth s(1.4, 13);
    for (int note : {45, 48, 52}) {
        const double hz = SoundSynth::NoteHz(note);
        s.Tone(0.0, 1.4, hz, hz * 1.005, Wave::Saw, 0.15f, {0.05, 0.6});
        s.Tone(0.0, 1.4, hz * 1.007, hz, Wave::Saw, 0.15f, {0.05, 0.6});
    }
    s.Tone(0.0, 0.8, 1600, 500, Wave::Sine, 0.2f, {0.01, 0.3});
    return Finish(s, "UnlockVirus");
}

// A wrong verdict: two soft sine notes stepping down, quiet beside the swipe and far from the buzz
// of a refusal, so it reads as "look again" rather than as a failure.
engine::ClipPtr Missed() {
    SoundSynth s(0.5, 14);
    s.Tone(0.0, 0.16, SoundSynth::NoteHz(69), Wave::Sine, 0.35f, {0.01, 0.1});
    s.Tone(0.14, 0.3, SoundSynth::NoteHz(65), Wave::Sine, 0.35f, {0.01, 0.22});
    s.Normalize(kPeak * 0.6f);
    return s.Build("Missed");
}

using Recipe = std::function<engine::ClipPtr()>;

const std::map<std::string, Recipe>& Recipes() {
    static const std::map<std::string, Recipe> recipes{
        {"Accept", Accept},
        {"Decline", Decline},
        {"Win", Win},
        {"Lose", Lose},
        {"Buy", Buy},
        {"Slap", Slap},
        {"Star_001", [] { return Star(0); }},
        {"Star_002", [] { return Star(1); }},
        {"Star_003", [] { return Star(2); }},
        {"Swipe", Swipe},
        {"Fillbar", Fillbar},
        {"Spray", Spray},
        {"UnlockVirus", UnlockVirus},
        {MissedTag::kClipName, Missed},
    };
    return recipes;
}

}  // namespace

engine::ClipPtr SoundLibrary::Effect(const std::string& name) {
    auto it = Recipes().find(name);
    return it == Recipes().end() ? nullptr : it->second();
}

// A calm pad loop of four chords, for the menu.
engine::ClipPtr SoundLibrary::MenuMusic() {
    constexpr double kChord = 2.0;
    SoundSynth s(4 * kChord, 20);
    const int chords[4][3] = {{60, 64, 67}, {57, 60, 64}, {53, 57, 60}, {55, 59, 62}};
    for (int c = 0; c < 4; ++c) {
        for (int note : chords[c]) {
            const double hz = SoundSynth::NoteHz(note);
            s.Tone(c * kChord, kChord, hz, Wave::Triangle, 0.2f, {0.3, 0.0});
            s.Tone(c * kChord, kChord, hz * 1.003, Wave::Sine, 0.15f, {0.3, 0.0});
        }
        s.Tone(c * kChord, kChord, SoundSynth::NoteHz(chords[c][0] - 24), Wave::Sine, 0.3f, {0.05, 1.5});
    }
    return Finish(s, "BGM");
}

void SoundLibrary::RegisterAll(engine::Resources& resources) {
    // Each sound is rendered when it is first asked for, not before the first frame.
    for (const std::string& name : AudioManager::SFXNames())
        resources.RegisterLazy<engine::AudioClip>(Const::SFX_PATH + name, [name] { return Effect(name); });
    resources.RegisterLazy<engine::AudioClip>(std::string(Const::SFX_PATH) + MissedTag::kClipName,
                                              [] { return Effect(MissedTag::kClipName); });
    resources.RegisterLazy<engine::AudioClip>(std::string(Const::BGM_PATH) + "BGM", MenuMusic);
}
