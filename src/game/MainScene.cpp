#include "game/MainScene.h"

#include <filesystem>
#include <stdexcept>
#include <string>

#include "engine/display/BitmapFont.h"
#include "engine/display/EnterFrameEvent.h"
#include "engine/display/Stage.h"
#include "engine/platform/Runtime.h"
#include "game/AppDisplayList.h"
#include "game/GameDisplay.h"
#include "game/Main.h"
#include "game/PreloaderDisplay.h"
#include "game/displaySystem/DisplayDispetcher.h"
#include "game/utils/Fonts.h"
#include "game/utils/Pictures.h"
#include "game/utils/nativeTween/Juggler.h"

namespace tallyhaven {

MainScene::MainScene(engine::Runtime& rt) : runtime(rt) {
    Pictures::setFolder(runtime.assetDir() / "pictures");
    // Read in the first two frames, one each, rather than here: the first picture comes sooner
    // and no frame holds the browser long.
    for (const char* name : {Fonts::BODY, Fonts::DISPLAY}) {
        const auto base = runtime.assetDir() / "fonts" / name;
        // A game without its fonts is a broken install: it says so at once, as it always did.
        std::error_code ec;
        if (!std::filesystem::exists(base.string() + ".json", ec))
            throw std::runtime_error("Cannot open the font descriptor " + base.string() + ".json");
        engine::BitmapFont::registerFont(name, std::function<std::shared_ptr<engine::BitmapFont>()>([base] {
                                             return engine::BitmapFont::load(base.string() + ".json",
                                                                             base.string() + ".png");
                                         }));
    }
    frameSub = runtime.stage()->addEventListener(engine::EnterFrameEvent::ENTER_FRAME, [this] { onFrame(); });
}

MainScene::~MainScene() {
    if (nativeJuggler == ownedNativeJuggler.get()) nativeJuggler = nullptr;
}

IDisplayDispetcher* MainScene::getDisplayDispetcher() const {
    return displayDispetcher.get();
}

bool MainScene::isGameEntered() const {
    return gameDisplay && gameDisplay->isCreated() && !displayDispetcher->isBuilding();
}

void MainScene::onFrame() {
    ++counter;
    engine::BitmapFont::get(counter == 1 ? Fonts::BODY : Fonts::DISPLAY);
    if (counter != 2) return;
    frameSub.reset();
    ownedNativeJuggler = std::make_unique<Juggler>(*runtime.nativeStage(), runtime.clock());
    nativeJuggler = ownedNativeJuggler.get();
    displayDispetcher = std::make_unique<DisplayDispetcher>(runtime.stage());
    // The game screen takes longer to build than a frame lasts: built a slice a frame, the window
    // or the page keeps drawing (the loading picture) and answering meanwhile. A scripted run's
    // clock stands still within a frame, so there it is built at once, as the script expects.
    displayDispetcher->buildOverFrames(runtime.clock(), BUILD_SLICE_MS);
    const auto screen = runtime.platform().fullScreenSize();
    displayDispetcher->addDisplay(std::make_shared<PreloaderDisplay>(AppDisplayList::PRELOADER_DISPLAY,
                                                                     screen.width, screen.height, runtime));
    gameDisplay = std::make_shared<GameDisplay>(AppDisplayList::GAME_DISPLAY, Main::gameWidth,
                                                Main::gameHeight, runtime);
    displayDispetcher->addDisplay(gameDisplay);
    displayDispetcher->goToDisplay(AppDisplayList::GAME_DISPLAY);
}

}  // namespace tallyhaven
