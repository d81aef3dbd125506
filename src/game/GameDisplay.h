#pragma once
#include <memory>
#include <string>

#include "engine/core/Subscription.h"
#include "game/displaySystem/SceneDisplay.h"
#include "game/gameDisplay/IScreenForAds.h"
#include "game/gameDisplay/PlayerOptions.h"
#include "game/saveSystem/IObjectWithData.h"
#include "game/updateLangSystem/IObjectWithSeveralLangs.h"

namespace engine {
class Runtime;
class StoreBackups;
class ScrollContainer;
class Sprite;
class TextField;
}  // namespace engine

namespace tallyhaven {
class BannerController;
class BottomPanelView;
class BundleForMarketItems;
class BusinessControlPanelView;
class BusinessesPanel;
class BuyAmountSwitch;
class BundleForMissions;
class BuySellGame;
class BuySellPanel;
class MissionsPanel;
class FirstLangSelect;
class SimpleTutorial;
class TutorialMaster;
class LangUpdater;
class TurnPhoneHint;
class MarketPanel;
class NotificationMaster;
class OfflineProfitPanel;
class RouletteGame;
class RoulettePanel;
class Settings;
class TopPanelView;
class ShowAnimator;
class MoneyCounter;
class PointsCounter;
class StarsCounter;
class Saver;
class SaveTransfer;
class SoundPlayer;
}  // namespace tallyhaven

