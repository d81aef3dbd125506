/*
 * Drives simulated banner and interstitial ads through a whole life on a hand-moved clock: asked
 * for, arriving after a delay, shown, closed or hidden. The fixture owns the clock, timers, stage
 * and touch queue, and its listeners write each arrival and close into one list of strings that
 * the tests compare in order. Time moves only through runFor(), which the touch helpers and
 * showInterstitial() also use, so ten seconds of waiting cost no real time. What is on screen is
 * read from the stage's child count and, in the last test, from rendered pixels.
 */
#include <gtest/gtest.h>

#include "TextTestFont.h"
#include "engine/ads/HouseAdBanner.h"
#include "engine/ads/HouseAdInterstitial.h"
#include "engine/ads/SimulatedAds.h"
#include "engine/display/Stage.h"
#include "engine/input/TouchProcessor.h"
#include "engine/render/OffscreenRenderer.h"

using namespace engine;

namespace {

// Blue must be strong and clearly ahead of both other channels: 0x2060C0 passes (192 > 150, 192 >
// 32 + 60, 192 > 96 + 30), while white fails because 255 is not above 255 + 60, so text does not
// count as card.
bool bluish(std::uint32_t rgb) {
    const int r = (rgb >> 16) & 0xFF, g = (rgb >> 8) & 0xFF, b = rgb & 0xFF;
    return b > 150 && b > r + 60 && b > g + 30;
}

}  // namespace

// The order of the members matters: the ads are built on the timers and the stage, so they are
// declared after them and destroyed before them.
struct Ads : ::testing::Test {
    ManualClock clock{1'000'000};
    TimerScheduler timers{clock};
    Stage stage{1920, 1080};
    TouchProcessor touches{stage};
    std::unique_ptr<SimulatedAds> ads;
    std::vector<std::string> events;
    Subscription received, closed;

