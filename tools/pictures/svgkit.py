"""Small toolkit for drawing the game's pictures as SVG.

Every picture is authored in game units (the game area is 540 units high) and
rasterised at 64/27 pixels per unit, so it is sharp when the game draws it at
0.421875 on a 1080-pixel-high screen.  Nothing here knows a particular picture:
catalogue.py draws them with these helpers.
"""

import math
import os
import re

PX_PER_UNIT = 64.0 / 27.0

# The house palette: saturated, friendly colours and one dark outline tone.
OUTLINE = "#2B2340"
WHITE = "#FFFFFF"
GOLD_LIGHT = "#FFF1A6"
GOLD = "#FFC629"
GOLD_DEEP = "#F29100"
GOLD_EDGE = "#8A4B00"


def stored_size(units):
    """Pixels of a picture side that is `units` long on screen."""
    return max(1, int(round(units * PX_PER_UNIT)))


# ---------------------------------------------------------------- colours


def _rgb(c):
    c = c.lstrip("#")
    return tuple(int(c[i : i + 2], 16) for i in (0, 2, 4))


def _hex(rgb):
    return "#%02X%02X%02X" % tuple(max(0, min(255, int(round(v)))) for v in rgb)


def mix(a, b, t):
    """Colour between a (t = 0) and b (t = 1)."""
    ra, rb = _rgb(a), _rgb(b)
    return _hex([ra[i] + (rb[i] - ra[i]) * t for i in range(3)])


def lighten(c, t):
    return mix(c, "#FFFFFF", t)


def darken(c, t):
    return mix(c, "#000000", t)


def hexcolor(value):
    """0xRRGGBB as an SVG colour."""
    return "#%06X" % value


# ---------------------------------------------------------------- document


def fmt(v):
    if isinstance(v, float):
        s = ("%.3f" % v).rstrip("0").rstrip(".")
        return s if s not in ("", "-0") else "0"
    return str(v)


def attrs(**kw):
    out = []
    for k, v in kw.items():
        if v is None:
            continue
        name = k.rstrip("_").replace("_", "-")
        if name == "xlink-href":
            name = "xlink:href"
        out.append('%s="%s"' % (name, fmt(v)))
    return " ".join(out)


