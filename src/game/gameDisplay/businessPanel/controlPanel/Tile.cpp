#include "game/gameDisplay/businessPanel/controlPanel/Tile.h"

namespace tallyhaven {

Tile::Tile(double width) : tileWidth(width) {}

Tile::~Tile() = default;

void Tile::setBusiness(Business& b) {
    business = &b;
}

}  // namespace tallyhaven
