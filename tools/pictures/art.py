"""Shared drawing vocabulary of the app's pictures: palette, paper and lacquer textures,
brush strokes, labels, plaques, seals and button shadows.

Every function returns SVG markup as a string. A Doc collects the <defs> a picture needs and
hands out ids that are unique inside that one file. All lengths are in pixels of the picture
(the SVG's width/height are its PNG size).
"""

import math

# Palette (see docs/style.md).
WASHI = "#F3EAD7"        # washi paper
WASHI_DEEP = "#E4D3B0"   # shaded paper, paper edges
SUMI = "#1E1B18"         # sumi ink
SUMI_SOFT = "#4A443D"    # diluted ink
VERMILION = "#D9381E"    # shu, the seal colour
VERMILION_DEEP = "#9E2412"
GOLD = "#C9A23A"
GOLD_LIGHT = "#F0D98A"
GOLD_DEEP = "#8A6A1C"
INDIGO = "#22335C"       # ai, lacquer of panels
INDIGO_DEEP = "#121C36"
NIGHT = "#0E1428"
WOOD = "#6B4226"
WOOD_DEEP = "#3E2414"

# The six world colours, in world order (the tints of the world table).
WORLDS = [
    ("red", "doushi", (255, 0, 50)),
    ("purple", "keiyoushi", (175, 51, 255)),
    ("darkblue", "joshi", (76, 88, 237)),
    ("lightblue", "jodoushi", (13, 249, 255)),
    ("green", "keigo", (72, 239, 48)),
    ("yellow", "tango", (255, 200, 0)),
]

LABEL_FONT = "Klee One"
UI_FONT = "BIZ UDPGothic"


def hexc(rgb):
    return "#%02X%02X%02X" % tuple(max(0, min(255, int(round(c)))) for c in rgb)


def mix(rgb, other, t):
    """Linear blend of two (r, g, b) tuples; t = 0 gives rgb."""
    return tuple(a + (b - a) * t for a, b in zip(rgb, other))


def rgb_of(hex_colour):
    h = hex_colour.lstrip("#")
    return tuple(int(h[i:i + 2], 16) for i in (0, 2, 4))


def f(v):
    return ("%.2f" % v).rstrip("0").rstrip(".")


