#include "engine/audio/SoundFileInfo.h"

#include <cstring>
#include <fstream>
#include <limits>

namespace engine {

namespace {

std::uint32_t le16(const std::uint8_t* p) {
    return p[0] | (p[1] << 8);
}
std::uint32_t le32(const std::uint8_t* p) {
    return std::uint32_t(p[0]) | (std::uint32_t(p[1]) << 8) | (std::uint32_t(p[2]) << 16) |
           (std::uint32_t(p[3]) << 24);
}
std::uint64_t le64(const std::uint8_t* p) {
    return std::uint64_t(le32(p)) | (std::uint64_t(le32(p + 4)) << 32);
}
bool tagIs(const std::uint8_t* p, const char* tag) {
    return std::memcmp(p, tag, 4) == 0;
}

constexpr std::uint32_t WAVE_FORMAT_PCM = 1;
constexpr std::uint32_t WAVE_FORMAT_IEEE_FLOAT = 3;
constexpr std::uint32_t WAVE_FORMAT_EXTENSIBLE = 0xFFFE;

}  // namespace

std::optional<double> SoundFileInfo::durationMs(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    // One read of the whole file: every sound is measured at start-up.
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    if (size < 0) return std::nullopt;
    in.seekg(0);
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    if (!in.read(reinterpret_cast<char*>(bytes.data()), size)) return std::nullopt;
    return durationMsOfBytes(bytes);
}

std::optional<double> SoundFileInfo::durationMsOfBytes(const std::vector<std::uint8_t>& bytes) {
    if (bytes.size() >= 12 && tagIs(bytes.data(), "RIFF") && tagIs(bytes.data() + 8, "WAVE"))
        return wavDurationMs(bytes);
    if (bytes.size() >= 4 && tagIs(bytes.data(), "OggS")) return oggVorbisDurationMs(bytes);
    return std::nullopt;
}

std::optional<double> SoundFileInfo::wavDurationMs(const std::vector<std::uint8_t>& bytes) {
    std::uint32_t format = 0, rate = 0, byteRate = 0, blockAlign = 0;
    std::optional<std::uint32_t> factFrames;
    std::optional<std::uint64_t> dataBytes;
    std::size_t pos = 12;
    while (pos + 8 <= bytes.size()) {
        const std::uint8_t* chunk = bytes.data() + pos;
        const std::uint64_t declared = le32(chunk + 4);
        const std::size_t body = pos + 8;
        // Writers that stream (or were cut short) leave sizes larger than the file: count what is there.
        const std::uint64_t available = std::min<std::uint64_t>(declared, bytes.size() - body);
        if (tagIs(chunk, "fmt ")) {
            if (available < 16) return std::nullopt;
            format = le16(chunk + 8);
            rate = le32(chunk + 12);
            byteRate = le32(chunk + 16);
            blockAlign = le16(chunk + 20);
            if (format == WAVE_FORMAT_EXTENSIBLE && available >= 26) format = le16(chunk + 32);
        } else if (tagIs(chunk, "fact") && available >= 4) {
            factFrames = le32(chunk + 8);
        } else if (tagIs(chunk, "data")) {
            dataBytes = available;
            if (rate != 0) break;  // the format came first, as it should: nothing more is needed
        }
        // Chunks are padded to an even length.
        pos = body + declared + (declared & 1);
    }
    if (!dataBytes || rate == 0) return std::nullopt;
    const bool plain = format == WAVE_FORMAT_PCM || format == WAVE_FORMAT_IEEE_FLOAT;
    if (!plain && factFrames) return *factFrames * 1000.0 / rate;
    if (blockAlign != 0 && (plain || byteRate == 0)) return double(*dataBytes / blockAlign) * 1000.0 / rate;
    if (byteRate != 0) return *dataBytes * 1000.0 / byteRate;
    return std::nullopt;
}

std::optional<double> SoundFileInfo::oggVorbisDurationMs(const std::vector<std::uint8_t>& bytes) {
    constexpr std::size_t HEADER = 27;
    constexpr std::uint64_t NO_GRANULE = std::numeric_limits<std::uint64_t>::max();
    std::uint32_t serial = 0, rate = 0;
    std::optional<std::uint64_t> lastGranule;
    std::size_t pos = 0;
    bool first = true;
    // Walk the pages in order; a page that is cut short or broken ends the walk, and the length
    // is what the good pages before it hold, as a decoder would play.
    while (pos + HEADER <= bytes.size()) {
        const std::uint8_t* page = bytes.data() + pos;
        if (!tagIs(page, "OggS") || page[4] != 0) break;
        const std::size_t segments = page[26];
        if (pos + HEADER + segments > bytes.size()) break;
        std::size_t bodySize = 0;
        for (std::size_t i = 0; i < segments; ++i) bodySize += page[HEADER + i];
        const std::size_t body = pos + HEADER + segments;
        if (body + bodySize > bytes.size()) break;
        const std::uint64_t granule = le64(page + 6);
        const std::uint32_t pageSerial = le32(page + 14);
        if (first) {
            // The first page holds only the identification header: packet type 1, "vorbis",
            // version, channels, sample rate.
            const std::uint8_t* id = bytes.data() + body;
            if (bodySize < 16 || id[0] != 1 || std::memcmp(id + 1, "vorbis", 6) != 0) return std::nullopt;
            if (le32(id + 7) != 0 || id[11] == 0) return std::nullopt;
            rate = le32(id + 12);
            if (rate == 0) return std::nullopt;
            serial = pageSerial;
            first = false;
        } else if (pageSerial == serial && granule != NO_GRANULE) {
            lastGranule = granule;
        }
        pos = body + bodySize;
    }
    if (first) return std::nullopt;
    return lastGranule.value_or(0) * 1000.0 / rate;
}

}  // namespace engine
