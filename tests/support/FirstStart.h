#pragma once
#include <string_view>

#include "game/AppStrings.h"

namespace tallyhaven::testing {

class GameHarness;

// Gets past a first start as a player does: the language choice (when it shows) and the welcome
// box, both tapped on the real screen. The first row's three bubbles, which veil the screen until
// their conditions are met, are taken away; the row tests look at the bubbles themselves.
void getPastFirstStart(GameHarness& h, std::string_view lang = AppStrings::EN);

// Pays for the first business's manager and hires it, then lets three seconds pass, so its line
// fills by itself every frame from then on.
void manageFirstBusiness(GameHarness& h);

// A player well into the game: all nine businesses open and managed, 50 stars, English, past the
// first start; written as a store, the game started again on it and run for three seconds.
void nineManaged(GameHarness& h);
// The same nine businesses open, managed or not, with the money and stars given.
void nineOpen(GameHarness& h, bool managed, double money, double stars);

}  // namespace tallyhaven::testing
