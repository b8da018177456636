/*
 * Checks that a mixer on its own thread, fed through AudioCommandQueue, ends up with the voices a
 * direct recording shows, and then checks VoiceTable's own rules event by event. In the threaded
 * test the audio system submits to Tee, which passes each event to the recording and to the queue;
 * the mixer thread drains the queue into a VoiceTable. The two results are compared only after
 * that thread has been joined.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

#include "engine/audio/AudioCommandQueue.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/VoiceTable.h"
#include "engine/runtime/World.h"
#include "engine/scene/Object.h"
#include "platform/headless/HeadlessClock.h"
#include "platform/headless/RecordingAudioBackend.h"

using namespace engine;

namespace {

// Sends every event both to a recording and to a mixer's queue, so the two views can be compared.
class Tee : public AudioBackend {
  public:
    Tee(std::shared_ptr<AudioBackend> a, std::shared_ptr<AudioBackend> b)
        : a_(std::move(a)), b_(std::move(b)) {}
    void Submit(const AudioEvent& event) override {
        a_->Submit(event);
        b_->Submit(event);
    }

  private:
    // Ownership is shared, so the test keeps its own pointers and can inspect both ends
    // afterwards.
    std::shared_ptr<AudioBackend> a_;
    std::shared_ptr<AudioBackend> b_;
};

// Silent samples at 1000 a second, as only the length matters: 0.2 s makes 200 of them.
ClipPtr Clip(const std::string& name, double seconds) {
    return std::make_shared<AudioClip>(name, 1000, 1, std::vector<float>(std::size_t(seconds * 1000)));
}

// Fills in these four fields and no clip, so a start event needs its clip set by the caller. What
// volume applies to, a voice, a source or the master, depends on the kind.
AudioEvent Event(AudioEvent::Kind kind, AudioSourceId source, VoiceId voice = 0, float volume = 1) {
    AudioEvent event;
    event.kind = kind;
    event.source = source;
    event.voice = voice;
    event.volume = volume;
    return event;
}

}  // namespace

TEST(AudioCommandQueue, MixerThreadDrainingWhileTheGameRunsEndsUpWithTheSameVoices) {
    World world;
    HeadlessClock clock(world);
    auto recording = std::make_shared<RecordingAudioBackend>();
    auto queue = std::make_shared<AudioCommandQueue>();
    AudioSystem& audio = world.Get<AudioSystem>();
    audio.SetBackend(std::make_shared<Tee>(recording, queue));

    std::atomic<bool> gameDone{false};
    // Neither this nor the counter below is guarded. The mixer thread alone uses them until join,
    // which also makes its writes visible to the test.
    VoiceTable mixed;
    std::size_t drained = 0;
    std::thread mixer([&] {
        std::vector<AudioEvent> batch;
        for (;;) {
            // Read the flag before draining: whatever was submitted before it was raised is in this batch.
            const bool last = gameDone.load();
            queue->Drain(batch);
            mixed.Apply(batch);
            // The batch has to hold just the events of this drain; leftovers from an earlier one
            // would be counted twice and break the total checked at the end.
            drained += batch.size();
            if (last) return;
            std::this_thread::yield();
        }
    });

    const ClipPtr music = Clip("music", 1.0);
    const ClipPtr hit = Clip("hit", 0.2);
    std::vector<AudioSource*> sources;
    for (const char* name : {"A", "B", "C"})
        sources.push_back(&world.CreateObject(name).AddComponent<AudioSource>(music));
    // A looping voice does not run out, so at least one is left after the last frame and the
    // comparison is not between two empty lists.
    sources[0]->SetLoop(true);
    // None of the strides 7, 11, 13 and 50 is a multiple of 3, so each kind of call moves round
    // all three sources.
    for (int frame = 0; frame < 300; ++frame) {
        AudioSource& source = *sources[std::size_t(frame) % sources.size()];
        if (frame % 7 == 0) source.PlayOneShot(hit, float(frame % 5) / 4.0f);
        if (frame % 11 == 0) source.SetMute(!source.mute());
        if (frame % 13 == 0) source.SetVolume(float(frame % 10) / 10.0f);
        if (frame % 50 == 0) source.Play();
        if (frame == 150) audio.SetMasterVolume(0.7f);
        clock.Tick();
    }
    // Raised after the last Tick, when the frames have submitted their events. The mixer then does
    // one more drain at most two passes later and returns.
    gameDone = true;
    mixer.join();

    EXPECT_TRUE(queue->empty());
    // Equal totals show that no event was lost or delivered twice.
    EXPECT_EQ(drained, recording->events().size());
    const auto expected = recording->audibleNow();
    ASSERT_FALSE(expected.empty());
    ASSERT_EQ(mixed.voices().size(), expected.size());
    // Voices are matched by index, so the table must also keep them in the recording's order.
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(mixed.voices()[i].id, expected[i].voice);
        EXPECT_FLOAT_EQ(mixed.Gain(mixed.voices()[i]), expected[i].volume) << expected[i].clip;
    }
}

TEST(VoiceTable, ForgetsSilentSourcesAndTakesTheirStateFromTheNextStart) {
    using Kind = AudioEvent::Kind;
    VoiceTable table;
    const ClipPtr clip = Clip("blip", 0.1);
    AudioEvent start = Event(Kind::VoiceStarted, 7, 1, 0.5f);
    start.clip = clip;
    table.Apply(start);
    table.Apply(Event(Kind::SourceMute, 8));  // another source: no effect here
    ASSERT_NE(table.Find(1), nullptr);
    EXPECT_FLOAT_EQ(table.Gain(*table.Find(1)), 0.5f);

    table.Apply(Event(Kind::VoiceStopped, 7, 1));
    table.Apply(Event(Kind::SourceVolume, 7, 0, 0.9f));  // nothing of source 7 plays; dropped
    start.voice = 2;
    start.volume = 0.3f;
    table.Apply(start);
    EXPECT_EQ(table.voices().size(), 1u);
    // The 0.3 comes from the new start. Had the table kept the volume sent while source 7 was
    // silent, this would be 0.9.
    EXPECT_FLOAT_EQ(table.Gain(*table.Find(2)), 0.3f);

    table.Apply(start);  // the same start twice keeps one voice
    EXPECT_EQ(table.voices().size(), 1u);
    table.Apply(Event(Kind::MasterVolume, 0, 0, 0.5f));
    // 0.3 from the source times 0.5 from the master.
    EXPECT_FLOAT_EQ(table.Gain(*table.Find(2)), 0.15f);
    table.Apply(Event(Kind::VoicePaused, 7, 2));
    // A paused voice stays in the table, so Find still returns it, but its gain is zero.
    EXPECT_EQ(table.Gain(*table.Find(2)), 0.0f);
}
