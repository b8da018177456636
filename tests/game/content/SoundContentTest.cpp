/*
 * Renders the game's sound effects and songs and inspects the samples themselves: audible, within
 * full scale, different from one another and the same on each rendering. The plain tests call
 * SoundLibrary, BeatComposer and SoundSynth directly, while those on the ContentFixture subclass
 * go through the resource registry and so cover path names and background preparation too.
 * Repeatability is checked between two calls on one thread, between threads, and between a
 * prepared clip and one composed on the spot. Each of those checks compares pcm() exactly, with no
 * tolerance.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <set>
#include <string>
#include <thread>

#include "content/AudioManager.h"
#include "core/Const.h"
#include "scene/GameContent.h"
#include "scene/art/BeatComposer.h"
#include "scene/art/SoundLibrary.h"
#include "scene/art/SoundSynth.h"
#include "tests/game/content/ContentFixture.h"

namespace {

// Root mean square of the samples, summed in double so that a long clip loses little precision.
// The divisor is at least 1, so an empty clip gives 0 instead of NaN.
float Rms(const engine::AudioClip& clip) {
    double sum = 0;
    for (float s : clip.samples())
        sum += double(s) * s;
    return float(std::sqrt(sum / double(std::max<size_t>(1, clip.samples().size()))));
}

void ExpectPlayable(const engine::ClipPtr& clip, const std::string& name) {
    // An ASSERT, because everything below dereferences the clip.
    ASSERT_NE(clip, nullptr) << name;
    EXPECT_EQ(clip->name(), name);
    EXPECT_GT(clip->frames(), 0u);
    // 0.01 is 40 dB below full scale, so a clip that is empty but for a few faint samples still
    // counts as silent.
    EXPECT_GT(Rms(*clip), 0.01f) << name << " is silent";
    // ASSERT stops at the first sample out of range, where EXPECT would print a failure for each
    // of them.
    for (float s : clip->samples())
        ASSERT_LE(std::abs(s), 1.0f) << name << " clips";
}

TEST(SoundContent, EveryEffectIsAudibleAndRendersTheSameEachTime) {
    for (const std::string& name : AudioManager::SFXNames()) {
        const engine::ClipPtr clip = SoundLibrary::Effect(name);
        ExpectPlayable(clip, name);
        EXPECT_LT(clip->length(), 2.0) << "effects are short";
        const engine::ClipPtr again = SoundLibrary::Effect(name);
        EXPECT_TRUE(std::ranges::equal(clip->pcm(), again->pcm())) << name;
    }
    // An unknown name gives null, not a substitute sound.
    EXPECT_EQ(SoundLibrary::Effect("NoSuchEffect"), nullptr);
}

TEST(SoundContent, TheEffectsSoundDifferent) {
    // Equal sample vectors collapse into one entry, so the set is as large as the name list only
    // if no two effects match.
    std::set<std::vector<float>> distinct;
    for (const std::string& name : AudioManager::SFXNames()) {
        const engine::ClipPtr clip = SoundLibrary::Effect(name);
        distinct.insert(clip->samples());
    }
    EXPECT_EQ(distinct.size(), AudioManager::SFXNames().size());
}

TEST(SoundContent, TheLayersOfASongShareRateAndLengthToTheSample) {
    // Gathered over all songs: three new names for each song means that no layer can take the
    // place of another under the same path.
    std::set<std::string> names;
    for (const BeatComposer::Song& song : BeatComposer::Songs()) {
        const auto clips = BeatComposer::Compose(song);
        const auto layerNames = BeatComposer::LayerNames(song);
        // Rounded, not truncated, since a product that lands a hair below a whole number would
        // otherwise lose a frame.
        const size_t frames = size_t(std::llround(BeatComposer::LoopSeconds(song) * SoundSynth::kSampleRate));
        for (size_t i = 0; i < 3; ++i) {
            ExpectPlayable(clips[i], layerNames[i]);
            EXPECT_EQ(clips[i]->sampleRate(), clips[0]->sampleRate());
            EXPECT_EQ(clips[i]->frames(), frames) << layerNames[i];
            names.insert(layerNames[i]);
        }
        // All three at full volume together stay inside full scale.
        float mixedPeak = 0;
        // The layers are added frame by frame because their separate peaks need not fall together;
        // adding the peaks would overstate the mix.
        for (size_t f = 0; f < frames; ++f)
            mixedPeak = std::max(mixedPeak, std::abs(clips[0]->sample(f, 0) + clips[1]->sample(f, 0) +
                                                     clips[2]->sample(f, 0)));
        EXPECT_LE(mixedPeak, 1.0f) << "song " << song.number;
        // Whole bars, so a looping layer comes round on the beat.
        const double beats = BeatComposer::LoopSeconds(song) * song.bpm / 60.0;
        EXPECT_NEAR(beats, BeatComposer::kBars * BeatComposer::kBeatsPerBar, 1e-9);
    }
    EXPECT_EQ(names.size(), BeatComposer::Songs().size() * 3);
}

TEST(SoundContent, ASongRendersTheSameEachTime) {
    const auto& song = BeatComposer::Songs().front();
    const auto a = BeatComposer::Compose(song);
    const auto b = BeatComposer::Compose(song);
    for (size_t i = 0; i < 3; ++i)
        EXPECT_TRUE(std::ranges::equal(a[i]->pcm(), b[i]->pcm()));
}

TEST(SoundContent, FoldingATailAddsWhatRingsOnOntoTheStart) {
    SoundSynth synth(1.0, 1);
    // The tone sits in the last tenth of a one-second buffer, so the start is silent and whatever
    // shows up there after the fold came from the tail.
    synth.Tone(0.9, 0.1, 440, SoundSynth::Wave::Square, 0.5f, {0.0, 0.0});
    // A copy, because folding shortens the buffer and the tail could not be read afterwards.
    const std::vector<float> before = synth.samples();
    synth.FoldTail(size_t(0.95 * SoundSynth::kSampleRate));
    EXPECT_EQ(synth.frames(), size_t(0.95 * SoundSynth::kSampleRate));
    // frames() is already the shortened length here, so the index on the right points 10 samples
    // past the cut.
    EXPECT_FLOAT_EQ(synth.samples()[10], before[synth.frames() + 10]);
}

TEST(SoundContent, ASongComposedOnAnotherThreadIsTheSameBits) {
    const auto& song = BeatComposer::Songs()[1];
    std::array<engine::ClipPtr, 3> there;
    // Joined in the same statement, so the captured references outlive the thread and `there` is
    // complete before it is read.
    std::thread([&] { there = BeatComposer::Compose(song); }).join();
    const auto here = BeatComposer::Compose(song);
    for (size_t i = 0; i < 3; ++i)
        EXPECT_TRUE(std::ranges::equal(here[i]->pcm(), there[i]->pcm())) << i;
}

class RegisteredSound : public ContentFixture {};

TEST_F(RegisteredSound, ASongAskedForWhileItsWorkerComposesItIsTheSameBitsAsOneComposedHere) {
    BeatComposer::RegisterAll(resources());
    for (const BeatComposer::Song& song : BeatComposer::Songs()) {
        const auto paths = BeatComposer::LayerPaths(song);
        // Prepare is given only the stage path, so the needs must be registered first. The same
        // path is registered anew for each song.
        resources().RegisterNeeds("Prefabs/Stages/Next", {paths.begin(), paths.end()});
        resources().Prepare("Prefabs/Stages/Next");
        for (size_t i = 0; i < paths.size(); ++i) {
            // Loaded straight after Prepare, so the worker may be waiting, composing or done; the
            // clip must come out the same in each case.
            const engine::ClipPtr prepared = resources().Load<engine::AudioClip>(paths[i]);
            const engine::ClipPtr here = BeatComposer::ComposeLayer(song, BeatComposer::Layer(i));
            ASSERT_NE(prepared, nullptr) << paths[i];
            EXPECT_EQ(prepared->name(), here->name());
            EXPECT_TRUE(std::ranges::equal(prepared->pcm(), here->pcm())) << paths[i];
        }
    }
}

TEST_F(RegisteredSound, ClipsSitUnderTheirPathsAndAudioIsNoTemplate) {
    GameContent::Register(*world);
    EXPECT_NE(resources().Load<engine::AudioClip>("Audio/SFX/Spray"), nullptr);
    EXPECT_NE(resources().Load<engine::AudioClip>("Audio/BGM/BGM"), nullptr);
    // Ties the composer's layer names to the path prefix in Const: a change to either one alone
    // makes these loads fail.
    for (const BeatComposer::Song& song : BeatComposer::Songs())
        for (const std::string& layer : BeatComposer::LayerNames(song))
            EXPECT_NE(resources().Load<engine::AudioClip>(Const::BGM_PATH + layer), nullptr) << layer;
    EXPECT_TRUE(resources().LoadTemplate("Prefabs/VFX/Dizzy").has_value());
    EXPECT_TRUE(resources().LoadTemplate("Prefabs/VFX/Cough").has_value());
    EXPECT_TRUE(resources().LoadTemplate("Prefabs/Environment/Environment1").has_value());
    EXPECT_TRUE(resources().LoadTemplate("Prefabs/Environment/Environment2").has_value());
}

}  // namespace
