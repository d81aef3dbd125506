#pragma once
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "engine/core/Subscription.h"
#include "engine/display/Sprite.h"
#include "game/updateLangSystem/IObjectWithSeveralLangs.h"

namespace engine {
class Platform;
class TextField;
}  // namespace engine

namespace tallyhaven {

class AppString;
class ImportConfirmation;
class SaveTransfer;
class ShowAnimator;
class TextButton;

// The save-code row of a card: "Export" copies a save code of the game to the clipboard, "Import"
// reads one from it and, once the player confirms on a card of its own, replaces the game with it.
// Where the clipboard cannot be read (a browser page that is not a secure context), Import opens
// the device's own text field instead, and the code pasted there goes through the same checks;
// a line under the two buttons says what an export or import came to. The row draws a divider at
// its top edge. The confirmation card covers the whole game screen, so the row's owner adds it
// above everything else of its own (getImportConfirmation()).
class SaveCodeRow : public engine::Sprite, public IObjectWithSeveralLangs {
  public:
    static constexpr double HEIGHT = 56;

    // `width` is the card's; the animator and the platform must outlive the row.
    SaveCodeRow(double width, double gameWidth, ShowAnimator& showAnimator, engine::Platform& platform);
    ~SaveCodeRow() override;

    // What the two buttons work with; until it is set they do nothing. It must outlive the row.
    void setSaveTransfer(SaveTransfer* transfer) { saveTransfer = transfer; }
    // The card closed: an import under way is over and the message line is cleared.
    void reset();
    void updateLang() override;

    const std::shared_ptr<TextButton>& getExportButton() const { return bExport; }
    const std::shared_ptr<TextButton>& getImportButton() const { return bImport; }
    const std::shared_ptr<engine::TextField>& getStatus() const { return tfStatus; }
    const std::shared_ptr<ImportConfirmation>& getImportConfirmation() const { return importConfirmation; }

  private:
    void onExport();
    void onImport();
    void askForPastedCode();
    void onClipboardRead(const std::optional<std::string>& text);
    void onImportConfirmed();
    void onImportCancelled();
    // Shows `text` on the message line (none: empty), as a success or a refusal.
    void setStatus(const AppString* text, bool refusal);
    // Whether the card the row is on still shows.
    bool onShowingCard() const;

    engine::Platform& platform;
    SaveTransfer* saveTransfer = nullptr;
    std::shared_ptr<TextButton> bExport, bImport;
    std::shared_ptr<engine::TextField> tfStatus;
    const AppString* status = nullptr;
    std::shared_ptr<ImportConfirmation> importConfirmation;
    // The store of the code the confirmation card shows.
    std::optional<nlohmann::json> pendingImport;
    std::vector<engine::Subscription> subs;
    // The clipboard may answer after the row is gone.
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};

}  // namespace tallyhaven
