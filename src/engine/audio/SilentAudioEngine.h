#pragma once
#include <cstddef>
#include <map>
#include <string>
#include <vector>

#include "engine/audio/AudioEngine.h"
#include "engine/core/Clock.h"

namespace engine {

// An audio engine with no device, for headless runs and tests. Playbacks follow the given clock:
// one started at position p at time t is at p + (now - t), and the update() that finds it at the
// end of its sound announces its end. Durations are the real ones of the files (read from their
// headers). What was asked of it is kept in a log that tests read: the latest LOG_KEPT requests at
// least and never more than twice as many, so a long run's log does not grow without end.
class SilentAudioEngine final : public AudioEngine {
  public:
    static inline const std::string LOAD = "load";
    static inline const std::string PLAY = "play";
    static inline const std::string STOP = "stop";
    static constexpr std::size_t LOG_KEPT = 4096;

    // One request: when it came (clock time), what it was, the sound it concerned (with the path
    // it was loaded from) and the position in the sound (the start of a play, where a stop found
    // its playback). A load that failed has sound NO_SOUND; a play or stop that did nothing has
    // playback NO_PLAYBACK.
    struct Record {
        double time;
        std::string action;
        SoundId sound;
        std::string path;
        double position;
        PlaybackId playback;
    };

    explicit SilentAudioEngine(const Clock& clock);

    // Loading the same path again gives the same sound.
    SoundId load(const std::string& path) override;
    double duration(SoundId sound) const override;
    PlaybackId play(SoundId sound, double startMs = 0) override;
    // 0 for a playback that is not playing.
    double position(PlaybackId playback) const override;
    bool isPlaying(PlaybackId playback) const override;
    void stop(PlaybackId playback) override;
    void update() override;

    // Gives a loaded sound another length; playbacks already running follow it.
    void setDuration(SoundId sound, double ms);

    const std::vector<Record>& log() const { return log_; }
    void clearLog() { log_.clear(); }
    // The "play" records of a sound, by id or by the path it was loaded from, oldest first.
    std::vector<Record> playsOf(SoundId sound) const;
    std::vector<Record> playsOf(const std::string& path) const;
    // The playbacks of a sound that are playing now, oldest first.
    std::vector<PlaybackId> playingOf(SoundId sound) const;
    // The sound of a playing playback, NO_SOUND otherwise.
    SoundId soundOf(PlaybackId playback) const;
    // The path a sound was loaded from; empty for an unknown sound.
    std::string pathOf(SoundId sound) const;

  private:
    struct Sound {
        std::string path;
        double durationMs;
    };
    struct Playback {
        SoundId sound;
        double startMs;
        double startedAt;
    };
    bool known(SoundId sound) const { return sound >= 0 && sound < static_cast<SoundId>(sounds_.size()); }
    double positionOf(const Playback& p) const;
    void record(const std::string& action, SoundId sound, double position, PlaybackId playback);
    void append(Record r);

    const Clock& clock_;
    std::vector<Sound> sounds_;
    std::map<std::string, SoundId> byPath_;
    std::map<PlaybackId, Playback> playing_;
    PlaybackId nextPlayback_ = 1;
    std::vector<Record> log_;
};

}  // namespace engine
