#pragma once
// The voices of the two tunes and the effects. Each renders one note into a bus: start and length
// in seconds, pitch as a MIDI note number (fractional for glides), velocity in [0, 1].
#include "Dsp.h"

namespace synth {

struct Note {
    double start;
    double length;
    double midi;
    double velocity;
    double pan = 0;
};

// Bright plucked lead: two detuned saws through a low pass whose cutoff falls after the attack.
void pluckLead(Bus& bus, const Note& n);
// Soft electric piano: two-operator FM with a short metallic tine on the attack.
void electricPiano(Bus& bus, const Note& n);
// Round bass: saw and sub sine under a gentle low pass.
void roundBass(Bus& bus, const Note& n);
// Wooden mallet: a sine with a quickly fading fourth harmonic.
void marimba(Bus& bus, const Note& n);
// Chiptune-like lead: a narrow pulse with delayed vibrato.
void pulseLead(Bus& bus, const Note& n);
// Glassy FM bell for fast arpeggios.
void glassBell(Bus& bus, const Note& n);
// Slow string pad of three detuned saws per note.
void stringPad(Bus& bus, const Note& n);
// Punchy octave bass: a pulse with a snappy filter envelope.
void octaveBass(Bus& bus, const Note& n);
// Brass stab for fanfares: saws whose filter opens with the attack.
void brass(Bus& bus, const Note& n);

// Drums: velocity in [0, 1], start in seconds.
void kick(Bus& bus, double start, double velocity);
void clap(Bus& bus, double start, double velocity, double pan);
void snare(Bus& bus, double start, double velocity, double pan);
void closedHat(Bus& bus, double start, double velocity, double pan);
void openHat(Bus& bus, double start, double velocity, double pan);
void shaker(Bus& bus, double start, double velocity, double pan);
void crash(Bus& bus, double start, double velocity, double pan);
// A rising noise swell that leads into a new section, ending at start + length.
void riser(Bus& bus, double start, double length, double velocity);

}  // namespace synth
