/*
 * Checks the SDL audio engine in real time on SDL's dummy device, and on a manual clock when no
 * driver opens. Tests write small WAV files to a temporary directory, load and play them, and
 * collect end events in an EndLog. Ends are announced from update(), so a test has to keep calling
 * it, mostly through updateUntil(). Time limits on the dummy device are loose on purpose, since
 * threads and sleeps run late; the manual clock allows exact positions.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "AudioTestFiles.h"
#include "engine/audio/SdlAudioEngine.h"
#include "support/TempDir.h"

using namespace engine;
using tallyhaven::testing::TempDir;

namespace {

// Collects the ids of ended playbacks in order of arrival. The listener holds this object's
// address, so a log must not be copied or moved, and it is declared after its engine so that it
// goes first. The list stands before the subscription because it must exist when the listener is
// attached.
struct EndLog {
    std::vector<PlaybackId> ended;
    Subscription sub;
    explicit EndLog(AudioEngine& audio)
        : sub(audio.addEventListener(PlaybackEndedEvent::PLAYBACK_ENDED, [this](Event& e) {
              ended.push_back(static_cast<PlaybackEndedEvent&>(e).playback);
          })) {}
};

}  // namespace

// SDL's dummy driver opens a device that consumes samples at the real rate without a sound card,
// so these run the mixer path for real on any machine.
struct SdlAudioOnDummyDevice : ::testing::Test {
    TempDir dir;
    SystemClock clock;
    std::unique_ptr<SdlAudioEngine> audio;
    void SetUp() override {
        // Must come before the engine is made: SDL reads the variable when its audio starts.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        audio = std::make_unique<SdlAudioEngine>(clock);
        ASSERT_TRUE(audio->hasDevice());
    }
    SoundId loadWav(const std::string& name, double ms) {
        return audio->load(audiotest::write(dir.path() / name, audiotest::wav(ms, {.rate = 22050})));
    }
    // Runs the frame loop's audio step until the condition holds or the time is up.
    template <class F>
    bool updateUntil(F done, double ms = 3000) {
        // The condition is tested before the first update and after each one. A false result means
        // the time ran out, which some tests want: it shows that nothing happened in that span.
        const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double, std::milli>(ms);
        while (!done()) {
            if (std::chrono::steady_clock::now() > until) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            audio->update();
        }
        return true;
    }
};

TEST_F(SdlAudioOnDummyDevice, OverlappingPlaybacksEndOnceEachAndAStoppedOneNever) {
    const SoundId click = loadWav("click.wav", 150);
    ASSERT_NE(click, AudioEngine::NO_SOUND);
    // Decoded at the device's rate: the length stays that of the file.
    EXPECT_NEAR(audio->duration(click), 150, 1);
    EndLog log(*audio);
    const PlaybackId a = audio->play(click);
    const PlaybackId b = audio->play(click);
    const PlaybackId stopped = audio->play(click);
    ASSERT_NE(a, AudioEngine::NO_PLAYBACK);
    ASSERT_NE(b, a);
    audio->stop(stopped);
    EXPECT_FALSE(audio->isPlaying(stopped));
    EXPECT_TRUE(audio->isPlaying(a));

    const auto started = std::chrono::steady_clock::now();
    ASSERT_TRUE(updateUntil([&] { return log.ended.size() >= 2; }));
    const double took =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
    // The click lasts 150 ms; the lower bound leaves room for samples mixed ahead of time.
    EXPECT_GT(took, 100) << "playbacks end when their samples have been mixed, not at once";
    // Two equal clicks started together may end in either order. The comparison then relies on the
    // later playback having the larger id.
    std::sort(log.ended.begin(), log.ended.end());
    EXPECT_EQ(log.ended, (std::vector<PlaybackId>{a, b}));
    // Twice the click's length, so an end wrongly due for the stopped playback would have arrived.
    EXPECT_FALSE(updateUntil([&] { return log.ended.size() > 2; }, 300))
        << "no second end, none for the stopped";
}

TEST_F(SdlAudioOnDummyDevice, PlaysFromAStartPositionAndReportsWhereItIs) {
    const SoundId track = loadWav("track.wav", 600);
    EndLog log(*audio);
    // Taken before play(), so the elapsed time covers at least all that was played and bounds the
    // position from above: after a 50 ms sleep it lies between 499 and 451 plus the elapsed time.
    const double started = clock.now();
    const PlaybackId p = audio->play(track, 450);
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    const double at = audio->position(p);
    const double elapsed = clock.now() - started;
    EXPECT_GE(at, 450 + 50 - 1);
    EXPECT_LE(at, 450 + elapsed + 1);
    ASSERT_TRUE(updateUntil([&] { return !log.ended.empty(); }));
    // Only the 150 ms after the start position were mixed, not the whole sound.
    EXPECT_LT(clock.now() - started, 550);
    EXPECT_EQ(log.ended, (std::vector<PlaybackId>{p}));
    // A start at the very end plays nothing and still ends through update().
    const PlaybackId atEnd = audio->play(track, 600);
    audio->update();
    EXPECT_EQ(log.ended.back(), atEnd);
}

TEST_F(SdlAudioOnDummyDevice, WhenEveryChannelIsBusyTheOldestEffectGivesWayNotTheMusic) {
    const SoundId music = loadWav("music.wav", 5000);
    const SoundId click = loadWav("click.wav", 1000);
    EndLog log(*audio);
    const PlaybackId track = audio->play(music);
    std::vector<PlaybackId> clicks;
    // With the music this makes CHANNELS + 6 playbacks, so six must give way. If CHANNELS were 16,
    // 21 clicks would start, the first six would go, and 15 clicks plus the music would fill the
    // 16 channels. The click lasts 1000 ms so that none ends by itself before the checks.
    for (int i = 0; i < SdlAudioEngine::CHANNELS + 5; ++i) clicks.push_back(audio->play(click));
    for (PlaybackId c : clicks) ASSERT_NE(c, AudioEngine::NO_PLAYBACK);
    EXPECT_TRUE(audio->isPlaying(track));
    for (int i = 0; i < 6; ++i) EXPECT_FALSE(audio->isPlaying(clicks[i])) << i;
    for (std::size_t i = 6; i < clicks.size(); ++i) EXPECT_TRUE(audio->isPlaying(clicks[i])) << i;
    audio->update();
    EXPECT_TRUE(log.ended.empty()) << "a playback that gave way announces no end";
}

TEST_F(SdlAudioOnDummyDevice, UnreadableFilesAndUnknownSoundsAreRefused) {
    EXPECT_EQ(audio->load((dir.path() / "missing.wav").string()), AudioEngine::NO_SOUND);
    EXPECT_EQ(audio->load(audiotest::write(dir.path() / "junk.ogg", {1, 2, 3, 4})), AudioEngine::NO_SOUND);
    EXPECT_EQ(audio->play(7), AudioEngine::NO_PLAYBACK);
    EXPECT_EQ(audio->position(12345), 0);
    // No result to check: stopping an unknown playback only has to return.
    audio->stop(12345);
}

TEST_F(SdlAudioOnDummyDevice, ASecondEngineRunsSilentWhileTheFirstHoldsTheDevice) {
    ManualClock manual;
    SdlAudioEngine second(manual);
    EXPECT_FALSE(second.hasDevice());
    // The second engine is still alive here, so one running silent does not keep the device from
    // the third.
    audio.reset();
    SdlAudioEngine third(manual);
    EXPECT_TRUE(third.hasDevice()) << "the device is free again once its holder is gone";
}

// No driver can be opened: the engine plays silently by its clock, with the files' real lengths.
TEST(SdlAudioWithoutDevice, FallsBackToASilentEngineThatKeepsTime) {
    // The variable stays set for the process; the fixture above sets its own value before each
    // engine, so the tests can run in any order.
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    TempDir dir;
    ManualClock clock(1000);
    SdlAudioEngine audio(clock);
    ASSERT_FALSE(audio.hasDevice());
    const SoundId s = audio.load(audiotest::write(dir.path() / "s.wav", audiotest::wav(400)));
    ASSERT_NE(s, AudioEngine::NO_SOUND);
    EXPECT_NEAR(audio.duration(s), 400, 0.2);
    EndLog log(audio);
    // Starts 100 ms into a 400 ms sound, so 300 ms remain: after 200 ms the position is 300, and
    // 100 ms later it reaches the length and ends on that very update.
    const PlaybackId p = audio.play(s, 100);
    const PlaybackId stopped = audio.play(s);
    clock.advance(200);
    EXPECT_DOUBLE_EQ(audio.position(p), 300);
    audio.stop(stopped);
    audio.update();
    EXPECT_TRUE(log.ended.empty());
    clock.advance(100);
    audio.update();
    EXPECT_EQ(log.ended, (std::vector<PlaybackId>{p}));
    // Far past the point where the stopped playback would have finished, so a late end for it, or
    // a second one for the first, would show.
    clock.advance(1000);
    audio.update();
    EXPECT_EQ(log.ended.size(), 1u);
}
