#pragma once
#include <array>
#include <span>
#include <string>
#include <string_view>

#include "game/appStringsSystem/AppString.h"

namespace tallyhaven {

// Every text of the game in both languages, and the current language. Static only.
// The texts are ordinary statics of this library, ready once main() has begun; code that runs in
// other static initialisers must not read them.
class AppStrings {
  public:
    AppStrings() = delete;

    static constexpr std::string_view EN = "en";
    static constexpr std::string_view RU = "ru";

    // Makes `code` the current language. Checks nothing, announces nothing and redraws nothing:
    // callers follow it with the language update of every screen. A code that is not in
    // getLangs() makes every text come out in English.
    static void setLang(std::string_view code);
    // "ru" until the first setLang.
    static const std::string& getCurLang();
    // The languages in the order of the translations in every stored form: English, Russian.
    static const std::array<std::string_view, 2>& getLangs();

    // The whole table, one row per text field, in declaration order: the field's name and the text.
    struct Row {
        std::string_view name;
        const AppString* text;
    };
    static std::span<const Row> getTable();

    // Business names.
    static const AppString gamburgers;
    static const AppString pizzeria;
    static const AppString gameStudio;
    static const AppString electronics;
    static const AppString casino;
    static const AppString airline;
    static const AppString autoconcern;
    static const AppString oilCompany;
    static const AppString spaceTravels;

    // Business stories; electronicDescription is written but no business shows it.
    static const AppString gamburgersDescription;
    static const AppString pizzaDescription;
    static const AppString gameStudioDescription;
    static const AppString casinoDescription;
    static const AppString airlineDescription;
    static const AppString carsDescription;
    static const AppString oilDescription;
    static const AppString electronicDescription;

    // Manager names; freddyWorker is the pizzeria's offline manager.
    static const AppString krubWorker;
    static const AppString chefWorker;
    static const AppString freddyWorker;
    static const AppString airWorker;
    static const AppString smithWorker;
    static const AppString casinoWorker;
    static const AppString auteurWorker;
    static const AppString stigWorker;
    static const AppString oilWorker;
    static const AppString dartWorker;

    // Manager quotes and the two generic manager descriptions.
    static const AppString krubDescription;
    static const AppString airWorkerDescription;
    static const AppString casinoWorkerDescription;
    static const AppString auteurDescription;
    static const AppString stigDescription;
    static const AppString managerDescription;
    static const AppString offlineManagerDescription;

    // Business rows and the business control panel.
    static const AppString upgrade;
    static const AppString profit;
    static const AppString time;
    static const AppString averageProfit;
    static const AppString level;
    static const AppString sec;
    static const AppString min;
    static const AppString UP;
    static const AppString createNewBusiness;
    static const AppString availableUpgrades;
    static const AppString upgradePoints;
    static const AppString noUpgrades;
    static const AppString manager;
    static const AppString offlineManager;
    static const AppString defaultOfflineManager;
    static const AppString tapToHire;
    static const AppString offlineProfit;
    static const AppString reachedMax;
    static const AppString tutorialText1;
    static const AppString tutorialText2;
    static const AppString tutorialText3;
    // The buy amount switch over the business list, and the bulk Upgrade button.
    static const AppString buyAmount;
    static const AppString buyMax;
    // The away time of the offline summary: "Away for 3 h 12 min".
    static const AppString awayFor;
    static const AppString hoursShort;
    static const AppString daysShort;
    static const AppString secShort;
    static const AppString awayCapped;
    // The offline summary's heading.
    static const AppString offlineProfitHeading;
    // The number notation row of the settings.
    static const AppString notation;

    // Game screen, save effect and settings.
    static const AppString loadAd;
    // The house ads of the desktop build and the sponsor intro's caption.
    static const AppString houseAdTagline;
    static const AppString adBadge;
    static const AppString presents;
    static const AppString gameSaved;
    // The save effect when a save did not reach the disk, and when the game cannot save at all
    // (its store could be neither read nor moved aside, so it is left as it was).
    static const AppString saveFailed;
    static const AppString notSaving;
    static const AppString settings;
    static const AppString sound;
    static const AppString music;
    static const AppString lang;
    static const AppString author;

