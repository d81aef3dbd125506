/*
 * Keeps music and effects in two registries, each a pair of parallel vectors where one index gives
 * both sound and name. At most one track plays at a time: playSound starts it, and the engine's
 * end event leads to the next registered track. Stopping a track records its position, from which
 * resume and setState pick it up again.
 */
#include "game/utils/SoundPlayer.h"

#include <algorithm>

#include "game/utils/SoundPlayerSingleton.h"

namespace tallyhaven {

namespace {
// Gives names.size() when the identifier is absent, which callers test for before using the index.
std::size_t indexOf(const std::vector<std::string>& names, const std::string& identifier) {
    return static_cast<std::size_t>(std::find(names.begin(), names.end(), identifier) - names.begin());
}
}  // namespace

SoundPlayer::SoundPlayer(engine::AudioEngine& audio) : audio(audio) {}

SoundPlayer::~SoundPlayer() {
    // The music playback belongs to the player; effects are short and end by themselves.
    if (curMusic != engine::AudioEngine::NO_PLAYBACK) audio.stop(curMusic);
    // Another player may have taken the slot since; only this one's own entry is cleared.
    if (SoundPlayerSingleton::soundPlayer == this) SoundPlayerSingleton::soundPlayer = nullptr;
}

void SoundPlayer::addSound(engine::SoundId sound, const std::string& identifier, const std::string& type) {
    auto& sounds = type == MUSIC_TYPE ? aMusic : aSound;
    auto& names = type == MUSIC_TYPE ? aMusicNames : aSoundNames;
    // A second registration under the same identifier replaces the first rather than adding a
    // shadowed twin, which would break the order in which the tracks follow each other.
    const std::size_t index = indexOf(names, identifier);
    if (index < names.size()) {
        sounds[index] = sound;
        return;
    }
    sounds.push_back(sound);
    names.push_back(identifier);
    // The first track counts as the last music, so resume or a state change has something to start
    // before any track has played.
    if (type == MUSIC_TYPE && aMusicNames.size() == 1) lastMusicName = identifier;
}

void SoundPlayer::playSound(const std::string& identifier, double startMs) {
    if (isMusicAllowed()) {
        const std::size_t index = indexOf(aMusicNames, identifier);
        if (index < aMusicNames.size()) {
            // The name is empty while nothing plays, so a stopped track passes this check and
            // starts again.
            if (identifier == curMusicName) return;
            stopCurrentMusic();
            startMusic(index, startMs);
            return;
        }
    }
    // Reached for a music identifier too when music is off; it then plays only if an effect shares
    // the name.
    if (isSoundAllowed()) {
        const std::size_t index = indexOf(aSoundNames, identifier);
        if (index < aSoundNames.size()) audio.play(aSound[index], startMs);
    }
}

void SoundPlayer::setState(const std::string& newState) {
    if (newState == state) return;
    state = newState;
    if (state == ONLY_SOUND_STATE || state == ALL_OFF_STATE) stopCurrentMusic();
    // Going from all on to only music asks for the track already playing, which playSound ignores,
    // so it runs on without a break.
    if (state == ONLY_MUSIC_STATE || state == ALL_ON_STATE) playSound(lastMusicName, stopPosition);
}

void SoundPlayer::pause() {
    stopCurrentMusic();
}

void SoundPlayer::resume() {
    playSound(lastMusicName, stopPosition);
}

bool SoundPlayer::isMusicAllowed() const {
    return state == ALL_ON_STATE || state == ONLY_MUSIC_STATE;
}

bool SoundPlayer::isSoundAllowed() const {
    return state == ALL_ON_STATE || state == ONLY_SOUND_STATE;
}

void SoundPlayer::startMusic(std::size_t index, double startMs) {
    // Set before the attempt to play, so resume asks for this track even if it fails to start.
    lastMusicName = aMusicNames[index];
    curMusic = audio.play(aMusic[index], startMs);
    // A track that could not start is not "now playing", so asking for it again tries again.
    if (curMusic == engine::AudioEngine::NO_PLAYBACK) return;
    curMusicName = aMusicNames[index];
    musicEndSub =
        audio.addEventListener(engine::PlaybackEndedEvent::PLAYBACK_ENDED, [this](engine::Event& e) {
            if (auto* ended = dynamic_cast<engine::PlaybackEndedEvent*>(&e)) onMusicEnded(ended->playback);
        });
}

void SoundPlayer::stopCurrentMusic() {
    if (curMusic == engine::AudioEngine::NO_PLAYBACK) return;
    // Unsubscribing comes first so that stopping by hand can't be taken for a track's natural end
    // and start the next one; the position is read while the playback still exists.
    musicEndSub.reset();
    stopPosition = audio.position(curMusic);
    audio.stop(curMusic);
    curMusic = engine::AudioEngine::NO_PLAYBACK;
    curMusicName.clear();
}

void SoundPlayer::onMusicEnded(engine::PlaybackId playback) {
    // Ends of effects or of earlier tracks must not move the music on.
    if (playback != curMusic) return;
    stopCurrentMusic();
    const std::size_t last = indexOf(aMusicNames, lastMusicName);
    // With three tracks, index 0 leads to 1, and index 2 wraps to 0; a single track repeats.
    startMusic(last + 1 < aMusicNames.size() ? last + 1 : 0, 0);
}

}  // namespace tallyhaven
