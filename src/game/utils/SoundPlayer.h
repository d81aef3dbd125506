#pragma once
#include <string>
#include <vector>

#include "engine/audio/AudioEngine.h"
#include "engine/core/Subscription.h"

namespace tallyhaven {

// Plays all of the game's sound: music tracks that follow each other without end and short effects
// that may overlap. Sounds are registered under identifiers and played by identifier; the state says
// whether effects, music, both or neither are heard.
class SoundPlayer {
  public:
    static inline const std::string SOUND_TYPE = "soundType";
    static inline const std::string MUSIC_TYPE = "musicType";

    static inline const std::string ALL_ON_STATE = "allOnState";
    static inline const std::string ONLY_SOUND_STATE = "onlySoundState";
    static inline const std::string ONLY_MUSIC_STATE = "onlyMusicState";
    static inline const std::string ALL_OFF_STATE = "allOffState";

    // The engine must outlive the player.
    explicit SoundPlayer(engine::AudioEngine& audio);
    ~SoundPlayer();
    SoundPlayer(const SoundPlayer&) = delete;
    SoundPlayer& operator=(const SoundPlayer&) = delete;

    // Registers an effect or a music track. Music tracks follow each other in registration order.
    // Registering an identifier again replaces its sound, keeping its place.
    void addSound(engine::SoundId sound, const std::string& identifier, const std::string& type = SOUND_TYPE);
    // A music track starts (unless it is already playing) or an effect gets a new playback, when the
    // state allows it; anything else, unknown identifiers included, is ignored.
    void playSound(const std::string& identifier, double startMs = 0);
    void setState(const std::string& newState);
    // Stops the music and remembers where; effects go on.
    void pause();
    // The last music continues where it stopped, if music is allowed.
    void resume();

    const std::string& getState() const { return state; }
    const std::string& getCurMusicName() const { return curMusicName; }
    const std::string& getLastMusicName() const { return lastMusicName; }
    double getStopPosition() const { return stopPosition; }

  private:
    bool isMusicAllowed() const;
    bool isSoundAllowed() const;
    void startMusic(std::size_t index, double startMs);
    void stopCurrentMusic();
    void onMusicEnded(engine::PlaybackId playback);

    engine::AudioEngine& audio;
    std::vector<engine::SoundId> aMusic;
    std::vector<std::string> aMusicNames;
    std::vector<engine::SoundId> aSound;
    std::vector<std::string> aSoundNames;
    engine::PlaybackId curMusic = engine::AudioEngine::NO_PLAYBACK;
    std::string curMusicName;
    std::string lastMusicName;
    double stopPosition = 0;
    std::string state = ALL_ON_STATE;
    engine::Subscription musicEndSub;
};

}  // namespace tallyhaven
