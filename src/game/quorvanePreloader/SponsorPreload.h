#pragma once
#include <memory>
#include <string>

#include "engine/core/Subscription.h"
#include "engine/display/MovieClip.h"

namespace engine {
class Image;
class Platform;
class Quad;
class Shape;
class TextField;
}  // namespace engine

namespace tallyhaven {

// The sponsor's logo animation: a timeline of 240 frames in a 550-unit-wide stage of its own, its
// origin at the centre. The logo pops in, a light sweeps across it and a caption fades in; the logo
// is the button (`ngButton`) that opens the sponsor's address. At frame 237 it announces END.
class SponsorPreload : public engine::MovieClip {
  public:
    static inline const std::string END = "sponsorPreloadEnd";
    static constexpr int END_FRAME = 237;
    static constexpr int TOTAL_FRAMES = 240;

    SponsorPreload(engine::Platform& platform, std::string sponsorUrl);
    ~SponsorPreload() override;

  protected:
    void showFrame(int frame) override;

  private:
    engine::Platform& platform;
    std::string sponsorUrl;
    std::shared_ptr<engine::Shape> glow;
    std::shared_ptr<engine::Sprite> ngButton;
    std::shared_ptr<engine::Sprite> shineLayer;
    std::shared_ptr<engine::Quad> shine;
    std::shared_ptr<engine::TextField> caption;
    engine::Subscription buttonSub;
};

}  // namespace tallyhaven
