#pragma once
#include <memory>

namespace engine {
class DisplayObject;
}

namespace tallyhaven {

// The one place where the golden dollar task finds its target. The lock view of the last business
// puts its golden dollar here when it is built; the slot holds it weakly, so once the business is
// unlocked and its lock view is gone the picture is gone too and nothing more can touch it.
class MissionsSingleton {
  public:
    MissionsSingleton() = delete;

    static inline std::weak_ptr<engine::DisplayObject> goldenDollar;
};

}  // namespace tallyhaven