class Doc:
    def __init__(self, width, height, what, source="tools/pictures/draw_pictures.py"):
        self.width = width
        self.height = height
        self.what = what
        self.source = source
        self.defs = []
        self.body = []
        self._n = 0
        self._named = {}

    def uid(self, stem):
        self._n += 1
        return "%s%d" % (stem, self._n)

    def add(self, *parts):
        self.body.extend(parts)

    def once(self, key, builder):
        """Adds a shared definition the first time it is asked for; returns its id."""
        if key not in self._named:
            ident = self.uid(key)
            self.defs.append(builder(ident))
            self._named[key] = ident
        return self._named[key]

    # -- gradients -------------------------------------------------------------------------
    def linear(self, stops, x1=0, y1=0, x2=0, y2=1):
        ident = self.uid("g")
        s = "".join('<stop offset="%s" stop-color="%s"%s/>' % (
            f(o), c, (' stop-opacity="%s"' % f(a)) if a < 1 else "") for o, c, a in
            [(st + (1,))[:3] for st in stops])
        self.defs.append('<linearGradient id="%s" x1="%s" y1="%s" x2="%s" y2="%s">%s'
                         '</linearGradient>' % (ident, f(x1), f(y1), f(x2), f(y2), s))
        return ident

    def radial(self, stops, cx=0.5, cy=0.5, r=0.5, fx=None, fy=None):
        ident = self.uid("r")
        s = "".join('<stop offset="%s" stop-color="%s"%s/>' % (
            f(o), c, (' stop-opacity="%s"' % f(a)) if a < 1 else "") for o, c, a in
            [(st + (1,))[:3] for st in stops])
        fxy = ""
        if fx is not None:
            fxy = ' fx="%s" fy="%s"' % (f(fx), f(fy))
        self.defs.append('<radialGradient id="%s" cx="%s" cy="%s" r="%s"%s>%s'
                         '</radialGradient>' % (ident, f(cx), f(cy), f(r), fxy, s))
        return ident

    # -- filters ---------------------------------------------------------------------------
    def paper_filter(self, strength=0.22, seed=3, fibres=None):
        """Washi: cloudy pulp and wispy fibres in every direction, laid over the filled shape."""
        fibres = strength * 0.6 if fibres is None else fibres
        key = "paper%d_%d_%d" % (int(strength * 100), seed, int(fibres * 100))

        def build(ident):
            return (
                '<filter id="%s" x="0" y="0" width="100%%" height="100%%" '
                'color-interpolation-filters="sRGB">'
                '<feTurbulence type="fractalNoise" baseFrequency="0.008" numOctaves="3" '
                'seed="%d" result="cloud"/>'
                '<feTurbulence type="turbulence" baseFrequency="0.045" numOctaves="1" '
                'seed="%d" result="fibre"/>'
                '<feColorMatrix in="cloud" type="matrix" values="0 0 0 0 0.42  0 0 0 0 0.34  '
                '0 0 0 0 0.2  %s 0 0 0 0" result="cloudInk"/>'
                '<feColorMatrix in="fibre" type="matrix" values="0 0 0 0 1  0 0 0 0 0.98  '
                '0 0 0 0 0.93  -%s 0 0 0 %s" result="fibreA"/>'
                '<feMerge result="tex"><feMergeNode in="SourceGraphic"/>'
                '<feMergeNode in="cloudInk"/><feMergeNode in="fibreA"/></feMerge>'
                '<feComposite in="tex" in2="SourceGraphic" operator="in"/>'
                '</filter>' % (ident, seed, seed + 11, f(strength), f(7 * fibres), f(fibres)))
        return self.once(key, build)

    def grain_filter(self, strength=0.12, seed=5):
        """Lacquer and cloth grain: fine noise that darkens and lightens a little."""
        key = "grain%d_%d" % (int(strength * 100), seed)

        def build(ident):
            return (
                '<filter id="%s" x="0" y="0" width="100%%" height="100%%" '
                'color-interpolation-filters="sRGB">'
                '<feTurbulence type="fractalNoise" baseFrequency="0.7" numOctaves="2" '
                'seed="%d" result="n"/>'
                '<feColorMatrix in="n" type="matrix" values="0 0 0 0 0  0 0 0 0 0  '
                '0 0 0 0 0  %s 0 0 0 -%s" result="dark"/>'
                '<feMerge result="m"><feMergeNode in="SourceGraphic"/><feMergeNode in="dark"/>'
                '</feMerge><feComposite in="m" in2="SourceGraphic" operator="in"/>'
                '</filter>' % (ident, seed, f(strength * 1.6), f(strength * 0.55)))
        return self.once(key, build)

    def rough_filter(self, scale=5, freq=0.04, seed=2):
        """Brush and seal edges: displaces the outline by a little noise."""
        key = "rough%d_%d_%d" % (scale, int(freq * 1000), seed)

        def build(ident):
            return (
                '<filter id="%s" x="-10%%" y="-10%%" width="120%%" height="120%%">'
                '<feTurbulence type="fractalNoise" baseFrequency="%s" numOctaves="3" '
                'seed="%d" result="n"/>'
                '<feDisplacementMap in="SourceGraphic" in2="n" scale="%s" '
                'xChannelSelector="R" yChannelSelector="G"/></filter>' % (
                    ident, f(freq), seed, f(scale)))
        return self.once(key, build)

    def stamp_filter(self, seed=4):
        """Seal ink: rough edges and unevenly inked spots, as a pressed hanko leaves them."""
        key = "stamp%d" % seed

        def build(ident):
            return (
                '<filter id="%s" x="-5%%" y="-5%%" width="110%%" height="110%%">'
                '<feTurbulence type="fractalNoise" baseFrequency="0.035" numOctaves="3" '
                'seed="%d" result="n"/>'
                '<feDisplacementMap in="SourceGraphic" in2="n" scale="7" '
                'xChannelSelector="R" yChannelSelector="G" result="d"/>'
                '<feTurbulence type="fractalNoise" baseFrequency="0.22" numOctaves="2" '
                'seed="%d" result="spots"/>'
                '<feColorMatrix in="spots" type="matrix" values="0 0 0 0 0  0 0 0 0 0  '
                '0 0 0 0 0  0 0 0 -3.4 2.6" result="keep"/>'
                '<feComposite in="d" in2="keep" operator="in"/></filter>' % (
                    ident, seed, seed + 5))
        return self.once(key, build)

    def blur_filter(self, sd):
        key = "blur%d" % int(sd * 10)

        def build(ident):
            return ('<filter id="%s" x="-50%%" y="-50%%" width="200%%" height="200%%">'
                    '<feGaussianBlur stdDeviation="%s"/></filter>' % (ident, f(sd)))
        return self.once(key, build)

    def glow_filter(self, sd, colour="#FFF8E6", strength=1.0):
        key = "glow%d_%s" % (int(sd * 10), colour.strip("#"))

        def build(ident):
            return ('<filter id="%s" x="-30%%" y="-30%%" width="160%%" height="160%%">'
                    '<feMorphology in="SourceAlpha" operator="dilate" radius="%s" result="d"/>'
                    '<feGaussianBlur in="d" stdDeviation="%s" result="b"/>'
                    '<feFlood flood-color="%s" flood-opacity="%s"/>'
                    '<feComposite in2="b" operator="in" result="g"/>'
                    '<feMerge><feMergeNode in="g"/><feMergeNode in="SourceGraphic"/></feMerge>'
                    '</filter>' % (ident, f(sd * 0.6), f(sd), colour, f(strength)))
        return self.once(key, build)

    def render(self):
        return ('<?xml version="1.0" encoding="UTF-8"?>\n'
                '<!-- %s, %d x %d px. Drawn by %s; edit there and run '
                'tools/pictures/draw_pictures.py again. -->\n'
                '<svg xmlns="http://www.w3.org/2000/svg" '
                'xmlns:xlink="http://www.w3.org/1999/xlink" width="%d" height="%d" '
                'viewBox="0 0 %d %d">\n<defs>%s</defs>\n%s\n</svg>\n' % (
                    self.what, self.width, self.height, self.source, self.width, self.height,
                    self.width, self.height, "\n".join(self.defs), "\n".join(self.body)))


