#pragma once
#include <memory>

#include "engine/display/Sprite.h"

namespace engine {
class Quad;
class Tweener;
}  // namespace engine

namespace tallyhaven {

// A white diagonal bar that sweeps once across a width x height area, from fully left of it to
// fully right, seen only inside the area. A play while the sweep runs is ignored.
class LightAnim : public engine::Sprite {
  public:
    // The main layer's value tweener; it must outlive the effect. Duration in seconds.
    explicit LightAnim(engine::Tweener& tweener, double width = 56, double height = 56, double barWidth = 30,
                       double duration = 0.3, double alpha = 0.75);
    ~LightAnim() override;

    void play();
    // A new area: new clip and a bar long enough for its diagonal. A sweep under way ends here,
    // since its bar is the one replaced.
    void changeWidthAndHeight(double width, double height);
    bool isPlaying() const { return visible(); }
    const std::shared_ptr<engine::Quad>& getBar() const { return bar; }

  private:
    void makeBar();
    void finish();

    engine::Tweener& tweener;
    double areaWidth;
    double areaHeight;
    double barWidth;
    double duration;
    double barAlpha;
    std::shared_ptr<engine::Quad> bar;
};

}  // namespace tallyhaven
