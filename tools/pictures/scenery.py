"""Landscape motifs in the app's ink-wash style: ridges, trees, shrines, water and castles.

Every function returns SVG markup; lengths are pixels of the picture. A motif stands on its
ground point (x, y) and grows upwards; s is its scale (1 = the size a motif has on the front
strip, where a fighter stands about 300 px tall). Colours come in as hex strings; the
landscape kinds choose them from their world's palette.

Ridges are drawn from seeded value noise in Python rather than with SVG filters, so that the
strips stay quick to render at their large sizes.
"""

import math
import random

from art import SUMI, WASHI, brush_path, f, hexc, mix, rgb_of


# -- noise and ridges -----------------------------------------------------------------------

class Noise1D:
    """Smooth 1D value noise: a fixed random value every unit, cosine-interpolated."""

    def __init__(self, seed):
        rnd = random.Random(seed)
        self.values = [rnd.random() * 2 - 1 for _ in range(1024)]

    def at(self, x):
        i = math.floor(x)
        t = x - i
        a = self.values[i % 1024]
        b = self.values[(i + 1) % 1024]
        u = (1 - math.cos(t * math.pi)) / 2
        return a + (b - a) * u

    def fbm(self, x, octaves=4):
        total, amp, norm = 0.0, 1.0, 0.0
        for k in range(octaves):
            total += amp * self.at(x * (2 ** k) + k * 37.1)
            norm += amp
            amp *= 0.5
        return total / norm


def ridge_points(width, base, amp, period, seed, step=12, octaves=4, peaky=0.0):
    """Points of a ridge line across [-20, width + 20]: base +- amp, features about period px
    apart. peaky > 0 sharpens the summits (mountains), 0 leaves rolling hills."""
    n = Noise1D(seed)
    pts = []
    x = -20
    while x <= width + 20:
        v = n.fbm(x / period, octaves)
        if peaky:
            v = v - peaky * abs(n.fbm(x / (period * 0.5) + 11.3, 2))
        pts.append((x, base - amp * v))
        x += step
    return pts


def ridge_path(pts, bottom):
    d = "M%s %s " % (f(pts[0][0]), f(bottom))
    d += "L" + " L".join("%s %s" % (f(x), f(y)) for x, y in pts)
    d += " L%s %s Z" % (f(pts[-1][0]), f(bottom))
    return d


def y_at(pts, x):
    """The ridge's height at x, by linear interpolation between its points."""
    if x <= pts[0][0]:
        return pts[0][1]
    for (x0, y0), (x1, y1) in zip(pts, pts[1:]):
        if x0 <= x <= x1:
            t = (x - x0) / (x1 - x0) if x1 > x0 else 0
            return y0 + (y1 - y0) * t
    return pts[-1][1]


def ridge_layer(doc, pts, bottom, top_colour, foot_colour, top_y=None, opacity=1.0):
    """A ridge filled in sumi-e fashion: strongest at the crest, fading into mist below."""
    top_y = min(y for _, y in pts) if top_y is None else top_y
    g = doc.uid("g")
    doc.defs.append('<linearGradient id="%s" gradientUnits="userSpaceOnUse" x1="0" y1="%s" '
                    'x2="0" y2="%s"><stop offset="0" stop-color="%s"/><stop offset="1" '
                    'stop-color="%s"/></linearGradient>' % (g, f(top_y), f(bottom), top_colour,
                                                            foot_colour))
    op = ' opacity="%s"' % f(opacity) if opacity < 1 else ""
    return '<path d="%s" fill="url(#%s)"%s/>' % (ridge_path(pts, bottom), g, op)


def crest_line(pts, colour, width=3.0, opacity=0.5):
    """The ink line a brush leaves along a ridge's crest."""
    return ('<path d="M%s" fill="none" stroke="%s" stroke-width="%s" stroke-linejoin="round" '
            'opacity="%s"/>' % (" L".join("%s %s" % (f(x), f(y)) for x, y in pts), colour,
                                 f(width), f(opacity)))


def tree_bumps(pts, colour, rnd, size=(14, 30), every=22, opacity=1.0):
    """A forest's rounded crowns along a ridge: small half-discs sitting on the line."""
    out = []
    x = pts[0][0]
    end = pts[-1][0]
    while x < end:
        r = rnd.uniform(*size)
        y = y_at(pts, x)
        out.append('<circle cx="%s" cy="%s" r="%s"/>' % (f(x), f(y + r * 0.35), f(r)))
        x += every * rnd.uniform(0.6, 1.3)
    return '<g fill="%s" opacity="%s">%s</g>' % (colour, f(opacity), "".join(out))


def snow_caps(pts, period, rnd, depth=40, colour="#F4F8FF"):
    """White caps on the summits of a ridge: the crest thickened downwards near each peak."""
    out = []
    for i in range(1, len(pts) - 1):
        x, y = pts[i]
        if y < pts[i - 1][1] and y <= pts[i + 1][1]:
            w = period * rnd.uniform(0.18, 0.3)
            lo = []
            for k in range(-6, 7):
                xx = x + w * k / 6
                yy = y_at(pts, xx)
                lo.append((xx, yy))
            bottom = [(xx, yy + depth * (1 - abs(k) / 6) * rnd.uniform(0.5, 1.1))
                      for k, (xx, yy) in zip(range(-6, 7), lo)]
            d = "M" + " L".join("%s %s" % (f(a), f(b)) for a, b in lo) + " L" + \
                " L".join("%s %s" % (f(a), f(b)) for a, b in reversed(bottom)) + " Z"
            out.append('<path d="%s" fill="%s" opacity="0.92"/>' % (d, colour))
    return "".join(out)


