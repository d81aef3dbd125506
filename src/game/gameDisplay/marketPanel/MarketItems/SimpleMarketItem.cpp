/*
 * Builds and lays out a shop row: picture, title, description, cost line and a button whose taps
 * go to onButtonTouch. The layout runs downwards, each part placed from the measured height of the
 * one above, so a changed text has to pass through placeBelowDescription to move what lies under
 * it. The cost line shows either the price or a status, both using the same text field. An
 * outright purchase swaps the button for a mark, after which locking, unlocking and relabelling do
 * nothing.
 */
#include "game/gameDisplay/marketPanel/MarketItems/SimpleMarketItem.h"

#include <algorithm>

#include "engine/display/Image.h"
#include "engine/display/Quad.h"
#include "engine/display/TextField.h"
#include "engine/input/TouchEvent.h"
#include "game/AppStrings.h"
#include "game/gameDisplay/StarsCounter.h"
#include "game/utils/CachedLayer.h"
#include "game/utils/Fonts.h"
#include "game/utils/Pictures.h"
#include "game/utils/TextButton.h"
#include "game/utils/TextFields.h"

namespace tallyhaven {

namespace {
constexpr double ICON_Y = 9;
constexpr double TITLE_SIZE = 14;
constexpr double DESCRIPTION_SIZE = 11;
constexpr double DESCRIPTION_GAP = 2;
constexpr double COST_SIZE = 11;
// Larger than the label beside it, so showCost centres the two texts separately.
constexpr double PRICE_SIZE = 17;
constexpr double STAR_SIZE = 15;
constexpr double BUTTON_TEXT_SIZE = 12;
constexpr std::uint32_t TITLE_COLOR = 0x1E1E1E;
constexpr std::uint32_t DESCRIPTION_COLOR = 0x7C7C7C;
constexpr std::uint32_t COST_COLOR = 0x4A4A4A;
constexpr std::uint32_t PRICE_COLOR = 0x2B2B2B;
constexpr std::uint32_t SEPARATOR_COLOR = 0x000000;
constexpr double SEPARATOR_ALPHA = 0.15;
}  // namespace

SimpleMarketItem::SimpleMarketItem(double width, const std::string& iconName, const std::string& title,
                                   const std::string& description, int price, bool withSeparator)
    : starCost(price), rowWidth(width) {
    // Everything but the button is kept as one picture, drawn again only when a text changes.
    look = std::make_shared<CachedLayer>();
    look->setTouchable(false);
    addChild(look);
    icon = std::make_shared<engine::Image>(Pictures::get(iconName));
    icon->setPosition((ICON_COLUMN - icon->width()) / 2, ICON_Y);
    icon->setTouchable(false);
    look->addChild(icon);

    tfTitle = TextFields::column(width - TEXT_X, title, Fonts::BODY, TITLE_SIZE, TITLE_COLOR);
    tfTitle->setPosition(TEXT_X, TITLE_Y);
    look->addChild(tfTitle);

    tfDescription = TextFields::column(width - DESCRIPTION_MARGIN, description, Fonts::BODY, DESCRIPTION_SIZE,
                                       DESCRIPTION_COLOR);
    tfDescription->setX(TEXT_X);
    look->addChild(tfDescription);

    costLine = std::make_shared<engine::Sprite>();
    costLine->setTouchable(false);
    costLine->setX(TEXT_X);
    look->addChild(costLine);
    tf1 = TextFields::line("", Fonts::BODY, COST_SIZE, COST_COLOR);
    costLine->addChild(tf1);
    star = std::make_shared<engine::Image>(Pictures::get("star"));
    // Scales the star to 15 wide whatever the picture's own size: one 60 wide gets a scale of
    // 0.25.
    star->setScale(STAR_SIZE / star->width());
    costLine->addChild(star);
    // The price in the body type, as every other figure of the row.
    tfPrice = TextFields::line(std::to_string(price), Fonts::BODY, PRICE_SIZE, PRICE_COLOR);
    costLine->addChild(tfPrice);

    button = TextButton::make(BUTTON_COLOR, BUTTON_PRESSED_COLOR, BUTTON_LOCKED_COLOR, 0xFFFFFF, 0xFFFFFF,
                              BUTTON_TEXT_SIZE);
    button->tf->setWordWrap(false);
    // The button sits beside `look`, not in it, so it is not part of the kept picture.
    addChild(button);
    // A finger that drags the list from the button is scrolling, not buying.
    buttonSub = button->addEventListener(engine::TouchEvent::TOUCH, [this](engine::Event& e) {
        if (tap.isTap(static_cast<engine::TouchEvent&>(e), button.get())) onButtonTouch();
    });

    // The separator gets no y here; placeBelowDescription sets it once the heights are known.
    if (withSeparator) {
        separator = std::make_shared<engine::Quad>(width, SEPARATOR_HEIGHT, SEPARATOR_COLOR);
        separator->setAlpha(SEPARATOR_ALPHA);
        separator->setTouchable(false);
        look->addChild(separator);
    }

    // The order matters: the label fixes the button's width, and the last call then puts the cost
    // line, button and separator at their final heights.
    showCost();
    setButtonLabel(AppStrings::buy);
    placeBelowDescription();
}

SimpleMarketItem::~SimpleMarketItem() = default;

// The separator's height is counted even in a row without one, so both kinds are spaced alike.
double SimpleMarketItem::getHeight() const {
    return costLine->y() + COST_LINE_HEIGHT + SEPARATOR_GAP + SEPARATOR_HEIGHT;
}

double SimpleMarketItem::costLineMiddle() const {
    return costLine->y() + COST_LINE_HEIGHT / 2;
}

// Each y is read by the next line, so the order must stay from top to bottom. A title box ending
// at 30 puts the description at 30 + 2 = 32.
void SimpleMarketItem::placeBelowDescription() {
    tfDescription->setY(tfTitle->y() + tfTitle->boxHeight() + DESCRIPTION_GAP);
    costLine->setY(tfDescription->y() + tfDescription->boxHeight() + COST_GAP);
    placeButton();
    if (separator) separator->setY(costLine->y() + COST_LINE_HEIGHT + SEPARATOR_GAP);
}

void SimpleMarketItem::placeButton() {
    // The right edge is the fixed one, so a wider button grows to the left.
    if (button)
        button->setPosition(rowWidth - BUTTON_RIGHT - button->getBackWidth(),
                            costLineMiddle() - BUTTON_HEIGHT / 2);
    // Only the height is set; the mark keeps the x that setBought gave it.
    if (boughtMark) boughtMark->setY(costLineMiddle() - boughtMark->height() / 2);
}

// Moves nothing by itself. A title of another height needs changeDescription or
// placeBelowDescription afterwards, as the updateLang methods of the derived rows do.
void SimpleMarketItem::changeTitle(const std::string& text) {
    tfTitle->setText(text);
}

// Announces SIZE_CHANGED on each call, even when the height stays the same, so a caller that
// updates often should first check that its text has changed.
void SimpleMarketItem::changeDescription(const std::string& text) {
    tfDescription->setText(text);
    placeBelowDescription();
    dispatchEventWith(SIZE_CHANGED);
}

// Fits the button to its label but never below BUTTON_MIN_WIDTH, then places it again because its
// x depends on the width. A bought row has no button and returns at once.
void SimpleMarketItem::setButtonLabel(const std::string& label) {
    if (!button) return;
    button->tf->setText(label);
    const double width = std::max(BUTTON_MIN_WIDTH, button->tf->textBounds().width + BUTTON_PADDING);
    if (width != button->getBackWidth() || button->getBackHeight() != BUTTON_HEIGHT)
        button->setWidthAndHeight(width, BUTTON_HEIGHT);
    button->update();
    placeButton();
}

// Also undoes showStatus: it puts the label back and shows the star and price again. The positions
// come from the measured label, whose width changes with the language.
void SimpleMarketItem::showCost() {
    tf1->setText(AppStrings::cost + ": ");
    const auto label = tf1->textBounds();
    star->setVisible(true);
    tfPrice->setVisible(true);
    tf1->setY((COST_LINE_HEIGHT - label.height) / 2);
    star->setPosition(label.x + label.width + STAR_GAP, (COST_LINE_HEIGHT - star->height()) / 2);
    const auto price = tfPrice->textBounds();
    // Taking off price.x makes the figures themselves, not their field, start PRICE_GAP after the
    // star. With the star ending at 60 and price.x at 2, the field goes to 58 + PRICE_GAP.
    tfPrice->setPosition(star->x() + star->width() + PRICE_GAP - price.x,
                         (COST_LINE_HEIGHT - price.height) / 2);
}

// The star and price are hidden, not removed, so that showCost can bring them back.
void SimpleMarketItem::showStatus(const std::string& text) {
    tf1->setText(text);
    tf1->setY((COST_LINE_HEIGHT - tf1->textBounds().height) / 2);
    star->setVisible(false);
    tfPrice->setVisible(false);
}

// Final for the row: nothing here makes a new button. A second call returns early, so there is
// only one mark.
void SimpleMarketItem::setBought() {
    if (bought) return;
    bought = true;
    stopFollowingStars();
    // Read before the button goes, since the mark is centred where the button was. A button at 200
    // and 60 wide gives 230, and a mark 20 wide then starts at 220.
    const double middle = button ? button->x() + button->getBackWidth() / 2 : rowWidth - BUTTON_RIGHT;
    buttonSub.reset();
    if (button) {
        button->removeFromParent();
        button->destroy();
        button.reset();
    }
    boughtMark = std::make_shared<engine::Image>(Pictures::get("markBought"));
    boughtMark->setTouchable(false);
    boughtMark->setX(middle - boughtMark->width() / 2);
    look->addChild(boughtMark);
    // With the button gone, this call only gives the mark its height.
    placeButton();
}

// Safe to repeat and to call after the purchase, because a missing or already locked button is
// left alone.
void SimpleMarketItem::lockButton() {
    if (button && button->getIsUnlock()) button->lock();
}

void SimpleMarketItem::unlockButton() {
    if (button && !button->getIsUnlock()) button->unlock();
}

// Keeps the button unlocked exactly while the stars cover the price: at a price of 12, 12 stars
// unlock it and 11 lock it. The counter is held by reference, so it must outlive the subscription.
void SimpleMarketItem::followStars(StarsCounter& stars) {
    auto test = [this, &stars] {
        if (stars.getStarsInfo() >= starCost)
            unlockButton();
        else
            lockButton();
    };
    // The event only tells of later changes, so the present count is tested once by hand.
    test();
    starsSub = stars.addEventListener(StarsCounter::STARS_CHANGED, test);
}

void SimpleMarketItem::stopFollowingStars() {
    starsSub.reset();
}

void SimpleMarketItem::updateLang() {
    // An outright purchase keeps showing its price after it is bought.
    showCost();
    // Has no effect once the button has been replaced by the mark.
    setButtonLabel(AppStrings::buy);
}

}  // namespace tallyhaven
