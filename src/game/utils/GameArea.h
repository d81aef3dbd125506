#pragma once

namespace tallyhaven {

// The game area is always this many units high; its width follows the device's aspect ratio
// (Main::gameSizeFor). A leaf, so that a panel covering the whole height needs nothing more.
struct GameArea {
    static constexpr double HEIGHT = 540;
};

}  // namespace tallyhaven