def inked(markup, width=3.0, opacity=0.55):
    """Gives every filled shape of a motif a sumi outline, as a brush drawing has; shapes that
    set their own stroke keep it."""
    return ('<g stroke="%s" stroke-width="%s" stroke-opacity="%s" stroke-linejoin="round">%s'
            '</g>' % (SUMI, f(width), f(opacity), markup))


# -- trees ----------------------------------------------------------------------------------

def pine(x, y, s, foliage, trunk, rnd, snow=False):
    """A Japanese black pine: a stout trunk bending as it rises, wide flat pads of needles
    layered on alternate sides, the crown a broad pad over the top."""
    h = 320 * s
    lean = rnd.uniform(-0.3, 0.3)
    n = 16
    spine = []
    for i in range(n):
        t = i / (n - 1)
        spine.append((x + lean * h * t * t + 14 * s * math.sin(t * 3 + lean * 5), y - h * t))
    widths = [(24 - 17 * i / (n - 1)) * s for i in range(n)]
    out = ['<path d="%s" fill="%s"/>' % (brush_path(spine, widths), trunk)]
    light = hexc(mix(rgb_of(foliage), (230, 240, 200), 0.22))
    pads = []
    side = rnd.choice((-1, 1))
    for i, t in enumerate((0.36, 0.48, 0.6, 0.72, 0.84)):
        k = int(t * (n - 1))
        bx, by = spine[k]
        reach = rnd.uniform(15, 60) * s
        cx = bx + side * reach
        cy = by + rnd.uniform(-8, 8) * s
        wdt = rnd.uniform(170, 230) * s * (1.1 - 0.4 * t)
        out.append('<path d="M%s %s Q%s %s %s %s" fill="none" stroke="%s" stroke-width="%s" '
                   'stroke-linecap="round"/>' % (f(bx), f(by + 8 * s), f((bx + cx) / 2),
                                                 f(by - 10 * s), f(cx), f(cy), trunk,
                                                 f(9 * s * (1.2 - t))))
        pads.append((cx, cy, wdt, 44 * s))
        side = -side
    tx, ty = spine[-1]
    pads.append((tx, ty + 6 * s, rnd.uniform(170, 220) * s, 50 * s))
    for cx, cy, wdt, ht in pads:
        out.append(cloud_pad(cx, cy + 4 * s, wdt, ht, hexc(mix(rgb_of(foliage), (10, 20, 10),
                                                                0.35))))
        out.append(cloud_pad(cx, cy, wdt * 0.96, ht * 0.9, foliage))
        out.append('<path d="M%s %s Q%s %s %s %s" fill="none" stroke="%s" stroke-width="%s" '
                   'stroke-linecap="round" opacity="0.7"/>' % (
                       f(cx - wdt * 0.3), f(cy - ht * 0.35), f(cx), f(cy - ht * 0.7),
                       f(cx + wdt * 0.3), f(cy - ht * 0.35), light, f(4 * s)))
        if snow:
            out.append('<path d="M%s %s Q%s %s %s %s Q%s %s %s %s Z" fill="#F4F8FF"/>' % (
                f(cx - wdt / 2), f(cy - ht * 0.1), f(cx), f(cy - ht * 1.0), f(cx + wdt / 2),
                f(cy - ht * 0.1), f(cx), f(cy - ht * 0.45), f(cx - wdt / 2), f(cy - ht * 0.1)))
    return "".join(out)


def cloud_pad(cx, cy, w, h, colour):
    """A flat needle pad of a pine: a lens with a scalloped top."""
    lobes = max(3, int(w / (h * 1.1)))
    x0 = cx - w / 2
    d = "M%s %s " % (f(x0), f(cy + h * 0.3))
    step = w / lobes
    for i in range(lobes):
        d += "Q%s %s %s %s " % (f(x0 + step * (i + 0.5)), f(cy - h * (0.9 + 0.2 * (i % 2))),
                                f(x0 + step * (i + 1)), f(cy - h * 0.1))
    d += "Q%s %s %s %s Z" % (f(cx), f(cy + h * 0.75), f(x0), f(cy + h * 0.3))
    return '<path d="%s" fill="%s"/>' % (d, colour)


