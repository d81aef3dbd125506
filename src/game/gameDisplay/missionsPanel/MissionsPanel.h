#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Subscription.h"
#include "engine/display/Sprite.h"
#include "game/gameDisplay/bottomPanel/IPanelForBottomPanel.h"
#include "game/saveSystem/IObjectWithData.h"
#include "game/updateLangSystem/IObjectWithSeveralLangs.h"

namespace engine {
class Quad;
class ScrollContainer;
class TextField;
}  // namespace engine

namespace tallyhaven {

class BundleForMissions;
class MainMissionItem;
class MissionItem;

// The tasks panel of the bottom bar: over a dark veil, under a blue-to-teal header, a scrolling
// list of the points ladder and the twelve tasks. It tells the bar whether stars wait on the
// ladder, and keeps every row's state in one record, one array a row in list order.
class MissionsPanel : public engine::Sprite,
                      public IPanelForBottomPanel,
                      public IObjectWithSeveralLangs,
                      public IObjectWithData {
  public:
    static inline const std::string DATA_KEY = "missionsPanelData";
    static inline const std::string SAME_KEYS_ERROR = "MissionsPanel: 2 or more missions have same dataArrayKey.";
    static constexpr double LIST_WIDTH = 260;
    static constexpr double LAYOUT_Y = 71;
    static constexpr double HEADER_HEIGHT = 65;
    static constexpr double LIST_HEIGHT = 358;
    static constexpr double SPACER_HEIGHT = 16;
    static constexpr double BANNER_SHIFT = 45;
    static constexpr double BACKDROP_ALPHA = 163.0 / 255;
    static constexpr std::uint32_t HEADER_COLOR = 0x1C9AC8;
    static constexpr std::uint32_t BACKING_COLOR = 0xE9E9E9;

    // The bundle must outlive the panel.
    MissionsPanel(double gameWidth, const BundleForMissions& bundle);
    ~MissionsPanel() override;

    // Appends a row to the list (the constructor adds the catalogue this way) and stacks again.
    void addMissionItem(std::shared_ptr<MissionItem> item);
    // Once, when play starts, after the load: every open task starts watching.
    void start();
    void onGameDisplaySizeChanged();

    bool hasNewAvailables() override;
    void show() override;
    void hide() override;
    void updateLang() override;

    std::unique_ptr<IData> getData() override;
    void setData(const IData* data) override;
    std::string getDataKey() const override { return DATA_KEY; }

    const std::vector<std::shared_ptr<MissionItem>>& getMissionsItems() const { return aMissionsItems; }
    MainMissionItem& getMainMissionItem() const { return *mainMissionItem; }
    const std::shared_ptr<engine::Sprite>& getLayout() const { return layout; }
    const std::shared_ptr<engine::ScrollContainer>& getScroll() const { return scroll; }
    const std::shared_ptr<engine::Quad>& getBacking() const { return backing; }
    const std::shared_ptr<engine::Quad>& getSpacer() const { return spacer; }
    const std::shared_ptr<engine::TextField>& getTitle() const { return tfTitle; }

  private:
    void changeItemsPositions();
    void checkMissionDataKeys() const;

    std::vector<std::shared_ptr<MissionItem>> aMissionsItems;
    std::shared_ptr<MainMissionItem> mainMissionItem;
    std::vector<engine::Subscription> sizeSubs;
    std::shared_ptr<engine::Sprite> layout;
    std::shared_ptr<engine::TextField> tfTitle;
    std::shared_ptr<engine::ScrollContainer> scroll;
    std::shared_ptr<engine::Quad> backing;
    std::shared_ptr<engine::Quad> spacer;
};

}  // namespace tallyhaven
