/*
 * Builds the shop's fixed list of rows and passes the panel's own events on to them. Opening,
 * closing and a language change reach each row in list order, while the question whether there is
 * news ends at the first row that says yes. Saving and loading go row by row under the row's own
 * data key, and rows whose key is NO_SAVE take no part in either.
 */
#include "game/gameDisplay/marketPanel/MarketPanel.h"

#include <algorithm>

#include "game/AppStrings.h"
#include "game/gameDisplay/marketPanel/MarketItem.h"
#include "game/gameDisplay/marketPanel/MarketItems/ClickMultiplierMarketItem.h"
#include "game/gameDisplay/marketPanel/MarketItems/ExchangerMarketItem.h"
#include "game/gameDisplay/marketPanel/MarketItems/ExchangerPlusMarketItem.h"
#include "game/gameDisplay/marketPanel/MarketItems/LongTapMarketItem.h"
#include "game/gameDisplay/marketPanel/MarketItems/ProfitMultiplierMarketItem.h"
#include "game/gameDisplay/marketPanel/MarketItems/SpeedMultiplierMarketItem.h"
#include "game/saveSystem/Data.h"

namespace tallyhaven {

MarketPanel::MarketPanel(double gameWidth, ShowAnimator& showAnimator, const BundleForMarketItems& bundle)
    : ListPanel(gameWidth, showAnimator, "headerShop", "iconShop", HEADER_COLOR, AppStrings::shop) {
    // The order of these calls is the order on the screen; each row asks for a separator under
    // itself except the last, which has nothing below it.
    addMarketItem(std::make_shared<ExchangerMarketItem>(bundle, WIDTH, true));
    addMarketItem(std::make_shared<ExchangerPlusMarketItem>(bundle, WIDTH, true));
    addMarketItem(std::make_shared<LongTapMarketItem>(bundle, WIDTH, true));
    addMarketItem(std::make_shared<ClickMultiplierMarketItem>(bundle, WIDTH, true));
    addMarketItem(std::make_shared<ProfitMultiplierMarketItem>(bundle, WIDTH, true));
    addMarketItem(std::make_shared<SpeedMultiplierMarketItem>(bundle, WIDTH));
}

MarketPanel::~MarketPanel() = default;

void MarketPanel::addMarketItem(const std::shared_ptr<MarketItem>& item) {
    addRow(aMarketItems, item);
}

bool MarketPanel::hasNewAvailables() {
    return std::any_of(aMarketItems.begin(), aMarketItems.end(),
                       [](const auto& item) { return item->isAvailable(); });
}

void MarketPanel::show() {
    setVisible(true);
    for (const auto& item : aMarketItems) item->onShow();
    popIn();
}

void MarketPanel::hide() {
    setVisible(false);
    for (const auto& item : aMarketItems) item->onHide();
}

void MarketPanel::updateLang() {
    setTitle(AppStrings::shop);
    for (const auto& item : aMarketItems) item->updateLang();
}

void MarketPanel::checkMarketItemsDataKeys() const {
    // Rows keyed NO_SAVE may repeat, since they store nothing; the others must differ.
    checkDataKeys(aMarketItems, SAME_KEYS_ERROR, &MarketItem::NO_SAVE);
}

std::unique_ptr<IData> MarketPanel::getData() {
    // Checked before anything is stored, because two rows under one key could not be told apart on
    // load.
    checkMarketItemsDataKeys();
    auto data = std::make_unique<Data>(DATA_KEY);
    for (const auto& item : aMarketItems)
        if (item->getDataArrayKey() != MarketItem::NO_SAVE)
            data->putArray(item->getDataArrayKey(), item->getDataArray());
    return data;
}

void MarketPanel::setData(const IData* data) {
    // Without a record the rows keep the state they have.
    if (!data) return;
    for (const auto& item : aMarketItems)
        if (item->getDataArrayKey() != MarketItem::NO_SAVE)
            item->setDataArray(data->getArray(item->getDataArrayKey()));
}

}  // namespace tallyhaven
