#pragma once

namespace tallyhaven::app {

// The whole program: reads the command line, picks the backend, runs the game (live, headless or
// scripted) and returns the exit status (2 for a bad command line or script).
int runApp(int argc, const char* const* argv);

}  // namespace tallyhaven::app