    void SetUp() override {
        BitmapFont::registerFont("adsTestFont", testfont::make());
        ads = std::make_unique<SimulatedAds>(timers, stage, SimulatedAds::Look{.fontName = "adsTestFont"});
        received = ads->addEventListener(AdReceivedEvent::AD_RECEIVED, [this](Event& e) {
            events.push_back(static_cast<AdReceivedEvent&>(e).isInterstitial ? "interstitial" : "banner");
        });
        closed =
            ads->addEventListener(AdsExtension::INTERSTITIAL_CLOSED, [this] { events.push_back("closed"); });
        ads->setBannerDelay(2000);
        ads->setInterstitialDelay(10'000);
        ads->initialise("banner-unit");
    }
    void TearDown() override { BitmapFont::unregisterFont("adsTestFont"); }

    // Frames of 60 per second: input, then timers, as the frame loop runs them.
    void runFor(double ms) {
        // Time moves in whole frames of about 16.67 ms, so a call can overshoot: runFor(1) still
        // runs one full frame.
        const double frame = 1000.0 / 60;
        for (double t = 0; t < ms; t += frame) {
            clock.advance(frame);
            touches.processQueue();
            timers.advance();
        }
    }
    void touch(TouchPhase phase, Point at) {
        // The queued touch is handled by the single frame that follows, so the phases of a tap
        // fall in separate frames, as a real finger's would.
        touches.enqueue(0, phase, at.x, at.y);
        runFor(1);
    }
    void tap(Point at) {
        touch(TouchPhase::BEGAN, at);
        touch(TouchPhase::ENDED, at);
    }
    // Needs the slot free: no interstitial pending or shown. A failed assertion leaves only this
    // helper, not the test that called it.
    void showInterstitial() {
        ads->requestInterstitial("interstitial-unit");
        runFor(10'000);
        ads->showPendingInterstitial();
        ASSERT_TRUE(ads->isInterstitialShown());
    }
};

TEST_F(Ads, InterstitialArrivesAfterTheDelayAndWaitsUntilAskedToShow) {
    ads->requestInterstitial("interstitial-unit");
    // The two waits bracket the 10 000 ms delay: about 9 950 ms here and 100 ms more below.
    runFor(9'950);
    EXPECT_TRUE(events.empty());
    ads->showPendingInterstitial();  // nothing has arrived yet: nothing to show
    EXPECT_FALSE(ads->isInterstitialShown());
    runFor(100);
    EXPECT_EQ(events, (std::vector<std::string>{"interstitial"}));
    EXPECT_TRUE(ads->hasPendingInterstitial());
    EXPECT_EQ(stage.numChildren(), 0) << "an arrived interstitial is not shown on arrival";

    ads->requestInterstitial("interstitial-unit");  // one is pending: no second load
    // Three times the delay, long enough for a second load to have shown up in the list.
    runFor(30'000);
    EXPECT_EQ(events.size(), 1u);

    ads->showPendingInterstitial();
    EXPECT_TRUE(ads->isInterstitialShown());
    EXPECT_FALSE(ads->hasPendingInterstitial());
    EXPECT_EQ(stage.numChildren(), 1);
    // Nothing is pending any more, so a repeated call must not put a second view on the stage.
    ads->showPendingInterstitial();
    EXPECT_EQ(stage.numChildren(), 1);
}

TEST_F(Ads, BannerArrivesAfterTheDelayAtTheTopCentreAndHidesAndComesBack) {
    // The strip's height is known before a banner exists; the card must later fit within these 92
    // pixels.
    EXPECT_EQ(ads->bannerHeightPixels(), 92);
    ads->showBanner();
    runFor(1'900);
    EXPECT_FALSE(ads->isBannerShown());
    runFor(200);
    EXPECT_EQ(events, (std::vector<std::string>{"banner"}));
    ASSERT_TRUE(ads->isBannerShown());
    const Rect card = ads->bannerView()->cardArea();
    EXPECT_NEAR(card.x + card.width / 2, 960, 1);
    EXPECT_GE(card.y, 0);
    EXPECT_LE(card.y + card.height, 92);

    // Shows are not counted: one hide is enough after two calls to show.
    ads->showBanner();
    ads->hideBanner();
    EXPECT_FALSE(ads->isBannerShown());
    EXPECT_EQ(stage.numChildren(), 0);
    ads->showBanner();
    EXPECT_TRUE(ads->isBannerShown()) << "the banner that arrived shows again at once";
    // Five times the banner delay passes without a second arrival, so showing it again started no
    // new load.
    runFor(10'000);
    EXPECT_EQ(events.size(), 1u);

    ads.reset();
    EXPECT_EQ(stage.numChildren(), 0) << "the ads leave the stage with their owner";
}

TEST_F(Ads, NoFillNeverDeliversNotEvenWhatWasOnItsWay) {
    ads->requestInterstitial("interstitial-unit");
    runFor(5'000);
    // The request is halfway through its 10 s when no-fill begins, and must be dropped rather than
    // delivered late.
    ads->setNoFill(true);
    ads->showBanner();
    runFor(60'000);
    ads->requestInterstitial("interstitial-unit");
    runFor(60'000);
    ads->showPendingInterstitial();
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(ads->isBannerShown());
    EXPECT_FALSE(ads->isInterstitialShown());
    EXPECT_EQ(stage.numChildren(), 0);

    ads->setNoFill(false);
    ads->requestInterstitial("interstitial-unit");
    runFor(10'100);
    // The exact list also proves that the banner asked for during no-fill does not turn up
    // afterwards, though its 2 s delay has long passed.
    EXPECT_EQ(events, (std::vector<std::string>{"interstitial"}));
}

TEST_F(Ads, BannerWithoutAnAdUnitNeverComes) {
    // Built without initialise(), so it has no banner unit, and it keeps its own default delay,
    // which must be under 5 s for the second half to pass.
    SimulatedAds bare(timers, stage);
    int arrivals = 0;
    auto sub = bare.addEventListener(AdReceivedEvent::AD_RECEIVED, [&] { ++arrivals; });
    bare.showBanner();
    runFor(5'000);
    EXPECT_EQ(arrivals, 0);
    bare.setBannerUnitId("late-unit");
    bare.showBanner();
    runFor(5'000);
    EXPECT_EQ(arrivals, 1);
    EXPECT_TRUE(bare.isBannerShown());
}

TEST_F(Ads, TappingTheCloseButtonClosesTheInterstitialOnce) {
    showInterstitial();
    // Kept as a value because the point is tapped again after the interstitial has left the stage.
    const Point close = ads->interstitialView()->closeButtonCenter();
    // Elsewhere on the ad the touch is taken by the ad and closes nothing.
    tap({960, 540});
    tap({40, 1040});
    // A finger that leaves the button before it lifts does not close either.
    touch(TouchPhase::BEGAN, close);
    touch(TouchPhase::MOVED, {close.x - 300, close.y + 300});
    touch(TouchPhase::ENDED, {close.x - 300, close.y + 300});
    EXPECT_TRUE(ads->isInterstitialShown());
    EXPECT_EQ(events, (std::vector<std::string>{"interstitial"}));

    tap(close);
    EXPECT_EQ(events, (std::vector<std::string>{"interstitial", "closed"}));
    EXPECT_FALSE(ads->isInterstitialShown());
    EXPECT_EQ(stage.numChildren(), 0);
    // The same spot with no ad there: a second "closed" would make the list three long.
    tap(close);
    EXPECT_EQ(events.size(), 2u);

    // After one is closed, the next can be requested.
    showInterstitial();
    EXPECT_EQ(events.back(), "interstitial");
}

TEST_F(Ads, DrawsTheBannerCardAndTheInterstitialWithItsCloseButton) {
    OffscreenRenderer out(1920, 1080);
    ads->showBanner();
    runFor(2'100);
    const Rect card = ads->bannerView()->cardArea();
    out.render(stage);
    // The card's right end, clear of the text; the stage beside the card; below the strip.
    EXPECT_TRUE(bluish(out.readPixel(int(card.x + card.width - 30), int(card.y + card.height / 2))));
    // Halfway down the 92-pixel strip, just left of the card: the strip beside the card has no
    // background of its own.
    EXPECT_EQ(out.readPixel(int(card.x) - 20, 46), 0x000000u);
    EXPECT_EQ(out.readPixel(960, 200), 0x000000u);
    // The headline is written on the card (the test font draws white blocks).
    bool text = false;
    // Scans the card's middle row and stops at the first pure white pixel, so the test does not
    // depend on where the headline starts.
    for (int x = int(card.x); x < int(card.x + card.width) && !text; ++x)
        text = out.readPixel(x, int(card.y + card.height / 2)) == 0xFFFFFFu;
    EXPECT_TRUE(text);

    showInterstitial();
    out.render(stage);
    const Point close = ads->interstitialView()->closeButtonCenter();
    EXPECT_EQ(out.readPixel(int(close.x), int(close.y)), 0xFFFFFFu) << "the cross of the close button";
    EXPECT_TRUE(bluish(out.readPixel(700, 700))) << "the interstitial's card";
    // The bottom left corner, outside the card; only the low byte, blue, is checked, so the
    // backdrop may be any dark shade.
    const std::uint32_t corner = out.readPixel(5, 1075);
    EXPECT_LT(corner & 0xFF, 0x40u) << "the backdrop covers the whole screen, the banner too";
    // The same pixel that was blue above, now under the interstitial although the banner was not
    // hidden.
    EXPECT_FALSE(bluish(out.readPixel(int(card.x + card.width - 30), int(card.y + card.height / 2))));
}
