/*
 * Lays out the board from back to front (picture, title, shelves, cards) and passes each new set
 * of variants on to the cards. The card layer alternates between two states: switchToCards
 * unflattens it so that the cards can move, and the first card's COMPLETE event flattens it again.
 * Until the first such event the cards are drawn one by one.
 */
#include "game/gameDisplay/roulettePanel/rouletteGameView/VariantsPanel.h"

#include "engine/display/Image.h"
#include "engine/display/TextField.h"
#include "game/AppStrings.h"
#include "game/gameDisplay/roulettePanel/rouletteGameView/Roulette.h"
#include "game/gameDisplay/roulettePanel/rouletteGameView/RouletteItem.h"
#include "game/gameDisplay/roulettePanel/rouletteGameView/VariantsItem.h"
#include "game/utils/Fonts.h"
#include "game/utils/Pictures.h"
#include "game/utils/TextFields.h"

namespace tallyhaven {

namespace {
// The board's top band holds the title; the rows of cards follow it, each standing on a shelf
// whose top face it overlaps by one unit.
constexpr double BAND_HEIGHT = 13;
constexpr double FIRST_ROW_Y = 14;
constexpr double ROW_STEP = 29;
constexpr double SHELF_OVERLAP = 1;
constexpr double TITLE_SIZE = 10;
constexpr std::uint32_t TITLE_COLOR = 0xE9E3FF;
// Cards per slot; the rows start at y 14, 43 and 72, and only slots 2 to 4 reach the third.
constexpr int CARDS_IN_COLUMN[RouletteGame::NUM_SLOTS] = {2, 2, 3, 3, 3};
}  // namespace

VariantsPanel::VariantsPanel(engine::Tweener& tweener) {
    auto board = std::make_shared<engine::Image>(Pictures::get("rouletteBoard"));
    board->setHeight(HEIGHT);
    board->setTouchable(false);
    addChild(board);

    tfTitle =
        std::make_shared<engine::TextField>(WIDTH, BAND_HEIGHT, "", Fonts::BODY, TITLE_SIZE, TITLE_COLOR);
    tfTitle->setHAlign(engine::HAlign::CENTER);
    tfTitle->setVAlign(engine::VAlign::CENTER);
    tfTitle->setTouchable(false);
    addChild(tfTitle);

    cardLayer = std::make_shared<engine::Sprite>();
    cardLayer->setTouchable(false);
    double cardHeight = 0;
    for (int i = 0; i < RouletteGame::NUM_SLOTS; ++i) {
        // Each column stands under its reel.
        const double centre = Roulette::REEL_X + Roulette::REEL_STEP * i + RouletteItem::CARD_WIDTH / 2;
        for (int j = 0; j < CARDS_IN_COLUMN[i]; ++j) {
            auto item = std::make_shared<VariantsItem>(tweener);
            item->setPosition(centre - item->getCardWidth() / 2, FIRST_ROW_Y + ROW_STEP * j);
            cardLayer->addChild(item);
            aColumns[i].push_back(item);
            // All the small cards are taken to be equally high; the last one's height places the
            // shelves below.
            cardHeight = item->getCardHeight();
        }
    }
    // Shelves go under the first two rows only, each starting one unit above the bottom edge of
    // its cards.
    for (int j = 0; j < 2; ++j) {
        auto shelf = std::make_shared<engine::Image>(Pictures::get("rouletteShelf"));
        shelf->setPosition((WIDTH - shelf->width()) / 2,
                           FIRST_ROW_Y + ROW_STEP * j + cardHeight - SHELF_OVERLAP);
        shelf->setTouchable(false);
        addChild(shelf);
    }
    // Added after the shelves so that the cards are drawn in front of the shelf tops they overlap.
    addChild(cardLayer);

    // All cards move together; once the first has settled, so have the others by the next draw.
    firstCardSub = aColumns[0][0]->addEventListener(VariantsItem::COMPLETE, [this] { cardLayer->flatten(); });
    updateLang();
}

VariantsPanel::~VariantsPanel() = default;

bool VariantsPanel::isBaked() const {
    return cardLayer->isFlattened();
}

void VariantsPanel::switchToCards(const RouletteGame::Variants& variants) {
    // This must come before the cards start moving, since a flattened layer keeps drawing its
    // baked picture. The layer is baked again only through column 0's first card, so the first
    // list must begin with a valid card, 1 to 10.
    cardLayer->unflatten();
    for (int i = 0; i < RouletteGame::NUM_SLOTS; ++i)
        for (std::size_t j = 0; j < aColumns[i].size() && j < variants[i].size(); ++j)
            aColumns[i][j]->switchToCard(variants[i][j]);
}

void VariantsPanel::updateLang() {
    tfTitle->setText(AppStrings::variants.toString());
}

}  // namespace tallyhaven
