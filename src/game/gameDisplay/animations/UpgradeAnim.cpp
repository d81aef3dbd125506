#include "game/gameDisplay/animations/UpgradeAnim.h"

#include "engine/animation/Tweener.h"
#include "engine/display/Image.h"
#include "engine/display/Texture.h"
#include "game/utils/Pictures.h"

namespace tallyhaven {

namespace {

// The picture is stored at 133 / 56 of its size rather than the usual 64 / 27; read at that scale
// it is exactly 56 units, so the pop's scales 2 and 1 need no correction.
std::shared_ptr<engine::Texture> exactPicture() {
    const auto stored = Pictures::get("effectUpgrade");
    return std::make_shared<engine::Texture>(stored->data(), stored->pixelRegion(),
                                             stored->pixelWidth() / UpgradeAnim::SIZE);
}

}  // namespace

UpgradeAnim::UpgradeAnim(engine::Tweener& tweener)
    : tweener(tweener), picture(std::make_shared<engine::Image>(exactPicture())) {
    picture->setPivot(SIZE / 2, SIZE / 2);
    picture->setPosition(SIZE / 2, SIZE / 2);
    picture->setVisible(false);
    addChild(picture);
    setTouchable(false);
}

UpgradeAnim::~UpgradeAnim() {
    tweener.removeTweens(picture.get());
}

bool UpgradeAnim::isPlaying() const {
    return picture->visible();
}

void UpgradeAnim::play() {
    // Both the pop and the wait before the fade are tweens of the picture, so this one call
    // cancels the whole earlier sequence.
    tweener.removeTweens(picture.get());
    picture->setVisible(true);
    picture->setAlpha(0);
    picture->setScale(2);
    engine::TweenOptions in;
    in.transition = engine::Transition::EASE_OUT_BACK;
    tweener.tween(picture, IN_TIME, {{"alpha", 1}, {"scale", 1}}, std::move(in));

    engine::TweenOptions hold;
    hold.onComplete = [this] {
        engine::TweenOptions fade;
        fade.onComplete = [this] { picture->setVisible(false); };
        tweener.tween(picture, FADE_TIME, {{"alpha", 0}}, std::move(fade));
    };
    tweener.tween(picture, HOLD_TIME, {}, std::move(hold));
}

}  // namespace tallyhaven
