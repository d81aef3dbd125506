#pragma once
#include <string>

namespace tallyhaven {

class SoundPlayer;

// The one access point through which views play sounds. The game screen assigns its player before
// anything plays; the player clears the slot when it goes.
class SoundPlayerSingleton {
  public:
    static inline SoundPlayer* soundPlayer = nullptr;

    // Throws std::logic_error when no player has been assigned.
    static void playSound(const std::string& identifier);
};

}  // namespace tallyhaven
