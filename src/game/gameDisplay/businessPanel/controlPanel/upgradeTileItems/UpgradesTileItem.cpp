/*
 * Builds the upgrade card once in the constructor and keeps it as a single flattened drawing;
 * later only its texts change. The changers skip a text that is already shown, and otherwise set
 * it and flatten the card again through redraw, so a text set without redraw may not appear.
 * Touches on the card go through a listener to the virtual onTouch, which a subclass overrides to
 * act on its business.
 */
#include "game/gameDisplay/businessPanel/controlPanel/upgradeTileItems/UpgradesTileItem.h"

#include "engine/display/Image.h"
#include "engine/display/Quad.h"
#include "engine/display/TextField.h"
#include "engine/input/TouchEvent.h"
#include "game/AppStrings.h"
#include "game/utils/Fonts.h"
#include "game/utils/Pictures.h"
#include "game/utils/buttonModer/ButtonModer.h"

namespace tallyhaven {

namespace {
constexpr std::uint32_t CARD_COLOR = 0xF6F6F6;
constexpr std::uint32_t TITLE_COLOR = 0x4A4A4A;
constexpr std::uint32_t VALUE_COLOR = 0x008CEB;
constexpr double PICTURE_SIZE = 62;
constexpr double TITLE_Y = 62;
constexpr double VALUE_Y = 74;
}  // namespace

UpgradesTileItem::UpgradesTileItem(const std::string& pictureName) {
    card = std::make_shared<engine::Sprite>();
    auto back = std::make_shared<engine::Quad>(WIDTH, HEIGHT, CARD_COLOR);
    back->setDropShadow(engine::DropShadow{0, 0.5, 1.5, 0x000000, 0.3});
    card->addChild(back);

    auto picture = std::make_shared<engine::Image>(Pictures::get(pictureName));
    // The scale is taken from the height, so a picture 124 high gets 62 / 124 = 0.5 and its width
    // follows in proportion, ending where the title line begins.
    picture->setScale(PICTURE_SIZE / picture->height());
    card->addChild(picture);
    card->addChild(std::make_shared<engine::Image>(Pictures::get("upgradeItemCorner")));

    tfCost = std::make_shared<engine::TextField>(28, 12, "", Fonts::BODY, 8, 0xFFFFFF);
    tfCost->setWordWrap(false);
    tfCost->setPosition(2, 1);
    card->addChild(tfCost);

    tfTitle = std::make_shared<engine::TextField>(WIDTH, 13, "", Fonts::BODY, 9.5, TITLE_COLOR);
    tfTitle->setWordWrap(false);
    tfTitle->setHAlign(engine::HAlign::CENTER);
    tfTitle->setVAlign(engine::VAlign::CENTER);
    tfTitle->setY(TITLE_Y);
    card->addChild(tfTitle);

    tfPercent = std::make_shared<engine::TextField>(WIDTH, 15, "", Fonts::BODY, 12, VALUE_COLOR);
    tfPercent->setWordWrap(false);
    tfPercent->setHAlign(engine::HAlign::CENTER);
    tfPercent->setVAlign(engine::VAlign::CENTER);
    tfPercent->setY(VALUE_Y);
    card->addChild(tfPercent);

    addChild(card);
    ButtonModer::addButton(card);
    touchSub = addEventListener(engine::TouchEvent::TOUCH,
                                [this](engine::Event& e) { onTouch(static_cast<engine::TouchEvent&>(e)); });
    // Fills in the cost and flattens the finished card for the first time. No subclass part exists
    // yet, so this class's own version is the one that can run here.
    UpgradesTileItem::updateLang();
}

UpgradesTileItem::~UpgradesTileItem() = default;

void UpgradesTileItem::redraw() {
    card->flatten();
}

void UpgradesTileItem::changeTitle(const std::string& text) {
    if (tfTitle->text() == text) return;
    tfTitle->setText(text);
    redraw();
}

void UpgradesTileItem::changePercentString(const std::string& text) {
    if (tfPercent->text() == text) return;
    tfPercent->setText(text);
    redraw();
}

const std::string& UpgradesTileItem::getTitle() const {
    return tfTitle->text();
}

const std::string& UpgradesTileItem::getPercentString() const {
    return tfPercent->text();
}

void UpgradesTileItem::onTouch(engine::TouchEvent&) {}

void UpgradesTileItem::updateLang() {
    // During construction upCost is still 1; a subclass that sets another cost must call this
    // again to show it.
    tfCost->setText(std::to_string(upCost) + " " + AppStrings::UP);
    redraw();
}

void UpgradesTileItem::setBusiness(Business& b) {
    // Only the address is kept, so the business must outlive its use here; until this call the
    // pointer is null.
    business = &b;
}

}  // namespace tallyhaven
