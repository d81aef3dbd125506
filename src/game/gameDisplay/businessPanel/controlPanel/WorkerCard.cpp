#include "game/gameDisplay/businessPanel/controlPanel/WorkerCard.h"

#include <algorithm>
#include <cmath>

#include "engine/display/Image.h"
#include "engine/display/Quad.h"
#include "engine/display/TextField.h"
#include "game/AppStrings.h"
#include "game/gameDisplay/businessPanel/resForBusinesses/ManagerRes.h"
#include "game/utils/Fonts.h"
#include "game/utils/LargeNumbers.h"
#include "game/utils/Pictures.h"

namespace tallyhaven {

namespace {
constexpr std::uint32_t PANEL_COLOR = 0xF6F6F6;
constexpr double PANEL_WIDTH = 146;
constexpr double BAND_HEIGHT = 15;
constexpr double BAND_ALPHA = 121.0 / 255;
constexpr double PRICE_ALPHA = 177.0 / 255;
constexpr double TEXT_X = WorkerCard::PORTRAIT_SIZE + 6;
constexpr double TEXT_WIDTH = PANEL_WIDTH - 10;
constexpr double NAME_Y = 3;
constexpr double NAME_HEIGHT = 15;
constexpr double DESCRIPTION_Y = 17;
constexpr double DESCRIPTION_HEIGHT = 31;
constexpr double TAP_TO_HIRE_Y = 48;
}  // namespace

WorkerCard::WorkerCard() {
    setLayoutMark(LayoutMark::AREA);
    back = std::make_shared<engine::Quad>(WIDTH, HEIGHT, PANEL_COLOR);
    back->setDropShadow(engine::DropShadow{0, 0.5, 1.5, 0x000000, 0.3});
    addChild(back);

    portraitHolder = std::make_shared<engine::Sprite>();
    addChild(portraitHolder);
    defaultPortrait = std::make_shared<engine::Image>(Pictures::get("managerPortraitDefault"));

    priceBand = std::make_shared<engine::Quad>(PORTRAIT_SIZE, BAND_HEIGHT, 0x000000);
    priceBand->setAlpha(BAND_ALPHA);
    priceBand->setY(PORTRAIT_SIZE - BAND_HEIGHT);
    addChild(priceBand);
    tfPrice =
        std::make_shared<engine::TextField>(PORTRAIT_SIZE, BAND_HEIGHT, "", Fonts::DISPLAY, 11, 0xFFFFFF);
    tfPrice->setWordWrap(false);
    tfPrice->setHAlign(engine::HAlign::CENTER);
    tfPrice->setVAlign(engine::VAlign::CENTER);
    tfPrice->setAlpha(PRICE_ALPHA);
    tfPrice->setY(PORTRAIT_SIZE - BAND_HEIGHT);
    addChild(tfPrice);

    tfName = std::make_shared<engine::TextField>(0, NAME_HEIGHT, "", Fonts::BODY, 11.5, 0x1E1E1E);
    tfName->setWordWrap(false);
    tfName->setAutoSize(engine::AutoSize::HORIZONTAL);
    tfName->setPosition(TEXT_X, NAME_Y);
    addChild(tfName);
    tick = std::make_shared<engine::Image>(Pictures::get("markTick"));
    tick->setY(NAME_Y + (NAME_HEIGHT - tick->height()) / 2);
    addChild(tick);

    tfDescription =
        std::make_shared<engine::TextField>(TEXT_WIDTH, DESCRIPTION_HEIGHT, "", Fonts::BODY, 7.5, 0x808080);
    tfDescription->setWordWrap(true);
    tfDescription->setPosition(TEXT_X, DESCRIPTION_Y);
    addChild(tfDescription);

    tfTapToHire =
        std::make_shared<engine::TextField>(TEXT_WIDTH, HEIGHT - TAP_TO_HIRE_Y, "", Fonts::BODY, 9, 0x008CEB);
    tfTapToHire->setWordWrap(false);
    tfTapToHire->setVAlign(engine::VAlign::CENTER);
    tfTapToHire->setPosition(TEXT_X, TAP_TO_HIRE_Y);
    addChild(tfTapToHire);

    setManagerRes(nullptr);
    updateLang();
    showHired(false);
}

WorkerCard::~WorkerCard() = default;

double WorkerCard::getHeight() const {
    return back->quadHeight();
}

void WorkerCard::redraw() {
    fitToQuote();
    flatten();
}

void WorkerCard::fitToQuote() {
    // A quote in larger type (the least type size of a phone's screen) takes more lines than its
    // box holds: the box, "Tap to hire" under it and the card grow with it. One that fits keeps
    // the card as drawn.
    tfDescription->setHeight(DESCRIPTION_HEIGHT);
    const double quote = tfDescription->text().empty() ? 0 : tfDescription->textBounds().bottom();
    const double box = std::max(DESCRIPTION_HEIGHT, std::ceil(quote));
    tfDescription->setHeight(box);
    const double tapY = std::max(TAP_TO_HIRE_Y, DESCRIPTION_Y + box);
    tfTapToHire->setY(tapY);
    const double bottom = tfTapToHire->visible() ? tapY + tfTapToHire->boxHeight() : DESCRIPTION_Y + box;
    const double height = std::max(HEIGHT, bottom);
    if (height != back->quadHeight()) back->setSize(WIDTH, height);
}

void WorkerCard::showHired(bool isHired) {
    hired = isHired;
    tick->setVisible(isHired);
    tfTapToHire->setVisible(!isHired);
    priceBand->setVisible(!isHired);
    tfPrice->setVisible(!isHired);
    redraw();
}

void WorkerCard::setHired() {
    showHired(true);
}

void WorkerCard::setUnhired() {
    showHired(false);
}

void WorkerCard::setManagerRes(const ManagerRes* res) {
    tfName->setText(res ? res->getName() : "");
    tick->setX(tfName->x() + tfName->boxWidth() + TICK_GAP);
    tfDescription->setText(res ? res->getDescription().value_or("") : "");
    std::shared_ptr<engine::Image> picture = res ? res->getBitmapIcon() : nullptr;
    if (!picture) picture = defaultPortrait;
    if (picture != portrait) {
        portraitHolder->removeChildren();
        portrait = picture;
        portrait->setPosition(0, 0);
        portrait->setScale(1);
        if (portrait->width() > 0) portrait->setScale(PORTRAIT_SIZE / portrait->width());
        portraitHolder->addChild(portrait);
    }
    redraw();
}

void WorkerCard::setManagerCost(double cost) {
    managerCost = cost;
    tfPrice->setText("$ " + LargeNumbers::getStringOfNumber(cost));
    redraw();
}

void WorkerCard::updateLang() {
    tfTapToHire->setText(AppStrings::tapToHire);
    if (managerCost >= 0) tfPrice->setText("$ " + LargeNumbers::getStringOfNumber(managerCost));
    redraw();
}

}  // namespace tallyhaven
