"""Every picture of the game: its file name, its size on screen in game units,
where its graphics come from, and how it is drawn.

Sizes are the display sizes of the views that show the picture; the stored
PNG is 64/27 of that (see svgkit.stored_size).  The README beside this file
lists the same table for the people who place the pictures.
"""

import math
import random

from svgkit import (
    GOLD,
    GOLD_DEEP,
    GOLD_EDGE,
    OUTLINE,
    WHITE,
    circle,
    darken,
    ellipse,
    fmt,
    g,
    hexcolor,
    lettering,
    lighten,
    mix,
    path,
    poly,
    rect,
    round_rect_path,
    rounded_poly,
    star_points,
    text_width,
    top_round_rect_path,
)


class Picture:
    def __init__(self, name, width, height, draw, source, role, px=None):
        self.name = name
        self.width = width
        self.height = height
        self.draw = draw
        self.source = source  # "ours" or "ours + Twemoji"
        self.role = role
        self.px = px  # explicit stored size in pixels, for the one picture off the game-unit scale


PICTURES = []


def register(name, width, height, draw, role, twemoji=False, px=None):
    PICTURES.append(Picture(name, width, height, draw, "ours + Twemoji" if twemoji else "ours", role, px))


# ================================================================ shared looks


def gloss(svg, clip_markup, x, y, w, h, opacity=0.35):
    """The soft white highlight across the top of a shape."""
    paint = svg.linear([(0, WHITE, opacity), (1, WHITE, 0)])
    return g([ellipse(x + w / 2.0, y, w * 0.62, h, fill=paint)], clip_path=svg.clip(clip_markup))


def disc(svg, cx, cy, r, base, ring=WHITE, ring_w=None):
    """Round badge: dark outline, white ring, body in a lit gradient, gloss."""
    ring_w = r * 0.12 if ring_w is None else ring_w
    body_r = r - ring_w
    parts = [
        circle(cx, cy, r, fill=svg.linear([(0, lighten(ring, 0.0)), (1, mix(ring, "#C9CED8", 0.6))]),
               stroke=OUTLINE, stroke_width=r * 0.07),
        circle(cx, cy, body_r, fill=svg.radial([(0, lighten(base, 0.35)), (0.7, base), (1, darken(base, 0.18))],
                                               cx=0.4, cy=0.3, r=0.75)),
        circle(cx, cy, body_r, fill="none", stroke=darken(base, 0.35), stroke_width=r * 0.04, stroke_opacity=0.6),
    ]
    clip = circle(cx, cy, body_r)
    parts.append(gloss(svg, clip, cx - body_r, cy - body_r * 0.55, body_r * 2, body_r * 0.75, 0.42))
    return g(parts, filter=svg.shadow(dy=r * 0.06, blur=r * 0.05, opacity=0.35))


def tile(svg, x, y, w, h, r, base, inner_light):
    """Rounded tile: outline, a band in the base colour and a lit inner panel."""
    band = r * 0.32
    outer = round_rect_path(x, y, w, h, r)
    inner = round_rect_path(x + band, y + band, w - 2 * band, h - 2 * band, r - band * 0.8)
    parts = [
        path(outer, fill=svg.linear([(0, lighten(base, 0.25)), (1, darken(base, 0.22))]),
             stroke=OUTLINE, stroke_width=w * 0.035),
        path(inner, fill=svg.radial([(0, lighten(inner_light, 0.85)), (0.65, lighten(inner_light, 0.45)),
                                     (1, inner_light)], cx=0.5, cy=0.42, r=0.72),
             stroke=darken(base, 0.3), stroke_width=w * 0.018, stroke_opacity=0.7),
    ]
    parts.append(gloss(svg, path(inner), x + band, y + band, w - 2 * band, (h - 2 * band) * 0.42, 0.5))
    return g(parts, filter=svg.shadow(dy=w * 0.02, blur=w * 0.018, opacity=0.35))


def sticker(svg, emoji, code, x, y, size, rim=0.045, rotate=0):
    """An emoji cut out as a sticker (white rim, thin outline, shadow)."""
    f = svg.sticker(white=size * rim, dark=size * 0.022, dy=size * 0.03, blur=size * 0.025)
    return g([emoji.markup(code, x, y, size, rotate=rotate)], filter=f)


def rounded_star(cx, cy, r_out, r_in, corner):
    return rounded_poly(star_points(cx, cy, r_out, r_in), corner)


def star_shape(svg, cx, cy, r, lit=True):
    """The game's star: gold, rounded points, dark warm outline, inner shine."""
    outer = rounded_star(cx, cy, r, r * 0.5, r * 0.14)
    inner = rounded_star(cx, cy - r * 0.02, r * 0.66, r * 0.33, r * 0.1)
    parts = [
        path(outer, fill=svg.linear([(0, "#FFE866"), (0.55, GOLD), (1, GOLD_DEEP)]),
             stroke=GOLD_EDGE, stroke_width=r * 0.12, stroke_linejoin="round"),
        path(inner, fill=svg.linear([(0, "#FFF6BF"), (1, "#FFD23D")]), opacity=0.75),
    ]
    if lit:
        parts.append(ellipse(cx - r * 0.25, cy - r * 0.3, r * 0.16, r * 0.09, fill=WHITE, opacity=0.85,
                             transform="rotate(-35 %s %s)" % (fmt(cx - r * 0.25), fmt(cy - r * 0.3))))
    return g(parts)


def coin(svg, cx, cy, r, glyph="$"):
    """Gold coin with an embossed glyph."""
    parts = [
        circle(cx, cy, r, fill=svg.linear([(0, "#FFE25C"), (1, "#E08A00")]), stroke=GOLD_EDGE,
               stroke_width=r * 0.1),
        circle(cx, cy, r * 0.78, fill=svg.linear([(0, "#F0A000"), (1, "#FFE47A")]), stroke="#C06F00",
               stroke_width=r * 0.05),
    ]
    if glyph:
        size = r * 1.0
        parts.append(lettering(glyph, cx, cy - size / 2.0, size, fill="#FFF4C2", weight=2.8,
                               outline="#B15E00", outline_w=1.0))
    clip = circle(cx, cy, r * 0.95)
    parts.append(gloss(svg, clip, cx - r, cy - r * 0.55, r * 2, r * 0.7, 0.5))
    return g(parts)


def gold_bar(svg, x, y, w, h):
    """One gold ingot seen from the front: a trapezoid with a lit top face."""
    top = h * 0.38
    inset = w * 0.16
    body = poly([(x, y + h), (x + inset, y + top), (x + w - inset, y + top), (x + w, y + h)])
    face = poly([(x + inset, y + top), (x + inset * 1.6, y), (x + w - inset * 1.6, y), (x + w - inset, y + top)])
    return g([
        path(body, fill=svg.linear([(0, "#FFD54A"), (1, "#E58A00")]), stroke=GOLD_EDGE,
             stroke_width=h * 0.09, stroke_linejoin="round"),
        path(face, fill=svg.linear([(0, "#FFF6C4"), (1, "#FFD447")]), stroke=GOLD_EDGE,
             stroke_width=h * 0.09, stroke_linejoin="round"),
        path("M%s,%s H%s" % (fmt(x + inset * 1.5), fmt(y + top + h * 0.18), fmt(x + w - inset * 1.5)),
             stroke=WHITE, stroke_width=h * 0.07, stroke_linecap="round", opacity=0.6),
    ])


def gold_stack(svg, cx, by, bw, ratio=0.42):
    """Three ingots, two below and one on top; by is the bottom, bw one ingot's width."""
    bh = bw * ratio
    return g([
        gold_bar(svg, cx - bw * 0.98, by - bh, bw, bh),
        gold_bar(svg, cx - bw * 0.02, by - bh, bw, bh),
        gold_bar(svg, cx - bw * 0.5, by - bh * 1.92, bw, bh),
    ])


def ribbon_label(svg, cx, cy, text, size, base, w=None):
    """A small rounded label with lettering, used on task and shop icons."""
    tw = text_width(text, size, 2.2)
    w = w or tw + size * 0.9
    h = size * 1.55
    return g([
        rect(cx - w / 2, cy - h / 2, w, h, h * 0.45, fill=svg.linear([(0, lighten(base, 0.2)), (1, darken(base, 0.2))]),
             stroke=OUTLINE, stroke_width=size * 0.16),
        lettering(text, cx, cy - size / 2.0, size, fill=WHITE, weight=3.0, spacing=2.2),
    ])


def check_mark(cx, cy, s, color=WHITE, width=None, outline=None):
    d = "M%s,%s L%s,%s L%s,%s" % (
        fmt(cx - s * 0.5), fmt(cy + s * 0.02),
        fmt(cx - s * 0.14), fmt(cy + s * 0.36),
        fmt(cx + s * 0.52), fmt(cy - s * 0.34),
    )
    w = width or s * 0.24
    parts = []
    if outline:
        parts.append(path(d, fill="none", stroke=outline, stroke_width=w + s * 0.14, stroke_linecap="round",
                          stroke_linejoin="round"))
    parts.append(path(d, fill="none", stroke=color, stroke_width=w, stroke_linecap="round", stroke_linejoin="round"))
    return g(parts)


