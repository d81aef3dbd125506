#include "engine/display/WebPictures.h"

#include <emscripten.h>

#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

namespace {

// clang-format off
// The page's side is Module.pictures, made by the loader (web/loader.js).

// Its number, and its size in *w and *h; -1 for a file the build does not ship.
EM_JS(int, web_picture_open, (const char* path, int* w, int* h), {
    const p = Module.pictures && Module.pictures.open(UTF8ToString(path));
    if (!p) return -1;
    HEAP32[w >> 2] = p.width;
    HEAP32[h >> 2] = p.height;
    return p.id;
});

// Copies the decoded pixels (width * height * 4 bytes) to `to` and lets go of the page's copy;
// 0 when they are not there yet.
EM_JS(int, web_picture_take, (int id, unsigned char* to), {
    const pixels = Module.pictures.take(id);
    if (!pixels) return 0;
    if (to) HEAPU8.set(pixels, to);
    return 1;
});

EM_JS(void, web_picture_need, (int id), { Module.pictures.need(id); });

// The number of a picture decoded since the last call, -1 when none is.
EM_JS(int, web_picture_arrived, (), { return Module.pictures.arrived(); });

EM_JS(double, web_picture_now, (), { return performance.now(); });
// clang-format on

struct Waiting {
    std::weak_ptr<TextureData> data;
    bool needed = false;
};

std::unordered_map<int, Waiting>& waiting() {
    static std::unordered_map<int, Waiting> w;
    return w;
}

// One image per file while anyone holds it: a picture opened twice shares its pixels.
std::unordered_map<std::string, std::weak_ptr<TextureData>>& opened() {
    static std::unordered_map<std::string, std::weak_ptr<TextureData>> o;
    return o;
}

int& neededCount() {
    static int n = 0;
    return n;
}

// True when the pixels were there and went in.
bool fill(int id, TextureData& data) {
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(data.width()) * data.height() * 4);
    if (!web_picture_take(id, rgba.data())) return false;
    data.reset(data.width(), data.height(), std::move(rgba));
    return true;
}

}  // namespace

std::shared_ptr<TextureData> WebPictures::open(const std::string& path) {
    if (auto it = opened().find(path); it != opened().end())
        if (auto alive = it->second.lock()) return alive;
    int w = 0, h = 0;
    const int id = web_picture_open(path.c_str(), &w, &h);
    if (id < 0) throw std::runtime_error("Cannot load the picture " + path);
    auto data = TextureData::awaiting(w, h, [id] {
        auto it = waiting().find(id);
        if (it == waiting().end() || it->second.needed) return;
        it->second.needed = true;
        ++neededCount();
        web_picture_need(id);
    });
    if (!fill(id, *data)) waiting()[id] = Waiting{data};
    opened()[path] = data;
    return data;
}

bool WebPictures::deliver(double budgetMs) {
    const double until = web_picture_now() + budgetMs;
    bool wanted = false;
    for (int id = web_picture_arrived(); id >= 0; id = web_picture_arrived()) {
        auto it = waiting().find(id);
        if (it == waiting().end()) continue;
        const Waiting w = it->second;
        waiting().erase(it);
        if (w.needed) --neededCount();
        auto data = w.data.lock();
        // A picture nobody holds any more is dropped by the page all the same.
        if (!data || !fill(id, *data)) {
            web_picture_take(id, nullptr);
            continue;
        }
        wanted = wanted || w.needed;
        if (web_picture_now() >= until) break;
    }
    return wanted;
}

int WebPictures::awaited() {
    return neededCount();
}

}  // namespace engine
