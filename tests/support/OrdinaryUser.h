#pragma once
#include <filesystem>
#include <functional>

namespace tallyhaven::testing {

// Runs `body` in a child process that is not root, so that file permissions hold as they do for a
// player (root reads and writes through them). When the tests run as root, the child hands
// `folder` (and all in it) to the user "nobody" and becomes that user; otherwise it stays who it is.
// The calling test fails when the body fails or the child does not end normally.
void asOrdinaryUser(const std::filesystem::path& folder, const std::function<void()>& body);

}  // namespace tallyhaven::testing
