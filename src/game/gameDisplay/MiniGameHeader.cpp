#include "game/gameDisplay/MiniGameHeader.h"

#include "engine/display/Image.h"
#include "engine/display/TextField.h"
#include "game/utils/Fonts.h"
#include "game/utils/Pictures.h"

namespace tallyhaven {

namespace {
constexpr double ICON_LEFT = 8;
}

MiniGameHeader::MiniGameHeader(const std::string& headerPicture, const std::string& iconPicture) {
    setTouchable(false);
    auto header = std::make_shared<engine::Image>(Pictures::get(headerPicture));
    addChild(header);
    auto icon = std::make_shared<engine::Image>(Pictures::get(iconPicture));
    icon->setPosition(ICON_LEFT, (header->height() - icon->height()) / 2);
    addChild(icon);
    // The title is in the body font, which has Cyrillic; it is centred in what the icon leaves of the bar.
    const double left = icon->x() + icon->width();
    tfTitle = std::make_shared<engine::TextField>(header->width() - 2 * left, header->height(), "",
                                                  Fonts::BODY, TITLE_SIZE, 0xFFFFFF);
    tfTitle->setHAlign(engine::HAlign::CENTER);
    tfTitle->setVAlign(engine::VAlign::CENTER);
    tfTitle->setWordWrap(false);
    tfTitle->setX(left);
    addChild(tfTitle);
}

MiniGameHeader::~MiniGameHeader() = default;

void MiniGameHeader::setTitle(const std::string& title) {
    tfTitle->setText(title);
}

}  // namespace tallyhaven
