#include "game/GameDisplay.h"

#include "engine/display/Quad.h"
#include "engine/display/Stage.h"
#include "engine/display/TextField.h"
#include "engine/platform/Runtime.h"
#include "game/AppStrings.h"
#include "game/MainScene.h"

namespace tallyhaven {

GameDisplay::GameDisplay(const std::string& name, double width, double height, engine::Runtime& rt)
    : SceneDisplay(name), gameWidth(width), gameHeight(height), runtime(rt) {}

GameDisplay::~GameDisplay() = default;

void GameDisplay::create() {
    SceneDisplay::create();
    layoutForNotifications = std::make_shared<engine::Sprite>();
    addChild(layoutForNotifications);
    buildPlugForInterstitial();
}

void GameDisplay::buildPlugForInterstitial() {
    plugForInterstitial = std::make_shared<engine::Sprite>();
    plugForInterstitial->addChild(std::make_shared<engine::Quad>(gameWidth, gameHeight, 0x000000));
    // Read once, before the saved language is loaded: the cover keeps the start-up language.
    auto text = std::make_shared<engine::TextField>(gameWidth, gameHeight, AppStrings::loadAd.toString(),
                                                    MainScene::BODY_FONT, 15, 0xFFFFFF);
    text->setHAlign(engine::HAlign::CENTER);
    text->setVAlign(engine::VAlign::CENTER);
    plugForInterstitial->addChild(text);
}

void GameDisplay::start() {
    runtime.stage()->setColor(STAGE_COLOR);
    isFirstPlay = false;
    deactivateSub = runtime.platform().addEventListener(engine::Platform::DEACTIVATE, [this] { onDeactivate(); });
    activateSub = runtime.platform().addEventListener(engine::Platform::ACTIVATE, [this] { onActivate(); });
}

void GameDisplay::onDeactivate() { runtime.stop(); }

void GameDisplay::onActivate() { runtime.start(); }

void GameDisplay::showPlugForInterstitial() { addChild(plugForInterstitial); }

void GameDisplay::hidePlugForInterstitial() { plugForInterstitial->removeFromParent(); }

void GameDisplay::changeSizeForBanner() {
    const double strip = 46;
    layoutForNotifications->setY(layoutForNotifications->y() + strip);
}

void GameDisplay::updateLang() {}

}  // namespace tallyhaven
