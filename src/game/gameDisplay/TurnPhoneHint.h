#pragma once
#include <memory>

#include "engine/core/Subscription.h"
#include "engine/display/Sprite.h"
#include "game/updateLangSystem/IObjectWithSeveralLangs.h"

namespace engine {
class Platform;
class Quad;
class Shape;
class Stage;
class TextField;
}  // namespace engine

namespace tallyhaven {

// While the window is taller than wide the game is only a thin strip across it: over the whole
// window, the game dimmed, a phone turning on its side and a line in the player's language ask for
// it to be turned (or the window made wide again). Turned back, it goes at once and the game plays
// on. It lies on the native layer, which is then sized to the window, so it covers the bars beside
// the game too; it takes every touch meant for the game while it shows. A device that shows its
// own notice (the browser's page) gets none of this.
class TurnPhoneHint : public engine::Sprite, public IObjectWithSeveralLangs {
  public:
    static constexpr double DIM_ALPHA = 0.82;

    // The platform and the native layer must outlive the hint.
    TurnPhoneHint(engine::Platform& platform, engine::Stage& nativeStage);
    ~TurnPhoneHint() override;

    // Looks at the window now and on every change of its size.
    void start();
    // Leaves the native layer as it found it; the hint shows no more.
    void stop();
    bool isShown() const { return parent() != nullptr; }
    void updateLang() override;

    const std::shared_ptr<engine::TextField>& getLine() const { return tfLine; }
    const std::shared_ptr<engine::Shape>& getPicture() const { return picture; }

  private:
    void follow();
    void hide();
    void layOut(double width, double height);

    engine::Platform& platform;
    engine::Stage& nativeStage;
    // The native layer's own size, given back when the window is wide again.
    double nativeWidth = 0, nativeHeight = 0;
    std::shared_ptr<engine::Quad> dim;
    std::shared_ptr<engine::Shape> picture;
    std::shared_ptr<engine::TextField> tfLine;
    engine::Subscription resizeSub;
    engine::Subscription topSub;
};

}  // namespace tallyhaven
