#pragma once
#include <string>

namespace tallyhaven {

// The identifiers under which the game screen registers its sounds and every view plays them.
class SoundPlayerNames {
  public:
    static inline const std::string MUSIC_COLDLINE = "music_coldline";
    static inline const std::string MUSIC_FRACTAL = "music_fractal";
    static inline const std::string SOUND_CASH_REGISTER = "sound_cashRegister";
    static inline const std::string SOUND_CLICK_1 = "sound_click1";
    static inline const std::string SOUND_CLICK_2 = "sound_click2";
    static inline const std::string SOUND_CLICK_4 = "sound_click4";
    static inline const std::string SOUND_LEVEL_UP_SIMPLE = "sound_levelUpSimple";
    static inline const std::string SOUND_LEVEL_UP_HIGH = "sound_levelUpSHigh";
    static inline const std::string SOUND_ACTIVATE = "sound_activate";
    static inline const std::string SOUND_DEACTIVATE = "sound_deactivate";
};

}  // namespace tallyhaven
