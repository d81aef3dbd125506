/*
 * Builds a title bar from a picture, an icon and a text field, and can later widen it by swapping
 * the picture for three slices of the same texture. Heights and the icon's place come from the
 * pictures' own sizes.
 */
#include "game/gameDisplay/MiniGameHeader.h"

#include <cmath>

#include "engine/display/Image.h"
#include "engine/display/TextField.h"
#include "engine/display/Texture.h"
#include "game/utils/Fonts.h"
#include "game/utils/Pictures.h"

namespace tallyhaven {

namespace {
constexpr double ICON_LEFT = 8;
}

MiniGameHeader::MiniGameHeader(const std::string& headerPicture, const std::string& iconPicture) {
    setTouchable(false);
    picture = std::make_shared<engine::Image>(Pictures::get(headerPicture));
    const auto& header = picture;
    addChild(header);
    auto icon = std::make_shared<engine::Image>(Pictures::get(iconPicture));
    icon->setPosition(ICON_LEFT, (header->height() - icon->height()) / 2);
    addChild(icon);
    // The title is in the body font, which has Cyrillic; it is centred in what the icon leaves of the bar.
    const double left = icon->x() + icon->width();
    // The icon's right edge is kept free on both sides, so the title stays centred on the whole
    // bar: an icon ending at 38 takes 76 off the width.
    tfTitle = std::make_shared<engine::TextField>(header->width() - 2 * left, header->height(), "",
                                                  Fonts::BODY, TITLE_SIZE, 0xFFFFFF);
    tfTitle->setHAlign(engine::HAlign::CENTER);
    tfTitle->setVAlign(engine::VAlign::CENTER);
    tfTitle->setWordWrap(false);
    tfTitle->setX(left);
    addChild(tfTitle);
}

MiniGameHeader::~MiniGameHeader() = default;

void MiniGameHeader::widenTo(double width) {
    const auto& texture = picture->texture();
    const double w = texture->width(), h = texture->height();
    // Once widened, the picture is no longer a child, so a second call changes nothing, even with
    // a larger width.
    if (width <= w || picture->parent() != this) return;
    // A unit-wide strip from the middle of the picture, where it is only its gradient.
    const double half = std::floor(w / 2) - 1, strip = w - 2 * half;
    auto piece = [&](double x, double pieceWidth) {
        auto image =
            std::make_shared<engine::Image>(engine::Texture::fromTexture(texture, {x, 0, pieceWidth, h}));
        image->setTouchable(false);
        return image;
    };
    auto left = piece(0, half), middle = piece(half, strip), right = piece(w - half, half);
    middle->setX(half);
    // For a picture 300 wide and a bar of 400, half is 149 and strip 2; the middle is scaled by
    // 102 / 2 = 51 and the right piece starts at 251.
    middle->setScaleX((width - 2 * half) / strip);
    right->setX(width - half);
    // The index is read before the picture is removed, so the pieces take its place beneath the
    // icon and the title.
    const int at = getChildIndex(picture.get());
    picture->removeFromParent();
    addChildAt(left, at);
    addChildAt(middle, at + 1);
    addChildAt(right, at + 2);
    tfTitle->setWidth(width - 2 * tfTitle->x());
}

void MiniGameHeader::setTitle(const std::string& title) {
    tfTitle->setText(title);
}

}  // namespace tallyhaven
