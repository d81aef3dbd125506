/*
 * Shared drawing pieces for the house ads: a gradient card, a badge and a single centred line of
 * text. The badge is built on the line helper, so both fit their text by the same shrinking rule.
 * Badge and line ignore touches, leaving these to whatever holds them.
 */
#include "engine/ads/HouseAdLook.h"

#include <algorithm>

namespace engine {

std::shared_ptr<Shape> HouseAdLook::card(double x, double y, double width, double height, double radius) {
    auto shape = std::make_shared<Shape>();
    shape->beginGradientFill(CARD_TOP, CARD_BOTTOM);
    shape->lineStyle(std::max(1.0, height * 0.02), 0xFFFFFF, 0.55);
    shape->drawRoundRect(x, y, width, height, radius);
    return shape;
}

std::shared_ptr<Sprite> HouseAdLook::badge(double x, double y, double h, const std::string& fontName,
                                           const std::string& text) {
    auto badge = std::make_shared<Sprite>();
    // Laid out in room to spare, so the word keeps its size; the badge then takes its width.
    auto label = line(0, 0, h * 8, h, text, fontName, h * 0.7, BADGE_TEXT);
    // Measured before the label is narrowed, since the fitting in line has already run by then.
    // For h = 40 the badge is at least 60 wide, or the word plus 24.
    const double w = std::max(h * 1.5, label->textBounds().width + h * 0.6);
    label->setWidth(w);
    auto back = std::make_shared<Shape>();
    back->beginFill(BADGE);
    back->drawRoundRect(0, 0, w, h, h * 0.25);
    badge->addChild(back);
    badge->addChild(label);
    badge->setPosition(x, y);
    badge->setTouchable(false);
    return badge;
}

std::shared_ptr<TextField> HouseAdLook::line(double x, double y, double width, double height,
                                             const std::string& text, const std::string& fontName,
                                             double fontSize, std::uint32_t color) {
    auto field = std::make_shared<TextField>(width, height, text, fontName, fontSize, color);
    field->setHAlign(HAlign::CENTER);
    field->setVAlign(VAlign::CENTER);
    field->setWordWrap(false);
    // Shrinks by 5% a step until the text fills at most 94% of the width. It gives up after 14
    // steps, at about 0.49 of the requested size, so a very long text can still be too wide.
    for (double size = fontSize; size > fontSize * 0.5 && field->textBounds().width > width * 0.94;) {
        size *= 0.95;
        field->setFontSize(size);
    }
    field->setPosition(x, y);
    field->setTouchable(false);
    return field;
}

}  // namespace engine
