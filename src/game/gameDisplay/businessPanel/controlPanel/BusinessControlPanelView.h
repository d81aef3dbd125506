#pragma once
#include <array>
#include <memory>

#include "engine/core/Subscription.h"
#include "engine/display/Sprite.h"
#include "game/updateLangSystem/IObjectWithSeveralLangs.h"

namespace engine {
class Event;
class Image;
class Quad;
class ScrollContainer;
class TextField;
class TimerScheduler;
}  // namespace engine

namespace tallyhaven {

class Business;
class ShowAnimator;
class Tile;

// The one window that shows everything about one business: a title strip with its icon, name
// and level, and a scrolling column of tiles (story, figures, upgrades, manager, offline manager)
// through which upgrade points and money are spent on it. A business row opens it from its icon;
// only its close button closes it. While it is open a dark backdrop takes every touch of the
// business list under it.
class BusinessControlPanelView : public engine::Sprite, public IObjectWithSeveralLangs {
  public:
    static constexpr double WIDTH = 237;
    static constexpr double TOP = 70;
    static constexpr double STRIP_HEIGHT = 50;
    static constexpr double SCROLL_HEIGHT = 373;
    static constexpr double BOTTOM_SPACE = 16;
    static constexpr double BACKDROP_ALPHA = 163.0 / 255;
    static constexpr std::uint32_t COLUMN_COLOR = 0xDEDEDE;
    static constexpr std::uint32_t STRIP_COLOR = 0xF5F5F5;
    // The pop-in grows about this point of the body.
    static constexpr double SHOW_CENTRE_Y = 130;
    // What the banner takes at the top.
    static constexpr double BANNER_SHIFT = 50;

    enum TileIndex { DESCRIPTION_TILE = 0, MAIN_TILE, UPGRADES_TILE, MANAGER_TILE, OFFLINE_MANAGER_TILE };

    // The scheduler runs the tiles' timers; it must outlive the panel.
    BusinessControlPanelView(double gameWidth, ShowAnimator& showAnimator, engine::TimerScheduler& timers);
    ~BusinessControlPanelView() override;

    // The level line is set every time; the rest only when the business is another one.
    void setBusiness(Business& business);
    void show();
    void hide();
    // As the close button, with its sound.
    void close();
    // The banner took room at the top: the body moves down and the column gets shorter.
    void onGameDisplaySizeChanged();
    void updateLang() override;

    Business* getBusiness() const { return business; }
    const std::array<std::shared_ptr<Tile>, 5>& getTiles() const { return aTiles; }
    const std::shared_ptr<engine::Sprite>& getBody() const { return body; }
    const std::shared_ptr<engine::ScrollContainer>& getScroll() const { return scroll; }
    const std::shared_ptr<engine::Quad>& getColumnBackground() const { return columnBackground; }
    const std::shared_ptr<engine::Image>& getCloseButton() const { return bClose; }
    const std::shared_ptr<engine::TextField>& getNameField() const { return tfNameOfBusiness; }
    const std::shared_ptr<engine::TextField>& getLevelField() const { return tfLevelOfBusiness; }
    const std::shared_ptr<engine::Image>& getIcon() const { return icon; }

  private:
    // Puts the tiles that are needed one under the other and sizes the grey background to them.
    void stackTiles();
    void setLevel();
    void onCloseTouch(engine::Event& event);

    ShowAnimator& showAnimator;
    Business* business = nullptr;
    std::shared_ptr<engine::Quad> backdrop;
    std::shared_ptr<engine::Sprite> body;
    std::shared_ptr<engine::Sprite> strip;
    std::shared_ptr<engine::Sprite> iconHolder;
    std::shared_ptr<engine::Image> icon;
    std::shared_ptr<engine::TextField> tfNameOfBusiness;
    std::shared_ptr<engine::TextField> tfLevelOfBusiness;
    std::shared_ptr<engine::Image> bClose;
    std::shared_ptr<engine::ScrollContainer> scroll;
    std::shared_ptr<engine::Quad> columnBackground;
    std::shared_ptr<engine::Quad> bottomSpace;
    std::array<std::shared_ptr<Tile>, 5> aTiles;
    std::array<engine::Subscription, 5> sizeSubs;
    engine::Subscription closeSub;
};

}  // namespace tallyhaven
