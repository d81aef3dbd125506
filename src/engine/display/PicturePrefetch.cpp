/*
 * Reads listed pictures on a worker thread and hands each result to the first caller that takes
 * it. An entry goes from WAITING through READING to READ, and becomes LEFT once it is taken,
 * claimed by a caller or given up; mutex_ guards these states and read_ signals their changes.
 * Meanwhile note() gathers the pictures asked for, until finish() ends both jobs. recorded() and
 * record() read and write the JSON list of pictures that a prefetch can be built from, both
 * holding it to the same checks.
 */
#include "engine/display/PicturePrefetch.h"

#include <sched.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <system_error>

#include "engine/display/BitmapFont.h"
#include "engine/display/PixelFile.h"
#include "engine/display/Texture.h"
#include "engine/display/TextureData.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

// A list is read before anything else of the start: it is kept small and names nothing but
// pictures of the assets' own folders.
constexpr std::size_t MOST_FILES = 512;
constexpr std::size_t MOST_PARTS = 1024;

// A part that lies in a picture of at most 16384 texels a side, made 1.5 to 64 times smaller.
bool isPart(const std::array<int, 6>& p) {
    constexpr int SIDE = 16384;
    // A part may touch the edge: x 16000 with width 384 ends at 16384 and passes, width 385 does
    // not. recorded() caps the numbers before calling this, so its sums cannot overflow an int.
    return p[0] >= 0 && p[1] >= 0 && p[2] >= 1 && p[3] >= 1 && p[0] + p[2] <= SIDE && p[1] + p[3] <= SIDE &&
           p[4] >= 64 && p[5] >= 64 && p[4] <= 64 * 64 && p[5] <= 64 * 64;
}

bool isPictureName(const std::string& file) {
    for (const char* folder : {"pictures/", "fonts/"}) {
        const std::string_view f(folder);
        // The name must be longer than ".png" itself: "pictures/.png" has 13 characters, which is
        // 9 + 4, and is refused, while "pictures/a.png" goes on to the checks below.
        if (file.size() <= f.size() + 4 || file.size() > 200 || file.compare(0, f.size(), f) != 0) continue;
        const std::string_view name = std::string_view(file).substr(f.size());
        // No subfolders and no "..", so a listed name cannot lead out of its folder.
        if (name.find('/') != std::string_view::npos || name.find("..") != std::string_view::npos)
            return false;
        if (name.substr(name.size() - 4) != ".png") return false;
        return std::all_of(name.begin(), name.end(), [](char c) {
            return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
                   c == '-' || c == '.';
        });
    }
    return false;
}

// The cores this process may run on (a container or `taskset` may grant fewer than the machine has).
unsigned cores() {
    cpu_set_t set;
    // If the call fails, the fallback may return 0 for unknown; the constructor then starts no
    // thread, as it does for one core.
    if (sched_getaffinity(0, sizeof set, &set) == 0) return unsigned(CPU_COUNT(&set));
    return std::thread::hardware_concurrency();
}

}  // namespace

// Entries, current_ and the font offers are set up before the thread starts, so the worker meets a
// complete map. The prefix ends in a separator: with root "assets" it is "assets/", which a path
// in "assets2" does not match.
PicturePrefetch::PicturePrefetch(fs::path root, std::vector<File> files)
    : root_(std::move(root)), rootPrefix_((root_ / "").string()) {
    for (auto& f : files) {
        const std::string path = (root_ / f.name).string();
        // A name listed twice keeps its first entry and is queued once.
        if (!entries_.emplace(path, Entry{State::WAITING, std::move(f.reductions), nullptr, {}, nullptr})
                 .second)
            continue;
        queue_.push_back(path);
        // An atlas beside its descriptor: the font is made here too.
        if (f.name.compare(0, 6, "fonts/") == 0) {
            const fs::path descriptor = fs::path(path).replace_extension(".json");
            std::error_code ec;
            if (fs::is_regular_file(descriptor, ec)) entries_[path].fontDescriptor = descriptor.string();
        }
    }
    current_ = this;
    // The callback holds this object's address, so finish() has to withdraw the offer before the
    // object goes.
    for (const auto& [path, entry] : entries_)
        if (!entry.fontDescriptor.empty())
            BitmapFont::offerMadeAhead(entry.fontDescriptor, [this, p = path] { return takeFont(p); });
    // One core reads as quickly in the start's own order, when asked, as here.
    if (!queue_.empty() && cores() > 1) {
        // Set before the thread exists, otherwise waitForReads() could return before the worker
        // had begun.
        reading_ = true;
        thread_ = std::thread([this] { run(); });
    }
}

