#!/usr/bin/env bash
# Installs what the build needs from Debian's packages, only when something is missing.
# `tools/setup.sh fuzz` adds clang and its fuzzing and sanitizer runtimes, for `make fuzz`.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
source "$root/tools/packages.sh"
packages=(build-essential cmake pkg-config libsdl2-dev libsdl2-mixer-dev libsdl2-image-dev
          libx11-dev libxext-dev nlohmann-json3-dev libgtest-dev libgmock-dev googletest libbenchmark-dev
          emscripten chromium lame webp python3 clang-format
          firefox-esr webkit2gtk-driver xvfb
          dpkg-dev desktop-file-utils appstream imagemagick)
if [ "${1:-}" = fuzz ]; then
    # libFuzzer's runtime comes in the versioned package of the clang that Debian ships.
    clang_major=$(apt-cache depends clang 2>/dev/null | sed -n 's/.*Depends: clang-\([0-9]*\)$/\1/p' | head -1)
    packages+=(clang "libclang-rt-${clang_major:-14}-dev")
fi
mapfile -t missing < <(not_installed "${packages[@]}")
# Node for the browser test, unless one is there already (from any source).
command -v npm > /dev/null || missing+=(nodejs npm)
install_packages "${missing[@]}"
# playwright-core, puppeteer-core and selenium-webdriver drive the installed chromium, firefox-esr
# and WebKitGTK's MiniBrowser (webkit2gtk-driver); none of them downloads a browser of its own.
for module in playwright-core puppeteer-core selenium-webdriver lighthouse; do
    [ -f "$root/node_modules/$module/package.json" ] || need_npm=1
done
if [ -n "${need_npm:-}" ]; then
    (cd "$root" && PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-fund --no-audit --loglevel=error)
fi
