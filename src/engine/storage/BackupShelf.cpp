#include "engine/storage/BackupShelf.h"

#include "engine/storage/FileBackupShelf.h"

namespace engine {

std::unique_ptr<BackupShelf> BackupShelf::forStore(const std::filesystem::path& storeDir,
                                                   const std::string& storeName) {
    return std::make_unique<FileBackupShelf>(storeDir / FileBackupShelf::FOLDER, storeName);
}

}  // namespace engine
