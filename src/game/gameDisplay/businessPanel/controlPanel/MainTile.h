#pragma once
#include <array>
#include <memory>
#include <string>

#include "engine/core/Subscription.h"
#include "game/gameDisplay/businessPanel/controlPanel/Tile.h"

namespace engine {
class Quad;
class TextField;
}  // namespace engine

namespace tallyhaven {

// The business's figures: profit per line always; fill time and income per second once a manager
// fills the line; the offline share once the offline manager is hired. The present lines stand
// one under the other, in that order, with a faint separator under the last.
class MainTile : public Tile {
  public:
    enum Line { PROFIT_LINE = 0, TIME_LINE = 1, AVERAGE_PROFIT_LINE = 2, OFFLINE_PROFIT_LINE = 3 };
    static constexpr double COLUMN_WIDTH = 160;
    static constexpr double LINE_HEIGHT = 17;
    static constexpr double TOP = 9;
    static constexpr double SEPARATOR_GAP = 9;

    explicit MainTile(double width);
    ~MainTile() override;

    // To the bottom of the separator.
    double getHeight() const override;
    void onShow() override;
    void onHide() override;
    void updateLang() override;

    // The fill time as the tile writes it: minutes from a minute up, else seconds to two decimals,
    // and "< 0.01 sec" below that.
    static std::string getFillTimeText(double seconds);

    bool isLineShown(Line line) const;
    const std::shared_ptr<engine::TextField>& getValueField(Line line) const { return aValues[line]; }
    const std::shared_ptr<engine::Sprite>& getLine(Line line) const { return aLines[line]; }

  private:
    void setProfit();
    void setTime();
    void setAverageProfit();
    void setOfflineProfit();
    void setTitles();
    // Shows the lines the business has, one under the other, and the separator under them.
    void placeLines();

    std::array<std::shared_ptr<engine::Sprite>, 4> aLines;
    std::array<std::shared_ptr<engine::TextField>, 4> aTitles;
    std::array<std::shared_ptr<engine::TextField>, 4> aValues;
    std::shared_ptr<engine::Quad> separator;
    engine::Subscription profitSub, fillSpeedSub, managerSub, offlineManagerSub, offlineProfitSub;
};

}  // namespace tallyhaven
