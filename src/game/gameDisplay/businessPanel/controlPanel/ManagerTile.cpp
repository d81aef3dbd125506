/*
 * Shows a title plate and a card for hiring a manager, and passes a tap on the card to the
 * business. The card is not switched by the tap but by the unlock event that comes back, so it
 * changes only once the business reports the manager as hired. The questions put to the business,
 * the listener and the title each have a small method of their own, and the general flow in
 * onShow(), onTouch() and updateLang() is written in terms of these.
 */
#include "game/gameDisplay/businessPanel/controlPanel/ManagerTile.h"

#include "engine/display/Image.h"
#include "engine/display/TextField.h"
#include "engine/input/TouchEvent.h"
#include "game/AppStrings.h"
#include "game/gameDisplay/businessPanel/Business.h"
#include "game/gameDisplay/businessPanel/controlPanel/WorkerCard.h"
#include "game/utils/Fonts.h"
#include "game/utils/Pictures.h"
#include "game/utils/buttonModer/ButtonModer.h"

namespace tallyhaven {

namespace {
constexpr double TITLE_ALPHA = 140.0 / 255;
constexpr double CARD_GAP = 4;
// The plate's face lies a little above the middle of its picture, over the ribbon ends.
constexpr double TITLE_RAISE = 1;
// The column's room for a tile whose card keeps its own height.
constexpr double TILE_HEIGHT = 89;
}  // namespace

// The other constructor builds the tile with an empty title, so the title can be set only in this
// body.
ManagerTile::ManagerTile(double width) : ManagerTile(width, 4) {
    changeTitle(AppStrings::manager);
}

ManagerTile::ManagerTile(double width, double contentTop) : Tile(width) {
    auto plate = std::make_shared<engine::Image>(Pictures::get("tileTitlePlate"));
    plate->setPosition((width - plate->width()) / 2, contentTop);
    addChild(plate);
    tfTitle =
        std::make_shared<engine::TextField>(plate->width(), plate->height(), "", Fonts::BODY, 10.5, 0x000000);
    tfTitle->setWordWrap(false);
    tfTitle->setHAlign(engine::HAlign::CENTER);
    tfTitle->setVAlign(engine::VAlign::CENTER);
    tfTitle->setAlpha(TITLE_ALPHA);
    tfTitle->setPosition(plate->x(), plate->y() - TITLE_RAISE);
    addChild(tfTitle);

    card = std::make_shared<WorkerCard>();
    // Stands under the plate, so contentTop moves the title and the card together.
    card->setPosition((width - card->getWidth()) / 2, plate->y() + plate->height() + CARD_GAP);
    addChild(card);
    ButtonModer::addButton(card);
    touchSub = card->addEventListener(engine::TouchEvent::TOUCH, [this](engine::Event& e) { onTouch(e); });
}

ManagerTile::~ManagerTile() = default;

// The fixed height is meant for a card of WorkerCard::HEIGHT; the difference is added, so a card
// 10 higher makes the tile 99 instead of 89.
double ManagerTile::getHeight() const {
    return TILE_HEIGHT + card->getHeight() - WorkerCard::HEIGHT;
}

// Takes the height measured before the change and reports only a real difference, which spares the
// column a needless stacking.
void ManagerTile::afterCardChange(double cardHeight) {
    if (card->getHeight() != cardHeight) dispatchSizeChanged();
}

std::string ManagerTile::getTitle() const {
    return tfTitle->text();
}

void ManagerTile::changeTitle(const std::string& text) {
    tfTitle->setText(text);
}

void ManagerTile::localUpdateLang() {
    changeTitle(AppStrings::manager);
}

void ManagerTile::addListenerForUnlockManager() {
    unlockSub = business->addEventListener(Business::MANAGER_UNLOCK, [this] { onManagerUnlock(); });
}

void ManagerTile::removeListenerForUnlockManager() {
    unlockSub.reset();
}

void ManagerTile::onManagerUnlock() {
    // Must be read before setHired(), which may change the card's height.
    const double cardHeight = card->getHeight();
    card->setHired();
    afterCardChange(cardHeight);
}

bool ManagerTile::isManagerUnlocked() const {
    return business->isManagerUnlock();
}

void ManagerTile::onCardTouch() {
    business->onManagerUnlockTouch();
}

double ManagerTile::getManagerCost() const {
    return business->getManagerCost();
}

const ManagerRes* ManagerTile::getManagerRes() const {
    return business->getManagerRes();
}

// Reads the state afresh, so an unlock that happened while the tile was hidden is shown too. No
// size change is reported, because the panel stacks its tiles after calling onShow() on them.
void ManagerTile::onShow() {
    if (!business) return;
    if (isManagerUnlocked())
        card->setHired();
    else
        card->setUnhired();
    card->setManagerRes(getManagerRes());
    card->setManagerCost(getManagerCost());
    addListenerForUnlockManager();
}

void ManagerTile::onHide() {
    if (business) removeListenerForUnlockManager();
}

void ManagerTile::onTouch(engine::Event& event) {
    // The tap test comes first, so the tap tracker sees every touch event of the card even while
    // there is no business.
    if (tap.isTap(static_cast<engine::TouchEvent&>(event), card.get()) && business) onCardTouch();
}

void ManagerTile::updateLang() {
    const double cardHeight = card->getHeight();
    // The manager's data is handed to the card again so that its texts can follow the new
    // language; the title changes even without a business.
    if (business) card->setManagerRes(getManagerRes());
    card->updateLang();
    localUpdateLang();
    // A quote in the other language may take another number of lines.
    afterCardChange(cardHeight);
}

}  // namespace tallyhaven