def arrow_up(svg, cx, top, w, h, base):
    """A chunky upward arrow with an outline and a lit face."""
    hw = w / 2.0
    stem = w * 0.24
    head = h * 0.52
    pts = [(cx, top), (cx + hw, top + head), (cx + stem, top + head), (cx + stem, top + h),
           (cx - stem, top + h), (cx - stem, top + head), (cx - hw, top + head)]
    d = rounded_poly(pts, w * 0.06)
    return g([
        path(d, fill=svg.linear([(0, lighten(base, 0.35)), (1, darken(base, 0.15))]), stroke=OUTLINE,
             stroke_width=w * 0.07, stroke_linejoin="round"),
        path(rounded_poly([(cx, top + h * 0.12), (cx + hw * 0.62, top + head * 0.9), (cx - hw * 0.62, top + head * 0.9)],
                          w * 0.04), fill=WHITE, opacity=0.35),
    ])


# ================================================================ businesses

BUSINESSES = [
    # key, main colour, third colour, business emoji, manager emoji, manager accessory
    ("Gamburgers", 0x5AAF00, 0x8FCB50, "1f354", "1f9d1-1f3fe-200d-1f373", "1f525"),  # burger; cook; fire
    ("Pizza", 0xEE3800, 0xFF8B67, "1f355", "1f468-1f3fb-200d-1f373", "1f355"),  # pizza; chef; pizza
    ("GameStudio", 0x9656C7, 0xCF91FF, "1f3ae", "1f9d1-1f3fc-200d-1f4bb", "1f3ae"),  # pad; coder; pad
    ("Electronics", 0xCC1313, 0xE98989, "1f4fa", "1f468-1f3fb-200d-1f527", "1f4a1"),  # TV; mechanic; bulb
    ("Casino", 0x5AAF00, 0x98D15D, "1f3b0", "1f935-1f3fc-200d-2642-fe0f", "1f3b2"),  # slot machine; tuxedo; dice
    ("Airline", 0x0D93EC, 0x74C3F8, "2708", "1f9d1-1f3fe-200d-2708-fe0f", "2708"),  # plane; pilot; plane
    ("Cars", 0xD50D49, 0xFF88AB, "1f697", "1f977", "1f3c1"),  # car; the silent racer; chequered flag
    ("OilCompany", 0xEC940D, 0xFFC164, "1f6e2", "1f477-1f3fd-200d-2642-fe0f", "1f6e2"),  # barrel; hard hat
    ("SpaceTravels", 0x7553D7, 0xB69DFF, "1f680", "1f9d1-1f3fb-200d-1f680", "1f31f"),  # rocket; astronaut
]


def draw_business_icon(main, third, code):
    def draw(svg, emoji):
        base = hexcolor(main)
        svg.add(tile(svg, 2, 1.5, 52, 52, 12, base, hexcolor(third)))
        svg.add(sticker(svg, emoji, code, 10, 8.5, 36))

    return draw


def portrait_backdrop(svg, base, light):
    """Full-bleed studio backdrop of a manager portrait: a lit centre and soft rays."""
    svg.add(rect(0, 0, 62, 62, fill=svg.radial([(0, lighten(light, 0.8)), (0.55, lighten(light, 0.3)),
                                                 (1, darken(base, 0.05))], cx=0.5, cy=0.38, r=0.75)))
    rays = []
    for k in range(12):
        a0 = math.radians(k * 30 - 90)
        a1 = math.radians(k * 30 - 78)
        rays.append(poly([(31, 24), (31 + 70 * math.cos(a0), 24 + 70 * math.sin(a0)),
                          (31 + 70 * math.cos(a1), 24 + 70 * math.sin(a1))]))
    svg.add(path(" ".join(rays), fill=WHITE, opacity=0.12))
    svg.add(rect(0, 0, 62, 62, fill="none", stroke=darken(base, 0.35), stroke_width=1.2, stroke_opacity=0.8))


def draw_portrait(main, third, person, accessory):
    def draw(svg, emoji):
        portrait_backdrop(svg, hexcolor(main), hexcolor(third))
        svg.add(g([emoji.markup(person, 7, 9, 48)],
                  filter=svg.sticker(white=0.01, dark=0.7, dy=1.2, blur=1.2, opacity=0.35)))
        svg.add(sticker(svg, emoji, accessory, 42, 3, 17))

    return draw


def draw_portrait_courier(svg, emoji):
    # Freddy, the pizzeria's offline manager, rides the night deliveries.
    portrait_backdrop(svg, "#2C5AA0", "#7FB2F0")
    svg.add(g([emoji.markup("1f468-1f3fc", 7, 9, 48)],
              filter=svg.sticker(white=0.01, dark=0.7, dy=1.2, blur=1.2, opacity=0.35)))
    svg.add(sticker(svg, emoji, "1f6f5", 39, 2.5, 20))


def draw_portrait_default(svg, emoji):
    portrait_backdrop(svg, "#5B6478", "#A9B3C8")
    svg.add(g([emoji.markup("1f464", 7, 10, 48)],
              filter=svg.sticker(white=0.01, dark=0.7, dy=1.2, blur=1.2, opacity=0.35)))
    svg.add(sticker(svg, emoji, "2754", 42, 3, 16))


for key, main, third, icon, person, accessory in BUSINESSES:
    register("businessIcon" + key, 56, 56, draw_business_icon(main, third, icon),
             "icon of the business in its row (56) and in the control panel's title strip (50)", twemoji=True)
for key, main, third, icon, person, accessory in BUSINESSES:
    register("managerPortrait" + key, 62, 62, draw_portrait(main, third, person, accessory),
             "portrait of the business's manager on the worker card", twemoji=True)
register("managerPortraitPizzaOffline", 62, 62, draw_portrait_courier,
         "portrait of the pizzeria's offline manager", twemoji=True)
register("managerPortraitDefault", 62, 62, draw_portrait_default,
         "default portrait (the default offline manager, any manager without a picture)", twemoji=True)


# ================================================================ currency


def draw_star(svg, emoji):
    svg.add(g([star_shape(svg, 12, 12.6, 11)], filter=svg.shadow(dy=0.5, blur=0.45, opacity=0.35)))


def draw_golden_dollar(svg, emoji):
    svg.add(g([coin(svg, 12, 12, 10.8)], filter=svg.shadow(dy=0.5, blur=0.45, opacity=0.35)))
    svg.add(path(rounded_poly(star_points(19.5, 4.5, 3.6, 0.9, n=4, rot=-90), 0.3), fill=WHITE))


register("star", 24, 24, draw_star,
         "the star: top bar, shop prices, points ladder, mini-game lock overlays; the business lock view draws it at 0.351875 (20 units)")
register("goldenDollar", 24, 24, draw_golden_dollar,
         "golden dollar on the last business's lock view (drawn at 0.351875, 20 units); target of the golden dollar task")


# ================================================================ effects of the business rows


def sparkle(cx, cy, r, opacity=1.0):
    return path(rounded_poly(star_points(cx, cy, r, r * 0.26, n=4, rot=-90), r * 0.08), fill=WHITE,
                opacity=opacity)


def draw_effect_upgrade(svg, emoji):
    # Pops in over the business icon on every level bought: a glow and a big arrow.
    svg.add(circle(28, 28, 27, fill=svg.radial([(0, "#FFF9C4", 0.95), (0.55, "#FFE066", 0.55),
                                                 (1, "#FFD54F", 0)])))
    svg.add(g([arrow_up(svg, 28, 8, 34, 40, "#35C21B")], filter=svg.shadow(dy=1.2, blur=1.1, opacity=0.4)))
    svg.add(sparkle(10, 14, 5.5))
    svg.add(sparkle(46, 11, 4.2))
    svg.add(sparkle(47, 40, 3.4, 0.9))


def draw_effect_needle(svg, emoji):
    # The pointer of the speed-up sweep; it turns about (11, 4), the middle of its hub.
    d = "M1.6,2.7 L11,1.3 L58.6,3.5 Q59.6,4 58.6,4.5 L11,6.7 L1.6,5.3 Q0.7,4 1.6,2.7 Z"
    svg.add(path(d, fill=svg.linear([(0, "#FF8A73"), (0.5, "#F0382A"), (1, "#B3150F")]), stroke=OUTLINE,
                 stroke_width=0.55, stroke_linejoin="round"))
    svg.add(path("M12,3.1 L56,3.8", stroke=WHITE, stroke_width=0.5, stroke_linecap="round", opacity=0.55))
    svg.add(circle(11, 4, 3.3, fill=svg.radial([(0, "#F4F6F9"), (0.6, "#AEB6C4"), (1, "#6B7385")], cx=0.38, cy=0.32),
                   stroke=OUTLINE, stroke_width=0.55))
    svg.add(circle(11, 4, 1.1, fill="#3A4050"))


