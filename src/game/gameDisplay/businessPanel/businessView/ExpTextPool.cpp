#include "game/gameDisplay/businessPanel/businessView/ExpTextPool.h"

#include "engine/display/Sprite.h"
#include "engine/display/TextField.h"
#include "game/utils/CachedLayer.h"
#include "game/utils/Fonts.h"

namespace tallyhaven {

namespace {
constexpr double TEXT_SIZE = 14;
constexpr std::uint32_t TEXT_COLOR = 0xFFFFFF;
}  // namespace

ExpTextPool::ExpTextPool() {
    for (int i = 0; i < SIZE; ++i) {
        auto label = std::make_shared<engine::TextField>(10, 10, "", Fonts::DISPLAY, TEXT_SIZE, TEXT_COLOR);
        label->setAutoSize(engine::AutoSize::BOTH_DIRECTIONS);
        // White on a bright icon needs a dark edge to be read.
        label->setDropShadow(engine::DropShadow{0.6, 0.8, 0.8, 0x000000, 0.85});
        auto holder = std::make_shared<CachedLayer>();
        // A label flies over the icon; a touch there is meant for the icon.
        holder->setTouchable(false);
        // Flying labels cross the row's texts on their way up, by design.
        holder->setLayoutMark(engine::DisplayObject::LayoutMark::FREE);
        holder->addChild(label);
        aTfExp[i] = std::move(label);
        aHolders[i] = std::move(holder);
    }
}

ExpTextPool::~ExpTextPool() = default;

int ExpTextPool::take() {
    for (int i = 0; i < SIZE; ++i)
        if (!aIsUsed[i]) {
            aIsUsed[i] = true;
            return i;
        }
    return NONE;
}

void ExpTextPool::setText(int index, const std::string& text) {
    auto& label = *aTfExp.at(index);
    if (label.text() != text) label.setText(text);
}

void ExpTextPool::release(int index) {
    aHolders.at(index)->removeFromParent();
    aIsUsed[index] = false;
}

int ExpTextPool::numInUse() const {
    int n = 0;
    for (bool used : aIsUsed) n += used;
    return n;
}

}  // namespace tallyhaven
