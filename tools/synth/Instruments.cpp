/*
 * Adds single notes and drum hits to a caller's Bus, on top of whatever is there. Each call builds
 * its own oscillators, filters and noise, so nothing carries over between calls and one voice
 * never cuts off another. Pitched instruments turn a Note into a frequency, shape it with an Adsr
 * and run on past the note's length by the release time. Drums take a start and velocity, have
 * fixed lengths and seed their noise from the start time, so a rebuild gives the same hit.
 */
#include "Instruments.h"

namespace synth {

namespace {

// Calls body(sampleIndex, secondsSinceStart) for every sample of a sound that starts at start.
template <class Body>
void render(Bus& bus, double start, double duration, Body&& body) {
    // A negative start or duration counts as zero, and a duration of zero never calls body.
    const std::size_t s0 = toSamples(start), n = toSamples(duration);
    // Grows the buffer once, so the ensure inside Bus::add finds room for every sample written
    // below.
    bus.ensure(s0 + n + 1);
    for (std::size_t i = 0; i < n; ++i) body(s0 + i, static_cast<double>(i) / SAMPLE_RATE);
}

// A vibrato in semitones that fades in after a delay, so short notes stay straight.
double vibrato(double t, double delay, double depth, double rate) {
    if (t < delay) return 0;
    // The depth grows over a quarter of a second and the sine starts at zero when the delay ends,
    // so the pitch does not jump. With delay 0.3 and depth 0.12, the swing at 0.425 s is 0.06
    // semitones either way.
    const double ramp = std::min(1.0, (t - delay) / 0.25);
    return depth * ramp * std::sin(TWO_PI * rate * (t - delay));
}

// Fades the last few milliseconds of a drum to silence, so a hit never ends in a step.
double tailWindow(double t, double length, double fade = 0.03) {
    // Counts back from the end of the sound: full level until fade seconds remain, half when fade
    // / 2 remain, zero at the end. Decays that are still audible at the cut depend on this.
    const double left = length - t;
    if (left >= fade) return 1;
    if (left <= 0) return 0;
    return 0.5 - 0.5 * std::cos(PI * left / fade);
}

// Six square waves at unrelated pitches: the metallic body of hats and cymbals.
class Metal {
  public:
    double next() {
        static const double hz[] = {317.0, 449.0, 581.0, 733.0, 887.0, 1043.0};
        double v = 0;
        // The pitches run from about 602 to 1982 Hz after scaling. Each oscillator must be stepped
        // exactly once per sample, since pulse also advances its phase.
        for (int k = 0; k < 6; ++k) v += oscs[k].pulse(hz[k] * 1.9, 0.5);
        return v / 6.0;
    }