def leaf_tree(x, y, s, foliage, trunk, rnd, blossoms=None, shade=None):
    """A broad-leaved tree (cherry, maple, summer green): a forked trunk under a crown of
    overlapping round clusters; blossoms scatter paler dots over it."""
    h = 260 * s
    out = []
    fork = (x + rnd.uniform(-10, 10) * s, y - h * 0.45)
    out.append('<path d="M%s %s Q%s %s %s %s L%s %s Q%s %s %s %s Z" fill="%s"/>' % (
        f(x - 14 * s), f(y), f(x - 6 * s), f(y - h * 0.25), f(fork[0] - 5 * s), f(fork[1]),
        f(fork[0] + 5 * s), f(fork[1]), f(x + 6 * s), f(y - h * 0.25), f(x + 14 * s), f(y), trunk))
    for sx in (-1, 1):
        out.append('<path d="M%s %s Q%s %s %s %s" fill="none" stroke="%s" stroke-width="%s" '
                   'stroke-linecap="round"/>' % (
                       f(fork[0]), f(fork[1]), f(fork[0] + sx * 40 * s), f(fork[1] - 30 * s),
                       f(fork[0] + sx * 80 * s), f(fork[1] - 70 * s), trunk, f(8 * s)))
    shade = shade or hexc(mix(rgb_of(foliage), (20, 20, 30), 0.3))
    clusters = []
    for _ in range(9):
        cx = x + rnd.uniform(-110, 110) * s
        cy = y - h * rnd.uniform(0.55, 0.98)
        r = rnd.uniform(42, 70) * s
        clusters.append((cx, cy, r))
    clusters.sort(key=lambda c: c[1])
    # the crown's outline comes from the shade discs alone; the lit discs over them carry no
    # line, so the crown reads as one mass
    for cx, cy, r in clusters:
        out.append('<circle cx="%s" cy="%s" r="%s" fill="%s"/>' % (f(cx), f(cy + r * 0.12),
                                                                  f(r), shade))
    lit = []
    for cx, cy, r in clusters:
        lit.append('<circle cx="%s" cy="%s" r="%s"/>' % (f(cx - r * 0.1), f(cy - r * 0.06),
                                                         f(r * 0.86)))
    out.append('<g fill="%s" stroke="none">%s</g>' % (foliage, "".join(lit)))
    light = hexc(mix(rgb_of(foliage), (255, 250, 220), 0.25))
    dabs = []
    for cx, cy, r in clusters:
        for _ in range(4):
            a = rnd.uniform(math.pi * 1.0, math.pi * 1.9)
            rr = rnd.uniform(0.25, 0.65) * r
            dabs.append('<ellipse cx="%s" cy="%s" rx="%s" ry="%s" transform="rotate(%s %s %s)"/>'
                        % (f(cx + rr * math.cos(a)), f(cy + rr * math.sin(a)), f(r * 0.22),
                           f(r * 0.09), f(rnd.uniform(-30, 30)), f(cx + rr * math.cos(a)),
                           f(cy + rr * math.sin(a))))
    out.append('<g fill="%s" stroke="none" opacity="0.6">%s</g>' % (light, "".join(dabs)))
    if blossoms:
        dots = []
        for cx, cy, r in clusters:
            for _ in range(6):
                a = rnd.random() * 2 * math.pi
                rr = rnd.random() * r * 0.8
                dots.append('<circle cx="%s" cy="%s" r="%s"/>' % (
                    f(cx + rr * math.cos(a)), f(cy + rr * math.sin(a)), f(rnd.uniform(4, 8) * s)))
        out.append('<g fill="%s" stroke="none" opacity="0.85">%s</g>' % (blossoms,
                                                                          "".join(dots)))
    return "".join(out)


def bamboo(x, y, s, colour, rnd, height=None):
    """A clump of bamboo: tall jointed stalks with sprays of narrow leaves."""
    out = []
    h_all = height or 700 * s
    for k in range(rnd.randint(3, 5)):
        bx = x + rnd.uniform(-40, 40) * s
        w = rnd.uniform(9, 14) * s
        h = h_all * rnd.uniform(0.8, 1.1)
        tilt = rnd.uniform(-0.04, 0.04)
        dark = hexc(mix(rgb_of(colour), (10, 30, 10), 0.35))
        out.append('<path d="M%s %s L%s %s L%s %s L%s %s Z" fill="%s"/>' % (
            f(bx - w / 2), f(y), f(bx - w / 2 + tilt * h), f(y - h), f(bx + w / 2 + tilt * h),
            f(y - h), f(bx + w / 2), f(y), colour))
        j = y - 60 * s
        while j > y - h:
            t = (y - j) / h
            jx = bx + tilt * h * t
            out.append('<path d="M%s %s L%s %s" stroke="%s" stroke-width="%s"/>' % (
                f(jx - w / 2 - 1), f(j), f(jx + w / 2 + 1), f(j), dark, f(2.5 * s)))
            if rnd.random() < 0.35:
                sx = rnd.choice((-1, 1))
                for m in range(3):
                    a = math.radians(rnd.uniform(10, 40))
                    ln = rnd.uniform(40, 70) * s
                    ex, ey = jx + sx * ln * math.cos(a), j + ln * math.sin(a) * 0.6 - 8 * m * s
                    out.append('<path d="M%s %s Q%s %s %s %s Q%s %s %s %s Z" fill="%s"/>' % (
                        f(jx), f(j), f((jx + ex) / 2), f(j - 8 * s), f(ex), f(ey),
                        f((jx + ex) / 2), f(j + 6 * s), f(jx), f(j), dark))
            j -= rnd.uniform(50, 80) * s
    return "".join(out)


def reeds(x, y, s, colour, rnd, count=9):
    """A tuft of grass or reeds: thin tapering blades bending out of one root."""
    out = []
    for _ in range(count):
        h = rnd.uniform(40, 110) * s
        bend = rnd.uniform(-40, 40) * s
        bx = x + rnd.uniform(-14, 14) * s
        out.append('<path d="M%s %s Q%s %s %s %s Q%s %s %s %s Z"/>' % (
            f(bx - 3 * s), f(y), f(bx + bend * 0.3), f(y - h * 0.6), f(bx + bend), f(y - h),
            f(bx + bend * 0.3 + 2 * s), f(y - h * 0.6), f(bx + 3 * s), f(y)))
    return '<g fill="%s" stroke="none">%s</g>' % (colour, "".join(out))


