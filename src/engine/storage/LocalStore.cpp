#include "engine/storage/LocalStore.h"

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <system_error>

namespace engine {

namespace fs = std::filesystem;

LocalStore::LocalStore(fs::path dir, std::string name) : dir_(std::move(dir)), path_(dir_ / (name + ".json")) {}

nlohmann::json LocalStore::read() {
    std::error_code ec;
    if (!fs::exists(path_, ec)) return nlohmann::json::object();
    std::ifstream in(path_, std::ios::binary);
    if (!in) return nlohmann::json::object();
    std::stringstream buf;
    buf << in.rdbuf();
    in.close();
    auto content = nlohmann::json::parse(buf.str(), nullptr, /*allow_exceptions=*/false);
    if (content.is_discarded() || !content.is_object()) {
        quarantine();
        return nlohmann::json::object();
    }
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
    std::error_code ec;
    fs::create_directories(dir_, ec);
    // Not-a-number and infinities have no JSON form; the dump writes them as null.
    const std::string text = content.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    fs::path tmp = path_;
    tmp += ".tmp";
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    bool ok = writeAll(fd, text) && ::fsync(fd) == 0;
    ok = (::close(fd) == 0) && ok;
    if (!ok) {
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

void LocalStore::quarantine() {
    std::error_code ec;
    if (!fs::exists(path_, ec)) return;
    auto stamp = std::chrono::duration_cast<std::chrono::milliseconds>(
                     std::chrono::system_clock::now().time_since_epoch())
                     .count();
    fs::path target = path_;
    target += ".unreadable-" + std::to_string(stamp);
    for (int i = 1; fs::exists(target, ec); ++i) {
        target = path_;
        target += ".unreadable-" + std::to_string(stamp) + "-" + std::to_string(i);
    }
    fs::rename(path_, target, ec);
    if (!ec) quarantined_ = target;
}

}  // namespace engine
