#!/usr/bin/env bash
# `make web`: builds the browser version into build-web/ with Debian's emscripten. Nothing is
# downloaded: emscripten's system libraries are built once into build-web/.work/emcache (its own
# cache, not the read-only one of the package), the sounds are rendered by our synthesiser and
# encoded as MP3, which every current phone browser plays, and the pictures are made WebP by our
# picture tools (tools/pictures/webp.py) from the same PNGs the desktop game loads.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
out="$root/build-web"
work="$out/.work"
jobs="${JOBS:-$(nproc)}"
mkdir -p "$work/include" "$work/assets" "$work/sounds" "$out/sounds" "$out/icons" "$out/pictures" "$out/fonts"

# Emscripten's own cache in the build folder, filled on the first build (offline: the libraries
# are built from the sources the package ships). Debian's node finds acorn through NODE_PATH.
export EM_CACHE="$work/emcache"
export EM_FROZEN_CACHE=""
export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"

# Header-only libraries without the rest of /usr/include, which would shadow emscripten's libc.
ln -sfn /usr/include/nlohmann "$work/include/nlohmann"

# The assets the game reads through its file system: the fonts' glyph tables, the music credits.
# Their pictures (the font pages among them) are files of their own, which the page fetches.
rm -rf "$work/assets"
mkdir -p "$work/assets/sounds" "$work/assets/fonts"
cp "$root/assets/fonts/"*.json "$work/assets/fonts/"
cp "$root/assets/sounds/credits.json" "$work/assets/sounds/"
# The about page the sponsor logo opens (credits and licences), beside the game, with the font
# licences it links to.
mkdir -p "$out/fonts"
cp "$root/assets/about.html" "$out/about.html"
cp "$root/assets/fonts/OFL-PTSans.txt" "$root/assets/fonts/OFL-Bangers.txt" "$out/fonts/"

# The pictures as WebP, lossless or, where the eye cannot tell, lossy; the font pages lossless.
# Only what changed is encoded again.
python3 "$root/tools/pictures/webp.py" --out "$out/pictures" --jobs "$jobs" "$root/assets/pictures/"*.png \
    > "$work/pictures.json"
python3 "$root/tools/pictures/webp.py" --lossless --out "$out/fonts" --jobs "$jobs" "$root/assets/fonts/"*.png \
    > "$work/fonts.json"
# The loading screen's coin is drawn inside the page (web/icons/loading-coin.svg): no picture of
# its own any more.
rm -f "$out/icons/icon-192.webp"
# Pictures the assets no longer have.
for f in "$out/pictures/"*.webp "$out/fonts/"*.webp; do
    [ -e "$f" ] || continue
    name="$(basename "$f" .webp)"
    [ -f "$root/assets/$(basename "$(dirname "$f")")/$name.png" ] || rm -f "$f" "$f.kind"
done

# The sounds, from the synthesiser's own output.
synth_sources=("$root"/tools/synth/*.cpp)
if [ ! -x "$work/synth" ] || [ -n "$(find "$root/tools/synth" -newer "$work/synth" -name '*.[ch]*' | head -1)" ]; then
    g++ -std=c++20 -O2 -o "$work/synth" "${synth_sources[@]}"
    rm -f "$work/sounds/"*.wav
fi
if [ -z "$(ls "$work/sounds/"*.wav 2>/dev/null)" ]; then
    "$work/synth" "$work/sounds" > /dev/null
    rm -f "$out/sounds/"*.mp3
fi
# The music for a phone's speaker: mono at 48 kbit/s and 24 kHz (a phone's speaker gives nothing
# above 10 kHz, nor stereo); the effects, small as they are, keep a VBR of about 160 kbit/s for
# their attacks. A change of these settings encodes everything again.
encoding="music: -m m --resample 24 --abr 48; effects: -V 3"
if [ "$(cat "$out/sounds/.encoding" 2>/dev/null)" != "$encoding" ]; then
    rm -f "$out/sounds/"*.mp3
fi
for wav in "$work/sounds/"*.wav; do
    name="$(basename "$wav" .wav)"
    [ -f "$out/sounds/$name.mp3" ] && continue
    settings=(-V 3)
    case "$name" in music_*) settings=(-m m --resample 24 --abr 48) ;; esac
    lame --quiet --noreplaygain "${settings[@]}" --tt "$name" --ta "Tallyhaven sound team" \
        --tc "made with tools/synth for Tallyhaven" "$wav" "$out/sounds/$name.mp3" &
done
wait
echo "$encoding" > "$out/sounds/.encoding"

# Built for size (-Os) with inlining: this emscripten turns inlining off at -Os, which left even a
# vector's size() a call and made the start's work several times slower than it need be; with it
# the code is an eighth smaller than at -O2 at the same start and frame times within the noise of
# `make bench-web`. -Oz was smaller still but slower per frame.
emcmake cmake -S "$root" -B "$work/cmake" -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS_RELEASE="-Os -finline-functions -DNDEBUG" \
    -DWEB_ASSETS="$work/assets" -DWEB_INCLUDE="$work/include" > "$work/configure.log"
cmake --build "$work/cmake" -j "$jobs"
cp "$work/cmake/tallyhaven.js" "$work/cmake/tallyhaven.wasm" "$work/cmake/tallyhaven.data" "$out/"
python3 "$root/web/pack.py" "$root/web" "$out" "$work/pictures.json" "$work/fonts.json"
