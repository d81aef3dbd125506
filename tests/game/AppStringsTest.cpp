#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <sstream>
#include <string>

#include "game/AppStrings.h"

using tallyhaven::AppString;
using tallyhaven::AppStrings;

namespace {

// The current language is process-wide; every test leaves it as it found it.
class AppStringsTest : public ::testing::Test {
  protected:
    void SetUp() override { saved_ = AppStrings::getCurLang(); }
    void TearDown() override { AppStrings::setLang(saved_); }

    static std::string in(std::string_view lang, const AppString& text) {
        AppStrings::setLang(lang);
        return text.toString();
    }

  private:
    std::string saved_;
};

// True when the UTF-8 text holds a letter of the basic Cyrillic block (U+0400 to U+047F).
bool hasCyrillic(std::string_view text) {
    for (std::size_t i = 0; i + 1 < text.size(); ++i) {
        const auto lead = static_cast<unsigned char>(text[i]);
        if (lead == 0xD0 || lead == 0xD1) return true;
    }
    return false;
}

}  // namespace

// Runs in a fresh process, so no other test can have set the language before it.
TEST(AppStringsDeathTest, EveryTextIsRussianBeforeTheFirstSetLang) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            const bool russian = AppStrings::getCurLang() == "ru" &&
                                 AppStrings::upgrade.toString() == "Улучшить" &&
                                 AppString("Upgrade|Улучшить").toString() == "Улучшить";
            std::exit(russian ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST_F(AppStringsTest, ChoosesTheTranslationOfTheCurrentLanguage) {
    struct Case {
        const char* stored;
        const char* english;
        const char* russian;
    };
    const Case cases[] = {
        {"Upgrade|Улучшить", "Upgrade", "Улучшить"},
        {"Same in both", "Same in both", "Same in both"},  // no separator: one translation for all
        {"English|", "English", "English"},                // empty Russian half falls back
        {"English|Русский|", "English", "Русский"},        // an empty third translation is never chosen
        {"English||Третий", "English", "English"},         // empty in the middle falls back too
        {"...|...", "...", "..."},
        {"", "", ""},
        {"|", "", ""},
        {"|Русский", "", "Русский"},  // no English: nothing to fall back to
        {"Game\nsaved|Игра\nсохранена", "Game\nsaved", "Игра\nсохранена"},
    };
    for (const Case& c : cases) {
        const AppString text(c.stored);
        EXPECT_EQ(in(AppStrings::EN, text), c.english) << "stored form: " << c.stored;
        EXPECT_EQ(in(AppStrings::RU, text), c.russian) << "stored form: " << c.stored;
        EXPECT_EQ(text.getString(), c.stored);
        // Asking for a given language gives the same, whatever the current one is.
        AppStrings::setLang(AppStrings::EN);
        EXPECT_EQ(text.inLang(AppStrings::RU), c.russian) << "stored form: " << c.stored;
        EXPECT_EQ(text.inLang(AppStrings::EN), c.english) << "stored form: " << c.stored;
    }
    EXPECT_EQ(in(AppStrings::EN, AppString()), "");
    EXPECT_EQ(in(AppStrings::RU, AppString()), "");
}

TEST_F(AppStringsTest, AnUnknownLanguageGivesEnglish) {
    for (const char* code : {"de", "", "RU", "ru|"}) {
        EXPECT_EQ(in(code, AppStrings::upgrade), "Upgrade") << "code: " << code;
        EXPECT_EQ(AppStrings::getCurLang(), code);  // stored as given, nothing is checked
    }
}

TEST_F(AppStringsTest, ConvertsAtEachUseAndPlainCopiesKeepTheirLanguage) {
    AppStrings::setLang(AppStrings::RU);
    const std::string shownBefore = AppStrings::sec;  // as a text field receives it
    const std::string label = "$ 523 / " + AppStrings::sec;
    AppStrings::setLang(AppStrings::EN);
    EXPECT_EQ(shownBefore, "сек");
    EXPECT_EQ(label, "$ 523 / сек");
    EXPECT_EQ("$ 1.23 M / " + AppStrings::sec, "$ 1.23 M / sec");
    EXPECT_EQ(AppStrings::level + " 12", "Level 12");
    EXPECT_EQ(AppStrings::UP + std::string(": 3"), "UP: 3");
    std::ostringstream out;
    out << AppStrings::profit;
    EXPECT_EQ(out.str(), "Profit");

    std::string appended = "9 ";
    appended += AppStrings::sec;
    EXPECT_EQ(appended, "9 sec");
}

TEST_F(AppStringsTest, LanguageListAndCodes) {
    EXPECT_EQ(AppStrings::EN, "en");
    EXPECT_EQ(AppStrings::RU, "ru");
    ASSERT_EQ(AppStrings::getLangs().size(), 2u);
    EXPECT_EQ(AppStrings::getLangs()[0], AppStrings::EN);
    EXPECT_EQ(AppStrings::getLangs()[1], AppStrings::RU);
    AppStrings::setLang(AppStrings::EN);
    EXPECT_EQ(AppStrings::getCurLang(), "en");
}

// The whole table: 186 distinct texts, each an English half and a Russian half, the Russian one
// written in Cyrillic except the ellipsis quote and the Latin-lettered seconds for the display font.
TEST_F(AppStringsTest, EveryTextHasBothHalves) {
    const auto table = AppStrings::getTable();
    ASSERT_EQ(table.size(), 186u);
    const std::set<std::string_view> notCyrillic = {"stigDescription", "secForBangers"};
    std::set<std::string_view> names;
    std::set<const AppString*> texts;
    for (const auto& row : table) {
        SCOPED_TRACE(std::string(row.name));
        EXPECT_TRUE(names.insert(row.name).second) << "name listed twice";
        EXPECT_TRUE(texts.insert(row.text).second) << "text listed twice";
        const std::string& stored = row.text->getString();
        const std::size_t sep = stored.find('|');
        ASSERT_NE(sep, std::string::npos);
        EXPECT_EQ(stored.find('|', sep + 1), std::string::npos) << "more than two translations";
        const std::string english = stored.substr(0, sep);
        const std::string russian = stored.substr(sep + 1);
        EXPECT_FALSE(english.empty());
        EXPECT_FALSE(russian.empty());
        EXPECT_FALSE(hasCyrillic(english)) << english;
        EXPECT_EQ(hasCyrillic(russian), !notCyrillic.contains(row.name)) << russian;
        EXPECT_EQ(in(AppStrings::EN, *row.text), english);
        EXPECT_EQ(in(AppStrings::RU, *row.text), russian);
    }
    EXPECT_EQ(in(AppStrings::RU, AppStrings::secForBangers), "cek");
    EXPECT_EQ(in(AppStrings::RU, AppStrings::stigDescription), "...");
}
