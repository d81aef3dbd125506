#pragma once
#include <filesystem>
#include <memory>
#include <string>

namespace engine {

// One game at a time on a data folder: an advisory lock (flock) on a lock file in the folder,
// held for as long as the object lives and let go by the system when the process ends, however
// it ends. Two games on one folder would each write over the other's saves.
class FolderLock {
  public:
    // The lock of `dir`, waiting at most `waitMs` for another process to let it go; null when it
    // is still held there. Where no lock can be had at all (a folder that is not there or may not
    // be written, a file system without locks) the answer holds none and the game goes on as the
    // store's own rules allow. Creates nothing but the lock file.
    static std::unique_ptr<FolderLock> take(const std::filesystem::path& dir, const std::string& storeName,
                                            int waitMs);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    static std::filesystem::path fileOf(const std::filesystem::path& dir, const std::string& storeName) {
        return dir / (storeName + ".lock");
    }

  private:
    explicit FolderLock(int fd) : fd_(fd) {}
    int fd_;
};

}  // namespace engine
