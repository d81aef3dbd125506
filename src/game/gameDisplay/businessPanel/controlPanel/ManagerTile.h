#pragma once
#include <memory>
#include <string>

#include "engine/core/Subscription.h"
#include "game/gameDisplay/businessPanel/controlPanel/Tile.h"
#include "game/utils/TapFilter.h"

namespace engine {
class Event;
class TextField;
}  // namespace engine

namespace tallyhaven {

class ManagerRes;
class WorkerCard;

// The business's manager: a title and the manager's card, hired with money by a tap on the card.
// The steps are the same for the offline manager; OfflineManagerTile overrides the hooks that
// name which manager it is.
class ManagerTile : public Tile {
  public:
    explicit ManagerTile(double width);
    ~ManagerTile() override;

    // The column's room for the tile: more where the card grows with a long quote.
    double getHeight() const override;
    void onShow() override;
    void onHide() override;
    void updateLang() override;

    const std::shared_ptr<WorkerCard>& getCard() const { return card; }
    std::string getTitle() const;

  protected:
    // `contentTop` is where the title plate starts; the card follows under it.
    ManagerTile(double width, double contentTop);

    virtual void localUpdateLang();
    virtual void addListenerForUnlockManager();
    virtual void removeListenerForUnlockManager();
    virtual void onManagerUnlock();
    virtual bool isManagerUnlocked() const;
    virtual void onCardTouch();
    virtual double getManagerCost() const;
    virtual const ManagerRes* getManagerRes() const;
    void changeTitle(const std::string& text);

    engine::Subscription unlockSub;

  private:
    void onTouch(engine::Event& event);
    // Announces a new height when the card's has changed since `cardHeight`.
    void afterCardChange(double cardHeight);

    std::shared_ptr<engine::TextField> tfTitle;
    std::shared_ptr<WorkerCard> card;
    TapFilter tap;
    engine::Subscription touchSub;
};

}  // namespace tallyhaven
