#!/usr/bin/env python3
"""The browser's copy of the pictures: every PNG of the game (pictures and font pages) as WebP,
which every current browser decodes, and a table of their sizes for the page.

    tools/pictures/webp.py --out DIR [--jobs N] PNG...

Each picture is encoded twice, lossless and lossy (quality 90, alpha kept exact), and the lossy one
is kept only where the eye cannot tell: it must be clearly smaller and stay at or above 40 dB PSNR
against the PNG, laid both over black and over white, so that neither the colour nor the edges of
its transparency move visibly. Font pages are always lossless: their glyph edges are the text.
A picture whose WebP is newer than its PNG (and this script) is not encoded again.

Writes DIR/<name>.webp for each input and prints a JSON table on stdout:
{"<name>": [width, height, bytes, "lossless" | "lossy"], ...}
"""
import argparse
import concurrent.futures
import json
import os
import re
import struct
import subprocess
import sys
import tempfile

LOSSY_QUALITY = "90"
MIN_PSNR = 40.0
# The lossy picture must save at least this share of the lossless one to be worth any loss.
MIN_SAVING = 0.15


def png_size(path):
    with open(path, "rb") as f:
        head = f.read(24)
    if head[:8] != b"\x89PNG\r\n\x1a\n":
        raise SystemExit("webp.py: not a PNG: " + path)
    return struct.unpack(">II", head[16:24])


def psnr(png, webp, background, tmp):
    # Both laid over the background, as the game would show them over that colour; ImageMagick
    # prints the PSNR on stderr ("inf" when equal).
    flat = []
    for i, source in enumerate((png, webp)):
        flat.append(os.path.join(tmp, "%s-%d.png" % (background, i)))
        subprocess.run(["convert", source, "-background", background, "-flatten", flat[-1]], check=True)
    result = subprocess.run(["compare", "-metric", "PSNR", flat[0], flat[1], "null:"],
                            capture_output=True, text=True)
    text = result.stderr.strip().split()[0] if result.stderr.strip() else "0"
    if text.startswith("inf"):
        return float("inf")
    match = re.match(r"[0-9.]+", text)
    return float(match.group(0)) if match else 0.0


def encode(png, out_dir, always_lossless):
    name = os.path.splitext(os.path.basename(png))[0]
    target = os.path.join(out_dir, name + ".webp")
    kind_file = target + ".kind"
    width, height = png_size(png)
    script = os.path.abspath(__file__)
    fresh = (os.path.exists(target) and os.path.exists(kind_file)
             and os.path.getmtime(target) >= max(os.path.getmtime(png), os.path.getmtime(script)))
    if not fresh:
        with tempfile.TemporaryDirectory() as tmp:
            lossless = os.path.join(tmp, "lossless.webp")
            subprocess.run(["cwebp", "-quiet", "-lossless", "-z", "6", "-metadata", "none", png, "-o", lossless],
                           check=True)
            choice, kind = lossless, "lossless"
            if not always_lossless:
                lossy = os.path.join(tmp, "lossy.webp")
                subprocess.run(["cwebp", "-quiet", "-q", LOSSY_QUALITY, "-alpha_q", "100", "-m", "6", "-sharp_yuv",
                                "-metadata", "none", png, "-o", lossy], check=True)
                small = os.path.getsize(lossy) <= (1 - MIN_SAVING) * os.path.getsize(lossless)
                if small and min(psnr(png, lossy, "black", tmp), psnr(png, lossy, "white", tmp)) >= MIN_PSNR:
                    choice, kind = lossy, "lossy"
            os.replace(choice, target)
        with open(kind_file, "w") as f:
            f.write(kind)
    with open(kind_file) as f:
        kind = f.read().strip()
    return name, [width, height, os.path.getsize(target), kind]


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", required=True)
    parser.add_argument("--jobs", type=int, default=os.cpu_count() or 1)
    parser.add_argument("--lossless", action="store_true", help="every picture lossless (font pages)")
    parser.add_argument("pngs", nargs="+")
    args = parser.parse_args()
    os.makedirs(args.out, exist_ok=True)
    with concurrent.futures.ThreadPoolExecutor(max_workers=max(1, args.jobs)) as pool:
        results = list(pool.map(lambda p: encode(p, args.out, args.lossless), args.pngs))
    json.dump(dict(sorted(results)), sys.stdout, indent=1)
    sys.stdout.write("\n")


if __name__ == "__main__":
    main()
