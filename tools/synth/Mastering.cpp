/*
 * Adds space to a dry stereo mix, brings it to level and saves it. The reverb and the echo return
 * a new bus with the wet signal alone, longer than the input by the tail, so the caller adds it to
 * the dry mix at its own level. The other processors change the bus in place and measure it as it
 * stands, so the order of calls matters.
 */
#include "Mastering.h"

#include <cstdio>
#include <deque>
#include <fstream>
#include <stdexcept>

namespace synth {

namespace {

// Feedback comb: the input returns once per buffer length, scaled by feedback and dulled by a
// one-pole low pass inside the loop. The length must be at least 1, since process reads before it
// wraps pos, and feedback must stay below 1 or the tail would grow.
class Comb {
  public:
    explicit Comb(std::size_t length) : buf(length, 0.0) {}
    double process(double in, double feedback, double damping) {
        const double out = buf[pos];
        store = out * (1 - damping) + store * damping;
        buf[pos] = in + store * feedback;
        if (++pos == buf.size()) pos = 0;
        return out;
    }

  private:
    std::vector<double> buf;
    std::size_t pos = 0;
    double store = 0;
};

class AllPass {
  public:
    explicit AllPass(std::size_t length) : buf(length, 0.0) {}
    double process(double in) {
        const double delayed = buf[pos];
        const double out = delayed - in;
        buf[pos] = in + delayed * 0.5;
        if (++pos == buf.size()) pos = 0;
        return out;
    }

  private:
    std::vector<double> buf;
    std::size_t pos = 0;
};

}  // namespace

Bus reverb(const Bus& in, double size, double damping, double tailSeconds) {
    // Mutually prime delay lengths (in samples at 44.1 kHz) keep the tail free of flutter.
    static const std::size_t combLengths[] = {1103, 1181, 1259, 1327, 1423, 1493, 1559, 1621};
    static const std::size_t allPassLengths[] = {557, 443, 347, 227};
    // Both sides hear the same mono sum, so this offset alone makes them differ: the first comb is
    // 1103 samples long on the left, 1132 on the right.
    const std::size_t spread = 29;
    // Size 0.55 gives 0.854. The clamp keeps the result at 0.98 or less, so the combs die away.
    const double feedback = 0.70 + 0.28 * std::clamp(size, 0.0, 1.0);

    std::vector<Comb> combsL, combsR;
    std::vector<AllPass> apL, apR;
    for (auto n : combLengths) {
        combsL.emplace_back(n);
        combsR.emplace_back(n + spread);
    }
    for (auto n : allPassLengths) {
        apL.emplace_back(n);
        apR.emplace_back(n + spread);
    }
    Bus out;
    const std::size_t n = in.size() + toSamples(tailSeconds);
    out.ensure(n);
    for (std::size_t i = 0; i < n; ++i) {
        // The small gain makes up for eight combs in parallel, each raising a steady input by 1 /
        // (1 - feedback), almost 7 at 0.854.
        const double x = i < in.size() ? (in.l[i] + in.r[i]) * 0.015 : 0.0;
        double l = 0, r = 0;
        for (auto& c : combsL) l += c.process(x, feedback, damping);
        for (auto& c : combsR) r += c.process(x, feedback, damping);
        for (auto& a : apL) l = a.process(l);
        for (auto& a : apR) r = a.process(r);
        out.l[i] = l;
        out.r[i] = r;
    }
    return out;
}

// A sound comes back on the left after d samples, on the right after 2d scaled by feedback, on the
// left after 3d scaled by feedback squared. The low passes sit in the loop, so each trip darkens
// it further.
Bus pingPongDelay(const Bus& in, double delaySeconds, double feedback, double lowpassHz, double tailSeconds) {
    const std::size_t d = std::max<std::size_t>(1, toSamples(delaySeconds));
    std::vector<double> lineL(d, 0.0), lineR(d, 0.0);
    Svf toneL, toneR;
    toneL.set(lowpassHz, 0.7);
    toneR.set(lowpassHz, 0.7);
    Bus out;
    const std::size_t n = in.size() + toSamples(tailSeconds);
    out.ensure(n);
    std::size_t pos = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const double mono = i < in.size() ? 0.5 * (in.l[i] + in.r[i]) : 0.0;
        const double outL = lineL[pos], outR = lineR[pos];
        // The dry signal enters on the left; each repeat crosses to the other side.
        lineL[pos] = toneL.process(mono + outR * feedback).low;
        lineR[pos] = toneR.process(outL * feedback).low;
        out.l[i] = outL;
        out.r[i] = outR;
        if (++pos == d) pos = 0;
    }
    return out;
}

