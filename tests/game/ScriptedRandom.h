#pragma once
#include <deque>
#include <initializer_list>

#include "engine/core/Random.h"

namespace tallyhaven::testing {

// Hands out the scripted numbers first, in order; after them, seeded random numbers.
class ScriptedRandom : public engine::Random {
  public:
    explicit ScriptedRandom(std::uint64_t seed = 7) : engine::Random(seed) {}

    void script(std::initializer_list<double> values) { queue.insert(queue.end(), values); }
    void script(double value, int times) { queue.insert(queue.end(), times, value); }
    std::size_t left() const { return queue.size(); }

    double next() override {
        ++used;
        if (queue.empty()) return engine::Random::next();
        const double value = queue.front();
        queue.pop_front();
        return value;
    }

    std::size_t used = 0;

  private:
    std::deque<double> queue;
};

// The random number that draws card `card` (1 to 10) in the roulette's card draw.
inline double rForCard(int card) {
    return (card - 0.5) / 9.98;
}

}  // namespace tallyhaven::testing
