#pragma once
#include "Dsp.h"

namespace synth {

// The eight short effects of the game, each finished: peak at about -1 dBFS, silent at both ends.
Bus cashRegister();   // drawer rattle and thunk, then a bright bell "ching"
Bus click1();         // button press: a crisp tick with a little body
Bus click2();         // business-row tap, heard constantly: a soft rounded "tup"
Bus click4();         // panel close: a short swish into a wooden knock
Bus levelUpSimple();  // a quick rising major arpeggio
Bus levelUpHigh();    // a brass pickup into a high chord with glockenspiel sparkle
Bus activate();       // a resonant sweep rising into a chime
Bus deactivate();     // a resonant sweep falling away

}  // namespace synth
