#include "game/saveTransfer/SaveTransfer.h"

#include "engine/platform/Platform.h"
#include "engine/storage/StoreBackups.h"
#include "game/saveSystem/Saver.h"
#include "game/saveTransfer/SaveCode.h"

namespace tallyhaven {

SaveTransfer::SaveTransfer(Saver& s, engine::StoreBackups& b, engine::Platform& p)
    : saver(s), backups(b), platform(p) {}

std::string SaveTransfer::exportCode() {
    return SaveCode::encode(saver.snapshot());
}

bool SaveTransfer::importStore(const nlohmann::json& store) {
    // The game in progress, with what was played since the last save, is what the player might
    // want back: it goes to the backups before anything is replaced.
    if (!backups.keepNow(saver.snapshot())) return false;
    if (!saver.replaceStore(store)) {
        // Refused: the shelf is left as it was, the backup just kept included.
        backups.undoLastKept();
        return false;
    }
    backups.thin();
    platform.requestRestart();
    return true;
}

}  // namespace tallyhaven
