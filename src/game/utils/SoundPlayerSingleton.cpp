/*
 * Passes a view's request to the assigned player, from the sound's beginning, and throws when the
 * slot is empty.
 */
#include "game/utils/SoundPlayerSingleton.h"

#include <stdexcept>

#include "game/utils/SoundPlayer.h"

namespace tallyhaven {

void SoundPlayerSingleton::playSound(const std::string& identifier) {
    if (soundPlayer == nullptr) throw std::logic_error("SoundPlayerSingleton: soundPlayer not assigned");
    soundPlayer->playSound(identifier);
}

}  // namespace tallyhaven