  private:
    // Spread starting phases keep the six waves from switching together at the start of a hit.
    Osc oscs[6] = {Osc(0.1), Osc(0.33), Osc(0.52), Osc(0.71), Osc(0.86), Osc(0.97)};
};

// Gives the same seed for the same start and salt: 0.3 s counts as 300000 before the
// multiplication, which wraps around harmlessly in unsigned arithmetic. start must not be
// negative, because converting a negative value to unsigned is undefined. A start of 0 leaves just
// the salt.
std::uint64_t seedFrom(double start, int salt) {
    return static_cast<std::uint64_t>(start * 1000003.0) * 2654435761ull + static_cast<std::uint64_t>(salt);
}

}  // namespace

// Two saws about 6 cents above and below the note beat against each other, and a quieter triangle
// holds the true pitch between them. Their different starting phases keep the attack from piling
// up into one edge.
void pluckLead(Bus& bus, const Note& n) {
    const Adsr env{0.004, 0.22, 0.55, 0.12};
    const double f = midiToHz(n.midi);
    Osc a(0.0), b(0.37), c(0.71);
    Svf lp;
    render(bus, n.start, env.total(n.length), [&](std::size_t i, double t) {
        const double fv = f * std::pow(2.0, vibrato(t, 0.3, 0.12, 5.2) / 12.0);
        // The cutoff follows pitch and velocity, so harder notes are brighter as well as louder.
        // For A4 at velocity 1 it falls from 7900 Hz towards 2700 Hz. It is refreshed every 16
        // samples because set computes a tangent.
        if ((i & 15) == 0) lp.set(1600 + f * 2.5 + 5200 * n.velocity * std::exp(-t / 0.12), 0.9);
        const double x = 0.5 * a.saw(fv * 1.0035) + 0.5 * b.saw(fv * 0.9965) + 0.35 * c.triangle(fv);
        bus.add(i, lp.process(x).low * env.at(t, n.length) * n.velocity * 0.30, n.pan);
    });
}

// Phase modulation: a sine at the note's own pitch bends the carrier's phase by up to index
// radians, and as index decays to 0.25 the tone mellows. The tine, 14 times the pitch, is left out
// from 15 kHz up, so C6 has it and the next semitone does not. The pan moves with the time in the
// piece, so notes sounding together drift together, and it is clamped to the range Bus::add
// expects.
void electricPiano(Bus& bus, const Note& n) {
    const Adsr env{0.003, 0.9, 0.25, 0.3};
    const double f = midiToHz(n.midi);
    Osc carrier, mod, tine;
    render(bus, n.start, env.total(n.length), [&](std::size_t i, double t) {
        const double index = 1.5 * n.velocity * std::exp(-t / 0.35) + 0.25;
        const double m = mod.sine(f);
        carrier.sine(f);  // keeps the carrier's phase running
        const double body = std::sin(TWO_PI * carrier.current() + index * m);
        const double bell = f * 14 < 15000 ? 0.08 * std::exp(-t / 0.03) * tine.sine(f * 14) : 0.0;
        // A slow auto-pan gives the chords some movement without blurring them.
        const double pan = std::clamp(n.pan + 0.25 * std::sin(TWO_PI * 0.9 * (n.start + t)), -1.0, 1.0);
        bus.add(i, (body + bell) * env.at(t, n.length) * n.velocity * 0.16, pan);
    });
}

// The sine plays at the same pitch as the saw and fills in the fundamental under it. The filter
// opens with velocity and closes quickly: at 55 Hz and velocity 1 it goes from 1810 Hz towards 410
// Hz.
void roundBass(Bus& bus, const Note& n) {
    const Adsr env{0.004, 0.25, 0.75, 0.06};
    const double f = midiToHz(n.midi);
    Osc saw, sub;
    Svf lp;
    render(bus, n.start, env.total(n.length), [&](std::size_t i, double t) {
        if ((i & 15) == 0) lp.set(300 + f * 2 + 1400 * n.velocity * std::exp(-t / 0.07), 0.8);
        const double x = 0.55 * saw.saw(f) + 0.6 * sub.sine(f);
        bus.add(i, lp.process(x).low * env.at(t, n.length) * n.velocity * 0.42, n.pan);
    });
}

// With a sustain of zero the note dies away even while held, so a longer length gives more ring
// but no steady tone. The upper partials fade much faster than the fundamental, which makes the
// knock at the start. The highest is dropped from 16 kHz up, which is above G6.
void marimba(Bus& bus, const Note& n) {
    const Adsr env{0.001, 0.3, 0.0, 0.15};
    const double f = midiToHz(n.midi);
    Osc a, b, c;
    render(bus, n.start, env.total(n.length), [&](std::size_t i, double t) {
        double x = a.sine(f) + 0.35 * std::exp(-t / 0.04) * b.sine(f * 4);
        if (f * 9.9 < 16000) x += 0.10 * std::exp(-t / 0.012) * c.sine(f * 9.9);
        bus.add(i, x * env.at(t, n.length) * n.velocity * 0.22, n.pan);
    });
}

// The cutoff leaves velocity out, so here a harder note is louder but not brighter. Vibrato enters
// after 0.18 s, earlier than in pluckLead.
void pulseLead(Bus& bus, const Note& n) {
    const Adsr env{0.006, 0.3, 0.75, 0.1};
    const double f = midiToHz(n.midi);
    Osc p, s(0.5);
    Svf lp;
    render(bus, n.start, env.total(n.length), [&](std::size_t i, double t) {
        const double fv = f * std::pow(2.0, vibrato(t, 0.18, 0.18, 5.5) / 12.0);
        if ((i & 15) == 0) lp.set(2800 + f * 3 + 3000 * std::exp(-t / 0.15), 0.8);
        const double x = 0.6 * p.pulse(fv, 0.28) + 0.25 * s.saw(fv * 1.004);
        bus.add(i, lp.process(x).low * env.at(t, n.length) * n.velocity * 0.24, n.pan);
    });
}

// The modulator sits slightly off twice the pitch, about 3 Hz at C6, so the overtones drift
// against each other like glass. The call to carrier.sine is made just to advance the phase that
// current() reads; without it the carrier would stand still.
void glassBell(Bus& bus, const Note& n) {
    const Adsr env{0.002, 0.22, 0.0, 0.12};
    const double f = midiToHz(n.midi);
    Osc carrier, mod;
    render(bus, n.start, env.total(n.length), [&](std::size_t i, double t) {
        const double index = 2.2 * std::exp(-t / 0.08) + 0.4;
        const double m = mod.sine(f * 2.003);
        carrier.sine(f);
        const double x = std::sin(TWO_PI * carrier.current() + index * m);
        bus.add(i, x * env.at(t, n.length) * n.velocity * 0.16, n.pan);
    });
}

// The low saw goes left, the high one right and the middle one to both, so the width comes from
// detuning rather than from the note's pan. The attack takes 0.35 s: a note held for 0.175 s gets
// to half level and is released from there.
void stringPad(Bus& bus, const Note& n) {
    const Adsr env{0.35, 1.0, 0.85, 0.6};
    const double f = midiToHz(n.midi);
    Osc a(0.13), b(0.5), c(0.87);
    Svf lpL, lpR;
    render(bus, n.start, env.total(n.length), [&](std::size_t i, double t) {
        if ((i & 31) == 0) {
            // Uses the time in the piece rather than in the note, so the notes of a chord brighten
            // and darken together.
            const double cut = 1500 + f + 300 * std::sin(TWO_PI * 0.3 * (n.start + t));
            lpL.set(cut, 0.7);
            lpR.set(cut * 1.05, 0.7);
        }
        const double sa = a.saw(f * 0.9942), sb = b.saw(f), sc = c.saw(f * 1.0058);
        const double g = env.at(t, n.length) * n.velocity * 0.07;
        bus.addStereo(i, lpL.process(sa + 0.7 * sb).low * g, lpR.process(sc + 0.7 * sb).low * g);
    });
}

void octaveBass(Bus& bus, const Note& n) {
    const Adsr env{0.003, 0.12, 0.5, 0.05};
    const double f = midiToHz(n.midi);
    Osc p, s;
    Svf lp;
    render(bus, n.start, env.total(n.length), [&](std::size_t i, double t) {
        // This cutoff ignores pitch, so high notes come out duller than low ones. It falls from
        // 2450 Hz at velocity 1 towards 250 Hz, and the higher resonance makes that drop audible.
        if ((i & 15) == 0) lp.set(250 + 2200 * n.velocity * std::exp(-t / 0.05), 1.4);
        const double x = 0.6 * p.pulse(f, 0.5) + 0.5 * s.sine(f);
        bus.add(i, lp.process(x).low * env.at(t, n.length) * n.velocity * 0.45, n.pan);
    });
}

void brass(Bus& bus, const Note& n) {
    const Adsr env{0.02, 0.4, 0.8, 0.2};
    const double f = midiToHz(n.midi);
    Osc a, b(0.4);
    Svf lp;
    render(bus, n.start, env.total(n.length), [&](std::size_t i, double t) {
        const double fv = f * std::pow(2.0, vibrato(t, 0.2, 0.15, 5.8) / 12.0);
        // The brightness swells after the onset, as in a blown note: the moving part starts at
        // zero, peaks near 3050 Hz after about 80 ms and then sinks away.
        if ((i & 15) == 0)
            lp.set(f * 1.2 + 1500 + 4000 * (1 - std::exp(-t / 0.03)) * std::exp(-t / 0.4), 1.0);
        const double x = a.saw(fv * 1.003) + b.saw(fv * 0.997);
        bus.add(i, lp.process(x).low * env.at(t, n.length) * n.velocity * 0.2, n.pan);
    });
}

void kick(Bus& bus, double start, double velocity) {
    const double length = 0.45;
    Noise noise(seedFrom(start, 1));
    Svf clickLp;
    clickLp.set(3000, 0.7);
    double phase = 0;
    render(bus, start, length, [&](std::size_t i, double t) {
        const double hz = 48 + 120 * std::exp(-t / 0.03);
        // The phase is summed sample by sample because the pitch falls from 168 Hz towards 48 Hz.
        // Multiplying the current pitch by t instead would bend the glide.
        phase += hz / SAMPLE_RATE;
        const double attack = std::min(1.0, t / 0.001);
        const double body = std::sin(TWO_PI * phase) * std::exp(-t / 0.18);
        const double click = clickLp.process(noise.next()).low * std::exp(-t / 0.004) * 0.3;
        bus.add(i, (body + click) * attack * tailWindow(t, length, 0.06) * velocity * 0.75, 0);
    });
}

void clap(Bus& bus, double start, double velocity, double pan) {
    const double length = 0.35;
    Noise noise(seedFrom(start, 2));
    Svf bp;
    bp.set(1150, 1.1);
    render(bus, start, length, [&](std::size_t i, double t) {
        double e = 0;
        // Three bursts 11 ms apart imitate several hands. Taking the maximum instead of the sum
        // keeps each burst's peak at 1, however much of the previous one is left.
        for (double burst : {0.0, 0.011, 0.022})
            if (t >= burst && t < 0.032) e = std::max(e, std::exp(-(t - burst) / 0.004));
        // The longer tail takes over at 30 ms, when the last burst has dropped to about 0.14.
        if (t >= 0.03) e = std::max(e, 0.8 * std::exp(-(t - 0.03) / 0.08));
        const double attack = std::min(1.0, t / 0.0007);
        const auto f = bp.process(noise.next());
        bus.add(i, (f.band * 1.6 + f.high * 0.08) * e * attack * tailWindow(t, length) * velocity * 0.5, pan);
    });
}

void snare(Bus& bus, double start, double velocity, double pan) {
    const double length = 0.35;
    Noise noise(seedFrom(start, 3));
    Svf hiss;
    hiss.set(4200, 0.45);  // a broad band: the rattle of the wires without the sizzle above it
    Osc a, b;
    render(bus, start, length, [&](std::size_t i, double t) {
        const double tone = 0.6 * a.sine(185 + 40 * std::exp(-t / 0.01)) * std::exp(-t / 0.05) +
                            0.3 * b.sine(330) * std::exp(-t / 0.03);
        // The wires decay more slowly than both tones, so the hit starts with a drum pitch and
        // ends as noise.
        const double wires = 1.1 * hiss.process(noise.next()).band * std::exp(-t / 0.1);
        const double attack = std::min(1.0, t / 0.0008);
        bus.add(i, (tone + wires) * attack * tailWindow(t, length) * velocity * 0.55, pan);
    });
}

namespace {
// Shared by both hats, which differ in decay, length, salt and level. A closed hat has nearly died
// away by its end, but an open one is still at about 8% and needs the tail window to end smoothly.
void hat(Bus& bus, double start, double velocity, double pan, double decay, double length, int salt) {
    Noise noise(seedFrom(start, salt));
    Metal metal;
    Svf hp, hp2;
    hp.set(7000, 0.8);
    hp2.set(6000, 0.7);
    render(bus, start, length, [&](std::size_t i, double t) {
        const double x = 0.6 * hp.process(noise.next()).high + 0.4 * hp2.process(metal.next()).high;
        const double attack = std::min(1.0, t / 0.0005);
        bus.add(i, x * std::exp(-t / decay) * attack * tailWindow(t, length, 0.02) * velocity * 0.16, pan);
    });
}
}  // namespace

void closedHat(Bus& bus, double start, double velocity, double pan) {
    hat(bus, start, velocity, pan, 0.025, 0.12, 4);
}

// A closed hat played during this one does not silence it; both simply add up.
void openHat(Bus& bus, double start, double velocity, double pan) {
    hat(bus, start, velocity * 0.8, pan, 0.2, 0.5, 5);
}

void shaker(Bus& bus, double start, double velocity, double pan) {
    const double length = 0.12;
    Noise noise(seedFrom(start, 6));
    Svf bp;
    bp.set(6500, 1.5);
    render(bus, start, length, [&](std::size_t i, double t) {
        // The 8 ms rise starts from zero, so no separate attack factor is needed.
        const double e = t < 0.008 ? t / 0.008 : std::exp(-(t - 0.008) / 0.035);
        bus.add(i, bp.process(noise.next()).band * e * tailWindow(t, length, 0.02) * velocity * 0.2, pan);
    });
}

void crash(Bus& bus, double start, double velocity, double pan) {
    const double length = 2.4;
    Noise nl(seedFrom(start, 7)), nr(seedFrom(start, 8));
    Metal metal;
    Svf hpL, hpR;
    hpL.set(4200, 0.7);
    hpR.set(4500, 0.7);
    render(bus, start, length, [&](std::size_t i, double t) {
        const double m = metal.next() * 0.5;
        const double e = std::exp(-t / 0.75) * std::min(1.0, t / 0.001) * tailWindow(t, length, 0.3);
        const double g = e * velocity * 0.075;
        const double l = hpL.process(nl.next() + m).high * g, r = hpR.process(nr.next() + m).high * g;
        const double a = (pan + 1) * PI / 4;
        // The factor 1.41 makes up for the pan law: in the centre each side gets about its full
        // level, and hard left gives 1.41 on the left and nothing on the right.
        bus.addStereo(i, l * std::cos(a) * 1.41, r * std::sin(a) * 1.41);
    });
}

void riser(Bus& bus, double start, double length, double velocity) {
    Noise nl(seedFrom(start, 9)), nr(seedFrom(start, 10));
    Svf bpL, bpR;
    render(bus, start, length, [&](std::size_t i, double t) {
        // Runs from 0 to 1 over the sound. A length of zero renders no samples, so the division is
        // never reached.
        const double x = t / length;
        if ((i & 31) == 0) {
            // Rises by equal ratios from 400 Hz to 6000 Hz, with about 1549 Hz halfway; the right
            // side stays 5% higher.
            bpL.set(400 * std::pow(15.0, x), 2.0);
            bpR.set(420 * std::pow(15.0, x), 2.0);
        }
        // The level grows with the square, a quarter of full at the midpoint, and the window is
        // just 10 ms, so the riser peaks right before it stops.
        const double g = x * x * tailWindow(t, length, 0.01) * velocity * 0.25;
        bus.addStereo(i, bpL.process(nl.next()).band * g, bpR.process(nr.next()).band * g);
    });
}

}  // namespace synth