# -- geometry -----------------------------------------------------------------------------

def rrect(x, y, w, h, r, extra=""):
    return '<rect x="%s" y="%s" width="%s" height="%s" rx="%s" %s/>' % (
        f(x), f(y), f(w), f(h), f(r), extra)


def brush_path(points, widths):
    """A filled outline around a centre line whose width varies point by point: one brush
    stroke. points: [(x, y)], widths: one width per point."""
    left, right = [], []
    n = len(points)
    for i, (x, y) in enumerate(points):
        x0, y0 = points[max(0, i - 1)]
        x1, y1 = points[min(n - 1, i + 1)]
        dx, dy = x1 - x0, y1 - y0
        ln = math.hypot(dx, dy) or 1.0
        nx, ny = -dy / ln, dx / ln
        hw = widths[i] / 2
        left.append((x + nx * hw, y + ny * hw))
        right.append((x - nx * hw, y - ny * hw))
    pts = left + right[::-1]
    d = "M" + " L".join("%s %s" % (f(px), f(py)) for px, py in pts) + " Z"
    return d


def stroke_profile(n, wmax, head=0.25, tail=0.2, wmin=0.25):
    """Width along a stroke: pressed in quickly, held, lifted off thin."""
    out = []
    for i in range(n):
        u = i / (n - 1)
        if u < head:
            w = wmin + (1 - wmin) * math.sin(u / head * math.pi / 2)
        elif u > 1 - tail:
            w = wmin * 0.5 + (1 - wmin * 0.5) * math.cos((u - (1 - tail)) / tail * math.pi / 2)
        else:
            w = 1.0 - 0.08 * math.sin((u - head) / (1 - head - tail) * math.pi)
        out.append(wmax * w)
    return out


def line_points(x0, y0, x1, y1, n=24, bow=0.0):
    pts = []
    for i in range(n):
        u = i / (n - 1)
        x = x0 + (x1 - x0) * u
        y = y0 + (y1 - y0) * u
        b = bow * math.sin(u * math.pi)
        ln = math.hypot(x1 - x0, y1 - y0) or 1
        x += -(y1 - y0) / ln * b
        y += (x1 - x0) / ln * b
        pts.append((x, y))
    return pts


# -- text ---------------------------------------------------------------------------------

