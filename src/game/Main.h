#pragma once

namespace tallyhaven {

// The entry object's sizing: the game area is always 540 units high and as wide as the device's
// aspect ratio makes it, so the viewport covers the whole screen.
struct GameSize {
    double width;
    double height;
};

class Main {
public:
    static inline double gameWidth = 960;
    static inline double gameHeight = 540;

    static GameSize gameSizeFor(int deviceWidth, int deviceHeight);
};

}  // namespace tallyhaven
