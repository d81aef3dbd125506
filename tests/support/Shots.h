#pragma once
#include <string>

namespace tallyhaven::testing {

class GameHarness;

// Keeps a picture of the screen as it stands, to look at, only when the run asks for it: with
// TEST_SHOTS=DIR in the environment it is DIR/NAME.png (a relative DIR is taken from the build
// folder, where ctest runs the tests); without it nothing is written.
void keepShot(GameHarness& h, const std::string& name);

}  // namespace tallyhaven::testing
