#include "game/gameDisplay/TurnPhoneHint.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "engine/display/Quad.h"
#include "engine/display/Shape.h"
#include "engine/display/Stage.h"
#include "engine/display/TextField.h"
#include "engine/platform/Platform.h"
#include "game/AppStrings.h"
#include "game/utils/Fonts.h"
#include "game/utils/TextFields.h"

namespace tallyhaven {

namespace {

constexpr std::uint32_t OUTLINE = 0x2B2340;
constexpr std::uint32_t FRAME = 0xFFFFFF;
constexpr std::uint32_t SCREEN_TOP = 0x2F7BE5;
constexpr std::uint32_t SCREEN_BOTTOM = 0x17C3AE;
constexpr std::uint32_t ARROW = 0xF7C007;
// The picture is drawn in a box of this size and scaled to the window.
constexpr double PICTURE_SIZE = 200;

// The phone held upright, faint (where it is now), a yellow arrow turning it, and the phone on its
// side, bright (where it should be).
void drawPicture(engine::Shape& s) {
    s.lineStyle(3, FRAME, 0.55);
    s.beginFill(FRAME, 0.18);
    s.drawRoundRect(16, 18, 64, 116, 12);
    s.lineStyle();

    // The arrow: a band along a quarter circle, in short straight pieces, and its head.
    constexpr double cx = 80, cy = 110, r = 90, half = 4.5;
    constexpr double from = -90, to = -17, step = 5;
    const double rad = std::numbers::pi / 180;
    s.beginFill(ARROW);
    for (double a = from; a < to; a += step) {
        const double b = std::min(to, a + step + 0.5);
        const double ca = std::cos(a * rad), sa = std::sin(a * rad), cb = std::cos(b * rad), sb = std::sin(b * rad);
        s.drawPolygon({{cx + (r - half) * ca, cy + (r - half) * sa},
                       {cx + (r + half) * ca, cy + (r + half) * sa},
                       {cx + (r + half) * cb, cy + (r + half) * sb},
                       {cx + (r - half) * cb, cy + (r - half) * sb}});
    }
    const double ct = std::cos(to * rad), st = std::sin(to * rad);
    const engine::Point end{cx + r * ct, cy + r * st};
    // Along the turn (clockwise on the screen) and across it.
    const engine::Point along{-st, ct}, across{ct, st};
    s.drawPolygon({{end.x + across.x * 13, end.y + across.y * 13},
                   {end.x + along.x * 17, end.y + along.y * 17},
                   {end.x - across.x * 13, end.y - across.y * 13}});

    s.lineStyle(3, OUTLINE);
    s.beginFill(FRAME);
    s.drawRoundRect(70, 112, 116, 64, 12);
    s.lineStyle();
    s.beginGradientFill(SCREEN_TOP, SCREEN_BOTTOM);
    s.drawRoundRect(80, 120, 90, 48, 5);
    s.beginFill(OUTLINE);
    s.drawCircle(177.5, 144, 3.2);
}

}  // namespace

TurnPhoneHint::TurnPhoneHint(engine::Platform& p, engine::Stage& stage) : platform(p), nativeStage(stage) {
    dim = std::make_shared<engine::Quad>(1, 1, 0x000000);
    dim->setAlpha(DIM_ALPHA);
    addChild(dim);
    picture = std::make_shared<engine::Shape>();
    picture->setTouchable(false);
    drawPicture(*picture);
    addChild(picture);
    tfLine = TextFields::column(1, "", Fonts::BODY, 16, 0xFFFFFF, engine::HAlign::CENTER);
    addChild(tfLine);
    updateLang();
}

TurnPhoneHint::~TurnPhoneHint() = default;

void TurnPhoneHint::start() {
    // The browser's page has a notice of its own: one is enough.
    if (platform.hasOwnTurnHint()) return;
    resizeSub = platform.addEventListener(engine::Platform::RESIZE, [this] { follow(); });
    follow();
}

void TurnPhoneHint::stop() {
    resizeSub.reset();
    hide();
}

void TurnPhoneHint::hide() {
    if (!isShown()) return;
    removeFromParent();
    nativeStage.setStageSize(nativeWidth, nativeHeight);
}

void TurnPhoneHint::updateLang() {
    tfLine->setText(AppStrings::turnYourPhone.toString());
    if (isShown()) layOut(nativeStage.stageWidth(), nativeStage.stageHeight());
}

void TurnPhoneHint::follow() {
    const auto window = platform.windowSize();
    const bool upright = window.height > window.width && window.width > 0;
    if (!upright) return hide();
    if (!isShown()) {
        nativeWidth = nativeStage.stageWidth();
        nativeHeight = nativeStage.stageHeight();
        nativeStage.addChild(shared_from_this());
    }
    // One unit of the layer to a pixel of the window, however the window was sized.
    nativeStage.setStageSize(window.width, window.height);
    layOut(window.width, window.height);
}

void TurnPhoneHint::layOut(double width, double height) {
    dim->setSize(width, height);
    const double side = std::min(width * 0.55, height * 0.3);
    picture->setScale(side / PICTURE_SIZE);
    const double textSize = std::clamp(std::min(width, height) * 0.055, 16.0, 44.0);
    tfLine->setFontSize(textSize);
    tfLine->setWidth(width * 0.86);
    const double gap = textSize;
    const double total = side + gap + tfLine->boxHeight();
    const double top = (height - total) / 2;
    picture->setPosition((width - side) / 2, top);
    tfLine->setPosition(width * 0.07, top + side + gap);
}

}  // namespace tallyhaven
