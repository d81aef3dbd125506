#include "game/gameDisplay/missionsPanel/missionsItems/GoldenDollar.h"

#include "engine/input/TouchEvent.h"
#include "game/AppStrings.h"
#include "game/gameDisplay/missionsPanel/MissionsSingleton.h"

namespace tallyhaven {

GoldenDollar::GoldenDollar(const BundleForMissions& bundle, double rowWidth, bool separator)
    : SimpleMissionItem(bundle, rowWidth, "missionIconGoldenDollar", AppStrings::goldenDollarMissionTitle,
                        AppStrings::goldenDollarMissionDescription, REWARD, separator) {}

void GoldenDollar::onStart() {
    if (isComplete()) return;
    const auto picture = MissionsSingleton::goldenDollar.lock();
    if (!picture) return;
    // The picture's own listener list holds the handler, so the handler keeps no owning pointer to
    // the picture: when the lock view goes, both go together.
    dollar = picture.get();
    touchSub =
        picture->addEventListener(engine::TouchEvent::TOUCH, [this](engine::Event& e) { onDollarTouch(e); });
}

void GoldenDollar::onDollarTouch(engine::Event& event) {
    if (!static_cast<engine::TouchEvent&>(event).getTouch(dollar, engine::TouchPhase::BEGAN)) return;
    touchSub.reset();
    dollar = nullptr;
    complete(Card::TITLE_OVER_COMPLETE);
}

}  // namespace tallyhaven
