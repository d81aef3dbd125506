#pragma once
#include <cstdint>
#include <string>

#include "engine/core/EventDispatcher.h"

namespace engine {

using SoundId = int;
using PlaybackId = std::uint64_t;

// Announced on the engine, between frames, when a playback reaches the end of its sound.
class PlaybackEndedEvent : public Event {
  public:
    static inline const std::string PLAYBACK_ENDED = "playbackEnded";
    explicit PlaybackEndedEvent(PlaybackId id) : Event(PLAYBACK_ENDED), playback(id) {}
    PlaybackId playback;
};

// Plays loaded sounds. Several playbacks, of the same sound or of others, may run at once.
class AudioEngine : public EventDispatcher {
  public:
    static constexpr SoundId NO_SOUND = -1;
    static constexpr PlaybackId NO_PLAYBACK = 0;

    // Loads a sound file (Ogg Vorbis or WAV). NO_SOUND when it cannot be read.
    virtual SoundId load(const std::string& path) = 0;
    // Length of a loaded sound in milliseconds.
    virtual double duration(SoundId sound) const = 0;
    // Starts a new playback at startMs into the sound. NO_PLAYBACK when it could not start.
    virtual PlaybackId play(SoundId sound, double startMs = 0) = 0;
    // Position of a playback in milliseconds from the start of its sound; 0 once it is not playing.
    virtual double position(PlaybackId playback) const = 0;
    // True from play() until the playback is stopped or its end has been announced.
    virtual bool isPlaying(PlaybackId playback) const = 0;
    // Stops a playback at once; a stopped playback announces no end.
    virtual void stop(PlaybackId playback) = 0;
    // Called by the frame loop on the main thread: announces the playbacks that have ended.
    virtual void update() = 0;
};

}  // namespace engine