class Svg:
    """One picture: a view box in game units, its definitions and its body."""

    def __init__(self, width, height):
        self.width = width
        self.height = height
        self.defs = []
        self.body = []
        self._ids = 0
        self._cache = {}

    # -- ids and definitions
    def uid(self, prefix):
        self._ids += 1
        return "%s%d" % (prefix, self._ids)

    def define(self, key, builder):
        """Adds a definition once per key and returns its id."""
        if key not in self._cache:
            ident = self.uid("d")
            self.defs.append(builder(ident))
            self._cache[key] = ident
        return self._cache[key]

    def linear(self, stops, x1=0, y1=0, x2=0, y2=1, user=None):
        """Linear gradient; stops are (offset, colour[, opacity]).

        Coordinates are fractions of the shape's box, or user units when
        `user` is true."""
        key = ("lin", tuple(map(tuple, stops)), x1, y1, x2, y2, user)

        def build(i):
            units = ' gradientUnits="userSpaceOnUse"' if user else ""
            return '<linearGradient id="%s" %s%s>%s</linearGradient>' % (
                i,
                attrs(x1=x1, y1=y1, x2=x2, y2=y2),
                units,
                _stops(stops),
            )

        return "url(#%s)" % self.define(key, build)

    def radial(self, stops, cx=0.5, cy=0.5, r=0.5, fx=None, fy=None, user=None):
        key = ("rad", tuple(map(tuple, stops)), cx, cy, r, fx, fy, user)

        def build(i):
            units = ' gradientUnits="userSpaceOnUse"' if user else ""
            return '<radialGradient id="%s" %s%s>%s</radialGradient>' % (
                i,
                attrs(cx=cx, cy=cy, r=r, fx=fx, fy=fy),
                units,
                _stops(stops),
            )

        return "url(#%s)" % self.define(key, build)

    def shadow(self, dy=0.9, blur=0.9, opacity=0.35, color="#000000", dx=0.0):
        """Soft drop shadow under whatever the filter is applied to."""
        key = ("shadow", dx, dy, blur, opacity, color)

        def build(i):
            return (
                '<filter id="%s" x="-30%%" y="-30%%" width="160%%" height="160%%" '
                'color-interpolation-filters="sRGB">'
                '<feGaussianBlur in="SourceAlpha" stdDeviation="%s"/>'
                '<feOffset dx="%s" dy="%s" result="b"/>'
                '<feFlood flood-color="%s" flood-opacity="%s"/>'
                '<feComposite in2="b" operator="in" result="s"/>'
                '<feMerge><feMergeNode in="s"/><feMergeNode in="SourceGraphic"/></feMerge>'
                "</filter>" % (i, fmt(blur), fmt(dx), fmt(dy), color, fmt(opacity))
            )

        return "url(#%s)" % self.define(key, build)

    def sticker(self, white=1.0, dark=0.5, dy=0.9, blur=0.8, opacity=0.35, rim=WHITE):
        """Die-cut sticker look: a white rim, a thin dark outline around it
        and a soft shadow.  Used to set emoji into the house style."""
        key = ("sticker", white, dark, dy, blur, opacity, rim)

        def build(i):
            return (
                '<filter id="%s" x="-25%%" y="-25%%" width="150%%" height="150%%" '
                'color-interpolation-filters="sRGB">'
                '<feMorphology in="SourceAlpha" operator="dilate" radius="%s" result="w"/>'
                '<feMorphology in="SourceAlpha" operator="dilate" radius="%s" result="k"/>'
                '<feFlood flood-color="%s"/><feComposite in2="w" operator="in" result="wc"/>'
                '<feFlood flood-color="%s"/><feComposite in2="k" operator="in" result="kc"/>'
                '<feGaussianBlur in="k" stdDeviation="%s"/><feOffset dy="%s" result="sb"/>'
                '<feFlood flood-color="#000000" flood-opacity="%s"/>'
                '<feComposite in2="sb" operator="in" result="sh"/>'
                '<feMerge><feMergeNode in="sh"/><feMergeNode in="kc"/>'
                '<feMergeNode in="wc"/><feMergeNode in="SourceGraphic"/></feMerge>'
                "</filter>"
                % (
                    i,
                    fmt(white),
                    fmt(white + dark),
                    rim,
                    OUTLINE,
                    fmt(blur),
                    fmt(dy),
                    fmt(opacity),
                )
            )

        return "url(#%s)" % self.define(key, build)

    def outline_filter(self, width=0.6, color=OUTLINE):
        """Hard outline traced around the alpha of a group."""
        key = ("outline", width, color)

        def build(i):
            return (
                '<filter id="%s" x="-20%%" y="-20%%" width="140%%" height="140%%">'
                '<feMorphology in="SourceAlpha" operator="dilate" radius="%s" result="k"/>'
                '<feFlood flood-color="%s"/><feComposite in2="k" operator="in" result="kc"/>'
                '<feMerge><feMergeNode in="kc"/><feMergeNode in="SourceGraphic"/></feMerge>'
                "</filter>" % (i, fmt(width), color)
            )

        return "url(#%s)" % self.define(key, build)

    def blur(self, amount):
        key = ("blur", amount)

        def build(i):
            return (
                '<filter id="%s" x="-50%%" y="-50%%" width="200%%" height="200%%">'
                '<feGaussianBlur stdDeviation="%s"/></filter>' % (i, fmt(amount))
            )

        return "url(#%s)" % self.define(key, build)

    def clip(self, shape_markup):
        """Clip path made of the given shape markup; returns url()."""
        key = ("clip", shape_markup)

        def build(i):
            return '<clipPath id="%s">%s</clipPath>' % (i, shape_markup)

        return "url(#%s)" % self.define(key, build)

    # -- body
    def add(self, markup):
        self.body.append(markup)
        return self

    def group(self, inner, **kw):
        self.body.append("<g %s>%s</g>" % (attrs(**kw), "".join(inner)))
        return self

    def render(self, px_w, px_h):
        return (
            '<svg xmlns="http://www.w3.org/2000/svg" '
            'xmlns:xlink="http://www.w3.org/1999/xlink" '
            'width="%d" height="%d" viewBox="0 0 %s %s">'
            "<defs>%s</defs>%s</svg>\n"
            % (px_w, px_h, fmt(self.width), fmt(self.height), "".join(self.defs), "".join(self.body))
        )


