#include "game/GameDisplay.h"

#include <iterator>

#include "engine/ads/AdsExtension.h"
#include "engine/audio/AudioEngine.h"
#include "engine/display/Quad.h"
#include "engine/display/ScrollContainer.h"
#include "engine/display/Stage.h"
#include "engine/display/TextField.h"
#include "engine/platform/Runtime.h"
#include "engine/storage/StoreBackups.h"
#include "game/AppStrings.h"
#include "game/gameDisplay/BannerController.h"
#include "game/gameDisplay/DisplayZoom.h"
#include "game/gameDisplay/FirstLangSelect.h"
#include "game/gameDisplay/LargeLayout.h"
#include "game/gameDisplay/Modificators.h"
#include "game/gameDisplay/MoneyCounter.h"
#include "game/gameDisplay/OfflineProfitPanel.h"
#include "game/gameDisplay/PlayerOptions.h"
#include "game/gameDisplay/PointsCounter.h"
#include "game/gameDisplay/SoundPlayerNames.h"
#include "game/gameDisplay/StarsCounter.h"
#include "game/gameDisplay/TopPanelView.h"
#include "game/gameDisplay/TurnPhoneHint.h"
#include "game/gameDisplay/bottomPanel/BottomPanelView.h"
#include "game/gameDisplay/businessPanel/BusinessesPanel.h"
#include "game/gameDisplay/businessPanel/BuyAmountSwitch.h"
#include "game/gameDisplay/businessPanel/controlPanel/BusinessControlPanelView.h"
#include "game/gameDisplay/buySellPanel/BuySellGame.h"
#include "game/gameDisplay/buySellPanel/BuySellPanel.h"
#include "game/gameDisplay/marketPanel/BundleForMarketItems.h"
#include "game/gameDisplay/marketPanel/MarketPanel.h"
#include "game/gameDisplay/missionsPanel/BundleForMissions.h"
#include "game/gameDisplay/missionsPanel/MissionsPanel.h"
#include "game/gameDisplay/roulettePanel/RouletteGame.h"
#include "game/gameDisplay/roulettePanel/RoulettePanel.h"
#include "game/gameDisplay/settings/Settings.h"
#include "game/saveSystem/Data.h"
#include "game/saveSystem/Saver.h"
#include "game/saveTransfer/ImportConfirmation.h"
#include "game/saveTransfer/SaveCodeRow.h"
#include "game/saveTransfer/SaveTransfer.h"
#include "game/updateLangSystem/LangUpdater.h"
#include "game/utils/Fonts.h"
#include "game/utils/LargeNumbers.h"
#include "game/utils/ShowAnimator.h"
#include "game/utils/SoundPlayer.h"
#include "game/utils/SoundPlayerSingleton.h"
#include "game/utils/SponsorAddress.h"
#include "game/utils/buttonModer/ButtonModer.h"
#include "game/utils/notificationMaster/HomeScreenNotice.h"
#include "game/utils/notificationMaster/NotificationMaster.h"
#include "game/utils/tutorialMaster/TutorialMaster.h"
#include "game/utils/tutorialMaster/tutorials/SimpleTutorial.h"

