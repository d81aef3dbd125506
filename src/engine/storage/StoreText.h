#pragma once
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Prepares a store's text for the JSON reader, so that one damaged value costs only that value.
//
// A number the reader cannot hold (1e400), a bare word such as NaN or Infinity, or any other token
// that is not JSON becomes the string UNREADABLE: whoever owns that value sees a value of the wrong
// kind and keeps its start values, while every other record reads as it was. Invalid UTF-8 and lone
// surrogates inside strings become U+FFFD. Text nested deeper than MAX_DEPTH is refused as a whole:
// the game's own records are a few levels deep, and nothing deeper may reach code that walks a
// value by recursion (copying, comparing, writing it back).
class StoreText {
  public:
    static constexpr int MAX_DEPTH = 32;
    static inline const std::string UNREADABLE = "unreadable";

    struct Result {
        std::string text;
        // Something had to be replaced: the text as stored is not what the reader got.
        bool mended = false;
        // Nested deeper than MAX_DEPTH; `text` is then empty.
        bool tooDeep = false;
    };

    static Result mend(std::string_view raw);
    // The JSON object a copy's text holds, through the same pass; nothing when it holds none.
    static std::optional<nlohmann::json> readObject(std::string_view raw);
};

}  // namespace engine
