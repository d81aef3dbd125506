#pragma once
#include <functional>
#include <memory>
#include <vector>

namespace engine {
class Clock;
class DisplayObject;
class Stage;
}  // namespace engine

namespace tallyhaven {

class Tween;

// The registry of the native layer's running tweens. Each tween listens to the stage's frames
// itself while it is registered; the juggler only keeps them in order of addition.
class Juggler {
  public:
    Juggler(engine::Stage& stage, const engine::Clock& clock) : stage(stage), clock(clock) {}

    engine::Stage& getStage() const { return stage; }
    const engine::Clock& getClock() const { return clock; }

    void add(const std::shared_ptr<Tween>& tween);
    // Removes every occurrence of the tween, keeping the others in order.
    void remove(const std::shared_ptr<Tween>& tween);
    void removeTweens(const engine::DisplayObject* target);
    bool containsTweens(const engine::DisplayObject* target) const;
    size_t size() const { return aTweens.size(); }

  private:
    void removeWhere(const std::function<bool(const std::shared_ptr<Tween>&)>& match);
    engine::Stage& stage;
    const engine::Clock& clock;
    std::vector<std::shared_ptr<Tween>> aTweens;
};

}  // namespace tallyhaven
