/*
 * Copies the game's save code to the clipboard and takes another one in, across platform answers
 * that may come late and a confirmation by the player. An import runs from onImport, or from the
 * paste field, to onClipboardRead, which decodes the code, parks its store in pendingImport and
 * shows the confirmation card; only onImportConfirmed hands that store to saveTransfer. The
 * message line is remembered in status as a table entry, not as text, so a language change can
 * rebuild it. Platform callbacks hold a weak reference to alive and give up when the row is gone.
 */
#include "game/saveTransfer/SaveCodeRow.h"

#include "engine/display/Quad.h"
#include "engine/display/TextField.h"
#include "engine/platform/Platform.h"
#include "game/AppStrings.h"
#include "game/gameDisplay/SoundPlayerNames.h"
#include "game/gameDisplay/settings/CardButtons.h"
#include "game/saveTransfer/ImportConfirmation.h"
#include "game/saveTransfer/SaveCode.h"
#include "game/saveTransfer/SaveSummary.h"
#include "game/saveTransfer/SaveTransfer.h"
#include "game/utils/Fonts.h"
#include "game/utils/SoundPlayerSingleton.h"
#include "game/utils/TextButton.h"
#include "game/utils/TextFields.h"

namespace tallyhaven {

namespace {
constexpr double MARGIN = 12;
constexpr double BUTTONS_Y = 8;
constexpr double BUTTON_WIDTH = 104;
constexpr double BUTTON_HEIGHT = 22;
constexpr double STATUS_GAP = 5;
constexpr double STATUS_SIZE = 10;
constexpr std::uint32_t DIVIDER_COLOR = 0xB9B9B9;
constexpr std::uint32_t STATUS_DONE_COLOR = 0x2E7D32;
constexpr std::uint32_t STATUS_REFUSED_COLOR = 0xC62828;

// Null means the code was accepted. The return after the switch covers a value that matches no
// enumerator.
const AppString* refusalFor(SaveCode::Problem problem) {
    switch (problem) {
        case SaveCode::Problem::NONE:
            return nullptr;
        case SaveCode::Problem::EMPTY:
            return &AppStrings::saveCodeEmpty;
        case SaveCode::Problem::FOREIGN:
            return &AppStrings::saveCodeForeign;
        case SaveCode::Problem::NEWER:
            return &AppStrings::saveCodeNewer;
        case SaveCode::Problem::DAMAGED:
            return &AppStrings::saveCodeDamaged;
    }
    return &AppStrings::saveCodeDamaged;
}
}  // namespace

SaveCodeRow::SaveCodeRow(double width, double gameWidth, ShowAnimator& showAnimator, engine::Platform& p)
    : platform(p) {
    auto divider = std::make_shared<engine::Quad>(width - 2 * MARGIN, 1, DIVIDER_COLOR);
    divider->setPosition(MARGIN, 0);
    divider->setTouchable(false);
    addChild(divider);

    // What the margins and both buttons leave between them: a width of 244 gives 244 - 24 - 208 =
    // 12. Below 232 it turns negative and the buttons overlap.
    const double gap = width - 2 * MARGIN - 2 * BUTTON_WIDTH;
    bExport = CardButtons::make(BUTTON_WIDTH, BUTTON_HEIGHT, CardButtons::BLUE);
    bExport->setPosition(MARGIN, BUTTONS_Y);
    addChild(bExport);
    bImport = CardButtons::make(BUTTON_WIDTH, BUTTON_HEIGHT, CardButtons::BLUE);
    bImport->setPosition(MARGIN + BUTTON_WIDTH + gap, BUTTONS_Y);
    addChild(bImport);
    tfStatus = TextFields::column(width - 2 * MARGIN, "", Fonts::BODY, STATUS_SIZE, STATUS_DONE_COLOR,
                                  engine::HAlign::CENTER);
    // The line starts at 8 + 22 + 5 = 35, which leaves it 21 of the row's HEIGHT of 56.
    tfStatus->setPosition(MARGIN, BUTTONS_Y + BUTTON_HEIGHT + STATUS_GAP);
    addChild(tfStatus);
    subs.push_back(bExport->addEventListener(TextButton::CLICK, [this] { onExport(); }));
    subs.push_back(bImport->addEventListener(TextButton::CLICK, [this] { onImport(); }));

    importConfirmation = std::make_shared<ImportConfirmation>(gameWidth, showAnimator);
    subs.push_back(
        importConfirmation->addEventListener(ImportConfirmation::CONFIRM, [this] { onImportConfirmed(); }));
    subs.push_back(
        importConfirmation->addEventListener(ImportConfirmation::CANCEL, [this] { onImportCancelled(); }));
    // Has to come last: it writes to both buttons, the message line and the confirmation card
    // created above.
    updateLang();
}

SaveCodeRow::~SaveCodeRow() = default;

void SaveCodeRow::reset() {
    importConfirmation->hide();
    // Without its store, a confirmation that still arrived would end in the saveCodeNotLoaded
    // message instead of replacing the game.
    pendingImport.reset();
    setStatus(nullptr, false);
}

void SaveCodeRow::updateLang() {
    CardButtons::setLabel(*bExport, AppStrings::saveExport.toString());
    CardButtons::setLabel(*bImport, AppStrings::saveImport.toString());
    tfStatus->setText(status ? status->toString() : "");
    importConfirmation->updateLang();
}

bool SaveCodeRow::onShowingCard() const {
    // One hidden ancestor is enough to hide the row, so the walk starts at the row itself and goes
    // up to the topmost parent.
    for (const engine::DisplayObject* o = this; o; o = o->parent())
        if (!o->visible()) return false;
    return true;
}

void SaveCodeRow::setStatus(const AppString* text, bool refusal) {
    // Only the pointer is kept, so the entry must outlive the row's use of it; callers pass static
    // members of AppStrings.
    status = text;
    tfStatus->setColor(refusal ? STATUS_REFUSED_COLOR : STATUS_DONE_COLOR);
    tfStatus->setText(text ? text->toString() : "");
}

void SaveCodeRow::onExport() {
    if (!saveTransfer) return;
    SoundPlayerSingleton::playSound(SoundPlayerNames::SOUND_CLICK_1);
    platform.writeClipboardText(
        saveTransfer->exportCode(), [this, token = std::weak_ptr<bool>(alive)](bool written) {
            // Must come before any member is touched, as `this` dangles once the row is destroyed.
            // An earlier message stays on the line until this answer comes.
            if (token.expired()) return;
            setStatus(written ? &AppStrings::saveCodeCopied : &AppStrings::saveCodeNotCopied, !written);
        });
}

void SaveCodeRow::onImport() {
    if (!saveTransfer) return;
    SoundPlayerSingleton::playSound(SoundPlayerNames::SOUND_CLICK_1);
    if (!platform.canReadClipboard()) {
        askForPastedCode();
        return;
    }
    platform.readClipboardText([this, token = std::weak_ptr<bool>(alive)](std::optional<std::string> text) {
        if (token.expired()) return;
        // The browser refused the read: the player pastes the code by hand instead.
        if (!text && !platform.canReadClipboard()) {
            // A late refusal must not open a text field after the player has closed the card.
            if (onShowingCard()) askForPastedCode();
            return;
        }
        // A missing text alone does not open the paste field: while the clipboard still counts as
        // readable, the answer goes on to the common check.
        onClipboardRead(text);
    });
}

void SaveCodeRow::askForPastedCode() {
    // Cleared first because a cancelled entry returns without touching the line, and an old
    // message would otherwise remain.
    setStatus(nullptr, false);
    const engine::Platform::TextEntry entry{AppStrings::pasteSaveCode.toString(),
                                            AppStrings::saveImport.toString(), AppStrings::cancel.toString()};
    platform.askForText(entry, [this, token = std::weak_ptr<bool>(alive)](std::optional<std::string> text) {
        // Cancelled, or confirmed with nothing in it: the player changed their mind.
        if (token.expired() || !text || text->empty()) return;
        onClipboardRead(text);
    });
}

void SaveCodeRow::onClipboardRead(const std::optional<std::string>& text) {
    // A slow clipboard may answer after the player closed the card: that import is over.
    if (!onShowingCard()) return;
    auto decoded = SaveCode::decode(text.value_or(""));
    const AppString* refusal = refusalFor(decoded.problem);
    // Taken before the store is moved into pendingImport below, so the figures shown and the store
    // kept come from the same code.
    const auto summary = decoded.store ? SaveSummary::of(*decoded.store) : std::nullopt;
    if (refusal || !summary) {
        setStatus(refusal ? refusal : &AppStrings::saveCodeDamaged, true);
        return;
    }
    setStatus(nullptr, false);
    pendingImport = std::move(decoded.store);
    importConfirmation->show(*summary);
}

void SaveCodeRow::onImportConfirmed() {
    SoundPlayerSingleton::playSound(SoundPlayerNames::SOUND_CLICK_1);
    importConfirmation->hide();
    auto store = std::move(pendingImport);
    // Moving from an optional leaves it engaged, so the reset is what empties it; a second
    // confirmation then finds nothing to import.
    pendingImport.reset();
    // On success the application starts again from the new store before the next frame.
    if (!store || !saveTransfer || !saveTransfer->importStore(*store))
        setStatus(&AppStrings::saveCodeNotLoaded, true);
}

void SaveCodeRow::onImportCancelled() {
    SoundPlayerSingleton::playSound(SoundPlayerNames::SOUND_CLICK_4);
    importConfirmation->hide();
    pendingImport.reset();
}

}  // namespace tallyhaven
