#!/usr/bin/env bash
# Re-makes the game's two bitmap fonts from scratch:
#   assets/fonts/pt_sansBM.json + .png   PT Sans Regular, 64 px (body texts, Latin and Cyrillic)
#   assets/fonts/bangersBM.json + .png   Bangers, 80 px (display figures; the font has no Cyrillic)
# and copies each font's licence beside them. The font files come from the npm registry at pinned
# versions and are thrown away afterwards: the game loads only the baked atlases.
#
# usage: tools/fontbake/bake.sh [--preview DIR]    (DIR receives a sample line drawn from each atlas)
set -euo pipefail

PTSANS_PACKAGE="@expo-google-fonts/pt-sans@0.4.1"   # the OFL build of PT Sans, full TrueType file
BANGERS_PACKAGE="@fontsource/bangers@5.3.0"

# What the game's texts may use. ASCII and the Russian alphabet must be present in PT Sans; the rest is
# baked where the font has it and reported where it has not.
GLYPHS="32-126,0x400-0x45F"
GLYPHS+=",0xAB,0xBB,0x2014,0x2013,0x2026,0x2116,0xB0,0xD7,0x2022"   # « » — – … № ° × •
GLYPHS+=",0x2019,0x2018,0x201C,0x201D,0x201A,0x201E"                # ’ ‘ “ ” ‚ „
GLYPHS+=",0x20AC,0x20BD,0xA9,0x2122,0xBD,0xBC,0xBE"                 # € ₽ © ™ ½ ¼ ¾
GLYPHS+=",0x2192,0x2190,0x2191,0x2193,0x2713"                       # → ← ↑ ↓ ✓
RUSSIAN="0x401,0x410-0x44F,0x451"
SAMPLE='Tallyhaven 1234567890 $ Добро пожаловать! Ёё «»'

preview_dir=""
while [ $# -gt 0 ]; do
    case "$1" in
        --preview) preview_dir="${2:?--preview needs a folder}"; shift 2 ;;
        *) echo "usage: $0 [--preview DIR]" >&2; exit 2 ;;
    esac
done

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
root="$(cd "$here/../.." && pwd)"
out="$root/assets/fonts"

# --- what the baker needs, installed only when missing ---
packages=(build-essential cmake pkg-config libfreetype-dev libsdl2-dev libsdl2-image-dev nlohmann-json3-dev)
source "$root/tools/packages.sh"
mapfile -t missing < <(not_installed "${packages[@]}")
command -v npm >/dev/null || missing+=(npm)
install_packages "${missing[@]}"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# --- the fonts ---
fetch() {  # fetch PACKAGE DIR: unpacks the npm package into DIR
    local tarball
    tarball="$(cd "$work" && npm pack --silent "$1" | tail -n 1)"
    mkdir -p "$2"
    tar -xzf "$work/$tarball" -C "$2" --strip-components=1
}
fetch "$PTSANS_PACKAGE" "$work/ptsans"
fetch "$BANGERS_PACKAGE" "$work/bangers"
ptsans_font="$work/ptsans/400Regular/PTSans_400Regular.ttf"
ptsans_licence="$work/ptsans/LICENSE_FONT"
bangers_files="$work/bangers/files"
bangers_licence="$work/bangers/LICENSE"
for f in "$ptsans_font" "$ptsans_licence" "$bangers_files/bangers-latin-400-normal.woff2" \
         "$bangers_files/bangers-latin-ext-400-normal.woff2" "$bangers_licence"; do
    [ -f "$f" ] || { echo "bake.sh: the package no longer holds ${f#"$work"/}" >&2; exit 1; }
done
# The atlases may only ship under the licence LICENSES.md names.
for l in "$ptsans_licence" "$bangers_licence"; do
    grep -q "SIL Open Font License, Version 1.1" "$l" ||
        { echo "bake.sh: ${l#"$work"/} is not the SIL Open Font License 1.1" >&2; exit 1; }
done

# --- the baker ---
cmake -S "$here" -B "$work/build" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$work/build" -j 4 >/dev/null
fontbake="$work/build/fontbake"

# --- bake, check, copy the licences ---
mkdir -p "$out"
"$fontbake" bake --font "$ptsans_font" --size 64 --face "PT Sans" --chars "$GLYPHS" --out "$out/pt_sansBM"
# Bangers comes split by script; latin-ext adds the rouble sign.
"$fontbake" bake --font "$bangers_files/bangers-latin-400-normal.woff2" \
    --font "$bangers_files/bangers-latin-ext-400-normal.woff2" \
    --size 80 --face "Bangers" --chars "$GLYPHS" --out "$out/bangersBM"

"$fontbake" check "$out/pt_sansBM" --require "32-126,$RUSSIAN" --want "$GLYPHS"
"$fontbake" check "$out/bangersBM" --require "32-126" --want "$GLYPHS"

sed '1s/^\xEF\xBB\xBF//' "$ptsans_licence" >"$out/OFL-PTSans.txt"
cp "$bangers_licence" "$out/OFL-Bangers.txt"

if [ -n "$preview_dir" ]; then
    mkdir -p "$preview_dir"
    "$fontbake" preview "$out/pt_sansBM" --text "$SAMPLE" --sizes 64,40,28,19 --out "$preview_dir/pt_sansBM.png"
    "$fontbake" preview "$out/bangersBM" --text "$SAMPLE" --sizes 80,40,28 --out "$preview_dir/bangersBM.png"
fi

for f in pt_sansBM.json pt_sansBM.png bangersBM.json bangersBM.png; do
    size="$(stat -c %s "$out/$f")"
    printf '%-16s %8d bytes\n' "$f" "$size"
    # The atlases ship inside the game: a bake that grows past this needs a look, not a commit.
    [ "$size" -lt 1048576 ] || { echo "bake.sh: $f is 1 MB or more" >&2; exit 1; }
done
