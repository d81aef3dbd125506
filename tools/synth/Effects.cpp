/*
 * Synthesises the game's short sounds, each into a Bus of its own that starts empty. A sound is
 * layered by adding voices: some are written here sample by sample through render, others are
 * notes handed to the instrument functions. Layers are summed, so they may overlap freely. Every
 * effect ends by moving its buffer through finish, which has to come last because it works on the
 * complete sum.
 */
#include "Effects.h"

#include "Instruments.h"
#include "Mastering.h"

namespace synth {

namespace {

// Hands body the absolute buffer index to write to and the seconds since this layer began, so
// envelopes start at zero wherever the layer lies. Times are cut down to whole samples: a layer at
// 0.021 s begins at sample 926. Growing the buffer once up front spares Bus::add from resizing it
// sample by sample.
template <class Body>
void render(Bus& bus, double start, double duration, Body&& body) {
    const std::size_t s0 = toSamples(start), n = toSamples(duration);
    bus.ensure(s0 + n + 1);
    for (std::size_t i = 0; i < n; ++i) body(s0 + i, static_cast<double>(i) / SAMPLE_RATE);
}

// Raised-cosine fade-in: 0 at t = 0, 0.5 at a / 2 and 1 from a onwards. With a at zero the first
// test already returns 1, so nothing is divided by zero.
double softAttack(double t, double a) {
    return t >= a ? 1.0 : 0.5 - 0.5 * std::cos(PI * t / a);
}

// The reverb is made from the dry sum and added before the other steps, so those work on the wet
// sound too. With reverbMix at 0 it is not computed at all.
Bus finish(Bus b, double length, double reverbMix = 0, double fadeOut = 0.03) {
    if (reverbMix > 0) b.mix(reverb(b, 0.35, 0.5, 0.0), reverbMix);
    dcBlock(b);
    trimAndFade(b, length, 0.0005, fadeOut);
    normalizePeak(b, -1.3);
    return b;
}

// A small bright bell: inharmonic partials, each a detuned pair so the ring shimmers.
void bell(Bus& b, double start, double hz, double velocity, double pan, double length) {
    static const double ratio[] = {1.0, 2.02, 2.98, 4.16, 5.43};
    static const double amp[] = {1.0, 0.5, 0.32, 0.2, 0.1};
    static const double decay[] = {0.55, 0.32, 0.22, 0.14, 0.09};
    Osc osc[10];
    Noise noise(static_cast<std::uint64_t>(hz));
    Svf strikeHp;
    strikeHp.set(5000, 0.7);
    render(b, start, length, [&](std::size_t i, double t) {
        double v = 0;
        for (int k = 0; k < 5; ++k) {
            const double f = hz * ratio[k];
            // Keeps partials well below half the sample rate, where a sine would fold back as a
            // wrong pitch. The fifth partial drops out for bells above about 3315 Hz; at 2637 Hz
            // it lies near 14319 Hz and stays.
            if (f > 18000) continue;
            const double e = amp[k] * std::exp(-t / decay[k]);
            // The two sines lie 1.6 Hz apart at any pitch, so each partial beats 1.6 times a
            // second.
            v += e * 0.5 * (osc[2 * k].sine(f - 0.8) + osc[2 * k + 1].sine(f + 0.8));
        }
        v += strikeHp.process(noise.next()).high * std::exp(-t / 0.003) * 0.4;
        b.add(i, v * softAttack(t, 0.0008) * velocity * 0.3, pan);
    });
}

}  // namespace

Bus cashRegister() {
    Bus b;
    // The drawer's mechanism: a run of irregular little clicks.
    const double clicks[] = {0.000, 0.021, 0.038, 0.061, 0.079, 0.097};
    const double amps[] = {0.5, 0.35, 0.45, 0.3, 0.4, 0.55};
    // A click lasts 14 ms and the closest two start 17 ms apart, so they stay separate.
    // Lengthening them would blur the rattle.
    for (int k = 0; k < 6; ++k) {
        Noise noise(100 + static_cast<std::uint64_t>(k));
        Svf bp;
        bp.set(2600 + 350 * k, 4.0);
        Osc ping;
        render(b, clicks[k], 0.014, [&](std::size_t i, double t) {
            const double v = bp.process(noise.next()).band * 2.5 * std::exp(-t / 0.0025) +
                             0.4 * ping.sine(3400 + 200 * k) * std::exp(-t / 0.002);
            b.add(i, v * softAttack(t, 0.0004) * amps[k] * 0.5, k % 2 ? 0.25 : -0.25);
        });
    }
    // The drawer hitting its stop.
    {
        Noise noise(77);
        Svf lp;
        lp.set(320, 0.8);
        Osc body;
        // Starts 7 ms after the last click, while that one still sounds. The sine drops from 125
        // Hz towards 95 Hz, which gives the thud its weight.
        render(b, 0.104, 0.12, [&](std::size_t i, double t) {
            const double v = lp.process(noise.next()).low * 1.6 * std::exp(-t / 0.03) +
                             body.sine(95 + 30 * std::exp(-t / 0.01)) * std::exp(-t / 0.045);
            b.add(i, v * softAttack(t, 0.001) * 0.35, 0);
        });
    }
    // "Ching": two quick strikes, the second a third higher.
    bell(b, 0.115, 2093.0, 1.0, -0.1, 1.15);
    bell(b, 0.160, 2637.0, 0.7, 0.2, 1.1);
    return finish(std::move(b), 1.3, 0.18, 0.25);
}

// Both sines glide down as they fade, the tick from 1900 towards 1200 Hz and the body from 520
// towards 440 Hz. The body decays about half as fast, so it is what remains after the tick.
Bus click1() {
    Bus b;
    Osc tick, body;
    Noise noise(21);
    Svf bp;
    bp.set(4500, 2.0);
    render(b, 0, 0.09, [&](std::size_t i, double t) {
        const double v = tick.sine(1200 + 700 * std::exp(-t / 0.006)) * std::exp(-t / 0.010) +
                         0.5 * body.sine(440 + 80 * std::exp(-t / 0.008)) * std::exp(-t / 0.022) +
                         0.3 * bp.process(noise.next()).band * 3 * std::exp(-t / 0.0015);
        b.add(i, v * softAttack(t, 0.0003), 0);
    });
    return finish(std::move(b), 0.09, 0, 0.02);
}

Bus click2() {
    Bus b;
    Osc tone, overtone, thump;
    Svf lp;
    lp.set(3000, 0.7);
    render(b, 0, 0.11, [&](std::size_t i, double t) {
        const double f = 520 + 180 * std::exp(-t / 0.02);
        const double v = tone.sine(f) * std::exp(-t / 0.024) +
                         0.18 * overtone.sine(2 * f) * std::exp(-t / 0.012) +
                         0.25 * thump.sine(180) * std::exp(-t / 0.02);
        // The fade-in is applied before the low pass, so the filter also rounds off whatever edge
        // the 3 ms attack leaves.
        b.add(i, lp.process(v * softAttack(t, 0.003)).low, 0);
    });
    return finish(std::move(b), 0.11, 0, 0.03);
}

Bus click4() {
    Bus b;
    // The panel's swish as it goes.
    {
        Noise noise(41);
        Svf bp;
        render(b, 0, 0.075, [&](std::size_t i, double t) {
            // The centre glides by equal ratios from 3500 to 900 Hz, passing about 1775 Hz
            // halfway. Recomputing it every 16 samples saves a tangent per sample. The layer
            // starts at index 0, so the filter is set before its first use.
            if ((i & 15) == 0) bp.set(3500 * std::pow(900.0 / 3500.0, t / 0.075), 1.6);
            b.add(i, bp.process(noise.next()).band * std::sin(PI * t / 0.075) * 0.45, -0.15);
        });
    }
    // And the knock as it shuts.
    {
        Osc body;
        Noise noise(42);
        Svf bp;
        bp.set(800, 3.0);
        // Overlaps the last 20 ms of the swish. The triangle starts at -1, so without softAttack
        // the knock would open with a step.
        render(b, 0.055, 0.16, [&](std::size_t i, double t) {
            const double v = body.triangle(260 + 80 * std::exp(-t / 0.008)) * std::exp(-t / 0.03) +
                             0.4 * bp.process(noise.next()).band * 3 * std::exp(-t / 0.01);
            b.add(i, v * softAttack(t, 0.0006), 0.05);
        });
    }
    return finish(std::move(b), 0.22, 0, 0.03);
}

Bus levelUpSimple() {
    Bus b;
    const double notes[] = {79, 84, 88, 91};  // G5 C6 E6 G6
    for (int k = 0; k < 4; ++k) {
        const double start = 0.075 * k;
        // Notes start 75 ms apart but are held for 150 ms, so each overlaps the next; the last is
        // held longer to let the arpeggio settle.
        const double len = k == 3 ? 0.5 : 0.15;
        const double pan = -0.3 + 0.2 * k;
        marimba(b, Note{start, len, notes[k], 0.9, pan});
        glassBell(b, Note{start, len, notes[k], 0.6, pan});
    }
    glassBell(b, Note{0.30, 0.3, 96, 0.25, 0.4});    // C7
    glassBell(b, Note{0.345, 0.3, 100, 0.2, -0.4});  // E7
    return finish(std::move(b), 1.0, 0.2, 0.3);
}

Bus levelUpHigh() {
    Bus b;
    // A brass pickup into the held chord.
    const double pickup[] = {79, 84, 88};  // G5 C6 E6
    for (int k = 0; k < 3; ++k) {
        brass(b, Note{0.1 * k, 0.09, pickup[k], 0.8, -0.2 + 0.2 * k});
        pluckLead(b, Note{0.1 * k, 0.09, pickup[k], 0.5, 0});
    }
    brass(b, Note{0.3, 0.75, 91, 0.9, 0});      // G6
    brass(b, Note{0.3, 0.75, 88, 0.6, -0.35});  // E6
    brass(b, Note{0.3, 0.75, 84, 0.6, 0.35});   // C6
    // Glockenspiel sparkle running up above it.
    const double sparkle[] = {96, 100, 103, 108};  // C7 E7 G7 C8
    for (int k = 0; k < 4; ++k) glassBell(b, Note{0.32 + 0.06 * k, 0.35, sparkle[k], 0.55, -0.45 + 0.3 * k});
    // The crash writes on until 2.7 s, far beyond the 1.45 s passed to finish below.
    crash(b, 0.3, 0.25, 0.0);
    return finish(std::move(b), 1.45, 0.25, 0.35);
}

Bus activate() {
    Bus b;
    const double sweep = 0.6;
    Osc sawL, sawR, pulse;
    Svf lpL, lpR;
    render(b, 0, 0.72, [&](std::size_t i, double t) {
        const double x = std::min(1.0, t / sweep);
        // The pitch rises 36 semitones from note 48 to 84 along a curve that flattens out: halfway
        // through the sweep it is already at 75. After the sweep x stays at 1 and holds the top
        // note.
        const double hz = midiToHz(48 + 36 * (1 - (1 - x) * (1 - x)));
        if ((i & 15) == 0) {
            lpL.set(hz * 3 + 400, 3.5);
            lpR.set(hz * 3.1 + 400, 3.5);
        }
        // Swings the level between 0.5 and 1, so the sweep pulses without ever falling silent.
        const double warble = 0.75 + 0.25 * std::sin(TWO_PI * (14 + 10 * x) * t);
        const double level = (0.6 + 0.4 * x) * (t < sweep ? 1.0 : std::exp(-(t - sweep) / 0.04));
        const double g = warble * level * softAttack(t, 0.01) * 0.3;
        const double p = 0.5 * pulse.pulse(hz, 0.3);
        // The right saw runs 1% sharp while both sides share one pulse value. Calling pulse once
        // per side instead would advance its phase twice per sample and double its pitch.
        b.addStereo(i, lpL.process(sawL.saw(hz) + p).low * g, lpR.process(sawR.saw(hz * 1.01) + p).low * g);
    });
    glassBell(b, Note{0.58, 0.3, 84, 0.8, -0.2});  // C6
    glassBell(b, Note{0.58, 0.3, 91, 0.6, 0.2});   // G6
    return finish(std::move(b), 0.9, 0.15, 0.15);
}

Bus deactivate() {
    Bus b;
    const double sweep = 0.65;
    Osc sawL, sawR, pulse;
    Svf lpL, lpR;
    render(b, 0, 0.75, [&](std::size_t i, double t) {
        const double x = std::min(1.0, t / sweep);
        // Fast at first, then settling, as a machine winding down.
        const double hz = midiToHz(84 - 39 * (1 - (1 - x) * (1 - x)));
        if ((i & 15) == 0) {
            lpL.set(hz * 2.5 + 300, 3.0);
            lpR.set(hz * 2.6 + 300, 3.0);
        }
        const double warble = 0.75 + 0.25 * std::sin(TWO_PI * (16 - 11 * x) * t);
        // Falls from 1 to 0.45 over the sweep and then holds there, so this layer does not fade
        // out by itself.
        const double level = (1.0 - 0.55 * x) * softAttack(t, 0.008);
        const double g = warble * level * 0.3;
        const double p = 0.5 * pulse.pulse(hz, 0.3);
        b.addStereo(i, lpL.process(sawL.saw(hz * 1.01) + p).low * g, lpR.process(sawR.saw(hz) + p).low * g);
    });
    return finish(std::move(b), 0.8, 0.12, 0.2);
}

}  // namespace synth
