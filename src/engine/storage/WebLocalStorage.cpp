/*
 * Reaches the browser's localStorage from C++ through small JavaScript functions. Each static
 * method hands C strings across, and the JavaScript side catches the browser's exceptions, so a
 * refusal comes back as a null, a 0 or a shorter list. Texts returned by keys and get are malloc'd
 * in JavaScript and freed here once copied into C++ strings.
 */
#include "engine/storage/WebLocalStorage.h"

#include <emscripten.h>

#include <cstdlib>
#include <sstream>

namespace engine {

namespace {

// clang-format off
// The keys, one a line; malloc'd.
EM_JS(char*, web_storage_keys, (const char* prefix, const char* separator), {
    const p = UTF8ToString(prefix);
    const start = p + UTF8ToString(separator);
    const keys = [];
    try {
        for (let i = 0; i < localStorage.length; ++i) {
            const k = localStorage.key(i);
            // With prefix "save" and separator ".", "save" and "save.old" match but "save2" does
            // not.
            if (k === p || k.startsWith(start)) keys.push(k);
        }
    } catch (e) {}
    const s = keys.join("\n");
    const n = lengthBytesUTF8(s) + 1;
    const out = _malloc(n);
    stringToUTF8(s, out, n);
    return out;
});

// The value as UTF-8, malloc'd, its length in bytes at *length: a NUL inside is kept.
EM_JS(char*, web_storage_get, (const char* key, int* length), {
    let v = null;
    try { v = localStorage.getItem(UTF8ToString(key)); } catch (e) {}
    if (v === null) return 0;
    const bytes = new TextEncoder().encode(v);
    const out = _malloc(bytes.length + 1);
    HEAPU8.set(bytes, out);
    HEAPU8[out + bytes.length] = 0;
    HEAP32[length >> 2] = bytes.length;
    return out;
});

// `length` bytes of UTF-8, all of them: a NUL inside does not end the text.
EM_JS(int, web_storage_set, (const char* key, const char* value, int length), {
    try {
        const text = new TextDecoder().decode(HEAPU8.slice(value, value + length));
        localStorage.setItem(UTF8ToString(key), text);
        return 1;
    } catch (e) {
        return 0;
    }
});

EM_JS(void, web_storage_remove, (const char* key), {
    try { localStorage.removeItem(UTF8ToString(key)); } catch (e) {}
});
// clang-format on

}  // namespace

std::vector<std::string> WebLocalStorage::keys(const std::string& prefix, char separator) {
    const char sep[2] = {separator, 0};
    char* text = web_storage_keys(prefix.c_str(), sep);
    std::istringstream lines(text ? text : "");
    // The stream holds its own copy, so the buffer can go before the lines are read.
    std::free(text);
    std::vector<std::string> found;
    for (std::string key; std::getline(lines, key);)
        if (!key.empty()) found.push_back(key);
    return found;
}

std::optional<std::string> WebLocalStorage::get(const std::string& key) {
    int length = 0;
    char* value = web_storage_get(key.c_str(), &length);
    // Null means absent or refused. An empty stored value still gets a one-byte buffer, so it
    // comes back as an empty string, not nullopt.
    if (!value) return std::nullopt;
    std::string s(value, static_cast<std::size_t>(length));
    std::free(value);
    return s;
}

bool WebLocalStorage::set(const std::string& key, const std::string& value) {
    // The size travels with the pointer because the value may hold NULs; the key ends at its first
    // one.
    return web_storage_set(key.c_str(), value.data(), static_cast<int>(value.size())) != 0;
}

void WebLocalStorage::remove(const std::string& key) {
    web_storage_remove(key.c_str());
}

}  // namespace engine
