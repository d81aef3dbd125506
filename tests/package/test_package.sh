#!/usr/bin/env bash
# Builds the .deb of the desktop game, unpacks it into a scratch root (no dpkg database, no root),
# moves that root elsewhere as an unpacked package may be, and plays a first start there headless:
# the language choice and the welcome, then an orderly end. The game must find its assets in the
# unpacked tree alone and keep its store in $XDG_DATA_HOME/tallyhaven.
#
#     tests/package/test_package.sh BUILD_DIR
set -euo pipefail
build="$(cd "${1:?build folder}" && pwd)"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
fail() { echo "package test: $*" >&2; exit 1; }

cpack --config "$build/CPackConfig.cmake" -G DEB -B "$scratch/out" > "$scratch/cpack.log" 2>&1 ||
    { cat "$scratch/cpack.log" >&2; fail "cpack failed"; }
deb="$(ls "$scratch"/out/*.deb)"

# The dependencies are the Debian packages of the linked libraries.
depends="$(dpkg-deb -f "$deb" Depends)"
for package in libsdl2-2.0-0 libsdl2-mixer-2.0-0 libsdl2-image-2.0-0 libstdc++6 libc6; do
    grep -q "$package" <<< "$depends" || fail "Depends lacks $package: $depends"
done

dpkg-deb -x "$deb" "$scratch/root"
app=net.pellwick.Tallyhaven
for file in usr/bin/tallyhaven usr/share/tallyhaven/fonts/pt_sansBM.json usr/share/tallyhaven/sounds/credits.json \
            "usr/share/applications/$app.desktop" "usr/share/metainfo/$app.metainfo.xml" \
            "usr/share/icons/hicolor/48x48/apps/$app.png" "usr/share/icons/hicolor/512x512/apps/$app.png"; do
    [ -e "$scratch/root/$file" ] || fail "the package lacks /$file"
done
if command -v desktop-file-validate > /dev/null; then
    desktop-file-validate "$scratch/root/usr/share/applications/$app.desktop" || fail "desktop entry"
fi
if command -v appstreamcli > /dev/null; then
    appstreamcli validate --no-net --pedantic "$scratch/root/usr/share/metainfo/$app.metainfo.xml" > /dev/null ||
        fail "metainfo"
fi

mv "$scratch/root" "$scratch/elsewhere"
game="$scratch/elsewhere/usr/bin/tallyhaven"
# English (the left flag), then the welcome's close, in the desktop window's 960 x 540 game area.
cat > "$scratch/play.txt" <<'SCRIPT'
wait 500
tap 437.5 260
wait 800
tap 551.5 193.7
wait 500
screenshot SHOT
quit
SCRIPT
sed -i "s|SHOT|$scratch/shot.png|" "$scratch/play.txt"
(cd "$scratch" && env -u XDG_DATA_HOME HOME="$scratch/home" XDG_DATA_HOME="$scratch/xdg" \
    "$game" --headless --size 1280x720 --seed 7 --script "$scratch/play.txt") || fail "the unpacked game failed"
store="$scratch/xdg/tallyhaven/tallyhaven70516.json"
[ -s "$store" ] || fail "no store in \$XDG_DATA_HOME/tallyhaven"
[ -s "$scratch/shot.png" ] || fail "no screenshot"
python3 - "$store" <<'PY' || fail "the store does not hold the play"
import json, sys
records = {r[0]: dict(zip(r[1], r[2])) for r in json.load(open(sys.argv[1]))["aSimpleData"]}
assert records["settingsData"]["lang"] == 1, records["settingsData"]  # English was chosen
assert records["firstLangSelectData"]["isShown"] in (True, 1), records["firstLangSelectData"]
assert "playerOptions" in records
PY

# Without its own assets the unpacked game stops; it does not borrow the build tree's.
rm -rf "$scratch/elsewhere/usr/share/tallyhaven"
if env HOME="$scratch/home" XDG_DATA_HOME="$scratch/xdg2" "$game" --headless --script /dev/null \
        > "$scratch/missing.log" 2>&1; then
    fail "the game ran without its assets"
fi
grep -q "share/tallyhaven" "$scratch/missing.log" || fail "no word of the missing assets: $(cat "$scratch/missing.log")"
echo "package test: $(basename "$deb") unpacked and played"
