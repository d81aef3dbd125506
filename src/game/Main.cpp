#include "game/Main.h"

namespace tallyhaven {

GameSize Main::gameSizeFor(int deviceWidth, int deviceHeight) {
    const double height = 540;
    const double scale = static_cast<double>(deviceHeight) / height;
    return {static_cast<double>(deviceWidth) / scale, height};
}

}  // namespace tallyhaven
