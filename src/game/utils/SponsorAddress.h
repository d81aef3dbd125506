#pragma once
#include <string>

namespace engine {
class Runtime;
}  // namespace engine

namespace tallyhaven {

// Where the sponsor's logo leads: the address the build was given, or else the game's own about
// page (its credits and licences), shipped among the assets.
class SponsorAddress {
  public:
    static inline const std::string ABOUT_PAGE = "about.html";

    static std::string of(const engine::Runtime& runtime);
};

}  // namespace tallyhaven
