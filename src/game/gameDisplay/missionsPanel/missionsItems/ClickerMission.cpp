/*
 * Counts touch events heard at the stage and completes the task at needClicks. isComplete() is
 * read only in onStart, so a finished state has to be in place before that call.
 */
#include "game/gameDisplay/missionsPanel/missionsItems/ClickerMission.h"

#include <algorithm>

#include "engine/display/Stage.h"
#include "engine/input/TouchEvent.h"
#include "game/AppStrings.h"
#include "game/gameDisplay/missionsPanel/BundleForMissions.h"

namespace tallyhaven {

ClickerMission::ClickerMission(const BundleForMissions& bundle, double rowWidth, bool separator)
    : SimpleMissionItem(bundle, rowWidth, "missionIconClicker", AppStrings::clickerMissionTitle,
                        AppStrings::clickerMissionDescription, REWARD, separator) {}

void ClickerMission::onStart() {
    if (isComplete()) return;
    // Every touch bubbles up to the stage, wherever it began.
    touchSub = bundle.stage.addEventListener(engine::TouchEvent::TOUCH,
                                             [this](engine::Event& e) { onStageTouch(e); });
}

void ClickerMission::onStageTouch(engine::Event& event) {
    // The cast relies on this handler being registered for TouchEvent::TOUCH alone.
    const auto& touches = static_cast<engine::TouchEvent&>(event).touches();
    if (std::none_of(touches.begin(), touches.end(),
                     [](const engine::Touch& t) { return t.phase == engine::TouchPhase::BEGAN; }))
        return;
    // The count rises before the test, so the 99th counted event returns here and the 100th goes
    // on.
    if (++clicksCounter < needClicks) return;
    touchSub.reset();
    complete(Card::TITLE_OVER_COMPLETE);
}

}  // namespace tallyhaven
