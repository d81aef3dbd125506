/*
 * Shows the gold trading game and passes button clicks on to it. The view holds no trading state:
 * a click calls the game, the game changes and sends events, and the handlers read the new figures
 * back into the texts, the buttons and the chart. The layout is built from top to bottom, each
 * part measuring the one before it. While paused, the view drops its step and trade subscriptions,
 * and resume reads the game afresh before it listens again.
 */
#include "game/gameDisplay/buySellPanel/BuySellGameView.h"

#include <algorithm>
#include <cmath>

#include "engine/display/Image.h"
#include "engine/display/Quad.h"
#include "engine/display/Shape.h"
#include "engine/display/TextField.h"
#include "game/AppStrings.h"
#include "game/gameDisplay/SoundPlayerNames.h"
#include "game/gameDisplay/buySellPanel/BuySellGame.h"
#include "game/utils/ColorChanger.h"
#include "game/utils/Fonts.h"
#include "game/utils/LargeNumbers.h"
#include "game/utils/Pictures.h"
#include "game/utils/SoundPlayer.h"
#include "game/utils/TextButton.h"
#include "game/utils/TextFields.h"

namespace tallyhaven {

namespace {
constexpr std::uint32_t TITLE_COLOR = 0x2B2B2B;
constexpr std::uint32_t DESCRIPTION_COLOR = 0x6B6B6B;
constexpr std::uint32_t FIGURE_COLOR = 0x2B2B2B;
// The information box is light; its texts are dark.
constexpr std::uint32_t CAPTION_COLOR = 0x5B6478;
constexpr std::uint32_t RATE_COLOR = 0x1E2A44;
constexpr double TITLE_SIZE = 15;
constexpr double DESCRIPTION_SIZE = 11;
constexpr double FIGURE_SIZE = 10;
constexpr double INFO_CAPTION_SIZE = 7;
constexpr double INFO_RATE_SIZE = 10;
constexpr double INFO_GAIN_SIZE = 8;
constexpr double BUTTON_TEXT_SIZE = 12;

constexpr double DESCRIPTION_Y = 20;
constexpr double CHART_Y = 84;
// The rate line lies between these heights of the chart's picture.
constexpr double LINE_TOP = 7;
// Heights grow downwards, so the lowest rate is drawn at this larger value and the highest at
// LINE_TOP.
constexpr double LINE_BOTTOM = LINE_TOP + BuySellGameView::CHART_HEIGHT;
constexpr double LINE_LEFT = 1;
constexpr double LINE_THICKNESS = 1;
constexpr double BUY_RATE_LINE_THICKNESS = 0.8;
constexpr double BUY_RATE_LINE_ALPHA = 0.3;
constexpr double INFO_MARGIN = 3;
constexpr double COLUMN_GAP = 6;
constexpr double ICON_GAP = 3;
constexpr double FIGURES_GAP = 8;
constexpr double SECONDS_BOX_HEIGHT = 18;
constexpr double BUTTONS_GAP_ABOVE = 18;
constexpr double BUTTON_HEIGHT = 24;
constexpr double BUTTON_MARGIN = 16;
constexpr double BUTTON_MIN_WIDTH = 45;
constexpr double BUTTON_GAP = 8;
constexpr double PRESSED_BRIGHTNESS = 0.8;
// Before the first purchase of a run the gain reads as this.
constexpr const char* START_GAIN = "x1.25";

// None of the three is ever locked.
std::shared_ptr<TextButton> makeButton(std::uint32_t color, std::uint32_t textColor) {
    return TextButton::make(color, ColorChanger::changeBrightness(color, PRESSED_BRIGHTNESS), color,
                            textColor, textColor, BUTTON_TEXT_SIZE);
}

}  // namespace

BuySellGameView::BuySellGameView(SoundPlayer& player, BuySellGame& g, const std::string& title,
                                 const std::string& description)
    : soundPlayer(player), game(g) {
    // Must come first, since every handler and updateLang write to the fields and buttons made
    // here.
    build();
    // Kept apart from gameSubs, so pause does not drop it and a loaded state updates the pieces
    // and the buttons even while the view is paused.
    allChangedSub = game.addEventListener(BuySellGame::ALL_CHANGED, [this] { onItemsChanged(); });
    listen();
    updateLang(title, description);
    onRateChanged();
    // The money spent and the profit read "0" until the game says otherwise.
    placeButtons();
}

BuySellGameView::~BuySellGameView() = default;

std::string BuySellGameView::cutToTwoDecimals(double value) {
    // Infinity and not-a-number have no whole part to convert below.
    if (!std::isfinite(value)) return LargeNumbers::getStringOfNumber(value);
    const bool negative = value < 0;
    // A hair above the value keeps 20.57 from reading 20.56 through its binary form.
    const double cents = std::floor(std::abs(value) * 100 + 1e-7);
    const auto whole = static_cast<long long>(cents / 100);
    const int rest = static_cast<int>(cents - static_cast<double>(whole) * 100);
    std::string text = negative ? "-" : "";
    text += std::to_string(whole);
    if (rest != 0) {
        // The tens digit is written even when it is 0: a rest of 7 gives ".07", while a rest of 50
        // gives ".5".
        text += "." + std::to_string(rest / 10);
        if (rest % 10 != 0) text += std::to_string(rest % 10);
    }
    return text;
}

std::string BuySellGameView::rateText(double rate) {
    // Cutting keeps a rate just under the limit below it: 999.999 reads "$ 999.99", not "$ 1000".
    if (rate < 1000) return "$ " + cutToTwoDecimals(rate);
    return "$ " + LargeNumbers::getStringOfNumber(rate, true);
}

void BuySellGameView::build() {
    tfTitle = TextFields::line("", Fonts::BODY, TITLE_SIZE, TITLE_COLOR);
    addChild(tfTitle);
    tfDescription = TextFields::column(WIDTH, "", Fonts::BODY, DESCRIPTION_SIZE, DESCRIPTION_COLOR);
    tfDescription->setLeading(-2);
    tfDescription->setY(DESCRIPTION_Y);
    addChild(tfDescription);
    // The order matters: buildColumn measures the finished chart area, and buildButtons needs the
    // figuresBottom that buildColumn sets.
    buildChart();
    buildColumn();
    buildButtons();
}

void BuySellGameView::buildChart() {
    chartArea = std::make_shared<engine::Sprite>();
    chartArea->setY(CHART_Y);
    chartArea->setTouchable(false);
    addChild(chartArea);
    auto background = std::make_shared<engine::Image>(Pictures::get("goldChartBackground"));
    chartArea->addChild(background);
    chart = std::make_shared<engine::Shape>();
    chart->setX(LINE_LEFT);
    chartArea->addChild(chart);

    auto box = std::make_shared<engine::Image>(Pictures::get("goldInfoBox"));
    box->setPosition(background->width() - box->width() - INFO_MARGIN, INFO_MARGIN);
    chartArea->addChild(box);
    // Kept in the chart area's coordinates, the same ones the text fields use, because setInfo
    // places texts against it after the box picture is out of reach.
    infoBox = box->bounds(chartArea.get());
    auto centred = [&](double size, std::uint32_t color) {
        auto tf = std::make_shared<engine::TextField>(box->width(), 0, "", Fonts::BODY, size, color);
        // The type may be set larger than asked for (a zoomed screen's least size).
        tf->setHeight(tf->fontSize() + 3);
        tf->setHAlign(engine::HAlign::CENTER);
        tf->setWordWrap(false);
        tf->setTouchable(false);
        tf->setX(box->x());
        chartArea->addChild(tf);
        return tf;
    };
    tfRateCaption = centred(INFO_CAPTION_SIZE, CAPTION_COLOR);
    tfRate = centred(INFO_RATE_SIZE, RATE_COLOR);
    tfGain = centred(INFO_GAIN_SIZE, GAIN_COLOR);
    // Each line at its place in the box, or under the line above where the type is larger.
    auto below = [&](const std::shared_ptr<engine::TextField>& above, double y) {
        // With a caption of size 7 at 1 below the box's top, the rate's own place, 9, wins over 1
        // + 7 + 0.5 = 8.5; at size 9 the caption reaches 10.5 and pushes the rate down.
        return std::max(box->y() + y, above->y() + above->fontSize() + 0.5);
    };
    tfRateCaption->setY(box->y() + 1);
    tfRate->setY(below(tfRateCaption, 9));
    tfGain->setY(below(tfRate, 19.5));
    setInfo(*tfGain, START_GAIN);
}

void BuySellGameView::setInfo(engine::TextField& tf, const std::string& text) {
    tf.setText(text);
    // Centred on the box, and as wide as the text where the box is too narrow for it.
    engine::TextField measure(0, 0, text, tf.fontName(), tf.fontSize());
    // The text is measured in a throwaway field that sizes itself, as the shown field keeps the
    // width it was given.
    measure.setAutoSize(engine::AutoSize::BOTH_DIRECTIONS);
    const double width = std::max(infoBox.width, measure.boxWidth() + 2);
    // The position depends only on the width and the box, so an equal width means that it is
    // already right.
    if (width == tf.boxWidth()) return;
    tf.setWidth(width);
    // A text wider than the box grows to the left only. For a box from 100 to 140 and a width of
    // 50, centring gives 95 and the right edge gives 90, so 90 is taken and the text still ends at
    // 140.
    tf.setX(std::min(infoBox.x + (infoBox.width - width) / 2, infoBox.right() - width));
}

void BuySellGameView::buildColumn() {
    // Beside the chart, the seconds left to sell, level with the chart's foot.
    const double left = chartArea->width() + COLUMN_GAP;
    const double columnWidth = WIDTH - left;
    // Puts the foot of the box at the foot of the chart: with a chart area 100 high, the box runs
    // from 84 + 100 - 18 = 166 to 184.
    const double boxY = CHART_Y + chartArea->height() - SECONDS_BOX_HEIGHT;
    auto box = std::make_shared<engine::Shape>();
    box->beginFill(SECONDS_COLOR);
    box->drawRoundRect(0, 0, columnWidth, SECONDS_BOX_HEIGHT, 3);
    box->setPosition(left, boxY);
    box->setTouchable(false);
    addChild(box);
    tfSeconds = std::make_shared<engine::TextField>(columnWidth, SECONDS_BOX_HEIGHT, "", Fonts::BODY,
                                                    FIGURE_SIZE + 1, SKIP_TEXT_COLOR);
    tfSeconds->setHAlign(engine::HAlign::CENTER);
    tfSeconds->setVAlign(engine::VAlign::CENTER);
    tfSeconds->setTouchable(false);
    tfSeconds->setPosition(left, boxY);
    addChild(tfSeconds);

    // Under the chart, across the whole width: the gold held, then the money spent and the
    // profit, each in full on a line of its own.
    double y = CHART_Y + chartArea->height() + FIGURES_GAP;
    auto icon = [&](const char* picture, double top) {
        auto image = std::make_shared<engine::Image>(Pictures::get(picture));
        image->setPosition(0, top);
        image->setTouchable(false);
        addChild(image);
        return image;
    };
    auto figure = [&](double x, double top) {
        auto tf = TextFields::line("0", Fonts::BODY, FIGURE_SIZE, FIGURE_COLOR);
        tf->setTouchable(false);
        tf->setPosition(x, top);
        addChild(tf);
        return tf;
    };
    auto gold = icon("goldIcon", y);
    const double textX = gold->width() + ICON_GAP;
    tfPieces = figure(textX, y);
    // Centred on the icon once the field exists and its height is known: a text 14 high beside an
    // icon 20 high starts 3 lower.
    tfPieces->setY(y + (gold->height() - tfPieces->boxHeight()) / 2);
    y += gold->height() + ICON_GAP;
    auto profit = icon("goldProfitIcon", y);
    tfSpent = figure(textX, y);
    tfProfit = figure(textX, tfSpent->y() + tfSpent->boxHeight());
    // Either the icon or the two lines beside it may reach lower, and the buttons must clear both.
    figuresBottom = std::max(profit->y() + profit->height(), tfProfit->y() + tfProfit->boxHeight());
}

void BuySellGameView::buildButtons() {
    bBuy = makeButton(BUY_COLOR, 0xFFFFFF);
    bSell = makeButton(BUY_COLOR, 0xFFFFFF);
    bSkip = makeButton(SKIP_COLOR, SKIP_TEXT_COLOR);
    // Only the height is set here; the horizontal places depend on the caption widths and on which
    // buttons are shown, so placeButtons sets them.
    for (const auto& b : {bBuy, bSell, bSkip}) {
        b->setY(figuresBottom + BUTTONS_GAP_ABOVE);
        addChild(b);
    }
    buttonSubs.push_back(bBuy->addEventListener(TextButton::CLICK, [this] {
        soundPlayer.playSound(SoundPlayerNames::SOUND_CLICK_1);
        game.onBuyTouch();
    }));
    buttonSubs.push_back(bSell->addEventListener(TextButton::CLICK, [this] {
        soundPlayer.playSound(SoundPlayerNames::SOUND_CASH_REGISTER);
        game.onSellTouch();
    }));
    // Like the other two handlers, this changes nothing on screen itself; the game decides whether
    // the click counts, and its events bring the result back.
    buttonSubs.push_back(bSkip->addEventListener(TextButton::CLICK, [this] { game.onSkipTouch(); }));
}

void BuySellGameView::updateLang(const std::string& title, const std::string& description) {
    setInfo(*tfRateCaption, AppStrings::currentRate.toString());
    tfTitle->setText(title);
    tfDescription->setText(description);
    showPieces();
    bBuy->fitToCaption(AppStrings::buy.toString(), BUTTON_HEIGHT, BUTTON_MARGIN, BUTTON_MIN_WIDTH);
    bSell->fitToCaption(AppStrings::sell.toString(), BUTTON_HEIGHT, BUTTON_MARGIN, BUTTON_MIN_WIDTH);
    bSkip->fitToCaption(AppStrings::skip10sec.toString(), BUTTON_HEIGHT, BUTTON_MARGIN, BUTTON_MIN_WIDTH);
    // Has to follow the three fittings, because new captions change the button widths.
    placeButtons();
    // Writes the last seconds received again with the new unit text, so a change of language does
    // not alter the figure.
    showSeconds();
    // Its figures follow the notation, which changes with the texts.
    onRateChanged();
    onItemsChanged();
}

void BuySellGameView::listen() {
    gameSubs.push_back(game.addEventListener(BuySellGame::RATE_CHANGED, [this] { onRateChanged(); }));
    gameSubs.push_back(game.addEventListener(BuySellGame::ITEMS_CHANGED, [this] { onItemsChanged(); }));
    gameSubs.push_back(
        game.addEventListener(BuySellGame::TIME_FOR_SELL_CHANGED, [this] { onTimeForSellChanged(); }));
}

void BuySellGameView::pause() {
    paused = true;
    // The game itself is not stopped: its steps and an automatic sale go on, and only the
    // redrawing for them ends.
    gameSubs.clear();
}

void BuySellGameView::resume() {
    // Without this check, a resume with no pause before it would subscribe a second time, and each
    // step would be drawn twice.
    if (!paused) return;
    paused = false;
    // The rates and trades missed during the pause are read from the game's present state, so no
    // events have to be replayed.
    onRateChanged();
    onItemsChanged();
    // What ran out while hidden shows at once, not at the next step.
    if (game.getNumItems() != 0) onTimeForSellChanged();
    listen();
}

void BuySellGameView::onRateChanged() {
    setInfo(*tfRate, rateText(game.getCurRate()));
    // The multiplier divides by the purchase rate, which is 0 before the first purchase. After a
    // sale the last gain and profit stay on screen, as nothing here overwrites them until gold is
    // held again.
    if (game.getNumItems() != 0) {
        const double gain = game.getMultiplier();
        setInfo(*tfGain, "x" + cutToTwoDecimals(gain));
        tfGain->setColor(gain >= 1 ? GAIN_COLOR : LOSS_COLOR);
        const double profit = game.getProfit();
        // The sign goes before the dollar sign, so the number itself is formatted without one: a
        // loss of 5 starts with "-$ ", and a profit of exactly 0 counts as "+$ ".
        tfProfit->setText((profit < 0 ? "-$ " : "+$ ") + LargeNumbers::getStringOfNumber(std::abs(profit)));
        tfProfit->setColor(profit < 0 ? LOSS_COLOR : GAIN_COLOR);
    }
    drawChart();
}

void BuySellGameView::onItemsChanged() {
    showPieces();
    // The money spent is the purchase rate times the pieces held, so it falls to 0 when the gold
    // is sold.
    tfSpent->setText("$ " + LargeNumbers::getStringOfNumber(game.getSpentMoney()));
    placeButtons();
}

void BuySellGameView::showPieces() {
    tfPieces->setText(LargeNumbers::getStringOfNumber(game.getNumItems(), true) + " " +
                      AppStrings::pcs.toString());
}

void BuySellGameView::showSeconds() {
    // To the nearest whole second, halves up.
    const auto seconds = static_cast<long long>(std::floor(lastSeconds + 0.5));
    tfSeconds->setText(std::to_string(seconds) + " " + AppStrings::sec.toString());
}

void BuySellGameView::onTimeForSellChanged() {
    // Kept in the view so that showSeconds can write the same figure again when the language
    // changes.
    lastSeconds = game.getTimeForSell();
    showSeconds();
}

void BuySellGameView::placeButtons() {
    const bool holding = game.getNumItems() != 0;
    bSell->setVisible(holding);
    bBuy->setVisible(!holding);
    // Buying and selling share one place, since only one of them is possible at a time, and the
    // visible one is centred together with the skip button. With widths of 45 and 60 the total is
    // 45 + 8 + 60 = 113, and the skip button starts 53 to the right of the other.
    const auto& shown = holding ? bSell : bBuy;
    const double total = shown->getBackWidth() + BUTTON_GAP + bSkip->getBackWidth();
    shown->setX((WIDTH - total) / 2);
    bSkip->setX(shown->x() + shown->getBackWidth() + BUTTON_GAP);
}

// Draws the whole chart again from the game's rates, stretched so that the lowest and highest
// rates kept fill the full height. For the rates 10, 20 and 15, the points lie at the bottom, at
// the top and halfway between.
void BuySellGameView::drawChart() {
    chart->clear();
    const auto& rates = game.getRates();
    // A line needs two points; with fewer the chart stays cleared.
    if (rates.size() < 2) return;
    const auto [lowIt, highIt] = std::minmax_element(rates.begin(), rates.end());
    const double low = *lowIt, high = *highIt, span = high - low;
    // Equal rates would make heightOf divide by 0.
    if (!(span > 0)) return;
    auto heightOf = [&](double rate) { return LINE_BOTTOM - CHART_HEIGHT * (rate - low) / span; };

    const double buyRate = game.getBuyRate();
    // The purchase rate may lie outside the rates still kept, and its line would then fall outside
    // the chart, so it is left out.
    if (game.getNumItems() != 0 && buyRate >= low && buyRate <= high) {
        chart->beginFill(BUY_RATE_LINE_COLOR, BUY_RATE_LINE_ALPHA);
        chart->drawRect(0, heightOf(buyRate) - BUY_RATE_LINE_THICKNESS / 2, BUY_RATE_LINE_LENGTH,
                        BUY_RATE_LINE_THICKNESS);
    }
    // Each piece of the line is a thin band across the segment between two points.
    chart->beginFill(0xFFFFFF);
    // The oldest rate is at the left edge, and each later one is CHART_STEP further right.
    for (std::size_t i = 1; i < rates.size(); ++i) {
        const engine::Point a{CHART_STEP * (i - 1), heightOf(rates[i - 1])};
        const engine::Point b{CHART_STEP * i, heightOf(rates[i])};
        const double dx = b.x - a.x, dy = b.y - a.y, length = std::hypot(dx, dy);
        // Half the thickness, at a right angle to the segment: for dx = 3 and dy = 4 the length is
        // 5 and the offset is (-0.4, 0.3). Adding and subtracting it at both ends gives a band 1
        // thick at any slope.
        const double nx = -dy / length * LINE_THICKNESS / 2, ny = dx / length * LINE_THICKNESS / 2;
        chart->drawPolygon(
            {{a.x + nx, a.y + ny}, {b.x + nx, b.y + ny}, {b.x - nx, b.y - ny}, {a.x - nx, a.y - ny}});
    }
}

}  // namespace tallyhaven
