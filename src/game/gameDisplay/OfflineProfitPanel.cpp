#include "game/gameDisplay/OfflineProfitPanel.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Clock.h"
#include "engine/core/TimeText.h"
#include "engine/display/Image.h"
#include "engine/display/Quad.h"
#include "engine/display/Shape.h"
#include "engine/display/TextField.h"
#include "engine/display/Texture.h"
#include "engine/input/TouchEvent.h"
#include "game/AppStrings.h"
#include "game/gameDisplay/MoneyCounter.h"
#include "game/gameDisplay/businessPanel/Business.h"
#include "game/gameDisplay/businessPanel/BusinessesPanel.h"
#include "game/saveSystem/Data.h"
#include "game/utils/Fonts.h"
#include "game/utils/GameArea.h"
#include "game/utils/LargeNumbers.h"
#include "game/utils/Pictures.h"
#include "game/utils/TextFields.h"
#include "game/utils/buttonModer/ButtonModer.h"

namespace tallyhaven {

namespace {
constexpr double BOX_WIDTH = 264;
constexpr double PADDING = 12;
constexpr double HEADING_SIZE = 16;
constexpr double ROW_SIZE = 12;
constexpr double ROW_GAP = 12;
constexpr double TOTAL_SIZE = 20;
constexpr std::uint32_t BOX_COLOR = 0xE2E2E2;
constexpr std::uint32_t HEADING_COLOR = 0x2E2A6B;
constexpr std::uint32_t NAME_COLOR = 0x2B2B2B;
constexpr std::uint32_t AMOUNT_COLOR = 0x2E8B12;
constexpr std::uint32_t RULE_COLOR = 0xA9A9A9;
constexpr std::uint32_t AWAY_COLOR = 0x5A5A66;
constexpr double AWAY_SIZE = 12;

std::string amountText(double amount) {
    return "+$ " + LargeNumbers::getStringOfNumber(amount, true);
}

}  // namespace

std::string OfflineProfitPanel::awayText(double ms) {
    const long long seconds = std::isfinite(ms) && ms > 0 ? static_cast<long long>(ms / 1000) : 0;
    const long long minutes = seconds / 60;
    const long long hours = minutes / 60;
    const long long days = hours / 24;
    auto part = [](long long n, const AppString& unit) { return std::to_string(n) + " " + unit.toString(); };
    if (minutes == 0) return part(seconds, AppStrings::secShort);
    if (hours == 0) return part(minutes, AppStrings::min);
    // Two units say enough; the smaller one is left out when it is nought.
    if (days == 0)
        return minutes % 60 ? part(hours, AppStrings::hoursShort) + " " + part(minutes % 60, AppStrings::min)
                            : part(hours, AppStrings::hoursShort);
    return hours % 24 ? part(days, AppStrings::daysShort) + " " + part(hours % 24, AppStrings::hoursShort)
                      : part(days, AppStrings::daysShort);
}

std::string OfflineProfitPanel::awayLine(double ms) {
    return AppStrings::awayFor.toString() + " " + awayText(ms);
}

OfflineProfitPanel::OfflineProfitPanel(double width, BusinessesPanel& panel, MoneyCounter& money,
                                       const engine::Clock& c)
    : gameWidth(width), businessesPanel(panel), moneyCounter(money), clock(c) {}

OfflineProfitPanel::~OfflineProfitPanel() = default;

bool OfflineProfitPanel::qualifies(const Business& business) {
    return business.isUnlock() && business.getOfflineProfitPercent() > 0;
}

std::unique_ptr<IData> OfflineProfitPanel::getData() {
    auto data = std::make_unique<Data>(DATA_KEY);
    // An absence shown but not yet collected is carried into the record, so a save made before
    // the player closes the summary (the game going to the background, the autosave under it)
    // does not throw those earnings away: the next load counts them again, with the new absence.
    const double unpaid = built && !paid ? elapsed : 0;
    data->putNumber("saveTime", clock.now() - unpaid);
    return data;
}

std::optional<double> OfflineProfitPanel::readSaveTime(const IData* data) {
    if (!data) return std::nullopt;
    const double saveTime = data->getNumber("saveTime");
    // A damaged time would turn every amount (and the balance it is paid into) into nonsense; a
    // time before 1970 or past the year 9999 is no moment any clock of the game has told.
    if (!std::isfinite(saveTime) || saveTime < 0 || saveTime > engine::TimeText::LATEST_MS)
        return std::nullopt;
    return saveTime;
}

void OfflineProfitPanel::setData(const IData* data) {
    if (!data || built) return;
    const auto saveTime = readSaveTime(data);
    if (!saveTime) return;
    lastSaveTime = *saveTime;
    const auto& businesses = businessesPanel.getBusinesses();
    if (std::none_of(businesses.begin(), businesses.end(), [](const auto& b) { return qualifies(*b); }))
        return;
    build();
    show();
}

void OfflineProfitPanel::build() {
    built = true;
    // A save time ahead of the clock means the device clock was set back: that absence earns
    // nothing rather than taking money away.
    away = std::max(0.0, clock.now() - lastSaveTime);
    elapsed = std::min(away, MAX_ELAPSED_MS);
    for (const auto& b : businessesPanel.getBusinesses()) {
        if (!qualifies(*b)) continue;
        const double amount = elapsed / 1000 * b->getAverageProfit() * b->getOfflineProfitPercent() / 100;
        sumOfflineProfit += amount;
        aRows.push_back({b.get(), amount});
    }

    // The veil takes every touch meant for the game below.
    auto veil = std::make_shared<engine::Quad>(gameWidth, GameArea::HEIGHT, 0x000000);
    veil->setAlpha(FILL_ALPHA);
    veil->setLayoutMark(engine::DisplayObject::LayoutMark::COVER);
    addChild(veil);

    box = std::make_shared<engine::Sprite>();
    auto background = std::make_shared<engine::Shape>();
    box->addChild(background);

    auto header = std::make_shared<engine::Image>(Pictures::get("offlineProfitHeader"));
    header->setPosition((BOX_WIDTH - header->width()) / 2, PADDING);
    header->setTouchable(false);
    box->addChild(header);
    double y = header->y() + header->height() + 8;

    // In the player's language like its rows: a returning English player reads it in English.
    tfHeading = TextFields::column(BOX_WIDTH, AppStrings::offlineProfitHeading.toString(), Fonts::BODY,
                                   HEADING_SIZE, HEADING_COLOR, engine::HAlign::CENTER);
    tfHeading->setY(y);
    box->addChild(tfHeading);
    y += tfHeading->boxHeight() + 2;
    tfAway = TextFields::column(BOX_WIDTH, awayLine(away), Fonts::BODY, AWAY_SIZE, AWAY_COLOR,
                                engine::HAlign::CENTER);
    tfAway->setY(y);
    box->addChild(tfAway);
    y += tfAway->boxHeight() + 10;

    const double inner = BOX_WIDTH - 2 * PADDING;
    for (const auto& row : aRows) {
        auto name = TextFields::column(inner * 0.55, row.business->getName(), Fonts::BODY, ROW_SIZE,
                                       NAME_COLOR, engine::HAlign::LEFT);
        name->setPosition(PADDING, y);
        box->addChild(name);
        auto amount = TextFields::column(inner * 0.45, amountText(row.amount), Fonts::BODY, ROW_SIZE,
                                         AMOUNT_COLOR, engine::HAlign::RIGHT);
        amount->setPosition(PADDING + inner * 0.55, y);
        box->addChild(amount);
        rowFields.emplace_back(name, amount);
        y += std::max(name->boxHeight(), amount->boxHeight()) + ROW_GAP;
    }
    y -= ROW_GAP - 8;

    auto rule = std::make_shared<engine::Quad>(inner, 1, RULE_COLOR);
    rule->setPosition(PADDING, y);
    rule->setTouchable(false);
    box->addChild(rule);
    y += 8;

    auto total = TextFields::column(BOX_WIDTH, amountText(sumOfflineProfit), Fonts::DISPLAY, TOTAL_SIZE,
                                    AMOUNT_COLOR, engine::HAlign::CENTER);
    total->setY(y);
    box->addChild(total);
    tfTotal = total;
    y += total->boxHeight() + PADDING;
    if (away > MAX_ELAPSED_MS) {
        // Past the cap the summary says so, or a long absence would look short-paid.
        tfCapped = TextFields::column(BOX_WIDTH - 2 * PADDING, AppStrings::awayCapped.toString(), Fonts::BODY,
                                      AWAY_SIZE, AWAY_COLOR, engine::HAlign::CENTER);
        tfCapped->setPosition(PADDING, y - PADDING / 2);
        box->addChild(tfCapped);
        y += tfCapped->boxHeight() + PADDING / 2;
    }

    background->beginFill(BOX_COLOR);
    background->drawRoundRect(0, 0, BOX_WIDTH, y, 8);
    background->setDropShadow(engine::DropShadow{0, 3, 6, 0x000000, 0.45});

    bClose = std::make_shared<engine::Image>(Pictures::get("buttonClose"));
    bClose->setPosition(BOX_WIDTH - bClose->width() * 0.6, -bClose->height() * 0.4);
    box->addChild(bClose);
    ButtonModer::addButton(bClose);
    closeSub = bClose->addEventListener(engine::TouchEvent::TOUCH, [this](engine::Event& e) {
        if (static_cast<engine::TouchEvent&>(e).getTouch(bClose.get(), engine::TouchPhase::ENDED)) onClose();
    });

    box->setPosition((gameWidth - BOX_WIDTH) / 2,
                     std::max(PADDING + bClose->height(), (GameArea::HEIGHT - y) / 2));
    addChild(box);
}

void OfflineProfitPanel::updateLang() {
    if (!built) return;
    tfHeading->setText(AppStrings::offlineProfitHeading.toString());
    tfAway->setText(awayLine(away));
    if (tfCapped) tfCapped->setText(AppStrings::awayCapped.toString());
    for (std::size_t i = 0; i < aRows.size(); ++i) {
        rowFields[i].first->setText(aRows[i].business->getName());
        rowFields[i].second->setText(amountText(aRows[i].amount));
    }
    tfTotal->setText(amountText(sumOfflineProfit));
}

void OfflineProfitPanel::onClose() {
    // Paid once: a second finger lifting off the button in the same frame must not pay again.
    if (paid) return;
    paid = true;
    closeSub.reset();
    moneyCounter.addMoney(sumOfflineProfit);
    hide();
}

}  // namespace tallyhaven
