#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Subscription.h"
#include "engine/display/Sprite.h"

namespace engine {
class Shape;
class TextField;
}  // namespace engine

namespace tallyhaven {

class BuySellGame;
class SoundPlayer;
class TextButton;

// The gold trading game on screen: title and description, the chart of the recent rates with the
// purchase rate marked, the current rate and the gain, the gold held, the money spent and the
// profit, the seconds left to sell, and "Buy" or "Sell" beside "Skip 10 sec". While paused (its
// panel hidden) it stops following the rate, the gold and the seconds; resuming brings it up to
// date at once.
class BuySellGameView : public engine::Sprite {
  public:
    static constexpr double WIDTH = 224;
    static constexpr std::uint32_t BUY_COLOR = 0x32A719;
    static constexpr std::uint32_t SKIP_COLOR = 0xF7C007;
    static constexpr std::uint32_t SKIP_TEXT_COLOR = 0x483802;
    static constexpr std::uint32_t GAIN_COLOR = 0x55CB00;
    static constexpr std::uint32_t LOSS_COLOR = 0xFF730D;
    static constexpr std::uint32_t SECONDS_COLOR = 0xF7C007;
    static constexpr std::uint32_t BUY_RATE_LINE_COLOR = 0x003C04;
    // The chart: 177 / 32.5 units a step, 125 units for the whole span drawn at 0.4 of its height.
    static constexpr double CHART_STEP = 177 / 32.5;
    static constexpr double CHART_HEIGHT = 125 * 0.4;
    static constexpr double BUY_RATE_LINE_LENGTH = 19 * 177 / 32.5;

    // The sound player and the game must outlive the view.
    BuySellGameView(SoundPlayer& soundPlayer, BuySellGame& game, const std::string& title,
                    const std::string& description);
    ~BuySellGameView() override;

    void updateLang(const std::string& title, const std::string& description);
    void pause();
    void resume();

    // "$ 20.56": cut, not rounded, to two decimals without trailing zeros below 1000; the game's
    // number format from 1000 on.
    static std::string rateText(double rate);
    // "1.25": cut to two decimals without trailing zeros.
    static std::string cutToTwoDecimals(double value);

    const std::shared_ptr<TextButton>& getBuyButton() const { return bBuy; }
    const std::shared_ptr<TextButton>& getSellButton() const { return bSell; }
    const std::shared_ptr<TextButton>& getSkipButton() const { return bSkip; }
    const std::shared_ptr<engine::TextField>& getRate() const { return tfRate; }
    const std::shared_ptr<engine::TextField>& getGain() const { return tfGain; }
    const std::shared_ptr<engine::TextField>& getProfit() const { return tfProfit; }
    const std::shared_ptr<engine::TextField>& getPieces() const { return tfPieces; }
    const std::shared_ptr<engine::TextField>& getSpent() const { return tfSpent; }
    const std::shared_ptr<engine::TextField>& getSeconds() const { return tfSeconds; }
    const std::shared_ptr<engine::TextField>& getTitle() const { return tfTitle; }
    const std::shared_ptr<engine::TextField>& getDescription() const { return tfDescription; }
    const std::shared_ptr<engine::Shape>& getChart() const { return chart; }

  private:
    void build();
    void buildChart();
    void buildColumn();
    void buildButtons();
    void listen();
    void onRateChanged();
    void onItemsChanged();
    void onTimeForSellChanged();
    void drawChart();
    void showPieces();
    void setInfo(engine::TextField& tf, const std::string& text);
    engine::Rect infoBox;
    double figuresBottom = 0;
    void showSeconds();
    void placeButtons();

    SoundPlayer& soundPlayer;
    BuySellGame& game;
    bool paused = false;
    double lastSeconds = 50;
    std::shared_ptr<engine::TextField> tfTitle, tfDescription;
    std::shared_ptr<engine::Sprite> chartArea;
    std::shared_ptr<engine::Shape> chart;
    std::shared_ptr<engine::TextField> tfRateCaption, tfRate, tfGain;
    std::shared_ptr<engine::TextField> tfPieces, tfSpent, tfProfit, tfSeconds;
    std::shared_ptr<TextButton> bBuy, bSell, bSkip;
    std::vector<engine::Subscription> buttonSubs;
    // Followed only while the view is not paused.
    std::vector<engine::Subscription> gameSubs;
    engine::Subscription allChangedSub;
};

}  // namespace tallyhaven
