#include <benchmark/benchmark.h>

#include "engine/display/Image.h"
#include "game/AppStrings.h"
#include "game/GameDisplay.h"
#include "game/gameDisplay/MoneyCounter.h"
#include "game/gameDisplay/businessPanel/Business.h"
#include "game/gameDisplay/businessPanel/BusinessesPanel.h"
#include "game/gameDisplay/businessPanel/controlPanel/BusinessControlPanelView.h"
#include "support/FirstStart.h"
#include "support/GameHarness.h"

using namespace tallyhaven;
using tallyhaven::testing::GameHarness;
using tallyhaven::testing::getPastFirstStart;

namespace {

// The game past its first-play dialogs and bubbles, with the first business's managers hired and
// the control panel open on it.
void openPanel(GameHarness& h, bool open = true) {
    getPastFirstStart(h);
    Business& b = *h.game().getBusinessesPanel().getBusinesses()[0];
    h.game().getMoneyCounter().addMoney(1e6);
    b.onManagerUnlockTouch();
    b.onOfflineManagerUnlockTouch();
    auto& panel = h.game().getBusinessControlPanel();
    panel.setBusiness(b);
    if (open) panel.show();
    h.runFor(1000);
}

}  // namespace

// One frame of the game screen with the control panel closed (0) and open over it (1), drawn
// offscreen at 1920x1080, while the manager fills the line and the panel follows the business.
static void BM_GameFrameWithControlPanel(benchmark::State& state) {
    GameHarness h;
    openPanel(h, state.range(0) != 0);
    for (auto _ : state) {
        h.frames(1);
        benchmark::DoNotOptimize(h.pixel(10, 10));
    }
    AppStrings::setLang(AppStrings::RU);
}
BENCHMARK(BM_GameFrameWithControlPanel)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Closing and opening the panel again: every tile's hide and show and the restack, without drawing.
static void BM_ControlPanelReopen(benchmark::State& state) {
    GameHarness h;
    openPanel(h);
    auto& panel = h.game().getBusinessControlPanel();
    for (auto _ : state) {
        panel.hide();
        panel.show();
    }
    AppStrings::setLang(AppStrings::RU);
}
BENCHMARK(BM_ControlPanelReopen)->Unit(benchmark::kMicrosecond);