def floppy(cx, cy, s, body, label, shutter):
    """Floppy disk glyph, s wide."""
    h = s / 2.0
    return g([
        path(rounded_poly([(cx - h, cy - h), (cx + h * 0.62, cy - h), (cx + h, cy - h * 0.62), (cx + h, cy + h),
                           (cx - h, cy + h)], s * 0.1), fill=body),
        rect(cx - h * 0.52, cy - h, h * 1.0, h * 0.72, s * 0.04, fill=shutter),
        rect(cx + h * 0.12, cy - h * 0.86, h * 0.22, h * 0.46, s * 0.02, fill=body),
        rect(cx - h * 0.68, cy + h * 0.06, h * 1.36, h * 0.8, s * 0.06, fill=label),
        path("M%s,%s H%s M%s,%s H%s" % (fmt(cx - h * 0.45), fmt(cy + h * 0.36), fmt(cx + h * 0.45),
                                         fmt(cx - h * 0.45), fmt(cy + h * 0.6), fmt(cx + h * 0.2)),
             stroke=body, stroke_width=s * 0.06, stroke_linecap="round", opacity=0.45),
    ])


def draw_effect_save_badge(svg, emoji):
    # The round badge of the save confirmation; its ribbon is purple, so is the badge.
    svg.add(disc(svg, 17, 16.6, 15.6, "#BD23AF"))
    svg.add(floppy(17, 16.6, 14.5, WHITE, "#F6D8F3", "#8A21B0"))


register("effectUpgrade", 56, 56, draw_effect_upgrade, "upgrade effect over the business icon (stored at 133/56)")
register("effectNeedle", 60, 8, draw_effect_needle,
         "needle of the speed-up effect; pivot 11 units right and 4 down from its top left corner")
register("effectSaveBadge", 34, 34, draw_effect_save_badge, "round badge of the save effect, scaled about its centre")


# ================================================================ top and bottom bars


def circle_path(cx, cy, r):
    return "M%s,%s a%s,%s 0 1,0 %s,0 a%s,%s 0 1,0 %s,0 Z" % (
        fmt(cx - r), fmt(cy), fmt(r), fmt(r), fmt(2 * r), fmt(r), fmt(r), fmt(-2 * r))


def gear_path(cx, cy, r_out, r_in, teeth=8):
    pts = []
    for k in range(teeth):
        a = 2 * math.pi * k / teeth
        w = math.pi / teeth
        for ang, rr in ((a - w * 0.62, r_in), (a - w * 0.36, r_out), (a + w * 0.36, r_out), (a + w * 0.62, r_in)):
            pts.append((cx + rr * math.cos(ang), cy + rr * math.sin(ang)))
    return rounded_poly(pts, r_out * 0.06)


def draw_button_settings(svg, emoji):
    svg.add(disc(svg, 18, 17.6, 16.4, "#2F86DE"))
    gear = gear_path(18, 17.6, 10.2, 7.6, 8)
    hole = circle_path(18, 17.6, 3.3)
    svg.add(path(gear + " " + hole, fill=WHITE, fill_rule="evenodd", stroke=darken("#2F86DE", 0.45),
                 stroke_width=0.7, stroke_linejoin="round"))


def draw_button_save(svg, emoji):
    svg.add(disc(svg, 18, 17.6, 16.4, "#B326B0"))
    svg.add(floppy(18, 17.6, 15.5, WHITE, "#F6D8F3", "#7A1C9C"))


def draw_button_close(svg, emoji):
    svg.add(disc(svg, 15, 14.6, 13.6, "#E8393A"))
    d = "M10.3,9.9 L19.7,19.3 M19.7,9.9 L10.3,19.3"
    svg.add(path(d, stroke=darken("#E8393A", 0.55), stroke_width=4.6, stroke_linecap="round"))
    svg.add(path(d, stroke=WHITE, stroke_width=3.2, stroke_linecap="round"))


def draw_bottom_line(svg, emoji):
    # Thin groove between bar buttons: a dark line and a light one, fading at both ends.
    dark = svg.linear([(0, "#000000", 0), (0.2, "#000000", 0.28), (0.8, "#000000", 0.28), (1, "#000000", 0)])
    light = svg.linear([(0, WHITE, 0), (0.2, WHITE, 0.3), (0.8, WHITE, 0.3), (1, WHITE, 0)])
    svg.add(rect(0, 0, 1, 36, fill=dark))
    svg.add(rect(1, 0, 1, 36, fill=light))


register("buttonSettings", 36, 36, draw_button_settings, "settings button of the top bar")
register("buttonSave", 36, 36, draw_button_save, "save button of the top bar")
register("buttonClose", 30, 30, draw_button_close,
         "close button: control panel, settings card, offline profit panel, tutorial box")
register("bottomLine", 2, 36, draw_bottom_line, "thin separator between bar buttons (BottomLine)")


# ================================================================ cards of the roulette

CARDS = {
    1: ("#E53935", "circle"),
    2: ("#FB8C00", "diamond"),
    3: ("#F2B705", "triangle"),
    4: ("#7CB342", "square"),
    5: ("#1FA855", "star"),
    6: ("#00A5C0", "hexagon"),
    7: ("#1E7FE0", "heart"),
    8: ("#5E35B1", "cross"),
    9: ("#D81B60", "drop"),
    10: ("#F5A800", "crown"),
}


def suit(kind, cx, cy, s, **kw):
    h = s / 2.0
    if kind == "circle":
        return circle(cx, cy, h * 0.9, **kw)
    if kind == "diamond":
        return path(rounded_poly([(cx, cy - h), (cx + h * 0.75, cy), (cx, cy + h), (cx - h * 0.75, cy)], s * 0.08), **kw)
    if kind == "triangle":
        return path(rounded_poly([(cx, cy - h), (cx + h, cy + h * 0.8), (cx - h, cy + h * 0.8)], s * 0.1), **kw)
    if kind == "square":
        return path(rounded_poly([(cx - h * 0.8, cy - h * 0.8), (cx + h * 0.8, cy - h * 0.8),
                                  (cx + h * 0.8, cy + h * 0.8), (cx - h * 0.8, cy + h * 0.8)], s * 0.12), **kw)
    if kind == "star":
        return path(rounded_poly(star_points(cx, cy + h * 0.06, h * 1.05, h * 0.45), s * 0.05), **kw)
    if kind == "hexagon":
        return path(rounded_poly([(cx + h * math.cos(math.radians(60 * k + 30)), cy + h * math.sin(math.radians(60 * k + 30)))
                                  for k in range(6)], s * 0.08), **kw)
    if kind == "heart":
        d = ("M%s,%s C%s,%s %s,%s %s,%s C%s,%s %s,%s %s,%s C%s,%s %s,%s %s,%s C%s,%s %s,%s %s,%s Z" % tuple(
            fmt(v) for v in (
                cx, cy + h,
                cx - h * 0.3, cy + h * 0.7, cx - h, cy + h * 0.2, cx - h, cy - h * 0.3,
                cx - h, cy - h * 0.9, cx - h * 0.1, cy - h, cx, cy - h * 0.45,
                cx + h * 0.1, cy - h, cx + h, cy - h * 0.9, cx + h, cy - h * 0.3,
                cx + h, cy + h * 0.2, cx + h * 0.3, cy + h * 0.7, cx, cy + h)))
        return path(d, **kw)
    if kind == "cross":
        t = h * 0.36
        return path(rounded_poly([(cx - t, cy - h), (cx + t, cy - h), (cx + t, cy - t), (cx + h, cy - t), (cx + h, cy + t),
                                  (cx + t, cy + t), (cx + t, cy + h), (cx - t, cy + h), (cx - t, cy + t), (cx - h, cy + t),
                                  (cx - h, cy - t), (cx - t, cy - t)], s * 0.05), **kw)
    if kind == "drop":
        d = "M%s,%s C%s,%s %s,%s %s,%s A%s,%s 0 1,1 %s,%s C%s,%s %s,%s %s,%s Z" % tuple(fmt(v) for v in (
            cx, cy - h,
            cx + h * 0.2, cy - h * 0.5, cx + h * 0.72, cy - h * 0.1, cx + h * 0.72, cy + h * 0.32,
            h * 0.72, h * 0.68, cx - h * 0.72, cy + h * 0.32,
            cx - h * 0.72, cy - h * 0.1, cx - h * 0.2, cy - h * 0.5, cx, cy - h))
        return path(d, **kw)
    if kind == "crown":
        return path(rounded_poly([(cx - h, cy + h * 0.7), (cx - h, cy - h * 0.6), (cx - h * 0.5, cy - h * 0.05),
                                  (cx, cy - h * 0.85), (cx + h * 0.5, cy - h * 0.05), (cx + h, cy - h * 0.6),
                                  (cx + h, cy + h * 0.7)], s * 0.06), **kw)
    raise ValueError(kind)


