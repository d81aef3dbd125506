#!/usr/bin/env bash
# Rebuilds the game's whole picture set in assets/pictures from scratch, and writes a
# contact sheet of every picture with its name and size to build/pictures-contact-sheet.png.
#
#   tools/pictures/make_pictures.sh
#
# Installs what it needs when it is missing: rsvg-convert (librsvg2-bin), ImageMagick's
# montage and the DejaVu font for the sheet's captions (Debian packages), and npm, which
# fetches the Twemoji package (emoji graphics, CC-BY 4.0) with `npm pack`.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
root="$(cd "$here/../.." && pwd)"
work="$root/build/pictures"
out="$root/assets/pictures"
sheet="$root/build/pictures-contact-sheet.png"
twemoji_version="16.0.1"
font="/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"

# -- tools
missing=()
command -v rsvg-convert >/dev/null || missing+=(librsvg2-bin)
command -v montage >/dev/null || missing+=(imagemagick)
[ -f "$font" ] || missing+=(fonts-dejavu-core)
command -v npm >/dev/null || missing+=(npm)
command -v python3 >/dev/null || missing+=(python3)
source "$root/tools/packages.sh"
install_packages "${missing[@]}"

# -- Twemoji, fetched once per version into the build folder
emoji="$work/twemoji-$twemoji_version"
if [ ! -d "$emoji/package/dist/svg" ]; then
    rm -rf "$emoji"
    mkdir -p "$emoji"
    (cd "$emoji" && npm pack --silent "@discordapp/twemoji@$twemoji_version" >/dev/null &&
        tar -xzf "discordapp-twemoji-$twemoji_version.tgz")
fi

# -- the pictures: every old one goes, so a picture dropped from the catalogue leaves no file;
#    the table in README.md and the pictures section of assets/LICENSES.md are rewritten too
rm -rf "$work/svg"
mkdir -p "$out"
rm -f "$out"/*.png
TWEMOJI_VERSION="$twemoji_version" python3 "$here/build.py" --twemoji "$emoji/package/dist/svg" \
    --svg-dir "$work/svg" --out "$out" --list "$work/pictures.tsv" \
    --readme "$here/README.md" --licences "$root/assets/LICENSES.md"

# -- the contact sheet: each picture with its name, its size on screen (game units) and stored size
args=()
while IFS=$'\t' read -r name units pixels source graphics role; do
    args+=(-label "$name\n$units u, $pixels px" "$out/$name.png")
done <"$work/pictures.tsv"
montage -font "$font" -pointsize 11 -background '#8C93A3' -fill '#101018' \
    -geometry '180x150>+10+8' -tile 8x "${args[@]}" \
    -title "Tallyhaven pictures ($(wc -l <"$work/pictures.tsv") in assets/pictures)" "$sheet"
echo "Contact sheet: $sheet"
du -sh "$out" | awk '{print "Total size of assets/pictures: " $1}'
