#include "game/utils/CachedLayer.h"

namespace tallyhaven {

CachedLayer::CachedLayer() {
    flatten();
}

void CachedLayer::draw(engine::Painter& painter, const engine::Matrix& matrix, double alpha) {
    if (revision() != drawnRevision) {
        // Asked for while the layer's area is being drawn anyway, so nothing is marked again.
        retakeFlattened();
        drawnRevision = revision();
    }
    Sprite::draw(painter, matrix, alpha);
}

}  // namespace tallyhaven