def card_face(svg, x, y, w, h, num, small=False):
    color, kind = CARDS[num]
    r = w * 0.12
    border = w * (0.1 if small else 0.085)
    rim = svg.linear([(0, WHITE), (1, "#E4E7EE")])
    if num == 10:
        panel = svg.linear([(0, "#FFE680"), (0.5, "#FFBE1A"), (1, "#E07800")])
        ink = "#8A4300"
    else:
        panel = svg.linear([(0, lighten(color, 0.28)), (1, darken(color, 0.18))])
        ink = darken(color, 0.55)
    parts = [
        rect(x, y, w, h, r, fill=rim, stroke=OUTLINE, stroke_width=w * 0.04),
        rect(x + border, y + border, w - 2 * border, h - 2 * border, r * 0.6, fill=panel,
             stroke=darken(color, 0.3), stroke_width=w * 0.02),
    ]
    # A soft diagonal sheen over the panel.
    px, py, pw, ph = x + border, y + border, w - 2 * border, h - 2 * border
    parts.append(g([path(poly([(px, py + ph * 0.55), (px + pw, py + ph * 0.2), (px + pw, py), (px, py)]),
                         fill=WHITE, opacity=0.16)],
                   clip_path=svg.clip(rect(px, py, pw, ph, r * 0.6))))
    if not small:
        s = w * 0.19
        parts.append(suit(kind, px + s * 0.85, py + s * 0.85, s, fill=WHITE, opacity=0.92))
        parts.append(suit(kind, px + pw - s * 0.85, py + ph - s * 0.85, s, fill=WHITE, opacity=0.92))
    text = str(num)
    size = h * (0.44 if not small else 0.5)
    if num == 10:
        size *= 0.84
    limit = pw * 0.86
    if text_width(text, size, 2.2) > limit:
        size *= limit / text_width(text, size, 2.2)
    parts.append(lettering(text, x + w / 2.0, y + h / 2.0 - size / 2.0, size, fill=WHITE, weight=3.3,
                           outline=ink, outline_w=1.5, spacing=2.2))
    return g(parts)


def draw_card(num, small):
    def draw(svg, emoji):
        svg.add(card_face(svg, 0.5, 0.5, svg.width - 1, svg.height - 1, num, small))

    return draw


for n in range(1, 11):
    register("rouletteCard%d" % n, 34, 46, draw_card(n, False), "card %d on a reel of the roulette" % n)
for n in range(1, 11):
    register("rouletteCardSmall%d" % n, 18, 24, draw_card(n, True), "card %d on the variants board" % n)


REEL_WINDOWS = [(7 + 38 * i, 7, 34, 46) for i in range(5)]


def draw_roulette_frame(svg, emoji):
    # The metal frame in front of the five reels; its windows are exactly one card each.
    outer = round_rect_path(0.6, 0.6, 198.8, 58.8, 7)
    holes = " ".join(round_rect_path(x, y, w, h, 3) for x, y, w, h in REEL_WINDOWS)
    metal = svg.linear([(0, "#FBFCFE"), (0.35, "#C5CBD6"), (0.55, "#E9ECF2"), (1, "#8D95A6")])
    svg.add(g([path(outer + " " + holes, fill=metal, fill_rule="evenodd", stroke=OUTLINE, stroke_width=1.1)],
              filter=svg.shadow(dy=1.0, blur=1.0, opacity=0.35)))
    svg.add(path(round_rect_path(2.4, 2.4, 195.2, 55.2, 5.5), fill="none", stroke=WHITE, stroke_width=0.6, opacity=0.7))
    for x, y, w, h in REEL_WINDOWS:
        # Glass: a shade from the top edge and a faint one at the bottom, over the cards.
        svg.add(g([rect(x, y, w, 5, fill=svg.linear([(0, "#000000", 0.45), (1, "#000000", 0)])),
                   rect(x, y + h - 4, w, 4, fill=svg.linear([(0, "#000000", 0), (1, "#000000", 0.28)])),
                   path(poly([(x, y + h * 0.42), (x + w, y + h * 0.18), (x + w, y + h * 0.26), (x, y + h * 0.5)]),
                        fill=WHITE, opacity=0.1)],
                  clip_path=svg.clip(round_rect_path(x, y, w, h, 3))))
        svg.add(path(round_rect_path(x, y, w, h, 3), fill="none", stroke="#4A5162", stroke_width=1.0))
    for cx in (3.8, 196.2):
        for cy in (8, 52):
            svg.add(circle(cx, cy, 1.5, fill=svg.radial([(0, WHITE), (1, "#7D8596")], cx=0.35, cy=0.35),
                           stroke="#5A6172", stroke_width=0.4))
    for i in range(4):
        cx = 7 + 38 * i + 34 + 2
        for cy in (3.6, 56.4):
            svg.add(circle(cx, cy, 1.2, fill=svg.radial([(0, WHITE), (1, "#7D8596")], cx=0.35, cy=0.35),
                           stroke="#5A6172", stroke_width=0.35))


def draw_roulette_board(svg, emoji):
    # Backing of the variants board; the title sits on the top band, the cards below.
    body = round_rect_path(0.6, 0.6, 198.8, 86.8, 6)
    svg.add(g([path(body, fill=svg.linear([(0, "#4A3A86"), (1, "#2A2052")]), stroke=OUTLINE, stroke_width=1.1)],
              filter=svg.shadow(dy=0.9, blur=0.9, opacity=0.3)))
    svg.add(g([path(top_round_rect_path(0.6, 0.6, 198.8, 13, 6), fill="#000000", opacity=0.22)],
              clip_path=svg.clip(path(body))))
    svg.add(path("M4,13.6 H196", stroke=WHITE, stroke_width=0.5, opacity=0.25))
    svg.add(path(round_rect_path(2.6, 2.6, 194.8, 82.8, 4.5), fill="none", stroke=WHITE, stroke_width=0.5, opacity=0.22))
    dots = []
    for i in range(20):
        for j in range(7):
            dots.append(circle(8 + i * 9.7, 20 + j * 9.8, 0.5))
    svg.add(g(dots, fill=WHITE, opacity=0.06))


def draw_roulette_shelf(svg, emoji):
    svg.add(rect(3, 4.2, 190, 1.6, 0.8, fill="#000000", opacity=0.25, filter=svg.blur(0.5)))
    svg.add(rect(0.4, 0.4, 195.2, 1.8, 0.6, fill=svg.linear([(0, "#F6CF9A"), (1, "#DFA468")]), stroke="#5B3414",
                 stroke_width=0.5))
    svg.add(rect(0.4, 2.0, 195.2, 2.8, 0.8, fill=svg.linear([(0, "#B8763E"), (1, "#8A4F22")]), stroke="#5B3414",
                 stroke_width=0.5))
    svg.add(path("M30,3.2 H52 M92,3.6 H120 M150,3.1 H170", stroke="#6E3C17", stroke_width=0.35, opacity=0.6))


register("rouletteFrame", 200, 60, draw_roulette_frame,
         "metal frame over the five reels; windows 34 x 46 at x = 7 + 38 i, y = 7")
register("rouletteBoard", 200, 88, draw_roulette_board,
         "backing of the variants board (title band 13 high at the top); may be stretched in height")
register("rouletteShelf", 196, 6, draw_roulette_shelf, "shelf plank on which a row of small cards stands")


def card_back(svg, x, y, w, h):
    """The back of a card: purple with a gold border and a diamond lattice."""
    r = w * 0.12
    b = w * 0.1
    lattice = []
    step = w * 0.22
    k = -6
    while k * step < w + h:
        lattice.append("M%s,%s L%s,%s" % (fmt(x + k * step), fmt(y), fmt(x + k * step + h), fmt(y + h)))
        lattice.append("M%s,%s L%s,%s" % (fmt(x + k * step), fmt(y + h), fmt(x + k * step + h), fmt(y)))
        k += 1
    return g([
        rect(x, y, w, h, r, fill=svg.linear([(0, "#FFE680"), (1, "#E89A00")]), stroke=OUTLINE, stroke_width=w * 0.04),
        rect(x + b, y + b, w - 2 * b, h - 2 * b, r * 0.6, fill=svg.linear([(0, "#9B4FDB"), (1, "#5A1A96")])),
        g([path(" ".join(lattice), stroke=WHITE, stroke_width=w * 0.04, opacity=0.25)],
          clip_path=svg.clip(rect(x + b, y + b, w - 2 * b, h - 2 * b, r * 0.6))),
        circle(x + w / 2.0, y + h / 2.0, w * 0.16, fill="#FFD23D", stroke=darken("#E89A00", 0.4), stroke_width=w * 0.03),
    ])


def mini_card(svg, cx, cy, w, num, rot):
    """A small card turned by rot degrees; card 0 is a card seen from the back."""
    h = w * 1.34
    face = card_back(svg, cx - w / 2.0, cy - h / 2.0, w, h) if num == 0 else \
        card_face(svg, cx - w / 2.0, cy - h / 2.0, w, h, num, small=True)
    return g([face],
             transform="rotate(%s %s %s)" % (fmt(rot), fmt(cx), fmt(cy + h * 0.4)))


