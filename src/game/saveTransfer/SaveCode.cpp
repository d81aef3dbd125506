#include "game/saveTransfer/SaveCode.h"

#include <array>
#include <charconv>
#include <cstdint>

#include "engine/storage/StoreText.h"
#include "game/saveSystem/DataSaver.h"

namespace tallyhaven {

namespace {

const std::string_view MARK = "TH";
const char SEPARATOR = '.';
const char ALPHABET[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";

std::uint32_t crc32(std::string_view bytes) {
    static const auto table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t i = 0; i < 256; ++i) {
            std::uint32_t c = i;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[i] = c;
        }
        return t;
    }();
    std::uint32_t c = 0xFFFFFFFFu;
    for (unsigned char b : bytes) c = table[(c ^ b) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

std::string hex8(std::uint32_t v) {
    static const char digits[] = "0123456789abcdef";
    std::string s(8, '0');
    for (int i = 7; i >= 0; --i, v >>= 4) s[i] = digits[v & 0xF];
    return s;
}

std::string toBase64Url(std::string_view bytes) {
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    std::size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        const std::uint32_t n =
            (std::uint8_t(bytes[i]) << 16) | (std::uint8_t(bytes[i + 1]) << 8) | std::uint8_t(bytes[i + 2]);
        for (int shift : {18, 12, 6, 0}) out += ALPHABET[(n >> shift) & 63];
    }
    const std::size_t rest = bytes.size() - i;
    if (rest == 1) {
        const std::uint32_t n = std::uint8_t(bytes[i]) << 16;
        out += ALPHABET[(n >> 18) & 63];
        out += ALPHABET[(n >> 12) & 63];
    } else if (rest == 2) {
        const std::uint32_t n = (std::uint8_t(bytes[i]) << 16) | (std::uint8_t(bytes[i + 1]) << 8);
        for (int shift : {18, 12, 6}) out += ALPHABET[(n >> shift) & 63];
    }
    return out;
}

int valueOf(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '-') return 62;
    if (c == '_') return 63;
    return -1;
}

// Strict: only the alphabet, no padding, and the unused low bits of the last character zero, so
// that every text decodes from exactly one spelling and no changed character goes unnoticed.
std::optional<std::string> fromBase64Url(std::string_view text) {
    if (text.size() % 4 == 1) return std::nullopt;
    std::string out;
    out.reserve(text.size() / 4 * 3 + 2);
    std::uint32_t bits = 0;
    int count = 0;
    for (char c : text) {
        const int v = valueOf(c);
        if (v < 0) return std::nullopt;
        bits = (bits << 6) | static_cast<std::uint32_t>(v);
        count += 6;
        if (count >= 8) {
            count -= 8;
            out += static_cast<char>((bits >> count) & 0xFF);
        }
    }
    if (count > 0 && (bits & ((1u << count) - 1)) != 0) return std::nullopt;
    return out;
}

}  // namespace

std::string SaveCode::encode(const nlohmann::json& store) {
    return encodeText(store.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

std::string SaveCode::encodeText(std::string_view json) {
    return std::string(MARK) + std::to_string(VERSION) + SEPARATOR + toBase64Url(json) + SEPARATOR +
           hex8(crc32(json));
}

SaveCode::Decoded SaveCode::decode(std::string_view raw) {
    std::string text;
    text.reserve(raw.size());
    for (char c : raw)
        if (c != ' ' && c != '\t' && c != '\r' && c != '\n' && c != '\f' && c != '\v') text += c;
    if (text.empty()) return {Problem::EMPTY, std::nullopt};

    // "TH<version>." — anything else was not made by this game.
    const std::size_t dot = text.find(SEPARATOR);
    if (text.compare(0, MARK.size(), MARK) != 0 || dot == std::string::npos || dot == MARK.size())
        return {Problem::FOREIGN, std::nullopt};
    int version = 0;
    auto [p, ec] = std::from_chars(text.data() + MARK.size(), text.data() + dot, version);
    if (ec != std::errc() || p != text.data() + dot || text[MARK.size()] == '0')
        return {Problem::FOREIGN, std::nullopt};
    if (version > VERSION) return {Problem::NEWER, std::nullopt};
    if (version != VERSION) return {Problem::FOREIGN, std::nullopt};

    const std::string_view body = std::string_view(text).substr(dot + 1);
    const std::size_t last = body.rfind(SEPARATOR);
    if (last == std::string_view::npos || body.size() - last - 1 != 8)
        return {Problem::DAMAGED, std::nullopt};
    const std::string_view checksum = body.substr(last + 1);
    const auto json = fromBase64Url(body.substr(0, last));
    if (!json || hex8(crc32(*json)) != checksum) return {Problem::DAMAGED, std::nullopt};

    // The same pass and limits as the store file, before anything is parsed: a code is a store that
    // came by another road, and nothing nested deeper than the store reader takes may reach the
    // parser, the summary or the writer that keeps it.
    const engine::StoreText::Result mended = engine::StoreText::mend(*json);
    if (mended.tooDeep) return {Problem::FOREIGN, std::nullopt};
    auto store = nlohmann::json::parse(mended.text, nullptr, /*allow_exceptions=*/false);
    // A sound checksum over something that is not a store of ours: another program's text.
    if (store.is_discarded() || !DataSaver::readRecords(store)) return {Problem::FOREIGN, std::nullopt};
    return {Problem::NONE, std::move(store)};
}

}  // namespace tallyhaven
