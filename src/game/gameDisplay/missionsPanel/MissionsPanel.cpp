#include "game/gameDisplay/missionsPanel/MissionsPanel.h"

#include <algorithm>
#include <stdexcept>

#include "engine/display/Image.h"
#include "engine/display/Quad.h"
#include "engine/display/ScrollContainer.h"
#include "engine/display/TextField.h"
#include "game/AppStrings.h"
#include "game/GameDisplay.h"
#include "game/MainScene.h"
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
#include "game/utils/ColorChanger.h"
#include "game/utils/Pictures.h"
#include "game/utils/ShowAnimator.h"
#include "game/utils/TextFields.h"

namespace tallyhaven {

namespace {
constexpr double GAME_HEIGHT = 540;
constexpr double SHADOW_HEIGHT = 6;
constexpr double SHOW_CENTRE_Y = 130;
}  // namespace

MissionsPanel::MissionsPanel(double gameWidth, const BundleForMissions& bundle) {
    // The veil takes every touch meant for the business list under it.
    auto veil = std::make_shared<engine::Quad>(gameWidth, GAME_HEIGHT, 0x000000);
    veil->setAlpha(BACKDROP_ALPHA);
    addChild(veil);

    layout = std::make_shared<engine::Sprite>();
    layout->setPosition((gameWidth - LIST_WIDTH) / 2, LAYOUT_Y);
    addChild(layout);

    scroll = std::make_shared<engine::ScrollContainer>(LIST_WIDTH, LIST_HEIGHT);
    scroll->setY(HEADER_HEIGHT);
    layout->addChild(scroll);
    backing = std::make_shared<engine::Quad>(LIST_WIDTH, 0, BACKING_COLOR);
    scroll->addChild(backing);
    // Lets the list scroll a little past its last row.
    spacer = std::make_shared<engine::Quad>(LIST_WIDTH, SPACER_HEIGHT, BACKING_COLOR);
    spacer->setAlpha(0);
    scroll->addChild(spacer);

    auto header = std::make_shared<engine::Image>(Pictures::get("headerTasks"));
    layout->addChild(header);
    auto icon = std::make_shared<engine::Image>(Pictures::get("iconTasks"));
    icon->setPosition((LIST_WIDTH - icon->width()) / 2, 4);
    layout->addChild(icon);
    tfTitle = TextFields::column(LIST_WIDTH, AppStrings::missions, MainScene::BODY_FONT, 14,
                                 ColorChanger::changeBrightness(HEADER_COLOR, 0.2), engine::HAlign::CENTER);
    tfTitle->setY(icon->y() + icon->height());
    layout->addChild(tfTitle);
    auto shadow = std::make_shared<engine::Quad>(LIST_WIDTH, SHADOW_HEIGHT, 0x000000);
    shadow->setVertexAlpha(0, 0.22);
    shadow->setVertexAlpha(1, 0.22);
    shadow->setVertexAlpha(2, 0);
    shadow->setVertexAlpha(3, 0);
    shadow->setY(HEADER_HEIGHT);
    shadow->setTouchable(false);
    layout->addChild(shadow);

    const double w = LIST_WIDTH;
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
    scroll->addChildAt(item, scroll->getChildIndex(spacer.get()));
    sizeSubs.push_back(item->addEventListener(MissionItem::SIZE_CHANGED, [this] { changeItemsPositions(); }));
    aMissionsItems.push_back(std::move(item));
    changeItemsPositions();
}

void MissionsPanel::changeItemsPositions() {
    double y = 0;
    for (const auto& item : aMissionsItems) {
        item->setY(y);
        y += item->getHeight();
    }
    backing->setSize(LIST_WIDTH, y);
    spacer->setY(y);
}

void MissionsPanel::checkMissionDataKeys() const {
    for (const auto& item : aMissionsItems) {
        const std::string key = item->getDataArrayKey();
        const auto same = std::count_if(aMissionsItems.begin(), aMissionsItems.end(),
                                        [&](const auto& other) { return other->getDataArrayKey() == key; });
        if (same > 1) throw std::logic_error(SAME_KEYS_ERROR);
    }
}

void MissionsPanel::start() {
    for (const auto& item : aMissionsItems) item->onStart();
}

bool MissionsPanel::hasNewAvailables() { return mainMissionItem->hasPrizes(); }

void MissionsPanel::show() {
    setVisible(true);
    if (GameDisplay::showAnimator)
        GameDisplay::showAnimator->showDisplayObject(layout, engine::Point{LIST_WIDTH / 2, SHOW_CENTRE_Y});
    for (const auto& item : aMissionsItems) item->onShow();
}

void MissionsPanel::hide() {
    setVisible(false);
    for (const auto& item : aMissionsItems) item->onHide();
}

void MissionsPanel::updateLang() {
    tfTitle->setText(AppStrings::missions);
    for (const auto& item : aMissionsItems) item->updateLang();
}

std::unique_ptr<IData> MissionsPanel::getData() {
    checkMissionDataKeys();
    auto data = std::make_unique<Data>(DATA_KEY);
    for (const auto& item : aMissionsItems) data->putArray(item->getDataArrayKey(), item->getDataArray());
    return data;
}

void MissionsPanel::setData(const IData* data) {
    if (!data) return;
    checkMissionDataKeys();
    for (const auto& item : aMissionsItems) item->setDataArray(data->getArray(item->getDataArrayKey()));
}

void MissionsPanel::onGameDisplaySizeChanged() {
    layout->setY(layout->y() + BANNER_SHIFT);
    scroll->setHeight(scroll->viewportHeight() - BANNER_SHIFT);
}

}  // namespace tallyhaven