def card_fan(svg, cx, cy, w, nums):
    n = len(nums)
    spread = {2: 20, 3: 14}.get(n, 11)
    step = {2: 0.42, 3: 0.3}.get(n, 0.22)
    parts = []
    for k, num in enumerate(nums):
        rot = (k - (n - 1) / 2.0) * spread
        dx = (k - (n - 1) / 2.0) * w * step
        parts.append(mini_card(svg, cx + dx, cy, w, num, rot))
    return g(parts, filter=svg.shadow(dy=w * 0.04, blur=w * 0.04, opacity=0.35))


# ================================================================ panels: icons of the bar, headers, list icons

PANEL_COLORS = {
    "businesses": "#2B9BE6",
    "buySell": "#E07B00",
    "roulette": "#8E3FD0",
    "shop": "#FF7A1A",
    "tasks": "#14A596",
}


def panel_glyph(svg, emoji, kind, cx, cy, size):
    """The drawing that stands for a panel, in a square of `size` centred on (cx, cy)."""
    if kind == "businesses":
        return sticker(svg, emoji, "1f3e2", cx - size / 2, cy - size / 2, size)
    if kind == "shop":
        return sticker(svg, emoji, "1f6cd", cx - size / 2, cy - size / 2, size)
    if kind == "tasks":
        return sticker(svg, emoji, "1f4cb", cx - size / 2, cy - size / 2, size)
    if kind == "buySell":
        return g([gold_stack(svg, cx, cy + size * 0.4, size * 0.5, 0.52)],
                 filter=svg.shadow(dy=size * 0.03, blur=size * 0.03, opacity=0.35))
    if kind == "roulette":
        return card_fan(svg, cx, cy + size * 0.02, size * 0.46, [0, 0, 7])
    raise ValueError(kind)


def draw_bottom_button(kind):
    def draw(svg, emoji):
        svg.add(disc(svg, 20, 19.5, 18.2, PANEL_COLORS[kind]))
        svg.add(panel_glyph(svg, emoji, kind, 20, 19.5, 24))

    return draw


def draw_panel_icon(kind):
    def draw(svg, emoji):
        c = svg.width / 2.0
        svg.add(panel_glyph(svg, emoji, kind, c, c, svg.width * 0.9))

    return draw


for kind, label in (("businesses", "Businesses (the business list)"), ("buySell", "Buy/sell"),
                    ("roulette", "Roulette"), ("shop", "Shop"), ("tasks", "Tasks")):
    register("bottomButton" + kind[0].upper() + kind[1:], 40, 40, draw_bottom_button(kind),
             "bottom bar button: " + label, twemoji=kind in ("businesses", "shop", "tasks"))

register("iconShop", 36, 36, draw_panel_icon("shop"), "shop icon in the shop header", twemoji=True)
register("iconTasks", 36, 36, draw_panel_icon("tasks"), "task icon in the tasks header", twemoji=True)
register("iconRoulette", 32, 32, draw_panel_icon("roulette"), "roulette icon in the roulette title bar")
register("iconGold", 32, 32, draw_panel_icon("buySell"), "buy/sell icon in the gold title bar")


def header(svg, w, h, stops, horizontal=False, motif=None):
    body = top_round_rect_path(0, 0, w, h, 7)
    paint = svg.linear(stops, x2=1 if horizontal else 0, y2=0 if horizontal else 1)
    svg.add(path(body, fill=paint))
    clip = svg.clip(path(body))
    deco = [
        path(poly([(w * 0.08, h), (w * 0.3, 0), (w * 0.42, 0), (w * 0.2, h)]), fill=WHITE, opacity=0.08),
        path(poly([(w * 0.66, h), (w * 0.86, 0), (w * 0.9, 0), (w * 0.7, h)]), fill=WHITE, opacity=0.08),
        rect(0, 0, w, h * 0.45, fill=svg.linear([(0, WHITE, 0.28), (1, WHITE, 0)])),
        rect(0, h - 1.2, w, 1.2, fill="#000000", opacity=0.18),
    ]
    if motif:
        deco.extend(motif)
    svg.add(g(deco, clip_path=clip))
    svg.add(path("M7,0.5 H%s" % fmt(w - 7), stroke=WHITE, stroke_width=0.8, opacity=0.55))


def header_motif_sparkles(w, h):
    return [sparkle(w * 0.07, h * 0.3, h * 0.09, 0.5), sparkle(w * 0.93, h * 0.62, h * 0.11, 0.45),
            sparkle(w * 0.16, h * 0.72, h * 0.06, 0.4), sparkle(w * 0.84, h * 0.25, h * 0.06, 0.4)]


def draw_header_shop(svg, emoji):
    header(svg, 260, 65, [(0, "#FFC04D"), (1, "#F57200")], motif=header_motif_sparkles(260, 65))


def draw_header_tasks(svg, emoji):
    header(svg, 260, 65, [(0, "#2F7BE5"), (1, "#17C3AE")], horizontal=True, motif=header_motif_sparkles(260, 65))


def draw_header_roulette(svg, emoji):
    header(svg, 240, 45, [(0, "#A451DD"), (1, "#6419A3")], motif=header_motif_sparkles(240, 45))


def draw_header_gold(svg, emoji):
    header(svg, 240, 45, [(0, "#5CC23A"), (1, "#2D8A1C")], motif=header_motif_sparkles(240, 45))


register("headerShop", 260, 65, draw_header_shop, "background of the shop header (orange gradient)")
register("headerTasks", 260, 65, draw_header_tasks, "background of the tasks header (blue to teal)")
register("headerRoulette", 240, 45, draw_header_roulette, "title bar of the roulette panel")
register("headerGold", 240, 45, draw_header_gold, "green title bar of the buy/sell panel")


def list_icon(svg, emoji, base, content, label=None, label_color=None):
    """Round icon of a shop or task row: a disc, its drawing and an optional label."""
    w = svg.width
    c = w / 2.0
    r = w / 2.0 - 1.2
    svg.add(disc(svg, c, c - 0.3, r, base))
    for part in content(c, r):
        svg.add(part)
    if label:
        size = w * 0.2
        # Long labels get smaller lettering so that they stay inside the picture.
        size = min(size, w * 0.82 / (text_width(label, 1.0, 2.2) + 0.9))
        svg.add(ribbon_label(svg, c, w - w * 0.2 * 0.95, label, size, label_color or darken(base, 0.25)))


def icon_def(base, content, label=None, label_color=None):
    def draw(svg, emoji):
        list_icon(svg, emoji, base, lambda c, r: content(svg, emoji, c, r), label, label_color)

    return draw


# -- shop rows


def c_exchange(svg, emoji, c, r):
    return [
        sticker(svg, emoji, "1f4b5", c - r * 0.3, c - r * 0.28, r * 0.95),
        g([star_shape(svg, c - r * 0.3, c - r * 0.3, r * 0.44)], filter=svg.shadow(dy=0.5, blur=0.5, opacity=0.35)),
    ]


def c_long_tap(svg, emoji, c, r):
    # A hand held down inside a ring that fills as the hold goes on.
    rr = r * 0.74
    arc = "M%s,%s A%s,%s 0 1,1 %s,%s" % (fmt(c), fmt(c - rr), fmt(rr), fmt(rr), fmt(c - rr), fmt(c))
    return [
        circle(c, c, rr, fill="none", stroke=WHITE, stroke_width=r * 0.13, opacity=0.3),
        path(arc, fill="none", stroke=WHITE, stroke_width=r * 0.13, stroke_linecap="round"),
        sticker(svg, emoji, "1f446", c - r * 0.58, c - r * 0.62, r * 1.2),
    ]


def c_power_click(svg, emoji, c, r):
    return [
        sticker(svg, emoji, "26a1", c + r * 0.02, c - r * 0.82, r * 0.85),
        sticker(svg, emoji, "1f446", c - r * 0.78, c - r * 0.6, r * 1.2),
    ]


def c_more_profit(svg, emoji, c, r):
    return [sticker(svg, emoji, "1f4b0", c - r * 0.62, c - r * 0.78, r * 1.24)]


def c_speed(svg, emoji, c, r):
    streaks = "M%s,%s H%s M%s,%s H%s M%s,%s H%s" % tuple(fmt(v) for v in (
        c - r * 0.62, c - r * 0.45, c - r * 0.3, c - r * 0.75, c - r * 0.1, c - r * 0.38, c - r * 0.62, c + r * 0.25,
        c - r * 0.3))
    return [
        path(streaks, stroke=WHITE, stroke_width=r * 0.12, stroke_linecap="round", opacity=0.9),
        sticker(svg, emoji, "2699", c - r * 0.3, c - r * 0.72, r * 1.05),
    ]


register("marketIconExchange", 36, 36, icon_def("#2F86DE", c_exchange), "shop row: Exchange stars", twemoji=True)
register("marketIconExchangePlus", 36, 36, icon_def("#1FA855", c_exchange, "+20%"),
         "shop row: Exchange stars (+20%)", twemoji=True)
register("marketIconLongTap", 36, 36, icon_def("#8E3FD0", c_long_tap), "shop row: Long tap", twemoji=True)
register("marketIconPowerClick", 36, 36, icon_def("#FF7A1A", c_power_click, "x5"), "shop row: Power click",
         twemoji=True)
