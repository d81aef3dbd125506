/*
 * Builds the tasks list, the points ladder first and the tasks under it, and hands the panel's
 * events on to each row. State is loaded with setData before start sets the rows watching, so a
 * task already done is known as such by then. From there the tasks pay points, the ladder turns
 * points into stars, and the panel reports news as long as the ladder has prizes to collect.
 * Saving asks each row for one array and files it under that row's key.
 */
#include "game/gameDisplay/missionsPanel/MissionsPanel.h"

#include "game/AppStrings.h"
#include "game/gameDisplay/missionsPanel/BundleForMissions.h"
#include "game/gameDisplay/missionsPanel/mainMissionItem/MainMissionItem.h"
#include "game/gameDisplay/missionsPanel/missionsItems/BuySellMissionX2.h"
#include "game/gameDisplay/missionsPanel/missionsItems/BuySellMissionX3.h"
#include "game/gameDisplay/missionsPanel/missionsItems/BuySellMissionX5.h"
#include "game/gameDisplay/missionsPanel/missionsItems/ClickerMission.h"
#include "game/gameDisplay/missionsPanel/missionsItems/DoubleRouletteWinner.h"
#include "game/gameDisplay/missionsPanel/missionsItems/FifthRouletteWinner.h"
#include "game/gameDisplay/missionsPanel/missionsItems/GoldenDollar.h"
#include "game/gameDisplay/missionsPanel/missionsItems/MoneyEarner10k.h"
#include "game/gameDisplay/missionsPanel/missionsItems/MoneyEarner1b.h"
#include "game/gameDisplay/missionsPanel/missionsItems/MoneyEarner1m.h"
#include "game/gameDisplay/missionsPanel/missionsItems/MoneyEarner1t.h"
#include "game/gameDisplay/missionsPanel/missionsItems/TrippleRouletteWinner.h"
#include "game/saveSystem/Data.h"

namespace tallyhaven {

MissionsPanel::MissionsPanel(double gameWidth, ShowAnimator& showAnimator, const BundleForMissions& bundle)
    : ListPanel(gameWidth, showAnimator, "headerTasks", "iconTasks", HEADER_COLOR, AppStrings::missions) {
    const double w = WIDTH;
    // The ladder is held twice, in the list like any row and in its own pointer, because
    // hasNewAvailables has to ask it for prizes.
    mainMissionItem = std::make_shared<MainMissionItem>(bundle, w);
    addMissionItem(mainMissionItem);
    addMissionItem(std::make_shared<MoneyEarner10k>(bundle, w, true));
    addMissionItem(std::make_shared<ClickerMission>(bundle, w, true));
    addMissionItem(std::make_shared<BuySellMissionX2>(bundle, w, true));
    addMissionItem(std::make_shared<BuySellMissionX3>(bundle, w, true));
    addMissionItem(std::make_shared<BuySellMissionX5>(bundle, w, true));
    addMissionItem(std::make_shared<DoubleRouletteWinner>(bundle, w, true));
    addMissionItem(std::make_shared<TrippleRouletteWinner>(bundle, w, true));
    addMissionItem(std::make_shared<FifthRouletteWinner>(bundle, w, true));
    addMissionItem(std::make_shared<MoneyEarner1m>(bundle, w, true));
    addMissionItem(std::make_shared<GoldenDollar>(bundle, w, true));
    addMissionItem(std::make_shared<MoneyEarner1b>(bundle, w, true));
    addMissionItem(std::make_shared<MoneyEarner1t>(bundle, w));
}

MissionsPanel::~MissionsPanel() = default;

void MissionsPanel::addMissionItem(std::shared_ptr<MissionItem> item) {
    addRow(aMissionsItems, std::move(item));
}

void MissionsPanel::checkMissionDataKeys() const {
    checkDataKeys(aMissionsItems, SAME_KEYS_ERROR);
}

void MissionsPanel::start() {
    // The ladder is first in the list, so it already listens for points when the tasks start; a
    // task that completes at once has its reward counted.
    for (const auto& item : aMissionsItems) item->onStart();
}

bool MissionsPanel::hasNewAvailables() {
    // The tasks are not asked: SimpleMissionItem::complete pays the reward at once, so only the
    // ladder holds something to collect.
    return mainMissionItem->hasPrizes();
}

void MissionsPanel::show() {
    setVisible(true);
    popIn();
    for (const auto& item : aMissionsItems) item->onShow();
}

void MissionsPanel::hide() {
    setVisible(false);
    for (const auto& item : aMissionsItems) item->onHide();
}

void MissionsPanel::updateLang() {
    setTitle(AppStrings::missions);
    for (const auto& item : aMissionsItems) item->updateLang();
}

std::unique_ptr<IData> MissionsPanel::getData() {
    checkMissionDataKeys();
    auto data = std::make_unique<Data>(DATA_KEY);
    for (const auto& item : aMissionsItems) data->putArray(item->getDataArrayKey(), item->getDataArray());
    return data;
}

void MissionsPanel::setData(const IData* data) {
    // A null record leaves the rows as they are.
    if (!data) return;
    checkMissionDataKeys();
    // Arrays are looked up by key, not by position, so a row can move in the list and still find
    // its state.
    for (const auto& item : aMissionsItems) item->setDataArray(data->getArray(item->getDataArrayKey()));
}

}  // namespace tallyhaven
