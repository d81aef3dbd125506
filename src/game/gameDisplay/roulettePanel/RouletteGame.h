#pragma once
#include <array>
#include <string>
#include <vector>

#include "engine/core/EventDispatcher.h"
#include "game/saveSystem/IObjectWithDataArray.h"

namespace engine {
class Random;
}

namespace tallyhaven {

class MoneyCounter;

// The rules of the five-reel card roulette. The next combination (one card of 1 to 10 per slot) is
// drawn in advance; the player sees a few candidates per slot, bids a share of the balance, spins
// and is paid a multiple of the bid for two pairs or better. After each spin the combination must
// be drawn anew before the next one.
class RouletteGame : public engine::EventDispatcher, public IObjectWithDataArray {
  public:
    static inline const std::string UNLOCK = "unlock";
    static inline const std::string BID_CHANGED = "bidChanged";
    static inline const std::string START_PLAY = "startPlay";
    static inline const std::string FINISH_PLAY = "finishPlay";
    static inline const std::string PLAY_READY = "playReady";
    static inline const std::string WIN = "win";
    static inline const std::string FAIL = "fail";

    static inline const std::string DATA_ARRAY_KEY = "rouletteGameKey";
    static constexpr int NUM_SLOTS = 5;
    static constexpr int NUM_CARDS = 10;

    using Combination = std::array<int, NUM_SLOTS>;
    using Variants = std::array<std::vector<int>, NUM_SLOTS>;

    // The money counter and the random source must outlive the game.
    RouletteGame(MoneyCounter& moneyCounter, engine::Random& random);

    void unlock();
    bool isUnlock() const { return m_isUnlock; }

    // A share of the shown balance (10, 25, 50 or 100 percent) becomes the bid; ignored during a spin.
    void onBidClick(double percent);
    // Pays the bid and starts the spin; ignored while spinning, before the variants are updated,
    // with a bid below 1 or when the balance does not cover it.
    void onPlayClick();
    // Draws the next combination; ignored while spinning.
    void onUpdateVariantsClick();
    // The reels have stopped: pays the prize and tells whether the spin won. Ignored unless a spin
    // is running, so a second call never pays the same prize twice.
    void onCompleteSwitch();

    // Two candidates for slots 0 and 1, three for slots 2 to 4, each list holding its slot's card
    // of the combination. Drawn afresh at each call.
    Variants getVariants();

    double getBid() const { return bid; }
    double getPrize() const { return prize; }
    const Combination& getCombination() const { return combination; }
    bool isStarted() const { return m_isStarted; }
    bool isPlayReady() const { return m_isPlayReady; }
    bool isWinCombination() const { return m_isWinCombination; }
    // The paying slots of the last paying combination, ascending.
    const std::vector<int>& getWinNums() const { return aWinNums; }

    DataArray getDataArray() const override;
    void setDataArray(const DataArray* array) override;
    std::string getDataArrayKey() const override { return DATA_ARRAY_KEY; }

  private:
    int nearest(double x) const;
    int drawCard();
    int randomPosition(int n);
    void drawCombination();
    void generatePrize();

    MoneyCounter& moneyCounter;
    engine::Random& random;
    double bid = 0;
    double prize = 0;
    Combination combination{1, 1, 1, 1, 1};
    bool m_isStarted = false;
    bool m_isPlayReady = true;
    bool m_isUnlock = false;
    bool m_isWinCombination = false;
    std::vector<int> aWinNums;
};

}  // namespace tallyhaven
