/*
 * Checks how the dispetcher moves between screens: which calls a screen gets, in what order, and
 * whether it hangs on the parent at that moment. Fake screens write their calls into a log shared
 * by the test, so one list shows the order across screens. A second fixture spreads the building
 * of a screen over frames, with a manual clock measuring each slice and the stage's advanceTime
 * starting the next one. The game size and the base screen's unimplemented methods are checked
 * separately.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/Clock.h"
#include "engine/display/Sprite.h"
#include "engine/display/Stage.h"
#include "game/Main.h"
#include "game/displaySystem/DisplayDispetcher.h"
#include "game/displaySystem/SceneDisplay.h"

using namespace tallyhaven;

namespace {

// A screen that writes down every call it gets.
class LoggingDisplay : public SceneDisplay {
  public:
    // The log is held by reference, so screens built on the same vector write into one sequence;
    // the vector has to outlive them.
    LoggingDisplay(const std::string& name, std::vector<std::string>& log) : SceneDisplay(name), log_(log) {}
    void create() override {
        SceneDisplay::create();
        log_.push_back(getName() + ".create");
    }
    void destroy() override {
        SceneDisplay::destroy();
        log_.push_back(getName() + ".destroy");
    }
    // The suffix records whether the screen had a parent during the call, which tells a call made
    // before attaching from one made after it.
    void start() override { log_.push_back(getName() + ".start" + (parent() ? "@on" : "@off")); }
    void stop() override { log_.push_back(getName() + ".stop"); }
    void show() override { log_.push_back(getName() + ".show" + (parent() ? "@on" : "@off")); }
    void hide() override { log_.push_back(getName() + ".hide" + (parent() ? "@on" : "@off")); }

  private:
    std::vector<std::string>& log_;
};

// A screen built in parts, each of which takes 4 ms of the clock.
class PartedDisplay : public LoggingDisplay {
  public:
    PartedDisplay(const std::string& name, std::vector<std::string>& log, engine::ManualClock& clock,
                  int parts)
        : LoggingDisplay(name, log), clock_(clock), parts_(parts) {}
    // Returns false until the last part, which creates the whole screen and returns true. With 7
    // parts, six calls give false and the seventh writes the create entry. A further call would
    // create again, so the caller must stop at true.
    bool createPart() override {
        clock_.advance(4);
        if (++built_ < parts_) return false;
        create();
        return true;
    }
    int built() const { return built_; }

  private:
    engine::ManualClock& clock_;
    int parts_;
    int built_ = 0;
};

// Members are built in declaration order: the log comes before the screens that refer to it, and
// the parent before the dispetcher that receives it.
struct DispetcherFixture : ::testing::Test {
    std::vector<std::string> log;
    std::shared_ptr<engine::Sprite> parent = std::make_shared<engine::Sprite>();
    DisplayDispetcher dispetcher{parent};
    std::shared_ptr<LoggingDisplay> a = std::make_shared<LoggingDisplay>("a", log);
    std::shared_ptr<LoggingDisplay> b = std::make_shared<LoggingDisplay>("b", log);
    void SetUp() override {
        dispetcher.addDisplay(a);
        dispetcher.addDisplay(b);
    }
};

}  // namespace

// The height is fixed at 540 and the width follows the device: 1280 / 800 * 540 = 864.
TEST(GameSize, FollowsTheDeviceAspect) {
    struct Case {
        int w, h;
        double width;
    } cases[] = {{1920, 1080, 960}, {1280, 800, 864}, {2340, 1080, 1170}, {1024, 768, 720}};
    for (const auto& c : cases) {
        auto size = Main::gameSizeFor(c.w, c.h);
        EXPECT_DOUBLE_EQ(size.width, c.width) << c.w << "x" << c.h;
        EXPECT_DOUBLE_EQ(size.height, 540);
    }
}

// Creation is put off until the first entry, so registering a screen costs no building.
TEST_F(DispetcherFixture, AddingRegistersWithoutCreating) {
    EXPECT_EQ(a->getDisplayDispetcher(), &dispetcher);
    EXPECT_FALSE(a->isCreated());
    EXPECT_TRUE(log.empty());
}

// A screen is shown before it is attached and started after; on leaving it is stopped and hidden
// while still attached. The old one is gone before the new one is created. The flag true also
// destroys the screen being left; without it the screen stays created for the next entry.
TEST_F(DispetcherFixture, EnteringAndLeavingFollowTheOrder) {
    dispetcher.goToDisplay("a");
    dispetcher.goToDisplay("b", true);
    EXPECT_EQ(log, (std::vector<std::string>{"a.create", "a.show@off", "a.start@on", "a.stop", "a.hide@on",
                                             "a.destroy", "b.create", "b.show@off", "b.start@on"}));
    EXPECT_EQ(parent->numChildren(), 1);
    EXPECT_EQ(parent->getChildAt(0).get(), b.get());
}

// The current screen is left and entered like any other, but it is still created, so no create
// entry appears. The history does not merge equal neighbours.
TEST_F(DispetcherFixture, ReenteringTheCurrentScreenLogsItTwiceWithoutCreatingAgain) {
    dispetcher.goToDisplay("a");
    log.clear();
    dispetcher.goToDisplay("a");
    EXPECT_EQ(log, (std::vector<std::string>{"a.stop", "a.hide@on", "a.show@off", "a.start@on"}));
    EXPECT_EQ(dispetcher.getLog().size(), 2u);
}

// The old screen is left before the missing name matters, so the parent ends up empty. The history
// keeps its one entry for a, so it can differ from the current screen.
TEST_F(DispetcherFixture, UnknownNameLeavesNothingInPlace) {
    dispetcher.goToDisplay("a");
    dispetcher.goToDisplay("nowhere");
    EXPECT_EQ(parent->numChildren(), 0);
    EXPECT_EQ(dispetcher.getLog().size(), 1u);
    EXPECT_EQ(dispetcher.getCurDisplay(), nullptr);
}

// With one entry the call throws before it touches anything: the screen stays attached and in the
// history. With two, going back removes the entry of b instead of adding one for a, and the flag
// destroys b. Screen a was left without the flag, so it was never destroyed.
TEST_F(DispetcherFixture, GoingBackNeedsTwoEntriesAndChangesNothingOtherwise) {
    dispetcher.goToDisplay("a");
    try {
        dispetcher.goToPrevDisplay();
        FAIL() << "expected an error";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "Prev display is undefined");
    }
    EXPECT_EQ(dispetcher.getLog().size(), 1u);
    EXPECT_EQ(parent->numChildren(), 1);

    dispetcher.goToDisplay("b");
    dispetcher.goToPrevDisplay(true);
    ASSERT_EQ(dispetcher.getLog().size(), 1u);
    EXPECT_EQ(dispetcher.getLog()[0].get(), a.get());
    EXPECT_FALSE(b->isCreated());
    EXPECT_TRUE(a->isCreated());
}

// The dispetcher's parent is a stage here because its frames carry the building on. The big screen
// takes 7 parts of 4 ms against a slice of 10 ms.
struct BuildOverFrames : ::testing::Test {
    std::vector<std::string> log;
    engine::ManualClock clock;
    std::shared_ptr<engine::Stage> stage = std::make_shared<engine::Stage>(960, 540);
    DisplayDispetcher dispetcher{stage};
    std::shared_ptr<PartedDisplay> big = std::make_shared<PartedDisplay>("big", log, clock, 7);
    std::shared_ptr<LoggingDisplay> small = std::make_shared<LoggingDisplay>("small", log);
    void SetUp() override {
        dispetcher.addDisplay(big);
        dispetcher.addDisplay(small);
        dispetcher.buildOverFrames(clock, 10);
    }
};

// Parts begin at 0, 4 and 8 ms of a slice and the third ends at 12, so the counts run 3, 6, 7. The
// first slice runs inside goToDisplay, before any frame has passed.
TEST_F(BuildOverFrames, AScreenIsBuiltASliceAFrameAndShownOnlyWhenWhole) {
    dispetcher.goToDisplay("big");
    // Parts of 4 ms in slices of 10: three parts a frame, the last one begun before the slice ran out.
    for (int frame = 1; frame <= 2; ++frame) {
        EXPECT_EQ(big->built(), 3 * frame);
        EXPECT_TRUE(dispetcher.isBuilding());
        EXPECT_TRUE(log.empty()) << "nothing shown nor started while it is being built";
        EXPECT_EQ(stage->numChildren(), 0);
        stage->advanceTime(1.0 / 60);
    }
    EXPECT_EQ(big->built(), 7);
    EXPECT_FALSE(dispetcher.isBuilding());
    EXPECT_EQ(log, (std::vector<std::string>{"big.create", "big.show@off", "big.start@on"}));
    EXPECT_EQ(stage->numChildren(), 1);
    stage->advanceTime(1.0 / 60);
    EXPECT_EQ(big->built(), 7) << "the frames stop building once it is whole";
}

// Leaving the half-built screen gives it no stop or hide, since it was never shown or started. Its
// three parts are kept: the frame spent on the small screen adds none, and the next entry goes
// from 3 to 6 and finishes on the following frame.
TEST_F(BuildOverFrames, LeavingAScreenBeingBuiltNeverShowsItAndEnteringAgainGoesOn) {
    dispetcher.goToDisplay("big");
    dispetcher.goToDisplay("small");
    EXPECT_EQ(log, (std::vector<std::string>{"small.create", "small.show@off", "small.start@on"}));
    stage->advanceTime(1.0 / 60);
    EXPECT_EQ(big->built(), 3);
    log.clear();
    dispetcher.goToDisplay("big");
    EXPECT_EQ(big->built(), 6);
    stage->advanceTime(1.0 / 60);
    EXPECT_EQ(log, (std::vector<std::string>{"small.stop", "small.hide@on", "big.create", "big.show@off",
                                             "big.start@on"}));
    ASSERT_EQ(stage->numChildren(), 1);
    EXPECT_EQ(stage->getChildAt(0).get(), big.get());
}

// A slice that never ends must not wait for frames: all seven parts are built inside goToDisplay
// and the screen is attached when it returns.
TEST_F(BuildOverFrames, AClockThatStandsStillBuildsAtOnce) {
    engine::ManualClock still;
    dispetcher.buildOverFrames(still, 10);
    auto stillBig = std::make_shared<PartedDisplay>("stillBig", log, clock, 7);
    dispetcher.addDisplay(stillBig);
    // The parts move the other clock: the slice, on this one, never runs out.
    dispetcher.goToDisplay("stillBig");
    EXPECT_EQ(stillBig->built(), 7);
    EXPECT_FALSE(dispetcher.isBuilding());
    EXPECT_EQ(stage->numChildren(), 1);
}

TEST(SceneDisplay, StartAndStopMustBeOverridden) {
    SceneDisplay plain("plain");
    // The object is of the base type itself, so the virtual call through each member pointer
    // reaches the base body, which throws.
    for (auto call : {&SceneDisplay::start, &SceneDisplay::stop}) {
        try {
            (plain.*call)();
            FAIL() << "expected an error";
        } catch (const std::logic_error& e) {
            EXPECT_STREQ(e.what(), "This is abstract method");
        }
    }
}
