#include "game/utils/tutorialMaster/tutorials/DialogTutorialWithCutRect.h"

#include "game/utils/tutorialMaster/TutorialMaster.h"

namespace tallyhaven {

DialogTutorialWithCutRect::DialogTutorialWithCutRect(const std::string& text, engine::Point point,
                                                     engine::Rect rect, const std::string& horizontal,
                                                     const std::string& vertical)
    : DialogTutorial(text, point, horizontal, vertical), cutRect(rect) {}

void DialogTutorialWithCutRect::onAddToTutorialMaster(TutorialMaster& master) {
    DialogTutorial::onAddToTutorialMaster(master);
    master.cutRectOnBackground(cutRect);
}

}  // namespace tallyhaven
