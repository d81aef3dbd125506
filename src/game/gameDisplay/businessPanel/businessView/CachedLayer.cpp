#include "game/gameDisplay/businessPanel/businessView/CachedLayer.h"

namespace tallyhaven {

void CachedLayer::draw(engine::Painter& painter, const engine::Matrix& matrix, double alpha) {
    if (revision() != drawnRevision) {
        // The first picture marks the layer as changed; later ones are asked for while its area
        // is being drawn anyway.
        if (isFlattened()) retakeFlattened();
        else flatten();
        drawnRevision = revision();
    }
    Sprite::draw(painter, matrix, alpha);
}

}  // namespace tallyhaven
