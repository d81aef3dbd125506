#include "engine/audio/SdlAudioEngine.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>
#include <vector>

#include "engine/audio/SilentAudioEngine.h"

namespace engine {

namespace {

// SDL_mixer tells of a finished channel through a plain function without user data, on its audio
// thread. The engine that holds the device registers its channel table here; the callback only
// moves the channel's playback to the finished list, and update() announces it on the main thread.
struct ChannelTable {
    std::vector<PlaybackId> onChannel;  // the playback mixed on each channel, NO_PLAYBACK when free
    std::vector<PlaybackId> finished;   // ended on the audio thread, not yet announced
};

std::mutex tableMutex;
ChannelTable* activeTable = nullptr;  // guarded by tableMutex
bool deviceTaken = false;             // guarded by tableMutex

void channelFinished(int channel) {
    std::lock_guard lock(tableMutex);
    if (!activeTable || channel < 0 || channel >= static_cast<int>(activeTable->onChannel.size())) return;
    PlaybackId& id = activeTable->onChannel[channel];
    if (id == AudioEngine::NO_PLAYBACK) return;  // stopped: a stop announces nothing
    activeTable->finished.push_back(id);
    id = AudioEngine::NO_PLAYBACK;
}

}  // namespace

struct SdlAudioEngine::Device {
    struct Sound {
        Mix_Chunk* chunk;
        double durationMs;
    };
    struct Playback {
        SoundId sound;
        int channel;      // -1 for a playback that starts at the very end and never reaches the mixer
        Mix_Chunk* view;  // the decoded samples from the start position on; the sound owns them
        double startMs;
        double startedAt;
    };

    explicit Device(const Clock& c) : clock(c) {}
    Device(const Device&) = delete;
    Device& operator=(const Device&) = delete;

    // Opens the sound card, or returns null (no device, no driver, already held) with nothing left open.
    static std::unique_ptr<Device> open(const Clock& clock) {
        {
            std::lock_guard lock(tableMutex);
            if (deviceTaken) return nullptr;
            deviceTaken = true;
        }
        auto release = [] {
            std::lock_guard lock(tableMutex);
            deviceTaken = false;
        };
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            release();
            return nullptr;
        }
        Mix_Init(MIX_INIT_OGG);
        if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
            Mix_Quit();
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            release();
            return nullptr;
        }
        auto device = std::make_unique<Device>(clock);
        Uint16 format = 0;
        int channels = 0;
        Mix_QuerySpec(&device->frequency, &format, &channels);
        device->bytesPerFrame = static_cast<int>(SDL_AUDIO_BITSIZE(format) / 8) * channels;
        Mix_AllocateChannels(CHANNELS);
        device->table.onChannel.assign(CHANNELS, NO_PLAYBACK);
        {
            std::lock_guard lock(tableMutex);
            activeTable = &device->table;
        }
        Mix_ChannelFinished(channelFinished);
        device->opened = true;
        return device;
    }

    ~Device() {
        if (!opened) return;
        // Unhooked first: after this returns the audio thread calls nothing of ours.
        Mix_ChannelFinished(nullptr);
        Mix_HaltChannel(-1);
        for (auto& [id, p] : playing) Mix_FreeChunk(p.view);
        for (auto& s : sounds) Mix_FreeChunk(s.chunk);
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        std::lock_guard lock(tableMutex);
        activeTable = nullptr;
        deviceTaken = false;
    }

    bool known(SoundId s) const { return s >= 0 && s < static_cast<SoundId>(sounds.size()); }

    SoundId load(const std::string& path) {
        if (auto it = byPath.find(path); it != byPath.end()) return it->second;
        SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
        if (!file) return NO_SOUND;
        // Closed here rather than by the loader, which leaves it open when it refuses a file.
        Mix_Chunk* chunk = Mix_LoadWAV_RW(file, 0);
        SDL_RWclose(file);
        if (!chunk) return NO_SOUND;
        const double frames = static_cast<double>(chunk->alen / bytesPerFrame);
        const SoundId id = static_cast<SoundId>(sounds.size());
        sounds.push_back({chunk, frames * 1000.0 / frequency});
        byPath.emplace(path, id);
        return id;
    }

    int freeChannel() {
        std::lock_guard lock(tableMutex);
        auto it = std::find(table.onChannel.begin(), table.onChannel.end(), NO_PLAYBACK);
        return it == table.onChannel.end() ? -1 : static_cast<int>(it - table.onChannel.begin());
    }

    // The playback that gives way when every channel is busy: the oldest, but not one of the
    // longest sound playing (the music) as long as another is there to give way.
    PlaybackId victim() const {
        double longest = 0;
        for (const auto& [id, p] : playing)
            if (p.channel >= 0) longest = std::max(longest, sounds[p.sound].durationMs);
        PlaybackId oldest = NO_PLAYBACK;
        for (const auto& [id, p] : playing) {
            if (p.channel < 0) continue;
            if (oldest == NO_PLAYBACK) oldest = id;
            if (sounds[p.sound].durationMs < longest) return id;  // ids grow with time: the first is oldest
        }
        return oldest;
    }

    PlaybackId play(SoundId sound, double startMs) {
        if (!known(sound)) return NO_PLAYBACK;
        const Mix_Chunk* chunk = sounds[sound].chunk;
        const Uint32 totalFrames = chunk->alen / bytesPerFrame;
        const double wanted = std::isfinite(startMs) ? std::max(0.0, startMs) * frequency / 1000.0 : 0.0;
        const Uint32 startFrame = static_cast<Uint32>(std::min<double>(std::floor(wanted), totalFrames));
        const PlaybackId id = next++;
        Playback p{sound, -1, nullptr, startFrame * 1000.0 / frequency, clock.now()};
        if (startFrame == totalFrames) {
            // Nothing left to mix: it ends at the next update, like any other playback.
            playing.emplace(id, p);
            std::lock_guard lock(tableMutex);
            table.finished.push_back(id);
            return id;
        }
        p.view = Mix_QuickLoad_RAW(chunk->abuf + std::size_t(startFrame) * bytesPerFrame,
                                   (totalFrames - startFrame) * bytesPerFrame);
        if (!p.view) return NO_PLAYBACK;
        p.channel = freeChannel();
        if (p.channel < 0) {
            stop(victim());
            p.channel = freeChannel();
        }
        if (p.channel < 0) {
            Mix_FreeChunk(p.view);
            return NO_PLAYBACK;
        }
        // The channel is ours before it starts, so that even a playback shorter than one mixing
        // pass finds its id when it finishes.
        {
            std::lock_guard lock(tableMutex);
            table.onChannel[p.channel] = id;
        }
        if (Mix_PlayChannel(p.channel, p.view, 0) < 0) {
            {
                std::lock_guard lock(tableMutex);
                if (table.onChannel[p.channel] == id) table.onChannel[p.channel] = NO_PLAYBACK;
            }
            Mix_HaltChannel(p.channel);
            Mix_FreeChunk(p.view);
            return NO_PLAYBACK;
        }
        playing.emplace(id, p);
        return id;
    }

    double position(PlaybackId id) const {
        auto it = playing.find(id);
        if (it == playing.end()) return 0;
        const Playback& p = it->second;
        const double played = std::max(0.0, clock.now() - p.startedAt);
        return std::min(p.startMs + played, sounds[p.sound].durationMs);
    }

    void stop(PlaybackId id) {
        auto it = playing.find(id);
        if (it == playing.end()) return;
        const Playback p = it->second;
        playing.erase(it);
        if (p.channel < 0) return;
        bool mixing;
        {
            std::lock_guard lock(tableMutex);
            mixing = table.onChannel[p.channel] == id;
            if (mixing) table.onChannel[p.channel] = NO_PLAYBACK;
        }
        // If it finished meanwhile, its channel is free or already someone else's: leave it be.
        if (mixing) Mix_HaltChannel(p.channel);
        Mix_FreeChunk(p.view);
    }

    std::vector<PlaybackId> takeFinished() {
        std::vector<PlaybackId> out;
        std::lock_guard lock(tableMutex);
        out.swap(table.finished);
        return out;
    }

    // Forgets a playback that has finished mixing; false when it was stopped meanwhile.
    bool retire(PlaybackId id) {
        auto it = playing.find(id);
        if (it == playing.end()) return false;
        if (it->second.view) Mix_FreeChunk(it->second.view);
        playing.erase(it);
        return true;
    }

    const Clock& clock;
    bool opened = false;
    ChannelTable table;
    int frequency = MIX_DEFAULT_FREQUENCY;
    int bytesPerFrame = 4;
    std::vector<Sound> sounds;
    std::map<std::string, SoundId> byPath;
    std::map<PlaybackId, Playback> playing;
    PlaybackId next = 1;
};

