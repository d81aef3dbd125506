#!/usr/bin/env bash
# The desktop icons in the hicolor sizes, made from the game's own app icon (the golden coin on the
# evening sky that tools/pictures/app_icon.py draws for the browser build), so every launcher shows
# the same picture. Rerun after the app icon changes; the results are committed.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
source="$root/web/icons/icon-512.png"
for size in 16 24 32 48 64 128 256 512; do
    convert "$source" -filter Lanczos -resize "${size}x${size}" -strip "PNG32:$root/packaging/icons/${size}.png"
done
