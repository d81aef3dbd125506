#include "game/gameDisplay/businessPanel/businessView/ExpTextPool.h"

#include "engine/display/TextField.h"
#include "game/MainScene.h"

namespace tallyhaven {

namespace {
constexpr double TEXT_SIZE = 14;
constexpr std::uint32_t TEXT_COLOR = 0xFFFFFF;
}  // namespace

ExpTextPool::ExpTextPool() {
    for (auto& label : aTfExp) {
        label =
            std::make_shared<engine::TextField>(10, 10, "", MainScene::DISPLAY_FONT, TEXT_SIZE, TEXT_COLOR);
        label->setAutoSize(engine::AutoSize::BOTH_DIRECTIONS);
        // A label flies over the icon; a touch there is meant for the icon.
        label->setTouchable(false);
        // White on a bright icon needs a dark edge to be read.
        label->setDropShadow(engine::DropShadow{0.6, 0.8, 0.8, 0x000000, 0.85});
    }
}

ExpTextPool::~ExpTextPool() = default;

std::shared_ptr<engine::TextField> ExpTextPool::take() {
    for (int i = 0; i < SIZE; ++i)
        if (!aIsUsed[i]) {
            aIsUsed[i] = true;
            return aTfExp[i];
        }
    return nullptr;
}

void ExpTextPool::release(const engine::TextField* label) {
    for (int i = 0; i < SIZE; ++i)
        if (aTfExp[i].get() == label) {
            aTfExp[i]->removeFromParent();
            aIsUsed[i] = false;
        }
}

int ExpTextPool::numInUse() const {
    int n = 0;
    for (bool used : aIsUsed) n += used;
    return n;
}

}  // namespace tallyhaven
