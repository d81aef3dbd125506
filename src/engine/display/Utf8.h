#pragma once
#include <string>
#include <string_view>

namespace engine {

// Code points of UTF-8 text; a malformed sequence becomes U+FFFD, one per bad byte.
std::u32string decodeUtf8(std::string_view text);

}  // namespace engine
