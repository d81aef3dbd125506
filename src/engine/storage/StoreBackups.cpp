/*
 * Decides when content goes onto a backup shelf, which copies are dropped and what can be taken
 * back. The shelf's names are scanned once, on first need, into entries_, oldest first; later
 * calls work from that list and from the cached readability and newest content. Around a save the
 * order is keepBeforeWrite, the replacement of the store, then thin, or undoLastKept when the
 * replacement failed; lastWritten_ ties these steps together.
 */
#include "engine/storage/StoreBackups.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/core/Clock.h"
#include "engine/core/TimeText.h"

namespace engine {

namespace {
constexpr std::int64_t SECOND_MS = 1000;

// The time a name stands for: digits alone, a time the clock can tell; anything else is not ours.
std::optional<std::int64_t> timeOfName(const std::string& name) {
    std::int64_t ms = 0;
    auto [p, ec] = std::from_chars(name.data(), name.data() + name.size(), ms);
    // from_chars stops at the first character that is no digit, so "123abc" parses as 123 and is
    // refused because p is short of the end. An empty name or a number too large sets ec.
    if (ec != std::errc() || p != name.data() + name.size() || ms < 0 ||
        ms > static_cast<std::int64_t>(TimeText::LATEST_MS))
        return std::nullopt;
    return ms;
}

std::int64_t secondOf(std::int64_t ms) {
    return ms / SECOND_MS;
}

std::int64_t nowMs(const Clock& clock) {
    const double now = clock.now();
    // Written as a negation so that NaN, which fails every comparison, also gives 0 and never
    // reaches the cast.
    if (!(now >= 0)) return 0;
    if (now > TimeText::LATEST_MS) return static_cast<std::int64_t>(TimeText::LATEST_MS);
    return static_cast<std::int64_t>(std::floor(now));
}
}  // namespace

StoreBackups::StoreBackups(std::unique_ptr<BackupShelf> shelf, const Clock& clock)
    : shelf_(std::move(shelf)), clock_(clock) {}

// Names put on the shelf by other means after the first scan are not seen by this object.
void StoreBackups::scan() const {
    if (scanned_) return;
    scanned_ = true;
    for (const auto& name : shelf_->names())
        if (auto t = timeOfName(name)) entries_.push_back({name, *t});
    std::sort(entries_.begin(), entries_.end(),
              [](const Entry& a, const Entry& b) { return a.time < b.time; });
}

// Readability is found by reading the whole copy, so the answer is remembered by name; whatever
// removes a copy must also erase its mark.
bool StoreBackups::isReadable(const Entry& entry) const {
    auto it = readable_.find(entry.name);
    if (it == readable_.end()) it = readable_.emplace(entry.name, shelf_->read(entry.name).has_value()).first;
    return it->second;
}

// Walks back from the latest entry until one can be read, and remembers a fruitless search too.
// The pointer leads into newest_, so it must not be kept across write, undoLastKept or thin.
const nlohmann::json* StoreBackups::newestContent() const {
    scan();
    if (!newestRead_) {
        newestRead_ = true;
        for (auto it = entries_.rbegin(); it != entries_.rend() && !newest_; ++it) {
            newest_ = shelf_->read(it->name);
            readable_[it->name] = newest_.has_value();
        }
    }
    return newest_ ? &*newest_ : nullptr;
}

bool StoreBackups::isDue() const {
    scan();
    const std::int64_t now = nowMs(clock_);
    // The newest backup written at or before now that can be read; later ones were dated by a
    // clock that ran ahead and say nothing of the hour.
    for (auto it = entries_.rbegin(); it != entries_.rend(); ++it) {
        if (it->time > now || !isReadable(*it)) continue;
        // With a spacing of 3600000 ms, a backup at 10000000 makes saves due from 13600000 on; at
        // 13599999 they are not.
        return now - it->time >= SPACING_MS;
    }
    return true;
}

std::optional<StoreBackups::Entry> StoreBackups::keepBeforeWrite(const nlohmann::json& previous) {
    // Cleared before the early returns, so that undoLastKept after a call that wrote nothing
    // cannot remove an earlier backup.
    lastWritten_.reset();
    if (!isDue() || !previous.is_object() || previous.empty()) return std::nullopt;
    if (const auto* newest = newestContent(); newest && *newest == previous) return std::nullopt;
    return write(previous);
}

std::optional<StoreBackups::Entry> StoreBackups::keepNow(const nlohmann::json& content) {
    lastWritten_.reset();
    if (!content.is_object() || content.empty()) return std::nullopt;
    if (const auto* newest = newestContent(); newest && *newest == content) {
        // Unreadable copies may lie after the one whose content matched, so they are passed over
        // to find its entry.
        for (auto it = entries_.rbegin(); it != entries_.rend(); ++it)
            if (isReadable(*it)) return *it;
    }
    return write(content);
}

// Does not scan: both callers have done so through isDue or newestContent, and without it the
// search for a free second would miss what the shelf holds.
std::optional<StoreBackups::Entry> StoreBackups::write(const nlohmann::json& content) {
    // Named by the clock, in the first second from now that no other backup holds.
    std::int64_t time = nowMs(clock_);
    for (bool taken = true; taken;) {
        taken = std::any_of(entries_.begin(), entries_.end(),
                            [&](const Entry& e) { return secondOf(e.time) == secondOf(time); });
        // With the clock at 5300 and a backup at 5100, second 5 is taken and the time becomes
        // 6000; if second 6 is taken as well, 7000.
        if (taken) time = (secondOf(time) + 1) * SECOND_MS;
    }
    Entry entry{std::to_string(time), time};
    // A refused write returns before the list and caches change, so they name no copy that was
    // never stored.
    if (!shelf_->write(entry.name, content)) return std::nullopt;
    // Not simply appended: a backup dated ahead of the clock sorts after the new one.
    entries_.insert(std::upper_bound(entries_.begin(), entries_.end(), entry,
                                     [](const Entry& a, const Entry& b) { return a.time < b.time; }),
                    entry);
    readable_[entry.name] = true;
    if (entries_.back().name == entry.name) {
        newest_ = content;
        newestRead_ = true;
    }
    lastWritten_ = entry.name;
    return entry;
}

void StoreBackups::undoLastKept() {
    if (!lastWritten_) return;
    // Copied out first, since the reset destroys the string it comes from.
    const std::string name = *lastWritten_;
    lastWritten_.reset();
    shelf_->remove(name);
    readable_.erase(name);
    entries_.erase(
        std::remove_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.name == name; }),
        entries_.end());
    newest_.reset();
    newestRead_ = false;
}

