/*
 * Runs a queue of cards in which each COMPLETE leads to the next show. addNotification() starts
 * the chain only when it is idle; from then on onNotificationComplete() pulls the cards one after
 * another until the queue is empty and the master is idle again.
 */
#include "game/utils/notificationMaster/NotificationMaster.h"

#include <stdexcept>

#include "engine/display/Sprite.h"
#include "game/utils/notificationMaster/Notification.h"

namespace tallyhaven {

NotificationMaster::NotificationMaster(engine::Tweener& tw, std::shared_ptr<engine::Sprite> layer,
                                       const engine::Rect& a)
    : tweener(tw), parentLayer(std::move(layer)), area(a) {
    if (!parentLayer) throw std::invalid_argument("NotificationMaster needs a layer");
}

NotificationMaster::~NotificationMaster() = default;

void NotificationMaster::addNotification(const std::shared_ptr<Notification>& notification) {
    if (!notification) return;
    aNotifications.push_back(notification);
    if (!isWork) startWork();
}

void NotificationMaster::startWork() {
    if (aNotifications.empty()) return;
    isWork = true;
    auto next = std::move(aNotifications.front());
    aNotifications.pop_front();
    showNotification(std::move(next));
}

void NotificationMaster::showNotification(std::shared_ptr<Notification> notification) {
    curNotification = std::move(notification);
    // Listening before show(): a card that completes at once must not leave the queue stuck.
    completeSub =
        curNotification->addEventListener(Notification::COMPLETE, [this] { onNotificationComplete(); });
    // Kept as the last step: a card that completes inside show() re-enters
    // onNotificationComplete(), which may already have made another card current by the time this
    // returns.
    curNotification->show(tweener, parentLayer, area);
}

void NotificationMaster::onNotificationComplete() {
    completeSub.reset();
    lastNotification = std::move(curNotification);
    if (aNotifications.empty()) {
        // Cleared only when nothing waits. Between two cards it stays true, so a card added
        // meanwhile joins the queue instead of starting beside the current one.
        isWork = false;
        return;
    }
    auto next = std::move(aNotifications.front());
    aNotifications.pop_front();
    showNotification(std::move(next));
}

}  // namespace tallyhaven
