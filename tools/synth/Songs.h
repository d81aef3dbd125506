#pragma once
#include <string>

#include "Dsp.h"

namespace synth {

// When set, each tune also writes its instrument groups there (name_group.wav), before mixing, for
// measuring the balance of the mix.
inline std::string stemDirectory;

// "Coldline": G major, 120 beats a minute; plucked lead, electric piano, round bass, marimba, claps.
Bus coldline();
// "Fractal": C major, 126 beats a minute; pulse lead with echo, glass-bell arpeggios, strings,
// octave bass, four-on-the-floor kick with snare and shaker.
Bus fractal();

}  // namespace synth
