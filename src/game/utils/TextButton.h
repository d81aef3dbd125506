#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Subscription.h"
#include "engine/display/Sprite.h"
#include "engine/display/TextField.h"

namespace engine {
class Event;
class Image;
class RenderTexture;
class Shape;
}  // namespace engine

namespace tallyhaven {

// A flat rounded button with a darker shadow under it and a label. The face, the shadow and the
// label are drawn together into one texture the size of the button (plus room for the shadow), so
// a frame costs one image whatever the button holds. The texture is drawn again only when the
// button's look has changed, and then once, when the button is next drawn: a button set up in
// several steps, or locked and unlocked within a frame, paints once, and a hidden one not at all.
//
// While unlocked, a touch that begins on the button shows it pressed, and its end (wherever the
// finger is by then) shows it up again and announces CLICK. A locked button ignores touches.
class TextButton : public engine::Sprite {
  public:
    static inline const std::string CLICK = "click";

    TextButton();
    ~TextButton() override;

    // A button in the body font with its three background colours and its two label colours.
    static std::shared_ptr<TextButton> make(std::uint32_t up, std::uint32_t pressed, std::uint32_t locked,
                                            std::uint32_t text, std::uint32_t lockedText, double fontSize);

    // The size in game units; the texture is made anew, width x (height + 2), and the label's box
    // takes the new size.
    void setWidthAndHeight(double width, double height);
    // Only whether left and right are zero matters: a zero squares the corners on that side, so
    // buttons can sit edge to edge.
    void setBorders(double left = 2, double right = 2, double top = 2, double bottom = 2);
    // Gives the label that text and makes the button as wide as the text plus `margin`, at least
    // `minWidth`, and `height` high.
    void fitToCaption(const std::string& text, double height, double margin, double minWidth);
    void setBackgroundColors(std::uint32_t up, std::uint32_t pressed, std::uint32_t locked);
    void setTextColors(std::uint32_t unlocked, std::uint32_t locked);
    void lock();
    void unlock();
    // Draws the button again; owners call it after changing the label or the layout.
    void update();
    // Lets go of the drawing and the label and takes the button apart; it shows and does nothing
    // afterwards.
    void destroy();

    bool getIsUnlock() const { return isUnlock; }
    double getBackWidth() const { return backWidth; }
    double getBackHeight() const { return backHeight; }

    // The label's container. It is not a child of the button: it is drawn into the button's
    // texture at every redraw, so owners may add more content to it and then call update().
    std::shared_ptr<engine::Sprite> layout;
    // The label, centred in its box; setWidthAndHeight makes the box the face's size. Owners set
    // its font, size, text and width, then call update().
    std::shared_ptr<engine::TextField> tf;

  protected:
    void draw(engine::Painter& painter, const engine::Matrix& matrix, double alpha) override;

  private:
    void onTouch(engine::Event& event);
    void paint();
    void redraw();
    void updateBackground(std::uint32_t color, bool pressed);
    void drawFace(std::uint32_t color, double offsetY);

    bool isUnlock = true;
    bool destroyed = false;
    std::uint32_t backUpColor = 0xDDDDDD;
    std::uint32_t backOverColor = 0xC6C6C6;
    std::uint32_t backLockColor = 0x000000;
    std::uint32_t textUnlockColor = 0xFFFFFF;
    std::uint32_t textLockColor = 0xFFFFFF;
    double backWidth = 100;
    double backHeight = 50;
    double leftBorder = 2, rightBorder = 2, topBorder = 2, bottomBorder = 2;
    // The look asked for last, painted at the next draw.
    std::uint32_t paintColor = 0xDDDDDD;
    bool paintPressed = false;
    bool needsPaint = false;

    // Drawn at twice the button's size and shown at half scale.
    std::shared_ptr<engine::Shape> background;
    // What is drawn into the texture: the background, and the layout inside a holder that moves
    // it down while pressed (so the layout's own position stays the owners').
    std::shared_ptr<engine::Sprite> canvas;
    std::shared_ptr<engine::Sprite> layoutHolder;
    std::shared_ptr<engine::RenderTexture> texture;
    std::shared_ptr<engine::Image> image;
    // Touches that began while the button was unlocked and have not ended yet.
    std::vector<int> pressingTouches;
    engine::Subscription touchSub;
};

}  // namespace tallyhaven