def label(x, y, text, size, fill="#FFFFFF", outline=SUMI, outline_w=None, font=LABEL_FONT,
          weight=600, anchor="middle", spacing=0, extra=""):
    """A centred label; an outline is drawn under the fill so strokes stay crisp."""
    if outline_w is None:
        outline_w = max(2, size * 0.14)
    common = ('x="%s" y="%s" font-family="%s" font-weight="%d" font-size="%s" '
              'text-anchor="%s" letter-spacing="%s" %s' % (
                  f(x), f(y), font, weight, f(size), anchor, f(spacing), extra))
    parts = []
    if outline:
        parts.append('<text %s fill="%s" stroke="%s" stroke-width="%s" '
                     'stroke-linejoin="round">%s</text>' % (common, outline, outline,
                                                            f(outline_w), text))
    parts.append('<text %s fill="%s">%s</text>' % (common, fill, text))
    return "".join(parts)


def vertical_label(x, y_top, text, size, fill, step=None, font=LABEL_FONT, weight=600,
                   bold=0):
    """Characters set one under another, centred on x: the writing of seals and scrolls.
    bold: a stroke of the fill colour that thickens the glyphs, as carved seal script is."""
    step = step or size
    out = []
    thicken = ('stroke="%s" stroke-width="%s" stroke-linejoin="round"' % (fill, f(bold))
               if bold else "")
    for i, ch in enumerate(text):
        out.append('<text x="%s" y="%s" font-family="%s" font-weight="%d" font-size="%s" '
                   'text-anchor="middle" fill="%s" %s>%s</text>' % (
                       f(x), f(y_top + size * 0.86 + i * step), font, weight, f(size), fill,
                       thicken, ch))
    return "".join(out)


# -- pieces -------------------------------------------------------------------------------

def gold_rim(doc):
    return doc.linear([(0, GOLD_LIGHT), (0.45, GOLD), (0.55, GOLD_DEEP), (1, GOLD)],
                      0, 0, 0.3, 1)


def plaque(doc, x, y, w, h, r, top, bottom, rim=10, inner_line=True, gloss=True,
           texture=True, rim_colour=None):
    """A lacquered plaque with a gold rim, a fine inner gold line and a soft gloss."""
    lac = doc.linear([(0, top), (1, bottom)])
    rim_id = rim_colour or ("url(#%s)" % gold_rim(doc))
    parts = [rrect(x, y, w, h, r, 'fill="%s"' % rim_id),
             rrect(x + rim, y + rim, w - 2 * rim, h - 2 * rim, max(1, r - rim * 0.7),
                   'fill="url(#%s)"' % lac)]
    if texture:
        parts.append(rrect(x + rim, y + rim, w - 2 * rim, h - 2 * rim, max(1, r - rim * 0.7),
                           'fill="url(#%s)" filter="url(#%s)" opacity="0.9"' % (
                               lac, doc.grain_filter())))
    if gloss:
        gl = doc.linear([(0, "#FFFFFF", 0.28), (0.5, "#FFFFFF", 0.04), (1, "#FFFFFF", 0)])
        parts.append(rrect(x + rim + 4, y + rim + 3, w - 2 * rim - 8, (h - 2 * rim) * 0.46,
                           max(1, r - rim), 'fill="url(#%s)"' % gl))
    if inner_line:
        ins = rim + max(6, min(w, h) * 0.045)
        parts.append(rrect(x + ins, y + ins, w - 2 * ins, h - 2 * ins, max(1, r - ins * 0.8),
                           'fill="none" stroke="%s" stroke-width="2.5" opacity="0.75"' %
                           GOLD_LIGHT))
    return "".join(parts)


def corner_flourishes(x, y, w, h, size, colour=GOLD_LIGHT, width=3.0):
    """Small kumiko-like corner brackets inside a frame."""
    out = []
    for cx, cy, sx, sy in ((x, y, 1, 1), (x + w, y, -1, 1), (x, y + h, 1, -1),
                           (x + w, y + h, -1, -1)):
        d = "M%s %s L%s %s L%s %s" % (f(cx + sx * size), f(cy), f(cx), f(cy), f(cx),
                                      f(cy + sy * size))
        d2 = "M%s %s L%s %s L%s %s" % (f(cx + sx * size * 0.55), f(cy + sy * size * 0.28),
                                       f(cx + sx * size * 0.28), f(cy + sy * size * 0.28),
                                       f(cx + sx * size * 0.28), f(cy + sy * size * 0.55))
        out.append('<path d="%s" fill="none" stroke="%s" stroke-width="%s" '
                   'stroke-linecap="square"/>' % (d, colour, f(width)))
        out.append('<path d="%s" fill="none" stroke="%s" stroke-width="%s"/>' % (
            d2, colour, f(width * 0.8)))
    return "".join(out)


