#pragma once
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace tallyhaven {

// A whole store as one line of text that survives a chat or an e-mail, to carry a game to another
// device: "TH1." (the format's version), the store's JSON in URL-safe base64 without padding,
// "." and the CRC-32 of the JSON in eight lower-case hex digits. White space inside the code (a
// mail program's line breaks) is ignored; anything else that is not exactly a code is refused.
class SaveCode {
  public:
    static constexpr int VERSION = 1;

    enum class Problem {
        NONE,
        EMPTY,    // nothing but white space
        FOREIGN,  // not a code of this game at all
        NEWER,    // a code of a later format than this program reads
        DAMAGED,  // a code of ours, changed or cut short
    };

    struct Decoded {
        Problem problem = Problem::NONE;
        std::optional<nlohmann::json> store;  // set exactly when problem is NONE
    };

    static std::string encode(const nlohmann::json& store);
    // The code of a store's JSON text exactly as given.
    static std::string encodeText(std::string_view json);
    // A decoded code is also checked to be a store the game can read.
    static Decoded decode(std::string_view text);
};

}  // namespace tallyhaven
