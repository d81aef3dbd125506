#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Subscription.h"
#include "engine/display/Sprite.h"
#include "game/saveTransfer/SaveSummary.h"
#include "game/updateLangSystem/IObjectWithSeveralLangs.h"

namespace engine {
class Quad;
class TextField;
}  // namespace engine

namespace tallyhaven {

class ShowAnimator;
class TextButton;

// The card that asks before a save code replaces the game: what the code holds (money, stars,
// businesses open, when it was saved), a word that the current game is kept as a backup, and the
// two buttons. It darkens everything under it and takes every touch while it shows. Announces
// CONFIRM or CANCEL when one of its buttons is pressed; it stays up until its owner hides it.
class ImportConfirmation : public engine::Sprite, public IObjectWithSeveralLangs {
  public:
    static inline const std::string CONFIRM = "importConfirmed";
    static inline const std::string CANCEL = "importCancelled";
    static constexpr double CARD_WIDTH = 244;
    static constexpr double CARD_Y = 118;

    // The animator must outlive the card.
    ImportConfirmation(double gameWidth, ShowAnimator& showAnimator);
    ~ImportConfirmation() override;

    // Visible with the card popping in, showing `summary`.
    void show(const SaveSummary& summary);
    void hide();
    void updateLang() override;

    const std::shared_ptr<engine::Sprite>& getCard() const { return card; }
    const std::shared_ptr<TextButton>& getConfirmButton() const { return bConfirm; }
    const std::shared_ptr<TextButton>& getCancelButton() const { return bCancel; }
    // The four figures as shown: money, stars, businesses open, when saved.
    std::vector<std::string> getValues() const;
    const std::shared_ptr<engine::TextField>& getTitle() const { return tfTitle; }

  private:
    double gameWidth;
    ShowAnimator& showAnimator;
    std::shared_ptr<engine::Quad> backdrop;
    std::shared_ptr<engine::Sprite> card;
    std::shared_ptr<engine::TextField> tfTitle, tfKeepsBackup;
    std::vector<std::shared_ptr<engine::TextField>> captions, values;
    std::shared_ptr<TextButton> bConfirm, bCancel;
    std::vector<engine::Subscription> subs;
};

}  // namespace tallyhaven
