#pragma once
#include <filesystem>
#include <functional>

namespace tallyhaven::testing {

// Runs `body` in a child process in which file permissions hold as they do for a player: root
// there gives up its power to read, write and search past permission bits (it stays root, so the
// files it made stay its own and the source tree stays readable, wherever it lies). Anyone else
// runs the body as who they are. The calling test fails when the body fails or the child does not
// end normally. `folder` is where the body works; it is left as it was found.
void asOrdinaryUser(const std::filesystem::path& folder, const std::function<void()>& body);

}  // namespace tallyhaven::testing
