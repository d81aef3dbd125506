/*
 * Checks how PlayerOptions loads, saves and announces three choices: display size, buy amount and
 * number notation. Loading takes each key on its own, so a missing or bad value resets that choice
 * to its default and leaves the others to the record. The setters announce changes, which an
 * EventLog collects. Stored numbers stand for choices: 2 is the Large size, 1 the Scientific
 * notation, and 0 as an amount is BUY_MAX.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>

#include "EventLog.h"
#include "game/gameDisplay/PlayerOptions.h"
#include "game/saveSystem/Data.h"
#include "game/saveSystem/DataValue.h"

using namespace tallyhaven;
using tallyhaven::testing::EventLog;
using DisplaySize = PlayerOptions::DisplaySize;
using Notation = PlayerOptions::Notation;

namespace {

const double NaN = std::numeric_limits<double>::quiet_NaN();

// A record as a store would hold it; `skip` leaves one key out.
std::unique_ptr<Data> record(DataValue size, DataValue amount, DataValue notation,
                             const std::string& skip = "") {
    std::vector<std::string> keys;
    std::vector<DataValue> values;
    const std::pair<std::string, DataValue> all[] = {
        {"displaySize", size}, {"buyAmount", amount}, {"notation", notation}};
    for (const auto& [key, value] : all) {
        // Leaves out key and value together, so the two vectors stay parallel and the remaining
        // values keep their keys.
        if (key == skip) continue;
        keys.push_back(key);
        values.push_back(value);
    }
    return std::make_unique<Data>(PlayerOptions::DATA_KEY, keys, values);
}

}  // namespace

TEST(PlayerOptionsTest, EachKeyFallsBackToItsDefaultAlone) {
    const DataValue n2(2.0), n10(10.0), n1(1.0);
    // Holds a record and the choices expected after loading it. Only a number equal to a known
    // choice counts: 1.5 is not cut to 1, and a flag, an array or a word is refused. Converting
    // 1e300 or NaN to int is undefined behaviour in C++, so such amounts have to be judged while
    // still a double.
    struct Case {
        const char* what;
        std::unique_ptr<Data> data;
        DisplaySize size;
        int amount;
        Notation notation;
    };
    Case cases[] = {
        {"all good", record(n2, n10, n1), DisplaySize::Large, 10, Notation::Scientific},
        {"max", record(DataValue(1.0), DataValue(0.0), DataValue(2.0)), DisplaySize::Normal, 0,
         Notation::Engineering},
        {"size missing", record(n2, n10, n1, "displaySize"), DisplaySize::Auto, 10, Notation::Scientific},
        {"amount missing", record(n2, n10, n1, "buyAmount"), DisplaySize::Large, 1, Notation::Scientific},
        {"notation missing", record(n2, n10, n1, "notation"), DisplaySize::Large, 10, Notation::Letters},
        {"size unknown", record(DataValue(3.0), n10, n1), DisplaySize::Auto, 10, Notation::Scientific},
        {"size negative", record(DataValue(-1.0), n10, n1), DisplaySize::Auto, 10, Notation::Scientific},
        {"size fraction", record(DataValue(1.5), n10, n1), DisplaySize::Auto, 10, Notation::Scientific},
        {"amount unknown", record(n2, DataValue(7.0), n1), DisplaySize::Large, 1, Notation::Scientific},
        {"amount huge", record(n2, DataValue(1e300), n1), DisplaySize::Large, 1, Notation::Scientific},
        {"amount fraction", record(n2, DataValue(10.5), n1), DisplaySize::Large, 1, Notation::Scientific},
        {"amount nan", record(n2, DataValue(NaN), n1), DisplaySize::Large, 1, Notation::Scientific},
        {"notation unknown", record(n2, n10, DataValue(9.0)), DisplaySize::Large, 10, Notation::Letters},
        {"size a flag", record(DataValue(true), n10, n1), DisplaySize::Auto, 10, Notation::Scientific},
        {"amount an array", record(n2, DataValue(DataArray{10.0}), n1), DisplaySize::Large, 1,
         Notation::Scientific},
        {"notation a word", record(n2, n10, DataValue::fromJson("scientific")), DisplaySize::Large, 10,
         Notation::Letters},
    };
    // Taken by reference, because the unique_ptr in each row cannot be copied.
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        PlayerOptions options;
        // A bad key resets its own choice even over one made before the load.
        options.setBuyAmount(100);
        // Engineering is not the default, so if a bad key were merely ignored, it would remain
        // where Letters is expected.
        options.setNotation(Notation::Engineering);
        options.setDisplaySize(DisplaySize::Normal);
        options.setData(c.data.get());
        EXPECT_EQ(options.getDisplaySize(), c.size);
        EXPECT_EQ(options.getBuyAmount(), c.amount);
        EXPECT_EQ(options.getNotation(), c.notation);
    }
}

TEST(PlayerOptionsTest, NoRecordChangesNothingAndARecordRoundTrips) {
    PlayerOptions options;
    // Null is accepted and leaves the fresh object at its defaults.
    options.setData(nullptr);
    EXPECT_EQ(options.getDisplaySize(), DisplaySize::Auto);
    EXPECT_EQ(options.getBuyAmount(), 1);
    EXPECT_EQ(options.getNotation(), Notation::Letters);

    options.setDisplaySize(DisplaySize::Large);
    options.setBuyAmount(PlayerOptions::BUY_MAX);
    options.setNotation(Notation::Engineering);
    const auto data = options.getData();
    EXPECT_EQ(data->getName(), "playerOptions");
    EXPECT_EQ(data->getKeys(), (std::vector<std::string>{"displaySize", "buyAmount", "notation"}));
    // A second object starts from the defaults, so these non-default values can come only from the
    // record.
    PlayerOptions loaded;
    loaded.setData(data.get());
    EXPECT_EQ(loaded.getDisplaySize(), DisplaySize::Large);
    EXPECT_EQ(loaded.getBuyAmount(), 0);
    EXPECT_EQ(loaded.getNotation(), Notation::Engineering);
}

TEST(PlayerOptionsTest, EventsFireOnlyOnARealChange) {
    PlayerOptions options;
    EventLog log;
    log.watch(options, {PlayerOptions::DISPLAY_SIZE_CHANGED, PlayerOptions::BUY_AMOUNT_CHANGED,
                        PlayerOptions::NOTATION_CHANGED});
    // These three calls repeat the current defaults, so no event may follow.
    options.setDisplaySize(DisplaySize::Auto);
    options.setBuyAmount(1);
    options.setNotation(Notation::Letters);
    EXPECT_TRUE(log.all().empty());
    options.setDisplaySize(DisplaySize::Large);
    options.setBuyAmount(10);
    options.setNotation(Notation::Scientific);
    // The amount is already 10, so this adds no second BUY_AMOUNT_CHANGED to the log.
    options.setBuyAmount(10);
    EXPECT_EQ(log.all(),
              (std::vector<std::string>{PlayerOptions::DISPLAY_SIZE_CHANGED,
                                        PlayerOptions::BUY_AMOUNT_CHANGED, PlayerOptions::NOTATION_CHANGED}));
    // 5 is not among 1, 10, 100 and 0, so the setter throws and the earlier 10 survives.
    EXPECT_THROW(options.setBuyAmount(5), std::invalid_argument);
    EXPECT_EQ(options.getBuyAmount(), 10);
}

TEST(PlayerOptionsTest, TheSwitchCyclesTheFourAmounts) {
    int amount = 1;
    std::vector<int> seen;
    // Each result is fed into the next call; five steps go past 100 to 0, the maximum, and then
    // around to 1 and 10 again.
    for (int i = 0; i < 5; ++i) seen.push_back(amount = PlayerOptions::nextBuyAmount(amount));
    EXPECT_EQ(seen, (std::vector<int>{10, 100, 0, 1, 10}));
}
