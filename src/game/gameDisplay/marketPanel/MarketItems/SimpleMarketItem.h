#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Subscription.h"
#include "game/gameDisplay/marketPanel/MarketItem.h"
#include "game/utils/TapFilter.h"

namespace engine {
class Event;
class Image;
class Quad;
class TextField;
}  // namespace engine

namespace tallyhaven {

class CachedLayer;
class StarsCounter;
class TextButton;

// A shop row bought with stars: the icon on the left; the title, the description and the cost line
// ("Cost:", a star and the price) beside it; the buy button at the right of the cost line, or,
// once bought, the bought mark in its place; and an optional separator under the row.
//
// The row grows downwards with its description: changeDescription moves everything under it and
// announces SIZE_CHANGED.
class SimpleMarketItem : public MarketItem {
  public:
    static constexpr double ICON_COLUMN = 50;
    static constexpr double TEXT_X = 55;
    static constexpr double TITLE_Y = 11;
    static constexpr double DESCRIPTION_MARGIN = 70;
    static constexpr double COST_GAP = 13;
    static constexpr double COST_LINE_HEIGHT = 18;
    static constexpr double STAR_GAP = 8;
    static constexpr double PRICE_GAP = 3;
    static constexpr double BUTTON_RIGHT = 14;
    static constexpr double BUTTON_PADDING = 22;
    static constexpr double BUTTON_MIN_WIDTH = 45;
    static constexpr double BUTTON_HEIGHT = 24;
    static constexpr double SEPARATOR_GAP = 19;
    static constexpr double SEPARATOR_HEIGHT = 0.77;
    static constexpr std::uint32_t BUTTON_COLOR = 0x4DB105;
    static constexpr std::uint32_t BUTTON_PRESSED_COLOR = 0x398304;
    static constexpr std::uint32_t BUTTON_LOCKED_COLOR = 0xC3C3C3;

    SimpleMarketItem(double width, const std::string& icon, const std::string& title,
                     const std::string& description, int price, bool separator = false);
    ~SimpleMarketItem() override;

    // Cost line top + its height + the gap to the separator + the separator, with or without one.
    double getHeight() const override;
    void updateLang() override;

    // What the player sees, for tests.
    const std::shared_ptr<engine::TextField>& getTitle() const { return tfTitle; }
    const std::shared_ptr<engine::TextField>& getDescription() const { return tfDescription; }
    // The cost label, which a bought boost uses as its status line.
    const std::shared_ptr<engine::TextField>& getCostText() const { return tf1; }
    const std::shared_ptr<engine::TextField>& getPriceText() const { return tfPrice; }
    const std::shared_ptr<engine::Image>& getStarIcon() const { return star; }
    // Null once the row is bought outright.
    const std::shared_ptr<TextButton>& getButton() const { return button; }
    // Null until the row is bought outright.
    const std::shared_ptr<engine::Image>& getBoughtMark() const { return boughtMark; }
    const std::shared_ptr<engine::Quad>& getSeparator() const { return separator; }
    int getStarCost() const { return starCost; }

  protected:
    void changeTitle(const std::string& text);
    void changeDescription(const std::string& text);
    // Takes the button apart and shows the bought mark where it stood.
    virtual void setBought();
    virtual bool isBought() const { return bought; }
    void lockButton();
    void unlockButton();
    // Keeps the button grey while the stars are short of the price, from now until
    // stopFollowingStars (or setBought).
    void followStars(StarsCounter& stars);
    void stopFollowingStars();
    // A tap on the button (whether it looks locked or not); each row checks its own condition.
    virtual void onButtonTouch() {}

    // For the timed boosts, which keep their button: a new label, the button sized to it and
    // aligned to the right edge again.
    void setButtonLabel(const std::string& label);
    // The cost line as "Cost: " with the star and the price after it.
    void showCost();
    // The cost line as a plain text in place of the price (the boosts' status).
    void showStatus(const std::string& text);

    int starCost;
    std::shared_ptr<engine::TextField> tfTitle;

  private:
    void placeBelowDescription();
    void placeButton();
    double costLineMiddle() const;

    double rowWidth;
    bool bought = false;
    std::shared_ptr<CachedLayer> look;
    std::shared_ptr<engine::Image> icon;
    std::shared_ptr<engine::TextField> tfDescription;
    std::shared_ptr<engine::Sprite> costLine;
    std::shared_ptr<engine::TextField> tf1;
    std::shared_ptr<engine::Image> star;
    std::shared_ptr<engine::TextField> tfPrice;
    std::shared_ptr<TextButton> button;
    std::shared_ptr<engine::Image> boughtMark;
    std::shared_ptr<engine::Quad> separator;
    TapFilter tap;
    engine::Subscription buttonSub, starsSub;
};

}  // namespace tallyhaven
