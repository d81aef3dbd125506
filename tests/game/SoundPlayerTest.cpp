/*
 * Drives SoundPlayer on a fake audio engine and checks what would be heard after each step. Time
 * moves only through advance(), which shifts the running playbacks and then announces those that
 * reached their end; the player answers such an event by starting the next track. The fake keeps
 * every playback it ever started, stopped ones included, so the tests can compare what is running
 * now with how often a sound was started. The last test covers the static slot through which a
 * player is reached without a reference to it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/audio/AudioEngine.h"
#include "game/gameDisplay/SoundPlayerNames.h"
#include "game/utils/SoundPlayer.h"
#include "game/utils/SoundPlayerSingleton.h"

using namespace tallyhaven;

namespace {

// A tiny audio engine whose time is moved by hand: every running playback advances together and a
// playback that reaches the end of its sound announces it on the next update, as the real one does.
class FakeAudioEngine : public engine::AudioEngine {
  public:
    // Here startMs stays as given while positionMs moves on, so a resumed track can be told from
    // one begun anew.
    struct Playback {
        engine::SoundId sound;
        double startMs;
        double positionMs;
        bool playing;
    };

    engine::SoundId load(const std::string& path) override {
        // The id is the index of the path, so ids follow the order of loading from 0, and loading
        // a path twice gives two sounds.
        paths.push_back(path);
        return static_cast<engine::SoundId>(paths.size() - 1);
    }
    double duration(engine::SoundId sound) const override {
        // Sounds last 1000 ms unless a test enters another length.
        auto it = durations.find(sound);
        return it == durations.end() ? 1000 : it->second;
    }
    engine::PlaybackId play(engine::SoundId sound, double startMs) override {
        // An unknown sound is refused before an id is used up.
        if (sound < 0 || sound >= static_cast<engine::SoundId>(paths.size())) return NO_PLAYBACK;
        // Ids count from 1, so the first playback of a test is 1, a number some tests rely on.
        playbacks[++lastId] = {sound, startMs, startMs, true};
        return lastId;
    }
    double position(engine::PlaybackId id) const override {
        auto it = playbacks.find(id);
        return it == playbacks.end() ? 0 : it->second.positionMs;
    }
    bool isPlaying(engine::PlaybackId id) const override {
        auto it = playbacks.find(id);
        return it != playbacks.end() && it->second.playing;
    }
    void stop(engine::PlaybackId id) override {
        // The entry and its position stay, and no end is announced: only a sound that ran out does
        // that.
        if (auto it = playbacks.find(id); it != playbacks.end()) it->second.playing = false;
    }
    void update() override {
        // Ends are collected first and announced after the loop, because a listener may call
        // play() in answer, and the new playback would otherwise join the map while it is being
        // walked.
        std::vector<engine::PlaybackId> ended;
        for (auto& [id, p] : playbacks)
            if (p.playing && p.positionMs >= duration(p.sound)) {
                p.playing = false;
                ended.push_back(id);
            }
        for (auto id : ended) {
            engine::PlaybackEndedEvent e(id);
            dispatchEvent(e);
        }
    }

    void advance(double ms) {
        // The position stops at the sound's length and the excess is lost. A track started by the
        // end of another therefore stands at its own start after this call, however far the time
        // was moved.
        for (auto& [id, p] : playbacks)
            if (p.playing) p.positionMs = std::min(p.positionMs + ms, duration(p.sound));
        update();
    }
    // Playbacks running now, as "path@startMs".
    std::vector<std::string> running() const {
        // The map is ordered by id, so the list runs from the oldest start to the newest.
        std::vector<std::string> out;
        for (const auto& [id, p] : playbacks)
            if (p.playing) out.push_back(paths[p.sound] + "@" + std::to_string(static_cast<int>(p.startMs)));
        return out;
    }
    int startsOf(const std::string& path) const {
        int n = 0;
        // Counts each start ever made, whether still running, stopped or ended.
        for (const auto& [id, p] : playbacks) n += paths[p.sound] == path;
        return n;
    }

    std::vector<std::string> paths;
    std::map<engine::SoundId, double> durations;
    std::map<engine::PlaybackId, Playback> playbacks;
    engine::PlaybackId lastId = 0;
};

// The player registered as the game screen does it: two tracks, then the eight effects.
class SoundPlayerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The order matters: the tracks get sound ids 0 and 1, which the lengths below refer to,
        // and they follow one another in the order of registration.
        for (const auto* name : {&SoundPlayerNames::MUSIC_COLDLINE, &SoundPlayerNames::MUSIC_FRACTAL})
            player.addSound(audio.load(*name), *name, SoundPlayer::MUSIC_TYPE);
        for (const auto* name :
             {&SoundPlayerNames::SOUND_CASH_REGISTER, &SoundPlayerNames::SOUND_CLICK_1,
              &SoundPlayerNames::SOUND_CLICK_2, &SoundPlayerNames::SOUND_CLICK_4,
              &SoundPlayerNames::SOUND_LEVEL_UP_SIMPLE, &SoundPlayerNames::SOUND_LEVEL_UP_HIGH,
              &SoundPlayerNames::SOUND_ACTIVATE, &SoundPlayerNames::SOUND_DEACTIVATE})
            player.addSound(audio.load(*name), *name);
        audio.durations[0] = 80000;  // coldline
        audio.durations[1] = 70000;  // fractal
        player.setState(SoundPlayer::ALL_ON_STATE);
    }

    using Running = std::vector<std::string>;
    // Must be declared before the player, which is built on it and, as members go in reverse
    // order, is destroyed first.
    FakeAudioEngine audio;
    SoundPlayer player{audio};
};

TEST_F(SoundPlayerTest, EffectsOverlapAndMusicIsNotRestarted) {
    player.playSound(SoundPlayerNames::MUSIC_COLDLINE);
    audio.advance(5000);
    player.playSound(SoundPlayerNames::SOUND_CLICK_2);
    player.playSound(SoundPlayerNames::SOUND_CLICK_2);
    player.playSound(SoundPlayerNames::MUSIC_COLDLINE);
    player.playSound("sound_unknown");
    // Two entries for the click show that effects overlap, the single track that a repeated
    // request is ignored, and the unknown name leaves no trace.
    EXPECT_EQ(audio.running(), (Running{"music_coldline@0", "sound_click2@0", "sound_click2@0"}));
    // Playback 1 is the music, started first; its 5000 ms show it was not begun again.
    EXPECT_EQ(audio.position(1), 5000);
    EXPECT_EQ(player.getCurMusicName(), SoundPlayerNames::MUSIC_COLDLINE);
}

TEST_F(SoundPlayerTest, AnotherTrackReplacesTheCurrentOne) {
    player.playSound(SoundPlayerNames::MUSIC_COLDLINE);
    audio.advance(3000);
    player.playSound(SoundPlayerNames::MUSIC_FRACTAL, 250);
    EXPECT_EQ(audio.running(), (Running{"music_fractal@250"}));
    EXPECT_EQ(player.getLastMusicName(), SoundPlayerNames::MUSIC_FRACTAL);
}

TEST_F(SoundPlayerTest, MusicOffAndOnContinuesWhereItStoppedAndLeavesEffectsAlone) {
    player.playSound(SoundPlayerNames::MUSIC_COLDLINE);
    audio.advance(12000);
    player.playSound(SoundPlayerNames::SOUND_CASH_REGISTER);
    player.setState(SoundPlayer::ONLY_SOUND_STATE);
    EXPECT_EQ(audio.running(), (Running{"sound_cashRegister@0"}));
    EXPECT_EQ(player.getCurMusicName(), "");
    EXPECT_EQ(player.getStopPosition(), 12000);
    player.setState(SoundPlayer::ALL_ON_STATE);
    // The music comes back as a new playback with a higher id, so it is now listed after the
    // effect, and it starts at the 12000 ms where it was stopped.
    EXPECT_EQ(audio.running(), (Running{"sound_cashRegister@0", "music_coldline@12000"}));
}

TEST_F(SoundPlayerTest, StateDecidesWhatIsHeard) {
    struct Case {
        const std::string& state;
        bool music;
        bool effects;
    };
    for (const Case& c :
         {Case{SoundPlayer::ALL_ON_STATE, true, true}, Case{SoundPlayer::ONLY_SOUND_STATE, false, true},
          Case{SoundPlayer::ONLY_MUSIC_STATE, true, false}, Case{SoundPlayer::ALL_OFF_STATE, false, false}}) {
        SCOPED_TRACE(c.state);
        FakeAudioEngine engine;
        SoundPlayer p(engine);
        p.addSound(engine.load("m1"), "m1", SoundPlayer::MUSIC_TYPE);
        p.addSound(engine.load("m2"), "m2", SoundPlayer::MUSIC_TYPE);
        p.addSound(engine.load("fx"), "fx");
        // Silence first, so that the state under test is entered from one that allows neither
        // music nor effects.
        p.setState(SoundPlayer::ALL_OFF_STATE);
        p.setState(c.state);
        // A state that allows music starts the first track by itself, as nothing was stopped yet.
        EXPECT_EQ(engine.startsOf("m1"), c.music ? 1 : 0);
        p.playSound("m2");
        p.playSound("fx");
        EXPECT_EQ(engine.startsOf("m2"), c.music ? 1 : 0);
        EXPECT_EQ(engine.startsOf("fx"), c.effects ? 1 : 0);
    }
}

TEST_F(SoundPlayerTest, TracksAlternateFromTheirBeginning) {
    // Of the 80000 ms, 40000 remain, so the next step ends the track exactly.
    player.playSound(SoundPlayerNames::MUSIC_COLDLINE, 40000);
    audio.advance(40000);
    EXPECT_EQ(audio.running(), (Running{"music_fractal@0"}));
    EXPECT_EQ(player.getCurMusicName(), SoundPlayerNames::MUSIC_FRACTAL);
    // After the last registered track the first one follows, from 0 and not from the 40000 it was
    // once started at.
    audio.advance(70000);
    EXPECT_EQ(audio.running(), (Running{"music_coldline@0"}));
    audio.advance(80000);
    EXPECT_EQ(audio.running(), (Running{"music_fractal@0"}));
}

TEST_F(SoundPlayerTest, EndOfAStoppedOrForeignPlaybackChangesNothing) {
    player.playSound(SoundPlayerNames::MUSIC_COLDLINE);
    player.playSound(SoundPlayerNames::SOUND_CLICK_1);
    // The click has the default length of 1000 ms, the track 80000, so only the click ends, and
    // its event must not bring on the next track.
    audio.advance(1000);  // the click ends and announces it
    EXPECT_EQ(audio.running(), (Running{"music_coldline@0"}));
    engine::PlaybackEndedEvent stale(1);
    player.setState(SoundPlayer::ONLY_SOUND_STATE);
    // If the player still took this id for its own, it would start the other track in a state that
    // allows no music.
    audio.dispatchEvent(stale);  // the stopped track's id, after the player let it go
    EXPECT_EQ(audio.running(), Running{});
}

TEST_F(SoundPlayerTest, PauseAndResumeContinueTheTrack) {
    player.playSound(SoundPlayerNames::MUSIC_COLDLINE);
    // Ends the first track, so the second starts at 0 and the next step takes it to 5000.
    audio.advance(80000);
    audio.advance(5000);  // fractal is on at 5000
    player.playSound(SoundPlayerNames::SOUND_CLICK_4);
    player.pause();
    player.pause();  // a second deactivation must not lose the position
    // Pausing stops the music only; the effect plays on.
    EXPECT_EQ(audio.running(), (Running{"sound_click4@0"}));
    player.resume();
    EXPECT_EQ(audio.running(), (Running{"sound_click4@0", "music_fractal@5000"}));
    player.resume();  // already playing: undisturbed
    // One start followed the end of the other track and one came from the first resume. A third
    // would mean that the second resume had restarted it.
    EXPECT_EQ(audio.startsOf(SoundPlayerNames::MUSIC_FRACTAL), 2);
}

TEST_F(SoundPlayerTest, DeactivateInSilenceThenActivatePlaysNothing) {
    player.playSound(SoundPlayerNames::MUSIC_COLDLINE);
    player.setState(SoundPlayer::ALL_OFF_STATE);
    player.pause();
    // Resuming brings back only music that pausing had stopped; here the state had already
    // silenced it.
    player.resume();
    player.playSound(SoundPlayerNames::SOUND_CLICK_4);
    EXPECT_EQ(audio.running(), Running{});
}

TEST_F(SoundPlayerTest, SavedSilenceKeepsTheStartUpMusicOffUntilMusicIsTurnedOn) {
    player.setState(SoundPlayer::ONLY_SOUND_STATE);
    player.playSound(SoundPlayerNames::MUSIC_COLDLINE);
    EXPECT_EQ(audio.running(), Running{});
    // The name is remembered although nothing was started, which lets the later change of state
    // begin this track.
    EXPECT_EQ(player.getLastMusicName(), SoundPlayerNames::MUSIC_COLDLINE);
    player.setState(SoundPlayer::ONLY_MUSIC_STATE);
    EXPECT_EQ(audio.running(), (Running{"music_coldline@0"}));
}

TEST_F(SoundPlayerTest, TrackThatCannotStartIsTriedAgain) {
    FakeAudioEngine engine;
    SoundPlayer p(engine);
    p.addSound(engine::AudioEngine::NO_SOUND, "broken", SoundPlayer::MUSIC_TYPE);
    p.playSound("broken");
    // The name stays empty after a failed start; otherwise the next request would be ignored as a
    // repeat of the current track.
    EXPECT_EQ(p.getCurMusicName(), "");
    // A registration again under the same name replaces the sound instead of shadowing it.
    p.addSound(engine.load("broken"), "broken", SoundPlayer::MUSIC_TYPE);
    p.playSound("broken");
    EXPECT_EQ(engine.running(), (Running{"broken@0"}));
    // Exactly the default length, so the track ends and, with no other to follow, starts again.
    engine.advance(1000);
    EXPECT_EQ(engine.startsOf("broken"), 2);  // a single track follows itself
}

TEST(SoundPlayerSingletonTest, PlaysThroughTheAssignedPlayerOnly) {
    // The slot is static and shared by the whole program, so the test sets it itself instead of
    // relying on what ran before.
    SoundPlayerSingleton::soundPlayer = nullptr;
    try {
        SoundPlayerSingleton::playSound(SoundPlayerNames::SOUND_CLICK_1);
        FAIL() << "no error without a player";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "SoundPlayerSingleton: soundPlayer not assigned");
    }
    FakeAudioEngine engine;
    {
        SoundPlayer p(engine);
        // The path "click" differs from the registered name, so the count below shows that the
        // player looks sounds up by name.
        p.addSound(engine.load("click"), SoundPlayerNames::SOUND_CLICK_1);
        // The slot holds a plain pointer and does not own the player; the player's own end empties
        // it, as checked after this block.
        SoundPlayerSingleton::soundPlayer = &p;
        SoundPlayerSingleton::playSound(SoundPlayerNames::SOUND_CLICK_1);
        EXPECT_EQ(engine.startsOf("click"), 1);
    }
    // A player that is gone leaves no dangling slot behind.
    EXPECT_EQ(SoundPlayerSingleton::soundPlayer, nullptr);
}

}  // namespace