def paper_rect(doc, x, y, w, h, r=0, colour=WASHI, strength=0.22, seed=3, edge=True):
    parts = [rrect(x, y, w, h, r, 'fill="%s" filter="url(#%s)"' % (
        colour, doc.paper_filter(strength, seed)))]
    if edge:
        vig = doc.radial([(0, "#FFFFFF", 0), (0.75, "#FFFFFF", 0), (1, "#8A6F45", 0.28)],
                         r=0.72)
        parts.append(rrect(x, y, w, h, r, 'fill="url(#%s)"' % vig))
    return "".join(parts)


def seal(doc, cx, cy, size, text, colour=VERMILION, seed=4, round_seal=False):
    """A small vermilion hanko with white (carved-out) characters."""
    fid = doc.stamp_filter(seed) if size >= 200 else doc.rough_filter(3, 0.06, seed)
    s = size
    if round_seal:
        shape = '<circle cx="%s" cy="%s" r="%s" fill="%s"/>' % (f(cx), f(cy), f(s / 2), colour)
    else:
        shape = rrect(cx - s / 2, cy - s / 2, s, s, s * 0.1, 'fill="%s"' % colour)
    n = len(text)
    if n == 1:
        chars = ('<text x="%s" y="%s" font-family="%s" font-weight="600" font-size="%s" '
                 'text-anchor="middle" fill="%s">%s</text>' % (
                     f(cx), f(cy + s * 0.27), LABEL_FONT, f(s * 0.72), WASHI, text))
    else:
        # two columns read right to left, as seals are cut
        cols = [text[:2], text[2:]] if n > 2 else [text[0], text[1]]
        chars = ""
        if n == 2:
            chars = vertical_label(cx, cy - s * 0.45, text, s * 0.44, WASHI)
        else:
            for ci, col in enumerate(cols):
                chars += vertical_label(cx + (s * 0.22 if ci == 0 else -s * 0.22),
                                        cy - s * 0.45, col, s * 0.42, WASHI)
    return '<g filter="url(#%s)">%s%s</g>' % (fid, shape, chars)


def shadow(doc, shape_markup, sd):
    """The soft ink shadow that a layout puts under a button: the button's silhouette in
    sumi at 45 % opacity, blurred."""
    return '<g filter="url(#%s)" opacity="0.45" fill="%s">%s</g>' % (
        doc.blur_filter(sd), SUMI, shape_markup)


def seigaiha(doc, x, y, w, h, r, colour, opacity, stroke_w=2.0, fill=None):
    """Blue-ocean waves: rows of concentric half-rings, each row laid over the one behind it.
    With a fill colour the rings hide what lies behind them, as in the printed pattern."""
    pid = doc.uid("p")
    tile_w = 2 * r
    tile_h = r
    rows = []
    # back to front: the row at the top of the tile, the offset row, the row at its foot
    for row in (((0, 0), (2 * r, 0)), ((r, r / 2),), ((0, r), (2 * r, r))):
        for ox, oy in row:
            rings = ['<circle cx="%s" cy="%s" r="%s" fill="%s"/>' % (
                f(ox), f(oy), f(r), fill)] if fill else []
            for k in (1.0, 0.78, 0.56, 0.34):
                rings.append('<circle cx="%s" cy="%s" r="%s" fill="none"/>' % (f(ox), f(oy),
                                                                               f(r * k)))
            rows.append("".join(rings))
    doc.defs.append(
        '<pattern id="%s" x="%s" y="%s" width="%s" height="%s" patternUnits="userSpaceOnUse">'
        '<g stroke="%s" stroke-width="%s">%s</g></pattern>' % (
            pid, f(x), f(y), f(tile_w), f(tile_h), colour, f(stroke_w), "".join(rows)))
    return '<rect x="%s" y="%s" width="%s" height="%s" fill="url(#%s)" opacity="%s"/>' % (
        f(x), f(y), f(w), f(h), pid, f(opacity))


