#pragma once
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioEngine.h"

namespace engine {

// Plays sounds through the browser's Web Audio. The page decodes every sound of the game while it
// loads (into Module.sounds, by name: the file name without its folder and extension) because
// decoding in the browser is asynchronous; load() then finds the decoded sound of the file it is
// given, whatever encoding that names (the desktop's Ogg Vorbis, the browser's MP3).
//
// Browsers start audio only inside a gesture of the player: the context is resumed at the first
// touch, click or key. While the page is hidden the context is suspended, so nothing is heard.
// A sound the page could not decode loads as NO_SOUND, and the game goes on without it.
class WebAudioEngine final : public AudioEngine {
  public:
    WebAudioEngine();
    ~WebAudioEngine() override;

    SoundId load(const std::string& path) override;
    double duration(SoundId sound) const override;
    PlaybackId play(SoundId sound, double startMs = 0) override;
    // Start position plus the time the audio clock has run since.
    double position(PlaybackId playback) const override;
    bool isPlaying(PlaybackId playback) const override;
    void stop(PlaybackId playback) override;
    void update() override;

  private:
    std::unordered_map<std::string, SoundId> byName_;
    std::vector<double> durations_;
};

}  // namespace engine
