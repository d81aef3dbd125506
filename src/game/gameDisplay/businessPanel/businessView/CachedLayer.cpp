#include "game/gameDisplay/businessPanel/businessView/CachedLayer.h"

namespace tallyhaven {

void CachedLayer::draw(engine::Painter& painter, const engine::Matrix& matrix, double alpha) {
    if (revision() != drawnRevision) {
        // Asking for a new picture tells only the parents; this layer's own revision stays.
        flatten();
        drawnRevision = revision();
    }
    Sprite::draw(painter, matrix, alpha);
}

}  // namespace tallyhaven
