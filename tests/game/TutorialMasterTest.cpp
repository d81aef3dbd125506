/*
 * Checks how TutorialMaster queues tutorials, shows one at a time and blocks the game beneath with
 * a veil that may have a hole. The stage holds a game quad with the master above it, and taps sent
 * through the touch processor tell which object was hit. Probe tutorials write their label to a
 * shared list when shown, so the tests can compare the order of showings. Closing or removing the
 * current tutorial brings up the next one, and the overlay hides when none is left.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/display/Quad.h"
#include "engine/display/Stage.h"
#include "engine/input/TouchEvent.h"
#include "engine/input/TouchProcessor.h"
#include "game/utils/tutorialMaster/Tutorial.h"
#include "game/utils/tutorialMaster/TutorialMaster.h"
#include "game/utils/tutorialMaster/TutorialVeil.h"

using namespace tallyhaven;
using engine::Point;
using engine::Rect;
using engine::TouchPhase;

namespace {

// A tutorial with no look of its own: it records its showings, can close itself inside one, and
// can cut a hole as a bubble does.
class ProbeTutorial : public Tutorial {
  public:
    // The probe keeps just a pointer to the log, so the list has to exist whenever the probe is
    // shown.
    explicit ProbeTutorial(std::string n, std::vector<std::string>* log, bool closeWhenShown = false)
        : label(std::move(n)), shownLog(log), closeAtOnce(closeWhenShown) {}
    // The label is logged before the close, because closing can show the next tutorial before
    // dispatchClose returns; logged afterwards, the labels could come out in the wrong order.
    void onAddToTutorialMaster(TutorialMaster& master) override {
        Tutorial::onAddToTutorialMaster(master);
        shownLog->push_back(label);
        if (hole) master.cutRectOnBackground(*hole);
        if (closeAtOnce) dispatchClose();
    }
    void close() { dispatchClose(); }
    std::string label;
    std::vector<std::string>* shownLog;
    bool closeAtOnce;
    std::optional<Rect> hole;
};

struct TutorialMasterFixture : ::testing::Test {
    std::shared_ptr<engine::Stage> stage = std::make_shared<engine::Stage>(960, 540);
    engine::TouchProcessor touches{*stage};
    std::shared_ptr<engine::Quad> game = std::make_shared<engine::Quad>(960, 540);
    std::shared_ptr<TutorialMaster> master = std::make_shared<TutorialMaster>(960, 540);
    std::vector<std::string> shown;
    engine::DisplayObject* lastTarget = nullptr;
    engine::Subscription stageSub;

    void SetUp() override {
        // The master is added after the game, so it lies above it and gets touches first. It
        // starts hidden, and adding a tutorial makes it visible.
        stage->addChild(game);
        stage->addChild(master);
        master->hide();
        // Touches bubble up to the stage, while target still names the object that was hit. Only
        // BEGAN is recorded, so lastTarget tells where the tap went down.
        stageSub = stage->addEventListener(engine::TouchEvent::TOUCH, [this](engine::Event& e) {
            const auto& t = static_cast<engine::TouchEvent&>(e).touches().front();
            if (t.phase == TouchPhase::BEGAN) lastTarget = t.target;
        });
    }
    // Queues press and release at one point and handles both in a single processQueue. The target
    // is cleared first, so a tap that reaches no listener returns null and not the previous
    // result.
    engine::DisplayObject* tap(Point p) {
        lastTarget = nullptr;
        touches.enqueue(0, TouchPhase::BEGAN, p.x, p.y);
        touches.enqueue(0, TouchPhase::ENDED, p.x, p.y);
        touches.processQueue();
        return lastTarget;
    }
    std::shared_ptr<ProbeTutorial> probe(const std::string& name, bool closeWhenShown = false) {
        return std::make_shared<ProbeTutorial>(name, &shown, closeWhenShown);
    }
    std::vector<std::string> queueLabels() const {
        std::vector<std::string> out;
        // The cast holds because these tests queue nothing but probes.
        for (const auto& t : master->getQueue()) out.push_back(static_cast<ProbeTutorial&>(*t).label);
        return out;
    }
};

}  // namespace

TEST_F(TutorialMasterFixture, TheHoleLetsTouchesThroughAndTheVeilCatchesTheRest) {
    auto bubble = probe("bubble");
    bubble->hole = Rect{100, 50, 145, 56};
    master->addTutorial(bubble);
    ASSERT_TRUE(master->getVeil().getHole().has_value());
    EXPECT_NEAR(master->getVeil().getFillAlpha(), 162.0 / 255.0, 1e-12);

    struct Case {
        Point at;
        bool reachesGame;
    };
    // The hole takes in its left and top edges but not its right and bottom ones: x from 100 to
    // just under 245, y from 50 to just under 106.
    const Case cases[] = {
        {{100, 50}, true},       // the hole's top left corner
        {{172, 78}, true},       // its middle
        {{244.9, 105.9}, true},  // just inside its bottom right corner
        {{245, 78}, false},      // its right edge belongs to the veil
        {{172, 106}, false},     // and so does its bottom edge
        {{99.9, 78}, false},
        {{50, 25}, false},    // on the seam between the veil's two halves, above left
                              // of the hole
        {{600, 320}, false},  // on the other seam, below right
        {{0, 0}, false},
        {{959, 539}, false},
        {{480, 300}, false},
    };
    for (const auto& c : cases) {
        engine::DisplayObject* hit = tap(c.at);
        if (c.reachesGame)
            EXPECT_EQ(hit, game.get()) << c.at.x << "," << c.at.y;
        else
            EXPECT_EQ(hit, &master->getVeil()) << c.at.x << "," << c.at.y;
    }
}

TEST_F(TutorialMasterFixture, AHoleReachingPastTheAreaIsCutWhereItOverlapsAndNoneMeansAFullVeil) {
    master->show();
    // The rectangle covers x -20 to 80 and y 500 to 580. Cut to the 960 by 540 area, that leaves x
    // 0 to 80 and y 500 to 540, a hole of 80 by 40.
    master->cutRectOnBackground(Rect{-20, 500, 100, 80});
    ASSERT_TRUE(master->getVeil().getHole().has_value());
    EXPECT_EQ(*master->getVeil().getHole(), (Rect{0, 500, 80, 40}));
    EXPECT_EQ(tap({10, 530}), game.get());
    EXPECT_EQ(tap({90, 530}), &master->getVeil());

    master->cutRectOnBackground(std::nullopt);
    EXPECT_FALSE(master->getVeil().getHole().has_value());
    EXPECT_EQ(tap({10, 530}), &master->getVeil());

    master->hide();
    EXPECT_EQ(tap({480, 300}), game.get());
}

TEST_F(TutorialMasterFixture, TutorialsShowOneAtATimeInOrderAndTheLastCloseHidesTheOverlay) {
    auto a = probe("a"), b = probe("b"), c = probe("c");
    master->addTutorial(a);
    EXPECT_TRUE(master->visible());
    master->addTutorial(b);
    master->addTutorial(c);
    EXPECT_EQ(master->getCurTutorial(), a.get());
    EXPECT_EQ(a->getTutorialMaster(), master.get());
    EXPECT_EQ(a->parent(), master.get());
    // A waiting tutorial has no parent; it joins the display list when its turn comes.
    EXPECT_EQ(b->parent(), nullptr);
    EXPECT_EQ(queueLabels(), (std::vector<std::string>{"b", "c"}));

    a->close();
    EXPECT_EQ(a->parent(), nullptr);
    EXPECT_EQ(master->getCurTutorial(), b.get());
    // A closed tutorial asking again changes nothing.
    a->close();
    EXPECT_EQ(master->getCurTutorial(), b.get());
    // Removing the current tutorial from outside moves the queue on just as its own close does.
    master->removeTutorial(b);
    c->close();
    EXPECT_EQ(master->getCurTutorial(), nullptr);
    EXPECT_FALSE(master->visible());
    EXPECT_EQ(shown, (std::vector<std::string>{"a", "b", "c"}));
}

TEST_F(TutorialMasterFixture, RemovingAQueuedTutorialKeepsTheOthersInOrder) {
    auto a = probe("a"), b = probe("b"), c = probe("c"), d = probe("d"), stranger = probe("stranger");
    for (const auto& t : {a, b, c, d}) master->addTutorial(t);
    master->removeTutorial(c);
    EXPECT_EQ(queueLabels(), (std::vector<std::string>{"b", "d"}));
    // Removing a tutorial that was never added, or one already removed, leaves the queue as it
    // was.
    master->removeTutorial(stranger);
    master->removeTutorial(c);
    EXPECT_EQ(queueLabels(), (std::vector<std::string>{"b", "d"}));
    EXPECT_EQ(master->getCurTutorial(), a.get());

    master->removeTutorial(a);
    master->removeTutorial(b);
    EXPECT_EQ(master->getCurTutorial(), d.get());
    EXPECT_EQ(shown, (std::vector<std::string>{"a", "b", "d"}));
}

TEST_F(TutorialMasterFixture, ATutorialClosingInsideItsOwnShowingHandsOnAtOnce) {
    master->addTutorial(probe("choice", true));
    // Nothing else waited: the overlay is gone before addTutorial returns.
    EXPECT_FALSE(master->visible());
    EXPECT_EQ(master->getCurTutorial(), nullptr);

    // Queued behind a current one, two self-closing tutorials pass straight on to the third.
    auto holder = probe("holder"), third = probe("welcome");
    master->addTutorial(holder);
    // The test keeps no reference to these two, so they live only as long as the master holds
    // them. When the holder closes, both are shown and closed in turn within that one call, which
    // ends with the third on screen.
    master->addTutorial(probe("choice again", true));
    master->addTutorial(probe("another", true));
    master->addTutorial(third);
    holder->close();
    EXPECT_EQ(master->getCurTutorial(), third.get());
    EXPECT_TRUE(master->visible());
    EXPECT_TRUE(master->getQueue().empty());
    EXPECT_EQ(master->numChildren(), 2);  // the veil and the welcome
    EXPECT_EQ(shown, (std::vector<std::string>{"choice", "holder", "choice again", "another", "welcome"}));
}

TEST_F(TutorialMasterFixture, EachShowingStartsFromAFullVeilSoAHoleEndsWithItsBubble) {
    auto bubble = probe("bubble"), plain = probe("plain");
    bubble->hole = Rect{100, 50, 145, 56};
    master->addTutorial(bubble);
    master->addTutorial(plain);
    // The same point goes from the game to the veil once the plain tutorial takes over, although
    // that one never touches the hole.
    EXPECT_EQ(tap({172, 78}), game.get());
    master->removeTutorial(bubble);
    EXPECT_FALSE(master->getVeil().getHole().has_value());
    EXPECT_DOUBLE_EQ(master->getVeil().getFillAlpha(), TutorialMaster::DEFAULT_FILL_ALPHA);
    EXPECT_EQ(tap({172, 78}), &master->getVeil());
}

TEST_F(TutorialMasterFixture, ANullTutorialIsAProgrammingError) {
    // The failed call leaves the overlay hidden.
    EXPECT_THROW(master->addTutorial(nullptr), std::invalid_argument);
    EXPECT_FALSE(master->visible());
}
