#!/usr/bin/env python3
"""The app icon of the browser build (its web manifest, the home screen, the loading screen): the
game's golden dollar coin on a square of the language choice's evening sky, drawn with the same kit
as every picture of the game. Writes icon-192.png, icon-512.png and a maskable icon-maskable-512.png
(whose coin keeps inside the middle 80 %, as launchers crop it) to the folder given, and the coin
alone as loading-coin.svg, which the page's loading screen draws inline (it paints with the page
itself, with no picture to fetch).

    tools/pictures/app_icon.py OUT_DIR
"""
import os
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from svgkit import Svg, rect, g, path, rounded_poly, star_points, WHITE  # noqa: E402
from catalogue import coin  # noqa: E402


def icon(size, coin_share, sky=True):
    svg = Svg(48, 48)
    if sky:
        svg.add(rect(0, 0, 48, 48, fill=svg.linear([(0, "#4A3A8C"), (0.6, "#2D2257"), (1, "#1B1530")])))
    r = 24 * coin_share
    svg.add(g([coin(svg, 24, 25, r)], filter=svg.shadow(dy=1.0, blur=0.9, opacity=0.45)))
    svg.add(path(rounded_poly(star_points(24 + r * 0.72, 25 - r * 0.72, r * 0.3, r * 0.075, n=4, rot=-90), 0.3),
                 fill=WHITE))
    return svg.render(size, size)


def loading_coin():
    # Inline in the page beside other drawings: its ids get a prefix of their own.
    return icon(192, 0.8, sky=False).replace('id="d', 'id="lc').replace("url(#d", "url(#lc")


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else "."
    os.makedirs(out, exist_ok=True)
    with open(os.path.join(out, "loading-coin.svg"), "w", encoding="utf-8") as f:
        f.write(loading_coin() + "\n")
    for name, size, share in (("icon-192", 192, 0.8), ("icon-512", 512, 0.8), ("icon-maskable-512", 512, 0.6)):
        svg_path = os.path.join(out, name + ".svg")
        with open(svg_path, "w", encoding="utf-8") as f:
            f.write(icon(size, share))
        subprocess.run(["rsvg-convert", "--format=png", "-o", os.path.join(out, name + ".png"), svg_path], check=True)
        os.remove(svg_path)


if __name__ == "__main__":
    main()
