#include <gtest/gtest.h>

#include <future>

#include "AudioTestFiles.h"
#include "engine/audio/BackgroundAudioEngine.h"
#include "engine/audio/SilentAudioEngine.h"
#include "support/TempDir.h"

using namespace engine;
using tallyhaven::testing::TempDir;

namespace {

// The engine behind is a silent one on a manual clock, made only when the test lets the worker go
// on: "not ready yet" lasts exactly as long as the test wants.
struct BackgroundAudio : ::testing::Test {
    TempDir dir;
    ManualClock clock{1000};
    std::promise<void> gate;
    std::unique_ptr<BackgroundAudioEngine> audio;
    std::vector<PlaybackId> ended;
    Subscription sub;
    void SetUp() override {
        audio = std::make_unique<BackgroundAudioEngine>(clock, [this, go = gate.get_future().share()] {
            go.wait();
            return std::make_unique<SilentAudioEngine>(clock);
        });
        sub = audio->addEventListener(PlaybackEndedEvent::PLAYBACK_ENDED, [this](Event& e) {
            ended.push_back(static_cast<PlaybackEndedEvent&>(e).playback);
        });
    }
    void TearDown() override {
        // A worker still held at the gate is let go, so that the engine can end.
        try {
            gate.set_value();
        } catch (const std::future_error&) {
        }
    }
    std::string wav(const std::string& name, double ms) {
        return audiotest::write(dir.path() / name, audiotest::wav(ms));
    }
    void becomeReady() {
        gate.set_value();
        audio->waitUntilReady();
        audio->update();
    }
};

}  // namespace

TEST_F(BackgroundAudio, PlaybacksAskedForBeforeTheEngineIsReadyGoOnFromWhereTheyWouldBe) {
    const SoundId music = audio->load(wav("music.wav", 2000));
    const SoundId click = audio->load(wav("click.wav", 100));
    EXPECT_EQ(audio->load(wav("music.wav", 2000)), music) << "the same file is the same sound";
    const PlaybackId song = audio->play(music, 500);
    const PlaybackId early = audio->play(click);
    const PlaybackId stopped = audio->play(click);
    audio->stop(stopped);
    clock.advance(300);
    audio->update();
    EXPECT_FALSE(audio->ready());
    EXPECT_TRUE(audio->isPlaying(song));
    EXPECT_DOUBLE_EQ(audio->position(song), 800);

    becomeReady();
    ASSERT_TRUE(audio->ready());
    EXPECT_NEAR(audio->duration(music), 2000, 1);
    // The click would be over by now: it ends at once; the stopped one announces nothing.
    EXPECT_EQ(ended, (std::vector<PlaybackId>{early}));
    EXPECT_TRUE(audio->isPlaying(song));
    EXPECT_DOUBLE_EQ(audio->position(song), 800);

    clock.advance(1199);
    audio->update();
    EXPECT_EQ(ended.size(), 1u);
    clock.advance(2);
    audio->update();
    EXPECT_EQ(ended, (std::vector<PlaybackId>{early, song}));
    EXPECT_FALSE(audio->isPlaying(song));
}

TEST_F(BackgroundAudio, OnceReadyEveryCallGoesStraightThrough) {
    const SoundId before = audio->load(wav("a.wav", 400));
    becomeReady();
    const SoundId after = audio->load(wav("b.wav", 200));
    EXPECT_NE(after, before);
    EXPECT_NEAR(audio->duration(after), 200, 1);
    EXPECT_EQ(audio->load((dir.path() / "missing.wav").string()), AudioEngine::NO_SOUND);
    EXPECT_EQ(audio->play(99), AudioEngine::NO_PLAYBACK);
    const PlaybackId a = audio->play(before, 100);
    const PlaybackId b = audio->play(after);
    audio->stop(b);
    clock.advance(300);
    audio->update();
    EXPECT_EQ(ended, (std::vector<PlaybackId>{a}));
}
