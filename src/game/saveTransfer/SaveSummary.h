#pragma once
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace tallyhaven {

// What a store holds, in the few figures a player recognises a game by: for the list of backups
// and the card that asks before a save code replaces the game.
struct SaveSummary {
    double money = 0;
    int stars = 0;
    int businessesOpen = 1;  // the first business is open from the start
    // When the store was saved (the offline profit's save time); nothing when it does not say.
    std::optional<double> savedAt;

    // Nothing when the game could not read the store.
    static std::optional<SaveSummary> of(const nlohmann::json& store);
    // "money $ 12 345, 7 stars, 2 businesses open", for the command line.
    std::string describe() const;
};

}  // namespace tallyhaven