def _stops(stops):
    out = []
    for s in stops:
        off, col = s[0], s[1]
        op = s[2] if len(s) > 2 else 1
        out.append('<stop offset="%s" stop-color="%s" stop-opacity="%s"/>' % (fmt(off), col, fmt(op)))
    return "".join(out)


# ---------------------------------------------------------------- shapes


def rect(x, y, w, h, r=0, **kw):
    return "<rect %s/>" % attrs(x=x, y=y, width=w, height=h, rx=r if r else None, **kw)


def circle(cx, cy, r, **kw):
    return "<circle %s/>" % attrs(cx=cx, cy=cy, r=r, **kw)


def ellipse(cx, cy, rx, ry, **kw):
    return "<ellipse %s/>" % attrs(cx=cx, cy=cy, rx=rx, ry=ry, **kw)


def path(d, **kw):
    return "<path %s/>" % attrs(d=d, **kw)


def poly(points, close=True):
    d = "M" + " L".join("%s,%s" % (fmt(float(x)), fmt(float(y))) for x, y in points)
    return d + (" Z" if close else "")


def g(inner, **kw):
    return "<g %s>%s</g>" % (attrs(**kw), "".join(inner))


def star_points(cx, cy, r_out, r_in, n=5, rot=-90):
    pts = []
    for k in range(2 * n):
        r = r_out if k % 2 == 0 else r_in
        a = math.radians(rot + k * 180.0 / n)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def rounded_poly(points, radius):
    """Closed polygon with its corners rounded by quadratic curves."""
    n = len(points)
    d = []
    for i in range(n):
        p0, p1, p2 = points[i - 1], points[i], points[(i + 1) % n]
        v1 = (p0[0] - p1[0], p0[1] - p1[1])
        v2 = (p2[0] - p1[0], p2[1] - p1[1])
        l1, l2 = math.hypot(*v1), math.hypot(*v2)
        r = min(radius, l1 / 2.0, l2 / 2.0)
        a = (p1[0] + v1[0] / l1 * r, p1[1] + v1[1] / l1 * r)
        b = (p1[0] + v2[0] / l2 * r, p1[1] + v2[1] / l2 * r)
        d.append(("M" if i == 0 else "L") + "%s,%s" % (fmt(a[0]), fmt(a[1])))
        d.append("Q%s,%s %s,%s" % (fmt(p1[0]), fmt(p1[1]), fmt(b[0]), fmt(b[1])))
    return " ".join(d) + " Z"


def round_rect_path(x, y, w, h, r):
    return (
        "M%s,%s H%s A%s,%s 0 0 1 %s,%s V%s A%s,%s 0 0 1 %s,%s H%s A%s,%s 0 0 1 %s,%s V%s "
        "A%s,%s 0 0 1 %s,%s Z"
        % tuple(
            fmt(float(v))
            for v in (
                x + r, y, x + w - r, r, r, x + w, y + r, y + h - r, r, r, x + w - r, y + h,
                x + r, r, r, x, y + h - r, y + r, r, r, x + r, y,
            )
        )
    )


def top_round_rect_path(x, y, w, h, r):
    """Rectangle with only its top corners rounded (panel headers)."""
    return (
        "M%s,%s V%s A%s,%s 0 0 1 %s,%s H%s A%s,%s 0 0 1 %s,%s V%s Z"
        % tuple(
            fmt(float(v))
            for v in (x, y + h, y + r, r, r, x + r, y, x + w - r, r, r, x + w, y + r, y + h)
        )
    )


# ---------------------------------------------------------------- lettering
#
# Our own stroke lettering: every glyph is a centre line on a 14-unit-high
# cell, drawn as a thick round-capped stroke.  It keeps the pictures free of
# any font file, and the bold round look matches the rest of the set.

