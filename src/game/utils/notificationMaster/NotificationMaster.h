#pragma once
#include <deque>
#include <memory>

#include "engine/core/Subscription.h"
#include "engine/display/Rect.h"

namespace engine {
class Sprite;
class Tweener;
}  // namespace engine

namespace tallyhaven {

class Notification;

// Shows notification cards one at a time, in the order they were asked for. The next card starts
// when the current one dispatches COMPLETE (a simple card does so when it begins to fade, so the
// next slides in while it fades out). The master never removes a card: each card removes itself.
class NotificationMaster {
  public:
    // The tweener and the layer must outlive the master.
    NotificationMaster(engine::Tweener& tweener, std::shared_ptr<engine::Sprite> parentLayer,
                       const engine::Rect& area);
    ~NotificationMaster();
    NotificationMaster(const NotificationMaster&) = delete;
    NotificationMaster& operator=(const NotificationMaster&) = delete;

    // Puts the card at the end of the queue; shows it at once when no card is being shown.
    void addNotification(const std::shared_ptr<Notification>& notification);

    bool getIsWork() const { return isWork; }
    // The card being shown, or null.
    const std::shared_ptr<Notification>& getCurNotification() const { return curNotification; }
    int getNumWaiting() const { return static_cast<int>(aNotifications.size()); }

  private:
    void startWork();
    void showNotification(std::shared_ptr<Notification> notification);
    void onNotificationComplete();

    engine::Tweener& tweener;
    std::shared_ptr<engine::Sprite> parentLayer;
    engine::Rect area;
    bool isWork = false;
    std::deque<std::shared_ptr<Notification>> aNotifications;
    std::shared_ptr<Notification> curNotification;
    // The card that completed last, kept until the next one completes: its COMPLETE is still being
    // dispatched when the master lets go of it.
    std::shared_ptr<Notification> lastNotification;
    engine::Subscription completeSub;
};

}  // namespace tallyhaven
