#include "game/gameDisplay/TopPanelView.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/animation/Tweener.h"
#include "engine/display/Image.h"
#include "engine/display/Quad.h"
#include "engine/display/RenderTexture.h"
#include "engine/display/Shape.h"
#include "engine/display/Stage.h"
#include "engine/display/TextField.h"
#include "engine/display/Texture.h"
#include "engine/input/TouchEvent.h"
#include "game/AppStrings.h"
#include "game/gameDisplay/MoneyCounter.h"
#include "game/gameDisplay/SoundPlayerNames.h"
#include "game/gameDisplay/StarsCounter.h"
#include "game/gameDisplay/animations/SaveAnim.h"
#include "game/gameDisplay/businessPanel/Business.h"
#include "game/gameDisplay/businessPanel/BusinessesPanel.h"
#include "game/gameDisplay/settings/Settings.h"
#include "game/saveSystem/Saver.h"
#include "game/utils/Fonts.h"
#include "game/utils/LargeNumbers.h"
#include "game/utils/Pictures.h"
#include "game/utils/SoundPlayerSingleton.h"
#include "game/utils/TextFields.h"
#include "game/utils/buttonModer/ButtonModer.h"

namespace tallyhaven {

namespace {
constexpr double BUTTON_LEFT = 6;
constexpr double BUTTON_GAP = 6;
constexpr double BOTTOM_LINE = 2;
constexpr std::uint32_t LINE_GREEN = 0x1D6410;
constexpr double MONEY_SIZE = 27;
constexpr double MONEY_Y = 2;
constexpr double INCOME_SIZE = 11;
constexpr double INCOME_Y = 29;
constexpr double STARS_SIZE = 27;
constexpr double DIGITS_MIDDLE = 0.52;

// Puts a text's visible lines in the middle of the game area.
void centre(engine::TextField& tf, double gameWidth) {
    const auto b = tf.textBounds();
    tf.setX((gameWidth - b.width) / 2 - b.x);
}
}  // namespace

TopPanelView::TopPanelView(engine::Tweener& tw, engine::Stage& stage, engine::TimerScheduler& timers,
                           Saver& s, MoneyCounter& money, StarsCounter& stars, double width,
                           Settings& settingsScreen, BusinessesPanel& businessesPanel)
    : tweener(tw),
      saver(s),
      moneyCounter(money),
      starsCounter(stars),
      gameWidth(width),
      settings(settingsScreen),
      timer(timers, AUTOSAVE_MS) {
    setLayoutMark(LayoutMark::AREA);
    buildBackground();

    // The bursts grow behind everything the bar shows, so the balance, the income and the
    // buttons stay readable over them; they stay inside the bar.
    bursts = std::make_shared<engine::Sprite>();
    bursts->setClipRect(engine::Rect{0, 0, gameWidth, HEIGHT});
    bursts->setTouchable(false);
    addChild(bursts);
    burstTexture = makeBurstTexture();

    bSettings = std::make_shared<engine::Image>(Pictures::get("buttonSettings"));
    bSettings->setPosition(BUTTON_LEFT, (HEIGHT - bSettings->height()) / 2);
    addChild(bSettings);
    ButtonModer::addButton(bSettings);

    bSave = std::make_shared<engine::Image>(Pictures::get("buttonSave"));
    bSave->setPosition(bSettings->x() + bSettings->width() + BUTTON_GAP, (HEIGHT - bSave->height()) / 2);
    addChild(bSave);
    ButtonModer::addButton(bSave);

    tfMoneyNum = TextFields::line("$ 0", Fonts::DISPLAY, MONEY_SIZE, 0xFFFFFF);
    tfMoneyNum->setY(MONEY_Y);
    centre(*tfMoneyNum, gameWidth);
    addChild(tfMoneyNum);

    tfAverageProfitNum = TextFields::line("$ 0", Fonts::BODY, INCOME_SIZE, INCOME_COLOR);
    tfAverageProfitNum->setY(INCOME_Y);
    centre(*tfAverageProfitNum, gameWidth);
    addChild(tfAverageProfitNum);

    star = std::make_shared<engine::Image>(Pictures::get("star"));
    star->setTouchable(false);
    addChild(star);
    tfStarsNum = TextFields::line("0", Fonts::DISPLAY, STARS_SIZE, 0xFFFFFF);
    tfStarsNum->setY(MONEY_Y);
    addChild(tfStarsNum);
    placeStars();

    // Over the buttons, its badge on the save button.
    saveAnim = std::make_shared<SaveAnim>(tweener);
    saveAnim->setPosition(bSave->x() + bSave->width() / 2, bSave->y() + bSave->height() / 2);
    saveAnim->setTouchable(false);
    addChild(saveAnim);

    for (const auto& b : businessesPanel.getBusinesses()) {
        aBusinesses.push_back(b.get());
        for (const auto* type :
             {&Business::PROFIT_CHANGED, &Business::FILL_SPEED_CHANGED, &Business::MANAGER_UNLOCK})
            businessSubs.push_back(b->addEventListener(*type, [this] { updateAverageProfit(); }));
    }
    auto onTouchEnd = [](const std::shared_ptr<engine::Image>& button, auto handler) {
        return button->addEventListener(
            engine::TouchEvent::TOUCH, [b = button.get(), handler](engine::Event& e) {
                if (static_cast<engine::TouchEvent&>(e).getTouch(b, engine::TouchPhase::ENDED)) handler();
            });
    };
    saveSub = onTouchEnd(bSave, [this] { onSaveTouch(); });
    settingsSub = onTouchEnd(bSettings, [this] { onSettingsTouch(); });
    frameSub = stage.onEnterFrame([this](double) { onFrame(); });
    timerSub = timer.addEventListener(engine::Timer::TIMER, [this] { save(); });
}

// A burst still running ends with its shape: the tweener holds its target weakly, and the layer
// it removes the shape from is held weakly too (the tweener may be gone before this panel is).
TopPanelView::~TopPanelView() = default;

void TopPanelView::buildBackground() {
    // Drawn once: the bar's gradient, its darker bottom line, the soft shadow below it and the
    // separator beside the save button, all in one picture.
    auto look = std::make_shared<engine::Sprite>();
    auto bar = std::make_shared<engine::Quad>(gameWidth, HEIGHT);
    bar->setVertexColors(TOP_GREEN, BOTTOM_GREEN);
    look->addChild(bar);
    auto line = std::make_shared<engine::Quad>(gameWidth, BOTTOM_LINE, LINE_GREEN);
    line->setY(HEIGHT - BOTTOM_LINE);
    look->addChild(line);
    auto shadow = std::make_shared<engine::Quad>(gameWidth, SHADOW_HEIGHT, 0x000000);
    shadow->setVertexAlpha(0, SHADOW_ALPHA);
    shadow->setVertexAlpha(1, SHADOW_ALPHA);
    shadow->setVertexAlpha(2, 0);
    shadow->setVertexAlpha(3, 0);
    shadow->setY(HEIGHT);
    look->addChild(shadow);
    auto separator = std::make_shared<engine::Image>(Pictures::get("bottomLine"));
    const double buttonSize = Pictures::get("buttonSave")->width();
    separator->setPosition(BUTTON_LEFT + 2 * (buttonSize + BUTTON_GAP), (HEIGHT - separator->height()) / 2);
    look->addChild(separator);

    auto texture = std::make_shared<engine::RenderTexture>(gameWidth, HEIGHT + SHADOW_HEIGHT,
                                                           engine::Texture::STORED_SCALE);
    texture->draw(*look);
    texture->setRedraw([t = texture.get(), look] { t->draw(*look); });
    background = std::make_shared<engine::Image>(texture);
    // Only the buttons answer touches; the shadow below the bar must not catch taps meant for
    // the first business row.
    background->setTouchable(false);
    addChild(background);
}

void TopPanelView::start() {
    placeStars();
    timer.start();
    // A store that could be neither read nor moved aside is kept as it is: the player is told at
    // once that nothing will be saved, and again at every save.
    if (!saver.canSave()) saveAnim->play(AppStrings::notSaving);
    starsSub = starsCounter.addEventListener(StarsCounter::STARS_CHANGED, [this] { onStarsChanged(); });
    updateAverageProfit();
}

void TopPanelView::updateLang() {
    saveAnim->updateLang();
    // The figures are the same in every language but not in every notation.
    counter = BALANCE_FRAMES;
    onFrame();
    updateAverageProfit();
}

void TopPanelView::onFrame() {
    if (++counter < BALANCE_FRAMES) return;
    counter = 0;
    std::string text = "$ " + LargeNumbers::getStringOfNumber(moneyCounter.getMoneyInfo());
    if (text == tfMoneyNum->text()) return;
    tfMoneyNum->setText(std::move(text));
    const int length = static_cast<int>(tfMoneyNum->text().size());
    if (length != prevLength) {
        prevLength = length;
        centre(*tfMoneyNum, gameWidth);
    }
}

void TopPanelView::updateAverageProfit() {
    averageProfit = 0;
    for (const auto* b : aBusinesses) averageProfit += b->getAverageProfit();
    tfAverageProfitNum->setText("$ " + LargeNumbers::getStringOfNumber(averageProfit, true) + INCOME_UNIT);
    centre(*tfAverageProfitNum, gameWidth);
}

void TopPanelView::onStarsChanged() {
    placeStars();
    playBurst();
}

void TopPanelView::placeStars() {
    tfStarsNum->setText(std::to_string(starsCounter.getStarsInfo()));
    const auto b = tfStarsNum->textBounds();
    tfStarsNum->setX(gameWidth - STARS_RIGHT - b.width - b.x);
    // Level with the digits, whose visible middle sits about half the type size below the top.
    const double digitsMiddle = tfStarsNum->y() + STARS_SIZE * DIGITS_MIDDLE;
    star->setPosition(tfStarsNum->x() + b.x - STAR_GAP - star->width(), digitsMiddle - star->height() / 2);
}

std::shared_ptr<engine::Texture> TopPanelView::makeBurstTexture() {
    // A yellow disc whose opacity falls off smoothly from its inner half to nothing at its rim,
    // so the growing burst reads as a glow, not as a slab with a hard edge.
    constexpr int SIZE = 64;
    std::vector<std::uint8_t> rgba(SIZE * SIZE * 4);
    for (int y = 0; y < SIZE; ++y)
        for (int x = 0; x < SIZE; ++x) {
            const double dx = (x + 0.5) / SIZE * 2 - 1, dy = (y + 0.5) / SIZE * 2 - 1;
            const double d = std::sqrt(dx * dx + dy * dy);
            const double t = std::clamp((1 - d) / (1 - BURST_SOLID), 0.0, 1.0);
            auto* p = &rgba[(y * SIZE + x) * 4];
            p[0] = (BURST_COLOR >> 16) & 0xFF;
            p[1] = (BURST_COLOR >> 8) & 0xFF;
            p[2] = BURST_COLOR & 0xFF;
            p[3] = static_cast<std::uint8_t>(std::lround(255 * t * t * (3 - 2 * t)));
        }
    return engine::Texture::fromPixels(SIZE, SIZE, std::move(rgba));
}

void TopPanelView::playBurst() {
    auto burst = std::make_shared<engine::Image>(burstTexture);
    burst->alignPivotToCenter();
    // One unit of scale is the disc of BURST_RADIUS.
    const double unit = 2 * BURST_RADIUS / burstTexture->width();
    burst->setPosition(star->x() + star->width() / 2, star->y() + star->height() / 2);
    burst->setScale(0);
    bursts->addChild(burst);
    engine::TweenOptions options;
    options.onComplete = [layer = std::weak_ptr<engine::Sprite>(bursts), b = burst.get()] {
        if (auto l = layer.lock()) l->removeChild(b);
    };
    tweener.tween(burst, BURST_TIME, {{"scale", BURST_SCALE * unit}, {"alpha", 0}}, std::move(options));
}

void TopPanelView::save() {
    // A failed save leaves the store as it was and says so; the next save tries again.
    if (saver.save()) {
        saveAnim->play();
    } else {
        saveAnim->play(saver.canSave() ? AppStrings::saveFailed : AppStrings::notSaving);
    }
}

void TopPanelView::onSaveTouch() {
    SoundPlayerSingleton::playSound(SoundPlayerNames::SOUND_CLICK_1);
    save();
    // The next autosave comes a full period after the press.
    if (timer.running()) {
        timer.reset();
        timer.start();
    }
}

void TopPanelView::onSettingsTouch() {
    SoundPlayerSingleton::playSound(SoundPlayerNames::SOUND_CLICK_1);
    settings.show();
}

}  // namespace tallyhaven
