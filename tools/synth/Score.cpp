/*
 * Turns written melodies, chord symbols and drum steps into timed calls on instruments. The
 * parsers throw on text they cannot read, and parseMelody also on a bar of the wrong length. The
 * caller of voiceChord passes in the last voicing, as nothing here remembers it. An Arranger maps
 * bars and beats to seconds and draws its jitter from one seeded sequence, so adding or moving a
 * call changes the timing and loudness of those after it.
 */
#include "Score.h"

#include <cmath>
#include <limits>
#include <sstream>
#include <stdexcept>

namespace synth {

// Octaves start at C and accidentals do not wrap: Bb3 is 12 * 4 + 11 - 1 = 58, and Cb4 is 59, the
// same as B3.
int parsePitch(const std::string& name) {
    static const int classes[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    if (name.size() < 2 || name[0] < 'A' || name[0] > 'G') throw std::runtime_error("bad pitch " + name);
    int pc = classes[name[0] - 'A'];
    std::size_t i = 1;
    while (i < name.size() && (name[i] == '#' || name[i] == 'b')) pc += name[i++] == '#' ? 1 : -1;
    const int octave = std::stoi(name.substr(i));
    return 12 * (octave + 1) + pc;
}

// beat runs on across bars, so notes of the second bar lie from 4 upwards. A rest moves it on
// without adding a note.
std::vector<ScoreNote> parseMelody(const std::string& text) {
    std::vector<ScoreNote> notes;
    std::istringstream in(text);
    std::string token;
    double beat = 0, barStart = 0;
    int bar = 0;
    auto closeBar = [&] {
        if (std::abs(beat - barStart - 4.0) > 1e-9)
            throw std::runtime_error("bar " + std::to_string(bar + 1) + " holds " +
                                     std::to_string(beat - barStart) + " beats: " + text);
        barStart = beat;
        ++bar;
    };
    while (in >> token) {
        if (token == "|") {
            closeBar();
            continue;
        }
        const auto colon = token.find(':');
        if (colon == std::string::npos) throw std::runtime_error("bad note " + token);
        const double beats = std::stod(token.substr(colon + 1));
        const std::string pitch = token.substr(0, colon);
        if (pitch != "r") notes.push_back({beat, beats, parsePitch(pitch)});
        beat += beats;
    }
    // The last bar needs no closing bar sign. If there is one, beat equals barStart here and no
    // empty bar is reported.
    if (beat > barStart) closeBar();
    return notes;
}

Chord parseChord(const std::string& symbol) {
    static const int classes[] = {9, 11, 0, 2, 4, 5, 7};
    if (symbol.empty() || symbol[0] < 'A' || symbol[0] > 'G') throw std::runtime_error("bad chord " + symbol);
    int root = classes[symbol[0] - 'A'];
    std::size_t i = 1;
    if (i < symbol.size() && (symbol[i] == '#' || symbol[i] == 'b')) root += symbol[i++] == '#' ? 1 : -1;
    const std::string q = symbol.substr(i);
    std::vector<int> iv;
    if (q.empty())
        iv = {0, 4, 7};
    else if (q == "m")
        iv = {0, 3, 7};
    else if (q == "7")
        iv = {0, 4, 7, 10};
    else if (q == "m7")
        iv = {0, 3, 7, 10};
    else if (q == "maj7")
        iv = {0, 4, 7, 11};
    else if (q == "sus4")
        iv = {0, 5, 7};
    else if (q == "add9")
        iv = {0, 2, 4, 7};
    else
        throw std::runtime_error("bad chord " + symbol);
    // Cb arrives as -1 and is wrapped to 11.
    return {(root + 12) % 12, iv};
}

std::vector<Chord> parseChords(const std::string& text) {
    std::vector<Chord> out;
    std::istringstream in(text);
    std::string token;
    while (in >> token)
        if (token != "|") out.push_back(parseChord(token));
    return out;
}

// Tries each chord tone as the lowest note at each fitting pitch and stacks the others above it as
// tightly as they go. Without a previous voicing of the same size, the one whose mean is nearest
// the middle of the range wins: for G in 55 to 74 the middle is 64.5, so 59 62 67 wins with a mean
// of 62.7.
std::vector<int> voiceChord(const Chord& chord, const std::vector<int>& previous, int low, int high) {
    std::vector<int> best;
    double bestCost = std::numeric_limits<double>::max();
    const std::size_t k = chord.intervals.size();
    for (std::size_t rotation = 0; rotation < k; ++rotation) {
        for (int base = low; base <= high; ++base) {
            const int first = chord.root + chord.intervals[rotation];
            if ((base - first) % 12 != 0) continue;
            std::vector<int> v{base};
            for (std::size_t j = 1; j < k; ++j) {
                int p = chord.root + chord.intervals[(rotation + j) % k];
                while (p <= v.back()) p += 12;
                while (p - 12 > v.back()) p -= 12;
                v.push_back(p);
            }
            if (v.back() > high) continue;
            double cost = 0;
            if (previous.size() == v.size()) {
                for (std::size_t j = 0; j < k; ++j) cost += std::abs(v[j] - previous[j]);
            } else {
                double mean = 0;
                for (int p : v) mean += p;
                cost = std::abs(mean / static_cast<double>(k) - (low + high) / 2.0);
            }
            // On equal cost the first one found stays: the earlier rotation, then the lower base.
            if (cost < bestCost) bestCost = cost, best = v;
        }
    }
    if (best.empty()) throw std::runtime_error("no voicing in range");
    return best;
}

// With low at 36 the result lies in 36 to 47: C gives 36, G gives 43.
int bassPitch(const Chord& chord, int low) {
    int p = chord.root;
    while (p < low) p += 12;
    return p;
}

// Needs at least one interval, or the loop would not end. G from 67 with a count of 5 gives 67 71
// 74 79 83.
std::vector<int> chordTones(const Chord& chord, int low, int count) {
    std::vector<int> out;
    for (int p = low; static_cast<int>(out.size()) < count; ++p)
        for (int iv : chord.intervals)
            if ((p - chord.root - iv) % 12 == 0) {
                out.push_back(p);
                break;
            }
    return out;
}

Arranger::Arranger(double bpm) : beat(60.0 / bpm) {}

// Xorshift generator: the state must not be zero, as zero maps to itself. The top 53 bits fit a
// double exactly and are scaled to run from -amount up to amount.
double Arranger::jitter(double amount) {
    seed ^= seed << 13;
    seed ^= seed >> 7;
    seed ^= seed << 17;
    return (static_cast<double>(seed >> 11) / static_cast<double>(1ull << 53) * 2 - 1) * amount;
}

void Arranger::melody(Bus& bus, const Voice& voice, int bar, const std::string& text, double velocity,
                      int transpose, double pan, double legato) {
    for (const auto& n : parseMelody(text)) {
        // Notes on the beat lean a little harder than those between.
        const bool onBeat = std::abs(n.beat - std::round(n.beat)) < 1e-9;
        const double v = velocity * (onBeat ? 1.0 : 0.88) * (1 + jitter(0.05));
        // Early jitter on the very first beat would give a negative time, hence the maximum.
        const double start = std::max(0.0, at(bar, n.beat) + jitter(0.004));
        voice(bus, Note{start, n.beats * beat * legato, static_cast<double>(n.midi + transpose), v, pan});
    }
}

void Arranger::note(Bus& bus, const Voice& voice, int bar, double beatInBar, double beats, int midi,
                    double velocity, double pan) {
    const double start = std::max(0.0, at(bar, beatInBar) + jitter(0.003));
    voice(bus, Note{start, beats * beat, static_cast<double>(midi), velocity * (1 + jitter(0.05)), pan});
}

void Arranger::pattern(Bus& bus, const Hit& hit, int bar, const std::string& steps, double velocity) {
    if (steps.size() != 16) throw std::runtime_error("a drum bar has 16 steps: " + steps);
    for (std::size_t s = 0; s < 16; ++s) {
        const char c = steps[s];
        if (c == '.') continue;
        // A '5' gives 5/9, about 0.56. Steps are quarter beats, so step 6 falls on beat 1.5.
        const double v = c == 'x' ? 1.0 : (c - '0') / 9.0;
        const double start = std::max(0.0, at(bar, static_cast<double>(s) / 4.0) + jitter(0.002));
        hit(bus, start, v * velocity * (1 + jitter(0.04)));
    }
}

}  // namespace synth
