#include "engine/storage/BackupShelf.h"

#ifdef __EMSCRIPTEN__
#include "engine/storage/WebBackupShelf.h"
#else
#include "engine/storage/FileBackupShelf.h"
#endif

namespace engine {

std::unique_ptr<BackupShelf> BackupShelf::forStore(const std::filesystem::path& storeDir,
                                                   const std::string& storeName) {
#ifdef __EMSCRIPTEN__
    (void)storeDir;  // in the browser the copies live in localStorage beside the store's key
    return std::make_unique<WebBackupShelf>(storeName);
#else
    return std::make_unique<FileBackupShelf>(storeDir / FileBackupShelf::FOLDER, storeName);
#endif
}

}  // namespace engine
