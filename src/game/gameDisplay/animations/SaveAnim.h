#pragma once
#include <memory>

#include "engine/display/Sprite.h"
#include "game/updateLangSystem/IObjectWithSeveralLangs.h"

namespace engine {
class Image;
class Quad;
class TextField;
class Tweener;
}  // namespace engine

namespace tallyhaven {

class AppString;
class LightAnim;

// The confirmation of a save: a round badge pops up, a purple ribbon unrolls to its right with
// "Game saved" on it and a light sweep across it, stays 3 s and rolls back into the badge, which
// shrinks away. 0.1 + 0.2 + 3 + 0.2 + 0.1 s in all. The effect's origin is the badge's centre. A
// play while the effect runs is ignored, so saves in quick succession show one confirmation. A save
// that failed plays the same effect on a red ribbon with its own message.
class SaveAnim : public engine::Sprite, public IObjectWithSeveralLangs {
  public:
    static constexpr double BADGE_TIME = 0.1;
    static constexpr double RIBBON_TIME = 0.2;
    static constexpr double HOLD_TIME = 3;
    // Ribbon beyond the text, and text from the ribbon's left end.
    static constexpr double RIBBON_END_MARGIN = 7;
    static constexpr double TEXT_OFFSET = 5.5;
    static constexpr double BAND_WIDTH = 17;

    // The main layer's value tweener; it must outlive the effect.
    explicit SaveAnim(engine::Tweener& tweener);
    ~SaveAnim() override;

    // `message` is one of the AppStrings texts; anything but gameSaved tells of a failure.
    void play(const AppString& message);
    void play();
    void updateLang() override;
    bool isPlaying() const { return visible(); }

    // The ribbon's width when fully open, for the text as it reads now.
    double getOpenRibbonWidth() const;
    const std::shared_ptr<engine::Quad>& getRibbon() const { return ribbon; }
    const std::shared_ptr<engine::Image>& getBadge() const { return badge; }
    const std::shared_ptr<engine::TextField>& getText() const { return tf; }
    const AppString& getMessage() const { return *message; }

  private:
    const void* timelineKey() const;
    void setRibbonWidth(double w);
    void openRibbon();
    void hold();
    void closeRibbon();
    void closeBadge();

    engine::Tweener& tweener;
    std::shared_ptr<engine::Image> badge;
    std::shared_ptr<engine::Quad> ribbon;
    std::shared_ptr<engine::Quad> darkBand;
    std::shared_ptr<engine::TextField> tf;
    std::shared_ptr<LightAnim> light;
    const AppString* message;
    double ribbonLeft = 0;
    double ribbonHeight = 0;
};

}  // namespace tallyhaven
