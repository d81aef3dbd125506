#include "engine/storage/FolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <thread>

namespace engine {

std::unique_ptr<FolderLock> FolderLock::take(const std::filesystem::path& dir, const std::string& storeName,
                                             int waitMs) {
    const auto path = fileOf(dir, storeName);
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
    // A folder the game may not write in (or that is not there yet) has no lock file to hold;
    // the game plays it all the same, as its saves will say.
    if (fd < 0) return std::unique_ptr<FolderLock>(new FolderLock(-1));
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMs);
    for (;;) {
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return std::unique_ptr<FolderLock>(new FolderLock(fd));
        // A file system without such locks: nothing to guard with, nothing to wait for.
        if (errno != EWOULDBLOCK && errno != EINTR) return std::unique_ptr<FolderLock>(new FolderLock(fd));
        if (std::chrono::steady_clock::now() >= until) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    ::close(fd);
    return nullptr;
}

FolderLock::~FolderLock() {
    if (fd_ >= 0) ::close(fd_);
}

}  // namespace engine
