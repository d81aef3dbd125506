/*
 * Holds what tutorials share: the link back to the master showing them, a text field factory and
 * the CLOSE dispatch.
 */
#include "game/utils/tutorialMaster/Tutorial.h"

#include "engine/display/TextField.h"
#include "game/utils/Fonts.h"

namespace tallyhaven {

void Tutorial::onAddToTutorialMaster(TutorialMaster& master) {
    tutorialMaster = &master;
}

std::shared_ptr<engine::TextField> Tutorial::createTextField(const std::string& text) {
    // The height starts at 0 because the vertical auto-size set below takes it from the text.
    auto tf = std::make_shared<engine::TextField>(TEXT_WIDTH, 0, text, Fonts::BODY, TEXT_SIZE, TEXT_COLOR);
    tf->setHAlign(engine::HAlign::LEFT);
    tf->setVAlign(engine::VAlign::TOP);
    tf->setAutoSize(engine::AutoSize::VERTICAL);
    tf->setTouchable(false);
    return tf;
}

void Tutorial::dispatchClose() {
    dispatchEventWith(CLOSE);
}

}  // namespace tallyhaven
