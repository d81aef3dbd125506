#pragma once
// What happens to a mix after the instruments: space, echo, level, and the file on disk.
#include <string>

#include "Dsp.h"

namespace synth {

// A small stereo hall: parallel damped combs into series all-passes, one set per side.
// size scales the room (1 = medium hall), damping in [0, 1] darkens the tail.
Bus reverb(const Bus& in, double size, double damping, double tailSeconds);

// Tempo-synced echo that bounces between left and right.
Bus pingPongDelay(const Bus& in, double delaySeconds, double feedback, double lowpassHz, double tailSeconds);

// Removes any DC offset and sub-sonic rumble (first-order high pass at about 20 Hz).
void dcBlock(Bus& bus);

// Transparent look-ahead peak limiter: the gain drops ahead of each peak and recovers slowly, so the
// output never exceeds the ceiling and does not pump on single hits.
void limit(Bus& bus, double ceilingDb, double lookaheadMs, double releaseMs);

// Scales the whole bus so its sample peak sits at peakDb.
void normalizePeak(Bus& bus, double peakDb);
// Scales the whole bus so its RMS (both sides) sits at rmsDb.
void normalizeRms(Bus& bus, double rmsDb);

// Cuts the bus to the given length with a raised-cosine fade in and fade out, starting and ending
// on exact silence.
void trimAndFade(Bus& bus, double lengthSeconds, double fadeInSeconds, double fadeOutSeconds);

// 44.1 kHz 16-bit stereo PCM, with triangular dither.
void writeWav(const Bus& bus, const std::string& path);

double peakDb(const Bus& bus);
double rmsDb(const Bus& bus);

}  // namespace synth
