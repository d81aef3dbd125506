#pragma once
#include <memory>

#include "game/gameDisplay/businessPanel/controlPanel/ManagerTile.h"

namespace tallyhaven {

// The business's offline manager, who earns a share of profit while the game is closed. A
// business without an offline manager of its own shows "Random Manager" with the default portrait.
class OfflineManagerTile : public ManagerTile {
  public:
    explicit OfflineManagerTile(double width);
    ~OfflineManagerTile() override;

    double getHeight() const override { return 106; }

  protected:
    void localUpdateLang() override;
    void addListenerForUnlockManager() override;
    void removeListenerForUnlockManager() override;
    bool isManagerUnlocked() const override;
    void onCardTouch() override;
    double getManagerCost() const override;
    const ManagerRes* getManagerRes() const override;

  private:
    std::unique_ptr<ManagerRes> defaultManagerRes;
};

}  // namespace tallyhaven
