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

// The same picture as the browser page's notice: the phone upright in yellow, where it should lie
// dashed behind it, and a white arrow turning it. In a box of this size, scaled to the window.
constexpr double PICTURE_SIZE = 200;
constexpr std::uint32_t DIM_COLOR = 0x080614;
constexpr std::uint32_t YELLOW = 0xFFC629;
constexpr std::uint32_t PHONE = 0x1B1530;
constexpr std::uint32_t SCREEN = 0x2D2257;
constexpr std::uint32_t WHITE = 0xFFFFFF;

using engine::Point;

// The outline of a rounded rectangle, clockwise from the top edge's left end.
std::vector<Point> roundRectPath(double x, double y, double w, double h, double r) {
    std::vector<Point> pts;
    const Point corners[] = {{x + w - r, y + r}, {x + w - r, y + h - r}, {x + r, y + h - r}, {x + r, y + r}};
    for (int c = 0; c < 4; ++c)
        for (int deg = -90 + 90 * c; deg <= 90 * c; deg += 10) {
            const double a = deg * std::numbers::pi / 180;
            pts.push_back({corners[c].x + r * std::cos(a), corners[c].y + r * std::sin(a)});
        }
    pts.push_back(pts.front());
    return pts;
}

// A band `width` wide along a line of points, as one polygon (so a faint one never overlaps itself).
void band(engine::Shape& s, const std::vector<Point>& pts, double width) {
    if (pts.size() < 2) return;
    std::vector<Point> left, right;
    for (std::size_t i = 0; i < pts.size(); ++i) {
        const Point a = pts[i == 0 ? 0 : i - 1], b = pts[i + 1 < pts.size() ? i + 1 : i];
        const double dx = b.x - a.x, dy = b.y - a.y, len = std::hypot(dx, dy);
        if (len == 0) continue;
        const Point n{-dy / len * width / 2, dx / len * width / 2};
        left.push_back({pts[i].x + n.x, pts[i].y + n.y});
        right.push_back({pts[i].x - n.x, pts[i].y - n.y});
    }
    left.insert(left.end(), right.rbegin(), right.rend());
    s.drawPolygon(std::move(left));
}

// A stroke with round ends and joints, for opaque lines.
void stroke(engine::Shape& s, const std::vector<Point>& pts, double width) {
    band(s, pts, width);
    for (const auto& p : pts) s.drawCircle(p.x, p.y, width / 2);
}

// Dashes of `dash` units with `gap` between them along a path.
void dashes(engine::Shape& s, const std::vector<Point>& path, double width, double dash, double gap) {
    std::vector<Point> piece;
    double along = 0;  // into the current dash (or gap, when past `dash`)
    for (std::size_t i = 0; i + 1 < path.size(); ++i) {
        const Point a = path[i], b = path[i + 1];
        const double len = std::hypot(b.x - a.x, b.y - a.y);
        for (double t = 0; t < len;) {
            const double room = along < dash ? dash - along : dash + gap - along;
            const double step = std::min(room, len - t);
            const Point from{a.x + (b.x - a.x) * t / len, a.y + (b.y - a.y) * t / len};
            t += step;
            const Point to{a.x + (b.x - a.x) * t / len, a.y + (b.y - a.y) * t / len};
            if (along < dash) {
                if (piece.empty()) piece.push_back(from);
                piece.push_back(to);
            }
            along += step;
            if (along >= dash && !piece.empty()) {
                band(s, piece, width);
                piece.clear();
            }
            if (along >= dash + gap) along = 0;
        }
    }
    if (piece.size() > 1) band(s, piece, width);
}

void drawPicture(engine::Shape& s) {
    s.beginFill(WHITE, 0.35);
    dashes(s, roundRectPath(24, 86, 152, 84, 14), 6, 10, 9);

    s.lineStyle(7, YELLOW);
    s.beginFill(PHONE);
    s.drawRoundRect(62, 18, 76, 136, 14);
    s.lineStyle();
    s.beginFill(SCREEN);
    s.drawRoundRect(74, 36, 52, 96, 4);
    s.beginFill(YELLOW);
    s.drawCircle(100, 143, 4);

    // A quarter turn clockwise, from above the phone's right edge down to where it will lie.
    s.beginFill(WHITE);
    constexpr double cx = 118.38, cy = 88.62, r = 58;
    std::vector<Point> arc;
    const double from = std::atan2(40 - cy, 150 - cx), to = std::atan2(82 - cy, 176 - cx);
    for (int i = 0; i <= 12; ++i) {
        const double a = from + (to - from) * i / 12;
        arc.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
    }
    stroke(s, arc, 7);
    stroke(s, {{162, 80}, {177, 86}, {183, 70}}, 7);
}

}  // namespace

TurnPhoneHint::TurnPhoneHint(engine::Platform& p, engine::Stage& stage) : platform(p), nativeStage(stage) {
    dim = std::make_shared<engine::Quad>(1, 1, DIM_COLOR);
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
    topSub.reset();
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
        // What the layer shows later (an interstitial that comes due) goes under the notice.
        topSub = nativeStage.onEnterFrame([this](double) {
            if (nativeStage.children().back().get() != this) nativeStage.addChild(shared_from_this());
        });
    }
    // One unit of the layer to a pixel of the window, however the window was sized.
    nativeStage.setStageSize(window.width, window.height);
    layOut(window.width, window.height);
}

void TurnPhoneHint::layOut(double width, double height) {
    dim->setSize(width, height);
    const double side = std::min(width * 0.56, height * 0.34);
    picture->setScale(side / PICTURE_SIZE);
    tfLine->setFontSize(std::clamp(width * 0.052, 18.0, 30.0));
    tfLine->setWidth(width * 0.84);
    const double gap = height * 0.04;
    const double top = (height - side - gap - tfLine->boxHeight()) / 2;
    picture->setPosition((width - side) / 2, top);
    tfLine->setPosition(width * 0.08, top + side + gap);
}

}  // namespace tallyhaven
