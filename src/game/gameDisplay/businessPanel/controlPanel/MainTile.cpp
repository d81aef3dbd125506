/*
 * Shows up to four lines of title and value, where a line is present or absent by being a child of
 * the tile or not. onShow() reads the figures from the business, places the lines and subscribes
 * to changes; onHide() ends the subscriptions. Each setter rewrites one value and flattens the
 * tile again, because the tile is kept as one drawing and would otherwise go on showing the old
 * text. placeLines() decides the height, so callers that add a line while the tile is shown also
 * report a size change.
 */
#include "game/gameDisplay/businessPanel/controlPanel/MainTile.h"

#include "engine/display/Quad.h"
#include "engine/display/TextField.h"
#include "game/AppStrings.h"
#include "game/gameDisplay/businessPanel/Business.h"
#include "game/gameDisplay/businessPanel/controlPanel/DecimalText.h"
#include "game/utils/Fonts.h"
#include "game/utils/LargeNumbers.h"

namespace tallyhaven {

namespace {
constexpr double TEXT_SIZE = 11;
constexpr std::uint32_t TITLE_COLOR = 0x5A5A5A;
constexpr std::uint32_t VALUE_COLOR = 0x1E1E1E;
constexpr std::uint32_t SEPARATOR_COLOR = 0xC2C2C2;
constexpr double SEPARATOR_MARGIN = 10;
}  // namespace

MainTile::MainTile(double width) : Tile(width) {
    // Centres the column: in a tile 237 wide it starts at (237 - 160) / 2 = 38.5.
    const double columnX = (width - COLUMN_WIDTH) / 2;
    for (std::size_t i = 0; i < aLines.size(); ++i) {
        aLines[i] = std::make_shared<engine::Sprite>();
        aLines[i]->setX(columnX);
        aTitles[i] = std::make_shared<engine::TextField>(COLUMN_WIDTH, LINE_HEIGHT, "", Fonts::BODY,
                                                         TEXT_SIZE, TITLE_COLOR);
        aTitles[i]->setWordWrap(false);
        aTitles[i]->setVAlign(engine::VAlign::CENTER);
        // Title and value share the same box; the value is set to the right edge, so the two meet
        // only if their texts together are wider than the column.
        aValues[i] = std::make_shared<engine::TextField>(COLUMN_WIDTH, LINE_HEIGHT, "", Fonts::BODY,
                                                         TEXT_SIZE, VALUE_COLOR);
        aValues[i]->setWordWrap(false);
        aValues[i]->setVAlign(engine::VAlign::CENTER);
        aValues[i]->setHAlign(engine::HAlign::RIGHT);
        aLines[i]->addChild(aTitles[i]);
        aLines[i]->addChild(aValues[i]);
    }
    separator = std::make_shared<engine::Quad>(width - 2 * SEPARATOR_MARGIN, 1, SEPARATOR_COLOR);
    separator->setX(SEPARATOR_MARGIN);
    addChild(separator);
    setTitles();
    // With no business yet only the profit line is placed, which already gives the tile a valid
    // height: 9 + 17 + 9 + 1 = 36.
    placeLines();
}

MainTile::~MainTile() = default;

// The separator is the lowest part, so its position from the last placeLines() gives the height.
double MainTile::getHeight() const {
    return separator->y() + separator->quadHeight();
}

// The unit is chosen from the unrounded time: 90 gives "1.5" in minutes, while 59.999 is still
// below a minute and prints as "60" in seconds.
std::string MainTile::getFillTimeText(double t) {
    if (t >= 60) return DecimalText::format(t / 60, 1) + " " + AppStrings::min;
    if (t >= 0.01) return DecimalText::format(t, 2) + " " + AppStrings::sec;
    return "< 0.01 " + AppStrings::sec;
}

bool MainTile::isLineShown(Line line) const {
    return aLines[line]->parent() == this;
}

void MainTile::setTitles() {
    aTitles[PROFIT_LINE]->setText(AppStrings::profit);
    aTitles[TIME_LINE]->setText(AppStrings::time);
    aTitles[AVERAGE_PROFIT_LINE]->setText(AppStrings::averageProfit);
    aTitles[OFFLINE_PROFIT_LINE]->setText(AppStrings::offlineProfit);
    flatten();
}

void MainTile::setProfit() {
    aValues[PROFIT_LINE]->setText("$ " + LargeNumbers::getStringOfNumber(business->getProfit()));
    flatten();
}

void MainTile::setTime() {
    aValues[TIME_LINE]->setText(getFillTimeText(business->getFillTimeInSec()));
    flatten();
}

void MainTile::setAverageProfit() {
    aValues[AVERAGE_PROFIT_LINE]->setText(
        "$ " + LargeNumbers::getStringOfNumber(business->getAverageProfit()) + " / " + AppStrings::sec);
    flatten();
}

void MainTile::setOfflineProfit() {
    aValues[OFFLINE_PROFIT_LINE]->setText(DecimalText::format(business->getOfflineProfitPercent(), 1) + "%");
    flatten();
}

// Time and average profit both depend on the manager, hence the repeated flag, whose order must
// match the Line enum. With a manager but no offline manager the lines stand at 9, 26 and 43, the
// separator at 60 + 9 = 69, and the height is 70.
void MainTile::placeLines() {
    const bool manager = business && business->isManagerUnlock();
    const bool offline = business && business->isOfflineManagerUnlock();
    const std::array<bool, 4> present{true, manager, manager, offline};
    double y = TOP;
    for (std::size_t i = 0; i < aLines.size(); ++i) {
        if (present[i]) {
            aLines[i]->setY(y);
            if (aLines[i]->parent() != this) addChild(aLines[i]);
            y += LINE_HEIGHT;
        } else if (aLines[i]->parent() == this) {
            removeChild(aLines[i].get());
        }
    }
    separator->setY(y + SEPARATOR_GAP);
    flatten();
}

void MainTile::onShow() {
    if (!business) return;
    setProfit();
    // Figures of absent lines are skipped here; the unlock handlers below fill them in before the
    // line appears.
    if (business->isManagerUnlock()) {
        setTime();
        setAverageProfit();
    }
    if (business->isOfflineManagerUnlock()) setOfflineProfit();
    placeLines();

    // Average profit depends on both profit and fill speed, so either event rewrites it.
    profitSub = business->addEventListener(Business::PROFIT_CHANGED, [this] {
        setProfit();
        setAverageProfit();
    });
    fillSpeedSub = business->addEventListener(Business::FILL_SPEED_CHANGED, [this] {
        setTime();
        setAverageProfit();
    });
    managerSub = business->addEventListener(Business::MANAGER_UNLOCK, [this] {
        setTime();
        setAverageProfit();
        placeLines();
        // Two more lines make the tile 34 higher, and the panel must move the tiles below it.
        dispatchSizeChanged();
    });
    offlineManagerSub = business->addEventListener(Business::OFFLINE_MANAGER_UNLOCK, [this] {
        setOfflineProfit();
        placeLines();
        dispatchSizeChanged();
    });
    offlineProfitSub =
        business->addEventListener(Business::OFFLINE_PROFIT_CHANGED, [this] { setOfflineProfit(); });
}

// A hidden tile does no work on changes; nothing is lost, as onShow() reads the figures afresh.
void MainTile::onHide() {
    profitSub.reset();
    fillSpeedSub.reset();
    managerSub.reset();
    offlineManagerSub.reset();
    offlineProfitSub.reset();
}

void MainTile::updateLang() {
    setTitles();
    if (!business) return;
    // These three values contain translated units or number names and are written again. The
    // offline share is a bare percentage and stays as it is.
    setProfit();
    setTime();
    setAverageProfit();
}

}  // namespace tallyhaven
