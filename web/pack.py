#!/usr/bin/env python3
"""Last step of `make web`: writes the page, its loader, the web manifest and the service worker
into the build folder, with this build's version (a hash of every file it serves) and the list of
files the loader fetches and the service worker keeps for offline play.

    web/pack.py SOURCE_WEB_DIR BUILD_WEB_DIR
"""
import hashlib
import json
import os
import shutil
import sys

src, out = sys.argv[1], sys.argv[2]

shutil.copytree(os.path.join(src, "icons"), os.path.join(out, "icons"), dirs_exist_ok=True)

# What the loader fetches, largest first so the bar moves steadily.
game = ["tallyhaven.wasm", "tallyhaven.data"]
game += sorted("sounds/" + f for f in os.listdir(os.path.join(out, "sounds")) if f.endswith(".mp3"))
sizes = [[f, os.path.getsize(os.path.join(out, f))] for f in game]

digest = hashlib.sha256()
for f in game + ["tallyhaven.js"] + sorted("icons/" + i for i in os.listdir(os.path.join(out, "icons"))):
    with open(os.path.join(out, f), "rb") as data:
        digest.update(f.encode() + b"\0" + data.read())
for f in ("index.html", "loader.js", "sw.js"):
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

cached = ["./", "index.html", "manifest.webmanifest", "loader.js?v=" + version, "tallyhaven.js?v=" + version]
cached += [f + "?v=" + version for f in game]
cached += ["icons/" + i for i in sorted(os.listdir(os.path.join(out, "icons")))]

for name, values in (("index.html", {}), ("loader.js", {"@FILES@": json.dumps(sizes)}),
                     ("sw.js", {"@CACHED@": json.dumps(cached, indent=2)})):
    with open(os.path.join(src, name), encoding="utf-8") as f:
        text = f.read().replace("@VERSION@", version)
    for key, value in values.items():
        text = text.replace(key, value)
    with open(os.path.join(out, name), "w", encoding="utf-8") as f:
        f.write(text)

total = sum(s for _, s in sizes) + os.path.getsize(os.path.join(out, "tallyhaven.js"))
print("build-web: version %s, %d files, %.2f MB to load" % (version, len(cached), total / 1e6))
