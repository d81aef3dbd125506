/*
 * Sends the reels to their cards and waits until the last one has stopped. Each reel reports its
 * own stop, and the whole row is checked at every report, so reels may finish in whatever order.
 */
#include "game/gameDisplay/roulettePanel/rouletteGameView/Roulette.h"

#include "engine/display/Image.h"
#include "game/gameDisplay/roulettePanel/rouletteGameView/RouletteItem.h"
#include "game/utils/Pictures.h"

namespace tallyhaven {

Roulette::Roulette(engine::Tweener& tweener, const engine::Clock& clock, engine::TimerScheduler& timers) {
    for (int i = 0; i < NUM_REELS; ++i) {
        aItems[i] = std::make_shared<RouletteItem>(tweener, clock, timers);
        // The reels stand at x = 7, 45, 83, 121 and 159, under the frame's windows.
        aItems[i]->setPosition(REEL_X + REEL_STEP * i, REEL_Y);
        addChild(aItems[i]);
        itemSubs[i] =
            aItems[i]->addEventListener(RouletteItem::SWITCH_COMPLETED, [this] { onItemComplete(); });
    }
    // The frame lies over the reels and shades the edges of their windows.
    auto frame = std::make_shared<engine::Image>(Pictures::get("rouletteFrame"));
    frame->setTouchable(false);
    addChild(frame);
}

Roulette::~Roulette() = default;

void Roulette::switchToCards(const std::array<int, NUM_REELS>& cards) {
    for (int i = 0; i < NUM_REELS; ++i) aItems[i]->switchToCard(cards[i], 1 + i);
}

void Roulette::startFlashCards(const std::vector<int>& slots) {
    for (int slot : slots)
        if (slot >= 0 && slot < NUM_REELS) aItems[slot]->startFlashing();
}

bool Roulette::isComplete() const {
    for (const auto& item : aItems)
        if (!item->isComplete()) return false;
    return true;
}

void Roulette::onItemComplete() {
    // An early reel finds another one still turning, so its report goes no further.
    if (isComplete()) dispatchEventWith(SWITCH_COMPLETED);
}

}  // namespace tallyhaven
