/*
 * Gives the shop rows' virtual destructor its one out-of-line definition.
 */
#include "game/gameDisplay/marketPanel/MarketItem.h"

namespace tallyhaven {

MarketItem::~MarketItem() = default;

}  // namespace tallyhaven
