#include "game/utils/notificationMaster/Notification.h"

namespace tallyhaven {

void Notification::show(engine::Tweener&, const std::shared_ptr<engine::Sprite>&, const engine::Rect&) {}

}  // namespace tallyhaven
