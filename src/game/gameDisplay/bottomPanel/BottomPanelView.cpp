#include "game/gameDisplay/bottomPanel/BottomPanelView.h"

#include <string>

#include "engine/animation/Tweener.h"
#include "engine/core/Random.h"
#include "engine/display/Image.h"
#include "engine/display/Quad.h"
#include "engine/display/RenderTexture.h"
#include "engine/display/TextField.h"
#include "engine/input/TouchEvent.h"
#include "game/gameDisplay/PointsCounter.h"
#include "game/gameDisplay/SoundPlayerNames.h"
#include "game/gameDisplay/TopPanelView.h"
#include "game/gameDisplay/animations/FlashAnimRepeated.h"
#include "game/gameDisplay/bottomPanel/IPanelForBottomPanel.h"
#include "game/utils/Fonts.h"
#include "game/utils/Pictures.h"
#include "game/utils/SoundPlayerSingleton.h"
#include "game/utils/TextFields.h"
#include "game/utils/buttonModer/ButtonModer.h"

namespace tallyhaven {

namespace {
constexpr const char* PICTURES[BottomPanelView::NUM_BUTTONS] = {"bottomButtonBusinesses",
                                                                "bottomButtonBuySell", "bottomButtonRoulette",
                                                                "bottomButtonShop", "bottomButtonTasks"};
// The pulse: endless, up to 0.7 in half a second after a 0.2 s wait, and down the same way.
constexpr double FLASH_PEAK = 0.7;
constexpr double FLASH_TIME = 1;
constexpr double FLASH_DELAY = 0.2;
constexpr double FLASH_INSET = 1;
// The disc through which the pulse is seen, as a part of half the picture's width.
constexpr double DISC_RADIUS = 0.8;
// A lighter line along the top edge, where the top bar has its darker one along the bottom.
constexpr double TOP_LINE = 1;
constexpr std::uint32_t TOP_LINE_COLOR = 0x7FD35A;
}  // namespace

BottomPanelView::BottomPanelView(double gameWidth, IPanelForBottomPanel* buySellPanel,
                                 IPanelForBottomPanel* marketPanel, IPanelForBottomPanel* missionsPanel,
                                 IPanelForBottomPanel* roulettePanel, PointsCounter& points,
                                 engine::Tweener& tw, engine::TimerScheduler& scheduler, engine::Random& rnd)
    : tweener(tw), timers(scheduler), random(rnd), pointsCounter(points), timer(scheduler, NEWS_POLL_MS) {
    aPanels = {nullptr, buySellPanel, roulettePanel, marketPanel, missionsPanel};
    buildBackground(gameWidth);

    const double buttonWidth = gameWidth / NUM_BUTTONS;
    for (int i = 0; i < NUM_BUTTONS; ++i) {
        auto button = std::make_shared<engine::Sprite>();
        button->setPosition(i * buttonWidth, -HEIGHT);
        auto back = std::make_shared<engine::Quad>(buttonWidth, HEIGHT, 0x000000);
        back->setAlpha(i == BUSINESSES ? START_ALPHA : UNSELECTED_ALPHA);
        button->addChild(back);
        auto picture = std::make_shared<engine::Image>(Pictures::get(PICTURES[i]));
        picture->setPosition((buttonWidth - picture->width()) / 2, (HEIGHT - picture->height()) / 2);
        picture->setTouchable(false);
        button->addChild(picture);
        if (i != BUSINESSES) {
            // A light disc over the picture: the pulse is seen only through a circle on it.
            auto disc = std::make_shared<engine::Sprite>();
            disc->setTouchable(false);
            disc->setClipCircle(
                engine::Circle{buttonWidth / 2, HEIGHT / 2, DISC_RADIUS * picture->width() / 2});
            auto flash = std::make_shared<FlashAnimRepeated>(tweener, timers, buttonWidth - 2 * FLASH_INSET,
                                                             HEIGHT, 0, FLASH_PEAK, FLASH_TIME, FLASH_DELAY);
            flash->setX(FLASH_INSET);
            disc->addChild(flash);
            button->addChild(disc);
            aFlashes[i - 1] = std::move(flash);
        }
        addChild(button);
        ButtonModer::addButton(button);
        touchSubs[i] = button->addEventListener(
            engine::TouchEvent::TOUCH, [this, i, b = button.get()](engine::Event& e) {
                if (static_cast<engine::TouchEvent&>(e).getTouch(b, engine::TouchPhase::ENDED))
                    onButtonTouch(i);
            });
        aBacks[i] = std::move(back);
        aButtons[i] = std::move(button);
    }
    bMissionsCenterX = (static_cast<int>(MISSIONS) + 0.5) * buttonWidth;

    for (int i = 0; i < NUM_POINTS_TEXTS; ++i) {
        auto tf = TextFields::column(POINTS_TEXT_WIDTH, "", Fonts::DISPLAY, POINTS_TEXT_SIZE, 0xFFFFFF,
                                     engine::HAlign::CENTER);
        tf->setWordWrap(false);
        // White over the bright Tasks picture needs a dark edge to be read.
        tf->setDropShadow(engine::DropShadow{0.6, 0.8, 0.8, 0x000000, 0.85});
        aTfPoints.push_back(std::move(tf));
    }

    timerSub = timer.addEventListener(engine::Timer::TIMER, [this] { checkNews(); });
    timer.start();
    pointsSub = pointsCounter.addEventListener(PointsCounter::POINTS_CHANGED, [this] { onPointsChanged(); });
}

BottomPanelView::~BottomPanelView() {
    for (const auto& tf : aTfPoints) tweener.removeTweens(tf);
}

void BottomPanelView::buildBackground(double gameWidth) {
    // Drawn once: the shadow the bar casts upwards, the bar's gradient, its top line and the four
    // separators between the buttons, in one picture.
    const double shadowHeight = TopPanelView::SHADOW_HEIGHT;
    auto look = std::make_shared<engine::Sprite>();
    auto shadow = std::make_shared<engine::Quad>(gameWidth, shadowHeight, 0x000000);
    shadow->setVertexAlpha(0, 0);
    shadow->setVertexAlpha(1, 0);
    shadow->setVertexAlpha(2, TopPanelView::SHADOW_ALPHA);
    shadow->setVertexAlpha(3, TopPanelView::SHADOW_ALPHA);
    look->addChild(shadow);
    auto bar = std::make_shared<engine::Quad>(gameWidth, HEIGHT);
    bar->setVertexColors(TopPanelView::TOP_GREEN, TopPanelView::BOTTOM_GREEN);
    bar->setY(shadowHeight);
    look->addChild(bar);
    auto line = std::make_shared<engine::Quad>(gameWidth, TOP_LINE, TOP_LINE_COLOR);
    line->setY(shadowHeight);
    look->addChild(line);
    const double buttonWidth = gameWidth / NUM_BUTTONS;
    for (int i = 1; i < NUM_BUTTONS; ++i) {
        auto separator = std::make_shared<engine::Image>(Pictures::get("bottomLine"));
        separator->setPosition(i * buttonWidth - separator->width() / 2,
                               shadowHeight + (HEIGHT - separator->height()) / 2);
        look->addChild(separator);
    }
    auto texture = std::make_shared<engine::RenderTexture>(gameWidth, HEIGHT + shadowHeight,
                                                           engine::Texture::STORED_SCALE);
    texture->draw(*look);
    texture->setRedraw([t = texture.get(), look] { t->draw(*look); });
    auto background = std::make_shared<engine::Image>(texture);
    background->setY(-HEIGHT - shadowHeight);
    // Only the buttons answer touches; the shadow above must not catch taps meant for the list.
    background->setTouchable(false);
    addChild(background);
}

void BottomPanelView::onButtonTouch(int index) {
    for (const auto& back : aBacks) back->setAlpha(UNSELECTED_ALPHA);
    aBacks[index]->setAlpha(SELECTED_ALPHA);
    IPanelForBottomPanel* panel = aPanels[index];
    if (index == BUSINESSES) {
        if (curPanel) curPanel->hide();
        curPanel = nullptr;
    } else if (panel && panel != curPanel) {
        if (curPanel) curPanel->hide();
        curPanel = panel;
        curPanel->show();
    }
    SoundPlayerSingleton::playSound(SoundPlayerNames::SOUND_CLICK_4);
}

void BottomPanelView::checkNews() {
    // Asked in the order buy/sell, shop, roulette, tasks.
    static constexpr int ORDER[] = {BUY_SELL, MARKET, ROULETTE, MISSIONS};
    auto hasNews = [this](int index) { return aPanels[index] && aPanels[index]->hasNewAvailables(); };
    int count = 0;
    for (int index : ORDER) count += hasNews(index);
    if (count != prevNumLightingButtons) {
        // A change of the count restarts every running pulse together, so they beat in step.
        for (auto& flash : aFlashes) flash->stop();
        prevNumLightingButtons = count;
    }
    for (int index : ORDER) {
        auto& flash = *aFlashes[index - 1];
        if (hasNews(index))
            flash.start();
        else
            flash.stop();
    }
}

void BottomPanelView::onPointsChanged() {
    const int added = pointsCounter.getLastAddedPoint();
    // Loading the saved points announces an addition of 0: nothing flies then.
    if (added == 0) return;
    std::shared_ptr<engine::TextField> tf;
    for (const auto& candidate : aTfPoints)
        if (!candidate->parent()) {
            tf = candidate;
            break;
        }
    if (!tf) {
        // All in flight: the oldest place in the pool starts again from the bottom.
        tf = aTfPoints.front();
        tweener.removeTweens(tf);
    }
    std::string text = "+";
    text += std::to_string(added);
    tf->setText(std::move(text));
    const double shift = random.next() * 2 * POINTS_SPREAD - POINTS_SPREAD;
    double y = -HEIGHT + POINTS_TEXT_Y;
    const double now = timers.now();
    // One moment's texts rise together, each a line above the one before.
    if (lastPointsText && lastPointsText != tf.get() && lastPointsText->parent() && now == lastPointsTime)
        y = lastPointsText->y() - tf->boxHeight();
    lastPointsText = tf.get();
    lastPointsTime = now;
    tf->setPosition(bMissionsCenterX + shift - POINTS_TEXT_WIDTH / 2, y);
    tf->setAlpha(1);
    addChild(tf);
    engine::TweenOptions options;
    options.onComplete = [label = tf.get()] { label->removeFromParent(); };
    tweener.tween(tf, POINTS_TIME, {{"y", tf->y() - POINTS_RISE}, {"alpha", POINTS_END_ALPHA}},
                  std::move(options));
}

}  // namespace tallyhaven