def shrub(x, y, s, colour, rnd, flowers=None):
    """A low rounded bush; flowers (hydrangea, azalea) dot its surface."""
    out = []
    dark = hexc(mix(rgb_of(colour), (10, 20, 10), 0.35))
    blobs = [(x + rnd.uniform(-50, 50) * s, y - rnd.uniform(20, 50) * s, rnd.uniform(30, 48) * s)
             for _ in range(5)]
    for bx, by, r in blobs:
        out.append('<circle cx="%s" cy="%s" r="%s" fill="%s"/>' % (f(bx), f(by + 6 * s), f(r),
                                                                  dark))
    for bx, by, r in blobs:
        out.append('<circle cx="%s" cy="%s" r="%s" fill="%s" stroke="none"/>' % (
            f(bx), f(by), f(r * 0.88), colour))
    if flowers:
        for bx, by, r in blobs[:4]:
            out.append('<circle cx="%s" cy="%s" r="%s" fill="%s" opacity="0.9" stroke="none"/>'
                       % (f(bx + rnd.uniform(-8, 8) * s), f(by - r * 0.3), f(r * 0.45), flowers))
    return "".join(out)


def tea_row(x0, x1, y, colour, rnd, s=1.0):
    """A row of clipped tea bushes: a long hedge with a rounded, ribbed top."""
    dark = hexc(mix(rgb_of(colour), (10, 30, 10), 0.4))
    d = "M%s %s " % (f(x0), f(y))
    x = x0
    while x < x1:
        w = rnd.uniform(60, 90) * s
        d += "Q%s %s %s %s " % (f(x + w / 2), f(y - 60 * s), f(min(x1, x + w)), f(y))
        x += w
    d += "L%s %s L%s %s Z" % (f(x1), f(y + 30 * s), f(x0), f(y + 30 * s))
    return '<path d="%s" fill="%s" stroke="%s" stroke-width="%s"/>' % (d, colour, dark, f(3 * s))


# -- buildings and shrine pieces -------------------------------------------------------------

def torii(x, y, s, colour, snow=False):
    """A shrine gate: two round posts, the tie beam and the curved top lintel."""
    h = 330 * s
    w = 230 * s
    dark = hexc(mix(rgb_of(colour), (20, 10, 10), 0.45))
    pw = 18 * s
    out = ['<g>']
    for sx in (-1, 1):
        px = x + sx * w * 0.36
        out.append('<path d="M%s %s L%s %s L%s %s L%s %s Z" fill="%s"/>' % (
            f(px - pw / 2 - sx * 4 * s), f(y), f(px - pw / 2), f(y - h * 0.86),
            f(px + pw / 2), f(y - h * 0.86), f(px + pw / 2 - sx * 4 * s), f(y), colour))
        out.append('<rect x="%s" y="%s" width="%s" height="%s" fill="%s"/>' % (
            f(px - pw * 0.7), f(y - 26 * s), f(pw * 1.4), f(26 * s), SUMI))
    out.append('<rect x="%s" y="%s" width="%s" height="%s" fill="%s"/>' % (
        f(x - w * 0.44), f(y - h * 0.7), f(w * 0.88), f(16 * s), colour))
    out.append('<rect x="%s" y="%s" width="%s" height="%s" fill="%s"/>' % (
        f(x - 7 * s), f(y - h * 0.86), f(14 * s), f(h * 0.17), colour))
    out.append('<path d="M%s %s Q%s %s %s %s L%s %s Q%s %s %s %s Z" fill="%s"/>' % (
        f(x - w * 0.58), f(y - h * 0.93), f(x), f(y - h * 0.84), f(x + w * 0.58), f(y - h * 0.93),
        f(x + w * 0.55), f(y - h * 0.86), f(x), f(y - h * 0.78), f(x - w * 0.55), f(y - h * 0.86),
        colour))
    out.append('<path d="M%s %s Q%s %s %s %s L%s %s Q%s %s %s %s Z" fill="%s"/>' % (
        f(x - w * 0.62), f(y - h * 1.0), f(x), f(y - h * 0.9), f(x + w * 0.62), f(y - h * 1.0),
        f(x + w * 0.58), f(y - h * 0.93), f(x), f(y - h * 0.85), f(x - w * 0.58), f(y - h * 0.93),
        dark))
    if snow:
        out.append('<path d="M%s %s Q%s %s %s %s L%s %s Q%s %s %s %s Z" fill="#F4F8FF"/>' % (
            f(x - w * 0.62), f(y - h * 1.0), f(x), f(y - h * 0.9), f(x + w * 0.62),
            f(y - h * 1.0), f(x + w * 0.6), f(y - h * 1.04), f(x), f(y - h * 0.95),
            f(x - w * 0.6), f(y - h * 1.04)))
    out.append('</g>')
    return "".join(out)


