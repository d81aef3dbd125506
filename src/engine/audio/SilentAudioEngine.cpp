#include "engine/audio/SilentAudioEngine.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/SoundFileInfo.h"

namespace engine {

SilentAudioEngine::SilentAudioEngine(const Clock& clock) : clock_(clock) {}

SoundId SilentAudioEngine::load(const std::string& path) {
    SoundId id = NO_SOUND;
    if (auto it = byPath_.find(path); it != byPath_.end()) {
        id = it->second;
    } else if (auto ms = SoundFileInfo::durationMs(path)) {
        id = static_cast<SoundId>(sounds_.size());
        sounds_.push_back({path, *ms});
        byPath_.emplace(path, id);
    }
    append({clock_.now(), LOAD, id, path, 0, NO_PLAYBACK});
    return id;
}

double SilentAudioEngine::duration(SoundId sound) const {
    return known(sound) ? sounds_[sound].durationMs : 0;
}

PlaybackId SilentAudioEngine::play(SoundId sound, double startMs) {
    if (!known(sound)) {
        record(PLAY, sound, startMs, NO_PLAYBACK);
        return NO_PLAYBACK;
    }
    // A start before the sound (or not a number) plays from its beginning; one past its end
    // plays nothing and ends at the next update.
    const double start = std::isfinite(startMs) ? std::clamp(startMs, 0.0, sounds_[sound].durationMs) : 0.0;
    const PlaybackId id = nextPlayback_++;
    playing_.emplace(id, Playback{sound, start, clock_.now()});
    record(PLAY, sound, start, id);
    return id;
}

double SilentAudioEngine::positionOf(const Playback& p) const {
    // A clock set back in time must not move a playback backwards past its start.
    const double played = std::max(0.0, clock_.now() - p.startedAt);
    return std::min(p.startMs + played, sounds_[p.sound].durationMs);
}

double SilentAudioEngine::position(PlaybackId playback) const {
    auto it = playing_.find(playback);
    return it == playing_.end() ? 0 : positionOf(it->second);
}

bool SilentAudioEngine::isPlaying(PlaybackId playback) const {
    return playing_.count(playback) != 0;
}

void SilentAudioEngine::stop(PlaybackId playback) {
    auto it = playing_.find(playback);
    if (it == playing_.end()) {
        record(STOP, NO_SOUND, 0, NO_PLAYBACK);
        return;
    }
    record(STOP, it->second.sound, positionOf(it->second), playback);
    playing_.erase(it);
}

void SilentAudioEngine::update() {
    struct Ended {
        double at;
        PlaybackId id;
    };
    std::vector<Ended> ended;
    for (const auto& [id, p] : playing_) {
        if (positionOf(p) >= sounds_[p.sound].durationMs)
            ended.push_back({p.startedAt + (sounds_[p.sound].durationMs - p.startMs), id});
    }
    // Announce in the order the playbacks reached their ends, as a device would have.
    std::sort(ended.begin(), ended.end(),
              [](const Ended& a, const Ended& b) { return a.at != b.at ? a.at < b.at : a.id < b.id; });
    for (const Ended& e : ended) {
        // A listener of an earlier end may have stopped this one: then it announces nothing.
        if (playing_.erase(e.id) == 0) continue;
        PlaybackEndedEvent event(e.id);
        dispatchEvent(event);
    }
}

void SilentAudioEngine::setDuration(SoundId sound, double ms) {
    if (known(sound)) sounds_[sound].durationMs = std::max(0.0, ms);
}

std::vector<SilentAudioEngine::Record> SilentAudioEngine::playsOf(SoundId sound) const {
    std::vector<Record> out;
    for (const Record& r : log_)
        if (r.action == PLAY && r.sound == sound && r.playback != NO_PLAYBACK) out.push_back(r);
    return out;
}

std::vector<SilentAudioEngine::Record> SilentAudioEngine::playsOf(const std::string& path) const {
    auto it = byPath_.find(path);
    return it == byPath_.end() ? std::vector<Record>{} : playsOf(it->second);
}

std::vector<PlaybackId> SilentAudioEngine::playingOf(SoundId sound) const {
    std::vector<PlaybackId> out;
    for (const auto& [id, p] : playing_)
        if (p.sound == sound) out.push_back(id);
    return out;
}

SoundId SilentAudioEngine::soundOf(PlaybackId playback) const {
    auto it = playing_.find(playback);
    return it == playing_.end() ? NO_SOUND : it->second.sound;
}

std::string SilentAudioEngine::pathOf(SoundId sound) const {
    return known(sound) ? sounds_[sound].path : "";
}

void SilentAudioEngine::record(const std::string& action, SoundId sound, double position,
                               PlaybackId playback) {
    append({clock_.now(), action, sound, pathOf(sound), position, playback});
}

void SilentAudioEngine::append(Record r) {
    // Dropping the older half at once keeps the cost of a request constant on average.
    if (log_.size() >= 2 * LOG_KEPT)
        log_.erase(log_.begin(), log_.end() - static_cast<std::ptrdiff_t>(LOG_KEPT));
    log_.push_back(std::move(r));
}

}  // namespace engine