register("marketIconMoreProfit", 36, 36, icon_def("#1FA855", c_more_profit, "x5"), "shop row: More profit",
         twemoji=True)
register("marketIconSpeedWorking", 36, 36, icon_def("#1E7FE0", c_speed, "x5"), "shop row: Speed working",
         twemoji=True)


# -- task rows


def c_emoji(code, scale=1.2, dy=-0.7):
    def content(svg, emoji, c, r):
        s = r * scale
        return [sticker(svg, emoji, code, c - s / 2, c + r * dy + (r * 0.1), s)]

    return content


def c_taps(svg, emoji, c, r):
    rings = [circle(c - r * 0.32, c - r * 0.42, r * k, fill="none", stroke=WHITE, stroke_width=r * 0.09,
                    opacity=0.9 - k) for k in (0.25, 0.45)]
    return rings + [sticker(svg, emoji, "1f446", c - r * 0.8, c - r * 0.66, r * 1.3)]


def c_gold(svg, emoji, c, r):
    return [g([gold_stack(svg, c, c + r * 0.3, r * 0.62)], filter=svg.shadow(dy=0.5, blur=0.5, opacity=0.35))]


def c_cards(nums):
    def content(svg, emoji, c, r):
        return [card_fan(svg, c, c - r * 0.02, r * 0.62, nums)]

    return content


def c_golden_dollar(svg, emoji, c, r):
    return [g([coin(svg, c, c, r * 0.62)], filter=svg.shadow(dy=0.5, blur=0.5, opacity=0.35)),
            sparkle(c + r * 0.5, c - r * 0.52, r * 0.28)]


register("missionIconMoney10k", 32, 32, icon_def("#1FA855", c_emoji("1f4b5"), "10K"), "task: the first $ 10 000",
         twemoji=True)
register("missionIconMoney1m", 32, 32, icon_def("#1E7FE0", c_emoji("1f4b0"), "1M"), "task: the first million",
         twemoji=True)
register("missionIconMoney1b", 32, 32, icon_def("#8E3FD0", c_emoji("1f3e6"), "1B"), "task: the first billion",
         twemoji=True)
register("missionIconMoney1t", 32, 32, icon_def("#E53935", c_emoji("1f48e"), "1T"), "task: the first trillion",
         twemoji=True)
register("missionIconClicker", 32, 32, icon_def("#FF7A1A", c_taps), "task: Master of clickers", twemoji=True)
for m, n in ((2, 1), (3, 2), (5, 3)):
    register("missionIconGoldSellerX%d" % m, 32, 32, icon_def("#00897B", c_gold, "x%d" % m),
             "task: Gold seller %d (a sale at %d times the buying rate)" % (n, m))
register("missionIconRouletteDouble", 32, 32, icon_def("#8E3FD0", c_cards([7, 7])), "task: Master of roulette 1")
register("missionIconRouletteTripple", 32, 32, icon_def("#8E3FD0", c_cards([7, 7, 7])), "task: Master of roulette 2")
register("missionIconRouletteFifth", 32, 32, icon_def("#8E3FD0", c_cards([10, 10, 10, 10, 10])),
         "task: Master of roulette 3")
register("missionIconGoldenDollar", 32, 32, icon_def("#3949AB", c_golden_dollar), "task: Golden dollar")
register("notificationIconDefault", 32, 32, icon_def("#F2A500", c_emoji("1f514", 1.15, -0.62)),
         "built-in icon of a notification card that has none", twemoji=True)


# ================================================================ marks


def draw_mark_done(svg, emoji):
    svg.add(disc(svg, 12, 11.7, 10.8, "#2EB82E"))
    svg.add(check_mark(12, 12, 10.5, WHITE, 2.4, darken("#2EB82E", 0.5)))


def draw_mark_not_done(svg, emoji):
    svg.add(g([circle(12, 11.7, 9.6, fill=svg.linear([(0, "#FFFFFF"), (1, "#DDE1E8")]), stroke="#8E97A8",
                      stroke_width=1.8)], filter=svg.shadow(dy=0.4, blur=0.4, opacity=0.25)))
    svg.add(circle(12, 11.7, 6.2, fill="none", stroke="#B9C0CC", stroke_width=1.1, stroke_dasharray="1.6 1.4"))


def draw_mark_bought(svg, emoji):
    pts = []
    for k in range(24):
        rr = 13.0 if k % 2 == 0 else 11.4
        a = math.radians(k * 15)
        pts.append((14 + rr * math.cos(a), 13.6 + rr * math.sin(a)))
    seal = rounded_poly(pts, 0.8)
    svg.add(g([path(seal, fill=svg.radial([(0, "#7BE05A"), (0.7, "#2EA82E"), (1, "#1E7D22")], cx=0.4, cy=0.3),
                    stroke=OUTLINE, stroke_width=0.9, stroke_linejoin="round")],
              filter=svg.shadow(dy=0.6, blur=0.6, opacity=0.35)))
    svg.add(circle(14, 13.6, 9.0, fill="none", stroke=WHITE, stroke_width=0.8, opacity=0.7))
    svg.add(check_mark(14, 13.9, 11, WHITE, 2.6, darken("#2EA82E", 0.55)))


def draw_mark_tick(svg, emoji):
    svg.add(check_mark(6, 6.3, 9.6, "#2EB82E", 2.4, OUTLINE))


register("markDone", 24, 24, draw_mark_done, "status of a task that is done")
register("markNotDone", 24, 24, draw_mark_not_done, "status of a task that is not done yet")
register("markBought", 28, 28, draw_mark_bought, "mark in place of the buy button of a bought shop row")
register("markTick", 12, 12, draw_mark_tick, "tick beside the name of a hired manager on the worker card")


# ================================================================ locked business row


def draw_lock_background(svg, emoji):
    # Dark so that the white star price and the blinking white money price read well.
    w, h = 304, 56
    svg.add(rect(0, 0, w, h, fill=svg.linear([(0, "#353A46"), (1, "#1F232B")])))
    stripes = []
    for k in range(-2, 40):
        x = k * 12
        stripes.append(poly([(x, h), (x + 6, h), (x + 6 + 20, 0), (x + 20, 0)]))
    svg.add(path(" ".join(stripes), fill=WHITE, opacity=0.025))
    svg.add(rect(0, 0, w, h, fill=svg.radial([(0, WHITE, 0.07), (1, WHITE, 0)], cx=0.5, cy=0.5, r=0.5)))
    svg.add(rect(0, 0, w, 1, fill=WHITE, opacity=0.1))
    svg.add(rect(0, h - 1, w, 1, fill="#000000", opacity=0.4))


def draw_lock_icon(svg, emoji):
    # A padlock: steel shackle, gold body with a keyhole.
    shackle = "M12,19 V13 A8,8 0 0 1 28,13 V19"
    svg.add(g([
        path(shackle, fill="none", stroke=OUTLINE, stroke_width=6.2, stroke_linecap="round"),
        path(shackle, fill="none", stroke=svg.linear([(0, "#F2F4F8"), (1, "#9AA2B2")], x2=1, y2=0), stroke_width=4.0,
             stroke_linecap="round"),
        rect(7, 17.5, 26, 19.5, 4.5, fill=svg.linear([(0, "#FFE066"), (0.55, GOLD), (1, GOLD_DEEP)]), stroke=GOLD_EDGE,
             stroke_width=1.3),
        rect(9, 19.5, 22, 4, 2, fill=WHITE, opacity=0.35),
        path("M20,24.2 a2.8,2.8 0 1,1 -0.01,0 Z M18.8,28.6 H21.2 L22,33.4 H18 Z", fill="#6B3A00"),
    ], filter=svg.shadow(dy=0.9, blur=0.8, opacity=0.45)))


register("lockViewBackground", 304, 56, draw_lock_background, "background of a locked business row, stretched to the row")
register("lockViewIcon", 40, 40, draw_lock_icon, "icon of a locked business row")


# ================================================================ control panel: upgrade items, manager tiles


def item_backdrop(svg, top, bottom):
    svg.add(rect(0, 0, 62, 62, fill=svg.linear([(0, top), (1, bottom)])))
    svg.add(circle(36, 34, 26, fill=svg.radial([(0, WHITE, 0.45), (1, WHITE, 0)])))
    rays = []
    for k in range(10):
        a0, a1 = math.radians(k * 36), math.radians(k * 36 + 14)
        rays.append(poly([(36, 34), (36 + 60 * math.cos(a0), 34 + 60 * math.sin(a0)),
                          (36 + 60 * math.cos(a1), 34 + 60 * math.sin(a1))]))
    svg.add(path(" ".join(rays), fill=WHITE, opacity=0.1))


def draw_item_profit(svg, emoji):
    item_backdrop(svg, "#7ED957", "#2E9D2E")
    svg.add(sticker(svg, emoji, "1f4b0", 17, 15, 38))
    svg.add(g([arrow_up(svg, 50, 8, 16, 22, "#FFD23D")], filter=svg.shadow(dy=0.8, blur=0.7, opacity=0.4)))