SdlAudioEngine::SdlAudioEngine(const Clock& clock) : device_(Device::open(clock)) {
    if (device_) return;
    auto silent = std::make_unique<SilentAudioEngine>(clock);
    silentEnded_ = silent->addEventListener(PlaybackEndedEvent::PLAYBACK_ENDED, [this](Event& e) {
        PlaybackEndedEvent ended(static_cast<PlaybackEndedEvent&>(e).playback);
        dispatchEvent(ended);
    });
    silent_ = std::move(silent);
}

SdlAudioEngine::~SdlAudioEngine() = default;

bool SdlAudioEngine::hasDevice() const {
    return device_ != nullptr;
}

SoundId SdlAudioEngine::load(const std::string& path) {
    return device_ ? device_->load(path) : silent_->load(path);
}

double SdlAudioEngine::duration(SoundId sound) const {
    if (!device_) return silent_->duration(sound);
    return device_->known(sound) ? device_->sounds[sound].durationMs : 0;
}

PlaybackId SdlAudioEngine::play(SoundId sound, double startMs) {
    return device_ ? device_->play(sound, startMs) : silent_->play(sound, startMs);
}

double SdlAudioEngine::position(PlaybackId playback) const {
    return device_ ? device_->position(playback) : silent_->position(playback);
}

bool SdlAudioEngine::isPlaying(PlaybackId playback) const {
    return device_ ? device_->playing.count(playback) != 0 : silent_->isPlaying(playback);
}

void SdlAudioEngine::stop(PlaybackId playback) {
    if (device_)
        device_->stop(playback);
    else
        silent_->stop(playback);
}

void SdlAudioEngine::update() {
    if (!device_) {
        silent_->update();
        return;
    }
    for (PlaybackId id : device_->takeFinished()) {
        // A listener of an earlier end may have stopped this one; then it announces nothing.
        if (!device_->retire(id)) continue;
        PlaybackEndedEvent event(id);
        dispatchEvent(event);
    }
}

}  // namespace engine
