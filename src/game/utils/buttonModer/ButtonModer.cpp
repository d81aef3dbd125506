/*
 * Keeps one program-wide list of press-effect items, at most one per live object. Items whose
 * object has gone are not removed at that moment but swept out the next time addButton or numItems
 * runs.
 */
#include "game/utils/buttonModer/ButtonModer.h"

#include <stdexcept>

#include "game/utils/buttonModer/ButtonModerItem.h"

namespace tallyhaven {

ButtonModer::ButtonModer() {
    throw std::logic_error("ButtonModer: this object don't be created.");
}

std::vector<std::shared_ptr<ButtonModerItem>>& ButtonModer::items() {
    static std::vector<std::shared_ptr<ButtonModerItem>> list;
    return list;
}

void ButtonModer::addButton(const std::shared_ptr<engine::DisplayObject>& button) {
    if (!button) throw std::invalid_argument("ButtonModer: no button given");
    if (!tweener) throw std::logic_error("ButtonModer: no tweener set");
    auto& list = items();
    // Items of objects that are gone have nothing left to do.
    std::erase_if(list, [](const auto& item) { return item->isGone(); });
    for (const auto& item : list)
        if (item->getButton() == button) return;
    // The item keeps a reference to this tweener, so pointing the static at another one later
    // affects only new items.
    list.push_back(std::make_shared<ButtonModerItem>(*tweener, button));
}

int ButtonModer::numItems() {
    auto& list = items();
    std::erase_if(list, [](const auto& item) { return item->isGone(); });
    return static_cast<int>(list.size());
}

}  // namespace tallyhaven
