#!/usr/bin/env python3
"""Writes every picture of catalogue.py as SVG and rasterises it to PNG.

    build.py --twemoji DIR --svg-dir DIR --out DIR [--only NAME ...] [--list FILE]
             [--readme FILE] [--licences FILE]

DIR of --twemoji is the svg folder of the Twemoji package.  --list writes a
tab-separated table (name, display size in game units, stored size in pixels,
source, Twemoji graphics used, role) for the contact sheet; --readme and
--licences keep the table of pictures in the README and the pictures section
of assets/LICENSES.md in step with the catalogue.
"""

import argparse
import concurrent.futures
import os
import subprocess
import sys

sys.dont_write_bytecode = True  # keep the tools folder free of caches
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import catalogue  # noqa: E402
from svgkit import Svg, Twemoji, fmt, stored_size  # noqa: E402

TWEMOJI_VERSION = os.environ.get("TWEMOJI_VERSION", "16.0.1")


def write_svg(pic, emoji, svg_dir):
    svg = Svg(pic.width, pic.height)
    used = emoji.begin()
    pic.draw(svg, emoji)
    if bool(used) != (pic.source != "ours"):
        sys.exit("%s: its source says %r but it uses Twemoji graphics %s" % (pic.name, pic.source, sorted(used)))
    pic.emoji = sorted(used)
    px_w, px_h = pic.px or (stored_size(pic.width), stored_size(pic.height))
    svg_path = os.path.join(svg_dir, pic.name + ".svg")
    with open(svg_path, "w", encoding="utf-8") as f:
        f.write(svg.render(px_w, px_h))
    return svg_path, px_w, px_h


def rasterise(svg_path, png_path):
    tmp = png_path + ".tmp"
    subprocess.run(["rsvg-convert", "--format=png", "-o", tmp, svg_path], check=True)
    os.replace(tmp, png_path)


def readme_table(results):
    lines = ["| File | On screen (units) | Stored (px) | Source | Role |", "|---|---|---|---|---|"]
    for pic, w, h, _ in results:
        source = "ours" if not pic.emoji else "ours + Twemoji " + ", ".join(pic.emoji)
        lines.append("| `%s.png` | %s × %s | %d × %d | %s | %s |" % (pic.name, fmt(pic.width), fmt(pic.height), w, h,
                                                                 source, pic.role))
    return "\n".join(lines) + "\n"


def licences_section(results):
    ours = [p.name for p, _, _, _ in results if not p.emoji]
    emoji = [(p.name, p.emoji) for p, _, _, _ in results if p.emoji]
    out = [
        "## Pictures",
        "",
        "Every file in `assets/pictures/` is made by our own generator, `tools/pictures/` (run",
        "`tools/pictures/make_pictures.sh`; `tools/pictures/README.md` lists each picture, its size and",
        "role). The generator draws SVG in code and rasterises it with `rsvg-convert`. %d pictures are" % len(ours),
        "entirely ours; %d contain emoji graphics from Twemoji, set on backgrounds of our own." % len(emoji),
        "",
        "### Entirely ours (made by tools/pictures)",
        "",
        "Drawn by our scripts, including the stroke lettering on them; no font or outside graphic is",
        "used. The two flags are the national flags of the United Kingdom and of Russia, drawn by our",
        "script to their standard construction. \"Quorvane\" is a sponsor we invented; its logo is ours.",
        "",
        ", ".join("`%s`" % n for n in ours) + ".",
        "",
        "### Containing Twemoji graphics",
        "",
        "- Source: the npm package `@discordapp/twemoji`, version %s (its SVG files, `dist/svg/`)," % TWEMOJI_VERSION,
        "  fetched with `npm pack` by `make_pictures.sh`.",
        "- Licence of the graphics: Creative Commons Attribution 4.0 International (CC-BY 4.0),",
        "  https://creativecommons.org/licenses/by/4.0/ . Copyright: Twitter, Inc and other contributors.",
        "  The package declares \"MIT AND CC-BY-4.0\": its `LICENSE` file is the MIT licence of its code,",
        "  and its README states that the graphics are licensed under CC-BY 4.0 (the `LICENSE-GRAPHICS`",
        "  file that the README points to is not shipped in the npm package).",
        "- Changes we made: the emoji are scaled, given a white rim, a dark outline and a shadow, and",
        "  placed on our own backgrounds, badges and tiles, some with our own drawings beside them.",
        "- Attribution, to be shown wherever the pictures are shown or shipped:",
        "",
        "  > Emoji graphics from Twemoji, copyright Twitter, Inc and other contributors, licensed under",
        "  > CC-BY 4.0 (https://creativecommons.org/licenses/by/4.0/). Changed for Tallyhaven: scaled,",
        "  > outlined and set on new backgrounds.",
        "",
        "The pictures and the Twemoji graphics in each (Unicode code points, which are also the names",
        "of the files in `dist/svg/`):",
        "",
    ]
    out += ["- `%s`: %s" % (n, ", ".join(e)) for n, e in emoji]
    return "\n".join(out) + "\n"


