#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Subscription.h"

namespace engine {
class DisplayObject;
}

namespace tallyhaven {

class Juggler;

// A linear, wall-clock-timed animation of properties of a native-layer object. The progress per
// frame follows the time that passed, so it does not depend on the frame rate.
class Tween : public std::enable_shared_from_this<Tween> {
  public:
    Tween(std::shared_ptr<engine::DisplayObject> target, double seconds);

    // Adds a property to animate towards `target`, starting from its value now. Supported:
    // "x", "y", "rotation", "scaleX", "scaleY", "width", "alpha".
    void animate(const std::string& property, double target);
    const std::shared_ptr<engine::DisplayObject>& getAnimableObject() const { return animableObject; }

    void onAddedToJuggler(Juggler* juggler);
    void onRemovedFromJuggler();

    double delay = 0;
    bool isStarted = false;
    double addedPercent = 0;
    std::function<void()> onStart;
    std::function<void()> onComplete;

  private:
    void onFrame();
    double read(const std::string& property) const;
    void write(const std::string& property, double value);

    std::shared_ptr<engine::DisplayObject> animableObject;
    Juggler* juggler = nullptr;
    double timeInMilisec;
    std::vector<std::string> aProperties;
    std::vector<double> aDs;
    std::vector<double> aPrevValues;
    std::vector<double> aTargets;
    double lastTime = 0;
    double completePercent = 0;
    engine::Subscription frameSub;
};

}  // namespace tallyhaven
