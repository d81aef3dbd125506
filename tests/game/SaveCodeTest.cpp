/*
 * Checks the text code that carries a whole store as one string: what SaveCode::encode makes of a
 * JSON store must come back equal from SaveCode::decode, and a text that is no sound code must
 * come back as a problem without a store. SaveSummary::of is tested beside it, first on the same
 * store and then on damaged records. The tests share aStore(), so a change there also moves the
 * figures expected of the summary and the base of the damaged cases.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "game/saveTransfer/SaveCode.h"
#include "game/saveTransfer/SaveSummary.h"

using tallyhaven::SaveCode;
using tallyhaven::SaveSummary;
using Problem = SaveCode::Problem;

namespace {

// A store as a game of a while leaves it, with a record no object of this version claims.
nlohmann::json aStore() {
    // The entries are read by position, so their order and number matter: 17 in each array. The
    // summary takes entry 0 as open or closed, and true, true, false over the three arrays gives
    // the 2 open businesses expected further down.
    nlohmann::json business0 =
        nlohmann::json::array({true, true, 25, 120.5, 900, 40, 20, 0, 0, 0, 3, 10, 1, 2, false, false, 0});
    nlohmann::json business1 =
        nlohmann::json::array({true, false, 1, 172, 110, 0, 8, 0, 0, 0, 0, 10, 1, 2, true, false, 0});
    nlohmann::json business2 =
        nlohmann::json::array({false, false, 1, 28440, 2860, 0, 1.77, 0, 0, 0, 0, 10, 1, 2, true, false, 0});
    return {{"aSimpleData",
             {{"moneyCounter", {"money"}, {1234567.25}},
              {"starsCounter", {"stars"}, {14}},
              {"businessPanelData",
               {"businessDataArray0", "businessDataArray1", "businessDataArray2"},
               {business0, business1, business2}},
              {"offlineProfitPanel", {"saveTime"}, {1767225600000.0}},
              {"someFutureRecord", {"x"}, {nullptr}}}}};
}

}  // namespace

TEST(SaveCode, RoundTripKeepsEveryRecordAndSurvivesLineBreaks) {
    const auto store = aStore();
    const std::string code = SaveCode::encode(store);
    // Searching backwards from position 0 can match only at the very start, so this is a test of
    // the prefix.
    EXPECT_EQ(code.rfind("TH1.", 0), 0u);
    // No white space is among the permitted characters, so decode can drop any it meets without
    // losing content.
    EXPECT_EQ(code.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_."),
              std::string::npos);
    const auto back = SaveCode::decode(code);
    // Must be an ASSERT, as the next line dereferences the optional store.
    ASSERT_EQ(back.problem, Problem::NONE);
    EXPECT_EQ(*back.store, store);

    // As a mail program wraps it, quoted with spaces and a line break at the end.
    std::string wrapped = "  ";
    // Every piece ends in a line break, so decode has to skip white space in the middle of the
    // code, not only at its ends. The last piece may be shorter than 40, as substr stops at the
    // end.
    for (std::size_t i = 0; i < code.size(); i += 40) wrapped += code.substr(i, 40) + "\r\n";
    EXPECT_EQ(*SaveCode::decode(wrapped).store, store);

    const auto summary = SaveSummary::of(store);
    ASSERT_TRUE(summary);
    EXPECT_EQ(summary->money, 1234567.25);
    EXPECT_EQ(summary->stars, 14);
    EXPECT_EQ(summary->businessesOpen, 2);
    EXPECT_EQ(summary->savedAt, 1767225600000.0);
}

// The summary shows what the game will load from a store, value for value, never a figure of its own.
TEST(SaveSummary, ShowsWhatTheGameLoadsFromDamagedRecords) {
    using nlohmann::json;
    // Third record, its list of values, the first of them: business0, which the game accepts as it
    // stands.
    const json fine = aStore()["aSimpleData"][2][2][0];
    // One entry short, 16 instead of 17, which is enough for the whole array to be refused.
    json shortArray = fine;
    shortArray.erase(shortArray.size() - 1);
    // A refused figure falls back to 0, or to no save time. The open count falls back to 1, not 0:
    // the first business counts as open unless a sound array closes it, which one case does.
    const struct {
        const char* name;
        json records;
        double money;
        int stars, open;
        std::optional<double> savedAt;
    } cases[] = {
        {"negative stars", json::array({{"starsCounter", {"stars"}, {-7}}}), 0, 0, 1, std::nullopt},
        {"stars past the counter's range", json::array({{"starsCounter", {"stars"}, {1e12}}}), 0, 0, 1,
         std::nullopt},
        {"negative money", json::array({{"moneyCounter", {"money"}, {-5}}}), 0, 0, 1, std::nullopt},
        {"businesses the game refuses",
         json::array({{"businessPanelData",
                       {"businessDataArray0", "businessDataArray1", "businessDataArray2"},
                       {json::array({false}), shortArray, json::array({true, 1})}}}),
         0, 0, 1, std::nullopt},
        {"the first business closed", json::array({{"businessPanelData", {"businessDataArray0"}, {[&] {
                                                        json closed = fine;
                                                        closed[0] = false;
                                                        return closed;
                                                    }()}}}),
         0, 0, 0, std::nullopt},
        {"a save time no clock told", json::array({{"offlineProfitPanel", {"saveTime"}, {-1e308}}}), 0, 0, 1,
         std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto summary = SaveSummary::of({{"aSimpleData", c.records}});
        ASSERT_TRUE(summary);
        EXPECT_EQ(summary->money, c.money);
        EXPECT_EQ(summary->stars, c.stars);
        EXPECT_EQ(summary->businessesOpen, c.open);
        EXPECT_EQ(summary->savedAt, c.savedAt);
    }
}

TEST(SaveCode, EveryChangedCharacterIsRefused) {
    const std::string code = SaveCode::encode(aStore());
    for (std::size_t i = 0; i < code.size(); ++i) {
        // All four belong to the code's own alphabet, so a filter on permitted characters could
        // not pass this test alone.
        for (char other : {'A', 'g', '-', '0'}) {
            if (code[i] == other) continue;
            std::string changed = code;
            changed[i] = other;
            const auto decoded = SaveCode::decode(changed);
            // The kind of problem is left open, because it depends on whether the change hits the
            // version prefix or what follows it.
            ASSERT_NE(decoded.problem, Problem::NONE) << "position " << i << " changed to " << other;
            ASSERT_FALSE(decoded.store);
        }
    }
}

TEST(SaveCode, RefusalsSayWhatIsWrong) {
    const std::string code = SaveCode::encode(aStore());
    // Drops the four characters "TH1.", so the cases below can put another version before an
    // otherwise unchanged rest.
    const std::string body = code.substr(4);
    const std::string notAStore = SaveCode::encode({{"name", "a drawing program's settings"}});
    // A record whose value nests `levels` deep: shallow enough for the JSON library, too deep for
    // the store reader; and a text so deep that any recursive walk of it runs out of stack.
    const auto nested = [](std::size_t levels) {
        // Built as text, so the test itself never holds a JSON value of that depth. For example,
        // nested(2) makes [[]] the one value of record "x".
        return SaveCode::encodeText(R"({"aSimpleData":[["x",["k"],[)" + std::string(levels, '[') +
                                    std::string(levels, ']') + "]]]}");
    };
    // FOREIGN covers both a text without a known prefix and a sound code whose content is no
    // store. DAMAGED needs the right prefix first, and NEWER a higher version number in its plain
    // spelling.
    const struct {
        const char* name;
        std::string text;
        Problem problem;
    } cases[] = {
        {"empty", "", Problem::EMPTY},
        {"white space", " \n\t ", Problem::EMPTY},
        {"cut in half", code.substr(0, code.size() / 2), Problem::DAMAGED},
        {"cut by one", code.substr(0, code.size() - 1), Problem::DAMAGED},
        {"the checksum lost", code.substr(0, code.rfind('.')), Problem::DAMAGED},
        {"twice in a row", code + code, Problem::DAMAGED},
        {"random text", "Lorem ipsum dolor sit amet", Problem::FOREIGN},
        {"a link", "https://example.com/?q=TH1.abc", Problem::FOREIGN},
        {"a later format", "TH2." + body, Problem::NEWER},
        {"a spelling of the version of our own", "TH01." + body, Problem::FOREIGN},
        {"a sound code of something that is no store", notAStore, Problem::FOREIGN},
        {"a store nested deeper than the store file may be", nested(40), Problem::FOREIGN},
        {"a store nested a million deep", nested(1'000'000), Problem::FOREIGN},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto decoded = SaveCode::decode(c.text);
        EXPECT_EQ(decoded.problem, c.problem);
        EXPECT_FALSE(decoded.store);
    }
}