namespace tallyhaven {

// The one screen on which the whole game is played. create() builds every subsystem once, in a
// fixed order that is also the load order and the drawing order; start() begins play. While the
// application is in the background the screen pauses sound and rendering.
class GameDisplay : public SceneDisplay,
                    public IObjectWithSeveralLangs,
                    public IObjectWithData,
                    public IScreenForAds {
  public:
    static inline const std::string NAME_FOR_SAVE = "tallyhaven70516";
    static inline const std::string DATA_KEY = "gameDisplayDataKey";
    static constexpr std::uint32_t STAGE_COLOR = 0x11539B;
    // The game's name, the same in every language.
    static inline const std::string TITLE = "Tallyhaven";
    // The one pop-in animator of the panels, bound to the main layer's tweener; set while a game
    // screen exists.
    static inline ShowAnimator* showAnimator = nullptr;

    GameDisplay(const std::string& name, double width, double height, engine::Runtime& runtime);
    ~GameDisplay() override;

    void create() override;
    // The screen is built in a fixed order of parts: services, the control panel, the business
    // column, the mini-games, the shop, the tasks, settings, the bars, the layers on top, and the
    // saved state last.
    bool createPart() override;
    void start() override;
    void stop() override {}

    void showPlugForInterstitial() override;
    void hidePlugForInterstitial() override;
    // The language choice, the welcome, a first-play bubble, the offline summary or the import
    // confirmation.
    bool holdsBackInterstitial() const override;
    void changeSizeForBanner() override;
    void updateLang() override;

    std::unique_ptr<IData> getData() override;
    void setData(const IData* data) override;
    std::string getDataKey() const override { return DATA_KEY; }

    bool getIsFirstPlay() const { return isFirstPlay; }
    // How much larger than its units the screen is drawn: 1 in the normal size (DisplayZoom).
    double getZoom() const { return zoom; }
    double getGameWidth() const { return gameWidth; }
    double getGameHeight() const { return gameHeight; }
    const std::shared_ptr<engine::Sprite>& getLayoutForNotifications() const {
        return layoutForNotifications;
    }
    const std::shared_ptr<engine::Sprite>& getPlugForInterstitial() const { return plugForInterstitial; }
    SoundPlayer& getSoundPlayer() const { return *soundPlayer; }
    Saver& getSaver() const { return *saver; }
    // The rolling backups of the store, which every save offers the store it replaces.
    engine::StoreBackups& getBackups() const { return *backups; }
    LangUpdater& getLangUpdater() const { return *langUpdater; }
    const std::shared_ptr<TurnPhoneHint>& getTurnPhoneHint() const { return turnPhoneHint; }
    NotificationMaster& getNotificationMaster() const { return *notificationMaster; }
    BusinessControlPanelView& getBusinessControlPanel() const { return *businessControlPanel; }
    BusinessesPanel& getBusinessesPanel() const { return *businessesPanel; }
    TutorialMaster& getTutorialMaster() const { return *tutorialMaster; }
    BannerController& getBannerController() const { return *bannerController; }
    FirstLangSelect& getFirstSelectLang() const { return *firstSelectLang; }
    // The welcome box of a first play, null otherwise.
    const std::shared_ptr<SimpleTutorial>& getFirstTutorial() const { return firstTutorial; }
    const std::shared_ptr<engine::ScrollContainer>& getScroll() const { return scroll; }
    const std::shared_ptr<BuyAmountSwitch>& getBuyAmountSwitch() const { return buyAmountSwitch; }
    const std::shared_ptr<BuySellPanel>& getBuySellPanel() const { return buySellPanel; }
    const std::shared_ptr<RoulettePanel>& getRoulettePanel() const { return roulettePanel; }
    const std::shared_ptr<Settings>& getSettings() const { return settings; }
    const std::shared_ptr<OfflineProfitPanel>& getOfflinePanel() const { return offlinePanel; }
    const std::shared_ptr<TopPanelView>& getTopPanelView() const { return topPanelView; }
    const std::shared_ptr<BottomPanelView>& getBottomPanelView() const { return bottomPanelView; }
    const std::shared_ptr<MarketPanel>& getMarketPanel() const { return marketPanel; }
    MoneyCounter& getMoneyCounter() const { return *moneyCounter; }
    StarsCounter& getStarsCounter() const { return *starsCounter; }
    PointsCounter& getPointsCounter() const { return *pointsCounter; }
    // The player's display size, buy amount and number notation.
    PlayerOptions& getPlayerOptions() const { return *playerOptions; }
    const std::shared_ptr<MissionsPanel>& getMissionsPanel() const { return missionsPanel; }
    // The mini-games' rules, owned by their panels.
    RouletteGame& getRouletteGame() const;
    BuySellGame& getBuySellGame() const;

  private:
    void createServices();
    void createControlPanel();
    void createBusinessColumn();
    void createMiniGames();
    void createMarket();
    void createMissions();
    void createSettings();
    void createBars();
    void createTopLayers();
    void loadSavedState();
    // Once per device, where the browser clears what an unvisited site stored (Platform).
    void adviseHomeScreen();
    void onDeactivate();
    void onActivate();
    // Closes the topmost card or panel (Escape on the desktop).
    void onBack();
    void buildPlugForInterstitial();
    void handAdsTheirTexts();
    void registerSounds();
    void placeBuyAmountSwitch();
    void chooseZoom();
    bool isLarge(PlayerOptions::DisplaySize size) const;

    double gameWidth;
    double gameHeight;
    double zoom = 1;
    // What the banner takes at the top, in units of the game screen; 0 until it comes.
    double bannerHeight = 0;
    engine::Runtime& runtime;
    bool isFirstPlay = true;
    // The next part of create() to build.
    std::size_t nextPart = 0;
    std::unique_ptr<ShowAnimator> ownedShowAnimator;
    std::unique_ptr<engine::StoreBackups> backups;
    std::unique_ptr<Saver> saver;
    std::unique_ptr<SaveTransfer> saveTransfer;
    std::shared_ptr<TurnPhoneHint> turnPhoneHint;
    std::unique_ptr<LangUpdater> langUpdater;
    std::unique_ptr<SoundPlayer> soundPlayer;
    std::shared_ptr<TutorialMaster> tutorialMaster;
    std::unique_ptr<NotificationMaster> notificationMaster;
    std::unique_ptr<PlayerOptions> playerOptions;
    std::unique_ptr<MoneyCounter> moneyCounter;
    std::unique_ptr<StarsCounter> starsCounter;
    std::unique_ptr<PointsCounter> pointsCounter;
    std::shared_ptr<BusinessControlPanelView> businessControlPanel;
    std::shared_ptr<BusinessesPanel> businessesPanel;
    std::shared_ptr<engine::ScrollContainer> scroll;
    std::shared_ptr<BuyAmountSwitch> buyAmountSwitch;
    std::shared_ptr<BuySellPanel> buySellPanel;
    std::shared_ptr<RoulettePanel> roulettePanel;
    std::unique_ptr<BundleForMarketItems> bundleForMarketItems;
    std::shared_ptr<MarketPanel> marketPanel;
    std::unique_ptr<BundleForMissions> bundleForMissions;
    std::shared_ptr<MissionsPanel> missionsPanel;
    std::shared_ptr<Settings> settings;
    std::shared_ptr<OfflineProfitPanel> offlinePanel;
    std::shared_ptr<BottomPanelView> bottomPanelView;
    std::shared_ptr<TopPanelView> topPanelView;
    std::shared_ptr<BannerController> bannerController;
    std::shared_ptr<FirstLangSelect> firstSelectLang;
    std::shared_ptr<SimpleTutorial> firstTutorial;
    std::shared_ptr<engine::Sprite> layoutForNotifications;
    std::shared_ptr<engine::Sprite> plugForInterstitial;
    std::shared_ptr<engine::TextField> plugForInterstitialText;
    engine::Subscription activateSub;
    engine::Subscription deactivateSub;
    engine::Subscription exitingSub;
    engine::Subscription backSub;
    engine::Subscription notationSub;
    engine::Subscription displaySizeSub;
};

}  // namespace tallyhaven
