#!/usr/bin/env bash
# `make web`: builds the browser version into build-web/ with Debian's emscripten. Nothing is
# downloaded: emscripten's system libraries are built once into build-web/.work/emcache (its own
# cache, not the read-only one of the package), the sounds are rendered by our synthesiser and
# encoded as MP3, which every current phone browser plays.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
out="$root/build-web"
work="$out/.work"
jobs="${JOBS:-$(nproc)}"
mkdir -p "$work/include" "$work/assets" "$work/sounds" "$out/sounds" "$out/icons"

# Emscripten's own cache in the build folder, filled on the first build (offline: the libraries
# are built from the sources the package ships). Debian's node finds acorn through NODE_PATH.
export EM_CACHE="$work/emcache"
export EM_FROZEN_CACHE=""
export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"

# Header-only libraries without the rest of /usr/include, which would shadow emscripten's libc.
ln -sfn /usr/include/nlohmann "$work/include/nlohmann"

# The assets the game reads through its file system: fonts, pictures, the music credits.
rm -rf "$work/assets"
mkdir -p "$work/assets/sounds"
cp -r "$root/assets/fonts" "$root/assets/pictures" "$work/assets/"
cp "$root/assets/sounds/credits.json" "$work/assets/sounds/"
# The about page the sponsor logo opens (credits and licences), beside the game, with the font
# licences it links to.
mkdir -p "$out/fonts"
cp "$root/assets/about.html" "$out/about.html"
cp "$root/assets/fonts/OFL-PTSans.txt" "$root/assets/fonts/OFL-Bangers.txt" "$out/fonts/"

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
for wav in "$work/sounds/"*.wav; do
    name="$(basename "$wav" .wav)"
    [ -f "$out/sounds/$name.mp3" ] && continue
    # Music at a joint-stereo VBR of about 130 kbit/s, effects a little higher for their attacks.
    quality=5
    case "$name" in sound_*) quality=3 ;; esac
    lame --quiet --noreplaygain -V "$quality" --tt "$name" --ta "Tallyhaven sound team" \
        --tc "made with tools/synth for Tallyhaven" "$wav" "$out/sounds/$name.mp3" &
done
wait

emcmake cmake -S "$root" -B "$work/cmake" -DCMAKE_BUILD_TYPE=Release \
    -DWEB_ASSETS="$work/assets" -DWEB_INCLUDE="$work/include" > "$work/configure.log"
cmake --build "$work/cmake" -j "$jobs"
cp "$work/cmake/tallyhaven.js" "$work/cmake/tallyhaven.wasm" "$work/cmake/tallyhaven.data" "$out/"
python3 "$root/web/pack.py" "$root/web" "$out"
