#pragma once
#include <memory>
#include <string>
#include <vector>

#include "game/gameDisplay/bottomPanel/IPanelForBottomPanel.h"
#include "game/saveSystem/IObjectWithData.h"
#include "game/updateLangSystem/IObjectWithSeveralLangs.h"
#include "game/utils/ListPanel.h"

namespace tallyhaven {

class BundleForMissions;
class MainMissionItem;
class MissionItem;

// The tasks panel of the bottom bar: over a dark veil, under a blue-to-teal header, a scrolling
// list of the points ladder and the twelve tasks. It tells the bar whether stars wait on the
// ladder, and keeps every row's state in one record, one array a row in list order.
class MissionsPanel : public ListPanel,
                      public IPanelForBottomPanel,
                      public IObjectWithSeveralLangs,
                      public IObjectWithData {
  public:
    static inline const std::string DATA_KEY = "missionsPanelData";
    static inline const std::string SAME_KEYS_ERROR =
        "MissionsPanel: 2 or more missions have same dataArrayKey.";
    static constexpr std::uint32_t HEADER_COLOR = 0x1C9AC8;

    // The bundle must outlive the panel.
    MissionsPanel(double gameWidth, ShowAnimator& showAnimator, const BundleForMissions& bundle);
    ~MissionsPanel() override;

    // Appends a row to the list (the constructor adds the catalogue this way) and stacks again.
    void addMissionItem(std::shared_ptr<MissionItem> item);
    // Once, when play starts, after the load: every open task starts watching.
    void start();

    bool hasNewAvailables() override;
    void show() override;
    void hide() override;
    void updateLang() override;

    std::unique_ptr<IData> getData() override;
    void setData(const IData* data) override;
    std::string getDataKey() const override { return DATA_KEY; }

    const std::vector<std::shared_ptr<MissionItem>>& getMissionsItems() const { return aMissionsItems; }
    MainMissionItem& getMainMissionItem() const { return *mainMissionItem; }

  private:
    void checkMissionDataKeys() const;

    std::vector<std::shared_ptr<MissionItem>> aMissionsItems;
    std::shared_ptr<MainMissionItem> mainMissionItem;
};

}  // namespace tallyhaven
