#pragma once
#include <memory>
#include <string>

#include "engine/core/Subscription.h"
#include "engine/display/Sprite.h"

namespace engine {
class Platform;
class Quad;
}  // namespace engine

namespace tallyhaven {

class Juggler;
class SponsorPreload;

// The sponsor intro of the native layer, in device pixels: a blue gradient, the logo animation in
// the middle, then a fade to black; announces COMPLETE when the screen is black.
class QuorvanePreloader : public engine::Sprite {
  public:
    static inline const std::string COMPLETE = "complete";

    QuorvanePreloader(Juggler& juggler, double width, double height, engine::Platform& platform,
                      const std::string& sponsorUrl);
    ~QuorvanePreloader() override;

    void play();
    const std::shared_ptr<SponsorPreload>& getAnimation() const { return animation; }

  private:
    void onAnimationEnd();

    Juggler& juggler;
    double width;
    double height;
    std::shared_ptr<SponsorPreload> animation;
    std::shared_ptr<engine::Quad> black;
    engine::Subscription endSub;
};

}  // namespace tallyhaven
