#pragma once
#include <cstdint>
#include <random>

namespace engine {

// Uniform random numbers in [0, 1). Seeded runs repeat exactly.
class Random {
  public:
    explicit Random(std::uint64_t seed = 1) : gen_(seed) {}
    virtual ~Random() = default;
    virtual double next();
    void seed(std::uint64_t s) { gen_.seed(s); }

  private:
    std::mt19937_64 gen_;
};

}  // namespace engine