def draw_item_time(svg, emoji):
    item_backdrop(svg, "#6CC4FF", "#1D6FD1")
    svg.add(sticker(svg, emoji, "23f1", 15, 15, 38))
    svg.add(g([arrow_up(svg, 50, 8, 16, 22, "#FF8A3D")],
              transform="rotate(180 50 19)", filter=svg.shadow(dy=-0.8, blur=0.7, opacity=0.4)))


def draw_item_offline(svg, emoji):
    item_backdrop(svg, "#8C6BE8", "#3A2590")
    svg.add(sparkle(14, 40, 2.6, 0.8))
    svg.add(sparkle(56, 52, 2.2, 0.7))
    svg.add(sticker(svg, emoji, "1f319", 20, 10, 34))
    svg.add(g([coin(svg, 22, 46, 8.5), coin(svg, 38, 50, 7)], filter=svg.shadow(dy=0.8, blur=0.7, opacity=0.4)))


def draw_item_corner(svg, emoji):
    # Laid over the top left corner of an item picture; the cost ("1 UP") is written on it.
    svg.add(path("M0,0 H28 L0,28 Z", fill=svg.linear([(0, "#2BA3FF"), (1, "#0068C9")], x2=1, y2=1)))
    svg.add(path("M28,0 L0,28", stroke=OUTLINE, stroke_width=1.0, opacity=0.8))
    svg.add(path("M24.5,1.2 L1.2,24.5", stroke=WHITE, stroke_width=0.7, opacity=0.45))


def draw_tile_title_plate(svg, emoji):
    # Light ribbon under the title of a manager tile.
    w, h = 120, 18
    tail = [(0, 3), (10, 3), (10, 15), (0, 15), (4, 9)]
    svg.add(g([
        path(poly(tail), fill="#C9CFDA", stroke="#8C94A4", stroke_width=0.6, stroke_linejoin="round"),
        path(poly([(w - x, y) for x, y in tail]), fill="#C9CFDA", stroke="#8C94A4", stroke_width=0.6,
             stroke_linejoin="round"),
        rect(7, 1, w - 14, h - 4, 2.5, fill=svg.linear([(0, "#FFFFFF"), (1, "#E7EBF1")]), stroke="#9AA2B1",
             stroke_width=0.6),
        rect(9, 2.4, w - 18, 3, 1.5, fill=WHITE, opacity=0.7),
    ], filter=svg.shadow(dy=0.5, blur=0.5, opacity=0.25)))


register("upgradeItemProfit", 62, 62, draw_item_profit, "picture of the profit improvement card", twemoji=True)
register("upgradeItemTime", 62, 62, draw_item_time, "picture of the time improvement card", twemoji=True)
register("upgradeItemOfflineProfit", 62, 62, draw_item_offline, "picture of the offline profit improvement card",
         twemoji=True)
register("upgradeItemCorner", 28, 28, draw_item_corner, "corner triangle over an item picture, holding its cost")
register("tileTitlePlate", 120, 18, draw_tile_title_plate, "small title picture under the title of the manager tiles")


# ================================================================ languages


def union_flag(svg, w, h):
    """The English-language flag, drawn to its standard construction on a 60 x 30 field."""
    s = "scale(%s %s)" % (fmt(w / 60.0), fmt(h / 30.0))
    # The red saltire lies on one side of each white diagonal, turning about the centre.
    halves = svg.clip(path("M30,15 H60 V30 Z M30,15 V30 H0 Z M30,15 H0 V0 Z M30,15 V0 H60 Z"))
    return (
        '<g transform="%s">'
        '<rect width="60" height="30" fill="#012169"/>'
        '<path d="M0,0 L60,30 M60,0 L0,30" stroke="#FFFFFF" stroke-width="6"/>'
        '<path d="M0,0 L60,30 M60,0 L0,30" stroke="#C8102E" stroke-width="4" clip-path="%s"/>'
        '<path d="M30,0 V30 M0,15 H60" stroke="#FFFFFF" stroke-width="10"/>'
        '<path d="M30,0 V30 M0,15 H60" stroke="#C8102E" stroke-width="6"/>'
        "</g>" % (s, halves)
    )


def russian_flag(w, h):
    return g([rect(0, 0, w, h / 3.0 + 0.01, fill="#FFFFFF"), rect(0, h / 3.0, w, h / 3.0 + 0.01, fill="#0039A6"),
              rect(0, 2 * h / 3.0, w, h / 3.0, fill="#D52B1E")])


def flag_button(svg, size, which):
    c = size / 2.0
    r = size / 2.0 - size * 0.05
    ring = r * 0.12
    inner_r = r - ring
    fw = inner_r * 2 * (2.0 if which == "en" else 1.5)
    fh = inner_r * 2
    flag = union_flag(svg, fw, fh) if which == "en" else russian_flag(fw, fh)
    placed = '<g transform="translate(%s,%s)">%s</g>' % (fmt(c - fw / 2.0), fmt(c - fh / 2.0), flag)
    clip = svg.clip(circle(c, c, inner_r))
    parts = [
        circle(c, c, r, fill=svg.linear([(0, WHITE), (1, "#C9CED8")]), stroke=OUTLINE, stroke_width=r * 0.07),
        g([placed], clip_path=clip),
        g([circle(c, c + inner_r * 0.15, inner_r * 1.05, fill=svg.radial([(0.6, "#000000", 0), (1, "#000000", 0.3)]))],
          clip_path=clip),
        gloss(svg, circle(c, c, inner_r), c - inner_r, c - inner_r * 0.55, inner_r * 2, inner_r * 0.75, 0.45),
        circle(c, c, inner_r, fill="none", stroke=OUTLINE, stroke_width=r * 0.03, stroke_opacity=0.5),
    ]
    svg.add(g(parts, filter=svg.shadow(dy=size * 0.03, blur=size * 0.025, opacity=0.35)))


register("flagEnglish", 30, 30, lambda svg, e: flag_button(svg, 30, "en"), "English flag button of the settings card")
register("flagRussian", 30, 30, lambda svg, e: flag_button(svg, 30, "ru"), "Russian flag button of the settings card")
register("langButtonEnglish", 64, 64, lambda svg, e: flag_button(svg, 64, "en"),
         "English button of the first language choice")
register("langButtonRussian", 64, 64, lambda svg, e: flag_button(svg, 64, "ru"),
         "Russian button of the first language choice")


def draw_lang_background(svg, emoji):
    # Full-screen backdrop of the first language choice: an evening city of businesses. The sky
    # lets the dimmed game show through faintly, so the choice reads as a step into the game.
    w, h = 960, 540
    svg.add(rect(0, 0, w, h, fill=svg.linear([(0, "#0B2F66", 0.88), (0.55, "#1661B5", 0.7), (1, "#3FA0E8", 0.8)])))
    svg.add(ellipse(480, 250, 420, 230, fill=svg.radial([(0, "#7CC8FF", 0.45), (1, "#7CC8FF", 0)])))
    for x, y, r, o in ((110, 90, 60, 0.06), (820, 120, 90, 0.05), (300, 380, 40, 0.05), (700, 330, 55, 0.05),
                       (900, 420, 35, 0.06), (60, 300, 45, 0.05)):
        svg.add(circle(x, y, r, fill=WHITE, opacity=o))
    stars = []
    for k, (x, y, r) in enumerate(((80, 40, 3), (200, 70, 2), (330, 30, 2.5), (620, 50, 2), (760, 36, 3),
                                   (880, 80, 2.2), (520, 22, 1.8), (420, 88, 1.6), (940, 30, 1.8), (30, 120, 1.8))):
        stars.append(sparkle(x, y, r * 2.2, 0.7 if k % 2 else 0.5))
    svg.add(g(stars))
    for x, y, r, rot in ((150, 160, 14, -12), (840, 200, 17, 10), (250, 262, 9, 18), (720, 150, 10, -8)):
        svg.add(g([star_shape(svg, x, y, r)], opacity=0.9, transform="rotate(%d %d %d)" % (rot, x, y),
                  filter=svg.shadow(dy=2, blur=2, opacity=0.3)))
    for x, y, r in ((90, 230, 11), (880, 300, 13), (640, 110, 8), (330, 150, 7.5)):
        svg.add(g([coin(svg, x, y, r)], opacity=0.9, filter=svg.shadow(dy=2, blur=2, opacity=0.3)))
    # Skyline: two rows of buildings with lit windows, the same every build.
    rnd = random.Random(70516)
    for row, (base_y, color, lit) in enumerate(((470, "#123B73", 0.35), (500, "#0A2A55", 0.55))):
        x = -10
        while x < w + 10:
            bw = rnd.randint(40, 80)
            bh = rnd.randint(50, 150) if row == 0 else rnd.randint(30, 100)
            top = base_y - bh
            svg.add(rect(x, top, bw, h - top, 2, fill=color))
            if rnd.random() < 0.3:
                svg.add(rect(x + bw * 0.4, top - 12, 4, 12, fill=color))
            wins = []
            for wy in range(int(top) + 8, h - 10, 12):
                for wx in range(int(x) + 6, int(x + bw) - 8, 10):
                    if rnd.random() < lit:
                        wins.append(rect(wx, wy, 5, 6, 0.8))
            svg.add(g(wins, fill="#FFD66B", opacity=0.85 if row else 0.55))
            x += bw + rnd.randint(2, 10)
    svg.add(rect(0, 430, w, 110, fill=svg.linear([(0, "#000000", 0), (1, "#000000", 0.35)])))


