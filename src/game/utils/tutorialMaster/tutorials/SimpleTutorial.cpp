#include "game/utils/tutorialMaster/tutorials/SimpleTutorial.h"

#include <algorithm>

#include "engine/display/Image.h"
#include "engine/display/Quad.h"
#include "engine/display/TextField.h"
#include "engine/input/TouchEvent.h"
#include "game/gameDisplay/DisplayZoom.h"
#include "game/gameDisplay/SoundPlayerNames.h"
#include "game/utils/Pictures.h"
#include "game/utils/SoundPlayerSingleton.h"
#include "game/utils/buttonModer/ButtonModer.h"
#include "game/utils/tutorialMaster/TutorialMaster.h"

namespace tallyhaven {

namespace {
constexpr double MARGIN_X = 10;
constexpr double MARGIN_Y = 8;
constexpr double EXTRA_BOTTOM = 2;
// The close button hangs below the box: this far in from its right edge, its top this far above
// the box's bottom.
constexpr double CLOSE_RIGHT_INSET = 13;
constexpr double CLOSE_RISE = 10;
}  // namespace

SimpleTutorial::SimpleTutorial(const std::string& text)
    : box(std::make_shared<engine::Quad>(1, 1, BOX_COLOR)),
      tf(createTextField(text)),
      closeButton(std::make_shared<engine::Image>(Pictures::get("buttonClose"))) {
    // Behind the box, so only the part below the box shows and can be touched.
    addChild(closeButton);
    setLayoutMark(LayoutMark::AREA);
    addChild(box);
    tf->setPosition(MARGIN_X, MARGIN_Y);
    addChild(tf);
    refit();
    ButtonModer::addButton(closeButton);
}

SimpleTutorial::~SimpleTutorial() = default;

double SimpleTutorial::getBoxWidth() const {
    return box->quadWidth();
}
double SimpleTutorial::getBoxHeight() const {
    return box->quadHeight();
}

void SimpleTutorial::changeText(const std::string& text) {
    tf->setText(text);
    refit();
}

void SimpleTutorial::refit() {
    box->setSize(MARGIN_X + tf->boxWidth() + MARGIN_X, MARGIN_Y + tf->boxHeight() + MARGIN_Y + EXTRA_BOTTOM);
    // The press effect may have the button inside its wrapper; the wrapper puts back the position
    // it remembered, so only a button at rest is moved.
    if (closeButton->parent() == this)
        closeButton->setPosition(getBoxWidth() - CLOSE_RIGHT_INSET - closeButton->width(),
                                 getBoxHeight() - CLOSE_RISE);
    // Only the part below the box shows: it takes a thumb's height of touches down from there,
    // over the veil, where nothing else answers.
    // (In the picture's own units: it is drawn scaled.)
    const auto picture = closeButton->localBounds();
    const double scale = closeButton->scaleY() > 0 ? closeButton->scaleY() : 1;
    const double rise = CLOSE_RISE / scale;
    closeButton->setTouchArea(
        engine::Rect{picture.x, picture.y + rise, picture.width,
                     std::max(picture.height - rise, DisplayZoom::MIN_TOUCH_SIZE / scale)});
}

void SimpleTutorial::onAddToTutorialMaster(TutorialMaster& master) {
    Tutorial::onAddToTutorialMaster(master);
    setPosition((master.getWidth() - getBoxWidth()) / 2, TOP);
    closeButtonSub = closeButton->addEventListener(engine::TouchEvent::TOUCH, [this](engine::Event& e) {
        if (static_cast<engine::TouchEvent&>(e).getTouch(closeButton.get(), engine::TouchPhase::ENDED))
            onCloseReleased();
    });
}

void SimpleTutorial::onCloseReleased() {
    SoundPlayerSingleton::playSound(SoundPlayerNames::SOUND_CLICK_4);
    closeButtonSub.reset();
    dispatchClose();
}

}  // namespace tallyhaven
