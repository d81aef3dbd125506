#pragma once
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioEngine.h"

namespace engine {

// Plays sounds through the browser's Web Audio. The page fetches and decodes the sounds after the
// game's first frame (into Module.sounds, by name: the file name without its folder and extension;
// Module.soundNames lists them all), because decoding in the browser is asynchronous and the start
// should not wait for it. load() finds the sound of the file it is given, whatever encoding that
// names (the desktop's Ogg Vorbis, the browser's MP3), decoded or not yet. An effect played before
// it is decoded is not heard; music (Module.waitingSounds) plays as soon as it is, from where it
// was asked to start, and until then reports that position.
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
    // The sound's index on the page's side.
    std::vector<int> pageIndex_;
};

}  // namespace engine