def replace_section(file_name, heading, text, title=None):
    """Replaces the part of a Markdown file from `heading` to the next heading of the
    same level (or the end) by `text`; appends it when the heading is not there."""
    level = heading.split(" ")[0] + " "
    try:
        with open(file_name, encoding="utf-8") as f:
            lines = f.read().splitlines(True)
    except FileNotFoundError:
        lines = [title + "\n", "\n"] if title else []
    start = next((i for i, l in enumerate(lines) if l.rstrip("\n") == heading), None)
    if start is None:
        if lines and lines[-1].strip():
            lines.append("\n")
        lines.append(text)
    else:
        end = next((i for i in range(start + 1, len(lines)) if lines[i].startswith(level)), len(lines))
        tail = lines[end:]
        lines[start:end] = [text] + (["\n"] if tail else [])
    with open(file_name, "w", encoding="utf-8") as f:
        f.write("".join(lines))


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--twemoji", required=True)
    ap.add_argument("--svg-dir", required=True)
    ap.add_argument("--out", required=True)
    ap.add_argument("--only", nargs="*")
    ap.add_argument("--list")
    ap.add_argument("--readme", help="README whose section '## The set' gets the table of pictures")
    ap.add_argument("--licences", help="LICENSES.md whose section '## Pictures' is written")
    args = ap.parse_args()

    os.makedirs(args.svg_dir, exist_ok=True)
    os.makedirs(args.out, exist_ok=True)
    names = [p.name for p in catalogue.PICTURES]
    dupes = {n for n in names if names.count(n) > 1}
    if dupes:
        sys.exit("pictures with the same name: " + ", ".join(sorted(dupes)))

    pics = catalogue.PICTURES
    if args.only:
        pics = [p for p in pics if p.name in args.only]
    emoji = Twemoji(args.twemoji)
    # Drawing shares the emoji reader, so it runs in turn; rasterising runs in parallel.
    results = []
    for pic in pics:
        svg_path, w, h = write_svg(pic, emoji, args.svg_dir)
        results.append((pic, w, h, svg_path))
    with concurrent.futures.ThreadPoolExecutor(max_workers=4) as pool:
        jobs = [pool.submit(rasterise, r[3], os.path.join(args.out, r[0].name + ".png")) for r in results]
        for j in jobs:
            j.result()

    if args.list:
        with open(args.list, "w", encoding="utf-8") as f:
            for pic, w, h, _ in results:
                f.write("%s\t%sx%s\t%dx%d\t%s\t%s\t%s\n" % (pic.name, fmt(pic.width), fmt(pic.height), w, h,
                                                            pic.source, " ".join(pic.emoji) or "-", pic.role))
    if args.readme:
        replace_section(args.readme, "## The set", "## The set\n\n" + readme_table(results))
    if args.licences:
        replace_section(args.licences, "## Pictures", licences_section(results), title="# Licences of the assets")
    print("%d pictures written to %s" % (len(results), args.out))


if __name__ == "__main__":
    main()
