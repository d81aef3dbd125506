#include "engine/audio/WebAudioEngine.h"

#include <emscripten.h>

#include <filesystem>

namespace engine {

namespace {

// clang-format off
// The sound output is made at the first touch: browsers let sound play only from one, and making
// the output takes the main thread a long while, which the start would feel. Until then a sound
// asked for waits as music not yet decoded waits (effects are dropped), and begins once both are
// there. The page decodes the sounds meanwhile (web/loader.js).
EM_JS(void, web_audio_start, (), {
    const a = Module.audio = Module.audio || {};
    a.plays = new Map();
    a.ended = [];
    a.next = 1;
    a.names = [];
    a.ctx = null;
    const Context = window.AudioContext || window.webkitAudioContext;
    if (!Module.canPlaySound || !Context) return;
    a.possible = true;
    const unlock = () => {
        if (document.visibilityState !== "visible") return;
        if (!a.ctx) {
            try {
                a.ctx = new Context();
            } catch (e) {
                a.possible = false;
                return;
            }
            a.out = a.ctx.createGain();
            a.out.connect(a.ctx.destination);
            a.plays.forEach((p, id) => {
                if (p.waiting && Module.sounds[p.name]) a.begin(id, p.name, p.offset);
            });
        }
        if (a.ctx.state !== "running") a.ctx.resume();
    };
    // Made as a touch begins, so the sound of the tap that begins with it is heard; playing from
    // the events a browser counts as the player's consent.
    for (const type of ["touchstart", "pointerdown", "touchend", "mousedown", "keydown", "pointerup"])
        document.addEventListener(type, unlock, true);
    document.addEventListener("visibilitychange", () => {
        if (document.visibilityState === "visible") {
            if (a.ctx) unlock();
        } else if (a.ctx) {
            a.ctx.suspend();
        }
    });
    a.begin = (id, name, offset) => {
        const ctx = a.ctx;
        const buffer = Module.sounds[name];
        const src = ctx.createBufferSource();
        src.buffer = buffer;
        src.connect(a.out);
        const play = {src : src, offset : Math.min(Math.max(offset, 0), buffer.duration), at : ctx.currentTime};
        src.onended = () => {
            if (a.plays.get(id) === play) {
                a.plays.delete(id);
                a.ended.push(id);
            }
        };
        a.plays.set(id, play);
        src.start(0, play.offset);
    };
    // The page decoded a sound: the music asked for before begins now, where it was asked to.
    a.arrived = (name) => {
        if (!a.ctx) return;
        a.plays.forEach((p, id) => {
            if (p.waiting && p.name === name) a.begin(id, name, p.offset);
        });
    };
});

// Index of the sound of that name (decoded or still coming), -1 when the page has none.
EM_JS(int, web_audio_find, (const char* name), {
    const n = UTF8ToString(name);
    const a = Module.audio;
    const known = (Module.sounds && Module.sounds[n]) || (Module.soundNames && Module.soundNames.has(n));
    if (!known || !a.possible) return -1;
    a.names.push(n);
    return a.names.length - 1;
});

// 0 until it is decoded.
EM_JS(double, web_audio_duration, (int sound), {
    const buffer = Module.sounds[Module.audio.names[sound]];
    return buffer ? buffer.duration * 1000 : 0;
});

EM_JS(double, web_audio_play, (int sound, double startMs), {
    const a = Module.audio;
    const name = a.names[sound];
    if (!Module.sounds[name] || !a.ctx) {
        // Not decoded yet, or no touch yet: music waits for both (it is fetched after the game
        // starts); an effect that late would only be out of place.
        if (!Module.waitingSounds || !Module.waitingSounds.has(name)) return 0;
        const id = a.next++;
        a.plays.set(id, {waiting : true, name : name, offset : Math.max(startMs / 1000, 0)});
        return id;
    }
    const id = a.next++;
    a.begin(id, name, startMs / 1000);
    return id;
});

EM_JS(double, web_audio_position, (double id), {
    const p = Module.audio.plays.get(id);
    if (!p) return 0;
    if (p.waiting) return p.offset * 1000;
    const t = p.offset + Math.max(0, Module.audio.ctx.currentTime - p.at);
    return Math.min(t, p.src.buffer.duration) * 1000;
});

EM_JS(int, web_audio_playing, (double id), { return Module.audio.plays.has(id) ? 1 : 0; });

EM_JS(void, web_audio_stop, (double id), {
    const a = Module.audio;
    const p = a.plays.get(id);
    if (!p) return;
    a.plays.delete(id);
    if (p.waiting) return;
    try { p.src.stop(); } catch (e) {}
});

EM_JS(double, web_audio_next_ended, (), {
    const a = Module.audio;
    return a.ended.length ? a.ended.shift() : 0;
});
// clang-format on

}  // namespace

WebAudioEngine::WebAudioEngine() {
    web_audio_start();
}

WebAudioEngine::~WebAudioEngine() = default;

SoundId WebAudioEngine::load(const std::string& path) {
    const std::string name = std::filesystem::path(path).stem().string();
    if (auto it = byName_.find(name); it != byName_.end()) return it->second;
    const int index = web_audio_find(name.c_str());
    if (index < 0) return NO_SOUND;
    const SoundId id = SoundId(pageIndex_.size());
    pageIndex_.push_back(index);
    byName_[name] = id;
    return id;
}

double WebAudioEngine::duration(SoundId sound) const {
    return sound >= 0 && std::size_t(sound) < pageIndex_.size()
               ? web_audio_duration(pageIndex_[std::size_t(sound)])
               : 0;
}

PlaybackId WebAudioEngine::play(SoundId sound, double startMs) {
    if (sound < 0 || std::size_t(sound) >= pageIndex_.size()) return NO_PLAYBACK;
    return PlaybackId(web_audio_play(pageIndex_[std::size_t(sound)], startMs));
}

double WebAudioEngine::position(PlaybackId playback) const {
    return playback == NO_PLAYBACK ? 0 : web_audio_position(double(playback));
}

bool WebAudioEngine::isPlaying(PlaybackId playback) const {
    return playback != NO_PLAYBACK && web_audio_playing(double(playback)) != 0;
}

void WebAudioEngine::stop(PlaybackId playback) {
    if (playback != NO_PLAYBACK) web_audio_stop(double(playback));
}

void WebAudioEngine::update() {
    for (double id = web_audio_next_ended(); id != 0; id = web_audio_next_ended()) {
        PlaybackEndedEvent e{PlaybackId(id)};
        dispatchEvent(e);
    }
}

}  // namespace engine