GLYPHS = {
    "0": (10, "M5,0 C8.2,0 10,3 10,7 C10,11 8.2,14 5,14 C1.8,14 0,11 0,7 C0,3 1.8,0 5,0 Z"),
    "1": (7, "M0.5,3 L5,0 V14"),
    "2": (10, "M0.5,3.6 C1,1.2 2.8,0 5,0 C7.9,0 9.6,1.8 9.6,4.1 C9.6,6.8 7,8.6 0.4,14 H10"),
    "3": (10, "M0.6,1.4 C1.8,0.4 3.3,0 5,0 C7.9,0 9.5,1.5 9.5,3.6 C9.5,5.7 7.9,6.9 4.6,6.9 "
               "C8.4,6.9 10,8.6 10,10.5 C10,12.7 8,14 5,14 C3.1,14 1.5,13.5 0,12.4"),
    "4": (10, "M7.6,14 V0 L0,9.6 H10"),
    "5": (10, "M9,0 H1.6 L0.9,6.1 C2.1,5.5 3.5,5.2 5,5.2 C8.1,5.2 10,7 10,9.6 "
               "C10,12.3 8,14 5,14 C3.1,14 1.5,13.5 0,12.4"),
    "6": (10, "M8.6,0.9 C7.7,0.3 6.6,0 5.5,0 C2.1,0 0,3.2 0,8 C0,12 2,14 5,14 "
               "C8,14 10,12.2 10,9.5 C10,6.9 8.1,5.2 5.3,5.2 C3,5.2 1.1,6.4 0.2,8.4"),
    "7": (10, "M0,0 H10 L3.6,14"),
    "8": (10, "M5,6.6 C2.3,6.6 0.8,5.3 0.8,3.3 C0.8,1.3 2.6,0 5,0 C7.4,0 9.2,1.3 9.2,3.3 "
               "C9.2,5.3 7.7,6.6 5,6.6 C2,6.6 0,8.2 0,10.3 C0,12.5 2.2,14 5,14 "
               "C7.8,14 10,12.5 10,10.3 C10,8.2 8,6.6 5,6.6 Z"),
    "9": (10, "M1.4,13.1 C2.3,13.7 3.4,14 4.5,14 C7.9,14 10,10.8 10,6 C10,2 8,0 5,0 "
               "C2,0 0,1.8 0,4.5 C0,7.1 1.9,8.8 4.7,8.8 C7,8.8 8.9,7.6 9.8,5.6"),
    "A": (11, "M0,14 L5.5,0 L11,14 M2.1,9.2 H8.9"),
    "B": (10, "M0,7 H5 C7.7,7 9.2,5.6 9.2,3.5 C9.2,1.4 7.7,0 5,0 H0 V14 H5.4 "
               "C8.3,14 10,12.6 10,10.5 C10,8.4 8.3,7 5.4,7"),
    "E": (9, "M9,0 H0 V14 H9 M0,7 H7.4"),
    "K": (10, "M0,0 V14 M9.4,0 L0,8.6 M3.4,5.6 L10,14"),
    "M": (12.5, "M0,14 V0 L6.25,10 L12.5,0 V14"),
    "N": (10.5, "M0,14 V0 L10.5,14 V0"),
    "O": (12, "M6,0 C9.6,0 12,3 12,7 C12,11 9.6,14 6,14 C2.4,14 0,11 0,7 C0,3 2.4,0 6,0 Z"),
    "Q": (12.5, "M6,0 C9.6,0 12,3 12,7 C12,11 9.6,14 6,14 C2.4,14 0,11 0,7 C0,3 2.4,0 6,0 Z "
                 "M7.6,9.6 L12.5,14.4"),
    "R": (10, "M0,14 V0 H5.4 C8.2,0 9.8,1.6 9.8,3.9 C9.8,6.2 8.2,7.8 5.4,7.8 H0 M4.8,7.8 L10,14"),
    "T": (10, "M0,0 H10 M5,0 V14"),
    "U": (10.5, "M0,0 V8.8 C0,12 2.1,14 5.25,14 C8.4,14 10.5,12 10.5,8.8 V0"),
    "V": (11, "M0,0 L5.5,14 L11,0"),
    "x": (8, "M0,5 L8,14 M8,5 L0,14"),
    "+": (9, "M0,7.5 H9 M4.5,3 V12"),
    "$": (10, "M9,2.7 C8,1.2 6.6,0.6 5,0.6 C2.6,0.6 1,1.9 1,3.8 C1,8.2 9.6,6 9.6,10.3 "
               "C9.6,12.3 7.6,13.4 5,13.4 C3,13.4 1.5,12.7 0.4,11.4 M5,-1.6 V15.6"),
    "%": (11, "M10,0.5 L1,13.5 M3,0.5 C4.4,0.5 5.2,1.5 5.2,3 C5.2,4.5 4.4,5.5 3,5.5 "
               "C1.6,5.5 0.8,4.5 0.8,3 C0.8,1.5 1.6,0.5 3,0.5 Z M8,8.5 C9.4,8.5 10.2,9.5 10.2,11 "
               "C10.2,12.5 9.4,13.5 8,13.5 C6.6,13.5 5.8,12.5 5.8,11 C5.8,9.5 6.6,8.5 8,8.5 Z"),
    " ": (5, ""),
}


