#pragma once
// Small building blocks of the synthesiser: buffers, oscillators, envelopes, filters and noise.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace synth {

constexpr double SAMPLE_RATE = 44100.0;
constexpr double PI = 3.14159265358979323846;
constexpr double TWO_PI = 2 * PI;

inline double midiToHz(double midi) {
    return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0);
}
inline double dbToGain(double db) {
    return std::pow(10.0, db / 20.0);
}
inline std::size_t toSamples(double seconds) {
    return static_cast<std::size_t>(std::max(0.0, seconds) * SAMPLE_RATE);
}

// A stereo buffer that grows as instruments write past its end.
struct Bus {
    std::vector<double> l, r;

    std::size_t size() const { return l.size(); }
    void ensure(std::size_t n) {
        if (l.size() < n) {
            l.resize(n, 0.0);
            r.resize(n, 0.0);
        }
    }
    // Adds a mono sample at index i, placed by a constant-power pan in [-1, 1].
    void add(std::size_t i, double v, double pan) {
        ensure(i + 1);
        const double a = (pan + 1) * PI / 4;
        l[i] += v * std::cos(a);
        r[i] += v * std::sin(a);
    }
    void addStereo(std::size_t i, double vl, double vr) {
        ensure(i + 1);
        l[i] += vl;
        r[i] += vr;
    }
    void mix(const Bus& other, double gain) {
        ensure(other.size());
        for (std::size_t i = 0; i < other.size(); ++i) {
            l[i] += other.l[i] * gain;
            r[i] += other.r[i] * gain;
        }
    }
};

// Deterministic white noise in [-1, 1): the same sounds come out on every build.
class Noise {
  public:
    explicit Noise(std::uint64_t seed = 0x9E3779B97F4A7C15ull) : state(seed | 1) {}
    double next() {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        return static_cast<double>(state >> 11) / static_cast<double>(1ull << 52) - 1.0;
    }

  private:
    std::uint64_t state;
};

// Band-limited step correction for the saw and pulse oscillators, so high notes do not alias.
inline double polyBlep(double t, double dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

// A phase accumulator with the usual waveforms; phase in [0, 1).
class Osc {
  public:
    explicit Osc(double phase = 0) : phase(phase) {}
    double sine(double hz) { return std::sin(TWO_PI * step(hz)); }
    double saw(double hz) {
        const double dt = hz / SAMPLE_RATE;
        const double p = step(hz);
        return 2.0 * p - 1.0 - polyBlep(p, dt);
    }
    double pulse(double hz, double width) {
        const double dt = hz / SAMPLE_RATE;
        const double p = step(hz);
        double v = p < width ? 1.0 : -1.0;
        v += polyBlep(p, dt);
        double q = p - width;
        if (q < 0) q += 1.0;
        v -= polyBlep(q, dt);
        // A narrow pulse has a DC component; without removing it every note would start with a thump.
        return v - (2.0 * width - 1.0);
    }
    double triangle(double hz) {
        const double p = step(hz);
        return p < 0.5 ? 4.0 * p - 1.0 : 3.0 - 4.0 * p;
    }
    double current() const { return phase; }

  private:
    // Returns the phase of this sample and moves on by one sample.
    double step(double hz) {
        const double p = phase;
        phase += hz / SAMPLE_RATE;
        phase -= std::floor(phase);
        return p;
    }
    double phase;
};

// Trapezoidal state-variable filter: stable at any cutoff, gives low, band and high pass at once.
class Svf {
  public:
    struct Out {
        double low, band, high;
    };
    void set(double cutoffHz, double q) {
        cutoffHz = std::clamp(cutoffHz, 10.0, SAMPLE_RATE * 0.45);
        const double g = std::tan(PI * cutoffHz / SAMPLE_RATE);
        k = 1.0 / q;
        a1 = 1.0 / (1.0 + g * (g + k));
        a2 = g * a1;
        a3 = g * a2;
    }
    Out process(double v0) {
        const double v3 = v0 - ic2;
        const double v1 = a1 * ic1 + a2 * v3;
        const double v2 = ic2 + a2 * ic1 + a3 * v3;
        ic1 = 2 * v1 - ic1;
        ic2 = 2 * v2 - ic2;
        return {v2, v1, v0 - k * v1 - v2};
    }

  private:
    double ic1 = 0, ic2 = 0, k = 1, a1 = 0, a2 = 0, a3 = 0;
};

// Attack, exponential decay towards the sustain level, and a smooth release that reaches exactly zero,
// so no note ever ends in a step.
struct Adsr {
    double attack = 0.005, decay = 0.2, sustain = 0.7, release = 0.1;

    double held(double t) const {
        if (t < attack) return 0.5 - 0.5 * std::cos(PI * t / attack);
        return sustain + (1.0 - sustain) * std::exp(-(t - attack) / decay);
    }
    // Level at time t of a note held for len seconds.
    double at(double t, double len) const {
        if (t < 0) return 0;
        if (t <= len) return held(t);
        const double x = (t - len) / release;
        if (x >= 1) return 0;
        const double fade = 1 - x;
        return held(len) * fade * fade;
    }
    double total(double len) const { return len + release; }
};

}  // namespace synth
