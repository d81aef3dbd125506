#!/usr/bin/env python3
"""Last step of `make web`: writes the page, its loader, the web manifest and the service worker
into the build folder, with this build's version (a hash of every file it serves), the table the
loader works from (the code, every picture with its size, the pictures the first frame draws, the
sounds) and the list of files the service worker keeps for offline play; and a gzip copy beside
each file that compresses well, for servers that send it as it is.

    web/pack.py SOURCE_WEB_DIR BUILD_WEB_DIR PICTURES_JSON...

Each PICTURES_JSON is the table tools/pictures/webp.py printed for one folder of the build
(pictures/, fonts/), named after that folder.
"""
import gzip
import hashlib
import json
import os
import shutil
import sys

src, out, tables = sys.argv[1], sys.argv[2], sys.argv[3:]

# The loading screen's coin is drawn inside the page, not fetched.
shutil.copytree(os.path.join(src, "icons"), os.path.join(out, "icons"), dirs_exist_ok=True,
                ignore=shutil.ignore_patterns("*.svg"))
with open(os.path.join(src, "icons", "loading-coin.svg"), encoding="utf-8") as f:
    loading_coin = f.read().strip()

# The pictures the game's first frame draws, on a first play (the language choice over the first
# business) and on a return (the column, the bars, the offline profit box): the start waits for
# these and fetches the rest after it. The browser test checks that the first frame asked for no
# picture missing here.
START_PICTURES = [
    "fonts/pt_sansBM", "fonts/bangersBM",
    "pictures/langSelectBackground", "pictures/langButtonEnglish", "pictures/langButtonRussian",
    "pictures/buttonSettings", "pictures/buttonSave", "pictures/star",
    "pictures/bottomButtonBusinesses", "pictures/bottomButtonBuySell", "pictures/bottomButtonRoulette",
    "pictures/bottomButtonShop", "pictures/bottomButtonTasks", "pictures/bottomLine",
    "pictures/businessIconGamburgers", "pictures/businessIconPizza", "pictures/businessIconGameStudio",
    "pictures/businessIconElectronics", "pictures/businessIconCasino", "pictures/lockViewBackground",
    "pictures/lockViewIcon", "pictures/goldenDollar", "pictures/offlineProfitHeader", "pictures/buttonClose",
    "pictures/tutorialArrow",
]

code = ["tallyhaven.wasm", "tallyhaven.data", "tallyhaven.js"]
pictures = {}
for table in tables:
    folder = os.path.splitext(os.path.basename(table))[0]
    with open(table, encoding="utf-8") as f:
        for name, (width, height, size, _kind) in json.load(f).items():
            pictures[folder + "/" + name] = [folder + "/" + name + ".webp", width, height, size]
missing = [p for p in START_PICTURES if p not in pictures]
if missing:
    raise SystemExit("pack.py: start pictures the build does not have: " + ", ".join(missing))
# Effects first: they are small and what a tap plays; the music after them.
sounds = []
for f in sorted(os.listdir(os.path.join(out, "sounds"))):
    if f.endswith(".mp3"):
        name = f[:-4]
        sounds.append([name, "sounds/" + f, os.path.getsize(os.path.join(out, "sounds", f)), name.startswith("music_")])
sounds.sort(key=lambda s: s[3])
icons = sorted("icons/" + i for i in os.listdir(os.path.join(out, "icons")))
# The about page the sponsor's logo opens, with the font licences it links to: offline too.
about = ["about.html"] + sorted("fonts/" + f for f in os.listdir(os.path.join(out, "fonts")) if f.endswith(".txt"))
served = code + [p[0] for p in pictures.values()] + [s[1] for s in sounds]

digest = hashlib.sha256()
for f in served + icons + about:
    with open(os.path.join(out, f), "rb") as data:
        digest.update(f.encode() + b"\0" + data.read())
for f in ("index.html", "loader.js", "sw.js", "icons/loading-coin.svg"):
    with open(os.path.join(src, f), "rb") as data:
        digest.update(data.read())
version = digest.hexdigest()[:16]

manifest = {
    "name": "Tallyhaven",
    "short_name": "Tallyhaven",
    "description": "An idle business game: tap your businesses, hire managers, grow from a burger stand to space travel.",
    "start_url": "./",
    "scope": "./",
    "display": "fullscreen",
    "orientation": "landscape",
    "background_color": "#1b1530",
    "theme_color": "#1b1530",
    "icons": [
        {"src": "icons/icon-192.png", "sizes": "192x192", "type": "image/png"},
        {"src": "icons/icon-512.png", "sizes": "512x512", "type": "image/png"},
        {"src": "icons/icon-maskable-512.png", "sizes": "512x512", "type": "image/png", "purpose": "maskable"},
    ],
}
with open(os.path.join(out, "manifest.webmanifest"), "w", encoding="utf-8") as f:
    json.dump(manifest, f, indent=2, ensure_ascii=False)

build = {
    "code": [[f, os.path.getsize(os.path.join(out, f))] for f in code],
    "pictures": pictures,
    "start": START_PICTURES,
    "sounds": sounds,
}
cached = ["./", "index.html", "manifest.webmanifest", "loader.js?v=" + version]
cached += [f + "?v=" + version for f in served]
cached += icons + about

for name, values in (("index.html", {"@LOADING_COIN@": loading_coin}), ("loader.js", {"@BUILD@": json.dumps(build, separators=(",", ":"))}),
                     ("sw.js", {"@CACHED@": json.dumps(cached, indent=2)})):
    with open(os.path.join(src, name), encoding="utf-8") as f:
        text = f.read().replace("@VERSION@", version)
    for key, value in values.items():
        text = text.replace(key, value)
    with open(os.path.join(out, name), "w", encoding="utf-8") as f:
        f.write(text)

# Gzip beside what compresses (the code, the package, the loader); pictures and sounds are
# compressed already. The same bytes for the same input: no name or time in the header.
compressed = 0
for f in code + ["loader.js"]:
    path = os.path.join(out, f)
    with open(path, "rb") as data:
        packed = gzip.compress(data.read(), compresslevel=9, mtime=0)
    with open(path + ".gz", "wb") as gz:
        gz.write(packed)
    compressed += len(packed)

first = sum(s for _, s in build["code"]) + sum(pictures[p][3] for p in START_PICTURES)
whole = first + sum(p[3] for k, p in pictures.items() if k not in START_PICTURES) + sum(s[2] for s in sounds)
print("build-web: version %s, %d files; %.2f MB before the first frame, %.2f MB in all (code %.2f MB gzipped)"
      % (version, len(cached), first / 1e6, whole / 1e6, compressed / 1e6))
