#include "game/utils/TextButton.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/display/Image.h"
#include "engine/display/RenderTexture.h"
#include "engine/display/Shape.h"
#include "engine/display/TextField.h"
#include "engine/input/TouchEvent.h"
#include "game/utils/ColorChanger.h"
#include "game/utils/Fonts.h"

namespace tallyhaven {

namespace {

// How far the face sits above its shadow, and how round its corners are, in game units.
constexpr double SHADOW_OFFSET = 1.5;
constexpr double CORNER_RADIUS = 1.5;
constexpr double SHADOW_BRIGHTNESS = 1 / 1.52;
// The background shape is drawn at this multiple of the button's size and shown scaled back.
constexpr double SHAPE_SCALE = 2;
constexpr int ARC_STEPS = 6;

// A rectangle whose left and right corners are each rounded with their own radius (0: square).
std::vector<engine::Point> roundedOutline(double x, double y, double w, double h, double leftRadius,
                                          double rightRadius) {
    std::vector<engine::Point> points;
    const auto corner = [&](double cx, double cy, double r, double fromAngle) {
        if (r <= 0) {
            points.push_back({cx, cy});
            return;
        }
        // The corner's centre of curvature lies r inside the corner, towards the rectangle.
        const double ox = cx + (cx == x ? r : -r);
        const double oy = cy + (cy == y ? r : -r);
        for (int i = 0; i <= ARC_STEPS; ++i) {
            const double a = fromAngle + (std::numbers::pi / 2) * i / ARC_STEPS;
            points.push_back({ox + r * std::cos(a), oy + r * std::sin(a)});
        }
    };
    // Clockwise on screen (y down), starting at the top left.
    corner(x, y, leftRadius, std::numbers::pi);
    corner(x + w, y, rightRadius, 1.5 * std::numbers::pi);
    corner(x + w, y + h, rightRadius, 0);
    corner(x, y + h, leftRadius, 0.5 * std::numbers::pi);
    return points;
}

}  // namespace

TextButton::TextButton() {
    setLayoutMark(LayoutMark::AREA);
    layout = std::make_shared<engine::Sprite>();
    tf = std::make_shared<engine::TextField>(50, 20, "TEXT", Fonts::BODY, 12, textUnlockColor);
    tf->setTouchable(false);
    tf->setHAlign(engine::HAlign::CENTER);
    tf->setVAlign(engine::VAlign::CENTER);
    layout->addChild(tf);

    background = std::make_shared<engine::Shape>();
    background->setScale(1 / SHAPE_SCALE);
    layoutHolder = std::make_shared<engine::Sprite>();
    layoutHolder->addChild(layout);
    canvas = std::make_shared<engine::Sprite>();
    canvas->addChild(background);
    canvas->addChild(layoutHolder);

    touchSub = addEventListener(engine::TouchEvent::TOUCH, [this](engine::Event& e) { onTouch(e); });
    setWidthAndHeight(backWidth, backHeight);
}

TextButton::~TextButton() = default;

std::shared_ptr<TextButton> TextButton::make(std::uint32_t up, std::uint32_t pressed, std::uint32_t locked,
                                             std::uint32_t text, std::uint32_t lockedText, double fontSize) {
    auto b = std::make_shared<TextButton>();
    b->setBackgroundColors(up, pressed, locked);
    b->setTextColors(text, lockedText);
    b->tf->setFontName(Fonts::BODY);
    b->tf->setFontSize(fontSize);
    return b;
}

void TextButton::setWidthAndHeight(double width, double height) {
    if (destroyed) return;
    backWidth = std::max(0.0, width);
    backHeight = std::max(0.0, height);
    // The label follows the face until an owner sizes it otherwise.
    tf->setWidth(backWidth);
    tf->setHeight(backHeight);
    texture = std::make_shared<engine::RenderTexture>(std::max(backWidth, 1.0), std::max(backHeight, 0.0) + 2,
                                                      engine::Texture::STORED_SCALE);
    // A picture lost with the graphics context is the canvas as last painted.
    texture->setRedraw([t = texture.get(), canvas = canvas] {
        t->clear();
        t->draw(*canvas, engine::Matrix());
    });
    if (image) {
        image->setTexture(texture);
    } else {
        image = std::make_shared<engine::Image>(texture);
        addChild(image);
    }
    redraw();
}

void TextButton::fitToCaption(const std::string& text, double height, double margin, double minWidth) {
    if (destroyed) return;
    tf->setText(text);
    engine::TextField measure(0, 0, text, tf->fontName(), tf->fontSize());
    measure.setAutoSize(engine::AutoSize::BOTH_DIRECTIONS);
    setWidthAndHeight(std::max(minWidth, measure.boxWidth() + margin), height);
}

void TextButton::setBorders(double left, double right, double top, double bottom) {
    if (destroyed) return;
    leftBorder = left;
    rightBorder = right;
    topBorder = top;
    bottomBorder = bottom;
    redraw();
}

void TextButton::setBackgroundColors(std::uint32_t up, std::uint32_t pressed, std::uint32_t locked) {
    if (destroyed) return;
    backUpColor = up;
    backOverColor = pressed;
    backLockColor = locked;
    redraw();
}

void TextButton::setTextColors(std::uint32_t unlocked, std::uint32_t locked) {
    if (destroyed) return;
    textUnlockColor = unlocked;
    textLockColor = locked;
    // The label takes the colour of the state the button is in; it shows at the next redraw.
    tf->setColor(isUnlock ? textUnlockColor : textLockColor);
}

void TextButton::lock() {
    if (destroyed) return;
    isUnlock = false;
    pressingTouches.clear();
    tf->setColor(textLockColor);
    updateBackground(backLockColor, false);
}

void TextButton::unlock() {
    if (destroyed) return;
    isUnlock = true;
    tf->setColor(textUnlockColor);
    updateBackground(backUpColor, false);
}

void TextButton::update() {
    if (destroyed) return;
    redraw();
}

void TextButton::destroy() {
    if (destroyed) return;
    destroyed = true;
    touchSub.reset();
    pressingTouches.clear();
    removeChildren();
    canvas->removeChildren();
    layoutHolder->removeChildren();
    image.reset();
    texture.reset();
    background.reset();
    needsPaint = false;
}

void TextButton::redraw() {
    updateBackground(isUnlock ? backUpColor : backLockColor, false);
}

void TextButton::drawFace(std::uint32_t color, double offsetY) {
    const double s = SHAPE_SCALE;
    const double left = leftBorder != 0 ? CORNER_RADIUS * s : 0;
    const double right = rightBorder != 0 ? CORNER_RADIUS * s : 0;
    background->beginFill(color);
    background->drawPolygon(roundedOutline(0, offsetY * s, backWidth * s, backHeight * s, left, right));
}

void TextButton::updateBackground(std::uint32_t color, bool pressed) {
    paintColor = color;
    paintPressed = pressed;
    if (needsPaint) return;
    needsPaint = true;
    // Caches of the containers above (a flattened panel) take the new look.
    markContentChanged();
}

void TextButton::paint() {
    needsPaint = false;
    background->clear();
    if (paintPressed) {
        // The face sinks onto its shadow and covers it.
        drawFace(paintColor, SHADOW_OFFSET);
    } else {
        drawFace(ColorChanger::changeBrightness(paintColor, SHADOW_BRIGHTNESS), SHADOW_OFFSET);
        drawFace(paintColor, 0);
    }
    layoutHolder->setY(paintPressed ? SHADOW_OFFSET : 0);
    texture->clear();
    texture->draw(*canvas, engine::Matrix());
}

void TextButton::draw(engine::Painter& painter, const engine::Matrix& matrix, double alpha) {
    if (needsPaint && !destroyed) paint();
    engine::Sprite::draw(painter, matrix, alpha);
}

void TextButton::onTouch(engine::Event& event) {
    if (destroyed || !isUnlock) return;
    const auto& touchEvent = static_cast<const engine::TouchEvent&>(event);
    for (const engine::Touch* touch : touchEvent.getTouches(this)) {
        if (touch->phase == engine::TouchPhase::BEGAN) {
            pressingTouches.push_back(touch->id);
            updateBackground(backOverColor, true);
        } else if (touch->phase == engine::TouchPhase::ENDED) {
            const auto it = std::find(pressingTouches.begin(), pressingTouches.end(), touch->id);
            if (it == pressingTouches.end()) continue;  // it began while the button was locked
            pressingTouches.erase(it);
            updateBackground(backUpColor, false);
            dispatchEventWith(CLICK);
            return;  // a listener may have locked or taken the button apart
        }
    }
}

}  // namespace tallyhaven
