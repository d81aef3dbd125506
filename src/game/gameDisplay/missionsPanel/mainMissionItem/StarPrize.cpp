#include "game/gameDisplay/missionsPanel/mainMissionItem/StarPrize.h"

#include <string>

#include "engine/display/Image.h"
#include "engine/display/TextField.h"
#include "game/utils/Fonts.h"
#include "game/utils/Pictures.h"
#include "game/utils/TextFields.h"

namespace tallyhaven {

namespace {
constexpr double X_SIZE = 13;
constexpr double NUM_SIZE = 20;
// The display face slants: the foot of the "x" reaches forward past its own advance.
constexpr double NUM_GAP = 2;
}  // namespace

StarPrize::StarPrize(std::uint32_t color) {
    setTouchable(false);
    star = std::make_shared<engine::Image>(Pictures::get("star"));
    star->setScale(STAR_SCALE);
    addChild(star);
    tfX = TextFields::line("x", Fonts::DISPLAY, X_SIZE, color);
    addChild(tfX);
    tfNum = TextFields::line("5", Fonts::DISPLAY, NUM_SIZE, color);
    addChild(tfNum);
    layOut();
}

StarPrize::~StarPrize() = default;

void StarPrize::changeNum(int num) {
    tfNum->setText(std::to_string(num));
    layOut();
}

void StarPrize::layOut() {
    // Everything stands on the star's middle line.
    const double middle = star->height() / 2;
    tfX->setPosition(star->width() + X_GAP, middle - tfX->boxHeight() / 2);
    tfNum->setPosition(tfX->x() + tfX->boxWidth() + NUM_GAP, middle - tfNum->boxHeight() / 2);
}

}  // namespace tallyhaven
