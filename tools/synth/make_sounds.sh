#!/usr/bin/env bash
# Rebuilds the game's ten sounds from scratch: builds the synthesiser, renders WAVs into a temporary
# folder and encodes them as Ogg Vorbis into assets/sounds/. Only the .ogg files are kept. The
# render and the stream serial number are fixed, so a rebuild gives the same files byte for byte.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
out="$here/../../assets/sounds"

source "$here/../packages.sh"
command -v oggenc > /dev/null || install_packages vorbis-tools

make -C "$here" -j 4 --no-print-directory synth
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
"$here/synth" "$work"

mkdir -p "$out"
declare -A titles=([music_coldline]="Coldline" [music_fractal]="Fractal")
for wav in "$work"/*.wav; do
    name="$(basename "$wav" .wav)"
    title="${titles[$name]:-$name}"
    oggenc --quiet -q 4 --serial 70516 -t "$title" -a "Tallyhaven sound team" -c "comment=made with tools/synth for Tallyhaven" -o "$out/$name.ogg" "$wav"
done
ls -l "$out"/*.ogg
