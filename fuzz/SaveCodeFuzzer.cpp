// Any bytes as a save code, or as the store a code carries: the code is refused or, once taken,
// its summary can be made, it imports into a scratch store, and the game started again on that
// store loads every record with nothing moved aside.
#include <cstdint>
#include <string_view>

#include "ScratchStore.h"
#include "game/GameDisplay.h"
#include "game/saveSystem/DataSaver.h"
#include "game/saveSystem/Saver.h"
#include "game/saveTransfer/SaveCode.h"
#include "game/saveTransfer/SaveSummary.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static tallyhaven::fuzz::ScratchStore scratch;
    using tallyhaven::SaveCode;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    // Text that looks like a code is taken as one; anything else (the seed stores, say) is the JSON
    // a sound code would carry, so the checks past the checksum get their share.
    const std::string code = bytes.substr(0, 2) == "TH" ? std::string(bytes) : SaveCode::encodeText(bytes);
    const auto decoded = SaveCode::decode(code);
    if (decoded.problem != SaveCode::Problem::NONE) {
        if (decoded.store) std::abort();
        return 0;
    }
    const auto records = tallyhaven::DataSaver::readRecords(*decoded.store);
    if (!records || !tallyhaven::SaveSummary::of(*decoded.store)) std::abort();

    scratch.put(nullptr, 0);
    tallyhaven::DataSaver importer(scratch.dir());
    if (!importer.replace(tallyhaven::GameDisplay::NAME_FOR_SAVE, *decoded.store)) std::abort();
    scratch.checkSavedReadsBack(records->size());

    // The game restarted on the imported store.
    tallyhaven::app::Session session(scratch.sessionConfig(size));
    session.frames(2);
    tallyhaven::GameDisplay* game = session.gameDisplay();
    if (!game || !game->getSaver().getDataSaver().getQuarantined().empty()) std::abort();
    if (!game->getSaver().save()) std::abort();
    session.quit();
    return 0;
}
