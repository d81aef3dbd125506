/*
 * Shows a wrapped text on a coloured quad that is sized to fit it. takeText() does the work when
 * the tile is shown or the language changes, and getHeight() reads the result back from the quad,
 * so the height is current only after one of these.
 */
#include "game/gameDisplay/businessPanel/controlPanel/DescriptionTile.h"

#include "engine/display/Quad.h"
#include "engine/display/TextField.h"
#include "game/gameDisplay/businessPanel/Business.h"
#include "game/utils/Fonts.h"

namespace tallyhaven {

namespace {
constexpr double TEXT_SIZE = 10.5;
constexpr double LEADING = 1;
}  // namespace

DescriptionTile::DescriptionTile(double width) : Tile(width) {
    back = std::make_shared<engine::Quad>(width, 2 * MARGIN_Y);
    addChild(back);
    tfDescription =
        std::make_shared<engine::TextField>(width - 2 * MARGIN_X, 0, "", Fonts::BODY, TEXT_SIZE, 0xFFFFFF);
    tfDescription->setWordWrap(true);
    tfDescription->setLeading(LEADING);
    tfDescription->setAutoSize(engine::AutoSize::VERTICAL);
    tfDescription->setPosition(MARGIN_X, MARGIN_Y);
    addChild(tfDescription);
}

DescriptionTile::~DescriptionTile() = default;

bool DescriptionTile::isNeed() const {
    return business && !business->getDescription().empty();
}

double DescriptionTile::getHeight() const {
    return back->quadHeight();
}

void DescriptionTile::takeText() {
    // The text goes in first because the field grows with it and the quad is sized from the field:
    // a text 60 high gives a tile of 60 + 2 * 15 = 90.
    tfDescription->setText(business->getDescription());
    back->setColor(business->getSecondColor());
    back->setSize(tileWidth, tfDescription->boxHeight() + 2 * MARGIN_Y);
    // A story is long and rarely changes: the tile is kept as one drawing.
    flatten();
}

void DescriptionTile::onShow() {
    if (business) takeText();
}

void DescriptionTile::updateLang() {
    if (!business) return;
    takeText();
    // The new text may wrap to another number of lines, so the column has to stack its tiles
    // again.
    dispatchSizeChanged();
}

}  // namespace tallyhaven
