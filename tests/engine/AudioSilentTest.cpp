/*
 * Checks the length read from WAV and Ogg bytes, and the bookkeeping of an audio engine that
 * tracks playbacks against a clock. The engine tests share a fixture holding a hand-advanced
 * clock, the engine and a listener that collects the playbacks announced as ended. Time moves only
 * when a test advances the clock, and ends are announced from update(), so several tests advance
 * first, look at the state in between, and only then update.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "AudioTestFiles.h"
#include "engine/audio/SilentAudioEngine.h"
#include "engine/audio/SoundFileInfo.h"
#include "support/TempDir.h"

using namespace engine;
using tallyhaven::testing::TempDir;

// An empty ms means that no length may be reported for the bytes.
struct DurationCase {
    const char* name;
    audiotest::Bytes bytes;
    std::optional<double> ms;
};

TEST(SoundFileInfo, ReadsTheLengthFromTheHeaders) {
    const DurationCase cases[] = {
        {"mono 16-bit WAV", audiotest::wav(250), 250.0},
        {"stereo 44.1 kHz WAV", audiotest::wav(1000, {.rate = 44100, .channels = 2}), 1000.0},
        {"8-bit WAV", audiotest::wav(500, {.bits = 8}), 500.0},
        {"odd chunk before the data", audiotest::wav(300, {.oddChunkBeforeData = true}), 300.0},
        // A streamed WAV claims more data than it holds: only what is there plays.
        {"data size past the end", audiotest::wav(200, {.declaredDataBytes = 0xFFFFFFF0}), 200.0},
        {"Ogg Vorbis", audiotest::oggVorbis(96000, 48000), 2000.0},
        // The broken last page is not played by a decoder either.
        {"Ogg Vorbis cut short", audiotest::oggVorbis(96000, 48000, true), 1500.0},
        {"neither format", audiotest::Bytes{'I', 'D', '3', 4, 0, 0, 0, 0, 0, 0, 0, 0}, std::nullopt},
        {"RIFF without data", audiotest::Bytes{'R', 'I', 'F', 'F', 4, 0, 0, 0, 'W', 'A', 'V', 'E'},
         std::nullopt},
        {"empty", audiotest::Bytes{}, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto ms = SoundFileInfo::durationMsOfBytes(c.bytes);
        // Leaves the test on a mismatch, so the dereference of c.ms below is reached only when
        // both sides hold a value.
        ASSERT_EQ(ms.has_value(), c.ms.has_value());
        if (ms) {
            // wav() cuts the length down to whole frames, and one frame at 8000 Hz lasts 0.125 ms,
            // so the tolerance has to be wider than that.
            EXPECT_NEAR(*ms, *c.ms, 0.2);
        }
    }
}

TEST(SoundFileInfo, RejectsOggOfAnotherCodecAndMissingFiles) {
    // The first page has a 27-byte header and a single lacing byte, since its 30-byte packet fits
    // in one segment. The packet therefore starts at byte 28, where the codec name is overwritten.
    auto ogg = audiotest::oggVorbis(48000, 48000);
    // The identification packet of another codec.
    std::copy_n("OpusHead", 8, ogg.begin() + 28);
    EXPECT_FALSE(SoundFileInfo::durationMsOfBytes(ogg));
    EXPECT_FALSE(SoundFileInfo::durationMs("/nonexistent/folder/click.ogg"));
}

// Members are built from top to bottom and destroyed in reverse. The clock must come before the
// engine constructed on it, and the subscription must come last so that it ends before the list
// its listener writes to.
struct SilentAudio : ::testing::Test {
    TempDir dir;
    // The start is not zero, so logged clock times differ from elapsed times: a play 10 ms into a
    // test is logged at 5010.
    ManualClock clock{5000};
    SilentAudioEngine audio{clock};
    std::vector<PlaybackId> ended;
    Subscription sub = audio.addEventListener(PlaybackEndedEvent::PLAYBACK_ENDED, [this](Event& e) {
        ended.push_back(static_cast<PlaybackEndedEvent&>(e).playback);
    });

    SoundId loadWav(const std::string& name, double ms) {
        return audio.load(audiotest::write(dir.path() / name, audiotest::wav(ms)));
    }
    // Advances the clock by ms in frames, updating after each. The last step is shortened to land
    // on the total: 70 ms is four steps of 16.67 and one of 3.33. The 1e-9 keeps rounding in the
    // summed t from adding a tiny extra frame.
    void runFor(double ms, double step = 1000.0 / 60) {
        for (double t = 0; t < ms - 1e-9; t += step) {
            clock.advance(std::min(step, ms - t));
            audio.update();
        }
    }
};

TEST_F(SilentAudio, OverlappingPlaybacksOfOneSoundRunAndEndIndependently) {
    const SoundId click = loadWav("click.wav", 100);
    ASSERT_NE(click, AudioEngine::NO_SOUND);
    EXPECT_NEAR(audio.duration(click), 100, 0.2);
    const PlaybackId first = audio.play(click);
    clock.advance(30);
    const PlaybackId second = audio.play(click);
    EXPECT_NE(first, second);
    EXPECT_EQ(audio.playingOf(click), (std::vector<PlaybackId>{first, second}));
    EXPECT_DOUBLE_EQ(audio.position(first), 30);
    EXPECT_DOUBLE_EQ(audio.position(second), 0);

    // The first has already run 30 ms, so 70 more bring it to its end at 100 while the second
    // stands at 70.
    runFor(70);
    EXPECT_EQ(ended, (std::vector<PlaybackId>{first}));
    EXPECT_TRUE(audio.isPlaying(second));
    runFor(30);
    EXPECT_EQ(ended, (std::vector<PlaybackId>{first, second}));
    runFor(500);
    EXPECT_EQ(ended.size(), 2u) << "an end is announced once";
    // Plays stay listed after their playbacks have ended.
    EXPECT_EQ(audio.playsOf(click).size(), 2u);
}

TEST_F(SilentAudio, PositionCountsFromTheStartOffsetAndEndsAtTheUpdateThatReachesTheEnd) {
    const SoundId track = loadWav("track.wav", 1000);
    const PlaybackId p = audio.play(track, 400);
    EXPECT_DOUBLE_EQ(audio.position(p), 400);
    clock.advance(250);
    EXPECT_DOUBLE_EQ(audio.position(p), 650);
    // 650 + 349 is 999, one millisecond short of the end, so this update must announce nothing.
    clock.advance(349);
    audio.update();
    EXPECT_TRUE(ended.empty());
    // The elapsed time is now 1004, past the end, but no update has seen it yet.
    clock.advance(5);
    // Until the update that finds it over, a playback reads as playing at the end of its sound.
    EXPECT_DOUBLE_EQ(audio.position(p), 1000);
    EXPECT_TRUE(audio.isPlaying(p));
    audio.update();
    EXPECT_EQ(ended, (std::vector<PlaybackId>{p}));
    EXPECT_FALSE(audio.isPlaying(p));
    EXPECT_DOUBLE_EQ(audio.position(p), 0);
}

TEST_F(SilentAudio, StartsOutsideTheSoundAreClamped) {
    const SoundId s = loadWav("s.wav", 200);
    const PlaybackId before = audio.play(s, -50);
    const PlaybackId past = audio.play(s, 10'000);
    // NaN fails every ordered comparison, so it needs a case of its own beside the two
    // out-of-range offsets; it must start at 0.
    const PlaybackId nan = audio.play(s, std::nan(""));
    EXPECT_DOUBLE_EQ(audio.position(before), 0);
    EXPECT_DOUBLE_EQ(audio.position(past), 200);
    EXPECT_DOUBLE_EQ(audio.position(nan), 0);
    // The clock has not moved since the plays, so only the one clamped to the end at 200 is over.
    // Its end comes from the update, not from play().
    audio.update();
    EXPECT_EQ(ended, (std::vector<PlaybackId>{past}));
}

TEST_F(SilentAudio, AStoppedPlaybackNeverAnnouncesAnEnd) {
    const SoundId s = loadWav("s.wav", 100);
    const PlaybackId stopped = audio.play(s);
    const PlaybackId kept = audio.play(s);
    clock.advance(40);
    audio.stop(stopped);
    EXPECT_FALSE(audio.isPlaying(stopped));
    // Stopped after reaching the end but before the update that would announce it.
    clock.advance(100);
    audio.stop(kept);
    runFor(500);
    EXPECT_TRUE(ended.empty());
    const auto& log = audio.log();
    // One load, two plays and two stops, in the order of the calls.
    ASSERT_EQ(log.size(), 5u);
    EXPECT_EQ(log[3].action, SilentAudioEngine::STOP);
    EXPECT_DOUBLE_EQ(log[3].position, 40);
    // The second was stopped 140 ms after its start, and the logged position is held to the
    // sound's length of 100.
    EXPECT_DOUBLE_EQ(log[4].position, 100);
}

TEST_F(SilentAudio, ListenersMayStartAndStopPlaybacksWhileEndsAreAnnounced) {
    const SoundId a = loadWav("a.wav", 100);
    const SoundId b = loadWav("b.wav", 100);
    const PlaybackId first = audio.play(a);
    const PlaybackId second = audio.play(b);
    PlaybackId next = AudioEngine::NO_PLAYBACK;
    // The end of the first, as the music's alternation does it, starts another track and stops the
    // second, which ended in the same frame.
    auto chain = audio.addEventListener(PlaybackEndedEvent::PLAYBACK_ENDED, [&](Event& e) {
        // The listener hears every end, so without this check the end of another playback would
        // start a further track.
        if (static_cast<PlaybackEndedEvent&>(e).playback != first) return;
        audio.stop(second);
        next = audio.play(b);
    });
    // Both sounds last 100 ms, so a single update finds both over and the listener acts between
    // the two announcements.
    clock.advance(150);
    audio.update();
    // The stop made by the listener cancels the second's pending announcement. The playback
    // started there begins at the current clock time and must survive the update in progress.
    EXPECT_EQ(ended, (std::vector<PlaybackId>{first}));
    EXPECT_TRUE(audio.isPlaying(next));
    EXPECT_DOUBLE_EQ(audio.position(next), 0);
}

TEST_F(SilentAudio, RecordsWhatWasAsked) {
    const std::string path = audiotest::write(dir.path() / "cash.wav", audiotest::wav(300));
    const SoundId cash = audio.load(path);
    EXPECT_EQ(audio.load(path), cash) << "a second load of a path gives the same sound";
    EXPECT_EQ(audio.load((dir.path() / "missing.ogg").string()), AudioEngine::NO_SOUND);
    clock.advance(10);
    const PlaybackId p = audio.play(cash, 120);
    EXPECT_EQ(audio.play(AudioEngine::NO_SOUND), AudioEngine::NO_PLAYBACK);

    const auto& log = audio.log();
    // Requests that fail or repeat are logged too: three loads, the last of a missing file, then
    // two plays, the last refused.
    ASSERT_EQ(log.size(), 5u);
    EXPECT_EQ(log[0].action, SilentAudioEngine::LOAD);
    EXPECT_EQ(log[0].path, path);
    EXPECT_EQ(log[2].sound, AudioEngine::NO_SOUND);
    const auto plays = audio.playsOf(path);
    ASSERT_EQ(plays.size(), 1u);
    EXPECT_DOUBLE_EQ(plays[0].time, 5010);
    EXPECT_DOUBLE_EQ(plays[0].position, 120);
    EXPECT_EQ(plays[0].playback, p);
    EXPECT_EQ(log[4].playback, AudioEngine::NO_PLAYBACK);
    EXPECT_EQ(audio.soundOf(p), cash);
    EXPECT_EQ(audio.pathOf(cash), path);
}

TEST_F(SilentAudio, SetDurationChangesWhenPlaybacksEnd) {
    const SoundId s = loadWav("s.wav", 100);
    audio.setDuration(s, 2000);
    const PlaybackId p = audio.play(s);
    // The file holds 100 ms, but the length set above governs: nothing ends by 1990, and the end
    // comes on the way to 2010.
    runFor(1990);
    EXPECT_TRUE(ended.empty());
    runFor(20);
    EXPECT_EQ(ended, (std::vector<PlaybackId>{p}));
}

// Headless and without an audio device the game runs on this engine for as long as it is played:
// its log keeps the latest requests and no more.
TEST_F(SilentAudio, TheLogOfALongRunStaysBounded) {
    const SoundId click = loadWav("click.wav", 10);
    for (int i = 0; i < 20 * static_cast<int>(SilentAudioEngine::LOG_KEPT); ++i) {
        audio.play(click);
        // A single step of 20 ms outlasts the 10 ms sound, so each playback is over before the
        // next one starts.
        runFor(20, 20);
    }
    // The two bounds leave room for trimming in batches: the log may grow to twice LOG_KEPT but
    // may not fall below it.
    EXPECT_LE(audio.log().size(), 2 * SilentAudioEngine::LOG_KEPT);
    EXPECT_GE(audio.log().size(), SilentAudioEngine::LOG_KEPT);
    EXPECT_EQ(audio.log().back().action, SilentAudioEngine::PLAY);
    // The last play was logged just before the final 20 ms step.
    EXPECT_DOUBLE_EQ(audio.log().back().time, clock.now() - 20);
}