def stone_lantern(x, y, s, stone, glow=None, snow=False):
    """A toro: base, post, the light box (lit at dusk), a wide roof and a jewel on top."""
    dark = hexc(mix(rgb_of(stone), (10, 10, 10), 0.4))
    out = []
    out.append('<rect x="%s" y="%s" width="%s" height="%s" rx="%s" fill="%s"/>' % (
        f(x - 34 * s), f(y - 18 * s), f(68 * s), f(18 * s), f(4 * s), dark))
    out.append('<rect x="%s" y="%s" width="%s" height="%s" fill="%s"/>' % (
        f(x - 11 * s), f(y - 90 * s), f(22 * s), f(74 * s), stone))
    out.append('<rect x="%s" y="%s" width="%s" height="%s" fill="%s"/>' % (
        f(x - 30 * s), f(y - 102 * s), f(60 * s), f(14 * s), dark))
    out.append('<rect x="%s" y="%s" width="%s" height="%s" fill="%s"/>' % (
        f(x - 24 * s), f(y - 146 * s), f(48 * s), f(44 * s), stone))
    out.append('<rect x="%s" y="%s" width="%s" height="%s" fill="%s"/>' % (
        f(x - 11 * s), f(y - 138 * s), f(22 * s), f(26 * s), glow or dark))
    out.append('<path d="M%s %s L%s %s L%s %s L%s %s Z" fill="%s"/>' % (
        f(x - 50 * s), f(y - 146 * s), f(x - 14 * s), f(y - 176 * s), f(x + 14 * s),
        f(y - 176 * s), f(x + 50 * s), f(y - 146 * s), dark))
    out.append('<circle cx="%s" cy="%s" r="%s" fill="%s"/>' % (f(x), f(y - 184 * s), f(10 * s),
                                                              dark))
    if glow:
        out.insert(0, '<circle cx="%s" cy="%s" r="%s" fill="%s" opacity="0.25"/>' % (
            f(x), f(y - 125 * s), f(70 * s), glow))
    if snow:
        out.append('<path d="M%s %s L%s %s L%s %s L%s %s Q%s %s %s %s Z" fill="#F4F8FF"/>' % (
            f(x - 50 * s), f(y - 146 * s), f(x - 14 * s), f(y - 178 * s), f(x + 14 * s),
            f(y - 178 * s), f(x + 50 * s), f(y - 146 * s), f(x), f(y - 160 * s),
            f(x - 50 * s), f(y - 146 * s)))
    return "".join(out)


def roof(x, y, w, h, colour, upturn=0.18):
    """A tiled roof seen from the front: a wide sweep with upturned eaves."""
    return ('<path d="M%s %s Q%s %s %s %s L%s %s Q%s %s %s %s Z" fill="%s"/>' % (
        f(x - w / 2), f(y - h * upturn), f(x - w * 0.25), f(y), f(x - w * 0.2), f(y),
        f(x + w * 0.2), f(y), f(x + w * 0.25), f(y), f(x + w / 2), f(y - h * upturn), colour)
            + '<path d="M%s %s Q%s %s %s %s L%s %s Q%s %s %s %s Z" fill="%s"/>' % (
                f(x - w / 2), f(y - h * upturn), f(x - w * 0.3), f(y - h * 0.3), f(x - w * 0.18),
                f(y - h), f(x + w * 0.18), f(y - h), f(x + w * 0.3), f(y - h * 0.3),
                f(x + w / 2), f(y - h * upturn), colour))


def pagoda(x, y, s, body, roof_colour, tiers=5, snow=False):
    """A five-storied pagoda: narrowing tiers of deep roofs and a finial."""
    out = []
    h_tier = 62 * s
    w0 = 150 * s
    yy = y
    for i in range(tiers):
        w = w0 * (1 - i * 0.1)
        out.append('<rect x="%s" y="%s" width="%s" height="%s" fill="%s"/>' % (
            f(x - w * 0.32), f(yy - h_tier * 0.7), f(w * 0.64), f(h_tier * 0.7), body))
        out.append(roof(x, yy - h_tier * 0.62, w * 1.25, h_tier * 0.45, roof_colour))
        if snow:
            out.append(roof(x, yy - h_tier * 0.9, w * 1.1, h_tier * 0.18, "#F4F8FF"))
        yy -= h_tier
    out.append('<rect x="%s" y="%s" width="%s" height="%s" fill="%s"/>' % (
        f(x - 3 * s), f(yy - 90 * s), f(6 * s), f(90 * s), roof_colour))
    for k in range(5):
        out.append('<rect x="%s" y="%s" width="%s" height="%s" fill="%s"/>' % (
            f(x - 9 * s), f(yy - 20 * s - k * 14 * s), f(18 * s), f(4 * s), roof_colour))
    return "".join(out)


def house(x, y, s, wall, roof_colour, window=None, snow=False):
    """A farmhouse or town house: a plastered front under a heavy hipped roof."""
    w = 200 * s
    out = ['<rect x="%s" y="%s" width="%s" height="%s" fill="%s"/>' % (
        f(x - w * 0.4), f(y - 80 * s), f(w * 0.8), f(80 * s), wall)]
    out.append('<rect x="%s" y="%s" width="%s" height="%s" fill="%s"/>' % (
        f(x - w * 0.12), f(y - 56 * s), f(w * 0.24), f(56 * s), window or SUMI))
    out.append(roof(x, y - 74 * s, w * 1.15, 90 * s, roof_colour, 0.1))
    if snow:
        out.append(roof(x, y - 120 * s, w * 1.0, 46 * s, "#F4F8FF", 0.1))
    return "".join(out)