namespace tallyhaven {

namespace {
const AppString WELCOME(
    "Welcome to Tallyhaven! Now we introduced you to the basis of the game.|"
    "Добро пожаловать в игру Tallyhaven! Сейчас мы кратко введем вас в суть игры.");
}  // namespace

GameDisplay::GameDisplay(const std::string& name, double width, double height, engine::Runtime& rt)
    : SceneDisplay(name), gameWidth(width), gameHeight(height), runtime(rt) {}

GameDisplay::~GameDisplay() {
    if (showAnimator == ownedShowAnimator.get()) showAnimator = nullptr;
    if (ButtonModer::tweener == &runtime.tweener()) ButtonModer::tweener = nullptr;
    if (SoundPlayerSingleton::soundPlayer == soundPlayer.get()) SoundPlayerSingleton::soundPlayer = nullptr;
    // The next game (a restart, a test) starts from the game's own notation until its store says.
    LargeNumbers::setNotation(LargeNumbers::Notation::Letters);
    if (turnPhoneHint) turnPhoneHint->stop();
    if (zoom != 1) {
        engine::TextField::setMinimumFontSize(0);
        if (runtime.stage()) runtime.stage()->setMinimumTouchSize(0);
    }
}

void GameDisplay::registerSounds() {
    soundPlayer = std::make_unique<SoundPlayer>(runtime.audio());
    SoundPlayerSingleton::soundPlayer = soundPlayer.get();
    auto& audio = runtime.audio();
    const auto folder = runtime.assetDir() / "sounds";
    auto add = [&](const std::string& id, const std::string& type) {
        soundPlayer->addSound(audio.load((folder / (id + ".ogg")).string()), id, type);
    };
    add(SoundPlayerNames::MUSIC_COLDLINE, SoundPlayer::MUSIC_TYPE);
    add(SoundPlayerNames::MUSIC_FRACTAL, SoundPlayer::MUSIC_TYPE);
    for (const auto* id : {&SoundPlayerNames::SOUND_CASH_REGISTER, &SoundPlayerNames::SOUND_CLICK_1,
                           &SoundPlayerNames::SOUND_CLICK_2, &SoundPlayerNames::SOUND_CLICK_4,
                           &SoundPlayerNames::SOUND_LEVEL_UP_SIMPLE, &SoundPlayerNames::SOUND_LEVEL_UP_HIGH,
                           &SoundPlayerNames::SOUND_ACTIVATE, &SoundPlayerNames::SOUND_DEACTIVATE})
        add(*id, SoundPlayer::SOUND_TYPE);
    soundPlayer->setState(SoundPlayer::ALL_ON_STATE);
}

void GameDisplay::create() {
    while (!createPart()) {
    }
}

bool GameDisplay::createPart() {
    if (m_isCreated) return true;
    // In the order that is also the load and the drawing order; each part is short enough to
    // leave the frame its picture (the dispatcher builds a slice of them a frame).
    static constexpr void (GameDisplay::*PARTS[])() = {
        &GameDisplay::createServices,  &GameDisplay::createControlPanel, &GameDisplay::createBusinessColumn,
        &GameDisplay::createMiniGames, &GameDisplay::createMarket,       &GameDisplay::createMissions,
        &GameDisplay::createSettings,  &GameDisplay::createBars,         &GameDisplay::createTopLayers,
        &GameDisplay::loadSavedState,
    };
    (this->*PARTS[nextPart])();
    if (++nextPart < std::size(PARTS)) return false;
    nextPart = 0;
    m_isCreated = true;
    return true;
}

void GameDisplay::createServices() {
    // The multipliers belong to one run of the game; a new run in the same process starts afresh.
    Modificators::resetInstance();
    // Until the saved settings say otherwise, texts are in the default language.
    AppStrings::setLang(AppStrings::RU);
    ownedShowAnimator = std::make_unique<ShowAnimator>(runtime.tweener());
    showAnimator = ownedShowAnimator.get();
    ButtonModer::tweener = &runtime.tweener();
    saver = std::make_unique<Saver>(runtime.dataDir(), NAME_FOR_SAVE);
    backups = std::make_unique<engine::StoreBackups>(
        engine::BackupShelf::forStore(runtime.dataDir(), NAME_FOR_SAVE), runtime.clock());
    saver->setBackups(backups.get());
    saveTransfer = std::make_unique<SaveTransfer>(*saver, *backups, runtime.platform());
    langUpdater = std::make_unique<LangUpdater>();
    // Made before the views that follow the player's choices, kept in the store after the rest;
    // the display size is read first, as everything is built for it.
    playerOptions = std::make_unique<PlayerOptions>();
    saver->readAhead();
    playerOptions->setData(saver->getStoredData(PlayerOptions::DATA_KEY));
    chooseZoom();
    registerSounds();
    tutorialMaster = std::make_shared<TutorialMaster>(gameWidth, gameHeight);
    tutorialMaster->hide();

    layoutForNotifications = std::make_shared<engine::Sprite>();
    notificationMaster = std::make_unique<NotificationMaster>(runtime.tweener(), layoutForNotifications,
                                                              engine::Rect{0, 0, gameWidth, gameHeight});

    LargeNumbers::setNotation(playerOptions->getNotation());
    // Every amount on screen is written again at once, as after a change of language.
    notationSub = playerOptions->addEventListener(PlayerOptions::NOTATION_CHANGED, [this] {
        LargeNumbers::setNotation(playerOptions->getNotation());
        langUpdater->updateLang();
    });
    moneyCounter = std::make_unique<MoneyCounter>();
    starsCounter = std::make_unique<StarsCounter>();
    pointsCounter = std::make_unique<PointsCounter>();
    saver->addObjectWithData(*moneyCounter);
    saver->addObjectWithData(*starsCounter);
    saver->addObjectWithData(*pointsCounter);
}

void GameDisplay::createControlPanel() {
    businessControlPanel =
        std::make_shared<BusinessControlPanelView>(gameWidth, *ownedShowAnimator, runtime.timers());
    businessControlPanel->hide();
    addChild(businessControlPanel);
    langUpdater->addObjectForUpdateLang(*businessControlPanel);
}

void GameDisplay::createBusinessColumn() {
    businessesPanel = std::make_shared<BusinessesPanel>(
        *moneyCounter, *starsCounter, businessControlPanel.get(), tutorialMaster.get(), *pointsCounter,
        runtime.clock(), runtime.timers(), &runtime);
    // A game area only a little wider than the column (or narrower) gets the column scaled to
    // fill it; a wider one shows it at its natural size, centred.
    const double columnWidth = businessesPanel->width();
    if (columnWidth > 0 && gameWidth / columnWidth < 1.15) businessesPanel->setScale(gameWidth / columnWidth);
    langUpdater->addObjectForUpdateLang(*businessesPanel);
    saver->addObjectWithData(*businessesPanel);

    // The column scrolls in what the two bars leave of the screen.
    scroll = std::make_shared<engine::ScrollContainer>(
        gameWidth, gameHeight - TopPanelView::HEIGHT - BottomPanelView::HEIGHT + 0.5);
    scroll->addChild(businessesPanel);
    scroll->setPosition((gameWidth - businessesPanel->width()) / 2, TopPanelView::HEIGHT);
    addChildAt(scroll, getChildIndex(businessControlPanel.get()));

    businessesPanel->followBuyAmount(*playerOptions, *moneyCounter);
    buyAmountSwitch = std::make_shared<BuyAmountSwitch>(*playerOptions);
    addChildAt(buyAmountSwitch, getChildIndex(businessControlPanel.get()));
    langUpdater->addObjectForUpdateLang(*buyAmountSwitch);
    placeBuyAmountSwitch();
}

void GameDisplay::createMiniGames() {
    buySellPanel = std::make_shared<BuySellPanel>(*soundPlayer, gameWidth, *ownedShowAnimator, *moneyCounter,
                                                  *starsCounter, runtime.timers(), runtime.random());
    buySellPanel->hide();
    addChild(buySellPanel);
    saver->addObjectWithData(*buySellPanel);
    langUpdater->addObjectForUpdateLang(*buySellPanel);

    roulettePanel = std::make_shared<RoulettePanel>(gameWidth, *ownedShowAnimator, *moneyCounter,
                                                    *starsCounter, runtime.random(), runtime.tweener(),
                                                    runtime.clock(), runtime.timers());
    addChild(roulettePanel);
    roulettePanel->hide();
    langUpdater->addObjectForUpdateLang(*roulettePanel);
    saver->addObjectWithData(*roulettePanel);
}

void GameDisplay::createMarket() {
    bundleForMarketItems = std::make_unique<BundleForMarketItems>(*moneyCounter, *starsCounter,
                                                                  *businessesPanel, runtime.timers());
    marketPanel = std::make_shared<MarketPanel>(gameWidth, *ownedShowAnimator, *bundleForMarketItems);
    marketPanel->hide();
    addChild(marketPanel);
    langUpdater->addObjectForUpdateLang(*marketPanel);
    saver->addObjectWithData(*marketPanel);
}

void GameDisplay::createMissions() {
    bundleForMissions = std::make_unique<BundleForMissions>(
        *notificationMaster, *moneyCounter, *starsCounter, *soundPlayer, *runtime.stage(), *pointsCounter,
        *businessesPanel, roulettePanel->getRouletteGame(), buySellPanel->getBuySellGame());
    missionsPanel = std::make_shared<MissionsPanel>(gameWidth, *ownedShowAnimator, *bundleForMissions);
    missionsPanel->hide();
    addChild(missionsPanel);
    langUpdater->addObjectForUpdateLang(*missionsPanel);
    saver->addObjectWithData(*missionsPanel);
}

void GameDisplay::createSettings() {
    settings = std::make_shared<Settings>(
        gameWidth, *ownedShowAnimator, *soundPlayer, *langUpdater, runtime.platform(),
        Settings::readMusicCredits(runtime.assetDir() / "sounds" / "credits.json",
                                   {SoundPlayerNames::MUSIC_COLDLINE, SoundPlayerNames::MUSIC_FRACTAL}),
        playerOptions.get());
    settings->setSaveTransfer(saveTransfer.get());
    settings->addDisplaySizeRow(*playerOptions);
    settings->setSponsorAddress(SponsorAddress::of(runtime));
    settings->hide();
    addChild(settings);
    langUpdater->addObjectForUpdateLang(*settings);
    saver->addObjectWithData(*settings);
}

void GameDisplay::createBars() {
    offlinePanel =
        std::make_shared<OfflineProfitPanel>(gameWidth, *businessesPanel, *moneyCounter, runtime.clock());
    offlinePanel->hide();
    addChild(offlinePanel);
    saver->addObjectWithData(*offlinePanel);
    langUpdater->addObjectForUpdateLang(*offlinePanel);

    bottomPanelView = std::make_shared<BottomPanelView>(
        gameWidth, buySellPanel.get(), marketPanel.get(), missionsPanel.get(), roulettePanel.get(),
        *pointsCounter, runtime.tweener(), runtime.timers(), runtime.random());
    bottomPanelView->setY(gameHeight);
    addChild(bottomPanelView);
}

void GameDisplay::createTopLayers() {
    topPanelView =
        std::make_shared<TopPanelView>(runtime.tweener(), *runtime.stage(), runtime.timers(), *saver,
                                       *moneyCounter, *starsCounter, gameWidth, *settings, *businessesPanel);
    addChild(topPanelView);
    langUpdater->addObjectForUpdateLang(*topPanelView);

    bannerController = std::make_shared<BannerController>(gameWidth, *this, runtime.ads(), runtime.timers());
    // The banner keeps its size on the screen: a smaller part of a zoomed screen's units.
    if (zoom != 1) bannerController->setScaleY(1 / zoom);
    bannerController->hide();
    saver->addObjectWithData(*bannerController);

    // Zoomed, the settings card is centred over the whole screen, the bars too.
    if (zoom != 1) addChild(settings);
    addChild(tutorialMaster);
    addChild(layoutForNotifications);
    addChild(offlinePanel);
    addChild(bannerController);

    buildPlugForInterstitial();

    turnPhoneHint = std::make_shared<TurnPhoneHint>(runtime.platform(), *runtime.nativeStage());
    langUpdater->addObjectForUpdateLang(*turnPhoneHint);

    firstSelectLang = std::make_shared<FirstLangSelect>(*langUpdater);
    saver->addObjectWithData(*firstSelectLang);

    langUpdater->addObjectForUpdateLang(*this);
    saver->addObjectWithData(*this);
    saver->addObjectWithData(*playerOptions);
    // In the start-up language until the saved one is loaded (which updates them again).
    handAdsTheirTexts();
}

void GameDisplay::loadSavedState() {
    saver->load();
    // After the load: the offline summary is built from what was stored.
    if (zoom != 1) {
        LargeLayout::fit(*this, bannerHeight);
        placeBuyAmountSwitch();
    }
    // Leaving the application keeps what was played: the game saves when it goes to the
    // background and when it ends in order, besides the top panel's saves.
    exitingSub = runtime.platform().addEventListener(engine::Platform::EXITING, [this] { saver->save(); });
    soundPlayer->playSound(SoundPlayerNames::MUSIC_COLDLINE);
}

bool GameDisplay::isLarge(PlayerOptions::DisplaySize size) const {
    if (size == PlayerOptions::DisplaySize::Auto)
        return DisplayZoom::largeByDefault(runtime.platform().fullScreenSize(),
                                           runtime.platform().cssPixelRatio());
    return size == PlayerOptions::DisplaySize::Large;
}

void GameDisplay::chooseZoom() {
    const auto device = runtime.platform().fullScreenSize();
    const double cssRatio = runtime.platform().cssPixelRatio();
    zoom = DisplayZoom::zoomFor(isLarge(playerOptions->getDisplaySize()), device, cssRatio);
    // The screen is built for one size: a new choice opens the game again on it, as it stands.
    displaySizeSub = playerOptions->addEventListener(PlayerOptions::DISPLAY_SIZE_CHANGED, [this] {
        const auto screen = runtime.platform().fullScreenSize();
        const double ratio = runtime.platform().cssPixelRatio();
        if (DisplayZoom::zoomFor(isLarge(playerOptions->getDisplaySize()), screen, ratio) == zoom) return;
        saver->save();
        runtime.platform().requestRestart();
    });
    // One unit is about one CSS px when zoomed: no text of the screen is smaller than a phone
    // reads, no button smaller than a thumb. The type floor is the process's: each game sets it.
    engine::TextField::setMinimumFontSize(zoom != 1 ? DisplayZoom::MIN_TEXT_SIZE : 0);
    runtime.stage()->setMinimumTouchSize(zoom != 1 ? DisplayZoom::MIN_TOUCH_SIZE * zoom : 0);
    if (zoom == 1) return;
    // The screen keeps its place on the stage; its own area is what the zoom leaves.
    gameWidth /= zoom;
    gameHeight /= zoom;
    setScale(zoom);
}

void GameDisplay::buildPlugForInterstitial() {
    plugForInterstitial = std::make_shared<engine::Sprite>();
    plugForInterstitial->setLayoutMark(engine::DisplayObject::LayoutMark::COVER);
    plugForInterstitial->addChild(std::make_shared<engine::Quad>(gameWidth, gameHeight, 0x000000));
    // Built before the saved language is loaded: its text is set again each time it shows.
    plugForInterstitialText = std::make_shared<engine::TextField>(
        gameWidth, gameHeight, AppStrings::loadAd.toString(), Fonts::BODY, 15, 0xFFFFFF);
    plugForInterstitialText->setHAlign(engine::HAlign::CENTER);
    plugForInterstitialText->setVAlign(engine::VAlign::CENTER);
    plugForInterstitial->addChild(plugForInterstitialText);
}

void GameDisplay::start() {
    runtime.stage()->setColor(STAGE_COLOR);
    // The language choice closes itself at once when it was made before.
    tutorialMaster->addTutorial(firstSelectLang);
    if (isFirstPlay) {
        firstTutorial = std::make_shared<SimpleTutorial>(WELCOME.inLang(AppStrings::RU));
        tutorialMaster->addTutorial(firstTutorial);
    }
    businessesPanel->start();
    missionsPanel->start();
    topPanelView->start();
    bannerController->onStart();
    turnPhoneHint->start();
    adviseHomeScreen();
    isFirstPlay = false;
    deactivateSub =
        runtime.platform().addEventListener(engine::Platform::DEACTIVATE, [this] { onDeactivate(); });
    activateSub = runtime.platform().addEventListener(engine::Platform::ACTIVATE, [this] { onActivate(); });
    backSub = runtime.platform().addEventListener(engine::Platform::BACK, [this] { onBack(); });
}

void GameDisplay::onBack() {
    // Topmost first, in drawing order: the ad, its cover, the cards, the welcome, the bar's panels,
    // the control panel.
    if (runtime.ads().closeShownInterstitial()) return;
    if (plugForInterstitial->parent()) return;
    if (settings->visible()) return settings->closeTopmost();
    if (offlinePanel->visible()) return offlinePanel->close();
    // The language must be chosen and the bubbles followed; the welcome may be closed.
    if (firstTutorial && tutorialMaster->getCurTutorial() == firstTutorial.get()) {
        tutorialMaster->removeTutorial(firstTutorial.get());
        return;
    }
    if (tutorialMaster->getCurTutorial()) return;
    // The bar's panels are drawn over an open control panel.
    if (bottomPanelView->getCurPanel()) return bottomPanelView->showBusinesses();
    if (businessControlPanel->visible()) businessControlPanel->close();
}

void GameDisplay::adviseHomeScreen() {
    // A first play has nothing to lose yet and its own screens to show; a returning player is
    // told as the game opens, unless a tutorial is up (the card would lie over its veil).
    engine::Platform& platform = runtime.platform();
    if (isFirstPlay || tutorialMaster->getCurTutorial() || !platform.shouldAdviseHomeScreen()) return;
    notificationMaster->addNotification(std::make_shared<HomeScreenNotice>(
        AppStrings::homeScreenTitle.toString(), AppStrings::homeScreenAdvice.toString()));
    platform.homeScreenAdviceGiven();
}

void GameDisplay::onDeactivate() {
    saver->save();
    soundPlayer->pause();
    runtime.stop();
}

void GameDisplay::onActivate() {
    soundPlayer->resume();
    runtime.start();
}

RouletteGame& GameDisplay::getRouletteGame() const {
    return roulettePanel->getRouletteGame();
}

BuySellGame& GameDisplay::getBuySellGame() const {
    return buySellPanel->getBuySellGame();
}

void GameDisplay::showPlugForInterstitial() {
    // In the player's language, which the run learns only after the cover was built.
    plugForInterstitialText->setText(AppStrings::loadAd.toString());
    addChild(plugForInterstitial);
}

void GameDisplay::hidePlugForInterstitial() {
    plugForInterstitial->removeFromParent();
}

bool GameDisplay::holdsBackInterstitial() const {
    if (tutorialMaster->getCurTutorial() || !tutorialMaster->getQueue().empty()) return true;
    if (offlinePanel->visible()) return true;
    return settings->visible() && settings->getSaveCodeRow()->getImportConfirmation()->visible();
}

// Beside the list's top right corner, where the thumb reaches it from the Upgrade buttons; a game
// area with no room beside the column gets it over the column's right edge instead.
void GameDisplay::placeBuyAmountSwitch() {
    constexpr double gap = 10;
    const double columnRight = scroll->x() + businessesPanel->width();
    double x = columnRight + gap;
    if (x + BuyAmountSwitch::WIDTH > gameWidth - gap) x = gameWidth - BuyAmountSwitch::WIDTH - gap;
    buyAmountSwitch->setPosition(x, scroll->y() + gap / 2);
}

void GameDisplay::changeSizeForBanner() {
    const double strip = BannerController::STRIP_HEIGHT;
    if (zoom != 1) {
        bannerHeight += strip / zoom;
        LargeLayout::fit(*this, bannerHeight);
        placeBuyAmountSwitch();
        tutorialMaster->onGameDisplaySizeChanged();
        return;
    }
    layoutForNotifications->setY(layoutForNotifications->y() + strip);
    offlinePanel->setY(offlinePanel->y() + strip);
    settings->setY(settings->y() + strip);
    topPanelView->setY(topPanelView->y() + strip);
    // The two mini-games sit lower on the screen already and move only part of the way.
    const double miniGameShift = 25;
    buySellPanel->setY(buySellPanel->y() + miniGameShift);
    roulettePanel->setY(roulettePanel->y() + miniGameShift);
    scroll->setY(scroll->y() + strip);
    scroll->setHeight(scroll->viewportHeight() - strip);
    placeBuyAmountSwitch();
    businessControlPanel->onGameDisplaySizeChanged();
    missionsPanel->onGameDisplaySizeChanged();
    marketPanel->onGameDisplaySizeChanged();
    // The first-play bubbles point at the rows, which have just moved.
    tutorialMaster->onGameDisplaySizeChanged();
}

void GameDisplay::updateLang() {
    if (firstTutorial) firstTutorial->changeText(WELCOME.toString());
    handAdsTheirTexts();
}

void GameDisplay::handAdsTheirTexts() {
    runtime.ads().setHouseAdTexts(
        {TITLE, AppStrings::houseAdTagline.toString(), AppStrings::adBadge.toString()});
    runtime.platform().setTurnHint(AppStrings::turnYourPhone.toString());
}

std::unique_ptr<IData> GameDisplay::getData() {
    auto data = std::make_unique<Data>(DATA_KEY);
    data->putNumber("isFirstPlay", isFirstPlay ? 1 : 0);
    return data;
}

void GameDisplay::setData(const IData* data) {
    if (!data) return;
    // A missing or unreadable number counts as "not a first play", as a stored 0 does.
    const double v = data->getNumber("isFirstPlay");
    isFirstPlay = v == v && v != 0;
}

}  // namespace tallyhaven
