#include "game/gameDisplay/marketPanel/MarketPanel.h"

#include <algorithm>
#include <stdexcept>

#include "engine/display/Image.h"
#include "engine/display/Quad.h"
#include "engine/display/ScrollContainer.h"
#include "engine/display/TextField.h"
#include "game/AppStrings.h"
#include "game/GameDisplay.h"
#include "game/MainScene.h"
#include "game/gameDisplay/marketPanel/MarketItem.h"
#include "game/gameDisplay/marketPanel/MarketItems/ClickMultiplierMarketItem.h"
#include "game/gameDisplay/marketPanel/MarketItems/ExchangerMarketItem.h"
#include "game/gameDisplay/marketPanel/MarketItems/ExchangerPlusMarketItem.h"
#include "game/gameDisplay/marketPanel/MarketItems/LongTapMarketItem.h"
#include "game/gameDisplay/marketPanel/MarketItems/ProfitMultiplierMarketItem.h"
#include "game/gameDisplay/marketPanel/MarketItems/SpeedMultiplierMarketItem.h"
#include "game/saveSystem/Data.h"
#include "game/utils/ColorChanger.h"
#include "game/utils/Pictures.h"
#include "game/utils/ShowAnimator.h"
#include "game/utils/TextFields.h"

namespace tallyhaven {

namespace {
constexpr double GAME_HEIGHT = 540;
constexpr double ICON_Y = 5;
constexpr double TITLE_Y = 42;
constexpr double TITLE_SIZE = 15;
constexpr double TITLE_SHADE = 0.2;
constexpr double SHADOW_HEIGHT = 5;
constexpr double SHADOW_ALPHA = 0.3;
}  // namespace

MarketPanel::MarketPanel(double gameWidth, const BundleForMarketItems& bundle) {
    veil = std::make_shared<engine::Quad>(gameWidth, GAME_HEIGHT, 0x000000);
    veil->setAlpha(BACKDROP_ALPHA);
    // It takes every touch meant for the list under it; only the bottom bar closes the shop.
    addChild(veil);

    layout = std::make_shared<engine::Sprite>();
    layout->setPosition((gameWidth - WIDTH) / 2, TOP);
    addChild(layout);

    scroll = std::make_shared<engine::ScrollContainer>(WIDTH, LIST_HEIGHT);
    scroll->setY(HEADER_HEIGHT);
    layout->addChild(scroll);
    backing = std::make_shared<engine::Quad>(WIDTH, 0, LIST_COLOR);
    scroll->addChild(backing);
    // Room to scroll the last row a little above the bottom edge.
    bottomSpace = std::make_shared<engine::Quad>(WIDTH, BOTTOM_SPACE);
    bottomSpace->setVisible(false);
    scroll->addChild(bottomSpace);

    buildHeader();

    addMarketItem(std::make_shared<ExchangerMarketItem>(bundle, WIDTH, true));
    addMarketItem(std::make_shared<ExchangerPlusMarketItem>(bundle, WIDTH, true));
    addMarketItem(std::make_shared<LongTapMarketItem>(bundle, WIDTH, true));
    addMarketItem(std::make_shared<ClickMultiplierMarketItem>(bundle, WIDTH, true));
    addMarketItem(std::make_shared<ProfitMultiplierMarketItem>(bundle, WIDTH, true));
    addMarketItem(std::make_shared<SpeedMultiplierMarketItem>(bundle, WIDTH));
}

MarketPanel::~MarketPanel() = default;

void MarketPanel::buildHeader() {
    // The header's picture, icon and title make one drawing, made again only when the title
    // changes; its shadow falls over the top of the list.
    header = std::make_shared<engine::Sprite>();
    header->setTouchable(false);
    header->addChild(std::make_shared<engine::Image>(Pictures::get("headerShop")));
    auto icon = std::make_shared<engine::Image>(Pictures::get("iconShop"));
    icon->setPosition((WIDTH - icon->width()) / 2, ICON_Y);
    header->addChild(icon);
    tfTitle = TextFields::column(WIDTH, AppStrings::shop, MainScene::BODY_FONT, TITLE_SIZE,
                                 ColorChanger::changeBrightness(HEADER_COLOR, TITLE_SHADE), engine::HAlign::CENTER);
    tfTitle->setY(TITLE_Y);
    header->addChild(tfTitle);
    header->flatten();
    layout->addChild(header);

    auto shadow = std::make_shared<engine::Quad>(WIDTH, SHADOW_HEIGHT, 0x000000);
    shadow->setVertexAlpha(0, SHADOW_ALPHA);
    shadow->setVertexAlpha(1, SHADOW_ALPHA);
    shadow->setVertexAlpha(2, 0);
    shadow->setVertexAlpha(3, 0);
    shadow->setY(HEADER_HEIGHT);
    shadow->setTouchable(false);
    layout->addChild(shadow);
}

void MarketPanel::addMarketItem(const std::shared_ptr<MarketItem>& item) {
    aMarketItems.push_back(item);
    scroll->addChild(item);
    sizeSubs.push_back(item->addEventListener(MarketItem::SIZE_CHANGED, [this] { changeItemsPositions(); }));
    changeItemsPositions();
}

void MarketPanel::changeItemsPositions() {
    double y = 0;
    for (const auto& item : aMarketItems) {
        item->setY(y);
        y += item->getHeight();
    }
    backing->setSize(WIDTH, y);
    bottomSpace->setY(y);
}

bool MarketPanel::hasNewAvailables() {
    return std::any_of(aMarketItems.begin(), aMarketItems.end(),
                       [](const auto& item) { return item->isAvailable(); });
}

void MarketPanel::show() {
    setVisible(true);
    for (const auto& item : aMarketItems) item->onShow();
    if (GameDisplay::showAnimator)
        GameDisplay::showAnimator->showDisplayObject(layout, engine::Point{WIDTH / 2, SHOW_CENTRE_Y});
}

void MarketPanel::hide() {
    setVisible(false);
    for (const auto& item : aMarketItems) item->onHide();
}

void MarketPanel::updateLang() {
    tfTitle->setText(AppStrings::shop);
    header->flatten();
    for (const auto& item : aMarketItems) item->updateLang();
}

void MarketPanel::checkMarketItemsDataKeys() const {
    for (const auto& item : aMarketItems) {
        const std::string key = item->getDataArrayKey();
        if (key == MarketItem::NO_SAVE) continue;
        const auto same = std::count_if(aMarketItems.begin(), aMarketItems.end(),
                                        [&](const auto& other) { return other->getDataArrayKey() == key; });
        if (same > 1) throw std::logic_error(SAME_KEYS_ERROR);
    }
}

std::unique_ptr<IData> MarketPanel::getData() {
    checkMarketItemsDataKeys();
    auto data = std::make_unique<Data>(DATA_KEY);
    for (const auto& item : aMarketItems)
        if (item->getDataArrayKey() != MarketItem::NO_SAVE) data->putArray(item->getDataArrayKey(), item->getDataArray());
    return data;
}

void MarketPanel::setData(const IData* data) {
    if (!data) return;
    for (const auto& item : aMarketItems)
        if (item->getDataArrayKey() != MarketItem::NO_SAVE) item->setDataArray(data->getArray(item->getDataArrayKey()));
}

void MarketPanel::onGameDisplaySizeChanged() {
    layout->setY(layout->y() + BANNER_SHIFT);
    scroll->setHeight(scroll->viewportHeight() - BANNER_SHIFT);
}

}  // namespace tallyhaven