void dcBlock(Bus& bus) {
    const double r = std::exp(-TWO_PI * 20.0 / SAMPLE_RATE);
    for (auto* ch : {&bus.l, &bus.r}) {
        double x1 = 0, y1 = 0;
        for (double& v : *ch) {
            const double y = v - x1 + r * y1;
            x1 = v;
            y1 = y;
            v = y;
        }
    }
}

// Finds the gain each frame needs, spreads it la samples both ways, lets it recover slowly,
// smooths it and only then touches the audio.
void limit(Bus& bus, double ceilingDb, double lookaheadMs, double releaseMs) {
    const std::size_t n = bus.size();
    if (n == 0) return;
    const double ceiling = dbToGain(ceilingDb);
    const std::size_t la = std::max<std::size_t>(1, toSamples(lookaheadMs / 1000.0));

    std::vector<double> need(n);
    for (std::size_t i = 0; i < n; ++i) {
        // The louder side sets one gain for both, so the stereo image does not shift. With a
        // ceiling of 0.8, a peak of 1.6 needs 0.5.
        const double peak = std::max(std::abs(bus.l[i]), std::abs(bus.r[i]));
        need[i] = peak > ceiling ? ceiling / peak : 1.0;
    }
    // Lowest gain needed anywhere within la samples on either side (monotonic deque sliding minimum).
    std::vector<double> held(n);
    // Holds indices whose needs rise from front to back, so the front is the minimum.
    std::deque<std::size_t> window;
    std::size_t next = 0;
    for (std::size_t i = 0; i < n; ++i) {
        while (next < n && next <= i + la) {
            while (!window.empty() && need[window.back()] >= need[next]) window.pop_back();
            window.push_back(next++);
        }
        while (window.front() + la < i) window.pop_front();
        held[i] = need[window.front()];
    }
    // Slow recovery after each reduction.
    const double rel = 1.0 - std::exp(-1.0 / (releaseMs / 1000.0 * SAMPLE_RATE));
    double g = 1.0;
    for (std::size_t i = 0; i < n; ++i) {
        // Falls at once to the held gain but climbs back by a fixed share of the gap to 1. It
        // never exceeds held[i], which the averaging below relies on.
        g = std::min(held[i], g + (1.0 - g) * rel);
        held[i] = g;
    }
    // A moving average no wider than the hold smooths the attack without letting any peak through:
    // every gain inside the average window is already at or below what its centre needs.
    const std::size_t half = la / 2;
    double sum = 0;
    std::size_t count = 0;
    std::vector<double> smooth(n);
    std::size_t lo = 0, hi = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t wantHi = std::min(n, i + half + 1);
        const std::size_t wantLo = i > half ? i - half : 0;
        while (hi < wantHi) sum += held[hi++], ++count;
        while (lo < wantLo) sum -= held[lo++], --count;
        smooth[i] = sum / static_cast<double>(count);
    }
    for (std::size_t i = 0; i < n; ++i) {
        bus.l[i] *= smooth[i];
        bus.r[i] *= smooth[i];
    }
}

double peakDb(const Bus& bus) {
    // The floor makes silence read as -240 dB instead of taking the log of zero.
    double p = 1e-12;
    for (std::size_t i = 0; i < bus.size(); ++i) p = std::max({p, std::abs(bus.l[i]), std::abs(bus.r[i])});
    return 20 * std::log10(p);
}