def asanoha(doc, x, y, w, h, size, colour, opacity, stroke_w=1.5):
    """Hemp-leaf pattern: six-pointed stars of lines on a triangular grid."""
    pid = doc.uid("p")
    s = size
    hgt = s * math.sqrt(3)
    lines = []
    pts = [(0, 0), (s, 0), (2 * s, 0), (0.5 * s, hgt / 2), (1.5 * s, hgt / 2), (0, hgt),
           (s, hgt), (2 * s, hgt)]
    # triangles of the grid with their centres joined to the corners
    tris = [((0, 0), (s, 0), (0.5 * s, hgt / 2)), ((s, 0), (2 * s, 0), (1.5 * s, hgt / 2)),
            ((0.5 * s, hgt / 2), (1.5 * s, hgt / 2), (s, 0)),
            ((0, hgt), (s, hgt), (0.5 * s, hgt / 2)), ((s, hgt), (2 * s, hgt), (1.5 * s, hgt / 2)),
            ((0.5 * s, hgt / 2), (1.5 * s, hgt / 2), (s, hgt)),
            ((0, 0), (0.5 * s, hgt / 2), (0, hgt)), ((2 * s, 0), (1.5 * s, hgt / 2), (2 * s, hgt))]
    for a, b, c in tris:
        cx = (a[0] + b[0] + c[0]) / 3
        cy = (a[1] + b[1] + c[1]) / 3
        for p in (a, b, c):
            lines.append("M%s %s L%s %s" % (f(p[0]), f(p[1]), f(cx), f(cy)))
        lines.append("M%s %s L%s %s L%s %s Z" % (f(a[0]), f(a[1]), f(b[0]), f(b[1]),
                                                f(c[0]), f(c[1])))
    doc.defs.append(
        '<pattern id="%s" x="%s" y="%s" width="%s" height="%s" patternUnits="userSpaceOnUse">'
        '<path d="%s" fill="none" stroke="%s" stroke-width="%s"/></pattern>' % (
            pid, f(x), f(y), f(2 * s), f(hgt), " ".join(lines), colour, f(stroke_w)))
    del pts
    return '<rect x="%s" y="%s" width="%s" height="%s" fill="url(#%s)" opacity="%s"/>' % (
        f(x), f(y), f(w), f(h), pid, f(opacity))


def gold_flecks(x, y, w, h, count, seed, colour=GOLD_LIGHT, opacity=0.55, size=(3, 11)):
    """Kirihaku: small cut squares of gold leaf scattered over a surface."""
    import random
    rnd = random.Random(seed)
    out = []
    for _ in range(count):
        px = x + rnd.random() * w
        py = y + rnd.random() * h
        s = size[0] + rnd.random() * (size[1] - size[0])
        a = rnd.random() * 90
        out.append('<rect x="%s" y="%s" width="%s" height="%s" transform="rotate(%s %s %s)"/>'
                   % (f(px - s / 2), f(py - s / 2), f(s), f(s * (0.6 + rnd.random() * 0.6)),
                      f(a), f(px), f(py)))
    return '<g fill="%s" opacity="%s">%s</g>' % (colour, f(opacity), "".join(out))


def cloud_band(cx, cy, length, thick, colour, opacity, edge=None):
    """Suyari-gasumi: a long flat mist band with rounded lobes on top and rounded ends, as in
    folding screens."""
    lobes = max(3, int(length / (thick * 1.4)))
    x0 = cx - length / 2
    x1 = cx + length / 2
    top = cy - thick / 2
    bot = cy + thick / 2
    step = (length - thick) / lobes
    d = "M%s %s " % (f(x0 + thick / 2), f(bot))
    d += "A%s %s 0 0 1 %s %s " % (f(thick / 2), f(thick / 2), f(x0 + thick / 2), f(top))
    for i in range(lobes):
        xa = x0 + thick / 2 + i * step
        lift = thick * (0.55 + 0.3 * ((i * 7) % 3) / 2)
        d += "Q%s %s %s %s " % (f(xa + step / 2), f(top - lift), f(xa + step), f(top))
    d += "A%s %s 0 0 1 %s %s " % (f(thick / 2), f(thick / 2), f(x1 - thick / 2), f(bot))
    for i in range(lobes):
        xa = x1 - thick / 2 - i * step
        d += "Q%s %s %s %s " % (f(xa - step / 2), f(bot + thick * 0.25), f(xa - step),
                                 f(bot))
    d += "Z"
    if edge:
        return ('<path d="%s" fill="%s" fill-opacity="%s" stroke="%s" stroke-width="3" '
                'stroke-opacity="%s"/>' % (d, colour, f(opacity), edge, f(min(1, opacity * 2.2))))
    return '<path d="%s" fill="%s" opacity="%s"/>' % (d, colour, f(opacity))