    // Save codes: export, import and the card that asks before an import.
    static const AppString saveExport;
    static const AppString saveImport;
    static const AppString saveCodeCopied;
    static const AppString saveCodeNotCopied;
    static const AppString saveCodeEmpty;
    static const AppString saveCodeForeign;
    static const AppString saveCodeNewer;
    static const AppString saveCodeDamaged;
    static const AppString saveCodeNotLoaded;
    static const AppString importTitle;
    static const AppString importMoney;
    static const AppString importStars;
    static const AppString importBusinesses;
    static const AppString importSaved;
    static const AppString importKeepsBackup;
    static const AppString importConfirm;
    static const AppString importCancel;
    // Told once in a browser that clears a site left unvisited for a week (WebKit in a tab).
    static const AppString homeScreenTitle;
    static const AppString homeScreenAdvice;

    // Shop.
    static const AppString shop;
    static const AppString cost;
    static const AppString buy;
    static const AppString activate;
    static const AppString waiting;
    static const AppString exchangeStars;
    static const AppString exchangeStarsWithProfit;
    static const AppString exchangeStarsDescription;
    static const AppString clickMultiplierTitle;
    static const AppString clickMultiplierDescription;
    static const AppString profitMultiplierTitle;
    static const AppString profitMultiplierDescription;
    static const AppString speedMultiplierTitle;
    static const AppString speedMultiplierDescription;
    static const AppString longTapTitle;
    static const AppString longTapDescription;

    // Tasks and the points ladder.
    static const AppString missions;
    static const AppString award;
    static const AppString missionComplete;
    static const AppString points;
    static const AppString pointsDescription;
    static const AppString yourPoints;
    static const AppString nextAward;
    static const AppString needPoints;
    static const AppString getPrize;
    static const AppString receivedPrizes;
    static const AppString moneyEarner10kTitle;
    static const AppString moneyEarner10kDescription;
    static const AppString moneyEarner1mTitle;
    static const AppString moneyEarner1mDescription;
    static const AppString moneyEarner1bTitle;
    static const AppString moneyEarner1bDescription;
    static const AppString moneyEarner1tTitle;
    static const AppString moneyEarner1tDescription;
    static const AppString clickerMissionTitle;
    static const AppString clickerMissionDescription;
    static const AppString goldenDollarMissionTitle;
    static const AppString goldenDollarMissionDescription;
    static const AppString rouletteDoubleMasterTitle;
    static const AppString rouletteDoubleMasterDescription;
    static const AppString rouletteTrippleMasterTitle;
    static const AppString rouletteTrippleMasterDescription;
    static const AppString rouletteFifthMasterTitle;
    static const AppString rouletteFifthMasterDescription;
    static const AppString buySellMissionTitle2;
    static const AppString buySellMissionDescription2;
    static const AppString buySellMissionTitle3;
    static const AppString buySellMissionDescription3;
    static const AppString buySellMissionTitle5;
    static const AppString buySellMissionDescription5;

    // Mini-games.
    static const AppString roulette;
    static const AppString rouletteDescription;
    static const AppString rouletteCombinations;
    static const AppString combinations;
    static const AppString description;
    static const AppString variants;
    static const AppString bid;
    static const AppString prize;
    static const AppString play;
    static const AppString updateVariants;
    static const AppString buySell;
    static const AppString gold;
    static const AppString buySellDescriptionGold;
    static const AppString currentRate;
    static const AppString pcs;
    static const AppString sell;
    static const AppString skip10sec;
    static const AppString simpleLockDescription;
    // Under the price of a mini-game's cover once the player has the stars for it.
    static const AppString tapToUnlock;
    // An exchange of stars pays a share of the managed businesses' income: without one it pays nothing.
    static const AppString hireManagerFirst;
    // Over the dimmed game while the phone is held upright.
    static const AppString turnYourPhone;
    // The paste field that stands in for a clipboard the page may not read.
    static const AppString pasteSaveCode;
    static const AppString cancel;

    // Texts that no screen shows at present.
    static const AppString playMarketText;
    static const AppString playMarketButtonText;
    static const AppString close;
    static const AppString apply;
    static const AppString secForBangers;
    static const AppString lessThan;
    static const AppString availableFrom1;
    static const AppString availableFrom2;
    static const AppString increaseProfit;
    static const AppString decreaseTime;
    static const AppString buyRate;
    static const AppString realEstate;
    static const AppString maxChange;
    static const AppString minRate;
    static const AppString hire;
    static const AppString offlineProfitFull;
    static const AppString increaseGamburgersProfitTitle;
    static const AppString increaseGamburgersProfitDescription;

  private:
    static constexpr std::array<std::string_view, 2> aLangs{EN, RU};
    static std::string& curLang();
};

}  // namespace tallyhaven
