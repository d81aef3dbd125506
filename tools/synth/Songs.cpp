/*
 * Composes two complete tunes and returns each as a mastered stereo bus. Both follow one path: the
 * tables are parsed, the melodies go onto their buses first, then a loop over the bars adds
 * chords, bass, figures and drums according to the section. Each group has its own bus, so it can
 * be saved as a stem and weighted in the mix, where the wet effects join in before master. One
 * Arranger serves a whole tune, so the order of calls also decides the jitter.
 */
#include "Songs.h"

#include "Instruments.h"
#include "Mastering.h"
#include "Score.h"

namespace synth {

namespace {

// Both tunes: intro (4 bars), A (8), A again with a counter line (8), B (8), A' (8) and one bar that
// lands on the tonic. They start on the tonic at once and end on it with a short ring, so either
// can follow the other.
enum class Section { Intro, A, A2, B, APrime, Landing };

// Bars count from 0. The melody calls in both tunes start at 4, 12, 20 and 28, so a changed limit
// here needs the same change there.
Section sectionOf(int bar) {
    if (bar < 4) return Section::Intro;
    if (bar < 12) return Section::A;
    if (bar < 20) return Section::A2;
    if (bar < 28) return Section::B;
    if (bar < 36) return Section::APrime;
    return Section::Landing;
}
// Must equal the last limit in sectionOf. The loops run up to and including this bar, so each
// chord table needs 37 entries.
constexpr int LANDING_BAR = 36;

// The order counts. An offset would add to the measured RMS and use up headroom, so it goes first.
// Setting the RMS can push peaks up, so the limiter follows, and the final RMS may land under the
// target. Trimming comes last, so the fades act on finished levels.
Bus master(Bus mix, double lengthSeconds) {
    dcBlock(mix);
    normalizeRms(mix, -15.5);
    limit(mix, -2.0, 4.0, 150.0);
    trimAndFade(mix, lengthSeconds, 0.004, 1.4);
    return mix;
}

// Does nothing while no folder is set. Stems are the raw buses, before mix weights, reverb and
// mastering, so they do not simply add up to the finished tune.
void writeStems(const std::string& tune, const std::vector<std::pair<std::string, const Bus*>>& stems) {
    if (stemDirectory.empty()) return;
    for (const auto& [name, bus] : stems) writeWav(*bus, stemDirectory + "/" + tune + "_" + name + ".wav");
}

// Binds a fixed pan so that a drum fits Arranger::Hit, which has no place for one. kick takes no
// pan and gets a plain lambda in each tune instead.
Arranger::Hit panned(void (*drum)(Bus&, double, double, double), double pan) {
    return [drum, pan](Bus& b, double t, double v) { drum(b, t, v, pan); };
}

}  // namespace

// At 120 beats per minute a bar lasts 2 s, so the 37 bars end at 74 s and the result is 74.6 s
// long, with the fade out starting at 73.2 s.
Bus coldline() {
    Arranger a(120);
    Bus lead, keys, bass, mallet, kicks, drums;
    // One symbol per bar: 4 + 8 + 8 + 8 + 8 + 1. The loop below indexes this by bar without a
    // check.
    const auto chords = parseChords(
        "G Em C D | "
        "G D Em C G D C D | "
        "G D Em C G D C D | "
        "C D Bm Em Am D C D | "
        "G D Em C G D C D | "
        "G");

    const std::string melodyA =
        "D5:.5 B4:.5 G4:.5 B4:.5 D5:1 E5:.5 D5:.5 | A4:1 F#4:.5 A4:.5 D5:1.5 r:.5 | "
        "B4:.5 G4:.5 E4:.5 G4:.5 B4:1 C5:.5 B4:.5 | C5:1 B4:.5 A4:.5 G4:1 r:1 | "
        "D5:.5 B4:.5 G4:.5 B4:.5 D5:1 G5:1 | F#5:.5 E5:.5 D5:.5 A4:.5 D5:1.5 r:.5 | "
        "E5:1 D5:.5 C5:.5 B4:.5 C5:.5 E5:1 | D5:1.5 C5:.5 B4:.5 A4:.5 F#4:1";
    const std::string melodyB =
        "E5:1.5 D5:.5 C5:1 G4:1 | F#4:.5 A4:.5 D5:1 E5:.5 F#5:1.5 | "
        "F#5:1 D5:.5 B4:.5 D5:1 F#5:1 | G5:1.5 F#5:.5 E5:1 B4:1 | "
        "C5:1.5 E5:.5 A5:1 G5:.5 E5:.5 | F#5:1.5 E5:.5 D5:1 A4:1 | "
        "G4:.5 A4:.5 C5:.5 E5:.5 G5:1 E5:1 | A5:2 F#5:1 E5:1";
    // A' climbs to the octave instead of falling back, so the landing bar resolves upwards.
    const std::string melodyAPrime =
        "D5:.5 B4:.5 G4:.5 B4:.5 D5:1 E5:.5 D5:.5 | A4:1 F#4:.5 A4:.5 D5:1.5 r:.5 | "
        "B4:.5 G4:.5 E4:.5 G4:.5 B4:1 C5:.5 B4:.5 | C5:1 B4:.5 A4:.5 G4:1 r:1 | "
        "D5:.5 B4:.5 G4:.5 B4:.5 D5:1 G5:1 | F#5:.5 E5:.5 D5:.5 A4:.5 D5:1.5 r:.5 | "
        "E5:1 D5:.5 C5:.5 B4:.5 C5:.5 E5:1 | D5:1 E5:.5 F#5:.5 A5:1 F#5:1";

    a.melody(lead, pluckLead, 4, melodyA, 0.8);
    a.melody(lead, pluckLead, 12, melodyA, 0.85);
    a.melody(lead, pluckLead, 20, melodyB, 0.85);
    a.melody(lead, pluckLead, 28, melodyAPrime, 0.9);
    // The marimba doubles the tune 12 semitones up, D5 (74) becoming D6 (86). Each call draws its
    // own jitter, so the two can lie a few milliseconds apart.
    a.melody(mallet, marimba, 28, melodyAPrime, 0.45, 12, 0.2);
    // The last note of the table is F#5, a semitone below this G5. The marimba's G6 is spelled
    // out, since note does not transpose.
    a.note(lead, pluckLead, LANDING_BAR, 0, 3, parsePitch("G5"), 0.9);
    a.note(mallet, marimba, LANDING_BAR, 0, 3, parsePitch("G6"), 0.5, 0.2);

    const auto kickHit = [](Bus& b, double t, double v) { kick(b, t, v); };
    const auto clapHit = panned(clap, 0.05);
    const auto hatHit = panned(closedHat, 0.3);
    const auto openHit = panned(openHat, 0.3);
    const auto crashHit = panned(crash, -0.3);

    // Must live outside the loop: it is empty for bar 0, which gets a central voicing, and each
    // later bar moves on from the one before.
    std::vector<int> voicing;
    for (int bar = 0; bar <= LANDING_BAR; ++bar) {
        const Chord& chord = chords[static_cast<std::size_t>(bar)];
        // G comes out as 59 62 67 and the Em of the next bar as 59 64 67, so just one voice moves.
        voicing = voiceChord(chord, voicing, 55, 74);
        const Section s = sectionOf(bar);
        const int root = bassPitch(chord, 36);
        // True for bars 3, 11, 19, 27 and 35, the last bar before each change of section.
        const bool lastOfSection = bar % 8 == 3 && bar < LANDING_BAR;

        // Keys: held chords in the intro, a bouncing comp in the A sections, long chords in B.
        auto chordHit = [&](double beat, double beats, double v) {
            // A light strum: each voice starts 0.012 beats, or 6 ms, after the one below it and
            // sits 0.2 further across, so a triad lies at -0.3, -0.1 and 0.1.
            for (std::size_t k = 0; k < voicing.size(); ++k)
                a.note(keys, electricPiano, bar, beat + 0.012 * static_cast<double>(k), beats, voicing[k], v,
                       -0.3 + 0.2 * static_cast<double>(k));
        };
        switch (s) {
            case Section::Intro:
                chordHit(0, 3.9, 0.55 + 0.06 * bar);
                break;
            case Section::A:
            case Section::A2:
            case Section::APrime:
                // Each chord stops short of the next hit, the first at 1.4 before the second at
                // 1.5, and these gaps give the comp its bounce.
                chordHit(0, 1.4, 0.72);
                chordHit(1.5, 0.45, 0.55);
                chordHit(2.5, 0.9, 0.64);
                chordHit(3.5, 0.45, 0.55);
                break;
            case Section::B:
                chordHit(0, 1.9, 0.7);
                chordHit(2, 1.9, 0.62);
                break;
            case Section::Landing:
                chordHit(0, 3.5, 0.8);
                break;
        }

        // Bass.
        switch (s) {
            case Section::Intro:
                if (bar >= 2) a.note(bass, roundBass, bar, 0, 3.6, root, 0.7);
                break;
            case Section::A:
            case Section::A2:
            case Section::APrime:
                a.note(bass, roundBass, bar, 0, 0.75, root, 0.9);
                a.note(bass, roundBass, bar, 1.5, 0.45, root, 0.7);
                a.note(bass, roundBass, bar, 2, 0.75, root, 0.85);
                // The fifth and then the octave climb towards the next bar: over G, 50 and 55
                // after the root at 43.
                a.note(bass, roundBass, bar, 3, 0.45, root + 7, 0.7);
                a.note(bass, roundBass, bar, 3.5, 0.45, root + 12, 0.75);
                break;
            case Section::B:
                a.note(bass, roundBass, bar, 0, 1.4, root, 0.9);
                a.note(bass, roundBass, bar, 1.5, 0.45, root, 0.7);
                a.note(bass, roundBass, bar, 2, 1.4, root, 0.85);
                a.note(bass, roundBass, bar, 3.5, 0.45, root + 7, 0.7);
                break;
            case Section::Landing:
                a.note(bass, roundBass, bar, 0, 3.4, root, 0.9);
                break;
        }

        // Marimba: a rolling line of chord tones under the intro, the second A, B and A'.
        if (s != Section::A && s != Section::Landing) {
            // These index the five tones fetched below, so a value above 4 would read past the
            // end.
            static const int upDown[] = {0, 1, 2, 3, 4, 3, 2, 1};
            static const int skipping[] = {0, 2, 1, 3, 2, 4, 3, 1};
            const auto tones = chordTones(chord, 67, 5);
            // Held back in A', where the marimba already doubles the melody. The intro swells from
            // 0.3 to 0.45.
            const double v = s == Section::Intro ? 0.3 + 0.05 * bar : s == Section::APrime ? 0.32 : 0.42;
            for (int k = 0; k < 8; ++k) {
                const int idx = s == Section::B ? skipping[k] : upDown[k];
                a.note(mallet, marimba, bar, 0.5 * k, 0.45, tones[static_cast<std::size_t>(idx)], v,
                       k % 2 ? 0.45 : -0.45);
            }
        }

        // Drums.
        switch (s) {
            case Section::Intro:
                if (bar >= 2) a.pattern(drums, hatHit, bar, "2.4.2.4.2.4.3.5.");
                if (bar == 3) {
                    a.pattern(kicks, kickHit, bar, "x.......x.......");
                    // Steps 12 to 15 are the last beat: a clap roll that rises from 5/9 to full
                    // velocity into bar 4.
                    a.pattern(drums, clapHit, bar, "............5679");
                }
                break;
            case Section::A:
            case Section::A2:
            case Section::APrime:
                // A has the plainest groove. A2 and A' add a softer kick on step 14, extra hats
                // and an open hat in odd bars.
                a.pattern(kicks, kickHit, bar, s == Section::A ? "x.....x.x......." : "x.....x.x.....5.");
                a.pattern(drums, clapHit, bar, lastOfSection ? "....x.......5789" : "....x.......x...");
                a.pattern(drums, hatHit, bar, s == Section::A ? "3.7.3.7.3.7.3.7." : "3.7.3.753.7.3.75");
                if (s != Section::A && bar % 2 == 1) a.pattern(drums, openHit, bar, "..............6.");
                break;
            case Section::B:
                // B thins out the kick and the closed hat and puts open hats on the off-beat
                // eighths, steps 2, 6, 10 and 14.
                a.pattern(kicks, kickHit, bar, "x.......x.....4.");
                a.pattern(drums, clapHit, bar, lastOfSection ? "....x.......5789" : "....x.......x...");
                a.pattern(drums, hatHit, bar, "3...3...3...3...");
                a.pattern(drums, openHit, bar, "..6...6...6...6.");
                break;
            case Section::Landing:
                a.pattern(kicks, kickHit, bar, "x...............");
                break;
        }
        // A crash marks the first bar of each section after the intro, at 6/9 in bars 4 and 36 and
        // at full in the others.
        if (bar == 4 || bar == 12 || bar == 20 || bar == 28 || bar == LANDING_BAR)
            a.pattern(drums, crashHit, bar,
                      bar == 4 || bar == LANDING_BAR ? "6..............." : "x...............");
        // The riser spans the whole bar, so it ends where the crash of bar 20 or 28 starts.
        if (bar == 19 || bar == 27) riser(drums, a.at(bar, 0), a.at(bar + 1, 0) - a.at(bar, 0), 0.8);
    }

    writeStems("coldline", {{"lead", &lead},
                            {"keys", &keys},
                            {"bass", &bass},
                            {"mallet", &mallet},
                            {"kick", &kicks},
                            {"drums", &drums}});
    Bus mix;
    // Balanced by measured loudness: melody on top, bass and kick just under it, the kit and the
    // marimba behind.
    mix.mix(lead, 1.0);
    mix.mix(keys, 0.75);
    mix.mix(bass, 1.4);
    mix.mix(mallet, 1.0);
    mix.mix(kicks, 0.55);
    mix.mix(drums, 1.2);
    // The reverb gets its own balance. Bass and kicks are left out, so the low end stays dry.
    Bus send;
    send.mix(lead, 0.6);
    send.mix(keys, 0.55);
    send.mix(mallet, 1.0);
    send.mix(drums, 0.18);
    // reverb returns no dry signal, so its output is added to the mix rather than replacing it.
    mix.mix(reverb(send, 0.55, 0.45, 3.0), 0.35);
    // The landing chord rings for a bar and fades within a moment after it, so the next tune follows
    // without a gap.
    return master(std::move(mix), a.at(LANDING_BAR + 1, 0) + 0.6);
}

// At 126 beats per minute a bar lasts about 1.905 s, so the 37 bars take about 70.5 s and the
// result about 71.1 s.
Bus fractal() {
    Arranger a(126);
    Bus lead, pad, bass, bells, kicks, drums;
    const auto chords = parseChords(
        "C Am F G | "
        "C G Am F C G F G | "
        "C G Am F C G F G | "
        "F G Em Am Dm G F G | "
        "C G Am F C G F G | "
        "C");

    // The opening .75 lengths equal the echo time set in the mix, so the repeat of one note meets
    // the start of the next.
    const std::string melodyA =
        "E5:.75 G5:.75 E5:.5 C5:1 D5:.5 E5:.5 | D5:.75 B4:.75 G4:.5 B4:1 D5:1 | "
        "C5:.75 E5:.75 A5:.5 G5:1 E5:1 | F5:.75 E5:.75 C5:.5 A4:1.5 r:.5 | "
        "E5:.75 G5:.75 C6:.5 B5:.5 G5:.5 E5:1 | D5:.75 G5:.75 B5:.5 A5:1 G5:1 | "
        "A5:.75 G5:.75 F5:.5 E5:.5 F5:.5 A5:1 | G5:1.5 F5:.5 E5:.5 D5:.5 B4:1";
    const std::string melodyB =
        "A5:1 C6:1 A5:.5 G5:.5 F5:1 | G5:1 B5:1 G5:.5 F5:.5 D5:1 | "
        "E5:1 G5:1 B5:1.5 r:.5 | A5:1 G5:.5 E5:.5 C5:1 E5:1 | "
        "F5:1 A5:1 D6:1 C6:.5 A5:.5 | B5:1.5 A5:.5 G5:1 D5:1 | "
        "C5:.5 F5:.5 A5:.5 C6:.5 A5:1 F5:1 | G5:2 D5:.5 E5:.5 F5:.5 G5:.5";
    // A' steps down onto the tonic through the leading note.
    const std::string melodyAPrime =
        "E5:.75 G5:.75 E5:.5 C5:1 D5:.5 E5:.5 | D5:.75 B4:.75 G4:.5 B4:1 D5:1 | "
        "C5:.75 E5:.75 A5:.5 G5:1 E5:1 | F5:.75 E5:.75 C5:.5 A4:1.5 r:.5 | "
        "E5:.75 G5:.75 C6:.5 B5:.5 G5:.5 E5:1 | D5:.75 G5:.75 B5:.5 A5:1 G5:1 | "
        "A5:.75 G5:.75 F5:.5 E5:.5 F5:.5 A5:1 | G5:1 F5:.5 E5:.5 D5:1 B4:1";

    a.melody(lead, pulseLead, 4, melodyA, 0.75);
    a.melody(lead, pulseLead, 12, melodyA, 0.8);
    // In the second A the bells shadow the lead an octave up and far softer.
    a.melody(bells, glassBell, 12, melodyA, 0.35, 12, 0.25);
    a.melody(lead, pulseLead, 20, melodyB, 0.8);
    a.melody(lead, pulseLead, 28, melodyAPrime, 0.85);
    a.melody(lead, pulseLead, 28, melodyAPrime, 0.35, -12, -0.3);
    a.note(lead, pulseLead, LANDING_BAR, 0, 2.5, parsePitch("C5"), 0.85);

    const auto kickHit = [](Bus& b, double t, double v) { kick(b, t, v); };
    const auto snareHit = panned(snare, 0.0);
    const auto hatHit = panned(closedHat, -0.25);
    const auto openHit = panned(openHat, -0.25);
    const auto shakerHit = panned(shaker, 0.35);
    const auto crashHit = panned(crash, 0.3);

    // The arpeggio's motif (up two, back one) is repeated on each of its own steps: a pattern of
    // the pattern, hence the tune's name.
    static const int motif[] = {0, 1, 2, 1};

    std::vector<int> voicing;
    for (int bar = 0; bar <= LANDING_BAR; ++bar) {
        const Chord& chord = chords[static_cast<std::size_t>(bar)];
        voicing = voiceChord(chord, voicing, 57, 76);
        const Section s = sectionOf(bar);
        const int root = bassPitch(chord, 36);
        const bool lastOfSection = bar % 8 == 3 && bar < LANDING_BAR;
        // The first half of B, bars 20 to 23, has no kick. Bars 24 to 27 bring back the full beat.
        const bool breakdown = s == Section::B && bar < 24;

        const double padV = s == Section::Intro     ? 0.6
                            : s == Section::B       ? 0.75
                            : s == Section::Landing ? 0.7
                                                    : 0.5;
        // Four beats fill the bar, so each pad chord lasts until the next one begins. The landing
        // lets go after three.
        for (std::size_t k = 0; k < voicing.size(); ++k)
            a.note(pad, stringPad, bar, 0, s == Section::Landing ? 3.0 : 4.0, voicing[k], padV);

        // Glass bells: eighths in the first A, the self-similar sixteenths elsewhere.
        if (s != Section::Landing) {
            const auto tones = chordTones(chord, 72, 6);
            if (s == Section::A) {
                // The motif moves up one tone in the second half: 0 1 2 1, then 1 2 3 2.
                for (int k = 0; k < 8; ++k)
                    a.note(bells, glassBell, bar, 0.5 * k, 0.45,
                           tones[static_cast<std::size_t>(motif[k % 4] + (k / 4))], 0.3, k % 2 ? 0.5 : -0.5);
            } else {
                const double v = s == Section::Intro ? 0.22 + 0.07 * bar : breakdown ? 0.45 : 0.32;
                for (int k = 0; k < 16; ++k) {
                    // The outer motif shifts each group of four and the inner one runs within it:
                    // 0 1 2 1, 1 2 3 2, 2 3 4 3, 1 2 3 2. The highest index is 4, inside the six
                    // tones fetched.
                    const int idx = motif[k / 4] + motif[k % 4];
                    a.note(bells, glassBell, bar, 0.25 * k, 0.24, tones[static_cast<std::size_t>(idx)],
                           v * (k % 4 == 0 ? 1.0 : 0.8), k % 2 ? 0.55 : -0.55);
                }
            }
        } else {
            const auto tones = chordTones(chord, 72, 4);
            for (int k = 0; k < 4; ++k)
                a.note(bells, glassBell, bar, 0.25 * k, 2.5, tones[static_cast<std::size_t>(k)], 0.4,
                       -0.4 + 0.27 * k);
        }

        // Bass: octaves on every eighth, long notes in the intro and the breakdown.
        if (s == Section::Intro) {
            if (bar >= 2) a.note(bass, octaveBass, bar, 0, 3.5, root, 0.7);
        } else if (breakdown) {
            a.note(bass, octaveBass, bar, 0, 1.8, root, 0.75);
            a.note(bass, octaveBass, bar, 2, 1.8, root, 0.65);
        } else if (s == Section::Landing) {
            a.note(bass, octaveBass, bar, 0, 2.5, root, 0.85);
        } else {
            // Even eighths play the root, odd ones the octave above and softer: 36 and 48 for C.
            for (int k = 0; k < 8; ++k)
                a.note(bass, octaveBass, bar, 0.5 * k, 0.4, root + (k % 2 ? 12 : 0), k % 2 ? 0.7 : 0.9);
        }

        // Drums.
        if (s == Section::Intro) {
            if (bar >= 2) a.pattern(drums, shakerHit, bar, "2424242424242424");
            if (bar == 3) {
                a.pattern(kicks, kickHit, bar, "x...x...x...x...");
                a.pattern(drums, snareHit, bar, "............5679");
            }
        } else if (breakdown) {
            a.pattern(drums, shakerHit, bar, "2424242424242424");
            a.pattern(drums, snareHit, bar, "............6...");
        } else if (s == Section::Landing) {
            a.pattern(kicks, kickHit, bar, "x...............");
        } else {
            a.pattern(kicks, kickHit, bar, "x...x...x...x...");
            a.pattern(drums, snareHit, bar, lastOfSection ? "....x.......5789" : "....x.......x...");
            a.pattern(drums, hatHit, bar, "..5...5...5...5.");
            a.pattern(drums, shakerHit, bar, s == Section::A ? "2.3.2.3.2.3.2.3." : "1313131313131313");
            // This leaves bars 7, 15 and 31, the fourth of their sections. The bars that end in a
            // snare roll get no open hat.
            if (bar % 4 == 3 && !lastOfSection) a.pattern(drums, openHit, bar, "..............7.");
        }
        // In B the crash waits for bar 24, where the kick returns, and the riser across bar 23
        // leads into it.
        if (bar == 4 || bar == 12 || bar == 24 || bar == 28 || bar == LANDING_BAR)
            a.pattern(drums, crashHit, bar, bar == LANDING_BAR ? "6..............." : "x...............");
        if (bar == 23) riser(drums, a.at(bar, 0), a.at(bar + 1, 0) - a.at(bar, 0), 0.9);
    }

    writeStems("fractal", {{"lead", &lead},
                           {"pad", &pad},
                           {"bass", &bass},
                           {"bells", &bells},
                           {"kick", &kicks},
                           {"drums", &drums}});
    Bus mix;
    mix.mix(lead, 1.0);
    mix.mix(pad, 1.4);
    mix.mix(bass, 0.45);
    mix.mix(bells, 2.0);
    mix.mix(kicks, 0.6);
    mix.mix(drums, 0.7);
    // A dotted-eighth echo on the lead, bouncing left and right.
    mix.mix(pingPongDelay(lead, a.beatSeconds() * 0.75, 0.38, 3500, 2.0), 0.28);
    // Taken from the dry buses, so the repeats of the echo get no reverb. Bass and kicks stay out
    // here too.
    Bus send;
    send.mix(lead, 0.5);
    send.mix(pad, 1.0);
    send.mix(bells, 2.0);
    send.mix(drums, 0.08);
    mix.mix(reverb(send, 0.6, 0.4, 3.0), 0.32);
    return master(std::move(mix), a.at(LANDING_BAR + 1, 0) + 0.6);
}

}  // namespace synth
