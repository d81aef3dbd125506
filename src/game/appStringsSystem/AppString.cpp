#include "game/appStringsSystem/AppString.h"

#include <algorithm>
#include <ostream>
#include <utility>

#include "game/AppStrings.h"

namespace tallyhaven {

namespace {

constexpr char kSeparator = '|';

// Finds the translation at `index` of a stored form; false when the form has fewer translations.
// The form is split afresh on every call: texts are converted only when a screen is built or
// redrawn, and with no cache a language change can never show a stale translation.
bool translationAt(std::string_view form, std::size_t index, std::string_view& out) {
    std::size_t begin = 0;
    for (std::size_t i = 0; i < index; ++i) {
        const std::size_t sep = form.find(kSeparator, begin);
        if (sep == std::string_view::npos) return false;
        begin = sep + 1;
    }
    const std::size_t end = form.find(kSeparator, begin);
    out = form.substr(begin, end == std::string_view::npos ? std::string_view::npos : end - begin);
    return true;
}

}  // namespace

AppString::AppString(std::string string) : string(std::move(string)) {}

std::string AppString::toString() const {
    return inLang(AppStrings::getCurLang());
}

std::string AppString::inLang(std::string_view lang) const {
    const auto& langs = AppStrings::getLangs();
    const auto found = std::find(langs.begin(), langs.end(), lang);
    std::string_view first;
    translationAt(string, 0, first);  // every form, even the empty one, has a translation 0
    if (found == langs.end()) return std::string(first);
    std::string_view chosen;
    if (!translationAt(string, static_cast<std::size_t>(found - langs.begin()), chosen) || chosen.empty()) {
        return std::string(first);
    }
    return std::string(chosen);
}

std::string operator+(const AppString& text, std::string_view other) {
    std::string result = text.toString();
    result.append(other);
    return result;
}

std::string operator+(std::string_view other, const AppString& text) {
    std::string result(other);
    result += text.toString();
    return result;
}

std::string operator+(const AppString& left, const AppString& right) {
    return left.toString() + right.toString();
}

std::ostream& operator<<(std::ostream& out, const AppString& text) {
    return out << text.toString();
}

}  // namespace tallyhaven