def castle_keep(x, y, s, wall, roof_colour, stone, snow=False):
    """A tenshu on its sloping stone base: white walls, dark layered roofs with gables and a
    pair of gold shachi on the ridge."""
    out = []
    bw = 420 * s
    bh = 120 * s
    out.append('<path d="M%s %s Q%s %s %s %s L%s %s Q%s %s %s %s Z" fill="%s"/>' % (
        f(x - bw / 2), f(y), f(x - bw * 0.42), f(y - bh * 0.5), f(x - bw * 0.36), f(y - bh),
        f(x + bw * 0.36), f(y - bh), f(x + bw * 0.42), f(y - bh * 0.5), f(x + bw / 2), f(y), stone))
    yy = y - bh
    w = bw * 0.68
    for i in range(4):
        th = (92 - i * 8) * s
        out.append('<rect x="%s" y="%s" width="%s" height="%s" fill="%s"/>' % (
            f(x - w / 2), f(yy - th), f(w), f(th), wall))
        for k in range(3):
            out.append('<rect x="%s" y="%s" width="%s" height="%s" fill="%s"/>' % (
                f(x - w * 0.3 + k * w * 0.26), f(yy - th * 0.65), f(w * 0.08), f(th * 0.3),
                SUMI))
        out.append(roof(x, yy - th * 0.86, w * 1.3, th * 0.55, roof_colour, 0.22))
        if i % 2 == 0:
            out.append('<path d="M%s %s L%s %s L%s %s Z" fill="%s"/>' % (
                f(x - w * 0.22), f(yy - th * 1.05), f(x), f(yy - th * 1.45), f(x + w * 0.22),
                f(yy - th * 1.05), roof_colour))
        if snow:
            out.append(roof(x, yy - th * 1.12, w * 1.1, th * 0.22, "#F4F8FF", 0.2))
        yy -= th
        w *= 0.78
    for sx in (-1, 1):
        out.append('<path d="M%s %s q%s -26 %s -8 z" fill="#D6AE48"/>' % (
            f(x + sx * w * 0.55), f(yy + 4 * s), f(sx * 6 * s), f(sx * 14 * s)))
    return "".join(out)


def ishigaki(x0, x1, y, h, stone, mortar, rnd):
    """A castle's stone wall: a battered face of fitted stones in courses."""
    out = ['<path d="M%s %s L%s %s L%s %s L%s %s Z" fill="%s"/>' % (
        f(x0), f(y), f(x0 + 10), f(y - h), f(x1 - 10), f(y - h), f(x1), f(y), mortar)]
    rows = max(2, int(h / 34))
    for r in range(rows):
        y1 = y - h * r / rows
        y2 = y - h * (r + 1) / rows
        x = x0 + rnd.uniform(0, 30)
        while x < x1 - 8:
            w = rnd.uniform(40, 80)
            xe = min(x1 - 4, x + w)
            out.append('<rect x="%s" y="%s" width="%s" height="%s" rx="5" fill="%s"/>' % (
                f(x + 3), f(y2 + 3), f(xe - x - 6), f(y1 - y2 - 6), stone))
            x = xe
    return "".join(out)


def castle_wall(x0, x1, y, wall, roof_colour, stone, mortar, rnd, snow=False):
    """A stretch of castle wall: stone base, white plaster with loopholes, a tiled coping."""
    out = [ishigaki(x0, x1, y, 120, stone, mortar, rnd)]
    top = y - 120
    out.append('<rect x="%s" y="%s" width="%s" height="%s" fill="%s"/>' % (
        f(x0 + 10), f(top - 90), f(x1 - x0 - 20), f(90), wall))
    x = x0 + 50
    while x < x1 - 50:
        shape = rnd.choice(("rect", "tri", "circle"))
        if shape == "rect":
            out.append('<rect x="%s" y="%s" width="16" height="22" fill="%s"/>' % (
                f(x - 8), f(top - 56), SUMI))
        elif shape == "tri":
            out.append('<path d="M%s %s l10 -20 l10 20 z" fill="%s"/>' % (f(x - 10), f(top - 36),
                                                                      SUMI))
        else:
            out.append('<circle cx="%s" cy="%s" r="9" fill="%s"/>' % (f(x), f(top - 46), SUMI))
        x += rnd.uniform(80, 120)
    out.append('<path d="M%s %s L%s %s L%s %s L%s %s Z" fill="%s"/>' % (
        f(x0), f(top - 84), f(x0 + 20), f(top - 112), f(x1 - 20), f(top - 112), f(x1),
        f(top - 84), roof_colour))
    if snow:
        out.append('<path d="M%s %s L%s %s L%s %s L%s %s Z" fill="#F4F8FF"/>' % (
            f(x0 + 14), f(top - 104), f(x0 + 24), f(top - 118), f(x1 - 24), f(top - 118),
            f(x1 - 14), f(top - 104)))
    return "".join(out)


