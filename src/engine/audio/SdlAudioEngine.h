#pragma once
#include <memory>
#include <string>

#include "engine/audio/AudioEngine.h"
#include "engine/core/Clock.h"

namespace engine {

// Plays sounds on the sound card through SDL_mixer. Every file is decoded once into memory; a
// playback mixes the decoded samples from its start position on one of CHANNELS mixer channels.
// When every channel is busy, the oldest playback gives way to the new one, except playbacks of
// the longest sound among those playing (the music), unless all are of that sound.
//
// When the device cannot be opened (no sound card, a CI machine) or another SdlAudioEngine holds
// it, the engine goes on silently: loads read the real durations from the files and playbacks end
// on time by the clock, exactly as SilentAudioEngine does.
class SdlAudioEngine final : public AudioEngine {
  public:
    static constexpr int CHANNELS = 32;

    explicit SdlAudioEngine(const Clock& clock);
    ~SdlAudioEngine() override;

    // False when the engine runs silently.
    bool hasDevice() const;

    // Loading the same path again gives the same sound.
    SoundId load(const std::string& path) override;
    double duration(SoundId sound) const override;
    PlaybackId play(SoundId sound, double startMs = 0) override;
    // Start position plus the time played since by the clock; 0 for a playback not playing.
    double position(PlaybackId playback) const override;
    bool isPlaying(PlaybackId playback) const override;
    void stop(PlaybackId playback) override;
    void update() override;

  private:
    struct Device;
    std::unique_ptr<Device> device_;
    std::unique_ptr<AudioEngine> silent_;
    Subscription silentEnded_;
};

}  // namespace engine