PicturePrefetch::~PicturePrefetch() {
    // finish() empties the queue, so the join waits for at most the picture being read. The worker
    // uses the members, so it must have ended before they are destroyed.
    finish();
    if (thread_.joinable()) thread_.join();
    if (current_ == this) current_ = nullptr;
}

// Takes paths in list order and holds the lock just for bookkeeping, not while reading files. The
// entry reference stays valid without the lock because map nodes do not move and no entry is
// erased; its reductions and font descriptor are not changed after the constructor.
void PicturePrefetch::run() {
    std::unique_lock lock(mutex_);
    while (!finished_ && !queue_.empty()) {
        const std::string path = std::move(queue_.front());
        queue_.pop_front();
        Entry& entry = entries_[path];
        // A caller came first and takeFile() marked it LEFT, so it is not read twice.
        if (entry.state != State::WAITING) continue;
        entry.state = State::READING;
        lock.unlock();
        std::shared_ptr<TextureData> pixels;
        std::shared_ptr<BitmapFont> font;
        try {
            // Null when there are no usable ready pixels; the entry still ends as READ, and take()
            // then returns null.
            pixels = PixelFile::readBeside(path);
            // Only parts that lie in the picture; their pixels are the picture's own.
            for (const auto& p : pixels ? entry.reductions : std::vector<std::array<int, 6>>{}) {
                if (p[0] + p[2] <= pixels->width() && p[1] + p[3] <= pixels->height()) pixels->reduced(p);
            }
            if (pixels && !entry.fontDescriptor.empty())
                font = BitmapFont::load(
                    entry.fontDescriptor,
                    std::make_shared<Texture>(
                        pixels, Rect{0, 0, double(pixels->width()), double(pixels->height())}, 1));
        } catch (...) {
            // Whoever asks for it reads it and meets what went wrong itself.
            pixels.reset();
            font.reset();
        }
        lock.lock();
        entry.pixels = std::move(pixels);
        entry.font = std::move(font);
        // finish() may have run during the read. It passes over an entry in READING, so the result
        // is dropped here.
        entry.state = finished_ ? State::LEFT : State::READ;
        if (finished_) entry.pixels.reset(), entry.font.reset();
        // Callers waiting for this picture must wake whether it was read, failed or dropped.
        read_.notify_all();
    }
    reading_ = false;
    read_.notify_all();
}

void PicturePrefetch::waitForReads() {
    std::unique_lock lock(mutex_);
    read_.wait(lock, [&] { return !reading_; });
}

std::shared_ptr<TextureData> PicturePrefetch::take(const std::string& path) {
    return current_ ? current_->takeFile(path) : nullptr;
}

// Gives the pixels away once: a second call for the same path returns null. The wait ends for any
// state but READING, so a picture still WAITING costs the caller no delay.
std::shared_ptr<TextureData> PicturePrefetch::takeFile(const std::string& path) {
    std::unique_lock lock(mutex_);
    auto it = entries_.find(path);
    if (it == entries_.end()) return nullptr;
    Entry& entry = it->second;
    // Being read now: it comes sooner than a read of its own would.
    read_.wait(lock, [&] { return entry.state != State::READING; });
    // Not begun (or not read at all on one core): the caller reads it, and the prefetch leaves it.
    std::shared_ptr<TextureData> pixels = std::move(entry.pixels);
    entry.state = State::LEFT;
    return pixels;
}

std::shared_ptr<BitmapFont> PicturePrefetch::takeFont(const std::string& path) {
    std::unique_lock lock(mutex_);
    // The path comes from the offer made in the constructor, so the entry exists and nothing is
    // inserted.
    Entry& entry = entries_[path];
    read_.wait(lock, [&] { return entry.state != State::READING; });
    // The state is left alone here, so the pixels can still be taken by themselves or read later
    // by the worker.
    if (!entry.font) return nullptr;
    // The atlas is asked for as decodePicture would have been.
    note(path, entry.pixels);
    entry.state = State::LEFT;
    entry.pixels.reset();
    return std::move(entry.font);
}

void PicturePrefetch::noteRead(const std::string& path, const std::shared_ptr<TextureData>& pixels) {
    if (!current_) return;
    std::lock_guard lock(current_->mutex_);
    current_->note(path, pixels);
}

