#include "engine/storage/StoreBackups.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/core/Clock.h"

namespace engine {

namespace {
std::optional<double> timeOfName(const std::string& name) {
    long long ms = 0;
    auto [p, ec] = std::from_chars(name.data(), name.data() + name.size(), ms);
    if (ec != std::errc() || p != name.data() + name.size() || ms < 0) return std::nullopt;
    return static_cast<double>(ms);
}

double secondOf(double ms) {
    return std::floor(ms / 1000);
}
}  // namespace

StoreBackups::StoreBackups(std::unique_ptr<BackupShelf> shelf, const Clock& clock)
    : shelf_(std::move(shelf)), clock_(clock) {}

void StoreBackups::scan() const {
    if (scanned_) return;
    scanned_ = true;
    for (const auto& name : shelf_->names())
        if (auto t = timeOfName(name)) entries_.push_back({name, *t});
    std::sort(entries_.begin(), entries_.end(),
              [](const Entry& a, const Entry& b) { return a.time < b.time; });
}

const nlohmann::json* StoreBackups::newestContent() const {
    scan();
    if (entries_.empty()) return nullptr;
    if (!newestRead_) {
        newest_ = shelf_->read(entries_.back().name);
        newestRead_ = true;
    }
    return newest_ ? &*newest_ : nullptr;
}

bool StoreBackups::isDue() const {
    scan();
    if (entries_.empty()) return true;
    const double age = clock_.now() - entries_.back().time;
    // A clock set back behind the newest backup does not stop backups until it has caught up.
    return age >= SPACING_MS || age < 0;
}

std::optional<StoreBackups::Entry> StoreBackups::keepBeforeWrite(const nlohmann::json& previous) {
    if (!isDue() || !previous.is_object() || previous.empty()) return std::nullopt;
    if (const auto* newest = newestContent(); newest && *newest == previous) return std::nullopt;
    return write(previous);
}

std::optional<StoreBackups::Entry> StoreBackups::keepNow(const nlohmann::json& content) {
    if (!content.is_object() || content.empty()) return std::nullopt;
    if (const auto* newest = newestContent(); newest && *newest == content) return entries_.back();
    return write(content);
}

std::optional<StoreBackups::Entry> StoreBackups::write(const nlohmann::json& content) {
    double time = std::floor(clock_.now());
    // Later than every backup kept, and in a second of its own.
    if (!entries_.empty() && secondOf(time) <= secondOf(entries_.back().time))
        time = (secondOf(entries_.back().time) + 1) * 1000;
    Entry entry{std::to_string(static_cast<long long>(time)), time};
    if (!shelf_->write(entry.name, content)) return std::nullopt;
    entries_.push_back(entry);
    newest_ = content;
    newestRead_ = true;
    while (entries_.size() > MAX_KEPT) {
        shelf_->remove(entries_.front().name);
        entries_.erase(entries_.begin());
    }
    return entry;
}

std::vector<StoreBackups::Entry> StoreBackups::list() const {
    scan();
    return {entries_.rbegin(), entries_.rend()};
}

std::optional<nlohmann::json> StoreBackups::read(const Entry& entry) const {
    return shelf_->read(entry.name);
}

}  // namespace engine
