/*
 * Plays the sponsor intro from create(), which puts it on the native stage, to its COMPLETE event,
 * which hands over to the game screen.
 */
#include "game/PreloaderDisplay.h"

#include "engine/display/Stage.h"
#include "engine/platform/Runtime.h"
#include "game/AppDisplayList.h"
#include "game/MainScene.h"
#include "game/displaySystem/IDisplayDispetcher.h"
#include "game/quorvanePreloader/QuorvanePreloader.h"
#include "game/utils/SponsorAddress.h"

namespace tallyhaven {

PreloaderDisplay::PreloaderDisplay(const std::string& name, double width, double height, engine::Runtime& rt)
    : SceneDisplay(name), gameWidth(width), gameHeight(height), runtime(rt) {}

PreloaderDisplay::~PreloaderDisplay() {
    // The intro hangs on the native stage, not under this screen, so detaching the screen alone
    // would leave it there.
    if (preloader) preloader->removeFromParent();
}

void PreloaderDisplay::create() {
    SceneDisplay::create();
    // Dereferences the shared juggler, which MainScene sets before it makes the dispatcher.
    preloader = std::make_shared<QuorvanePreloader>(*MainScene::nativeJuggler, gameWidth, gameHeight,
                                                    runtime.platform(), SponsorAddress::of(runtime));
    runtime.nativeStage()->addChild(preloader);
}

void PreloaderDisplay::show() {
    // Subscribed before play(), so even an immediate COMPLETE is caught.
    completeSub = preloader->addEventListener(QuorvanePreloader::COMPLETE, [this] {
        completeSub.reset();
        // With true, the dispatcher runs destroy() on this screen within the call, before entering
        // the next.
        displayDispetcher->goToDisplay(AppDisplayList::GAME_DISPLAY, true);
    });
    preloader->play();
}

void PreloaderDisplay::destroy() {
    SceneDisplay::destroy();
    completeSub.reset();
    if (preloader) {
        preloader->removeFromParent();
        preloader.reset();
    }
}

}  // namespace tallyhaven
