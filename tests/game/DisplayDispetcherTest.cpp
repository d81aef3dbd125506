#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/display/Sprite.h"
#include "game/Main.h"
#include "game/displaySystem/DisplayDispetcher.h"
#include "game/displaySystem/SceneDisplay.h"

using namespace tallyhaven;

namespace {

// A screen that writes down every call it gets.
class LoggingDisplay : public SceneDisplay {
  public:
    LoggingDisplay(const std::string& name, std::vector<std::string>& log) : SceneDisplay(name), log_(log) {}
    void create() override {
        SceneDisplay::create();
        log_.push_back(getName() + ".create");
    }
    void destroy() override {
        SceneDisplay::destroy();
        log_.push_back(getName() + ".destroy");
    }
    void start() override { log_.push_back(getName() + ".start" + (parent() ? "@on" : "@off")); }
    void stop() override { log_.push_back(getName() + ".stop"); }
    void show() override { log_.push_back(getName() + ".show" + (parent() ? "@on" : "@off")); }
    void hide() override { log_.push_back(getName() + ".hide" + (parent() ? "@on" : "@off")); }

  private:
    std::vector<std::string>& log_;
};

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

TEST_F(DispetcherFixture, AddingRegistersWithoutCreating) {
    EXPECT_EQ(a->getDisplayDispetcher(), &dispetcher);
    EXPECT_FALSE(a->isCreated());
    EXPECT_TRUE(log.empty());
}

TEST_F(DispetcherFixture, EnteringAndLeavingFollowTheOrder) {
    dispetcher.goToDisplay("a");
    dispetcher.goToDisplay("b", true);
    EXPECT_EQ(log, (std::vector<std::string>{"a.create", "a.show@off", "a.start@on", "a.stop", "a.hide@on",
                                             "a.destroy", "b.create", "b.show@off", "b.start@on"}));
    EXPECT_EQ(parent->numChildren(), 1);
    EXPECT_EQ(parent->getChildAt(0).get(), b.get());
}

TEST_F(DispetcherFixture, ReenteringTheCurrentScreenLogsItTwiceWithoutCreatingAgain) {
    dispetcher.goToDisplay("a");
    log.clear();
    dispetcher.goToDisplay("a");
    EXPECT_EQ(log, (std::vector<std::string>{"a.stop", "a.hide@on", "a.show@off", "a.start@on"}));
    EXPECT_EQ(dispetcher.getLog().size(), 2u);
}

TEST_F(DispetcherFixture, UnknownNameLeavesNothingInPlace) {
    dispetcher.goToDisplay("a");
    dispetcher.goToDisplay("nowhere");
    EXPECT_EQ(parent->numChildren(), 0);
    EXPECT_EQ(dispetcher.getLog().size(), 1u);
    EXPECT_EQ(dispetcher.getCurDisplay(), nullptr);
}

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

TEST(SceneDisplay, StartAndStopMustBeOverridden) {
    SceneDisplay plain("plain");
    for (auto call : {&SceneDisplay::start, &SceneDisplay::stop}) {
        try {
            (plain.*call)();
            FAIL() << "expected an error";
        } catch (const std::logic_error& e) {
            EXPECT_STREQ(e.what(), "This is abstract method");
        }
    }
}