# -- shared compositions ------------------------------------------------------------------

BUTTON_STYLES = {
    # name: (top, bottom) lacquer colours
    "vermilion": ("#E4502F", "#9E2412"),
    "indigo": ("#3A5290", "#17244A"),
    "matcha": ("#5E8A4A", "#2A4A22"),
    "plum": ("#8A3A6E", "#4A1838"),
    "sumi": ("#4A443D", "#1E1B18"),
    "wood": ("#9A6A3A", "#4E2E16"),
    "gold": ("#E2BC55", "#9A7420"),
}


def button_face(d, w, h, style, text, size, sub=None, sub_size=None, r=None, icon=None,
                text_dx=0):
    top, bottom = BUTTON_STYLES[style]
    r = r if r is not None else min(h * 0.32, 60)
    d.add(plaque(d, 0, 0, w, h, r, top, bottom, rim=max(6, min(w, h) * 0.045)))
    d.add(corner_flourishes(w * 0.035 + 8, h * 0.09 + 6, w - 2 * (w * 0.035 + 8),
                            h - 2 * (h * 0.09 + 6), min(w, h) * 0.12, GOLD_LIGHT, 2.5))
    if icon:
        d.add(icon)
    ty = h / 2 + size * 0.36
    if sub:
        ty = h / 2 + size * 0.22
    d.add(label(w / 2 + text_dx, ty, text, size))
    if sub:
        d.add(label(w / 2 + text_dx, ty + sub_size * 1.3, sub, sub_size, fill=GOLD_LIGHT,
                    outline=SUMI, outline_w=sub_size * 0.16))


def shadow_picture(d, bw, bh, r, dx=0, dy=0, sd=14, shape="rrect"):
    """The silhouette of a bw x bh button centred in the picture, moved by (dx, dy)."""
    x = (d.width - bw) / 2 + dx
    y = (d.height - bh) / 2 + dy
    if shape == "circle":
        s = '<ellipse cx="%s" cy="%s" rx="%s" ry="%s"/>' % (f(x + bw / 2), f(y + bh / 2),
                                                            f(bw / 2), f(bh / 2))
    else:
        s = rrect(x, y, bw, bh, r)
    d.add(shadow(d, s, sd))


def brush_ring(cx, cy, r, wmax, start_deg=-110, sweep=335):
    pts = []
    n = 60
    for i in range(n):
        a = math.radians(start_deg + sweep * i / (n - 1))
        rr = r * (1 + 0.04 * math.sin(i / n * math.pi * 2))
        pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    return brush_path(pts, stroke_profile(n, wmax, 0.12, 0.3, 0.35))


def circle_mark(d):
    """The circle mark of a right answer on a 240 x 240 picture: a vermilion brush circle with
    a pale halo, readable on any tile."""
    ring = brush_ring(120, 120, 86, 34)
    d.add('<g filter="url(#%s)"><path d="%s" fill="%s" filter="url(#%s)"/></g>' % (
        d.glow_filter(5, "#FFF4DC", 0.9), ring, VERMILION, d.rough_filter(4, 0.06, 7)))


def cross_mark(d):
    """The cross mark of a wrong answer on a 240 x 240 picture: an indigo-ink brush cross with a
    pale halo."""
    s1 = brush_path(line_points(52, 46, 190, 194, 26, 8), stroke_profile(26, 34, 0.15, 0.25))
    s2 = brush_path(line_points(192, 50, 48, 190, 26, -6), stroke_profile(26, 32, 0.15, 0.3))
    d.add('<g filter="url(#%s)"><g fill="%s" filter="url(#%s)"><path d="%s"/><path d="%s"/>'
          '</g></g>' % (d.glow_filter(5, "#FFF4DC", 0.9), "#1F3270",
                        d.rough_filter(4, 0.06, 3), s1, s2))
