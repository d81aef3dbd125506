#pragma once
#include <array>
#include <memory>
#include <string>

namespace engine {
class Sprite;
class TextField;
}  // namespace engine

namespace tallyhaven {

// The flying "+2xp" labels that every business row borrows from: a fixed set made once, so a burst
// of taps never creates a label. A label is either free or in use by one row until its flight ends.
// Each label flies inside its own holder, which keeps the label and its shadow as one drawing until
// the text changes.
class ExpTextPool {
  public:
    static constexpr int SIZE = 10;
    static constexpr int NONE = -1;

    ExpTextPool();
    ~ExpTextPool();
    ExpTextPool(const ExpTextPool&) = delete;
    ExpTextPool& operator=(const ExpTextPool&) = delete;

    // The index of the first free label, now in use; NONE when all are in flight.
    int take();
    // Sets the label's text (drawn again only when it differs).
    void setText(int index, const std::string& text);
    // Takes the label's holder off wherever it is shown and makes the label free again.
    void release(int index);
    int numInUse() const;
    bool isInUse(int index) const { return aIsUsed.at(index); }
    const std::shared_ptr<engine::TextField>& getLabel(int index) const { return aTfExp.at(index); }
    // What a row puts on screen and moves.
    const std::shared_ptr<engine::Sprite>& getHolder(int index) const { return aHolders.at(index); }

  private:
    std::array<std::shared_ptr<engine::TextField>, SIZE> aTfExp;
    std::array<std::shared_ptr<engine::Sprite>, SIZE> aHolders;
    std::array<bool, SIZE> aIsUsed{};
};

}  // namespace tallyhaven
