/*
 * Lets sounds be requested and played before the real audio engine is ready. A worker thread makes
 * that engine and loads the queued files, while this object hands out its own ids and notes play
 * requests in waiting_. After finishStarting() and an emptied queue the worker leaves the engine
 * in made_ and ends; handOver() moves it to engine_, and calls then go to it directly. mutex_
 * guards what the two threads share: paths_, decoded_, made_ and the two flags. toReal_ and
 * fromReal_ translate playback ids.
 */
#include "engine/audio/BackgroundAudioEngine.h"

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "engine/audio/SilentAudioEngine.h"

namespace engine {

namespace {
// Below the other threads, so far that a core they share goes almost all to them.
constexpr int DECODING_NICER = 10;
}  // namespace

BackgroundAudioEngine::BackgroundAudioEngine(const Clock& clock,
                                             std::function<std::unique_ptr<AudioEngine>()> make)
    : clock_(clock) {
    // Started in the body and not in the initialiser list, so the worker finds the other members
    // constructed.
    worker_ = std::thread([this, make = std::move(make)] { work(make); });
}

BackgroundAudioEngine::~BackgroundAudioEngine() {
    // The listener goes first, so no end is forwarded during destruction. The worker still loads
    // what is queued before the join returns, and destroying a joinable std::thread would end the
    // program.
    realEnded_.reset();
    finishStarting();
    if (worker_.joinable()) worker_.join();
}

void BackgroundAudioEngine::finishStarting() {
    {
        // Set under the lock, or the worker could test the flag, miss the notification and then
        // sleep on.
        std::lock_guard lock(mutex_);
        finishing_ = true;
    }
    asked_.notify_one();
}

void BackgroundAudioEngine::work(const std::function<std::unique_ptr<AudioEngine>()>& make) {
    std::unique_ptr<AudioEngine> engine = make();
    if (!engine) engine = std::make_unique<SilentAudioEngine>(clock_);
    // The sound card is open (its own thread made, at the priority it asks for): what is left is
    // decoding, which must not take a core from the start's first frames where there are few
    // cores (two: this, the main thread and the thread reading the pictures). It runs on whatever
    // they leave.
    const auto self = static_cast<id_t>(gettid());
    // getpriority() can return -1 as a real priority, so an error shows in errno alone, which has
    // to be cleared first.
    errno = 0;
    // 19 is the weakest priority there is: a nice value of 0 becomes 10, one of 12 becomes 19. If
    // the priority cannot be read it is left as it is.
    if (const int nice = getpriority(PRIO_PROCESS, self); errno == 0)
        setpriority(PRIO_PROCESS, self, std::min(nice + DECODING_NICER, 19));
    for (;;) {
        std::string path;
        {
            std::unique_lock lock(mutex_);
            asked_.wait(lock, [this] { return finishing_ || decoded_.size() < paths_.size(); });
            // Finishing does not drop queued files: the worker ends when each path has its result,
            // so decoded_ then matches paths_ index for index.
            if (decoded_.size() == paths_.size()) {
                workerDone_ = true;
                made_ = std::move(engine);
                return;
            }
            // Copied under the lock, because load() may grow paths_ while the file is being
            // decoded.
            path = paths_[decoded_.size()];
        }
        // Runs without the lock, so load() and play() on the other thread do not wait for a whole
        // decode.
        const SoundId id = engine->load(path);
        std::lock_guard lock(mutex_);
        decoded_.push_back(id);
    }
}

// Returns true once the real engine is in use. With wait set it blocks until the worker ends, so
// finishStarting() must come first or the join would not return.
bool BackgroundAudioEngine::handOver(bool wait) {
    if (engine_) return true;
    if (wait && worker_.joinable()) worker_.join();
    {
        std::lock_guard lock(mutex_);
        if (!workerDone_) return false;
        engine_ = std::move(made_);
        // Same order as paths_, so sound ids given out earlier stay valid as indexes.
        realSounds_ = decoded_;
    }
    if (worker_.joinable()) worker_.join();
    if (!engine_) return false;
    realEnded_ = engine_->addEventListener(PlaybackEndedEvent::PLAYBACK_ENDED, [this](Event& e) {
        onRealEnded(static_cast<PlaybackEndedEvent&>(e).playback);
    });
    // What was asked for meanwhile goes on from where it would be by now.
    auto waiting = std::move(waiting_);
    // Emptied before any event goes out: a listener that calls play() now reaches the real engine
    // and does not disturb this loop.
    waiting_.clear();
    const double now = clock_.now();
    for (const auto& [id, w] : waiting) {
        const SoundId real = realSounds_[w.sound];
        // Asked at 1000 to start at 200 and handed over at 1600, a sound starts at 800. If it
        // lasts 700 it is over by now, and its end is announced instead, as it is for a sound that
        // failed to load.
        const double at = w.startMs + std::max(0.0, now - w.askedAt);
        const PlaybackId started =
            real != NO_SOUND && at < engine_->duration(real) ? engine_->play(real, at) : NO_PLAYBACK;
        if (started == NO_PLAYBACK) {
            PlaybackEndedEvent ended(id);
            dispatchEvent(ended);
            continue;
        }
        toReal_[id] = started;
        fromReal_[started] = id;
    }
    return true;
}

void BackgroundAudioEngine::waitUntilReady() {
    finishStarting();
    handOver(true);
}

void BackgroundAudioEngine::onRealEnded(PlaybackId real) {
    auto it = fromReal_.find(real);
    // Not in the map when stop() has already removed it, and then no end is announced.
    if (it == fromReal_.end()) return;
    const PlaybackId id = it->second;
    // Both entries go before the event, so a listener finds the playback no longer playing.
    fromReal_.erase(it);
    toReal_.erase(id);
    PlaybackEndedEvent ended(id);
    dispatchEvent(ended);
}

SoundId BackgroundAudioEngine::load(const std::string& path) {
    if (!handOver(false)) {
        std::lock_guard lock(mutex_);
        // Tested again under the lock, as the worker may have finished since handOver() looked; a
        // path queued after that would not be decoded.
        if (!workerDone_) {
            auto it = std::find(paths_.begin(), paths_.end(), path);
            // The id is the path's place in the queue, so asking twice for a path gives the same
            // id and one decode.
            if (it != paths_.end()) return static_cast<SoundId>(it - paths_.begin());
            paths_.push_back(path);
            const auto id = static_cast<SoundId>(paths_.size() - 1);
            asked_.notify_one();
            return id;
        }
    }
    // Done meanwhile: taken over now, and loaded here.
    if (!handOver(false)) return NO_SOUND;
    const SoundId real = engine_->load(path);
    if (real == NO_SOUND) return NO_SOUND;
    // If the engine returns an id it has given before, the existing index is reused.
    auto it = std::find(realSounds_.begin(), realSounds_.end(), real);
    if (it != realSounds_.end()) return static_cast<SoundId>(it - realSounds_.begin());
    realSounds_.push_back(real);
    return static_cast<SoundId>(realSounds_.size() - 1);
}

// Gives 0 until the hand-over, and also for unknown sounds and those that failed to load.
double BackgroundAudioEngine::duration(SoundId sound) const {
    if (!engine_ || sound < 0 || sound >= static_cast<SoundId>(realSounds_.size())) return 0;
    const SoundId real = realSounds_[sound];
    return real == NO_SOUND ? 0 : engine_->duration(real);
}

PlaybackId BackgroundAudioEngine::play(SoundId sound, double startMs) {
    if (!engine_) {
        std::lock_guard lock(mutex_);
        if (sound < 0 || sound >= static_cast<SoundId>(paths_.size())) return NO_PLAYBACK;
        // The id is taken from this object's own counter, so it stays the same when a real
        // playback replaces the waiting one.
        const PlaybackId id = next_++;
        waiting_[id] = {sound, startMs, clock_.now()};
        return id;
    }
    if (sound < 0 || sound >= static_cast<SoundId>(realSounds_.size()) || realSounds_[sound] == NO_SOUND)
        return NO_PLAYBACK;
    const PlaybackId real = engine_->play(realSounds_[sound], startMs);
    if (real == NO_PLAYBACK) return NO_PLAYBACK;
    const PlaybackId id = next_++;
    toReal_[id] = real;
    fromReal_[real] = id;
    return id;
}

// A waiting playback counts on by the clock as if it were heard, from the same sum that handOver()
// uses to start it.
double BackgroundAudioEngine::position(PlaybackId playback) const {
    if (auto it = waiting_.find(playback); it != waiting_.end())
        return it->second.startMs + std::max(0.0, clock_.now() - it->second.askedAt);
    auto it = toReal_.find(playback);
    return it == toReal_.end() ? 0 : engine_->position(it->second);
}

bool BackgroundAudioEngine::isPlaying(PlaybackId playback) const {
    if (waiting_.count(playback)) return true;
    auto it = toReal_.find(playback);
    return it != toReal_.end() && engine_->isPlaying(it->second);
}

void BackgroundAudioEngine::stop(PlaybackId playback) {
    // Still waiting, so forgetting the request is enough and handOver() will not start it.
    if (waiting_.erase(playback)) return;
    auto it = toReal_.find(playback);
    if (it == toReal_.end()) return;
    const PlaybackId real = it->second;
    toReal_.erase(it);
    // Unmapped before the engine is told, so an end it might still report is not forwarded.
    fromReal_.erase(real);
    engine_->stop(real);
}

void BackgroundAudioEngine::update() {
    // Called each frame, this is also what notices that the worker is done and starts the waiting
    // sounds.
    if (!handOver(false)) return;
    engine_->update();
}

}  // namespace engine
