#pragma once
#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/AudioEngine.h"
#include "engine/core/Clock.h"
#include "engine/core/Subscription.h"

namespace engine {

// An audio engine made, and its sounds decoded, on a thread of its own, so that a window opens
// and the game starts without waiting for them: opening a sound card takes from a few to a
// hundred milliseconds, decoding the music a few hundred more.
//
// The thread decodes every sound asked for until its owner has asked for all it needs at the
// start (finishStarting). Until then, and until that thread is done, the engine takes loads and
// playbacks as they come and keeps their time by the clock; the first update() after it is done
// hands everything over, each playback starting from where it would be by then (one that would be
// over by then ends at once). From then on every call goes straight through. Only one thread at a
// time ever uses the engine made.
class BackgroundAudioEngine final : public AudioEngine {
  public:
    // `make` runs on the worker thread.
    BackgroundAudioEngine(const Clock& clock, std::function<std::unique_ptr<AudioEngine>()> make);
    // Waits for the worker.
    ~BackgroundAudioEngine() override;

    // The engine is made, its sounds decoded and handed over.
    bool ready() const { return engine_ != nullptr; }
    // Every sound the start needs has been asked for: the worker ends once they are decoded.
    void finishStarting();
    // The same, then waits for the worker and hands over at once.
    void waitUntilReady();

    SoundId load(const std::string& path) override;
    // 0 until ready.
    double duration(SoundId sound) const override;
    PlaybackId play(SoundId sound, double startMs = 0) override;
    double position(PlaybackId playback) const override;
    bool isPlaying(PlaybackId playback) const override;
    void stop(PlaybackId playback) override;
    void update() override;

  private:
    struct Waiting {
        SoundId sound;
        double startMs;
        double askedAt;
    };
    void work(const std::function<std::unique_ptr<AudioEngine>()>& make);
    // Takes over the worker's engine when it is done (or waits for it); true when ready.
    bool handOver(bool wait);
    void onRealEnded(PlaybackId real);

    const Clock& clock_;
    std::thread worker_;

    // Shared with the worker.
    mutable std::mutex mutex_;
    std::condition_variable asked_;
    bool finishing_ = false;
    std::vector<std::string> paths_;  // every sound asked for; a sound's id is its index
    std::vector<SoundId> decoded_;    // the made engine's id of each, in order, as decoded
    bool workerDone_ = false;
    std::unique_ptr<AudioEngine> made_;

    // The main thread's.
    std::unique_ptr<AudioEngine> engine_;
    std::vector<SoundId> realSounds_;
    std::map<PlaybackId, Waiting> waiting_;
    std::map<PlaybackId, PlaybackId> toReal_;
    std::map<PlaybackId, PlaybackId> fromReal_;
    PlaybackId next_ = 1;
    Subscription realEnded_;
};

}  // namespace engine
