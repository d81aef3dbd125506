#pragma once
#include <array>
#include <memory>
#include <string>

#include "engine/core/Subscription.h"
#include "game/gameDisplay/missionsPanel/MissionItem.h"

namespace engine {
class Quad;
class Sprite;
class TextField;
}  // namespace engine

namespace tallyhaven {

class BundleForMissions;
class PointsCounter;
class StarPrize;
class StarsCounter;
class TextButton;

// The points ladder, the first row of the tasks panel. Five rungs of the points balance each win
// stars, which wait in the row until the player takes them all with "Get stars". Points are never
// spent: the ladder only looks at the balance. When one change of the balance reaches several
// rungs, all of them are passed at once and their stars pile up, so the points still needed are
// never shown below zero.
class MainMissionItem : public MissionItem {
  public:
    static inline const std::string DATA_ARRAY_KEY = "mainMissionKey";
    static constexpr int NUM_PRIZES = 5;
    static constexpr std::array<int, NUM_PRIZES> aNeedPoints{1500, 8000, 24000, 50000, 110000};
    static constexpr std::array<int, NUM_PRIZES> aPrizes{5, 7, 10, 12, 15};
    static constexpr double BAND_HEIGHT = 73;
    static constexpr double BAND_LINE_X = 107;
    static constexpr double NEXT_PRIZE_OFFSET = 70;
    static constexpr double BUTTON_HEIGHT = 22;
    static constexpr double BUTTON_MIN_WIDTH = 40;
    static constexpr double BUTTON_RIGHT_MARGIN = 15;

    // The bundle must outlive the row.
    MainMissionItem(const BundleForMissions& bundle, double rowWidth);
    ~MainMissionItem() override;

    // True while won stars wait to be taken.
    bool hasPrizes() const { return receivedStarsNum != 0; }
    int getCurNumPrize() const { return curNumPrize; }
    int getReceivedStarsNum() const { return receivedStarsNum; }

    void onStart() override;
    void updateLang() override;
    double getHeight() const override { return rowHeight; }
    // [curNumPrize, receivedStarsNum].
    DataArray getDataArray() const override;
    // Takes both as they are, unless the rung is not a whole number from 0 to 5 or the waiting
    // stars are not a whole number from 0 up: then the ladder stays at its start.
    void setDataArray(const DataArray* array) override;
    std::string getDataArrayKey() const override { return DATA_ARRAY_KEY; }

    const std::shared_ptr<TextButton>& getPrizeButton() const { return bGetPrize; }
    const std::shared_ptr<StarPrize>& getNextPrize() const { return nextPrize; }
    const std::shared_ptr<StarPrize>& getReceivedPrize() const { return receivedPrize; }
    const std::shared_ptr<engine::TextField>& getPointsField() const { return tfPointsNum; }
    const std::shared_ptr<engine::TextField>& getNeedField() const { return tfNeedNum; }
    const std::shared_ptr<engine::TextField>& getTitleField() const { return tfTitle; }

  private:
    // A coloured box around a one-line label, 18 units wider than its text.
    struct LabelBox {
        std::shared_ptr<engine::Sprite> box;
        std::shared_ptr<engine::Quad> back;
        std::shared_ptr<engine::TextField> tf;
    };
    LabelBox makeLabelBox(std::uint32_t color);
    void setLabel(const LabelBox& label, const std::string& text);
    void onPointsChanged();
    void onGetPrize();
    void redrawFigures();
    void layOut();

    PointsCounter& pointsCounter;
    StarsCounter& starsCounter;
    double rowWidth;
    double rowHeight = 0;
    int curNumPrize = 0;
    int receivedStarsNum = 0;
    std::shared_ptr<engine::TextField> tfTitle;
    std::shared_ptr<engine::TextField> tfDescription;
    std::shared_ptr<engine::Quad> band;
    std::shared_ptr<engine::Quad> bandLine;
    std::shared_ptr<engine::TextField> tfYourPoints;
    std::shared_ptr<engine::TextField> tfPointsNum;
    LabelBox nextAwardBox;
    std::shared_ptr<StarPrize> nextPrize;
    std::shared_ptr<engine::TextField> tfNeedPoints;
    std::shared_ptr<engine::TextField> tfNeedNum;
    LabelBox receivedBox;
    std::shared_ptr<StarPrize> receivedPrize;
    std::shared_ptr<TextButton> bGetPrize;
    std::shared_ptr<engine::Quad> separatorLine;
    engine::Subscription pointsSub;
    engine::Subscription clickSub;
};

}  // namespace tallyhaven
