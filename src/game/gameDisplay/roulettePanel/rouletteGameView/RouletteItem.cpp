/*
 * Spins one reel as a chain of equal steps: switchToCard sets the target and the stop time,
 * startStep slides the next card in, and endStep makes that card the current one and either starts
 * another step or finishes. The tween's completion callback drives the chain, so removing the
 * strip's tweens breaks it off. curCardNum changes only when a card has fully arrived or is shown
 * at once.
 */
#include "game/gameDisplay/roulettePanel/rouletteGameView/RouletteItem.h"

#include "engine/animation/Tweener.h"
#include "engine/core/Clock.h"
#include "engine/display/Image.h"
#include "game/gameDisplay/animations/FlashAnimRepeated.h"
#include "game/utils/Pictures.h"

namespace tallyhaven {

namespace {
constexpr double FLASH_RUN_TIME = 1.2;
constexpr double FLASH_PEAK = 0.6;
constexpr double FLASH_PULSE = 0.3;
}  // namespace

RouletteItem::RouletteItem(engine::Tweener& tw, const engine::Clock& c, engine::TimerScheduler& timers)
    : tweener(tw), clock(c) {
    window = std::make_shared<engine::Sprite>();
    window->setClipRect(engine::Rect{0, 0, CARD_WIDTH, CARD_HEIGHT});
    addChild(window);
    stretch = std::make_shared<engine::Sprite>();
    // Pivot and position are both 23, half a card's height, so the blur stretches evenly up and
    // down from the window's middle.
    stretch->setPivotY(CARD_HEIGHT / 2);
    stretch->setY(CARD_HEIGHT / 2);
    window->addChild(stretch);
    strip = std::make_shared<engine::Sprite>();
    stretch->addChild(strip);
    for (int i = 0; i < NUM_CARDS; ++i) {
        aCards[i] = std::make_shared<engine::Image>(Pictures::get("rouletteCard" + std::to_string(i + 1)));
        aCards[i]->setTouchable(false);
    }
    flash = std::make_shared<FlashAnimRepeated>(tweener, timers, CARD_WIDTH, CARD_HEIGHT, FLASH_RUN_TIME,
                                                FLASH_PEAK, FLASH_PULSE);
    flash->setTouchable(false);
    addChild(flash);
    showCard(curCardNum);
}

RouletteItem::~RouletteItem() {
    tweener.removeTweens(strip);
}

bool RouletteItem::isStretched() const {
    return stretch->scaleY() != 1;
}

void RouletteItem::showCard(int card) {
    strip->removeChildren();
    strip->setY(0);
    auto& image = aCards[card - 1];
    image->setY(0);
    strip->addChild(image);
}

void RouletteItem::switchToCard(int card, double seconds) {
    // A number outside 1 to 10 is ignored, and a spin under way goes on undisturbed.
    if (card < 1 || card > NUM_CARDS) return;
    flash->stop();
    tweener.removeTweens(strip);
    targetNumOfCard = card;
    if (seconds <= 0) {
        curCardNum = card;
        stretch->setScaleY(1);
        showCard(card);
        m_isComplete = true;
        return;
    }
    targetTimeInMilisecs = clock.now() + seconds * 1000;
    m_isComplete = false;
    stretch->setScaleY(BLUR_STRETCH);
    startStep();
}

void RouletteItem::startStep() {
    const int incoming = nextCard(curCardNum);
    // Settled as the step begins: with the time up, card 10 showing and 3 as the target, cards 1
    // and 2 still pass, and the step bringing 3 is the last.
    const bool last = clock.now() >= targetTimeInMilisecs && incoming == targetNumOfCard;
    showCard(curCardNum);
    auto& next = aCards[incoming - 1];
    // The incoming card waits at -46, so moving the strip to 46 brings it to 0, exactly where
    // showCard puts it afterwards.
    next->setY(-CARD_HEIGHT);
    strip->addChild(next);
    tweener.tween(strip, STEP_TIME, {{"y", CARD_HEIGHT}}, {.onComplete = [this, last] { endStep(last); }});
}

void RouletteItem::endStep(bool last) {
    curCardNum = nextCard(curCardNum);
    showCard(curCardNum);
    if (!last) {
        startStep();
        return;
    }
    stretch->setScaleY(1);
    m_isComplete = true;
    dispatchEventWith(SWITCH_COMPLETED);
}

void RouletteItem::startFlashing() {
    flash->start();
}

}  // namespace tallyhaven