def nobori(x, y, s, cloth, pole, crest):
    """A tall war banner on a pole: a long cloth in the world's colour with a round crest."""
    h = 380 * s
    w = 60 * s
    out = ['<rect x="%s" y="%s" width="%s" height="%s" fill="%s"/>' % (
        f(x - 3 * s), f(y - h), f(6 * s), f(h), pole)]
    out.append('<rect x="%s" y="%s" width="%s" height="%s" fill="%s"/>' % (
        f(x - w - 3 * s), f(y - h + 10 * s), f(w + 3 * s), f(4 * s), pole))
    out.append('<path d="M%s %s L%s %s L%s %s Q%s %s %s %s Z" fill="%s"/>' % (
        f(x - w), f(y - h + 14 * s), f(x - 3 * s), f(y - h + 14 * s), f(x - 3 * s),
        f(y - h * 0.35), f(x - w * 0.5), f(y - h * 0.32), f(x - w), f(y - h * 0.36), cloth))
    out.append('<circle cx="%s" cy="%s" r="%s" fill="none" stroke="%s" stroke-width="%s"/>' % (
        f(x - w / 2 - 1.5 * s), f(y - h * 0.78), f(w * 0.3), crest, f(5 * s)))
    out.append('<circle cx="%s" cy="%s" r="%s" fill="%s"/>' % (
        f(x - w / 2 - 1.5 * s), f(y - h * 0.78), f(w * 0.12), crest))
    return "".join(out)


def fence(x0, x1, y, colour, rnd, s=1.0, snow=False):
    """A low bamboo fence: posts with two rails."""
    out = []
    x = x0
    while x <= x1:
        out.append('<rect x="%s" y="%s" width="%s" height="%s" fill="%s"/>' % (
            f(x - 5 * s), f(y - 90 * s), f(10 * s), f(90 * s), colour))
        if snow:
            out.append('<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="#F4F8FF"/>' % (
                f(x), f(y - 92 * s), f(8 * s), f(5 * s)))
        x += 70 * s
    for ry in (0.38, 0.75):
        out.append('<rect x="%s" y="%s" width="%s" height="%s" fill="%s"/>' % (
            f(x0 - 8 * s), f(y - 90 * s * ry), f(x1 - x0 + 16 * s), f(7 * s), colour))
    return "".join(out)


def rock(x, y, s, colour, rnd, snow=False):
    """A garden rock: an uneven rounded mass with a darker underside and a rim of light."""
    w = rnd.uniform(70, 130) * s
    h = rnd.uniform(40, 80) * s
    dark = hexc(mix(rgb_of(colour), (10, 10, 20), 0.4))
    d = "M%s %s Q%s %s %s %s Q%s %s %s %s Q%s %s %s %s Z" % (
        f(x - w / 2), f(y), f(x - w * 0.5), f(y - h * 0.9), f(x - w * 0.05), f(y - h),
        f(x + w * 0.45), f(y - h * 1.05), f(x + w / 2), f(y - h * 0.2), f(x + w * 0.2), f(y + 6 * s),
        f(x - w / 2), f(y))
    out = ['<path d="%s" fill="%s"/>' % (d, dark)]
    out.append('<path d="%s" fill="%s" transform="translate(%s %s) scale(0.86)"/>' % (
        d, colour, f(x * 0.14 - 4 * s), f(y * 0.14 - 6 * s)))
    if snow:
        out.append('<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="#F4F8FF"/>' % (
            f(x), f(y - h * 0.88), f(w * 0.38), f(h * 0.2)))
    return "".join(out)


def wisteria(x0, x1, y, wood, bloom, leaf, rnd):
    """A wisteria trellis: a wooden frame on posts with long hanging racemes."""
    out = []
    top = y - 330
    x = x0
    while x <= x1:
        out.append('<rect x="%s" y="%s" width="12" height="%s" fill="%s"/>' % (
            f(x - 6), f(top), f(y - top), wood))
        x += 260
    out.append('<rect x="%s" y="%s" width="%s" height="14" fill="%s"/>' % (
        f(x0 - 30), f(top - 14), f(x1 - x0 + 60), wood))
    light = hexc(mix(rgb_of(bloom), (255, 255, 255), 0.45))
    x = x0 - 20
    while x < x1 + 20:
        out.append('<ellipse cx="%s" cy="%s" rx="%s" ry="14" fill="%s"/>' % (
            f(x), f(top - 4), f(rnd.uniform(24, 40)), leaf))
        ln = rnd.uniform(70, 150)
        out.append('<path d="M%s %s Q%s %s %s %s Q%s %s %s %s Z" fill="%s"/>' % (
            f(x - 10), f(top), f(x - 12), f(top + ln * 0.6), f(x), f(top + ln), f(x + 12),
            f(top + ln * 0.6), f(x + 10), f(top), bloom))
        out.append('<path d="M%s %s Q%s %s %s %s" fill="none" stroke="%s" stroke-width="4" '
                   'stroke-dasharray="4 6"/>' % (f(x - 4), f(top + 6), f(x - 2),
                                                 f(top + ln * 0.5), f(x), f(top + ln * 0.85),
                                                 light))
        x += rnd.uniform(22, 40)
    return "".join(out)


def arched_bridge(x, y, w, colour, rail):
    """A taiko-bashi: a high arched bridge with a railing, seen from the side."""
    h = w * 0.28
    out = ['<path d="M%s %s Q%s %s %s %s L%s %s Q%s %s %s %s Z" fill="%s"/>' % (
        f(x - w / 2), f(y), f(x), f(y - h * 2), f(x + w / 2), f(y), f(x + w / 2 - 20), f(y),
        f(x), f(y - h * 2 + 40), f(x - w / 2 + 20), f(y), colour)]
    out.append('<path d="M%s %s Q%s %s %s %s" fill="none" stroke="%s" stroke-width="7"/>' % (
        f(x - w / 2), f(y - 34), f(x), f(y - h * 2 - 34), f(x + w / 2), f(y - 34), rail))
    for k in range(1, 8):
        t = k / 8
        px = x - w / 2 + w * t
        py = (1 - t) ** 2 * y + 2 * (1 - t) * t * (y - h * 2) + t * t * y
        out.append('<rect x="%s" y="%s" width="6" height="36" fill="%s"/>' % (f(px - 3),
                                                                             f(py - 36), rail))
    return "".join(out)