void StoreBackups::thin() {
    scan();
    for (;;) {
        std::vector<std::size_t> kept;  // indexes of the readable ones, oldest first
        for (std::size_t i = 0; i < entries_.size(); ++i)
            if (isReadable(entries_[i])) kept.push_back(i);
        if (kept.size() <= MAX_KEPT) return;
        // The backup just written is never the victim, so undoLastKept can still find it after
        // thinning.
        const auto isNew = [&](std::size_t i) { return lastWritten_ && entries_[i].name == *lastWritten_; };
        // The older of the two closest, when they lie less than the spacing apart; else the oldest.
        std::size_t victim = isNew(kept[0]) ? kept[1] : kept[0];
        // Starting at the spacing with a strict comparison, pairs a full hour apart do not count
        // as close, and among equal gaps the oldest pair is chosen. Readable copies at 0, 50, 60
        // and 120 minutes have gaps of 50, 10 and 60, so the one at 50 would go.
        std::int64_t closest = SPACING_MS;
        for (std::size_t k = 0; k + 1 < kept.size(); ++k) {
            const std::int64_t gap = entries_[kept[k + 1]].time - entries_[kept[k]].time;
            if (gap < closest) {
                closest = gap;
                victim = isNew(kept[k]) ? kept[k + 1] : kept[k];
            }
        }
        const std::string name = entries_[victim].name;
        shelf_->remove(name);
        readable_.erase(name);
        if (victim + 1 == entries_.size()) {
            newest_.reset();
            newestRead_ = false;
        }
        entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(victim));
    }
}

std::vector<StoreBackups::Entry> StoreBackups::list() const {
    scan();
    return {entries_.rbegin(), entries_.rend()};
}

std::optional<nlohmann::json> StoreBackups::read(const Entry& entry) const {
    return shelf_->read(entry.name);
}

}  // namespace engine
