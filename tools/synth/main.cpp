// Writes the game's ten sounds as WAV files: synth OUTPUT_DIR [STEM_DIR]
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "Effects.h"
#include "Mastering.h"
#include "Songs.h"

// Renders the sounds in table order, writes each to OUTPUT_DIR and prints its length and levels.
// Exits with 2 on a wrong argument count and 1 when an exception ends the run.
int main(int argc, char** argv) {
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr, "usage: %s OUTPUT_DIR [STEM_DIR]\n", argv[0]);
        return 2;
    }
    const std::string dir = argv[1];
    // Has to happen before the loop below, since the tunes consult it while they render.
    if (argc == 3) synth::stemDirectory = argv[2];
    // Holds functions, not results, so a sound is rendered only when the loop reaches it; the
    // string becomes the file name, as in music_fractal.wav.
    const std::vector<std::pair<std::string, std::function<synth::Bus()>>> sounds = {
        {"music_coldline", synth::coldline},
        {"music_fractal", synth::fractal},
        {"sound_cashRegister", synth::cashRegister},
        {"sound_click1", synth::click1},
        {"sound_click2", synth::click2},
        {"sound_click4", synth::click4},
        {"sound_levelUpSimple", synth::levelUpSimple},
        {"sound_levelUpSHigh", synth::levelUpHigh},
        {"sound_activate", synth::activate},
        {"sound_deactivate", synth::deactivate},
    };
    try {
        for (const auto& [name, make] : sounds) {
            const synth::Bus bus = make();
            synth::writeWav(bus, dir + "/" + name + ".wav");
            std::printf("%-22s %6.2f s  peak %6.2f dBFS  rms %6.2f dBFS\n", name.c_str(),
                        static_cast<double>(bus.size()) / synth::SAMPLE_RATE, synth::peakDb(bus),
                        synth::rmsDb(bus));
        }
    } catch (const std::exception& e) {
        // Files finished before the exception stay on disk; later table entries are not rendered.
        std::fprintf(stderr, "synth: %s\n", e.what());
        return 1;
    }
    return 0;
}
