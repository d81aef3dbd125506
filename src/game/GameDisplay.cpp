#include "game/GameDisplay.h"

#include "engine/ads/AdsExtension.h"
#include "engine/audio/AudioEngine.h"
#include "engine/display/Quad.h"
#include "engine/display/ScrollContainer.h"
#include "engine/display/Stage.h"
#include "engine/display/TextField.h"
#include "engine/platform/Runtime.h"
#include "engine/storage/StoreBackups.h"
#include "game/AppStrings.h"
#include "game/MainScene.h"
#include "game/gameDisplay/BannerController.h"
#include "game/gameDisplay/FirstLangSelect.h"
#include "game/gameDisplay/Modificators.h"
#include "game/gameDisplay/MoneyCounter.h"
#include "game/gameDisplay/OfflineProfitPanel.h"
#include "game/gameDisplay/PointsCounter.h"
#include "game/gameDisplay/SoundPlayerNames.h"
#include "game/gameDisplay/StarsCounter.h"
#include "game/gameDisplay/TopPanelView.h"
#include "game/gameDisplay/bottomPanel/BottomPanelView.h"
#include "game/gameDisplay/businessPanel/BusinessesPanel.h"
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
#include "game/utils/ShowAnimator.h"
#include "game/utils/SoundPlayer.h"
#include "game/utils/SoundPlayerSingleton.h"
#include "game/utils/SponsorAddress.h"
#include "game/utils/buttonModer/ButtonModer.h"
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
    SceneDisplay::create();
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
    registerSounds();
    tutorialMaster = std::make_shared<TutorialMaster>(gameWidth, gameHeight);
    tutorialMaster->hide();

    layoutForNotifications = std::make_shared<engine::Sprite>();
    notificationMaster = std::make_unique<NotificationMaster>(runtime.tweener(), layoutForNotifications,
                                                              engine::Rect{0, 0, gameWidth, gameHeight});

    moneyCounter = std::make_unique<MoneyCounter>();
    starsCounter = std::make_unique<StarsCounter>();
    pointsCounter = std::make_unique<PointsCounter>();
    saver->addObjectWithData(*moneyCounter);
    saver->addObjectWithData(*starsCounter);
    saver->addObjectWithData(*pointsCounter);

    businessControlPanel = std::make_shared<BusinessControlPanelView>(gameWidth, runtime.timers());
    businessControlPanel->hide();
    addChild(businessControlPanel);
    langUpdater->addObjectForUpdateLang(*businessControlPanel);

    businessesPanel = std::make_shared<BusinessesPanel>(
        *moneyCounter, *starsCounter, businessControlPanel.get(), tutorialMaster.get(), *pointsCounter,
        runtime.clock(), runtime.timers(), &runtime);
    // A game area only a little wider than the column (or narrower) gets the column scaled to
    // fill it; a wider one shows it at its natural size, centred.
    const double columnWidth = businessesPanel->width();
    if (columnWidth > 0 && gameWidth / columnWidth < 1.15) businessesPanel->setScale(gameWidth / columnWidth);
    langUpdater->addObjectForUpdateLang(*businessesPanel);
    saver->addObjectWithData(*businessesPanel);

    const double topAndBottom = 47;
    scroll = std::make_shared<engine::ScrollContainer>(gameWidth, gameHeight - 2 * topAndBottom + 0.5);
    scroll->addChild(businessesPanel);
    scroll->setPosition((gameWidth - businessesPanel->width()) / 2, topAndBottom);
    addChildAt(scroll, getChildIndex(businessControlPanel.get()));

    buySellPanel = std::make_shared<BuySellPanel>(*soundPlayer, gameWidth, *moneyCounter, *starsCounter,
                                                  runtime.timers(), runtime.random());
    buySellPanel->hide();
    addChild(buySellPanel);
    saver->addObjectWithData(*buySellPanel);
    langUpdater->addObjectForUpdateLang(*buySellPanel);

    roulettePanel = std::make_shared<RoulettePanel>(gameWidth, *moneyCounter, *starsCounter, runtime.random(),
                                                    runtime.tweener(), runtime.clock(), runtime.timers());
    addChild(roulettePanel);
    roulettePanel->hide();
    langUpdater->addObjectForUpdateLang(*roulettePanel);
    saver->addObjectWithData(*roulettePanel);

    bundleForMarketItems = std::make_unique<BundleForMarketItems>(*moneyCounter, *starsCounter,
                                                                  *businessesPanel, runtime.timers());
    marketPanel = std::make_shared<MarketPanel>(gameWidth, *bundleForMarketItems);
    marketPanel->hide();
    addChild(marketPanel);
    langUpdater->addObjectForUpdateLang(*marketPanel);
    saver->addObjectWithData(*marketPanel);

    bundleForMissions = std::make_unique<BundleForMissions>(
        *notificationMaster, *moneyCounter, *starsCounter, *soundPlayer, *runtime.stage(), *pointsCounter,
        *businessesPanel, roulettePanel->getRouletteGame(), buySellPanel->getBuySellGame());
    missionsPanel = std::make_shared<MissionsPanel>(gameWidth, *bundleForMissions);
    missionsPanel->hide();
    addChild(missionsPanel);
    langUpdater->addObjectForUpdateLang(*missionsPanel);
    saver->addObjectWithData(*missionsPanel);

    settings = std::make_shared<Settings>(
        gameWidth, *soundPlayer, *langUpdater, runtime.platform(),
        Settings::readMusicCredits(runtime.assetDir() / "sounds" / "credits.json",
                                   {SoundPlayerNames::MUSIC_COLDLINE, SoundPlayerNames::MUSIC_FRACTAL}));
    settings->setSaveTransfer(saveTransfer.get());
    settings->setSponsorAddress(SponsorAddress::of(runtime));
    settings->hide();
    addChild(settings);
    langUpdater->addObjectForUpdateLang(*settings);
    saver->addObjectWithData(*settings);

    offlinePanel =
        std::make_shared<OfflineProfitPanel>(gameWidth, *businessesPanel, *moneyCounter, runtime.clock());
    offlinePanel->hide();
    addChild(offlinePanel);
    saver->addObjectWithData(*offlinePanel);

    bottomPanelView = std::make_shared<BottomPanelView>(
        gameWidth, buySellPanel.get(), marketPanel.get(), missionsPanel.get(), roulettePanel.get(),
        *pointsCounter, runtime.tweener(), runtime.timers(), runtime.random());
    bottomPanelView->setY(gameHeight);
    addChild(bottomPanelView);

    topPanelView =
        std::make_shared<TopPanelView>(runtime.tweener(), *runtime.stage(), runtime.timers(), *saver,
                                       *moneyCounter, *starsCounter, gameWidth, *settings, *businessesPanel);
    addChild(topPanelView);
    langUpdater->addObjectForUpdateLang(*topPanelView);

    bannerController =
        std::make_shared<BannerController>(gameWidth, *this, runtime.ads(), runtime.timers(), 46);
    bannerController->hide();
    saver->addObjectWithData(*bannerController);

    addChild(tutorialMaster);
    addChild(layoutForNotifications);
    addChild(offlinePanel);
    addChild(bannerController);

    buildPlugForInterstitial();

    firstSelectLang = std::make_shared<FirstLangSelect>(*langUpdater);
    saver->addObjectWithData(*firstSelectLang);

    langUpdater->addObjectForUpdateLang(*this);
    saver->addObjectWithData(*this);
    // In the start-up language until the saved one is loaded (which updates them again).
    handAdsTheirTexts();
    saver->load();
    // Leaving the application keeps what was played: the game saves when it goes to the
    // background and when it ends in order, besides the top panel's saves.
    exitingSub = runtime.platform().addEventListener(engine::Platform::EXITING, [this] { saver->save(); });
    soundPlayer->playSound(SoundPlayerNames::MUSIC_COLDLINE);
}

void GameDisplay::buildPlugForInterstitial() {
    plugForInterstitial = std::make_shared<engine::Sprite>();
    plugForInterstitial->setLayoutMark(engine::DisplayObject::LayoutMark::COVER);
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

void GameDisplay::changeSizeForBanner() {
    const double strip = 46;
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
