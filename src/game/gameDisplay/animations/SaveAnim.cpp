/*
 * Plays a save notice as a chain of tweens in which each completion callback starts the next
 * stage: play, openRibbon, hold, closeRibbon, closeBadge. The group's own visibility marks the
 * effect as running, from play until the last callback. The stages hang on just two tween targets,
 * the ribbon and the badge, so clearing those two stops the chain wherever it stands.
 */
#include "game/gameDisplay/animations/SaveAnim.h"

#include <cmath>

#include "engine/animation/Tweener.h"
#include "engine/display/Image.h"
#include "engine/display/Quad.h"
#include "engine/display/TextField.h"
#include "game/AppStrings.h"
#include "game/gameDisplay/animations/LightAnim.h"
#include "game/utils/Fonts.h"
#include "game/utils/Pictures.h"

namespace tallyhaven {

namespace {
constexpr std::uint32_t RIBBON_COLOR = 0xBD23AF;
constexpr std::uint32_t RIBBON_LEFT_COLOR = 0x8A21B0;
constexpr std::uint32_t FAILED_COLOR = 0xD8323C;
constexpr std::uint32_t FAILED_LEFT_COLOR = 0x9E1B2C;
constexpr std::uint32_t BAND_COLOR = 0x321238;
constexpr double BAND_ALPHA = 79.0 / 255;
constexpr double TEXT_SIZE = 12;
// Two lines close together, so both fit the ribbon.
constexpr double TEXT_LEADING = -3;
}  // namespace

SaveAnim::SaveAnim(engine::Tweener& tweener)
    : tweener(tweener),
      badge(std::make_shared<engine::Image>(Pictures::get("effectSaveBadge"))),
      tf(std::make_shared<engine::TextField>(10, 10, "", Fonts::BODY, TEXT_SIZE, 0xFFFFFF)),
      message(&AppStrings::gameSaved) {
    const double badgeSize = badge->width();
    badge->setPivot(badge->width() / 2, badge->height() / 2);

    // The ribbon comes out from behind the badge, tucked one unit under its rim.
    ribbonHeight = std::round(badgeSize - 1);
    // A badge 30 wide would give a ribbon 29 high that starts at x = 14 and y = -14.5, centred on
    // the origin.
    ribbonLeft = badgeSize / 2 - 1;
    ribbon = std::make_shared<engine::Quad>(0, ribbonHeight);
    ribbon->setVertexColors(RIBBON_LEFT_COLOR, RIBBON_COLOR, RIBBON_LEFT_COLOR, RIBBON_COLOR);
    ribbon->setPosition(ribbonLeft, -ribbonHeight / 2);

    // The badge's shade on the ribbon, fading out to the right.
    darkBand = std::make_shared<engine::Quad>(BAND_WIDTH, ribbonHeight, BAND_COLOR);
    // Corners 0 and 2 are the left edge, 1 and 3 the right.
    darkBand->setVertexAlpha(0, BAND_ALPHA);
    darkBand->setVertexAlpha(2, BAND_ALPHA);
    darkBand->setVertexAlpha(1, 0);
    darkBand->setVertexAlpha(3, 0);
    darkBand->setPosition(ribbonLeft, -ribbonHeight / 2);

    tf->setAutoSize(engine::AutoSize::BOTH_DIRECTIONS);
    tf->setLeading(TEXT_LEADING);
    tf->setText(AppStrings::gameSaved);
    tf->setX(ribbonLeft + TEXT_OFFSET);

    light = std::make_shared<LightAnim>(tweener);
    light->setPosition(ribbonLeft, -ribbonHeight / 2);

    // Order matters: the light passes over the text, and the badge comes last to cover the
    // ribbon's tucked end.
    addChild(ribbon);
    addChild(darkBand);
    addChild(tf);
    addChild(light);
    addChild(badge);
    setDropShadow(engine::DropShadow{1, 1.5, 2.5, 0x000000, 0.45});
    setTouchable(false);
    setVisible(false);
}

// The pending callbacks capture this, so they must not outlive the effect. The light removes its
// own tween in its destructor.
SaveAnim::~SaveAnim() {
    tweener.removeTweens(ribbon.get());
    tweener.removeTweens(badge.get());
}

const void* SaveAnim::timelineKey() const {
    // The ribbon's width tweens and the hold between them are keyed as tweens of the ribbon.
    return static_cast<const engine::DisplayObject*>(ribbon.get());
}

// Measured from the ribbon's left end, where the text starts 5.5 in: a text whose right bound is
// 60 needs 5.5 + 60 + 7 = 72.5.
double SaveAnim::getOpenRibbonWidth() const {
    return TEXT_OFFSET + tf->textBounds().right() + RIBBON_END_MARGIN;
}

void SaveAnim::setRibbonWidth(double w) {
    ribbon->setSize(std::max(0.0, w), ribbonHeight);
}

void SaveAnim::updateLang() {
    tf->setText(*message);
    tf->setY(-tf->height() / 2);
    // A change of language while the ribbon stands open fits the ribbon to the new text.
    if (visible() && tf->visible()) setRibbonWidth(getOpenRibbonWidth());
}

void SaveAnim::play() {
    play(AppStrings::gameSaved);
}

// Keeps the address of the text, so it must outlive the effect; updateLang reads it again later.
// The ribbon's colour is also chosen by that address, not by the wording.
void SaveAnim::play(const AppString& text) {
    if (visible()) return;
    message = &text;
    tf->setText(*message);
    if (message == &AppStrings::gameSaved) {
        ribbon->setVertexColors(RIBBON_LEFT_COLOR, RIBBON_COLOR, RIBBON_LEFT_COLOR, RIBBON_COLOR);
    } else {
        ribbon->setVertexColors(FAILED_LEFT_COLOR, FAILED_COLOR, FAILED_LEFT_COLOR, FAILED_COLOR);
    }
    setVisible(true);
    badge->setScale(0);
    setRibbonWidth(0);
    tf->setVisible(false);
    darkBand->setVisible(false);
    // Texts differ in height, so each is centred afresh after it is set.
    tf->setY(-tf->height() / 2);
    engine::TweenOptions o;
    o.onComplete = [this] { openRibbon(); };
    tweener.tween(badge, BADGE_TIME, {{"scale", 1}}, std::move(o));
}

void SaveAnim::openRibbon() {
    engine::TweenOptions o;
    o.onComplete = [this] { hold(); };
    tweener.tween(
        timelineKey(), RIBBON_TIME, 0, getOpenRibbonWidth(), [this](double w) { setRibbonWidth(w); },
        std::move(o));
}

void SaveAnim::hold() {
    tf->setVisible(true);
    darkBand->setVisible(true);
    // The light must be fitted before it plays, since the ribbon's width follows the text;
    // resizing also replaces its bar.
    light->changeWidthAndHeight(ribbon->quadWidth(), ribbonHeight);
    light->play();
    // Keyed to the ribbon so that the destructor cancels this wait as well.
    tweener.delayedCall(
        HOLD_TIME, [this] { closeRibbon(); }, timelineKey());
}

void SaveAnim::closeRibbon() {
    tf->setVisible(false);
    darkBand->setVisible(false);
    engine::TweenOptions o;
    o.onComplete = [this] { closeBadge(); };
    // Starts from the width the ribbon has now, which updateLang may have changed during the hold.
    tweener.tween(
        timelineKey(), RIBBON_TIME, ribbon->quadWidth(), 0, [this](double w) { setRibbonWidth(w); },
        std::move(o));
}

void SaveAnim::closeBadge() {
    engine::TweenOptions o;
    o.onComplete = [this] { setVisible(false); };
    tweener.tween(badge, BADGE_TIME, {{"scale", 0}}, std::move(o));
}

}  // namespace tallyhaven
