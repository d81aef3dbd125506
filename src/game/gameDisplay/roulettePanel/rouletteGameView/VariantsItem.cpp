/*
 * Changes a small card in two chained tweens, down and then up, swapping the picture in between
 * while it is out of the clipped window.
 */
#include "game/gameDisplay/roulettePanel/rouletteGameView/VariantsItem.h"

#include "engine/animation/Tweener.h"
#include "engine/display/Image.h"
#include "engine/display/Texture.h"
#include "game/utils/Pictures.h"

namespace tallyhaven {

VariantsItem::VariantsItem(engine::Tweener& tw) : tweener(tw) {
    image = std::make_shared<engine::Image>(Pictures::get(pictureName(card)));
    image->setTouchable(false);
    cardWidth = image->width();
    cardHeight = image->height();
    setClipRect(engine::Rect{0, 0, cardWidth, cardHeight});
    addChild(image);
}

VariantsItem::~VariantsItem() {
    tweener.removeTweens(image);
}

std::string VariantsItem::pictureName(int card) {
    return "rouletteCardSmall" + std::to_string(card);
}

void VariantsItem::switchToCard(int newCard) {
    if (newCard < 1 || newCard > 10) return;
    card = newCard;
    // A card still moving drops that movement and leaves from where it is.
    tweener.removeTweens(image);
    // The callback reads the card field when the slide down ends, so it shows the latest card
    // asked for. A call that interrupts a movement discards its callbacks too, so only the last of
    // several quick calls announces COMPLETE.
    tweener.tween(image, SLIDE_TIME, {{"y", cardHeight}}, {.onComplete = [this] {
                      image->setTexture(Pictures::get(pictureName(card)));
                      tweener.tween(image, SLIDE_TIME, {{"y", 0.0}},
                                    {.onComplete = [this] { dispatchEventWith(COMPLETE); }});
                  }});
}

}  // namespace tallyhaven
