#pragma once
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

// Small sound files written by the tests themselves: silent PCM WAVs and Ogg streams whose pages
// carry a Vorbis identification header and the granule positions a real encoder would write.
namespace audiotest {

using Bytes = std::vector<std::uint8_t>;

inline void put16(Bytes& b, std::uint32_t v) {
    b.push_back(v & 0xFF);
    b.push_back((v >> 8) & 0xFF);
}
inline void put32(Bytes& b, std::uint32_t v) {
    put16(b, v & 0xFFFF);
    put16(b, v >> 16);
}
inline void put64(Bytes& b, std::uint64_t v) {
    put32(b, static_cast<std::uint32_t>(v));
    put32(b, static_cast<std::uint32_t>(v >> 32));
}
inline void putTag(Bytes& b, const char* tag) {
    b.insert(b.end(), tag, tag + 4);
}

struct WavShape {
    std::uint32_t rate = 8000;
    std::uint32_t channels = 1;
    std::uint32_t bits = 16;
    // Size written in the data chunk's header; 0 means the true size.
    std::uint32_t declaredDataBytes = 0;
    // A LIST chunk of odd length before the data, as some editors write.
    bool oddChunkBeforeData = false;
};

inline Bytes wav(double ms, WavShape s = {}) {
    const std::uint32_t frameBytes = s.channels * s.bits / 8;
    const auto frames = static_cast<std::uint32_t>(ms * s.rate / 1000.0);
    const std::uint32_t dataBytes = frames * frameBytes;
    Bytes b;
    putTag(b, "RIFF");
    put32(b, 0);  // patched below
    putTag(b, "WAVE");
    putTag(b, "fmt ");
    put32(b, 16);
    put16(b, 1);
    put16(b, s.channels);
    put32(b, s.rate);
    put32(b, s.rate * frameBytes);
    put16(b, frameBytes);
    put16(b, s.bits);
    if (s.oddChunkBeforeData) {
        putTag(b, "LIST");
        put32(b, 5);
        b.insert(b.end(), {'I', 'N', 'F', 'O', 'x', 0});  // five bytes and the pad byte
    }
    putTag(b, "data");
    put32(b, s.declaredDataBytes ? s.declaredDataBytes : dataBytes);
    // A quiet square wave rather than pure zeros, so a decoder has something to mix.
    for (std::uint32_t f = 0; f < frames; ++f)
        for (std::uint32_t c = 0; c < s.channels; ++c) {
            const int v = (f / 20) % 2 ? 300 : -300;
            if (s.bits == 16)
                put16(b, static_cast<std::uint16_t>(v));
            else
                b.push_back(static_cast<std::uint8_t>(128 + v / 256));
        }
    const auto riff = static_cast<std::uint32_t>(b.size() - 8);
    for (int i = 0; i < 4; ++i) b[4 + i] = (riff >> (8 * i)) & 0xFF;
    return b;
}

inline Bytes oggPage(std::uint32_t serial, std::uint32_t sequence, std::uint64_t granule, std::uint8_t flags,
                     const Bytes& body) {
    Bytes b;
    putTag(b, "OggS");
    b.push_back(0);
    b.push_back(flags);
    put64(b, granule);
    put32(b, serial);
    put32(b, sequence);
    put32(b, 0);  // checksum: the reader walks the page structure and does not need it
    Bytes lacing;
    std::size_t left = body.size();
    do {
        const std::size_t seg = std::min<std::size_t>(left, 255);
        lacing.push_back(static_cast<std::uint8_t>(seg));
        left -= seg;
        if (seg < 255) break;
    } while (true);
    b.push_back(static_cast<std::uint8_t>(lacing.size()));
    b.insert(b.end(), lacing.begin(), lacing.end());
    b.insert(b.end(), body.begin(), body.end());
    return b;
}

// An Ogg Vorbis stream of `samples` samples at `rate`, over several audio pages.
inline Bytes oggVorbis(std::uint64_t samples, std::uint32_t rate, bool cutLastPage = false) {
    Bytes id{1, 'v', 'o', 'r', 'b', 'i', 's'};
    put32(id, 0);
    id.push_back(2);
    put32(id, rate);
    put32(id, 0);
    put32(id, 128000);
    put32(id, 0);
    id.push_back(0xB8);
    id.push_back(1);
    constexpr std::uint32_t serial = 0x5EA1;
    Bytes out = oggPage(serial, 0, 0, 2, id);
    Bytes setup(300, 0x42);
    setup[0] = 3;
    auto append = [&out](const Bytes& page) { out.insert(out.end(), page.begin(), page.end()); };
    append(oggPage(serial, 1, 0, 0, setup));
    const Bytes audio(200, 0x17);
    const int pages = 4;
    for (int i = 1; i <= pages; ++i)
        append(oggPage(serial, 1 + i, samples * i / pages, i == pages ? 4 : 0, audio));
    if (cutLastPage) out.resize(out.size() - 50);
    return out;
}

inline std::string write(const std::filesystem::path& path, const Bytes& bytes) {
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    return path.string();
}

}  // namespace audiotest