def text_width(text, size, spacing=2.6):
    scale = size / 14.0
    total = 0.0
    for i, ch in enumerate(text):
        total += GLYPHS[ch][0]
        if i < len(text) - 1:
            total += spacing
    return total * scale


def lettering(text, x, y, size, fill=WHITE, weight=2.6, outline=None, outline_w=1.6,
              anchor="middle", spacing=2.6, shadow=None, fill_paint=None):
    """Stroke lettering with its cap line at y and its baseline at y + size.

    `weight` and `outline_w` are in glyph units (the cell is 14 high).  The
    outline is a wider stroke of `outline` drawn under the letters."""
    scale = size / 14.0
    width = text_width(text, size, spacing)
    if anchor == "middle":
        x0 = x - width / 2.0
    elif anchor == "end":
        x0 = x - width
    else:
        x0 = x
    parts = []
    cursor = 0.0
    for ch in text:
        adv, d = GLYPHS[ch]
        if d:
            parts.append('<path transform="translate(%s,0)" d="%s"/>' % (fmt(cursor), d))
        cursor += adv + spacing
    inner = "".join(parts)
    layers = []
    if outline:
        layers.append(
            '<g fill="none" stroke="%s" stroke-width="%s" stroke-linecap="round" '
            'stroke-linejoin="round">%s</g>' % (outline, fmt(weight + 2 * outline_w), inner)
        )
    layers.append(
        '<g fill="none" stroke="%s" stroke-width="%s" stroke-linecap="round" '
        'stroke-linejoin="round">%s</g>' % (fill_paint or fill, fmt(weight), inner)
    )
    body = "".join(layers)
    tr = "translate(%s,%s) scale(%s)" % (fmt(x0), fmt(y), fmt(scale))
    if shadow:
        return '<g transform="%s" filter="%s">%s</g>' % (tr, shadow, body)
    return '<g transform="%s">%s</g>' % (tr, body)


# ---------------------------------------------------------------- Twemoji


class Twemoji:
    """Reads emoji graphics from the SVG folder of the Twemoji package."""

    def __init__(self, svg_dir):
        self.svg_dir = svg_dir
        self.used = set()
        self._n = 0

    def begin(self):
        """Starts a new picture; returns the set that collects the graphics it uses."""
        self.used = set()
        return self.used

    def _file(self, code):
        candidates = [code, code.replace("-fe0f", "")]
        for c in candidates:
            p = os.path.join(self.svg_dir, c + ".svg")
            if os.path.exists(p):
                return c, p
        raise FileNotFoundError("Twemoji graphic %s is not in %s" % (code, self.svg_dir))

    def markup(self, code, x, y, size, rotate=0):
        """The emoji as a nested <svg> covering the square (x, y, size)."""
        name, p = self._file(code)
        self.used.add(name)
        with open(p, encoding="utf-8") as f:
            src = f.read()
        m = re.search(r"<svg[^>]*viewBox=\"([^\"]+)\"[^>]*>(.*)</svg>", src, re.S)
        if not m:
            raise ValueError("unexpected Twemoji file " + p)
        view, inner = m.group(1), m.group(2)
        # Keep ids unique when several graphics share one picture.
        self._n += 1
        suffix = "_e%d" % self._n
        inner = re.sub(r'id="([^"]+)"', lambda mm: 'id="%s%s"' % (mm.group(1), suffix), inner)
        inner = re.sub(r"url\(#([^)]+)\)", lambda mm: "url(#%s%s)" % (mm.group(1), suffix), inner)
        inner = re.sub(r'href="#([^"]+)"', lambda mm: 'href="#%s%s"' % (mm.group(1), suffix), inner)
        nested = '<svg %s viewBox="%s">%s</svg>' % (
            attrs(x=x, y=y, width=size, height=size),
            view,
            inner,
        )
        if rotate:
            c = (x + size / 2.0, y + size / 2.0)
            return '<g transform="rotate(%s %s %s)">%s</g>' % (fmt(rotate), fmt(c[0]), fmt(c[1]), nested)
        return nested
