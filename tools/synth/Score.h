#pragma once
// Reading the tunes as they are written in Songs.cpp: melodies as "pitch:beats" tokens in bars of
// four beats, chords as symbols, and voicing the chords so that each moves as little as it can.
#include <functional>
#include <string>
#include <vector>

#include "Instruments.h"

namespace synth {

struct ScoreNote {
    double beat;   // from the start of the phrase
    double beats;  // written length
    int midi;
};

// "C#5" -> 73. Middle C is C4 = 60.
int parsePitch(const std::string& name);
// "D5:.5 B4:.5 r:1 ... | ..." : bars are separated by '|' and must each hold exactly four beats,
// so a slip in the tables is caught when the tool runs instead of heard as a lurch.
std::vector<ScoreNote> parseMelody(const std::string& text);

struct Chord {
    int root;                    // pitch class 0..11
    std::vector<int> intervals;  // from the root, ascending
};
// "G", "Em", "D7", "Bm", "Fmaj7", "Dsus4", "Cadd9".
Chord parseChord(const std::string& symbol);
std::vector<Chord> parseChords(const std::string& text);

// Close-position voicing of the chord inside [low, high], nearest to the previous voicing.
std::vector<int> voiceChord(const Chord& chord, const std::vector<int>& previous, int low, int high);
// The root at or above low.
int bassPitch(const Chord& chord, int low);
// Ascending chord tones starting at or above low.
std::vector<int> chordTones(const Chord& chord, int low, int count);

// Places notes and drum hits of one tune on its beat grid, with a little human timing.
class Arranger {
  public:
    using Voice = std::function<void(Bus&, const Note&)>;
    using Hit = std::function<void(Bus&, double start, double velocity)>;

    explicit Arranger(double bpm);
    double beatSeconds() const { return beat; }
    double at(int bar, double beatInBar) const { return (bar * 4 + beatInBar) * beat; }

    // Plays a melody written in the table format from the start of bar.
    void melody(Bus& bus, const Voice& voice, int bar, const std::string& text, double velocity,
                int transpose = 0, double pan = 0, double legato = 0.92);
    void note(Bus& bus, const Voice& voice, int bar, double beatInBar, double beats, int midi,
              double velocity, double pan = 0);
    // Sixteen steps per bar: '.' rests, '1'..'9' play at that ninth of full velocity, 'x' at full.
    void pattern(Bus& bus, const Hit& hit, int bar, const std::string& steps, double velocity = 1.0);

  private:
    double jitter(double amount);
    double beat;
    std::uint64_t seed = 0x7A11;
};

}  // namespace synth
