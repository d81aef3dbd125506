#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Subscription.h"
#include "engine/display/Sprite.h"
#include "game/saveSystem/IObjectWithData.h"
#include "game/updateLangSystem/IObjectWithSeveralLangs.h"

namespace engine {
class DisplayObject;
class Image;
class Platform;
class Quad;
class Shape;
class TextField;
}  // namespace engine

namespace tallyhaven {
class NotationRow;

class AppString;
class CheckBox;
class LangUpdater;
class DisplaySizeRow;
class PlayerOptions;
class SaveCodeRow;
class SaveTransfer;
class ShowAnimator;
class SoundPlayer;

// The settings card over the darkened game screen: sound and music switches that set the sound
// player's state, the two language flags, the credits and the sponsor's logo. It keeps the sound
// choices and the language in its record and restores both when the game loads. Under the credits
// sits the save-code row, which carries the game to another device and back.
class Settings : public engine::Sprite, public IObjectWithSeveralLangs, public IObjectWithData {
  public:
    static inline const std::string DATA_KEY = "settingsData";
    static constexpr double CARD_WIDTH = 244;
    static constexpr double CARD_HEIGHT = 288;
    static constexpr double CARD_Y = 90;
    static constexpr std::uint32_t CARD_COLOR = 0xE2E2E2;
    static constexpr std::uint32_t CHECK_BOX_COLOR = 0x0570CF;
    static constexpr double BACKDROP_ALPHA = 163.0 / 255.0;
    static inline const std::string DEVELOPER = "Pellwick";
    // Broken where the phrase allows, so each line of the credit reads on its own.
    static inline const std::string PICTURE_CREDIT =
        "Emoji graphics: Twemoji, CC-BY 4.0,\nby Twitter, Inc and other contributors";

    // `musicCredits` are the credit lines of the music tracks in the order the tracks play. The
    // player, the updater and the platform must outlive the screen.
    // With the player's options the card also has the number notation row.
    Settings(double gameWidth, ShowAnimator& showAnimator, SoundPlayer& soundPlayer, LangUpdater& langUpdater,
             engine::Platform& platform, std::vector<std::string> musicCredits,
             PlayerOptions* playerOptions = nullptr);
    ~Settings() override;

    // The credit line of each of the tracks, in the order given, from the sound folder's
    // credits.json. A missing file or track is a broken build: std::runtime_error.
    static std::vector<std::string> readMusicCredits(const std::filesystem::path& creditsFile,
                                                     const std::vector<std::string>& trackIds);

    // What the save-code row works with; until it is set it does nothing. It must outlive the screen.
    void setSaveTransfer(SaveTransfer* transfer);
    // Adds the display-size row under the save-code row (the card grows by its height). The
    // options must outlive the screen.
    void addDisplaySizeRow(PlayerOptions& options);
    const std::shared_ptr<DisplaySizeRow>& getDisplaySizeRow() const { return displaySizeRow; }
    // Where the sponsor's logo leads (until set: nowhere).
    void setSponsorAddress(std::string address) { sponsorAddress = std::move(address); }

    // A screen whose height (`room`, in the card's units) is less than the card's lays the card
    // out in two columns side by side, when the game is wide enough for them: the sound, music,
    // language and numbers on the left, the credits and the rows under them on the right. Once
    // done it stays so for the run. True when the card is in two columns.
    bool fitHeight(double room);
    // The card's width and height as laid out now, its close image apart.
    double getCardWidth() const;
    double getCardHeight() const;

    // Visible, with the card popping in.
    void show();
    void hide();
    // Escape or the device's back: the import confirmation when it shows, else the card.
    void closeTopmost();
    void updateLang() override;

    std::unique_ptr<IData> getData() override;
    void setData(const IData* data) override;
    std::string getDataKey() const override { return DATA_KEY; }

    const std::shared_ptr<CheckBox>& getSoundCheckBox() const { return cbSound; }
    const std::shared_ptr<CheckBox>& getMusicCheckBox() const { return cbMusic; }
    const std::shared_ptr<engine::Sprite>& getLayout() const { return layout; }
    const std::shared_ptr<engine::Image>& getCloseImage() const { return closeImage; }
    const std::shared_ptr<engine::Image>& getEnglishFlag() const { return bEnglish; }
    const std::shared_ptr<engine::Image>& getRussianFlag() const { return bRussian; }
    // Null without the player's options.
    const std::shared_ptr<NotationRow>& getNotationRow() const { return notationRow; }
    const std::shared_ptr<engine::Image>& getSponsorLogo() const { return sponsorLogo; }
    const std::shared_ptr<engine::TextField>& getTitle() const { return tfTitle; }
    const std::shared_ptr<SaveCodeRow>& getSaveCodeRow() const { return saveCodeRow; }

  private:
    void build(const std::vector<std::string>& musicCredits);
    std::shared_ptr<engine::TextField> addCaption(double y, const AppString& text);
    std::shared_ptr<engine::Quad> addDivider(double y);
    void drawCard(double width, double height);
    engine::Subscription onTouchEnd(const std::shared_ptr<engine::DisplayObject>& target,
                                    void (Settings::*handler)());
    void onClose();
    void onCheckBox();
    void onEnglish();
    void onRussian();
    void onSponsor();
    void changeLang(std::string_view lang);
    // The sound player's state for the two boxes as they are now.
    void applySoundState();

    double gameWidth;
    ShowAnimator& showAnimator;
    SoundPlayer& soundPlayer;
    LangUpdater& langUpdater;
    engine::Platform& platform;
    std::shared_ptr<engine::Quad> backdrop;
    std::shared_ptr<engine::Sprite> layout;
    std::shared_ptr<engine::Shape> card;
    std::shared_ptr<DisplaySizeRow> displaySizeRow;
    std::shared_ptr<engine::TextField> tfTitle, tfSound, tfMusic, tfLang, tfAuthor;
    std::shared_ptr<CheckBox> cbSound, cbMusic;
    std::shared_ptr<engine::Image> bEnglish, bRussian, sponsorLogo, closeImage;
    PlayerOptions* playerOptions;
    std::shared_ptr<NotationRow> notationRow;
    std::vector<engine::Subscription> touchSubs;
    std::shared_ptr<SaveCodeRow> saveCodeRow;
    std::string sponsorAddress;
    // What moves to the right column in two columns: from the developer's row down, in order.
    std::vector<std::shared_ptr<engine::DisplayObject>> lowerRows;
    std::shared_ptr<engine::TextField> pictureCredit, tfDeveloper;
    // The divider above the developer's row and where that row starts.
    std::shared_ptr<engine::Quad> dividerAboveAuthor;
    double authorY = 0;
    double cardWidth = CARD_WIDTH;
    double cardHeight = 0;
    bool twoColumns = false;
};

}  // namespace tallyhaven
