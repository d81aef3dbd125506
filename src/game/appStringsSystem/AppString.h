#pragma once
#include <iosfwd>
#include <string>
#include <string_view>

namespace tallyhaven {

// One text in every language of the game. The stored form holds the translations in the order of
// AppStrings::getLangs(), separated by '|' ("Upgrade|Улучшить"); a translation cannot contain '|'.
// The text is chosen each time it is converted, so the same object follows the current language
// for its whole life; a plain std::string taken from it keeps the language it was taken in.
class AppString {
  public:
    explicit AppString(std::string string = "");

    // The translation of the current language. Falls back to the first (English) one when the
    // current language has no translation here, an empty one, or is not a language of the game.
    std::string toString() const;
    operator std::string() const { return toString(); }
    // The translation of the given language, with the same fallback.
    std::string inLang(std::string_view lang) const;

    // The stored form, exactly as given to the constructor.
    const std::string& getString() const { return string; }

  private:
    std::string string;
};

// Joining a text to other text converts it in the current language, as the game's labels do
// ("$ " + amount + " / " + AppStrings::sec).
std::string operator+(const AppString& text, std::string_view other);
std::string operator+(std::string_view other, const AppString& text);
std::string operator+(const AppString& left, const AppString& right);
std::ostream& operator<<(std::ostream& out, const AppString& text);

}  // namespace tallyhaven
