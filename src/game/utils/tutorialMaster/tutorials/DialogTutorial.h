#pragma once
#include <memory>
#include <string>

#include "engine/display/Point.h"
#include "game/utils/tutorialMaster/Tutorial.h"

namespace engine {
class Image;
class Shape;
class Sprite;
class TextField;
}  // namespace engine

namespace tallyhaven {

// A speech bubble: an arrow whose tip sits on the tutorial's origin, the point it shows, and a
// white box of text joined to the arrow's far end. The horizontal position says to which side of
// the origin the box runs (LEFT: it starts just left of the origin and runs rightward); the
// vertical one says where the box is (BOTTOM: above the arrow, TOP: hanging below it, the arrow
// pointing up). It has no close control: its owner removes it.
class DialogTutorial : public Tutorial {
  public:
    static inline const std::string LEFT = "leftPosition";
    static inline const std::string RIGHT = "rightPosition";
    static inline const std::string TOP = "topPosition";
    static inline const std::string BOTTOM = "bottomPosition";

    // `point` is in screen coordinates.
    DialogTutorial(const std::string& text, engine::Point point, const std::string& horizontal = LEFT,
                   const std::string& vertical = BOTTOM);
    ~DialogTutorial() override;

    // Replaces the text, refits the box and places it again; the arrow stays where it is.
    void changeText(const std::string& text);

    const std::string& getArrowHorizontalPosition() const { return arrowHorizontalPosition; }
    const engine::TextField& getTextField() const { return *tf; }
    const engine::Image& getArrow() const { return *arrow; }
    // The text box, in the tutorial's own space (origin = the point shown).
    engine::Rect getBoxRect() const;

  private:
    void place();

    std::string arrowHorizontalPosition;
    std::string arrowVerticalPosition;
    std::shared_ptr<engine::Image> arrow;
    std::shared_ptr<engine::Sprite> box;
    std::shared_ptr<engine::Shape> back;
    std::shared_ptr<engine::TextField> tf;
};

}  // namespace tallyhaven