// Takes no lock itself: the callers hold mutex_, which cannot be locked twice by one thread. The
// root is cut off, so "assets/pictures/a.png" is kept as "pictures/a.png", and a repeated path
// keeps its first place and pixels. The pixels are held weakly, so noting them does not keep them
// in memory.
void PicturePrefetch::note(const std::string& path, const std::shared_ptr<TextureData>& pixels) {
    if (finished_ || path.compare(0, rootPrefix_.size(), rootPrefix_) != 0) return;
    std::string file = path.substr(rootPrefix_.size());
    for (const auto& [name, data] : asked_)
        if (name == file) return;
    asked_.emplace_back(std::move(file), pixels);
}

std::vector<std::pair<std::string, std::weak_ptr<TextureData>>> PicturePrefetch::asked() const {
    std::lock_guard lock(mutex_);
    return asked_;
}

// May run more than once, as the destructor calls it again; the finished_ test withdraws each font
// offer just the first time. An entry being read belongs to the worker, which clears it when it
// sees finished_.
void PicturePrefetch::finish() {
    std::lock_guard lock(mutex_);
    for (auto& [path, entry] : entries_) {
        if (!finished_ && !entry.fontDescriptor.empty()) BitmapFont::withdrawMadeAhead(entry.fontDescriptor);
        if (entry.state != State::READING) {
            entry.state = State::LEFT;
            entry.pixels.reset();
            entry.font.reset();
        }
    }
    finished_ = true;
    queue_.clear();
}

std::vector<PicturePrefetch::File> PicturePrefetch::recorded(const fs::path& dataDir,
                                                             const std::string& build,
                                                             const std::string& output) {
    std::ifstream in(dataDir / LIST_FILE, std::ios::binary);
    if (!in) return {};
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // With exceptions turned off, broken JSON gives a discarded value, which fails the object test
    // below.
    const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (!j.is_object()) return {};
    const auto b = j.find("build"), o = j.find("output"), list = j.find("pictures");
    if (b == j.end() || !b->is_string() || *b != build || o == j.end() || !o->is_string() ||
        list == j.end() || !list->is_array() || list->size() > MOST_FILES)
        return {};
    // Parts depend on the output size, the pictures do not. With another size the names are still
    // returned, and the parts are checked but left out.
    const bool sameOutput = *o == output;
    std::vector<File> files;
    // A list with anything else in it was not written by the game: none of it is trusted.
    for (const auto& f : *list) {
        if (!f.is_array() || f.size() != 2 || !f[0].is_string() || !f[1].is_array() ||
            f[1].size() > MOST_PARTS)
            return {};
        File file{f[0].get<std::string>(), {}};
        if (!isPictureName(file.name)) return {};
        for (const auto& p : f[1]) {
            if (!p.is_array() || p.size() != 6) return {};
            std::array<int, 6> part{};
            for (std::size_t k = 0; k < 6; ++k) {
                if (!p[k].is_number_integer()) return {};
                const auto v = p[k].get<std::int64_t>();
                // Checked before narrowing to int. An unsigned number too large for int64 comes
                // out negative and is refused too.
                if (v < 0 || v > 1 << 20) return {};
                part[k] = int(v);
            }
            if (!isPart(part)) return {};
            if (sameOutput) file.reductions.push_back(part);
        }
        files.push_back(std::move(file));
    }
    return files;
}

bool PicturePrefetch::record(const fs::path& dataDir, const List& list) {
    std::error_code ec;
    if (!fs::is_directory(dataDir, ec)) return false;
    nlohmann::json pictures = nlohmann::json::array();
    for (const auto& f : list.files) {
        // One bad name or an overlong list would make recorded() refuse everything, so such
        // entries are left out when writing.
        if (!isPictureName(f.name) || pictures.size() >= MOST_FILES) continue;
        nlohmann::json parts = nlohmann::json::array();
        for (const auto& p : f.reductions)
            if (isPart(p) && parts.size() < MOST_PARTS) parts.push_back(p);
        pictures.push_back(nlohmann::json::array({f.name, parts}));
    }
    // The text goes to a temporary file in the same folder, so an interrupted write leaves the
    // previous list as it was.
    const fs::path file = dataDir / LIST_FILE, temp = dataDir / (std::string(LIST_FILE) + ".tmp");
    {
        std::ofstream out(temp, std::ios::trunc);
        out << nlohmann::json{{"build", list.build}, {"output", list.output}, {"pictures", pictures}}.dump()
            << "\n";
        if (!out.flush()) {
            // Closed first, so the file is no longer open when it is removed.
            out.close();
            fs::remove(temp, ec);
            return false;
        }
    }
    fs::rename(temp, file, ec);
    if (ec) fs::remove(temp, ec);
    return !ec;
}

}  // namespace engine
