#include "engine/storage/LocalStore.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <optional>
#include <system_error>

#include "engine/storage/StoreMedium.h"
#include "engine/storage/StoreText.h"

namespace engine {

namespace fs = std::filesystem;

namespace {
const std::string TEMPORARY = ".tmp";
}

LocalStore::LocalStore(fs::path dir, std::string name)
    : dir_(std::move(dir)), path_(dir_ / (name + ".json")) {}

namespace {
// The whole file, or none when it exists but cannot be read (no permission, an I/O error, a folder).
std::optional<std::string> readFile(const fs::path& path) {
    // Never blocks on a pipe put in the store's place; anything but a regular file is unreadable.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return std::nullopt;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return std::nullopt;
    }
    std::string text;
    char buf[65536];
    for (;;) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR) continue;
            ::close(fd);
            return std::nullopt;
        }
        if (n == 0) break;
        text.append(buf, static_cast<size_t>(n));
    }
    ::close(fd);
    return text;
}

bool writeAll(int fd, const std::string& data);
}  // namespace

nlohmann::json LocalStore::read() {
    std::error_code ec;
    removeLeftovers();
    const auto status = fs::status(path_, ec);
    if (status.type() == fs::file_type::not_found) return nlohmann::json::object();
    std::optional<std::string> raw;
    if (!ec) raw = readFile(path_);
    if (!raw) {
        // There is a store and it cannot be read: it must never be replaced. Moved aside, the game
        // can start fresh and save; where it cannot be moved, nothing may be written over it.
        quarantine();
        if (fs::symlink_status(path_, ec).type() != fs::file_type::not_found) locked_ = true;
        return nlohmann::json::object();
    }
    StoreText::Result text = StoreText::mend(*raw);
    if (text.tooDeep) {
        quarantine();
        return nlohmann::json::object();
    }
    auto content = nlohmann::json::parse(text.text, nullptr, /*allow_exceptions=*/false);
    if (content.is_discarded() || !content.is_object()) {
        quarantine();
        return nlohmann::json::object();
    }
    // Damaged values were replaced: the store as found is kept aside beside the one read.
    if (text.mended) keepCopy(*raw);
    return content;
}

namespace {
bool writeAll(int fd, const std::string& data) {
    const char* p = data.data();
    size_t left = data.size();
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
    return true;
}

void syncDir(const fs::path& dir) {
    int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}
}  // namespace

bool LocalStore::write(const nlohmann::json& content) {
    if (locked_) return false;
    // A file-size limit makes a write past it raise SIGXFSZ, whose default ends the process: with
    // the signal ignored the write fails with EFBIG instead, a failed save like a full disk.
    static const bool sizeSignalIgnored = [] {
        std::signal(SIGXFSZ, SIG_IGN);
        return true;
    }();
    (void)sizeSignalIgnored;
    std::error_code ec;
    fs::create_directories(dir_, ec);
    // Not-a-number and infinities have no JSON form; the dump writes them as null.
    const std::string text = content.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    const fs::path tmp = temporaryPath();
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0) return false;
    bool ok = writeAll(fd, text) && ::fsync(fd) == 0;
    ok = (::close(fd) == 0) && ok;
    // Where the backend keeps stores elsewhere too (the browser's localStorage), the write counts
    // only once the text is there: otherwise the old store stays in both places.
    if (!ok || !StoreMedium::written(path_, text)) {
        fs::remove(tmp, ec);
        return false;
    }
    fs::rename(tmp, path_, ec);
    if (ec) {
        fs::remove(tmp, ec);
        return false;
    }
    syncDir(dir_);
    return true;
}

fs::path LocalStore::temporaryPath() const {
    // Named for this process: two writers never share one temporary file.
    fs::path tmp = path_;
    tmp += "." + std::to_string(::getpid()) + TEMPORARY;
    return tmp;
}

void LocalStore::removeLeftovers() {
    // What a save killed halfway left behind ("<name>.json.tmp" of older builds, "<name>.json.<pid>.tmp"
    // now); the store itself is whole. One game at a time plays a folder, so none is in use.
    const std::string stem = path_.filename().string() + ".";
    std::error_code ec;
    std::vector<fs::path> stale;
    for (fs::directory_iterator it(dir_, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string file = it->path().filename().string();
        if (file.size() > stem.size() && file.compare(0, stem.size(), stem) == 0 && file.ends_with(TEMPORARY))
            stale.push_back(it->path());
    }
    for (const auto& p : stale)
        if (fs::symlink_status(p, ec).type() == fs::file_type::regular) fs::remove(p, ec);
}

fs::path LocalStore::asidePath() const {
    std::error_code ec;
    auto stamp = std::chrono::duration_cast<std::chrono::milliseconds>(
                     std::chrono::system_clock::now().time_since_epoch())
                     .count();
    fs::path target = path_;
    target += ".unreadable-" + std::to_string(stamp);
    for (int i = 1; fs::exists(target, ec); ++i) {
        target = path_;
        target += ".unreadable-" + std::to_string(stamp) + "-" + std::to_string(i);
    }
    return target;
}

void LocalStore::quarantine() {
    std::error_code ec;
    if (fs::symlink_status(path_, ec).type() == fs::file_type::not_found) return;
    fs::path target = asidePath();
    fs::rename(path_, target, ec);
    if (ec) return;
    if (!StoreMedium::moved(path_, target)) {
        // Kept nowhere under its new name: it stays where it was, and nothing is written over it.
        fs::rename(target, path_, ec);
        locked_ = true;
        return;
    }
    quarantined_ = target;
}

void LocalStore::keepCopy(const std::string& raw) {
    fs::path target = asidePath();
    int fd = ::open(target.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) return;
    const bool ok = writeAll(fd, raw) && ::fsync(fd) == 0;
    ::close(fd);
    std::error_code ec;
    if (ok && StoreMedium::written(target, raw)) {
        quarantined_ = target;
    } else {
        fs::remove(target, ec);
    }
}

}  // namespace engine
