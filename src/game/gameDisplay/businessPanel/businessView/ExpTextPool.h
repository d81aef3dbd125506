#pragma once
#include <array>
#include <memory>

namespace engine {
class TextField;
}

namespace tallyhaven {

// The flying "+2xp" labels that every business row borrows from: a fixed set made once, so a burst
// of taps never creates a label. A label is either free or in use by one row until its flight ends.
class ExpTextPool {
  public:
    static constexpr int SIZE = 10;

    ExpTextPool();
    ~ExpTextPool();
    ExpTextPool(const ExpTextPool&) = delete;
    ExpTextPool& operator=(const ExpTextPool&) = delete;

    // The first free label, now in use; null when all are in flight.
    std::shared_ptr<engine::TextField> take();
    // Takes the label off wherever it is shown and makes it free again.
    void release(const engine::TextField* label);
    int numInUse() const;
    const std::shared_ptr<engine::TextField>& getLabel(int index) const { return aTfExp.at(index); }

  private:
    std::array<std::shared_ptr<engine::TextField>, SIZE> aTfExp;
    std::array<bool, SIZE> aIsUsed{};
};

}  // namespace tallyhaven
