// Any bytes as the store of a whole game start: the game starts, plays a few taps, saves, and what
// it saved reads back whole.
#include <cstdint>

#include "ScratchStore.h"
#include "game/GameDisplay.h"
#include "game/saveSystem/Saver.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static tallyhaven::fuzz::ScratchStore scratch;
    scratch.put(data, size);
    tallyhaven::app::Session session(scratch.sessionConfig(size));
    session.frames(2);
    tallyhaven::GameDisplay* game = session.gameDisplay();
    if (!game) std::abort();
    // Taps where the language choice, the first row and the bottom bar are, then three seconds of play.
    for (auto [x, y] : {std::pair{250.0, 300.0}, {480.0, 270.0}, {200.0, 150.0}, {480.0, 510.0}}) {
        session.touch(tallyhaven::app::ScriptTarget::Phase::Began, x, y);
        session.touch(tallyhaven::app::ScriptTarget::Phase::Ended, x, y);
    }
    session.runFor(3000);
    if (!game->getSaver().save()) std::abort();
    scratch.checkSavedReadsBack(game->getSaver().getDataSaver().getAllData().size());
    session.quit();
    return 0;
}