def water_plane(x0, x1, y0, y1, top, bottom, line, rnd, doc):
    """Still water from y0 down to y1: a vertical gradient with long pale ripple lines."""
    g = doc.uid("g")
    doc.defs.append('<linearGradient id="%s" gradientUnits="userSpaceOnUse" x1="0" y1="%s" '
                    'x2="0" y2="%s"><stop offset="0" stop-color="%s"/><stop offset="1" '
                    'stop-color="%s"/></linearGradient>' % (g, f(y0), f(y1), top, bottom))
    out = ['<rect x="%s" y="%s" width="%s" height="%s" fill="url(#%s)"/>' % (
        f(x0), f(y0), f(x1 - x0), f(y1 - y0), g)]
    lines = []
    y = y0 + 8
    while y < y1:
        x = x0 + rnd.uniform(0, 200)
        while x < x1:
            ln = rnd.uniform(60, 260) * (0.5 + (y - y0) / (y1 - y0))
            lines.append("M%s %s L%s %s" % (f(x), f(y), f(x + ln), f(y)))
            x += ln + rnd.uniform(60, 300)
        y += 10 + (y - y0) * 0.08
    out.append('<path d="%s" stroke="%s" stroke-width="2.5" opacity="0.5"/>' % (
        " ".join(lines), line))
    return "".join(out)


def waterfall(x, y_top, y_bottom, w, colour, mist, rnd):
    """A waterfall down a cliff: streaked white water and a cloud of spray at its foot."""
    out = ['<rect x="%s" y="%s" width="%s" height="%s" fill="%s" opacity="0.9"/>' % (
        f(x - w / 2), f(y_top), f(w), f(y_bottom - y_top), colour)]
    streaks = []
    for _ in range(14):
        sx = x + rnd.uniform(-w / 2, w / 2)
        streaks.append("M%s %s L%s %s" % (f(sx), f(y_top + rnd.uniform(0, 40)), f(sx),
                                           f(y_bottom - rnd.uniform(0, 60))))
    out.append('<path d="%s" stroke="#FFFFFF" stroke-width="3" opacity="0.8"/>' % " ".join(
        streaks))
    for k in range(6):
        out.append('<circle cx="%s" cy="%s" r="%s" fill="%s" opacity="0.7"/>' % (
            f(x + rnd.uniform(-w, w)), f(y_bottom - rnd.uniform(0, 20)), f(rnd.uniform(24, 44)),
            mist))
    return "".join(out)


def boat(x, y, s, hull, sail=None):
    """A small fishing boat, with a square sail when given its colour."""
    out = ['<path d="M%s %s L%s %s Q%s %s %s %s L%s %s Z" fill="%s"/>' % (
        f(x - 60 * s), f(y - 16 * s), f(x + 70 * s), f(y - 20 * s), f(x + 50 * s), f(y),
        f(x), f(y), f(x - 50 * s), f(y - 2 * s), hull)]
    if sail:
        out.append('<rect x="%s" y="%s" width="4" height="%s" fill="%s"/>' % (
            f(x - 2), f(y - 110 * s), f(94 * s), hull))
        out.append('<rect x="%s" y="%s" width="%s" height="%s" fill="%s"/>' % (
            f(x - 34 * s), f(y - 104 * s), f(68 * s), f(70 * s), sail))
    return "".join(out)


def steam(x, y, s, rnd):
    """Wisps of steam rising from a hot spring."""
    out = []
    for k in range(3):
        bx = x + rnd.uniform(-40, 40) * s
        d = "M%s %s" % (f(bx), f(y))
        for j in range(4):
            d += " q%s %s %s %s" % (f(rnd.uniform(-30, 30) * s), f(-30 * s),
                                    f(rnd.uniform(-10, 10) * s), f(-60 * s))
        out.append('<path d="%s" fill="none" stroke="%s" stroke-width="%s" opacity="0.45" '
                   'stroke-linecap="round"/>' % (d, WASHI, f(14 * s)))
    return "".join(out)


def paper_lantern(x, y, s, colour):
    """A chochin hanging from a bracket: a ribbed glowing paper lantern."""
    return ('<circle cx="%s" cy="%s" r="%s" fill="%s" opacity="0.25"/>'
            '<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="%s"/>'
            '<path d="M%s %s h%s M%s %s h%s" stroke="%s" stroke-width="%s"/>'
            '<rect x="%s" y="%s" width="%s" height="%s" fill="%s"/>' % (
                f(x), f(y), f(60 * s), colour,
                f(x), f(y), f(22 * s), f(30 * s), colour,
                f(x - 16 * s), f(y - 10 * s), f(32 * s), f(x - 16 * s), f(y + 10 * s), f(32 * s),
                hexc(mix(rgb_of(colour), (120, 40, 10), 0.5)), f(2 * s),
                f(x - 10 * s), f(y - 36 * s), f(20 * s), f(8 * s), SUMI))


__all__ = [n for n in dir() if not n.startswith("_") and n not in ("math", "random")]