register("langSelectBackground", 960, 540, draw_lang_background,
         "background of the first language choice, stretched over the game area")


# ================================================================ gold buy/sell


def draw_chart_background(svg, emoji):
    w, h = 156, 64
    # A mid tone: the white rate line and the faint dark green purchase-rate line both read on it.
    svg.add(g([rect(0.5, 0.5, w - 1, h - 1, 4, fill=svg.linear([(0, "#6A8BC4"), (1, "#46659E")]), stroke=OUTLINE,
                    stroke_width=1.0)], filter=svg.shadow(dy=0.6, blur=0.6, opacity=0.3)))
    lines = []
    for k in range(1, 6):
        lines.append("M3,%s H%s" % (fmt(k * h / 6.0), fmt(w - 3)))
    for k in range(1, 9):
        lines.append("M%s,3 V%s" % (fmt(k * w / 9.0), fmt(h - 3)))
    svg.add(path(" ".join(lines), stroke="#DCE8FF", stroke_width=0.35, opacity=0.3))
    svg.add(rect(1, h * 0.55, w - 2, h * 0.45 - 1, 3, fill=svg.linear([(0, "#3DDC84", 0), (1, "#3DDC84", 0.16)])))
    svg.add(rect(2, 1.5, w - 4, 1, 0.5, fill=WHITE, opacity=0.12))


def draw_info_box(svg, emoji):
    svg.add(g([rect(0.5, 0.5, 47, 29, 3.5, fill=svg.linear([(0, "#FFFFFF"), (1, "#E9EEF5")]), stroke="#5B6478",
                    stroke_width=0.8)], filter=svg.shadow(dy=0.6, blur=0.6, opacity=0.35)))
    svg.add(rect(2, 2, 44, 3, 1.5, fill=WHITE, opacity=0.9))


def draw_gold_icon(svg, emoji):
    svg.add(g([gold_stack(svg, 9, 16.4, 8.6, 0.82)], filter=svg.shadow(dy=0.4, blur=0.4, opacity=0.35)))


def draw_profit_icon(svg, emoji):
    svg.add(disc(svg, 9, 8.8, 8.2, "#2EB82E"))
    svg.add(path("M4.2,12 L7.4,8.6 L9.6,10.4 L13.4,5.8", fill="none", stroke=darken("#2EB82E", 0.5), stroke_width=2.6,
                 stroke_linecap="round", stroke_linejoin="round"))
    svg.add(path("M4.2,12 L7.4,8.6 L9.6,10.4 L13.4,5.8", fill="none", stroke=WHITE, stroke_width=1.6,
                 stroke_linecap="round", stroke_linejoin="round"))
    svg.add(path("M10.6,5.4 L13.9,5.3 L13.8,8.6", fill="none", stroke=WHITE, stroke_width=1.6, stroke_linecap="round",
                 stroke_linejoin="round"))


register("goldChartBackground", 156, 64, draw_chart_background, "background of the gold rate chart")
register("goldInfoBox", 48, 30, draw_info_box, "information box at the chart's top right (current rate, gain)")
register("goldIcon", 18, 18, draw_gold_icon, "gold icon beside the pieces held")
register("goldProfitIcon", 18, 18, draw_profit_icon, "profit icon beside the money spent and the profit")


# ================================================================ tutorials, offline profit, sponsor


def draw_tutorial_arrow(svg, emoji):
    # Points at its own lower left corner; the views mirror it for the other directions.
    tip = (1.2, 28.8)
    d = rounded_poly([tip, (3.2, 15.6), (7.6, 19.4), (22.6, 4.4), (25.6, 7.4), (10.6, 22.4), (14.4, 26.8)], 0.8)
    svg.add(g([path(d, fill=svg.linear([(0, "#FFE46B"), (1, "#FFA51F")], x2=1, y2=1), stroke=OUTLINE,
                    stroke_width=1.2, stroke_linejoin="round")], filter=svg.shadow(dy=0.7, blur=0.7, opacity=0.4)))
    svg.add(path("M5,24.8 L6,18 L8.6,20.6 L23,6.2", fill="none", stroke=WHITE, stroke_width=0.9, stroke_linecap="round",
                 stroke_linejoin="round", opacity=0.55))


def draw_offline_header(svg, emoji):
    w, h = 240, 56
    body = top_round_rect_path(0, 0, w, h, 7)
    svg.add(path(body, fill=svg.linear([(0, "#1B2466"), (1, "#4B3AA8")])))
    clip = svg.clip(path(body))
    deco = [circle(170, 70, 60, fill=svg.radial([(0, "#9C8CFF", 0.35), (1, "#9C8CFF", 0)]))]
    for x, y, r in ((20, 14, 3), (48, 36, 2.2), (84, 12, 2.6), (150, 20, 2), (206, 40, 2.4), (226, 12, 3), (118, 44, 1.8)):
        deco.append(sparkle(x, y, r, 0.75))
    deco.append(rect(0, 0, w, h * 0.4, fill=svg.linear([(0, WHITE, 0.18), (1, WHITE, 0)])))
    svg.add(g(deco, clip_path=clip))
    svg.add(sticker(svg, emoji, "1f319", 96, 4, 46))
    svg.add(g([coin(svg, 138, 40, 9), coin(svg, 152, 44, 7.5), coin(svg, 126, 46, 6.5)],
              filter=svg.shadow(dy=0.8, blur=0.7, opacity=0.45)))
    svg.add(path("M7,0.5 H%s" % fmt(w - 7), stroke=WHITE, stroke_width=0.8, opacity=0.4))


register("tutorialArrow", 30, 30, draw_tutorial_arrow,
         "arrow of the speech-bubble tutorials; its tip is at (1.2, 28.8), the lower left corner")
register("offlineProfitHeader", 240, 56, draw_offline_header, "header picture of the offline profit box", twemoji=True)


def quorvane_mark(svg, cx, cy, r):
    """Quorvane's emblem: a ring that turns into a comet tail, with a spark."""
    ring = svg.linear([(0, "#21D4C6"), (1, "#7B3FE4")], x2=1, y2=1)
    tail = "M%s,%s Q%s,%s %s,%s" % tuple(fmt(v) for v in (cx + r * 0.35, cy + r * 0.35, cx + r * 0.8, cy + r * 0.95,
                                                           cx + r * 1.35, cy + r * 1.05))
    return g([
        circle(cx, cy, r, fill="none", stroke=OUTLINE, stroke_width=r * 0.5),
        path(tail, fill="none", stroke=OUTLINE, stroke_width=r * 0.5, stroke_linecap="round"),
        circle(cx, cy, r, fill="none", stroke=ring, stroke_width=r * 0.32),
        path(tail, fill="none", stroke="#7B3FE4", stroke_width=r * 0.32, stroke_linecap="round"),
        circle(cx, cy, r * 0.5, fill=svg.radial([(0, "#FFF4B0"), (1, "#FFC629")], cx=0.4, cy=0.35), stroke=OUTLINE,
               stroke_width=r * 0.09),
        sparkle(cx + r * 0.95, cy - r * 0.95, r * 0.42),
    ])


def sponsor_logo(svg, w, h, on_dark):
    r = h * 0.27
    cx, cy = h * 0.42, h * 0.47
    svg.add(g([quorvane_mark(svg, cx, cy, r)], filter=svg.shadow(dy=h * 0.02, blur=h * 0.02, opacity=0.35)))
    size = h * 0.36
    word = "QUORVANE"
    x0 = h * 0.9
    avail = w - x0 - h * 0.14
    tw = text_width(word, size, 3.0)
    if tw > avail:
        size *= avail / tw
    fill = WHITE if on_dark else "#2A2F63"
    edge = "#2A2F63" if on_dark else WHITE
    svg.add(lettering(word, x0, cy - size / 2.0, size, fill=fill, weight=2.9, outline=edge, outline_w=1.3,
                      anchor="start", spacing=3.0, shadow=svg.shadow(dy=h * 0.015, blur=h * 0.015, opacity=0.3)))
    bar_y = cy + size / 2.0 + h * 0.1
    svg.add(rect(x0 + size * 0.05, bar_y, text_width(word, size, 3.0) * 0.98, h * 0.045, h * 0.022,
                 fill=svg.linear([(0, "#21D4C6"), (1, "#7B3FE4")], x2=1, y2=0)))


register("sponsorLogo", 120, 40, lambda svg, e: sponsor_logo(svg, 120, 40, False),
         "logo of our sponsor Quorvane on the settings card; opens the sponsor's address")
register("sponsorLogoIntro", 400, 120, lambda svg, e: sponsor_logo(svg, 400, 120, True),
         "the same logo for the sponsor intro on the native layer, light on dark (stored 1280 x 384 pixels)",
         px=(1280, 384))
