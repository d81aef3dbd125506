#include "engine/storage/FileBackupShelf.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

#include "engine/storage/LocalStore.h"
#include "engine/storage/StoreText.h"

namespace engine {

namespace fs = std::filesystem;

namespace {
const std::string SUFFIX = ".json";
const std::string TEMPORARY = ".tmp";

// The whole of a regular file of at most `limit` bytes, opened without following a link and
// without waiting on a pipe; nothing for anything else.
std::optional<std::string> readSmallFile(const fs::path& path, std::size_t limit) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0) return std::nullopt;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size < 0 ||
        static_cast<std::size_t>(st.st_size) > limit) {
        ::close(fd);
        return std::nullopt;
    }
    std::string text;
    char buf[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 || text.size() + static_cast<std::size_t>(n) > limit) {
            ::close(fd);
            return std::nullopt;
        }
        if (n == 0) break;
        text.append(buf, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return text;
}
}  // namespace

// On the desktop the copies are files in a folder beside the store.
std::unique_ptr<BackupShelf> BackupShelf::forStore(const fs::path& storeDir, const std::string& storeName) {
    return std::make_unique<FileBackupShelf>(storeDir / FileBackupShelf::FOLDER, storeName);
}

FileBackupShelf::FileBackupShelf(fs::path dir, std::string storeName)
    : dir_(std::move(dir)), prefix_(std::move(storeName) + "-") {}

fs::path FileBackupShelf::pathOf(const std::string& name) const {
    return dir_ / (prefix_ + name + SUFFIX);
}

std::vector<std::string> FileBackupShelf::names() const {
    std::vector<std::string> found;
    std::error_code ec;
    for (fs::directory_iterator it(dir_, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string file = it->path().filename().string();
        // A copy whose writing was cut off (the game killed between its write and its rename):
        // the shelf's own leftovers, as the store's are cleared when it is read.
        if (file.compare(0, prefix_.size(), prefix_) == 0 && file.size() > TEMPORARY.size() &&
            file.compare(file.size() - TEMPORARY.size(), TEMPORARY.size(), TEMPORARY) == 0) {
            std::error_code gone;
            if (it->symlink_status(gone).type() == fs::file_type::regular) fs::remove(it->path(), gone);
            continue;
        }
        if (file.size() <= prefix_.size() + SUFFIX.size() || file.compare(0, prefix_.size(), prefix_) != 0 ||
            file.compare(file.size() - SUFFIX.size(), SUFFIX.size(), SUFFIX) != 0)
            continue;
        found.push_back(file.substr(prefix_.size(), file.size() - prefix_.size() - SUFFIX.size()));
    }
    return found;
}

std::optional<nlohmann::json> FileBackupShelf::read(const std::string& name) const {
    const auto text = readSmallFile(pathOf(name), MAX_BYTES);
    if (!text) return std::nullopt;
    return StoreText::readObject(*text);
}

bool FileBackupShelf::write(const std::string& name, const nlohmann::json& content) {
    // A copy is a store of its own name in the shelf's folder: the same atomic replace.
    return LocalStore(dir_, prefix_ + name).write(content);
}

void FileBackupShelf::remove(const std::string& name) {
    std::error_code ec;
    fs::remove(pathOf(name), ec);
}

}  // namespace engine