double rmsDb(const Bus& bus) {
    double s = 0;
    for (std::size_t i = 0; i < bus.size(); ++i) s += bus.l[i] * bus.l[i] + bus.r[i] * bus.r[i];
    // Each frame counts as two samples, and the inner maximum avoids dividing by zero on an empty
    // bus.
    return 10 * std::log10(std::max(1e-24, s / std::max<std::size_t>(1, 2 * bus.size())));
}

void normalizePeak(Bus& bus, double target) {
    const double g = dbToGain(target - peakDb(bus));
    for (std::size_t i = 0; i < bus.size(); ++i) bus.l[i] *= g, bus.r[i] *= g;
}

void normalizeRms(Bus& bus, double target) {
    const double g = dbToGain(target - rmsDb(bus));
    for (std::size_t i = 0; i < bus.size(); ++i) bus.l[i] *= g, bus.r[i] *= g;
}

void trimAndFade(Bus& bus, double lengthSeconds, double fadeInSeconds, double fadeOutSeconds) {
    const std::size_t n = toSamples(lengthSeconds);
    bus.ensure(n);
    bus.l.resize(n);
    bus.r.resize(n);
    // At least 1, so that even a fade of zero seconds sets the first sample to zero.
    const std::size_t fi = std::max<std::size_t>(1, toSamples(fadeInSeconds));
    const std::size_t fo = std::max<std::size_t>(1, toSamples(fadeOutSeconds));
    for (std::size_t i = 0; i < n; ++i) {
        double g = 1;
        if (i < fi) g *= 0.5 - 0.5 * std::cos(PI * static_cast<double>(i) / static_cast<double>(fi));
        const std::size_t fromEnd = n - 1 - i;
        if (fromEnd < fo)
            g *= 0.5 - 0.5 * std::cos(PI * static_cast<double>(fromEnd) / static_cast<double>(fo));
        bus.l[i] *= g;
        bus.r[i] *= g;
    }
}

// Integers are written as they lie in memory, so the host must be little-endian to match WAV. The
// folder must already exist, or opening fails and this throws.
void writeWav(const Bus& bus, const std::string& path) {
    std::ofstream f(path, std::ios::binary);
    if (!f) throw std::runtime_error("cannot write " + path);
    const std::uint32_t frames = static_cast<std::uint32_t>(bus.size());
    const std::uint16_t channels = 2, bits = 16;
    const std::uint32_t rate = static_cast<std::uint32_t>(SAMPLE_RATE);
    const std::uint32_t dataBytes = frames * channels * bits / 8;
    auto u32 = [&](std::uint32_t v) { f.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { f.write(reinterpret_cast<const char*>(&v), 2); };
    f.write("RIFF", 4);
    // The RIFF size covers everything after this field: 4 bytes for WAVE, 24 for the format chunk,
    // 8 for the data header, then the samples.
    u32(36 + dataBytes);
    f.write("WAVEfmt ", 8);
    u32(16);
    u16(1);
    u16(channels);
    u32(rate);
    u32(rate * channels * bits / 8);
    u16(channels * bits / 8);
    u16(bits);
    f.write("data", 4);
    u32(dataBytes);
    Noise dither(0x5EED);
    for (std::size_t i = 0; i < bus.size(); ++i) {
        for (double v : {bus.l[i], bus.r[i]}) {
            // Silence stays digital silence, so the files begin and end on true zero.
            const double d = v == 0.0 ? 0.0 : (dither.next() + dither.next()) * 0.5;
            // Too loud a sample clips here instead of wrapping round to the other sign.
            const double s = std::clamp(std::round(v * 32767.0 + d), -32767.0, 32767.0);
            u16(static_cast<std::uint16_t>(static_cast<std::int16_t>(s)));
        }
    }
}

}  // namespace synth
