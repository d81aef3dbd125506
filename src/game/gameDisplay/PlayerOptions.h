#pragma once
#include <memory>
#include <string>

#include "engine/core/EventDispatcher.h"
#include "game/saveSystem/IObjectWithData.h"

namespace tallyhaven {

// What the player chooses about the game's look and controls: the display size, how many levels an
// Upgrade tap buys and how large numbers are written.
//
// The store holds numbers, flags and arrays, not words, so the two choices of a kind are kept as
// their place in their list: "displaySize" 0 auto, 1 normal, 2 large; "notation" 0 letters,
// 1 scientific, 2 engineering. "buyAmount" is the number of levels itself, 0 for Max. A key that is
// missing, unknown or of the wrong kind takes its default and leaves the other keys as they are.
class PlayerOptions : public engine::EventDispatcher, public IObjectWithData {
  public:
    enum class DisplaySize { Auto, Normal, Large };
    enum class Notation { Letters, Scientific, Engineering };

    static inline const std::string DATA_KEY = "playerOptions";
    static inline const std::string DISPLAY_SIZE_CHANGED = "displaySizeChanged";
    static inline const std::string BUY_AMOUNT_CHANGED = "buyAmountChanged";
    static inline const std::string NOTATION_CHANGED = "notationChanged";

    // Buy as many levels as the balance pays for.
    static constexpr int BUY_MAX = 0;

    DisplaySize getDisplaySize() const { return displaySize; }
    void setDisplaySize(DisplaySize value);

    // 1, 10, 100 or BUY_MAX.
    int getBuyAmount() const { return buyAmount; }
    // Any other amount is refused (std::invalid_argument): the switch offers only these four.
    void setBuyAmount(int value);
    // The amount the switch shows after `amount`: 1, 10, 100, Max, and round again.
    static int nextBuyAmount(int amount);
    static bool isBuyAmount(int amount);

    Notation getNotation() const { return notation; }
    void setNotation(Notation value);

    std::unique_ptr<IData> getData() override;
    void setData(const IData* data) override;
    std::string getDataKey() const override { return DATA_KEY; }

  private:
    DisplaySize displaySize = DisplaySize::Auto;
    int buyAmount = 1;
    Notation notation = Notation::Letters;
};

}  // namespace tallyhaven
