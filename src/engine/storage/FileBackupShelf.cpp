#include "engine/storage/FileBackupShelf.h"

#include <fstream>
#include <sstream>
#include <system_error>

#include "engine/storage/LocalStore.h"

namespace engine {

namespace fs = std::filesystem;

namespace {
const std::string SUFFIX = ".json";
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
        if (file.size() <= prefix_.size() + SUFFIX.size() || file.compare(0, prefix_.size(), prefix_) != 0 ||
            file.compare(file.size() - SUFFIX.size(), SUFFIX.size(), SUFFIX) != 0)
            continue;
        found.push_back(file.substr(prefix_.size(), file.size() - prefix_.size() - SUFFIX.size()));
    }
    return found;
}

std::optional<nlohmann::json> FileBackupShelf::read(const std::string& name) const {
    std::ifstream in(pathOf(name), std::ios::binary);
    if (!in) return std::nullopt;
    std::stringstream buf;
    buf << in.rdbuf();
    auto content = nlohmann::json::parse(buf.str(), nullptr, /*allow_exceptions=*/false);
    if (content.is_discarded() || !content.is_object()) return std::nullopt;
    return content;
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
