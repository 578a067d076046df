"""Pictures of the story battle's HUD and effects: the two HP gauges (shadow, back, fills,
front), the question tile with its shadow, the circle and cross marks, the stage-clear and
boss banners, the hero's hit images, the five drifting clouds and the gradient that lays the
landscape's foot under the question panel.

Placement the pictures are drawn for (content units, 1563 x 2048):
- a gauge's shadow is centred 10 below the gauge, so its silhouette is drawn 14 px below its
  own centre and falls 24 below the gauge, as every shadow does;
- the question tile's shadow is centred 20 above the tile, so its silhouette is drawn 44 px
  below its own centre;
- the hit images lie on the fighters: the flash over the hero's upper body, the slash and the
  burst over the enemy; the burst grows to 3 times its size, the slash starts at 3 times its;
- the clouds drift across the sky at y 120; the gradient covers the content area and is
  opaque below the landscape strips (988 units high).
"""

import math
import random

from art import *  # noqa: F401,F403  (the drawing vocabulary)
from registry import Kind

KIND = Kind(__file__, "GFX/interface")
picture = KIND.picture

# Gauge geometry, shared by the shadow, back, front and the fills.
GAUGE_W, GAUGE_H = 460, 100
BAR_X, BAR_Y, BAR_W, BAR_H = 10, 18, 440, 64     # the lacquered bar inside the picture
WIN_X, WIN_Y, WIN_W, WIN_H = 24, 31, 412, 38     # the window the fill shows through
FILL_W, FILL_H = 400, 34


def gauge_bar_shape(dy=0):
    return rrect(BAR_X, BAR_Y + dy, BAR_W, BAR_H, BAR_H / 2)


@picture("gauge_shadow", 620, 260, "ink shadow of an HP gauge (460 x 100); its silhouette "
         "sits 14 px below the picture's centre, since the battle centres it 10 below the "
         "gauge")
def gauge_shadow(d):
    ox = (d.width - GAUGE_W) / 2
    oy = (d.height - GAUGE_H) / 2 + 14
    d.add(shadow(d, '<g transform="translate(%s %s)">%s</g>' % (f(ox), f(oy), gauge_bar_shape()),
                 10))


@picture("gauge_back", GAUGE_W, GAUGE_H, "back of an HP gauge: a dark lacquered groove with "
         "faint hemp-leaf lines, shown where the fill has run out")
def gauge_back(d):
    body = d.linear([(0, "#0A0F1E"), (0.5, "#1A2444"), (1, "#2A3866")])
    d.add(rrect(BAR_X, BAR_Y, BAR_W, BAR_H, BAR_H / 2, 'fill="url(#%s)"' % body))
    d.add(rrect(BAR_X, BAR_Y, BAR_W, BAR_H, BAR_H / 2, 'fill="url(#%s)" filter="url(#%s)"' % (
        body, d.grain_filter(0.16, 8))))
    clip = d.uid("c")
    d.defs.append('<clipPath id="%s">%s</clipPath>' % (
        clip, rrect(WIN_X, WIN_Y, WIN_W, WIN_H, WIN_H / 2)))
    d.add('<g clip-path="url(#%s)">%s</g>' % (
        clip, asanoha(d, WIN_X, WIN_Y, WIN_W, WIN_H, 16, GOLD, 0.18, 1.2)))
    # an inner shadow along the top of the groove
    sh = d.linear([(0, "#000000", 0.55), (0.45, "#000000", 0)])
    d.add(rrect(WIN_X, WIN_Y, WIN_W, WIN_H, WIN_H / 2, 'fill="url(#%s)"' % sh))


def gauge_fill(d, top, mid, bottom, seed):
    lac = d.linear([(0, top), (0.45, mid), (1, bottom)])
    d.add(rrect(0, 0, FILL_W, FILL_H, FILL_H / 2, 'fill="url(#%s)"' % lac))
    d.add(rrect(0, 0, FILL_W, FILL_H, FILL_H / 2, 'fill="url(#%s)" filter="url(#%s)" '
                'opacity="0.9"' % (lac, d.grain_filter(0.14, seed))))
    # brushed bands along the fill, as lacquer is laid with a wide brush
    rnd = random.Random(seed)
    for i in range(6):
        y = 5 + rnd.random() * (FILL_H - 10)
        pts = line_points(8 + rnd.random() * 60, y, FILL_W - 8 - rnd.random() * 60, y, 20,
                          rnd.uniform(-2, 2))
        d.add('<path d="%s" fill="#FFFFFF" opacity="%s"/>' % (
            brush_path(pts, stroke_profile(20, 3 + rnd.random() * 3)), f(0.08 + rnd.random() *
                                                                           0.08)))
    gl = d.linear([(0, "#FFFFFF", 0.55), (1, "#FFFFFF", 0)])
    d.add(rrect(10, 3, FILL_W - 20, FILL_H * 0.38, FILL_H * 0.19, 'fill="url(#%s)"' % gl))


@picture("gauge_red", FILL_W, FILL_H, "the hero's HP fill: vermilion lacquer with brushed "
         "bands and a gloss; the battle anchors it at its left end and shrinks it towards it")
def gauge_red(d):
    gauge_fill(d, "#FF7A55", VERMILION, VERMILION_DEEP, 3)


@picture("gauge_yellow", FILL_W, FILL_H, "the enemy's HP fill: gold-yellow lacquer with "
         "brushed bands and a gloss; the battle anchors it at its right end and shrinks it "
         "towards it")
def gauge_yellow(d):
    gauge_fill(d, "#FFE98A", "#F2BE2A", "#A87410", 5)


@picture("gauge_front", GAUGE_W, GAUGE_H, "front of an HP gauge: a gold-rimmed lacquer frame "
         "around a clear window (the fill shows through it, 3 px off centre either way), a "
         "glassy gloss over the window and a gold crest with a vermilion stone at each end")
def gauge_front(d):
    # the frame: the bar with the window cut out
    outer = ("M%s %s h%s a%s %s 0 0 1 0 %s h-%s a%s %s 0 0 1 0 -%s Z" % (
        f(BAR_X + BAR_H / 2), f(BAR_Y), f(BAR_W - BAR_H), f(BAR_H / 2), f(BAR_H / 2), f(BAR_H),
        f(BAR_W - BAR_H), f(BAR_H / 2), f(BAR_H / 2), f(BAR_H)))
    r = WIN_H / 2
    inner = ("M%s %s h%s a%s %s 0 0 1 0 %s h-%s a%s %s 0 0 1 0 -%s Z" % (
        f(WIN_X + r), f(WIN_Y), f(WIN_W - WIN_H), f(r), f(r), f(WIN_H), f(WIN_W - WIN_H), f(r),
        f(r), f(WIN_H)))
    rim = gold_rim(d)
    d.add('<path d="%s %s" fill-rule="evenodd" fill="url(#%s)"/>' % (outer, inner, rim))
    d.add('<path d="%s %s" fill-rule="evenodd" fill="url(#%s)" filter="url(#%s)" '
          'opacity="0.6"/>' % (outer, inner, rim, d.grain_filter(0.1, 2)))
    d.add('<path d="%s" fill="none" stroke="%s" stroke-width="2.5"/>' % (inner, GOLD_DEEP))
    d.add('<path d="%s" fill="none" stroke="%s" stroke-width="2" opacity="0.8"/>' % (
        outer, GOLD_DEEP))
    # glass over the window
    gl = d.linear([(0, "#FFFFFF", 0.42), (0.5, "#FFFFFF", 0.06), (1, "#FFFFFF", 0)])
    d.add(rrect(WIN_X + 14, WIN_Y + 3, WIN_W - 28, WIN_H * 0.42, WIN_H * 0.2,
                'fill="url(#%s)"' % gl))
    # end crests: a gold disc with a vermilion stone, over the rounded ends
    for cx in (BAR_X + 14, BAR_X + BAR_W - 14):
        cy = GAUGE_H / 2
        d.add('<circle cx="%s" cy="%s" r="24" fill="url(#%s)" stroke="%s" stroke-width="2.5"/>'
              % (f(cx), f(cy), rim, GOLD_DEEP))
        for i in range(8):
            a = math.radians(i * 45 + 22.5)
            d.add('<circle cx="%s" cy="%s" r="3" fill="%s"/>' % (
                f(cx + 17 * math.cos(a)), f(cy + 17 * math.sin(a)), GOLD_LIGHT))
        stone = d.radial([(0, "#FF9A7A"), (0.6, VERMILION), (1, VERMILION_DEEP)], 0.4, 0.35,
                         0.65)
        d.add('<circle cx="%s" cy="%s" r="11" fill="url(#%s)" stroke="%s" stroke-width="2"/>'
              % (f(cx), f(cy), stone, VERMILION_DEEP))


# -- question panel -------------------------------------------------------------------------

TILE_W, TILE_H = 1100, 300


@picture("panel_q", TILE_W, TILE_H, "battle question tile: black-indigo lacquer in a gold "
         "rim with corner brackets and vermilion studs on its sides; the white question (986 wide) "
         "is drawn over its calm centre")
def panel_q(d):
    w, h = d.width, d.height
    d.add(plaque(d, 0, 0, w, h, 44, "#22305A", "#0C1226", rim=13))
    d.add(asanoha(d, 24, 24, w - 48, h - 48, 36, GOLD_LIGHT, 0.05, 1.3))
    d.add(corner_flourishes(36, 36, w - 72, h - 72, 56, GOLD_LIGHT, 3.5))
    # small vermilion studs on the side rims
    for x in (6.5, w - 6.5):
        d.add('<circle cx="%s" cy="%s" r="6" fill="%s" stroke="%s" stroke-width="2"/>' % (
            f(x), f(h / 2), VERMILION, GOLD_DEEP))


@picture("panel_q_shadow", 1300, 588, "ink shadow of the battle question tile (1100 x 300); "
         "its silhouette sits 44 px below the picture's centre, since the battle centres it "
         "20 above the tile")
def panel_q_shadow(d):
    shadow_picture(d, TILE_W, TILE_H, 44, 0, 44, 18)


# -- marks and banners ----------------------------------------------------------------------

@picture("maru", 240, 240, "battle circle mark of a right answer: a vermilion brush circle "
         "with a pale halo, popped over the answer panel")
def maru(d):
    circle_mark(d)


@picture("batsu", 240, 240, "battle cross mark of a wrong answer: an indigo-ink brush cross "
         "with a pale halo, popped over the answer panel")
def batsu(d):
    cross_mark(d)


def radiating_rays(cx, cy, r0, r1, count, colour, opacity, seed, width_deg=5):
    """Thin wedges of light about a centre, of uneven length, as gold rays on a screen."""
    rnd = random.Random(seed)
    out = []
    for i in range(count):
        a = (i + rnd.random() * 0.5) / count * 2 * math.pi
        wd = math.radians(width_deg * (0.6 + rnd.random() * 0.8))
        rr = r1 * (0.7 + rnd.random() * 0.3)
        out.append("M%s %s L%s %s L%s %s Z" % (
            f(cx + r0 * math.cos(a)), f(cy + r0 * math.sin(a)),
            f(cx + rr * math.cos(a - wd)), f(cy + rr * math.sin(a - wd)),
            f(cx + rr * math.cos(a + wd)), f(cy + rr * math.sin(a + wd))))
    return '<path d="%s" fill="%s" opacity="%s"/>' % (" ".join(out), colour, f(opacity))


@picture("stageclear", 791, 527, "stage-clear banner: an unrolled washi scroll between "
         "wooden rollers, gold rays behind it, \"勝利\" in sumi brush and \"ステージクリア\" in "
         "vermilion with a red seal")
def stageclear(d):
    w, h = d.width, d.height
    cx, cy = w / 2, h / 2
    d.add(radiating_rays(cx, cy, 120, 262, 28, GOLD_LIGHT, 0.75, 4, 4))
    d.add(radiating_rays(cx, cy, 100, 250, 18, GOLD, 0.8, 9, 3))
    # the sheet with its mounting
    sx, sy, sw, sh = 90, 92, w - 180, h - 184
    mount = d.linear([(0, "#2E4274"), (1, "#18254A")])
    d.add(rrect(sx - 12, sy - 14, sw + 24, sh + 28, 6, 'fill="url(#%s)"' % mount))
    d.add(asanoha(d, sx - 12, sy - 14, sw + 24, sh + 28, 20, GOLD, 0.35, 1.3))
    d.add(paper_rect(d, sx, sy, sw, sh, 3, WASHI, 0.22, 13))
    d.add(rrect(sx + 16, sy + 16, sw - 32, sh - 32, 2, 'fill="none" stroke="%s" '
                'stroke-width="3" opacity="0.7"' % VERMILION))
    d.add(cloud_band(cx - 90, sy + 52, 300, 22, GOLD, 0.3))
    d.add(cloud_band(cx + 110, sy + sh - 46, 280, 20, GOLD, 0.25))
    # rollers
    wood = d.linear([(0, "#A0703E"), (0.5, "#6A4020"), (1, "#3E2414")], 0, 0, 1, 0)
    for x in (sx - 40, sx + sw + 10):
        d.add(rrect(x, sy - 40, 30, sh + 80, 12, 'fill="url(#%s)" stroke="%s" '
                    'stroke-width="2"' % (wood, WOOD_DEEP)))
        for y in (sy - 52, sy + sh + 30):
            d.add(rrect(x - 4, y, 38, 22, 8, 'fill="%s" stroke="%s" stroke-width="2"' % (
                GOLD, GOLD_DEEP)))
    # writing
    ink = d.rough_filter(3, 0.05, 6)
    d.add('<g filter="url(#%s)">%s</g>' % (ink, label(cx - 20, cy + 52, "勝利", 168, fill=SUMI,
                                                      outline=None, spacing=18)))
    d.add(label(cx - 20, sy + sh - 34, "ステージクリア", 46, fill=VERMILION, outline=WASHI,
                outline_w=6, spacing=6))
    d.add(seal(d, sx + sw - 62, sy + 70, 72, "勝", VERMILION, seed=8))


@picture("bossfight", 781, 599, "boss banner: a torn splash of sumi ink over a vermilion sun "
         "with gold rays, \"決戦\" in white with a gold edge and \"ボス登場\" on a vermilion band")
def bossfight(d):
    w, h = d.width, d.height
    cx, cy = w / 2, h / 2 - 20
    d.add(radiating_rays(cx, cy, 150, 272, 36, GOLD, 0.7, 12, 3.5))
    sun = d.radial([(0, "#FF6A3C"), (0.75, VERMILION), (1, VERMILION_DEEP)])
    d.add('<circle cx="%s" cy="%s" r="205" fill="url(#%s)" filter="url(#%s)"/>' % (
        f(cx), f(cy), sun, d.rough_filter(8, 0.03, 5)))
    # the ink splash: a rough blot with flung drops, wider than the sun
    rnd = random.Random(21)
    pts = []
    n = 40
    for i in range(n):
        a = i / n * 2 * math.pi
        rx = 330 * (0.82 + 0.18 * rnd.random())
        ry = 150 * (0.8 + 0.3 * rnd.random())
        pts.append((cx + rx * math.cos(a), cy + 10 + ry * math.sin(a)))
    blot = "M" + " ".join("%s %s" % (f(x), f(y)) for x, y in pts) + " Z"
    drops = ""
    for _ in range(26):
        a = rnd.random() * 2 * math.pi
        rr = 1 + rnd.random() * 0.25
        x = cx + 350 * rr * math.cos(a)
        y = cy + 10 + 185 * rr * math.sin(a)
        if 10 < x < w - 10 and 10 < y < h - 10:
            drops += '<circle cx="%s" cy="%s" r="%s"/>' % (f(x), f(y), f(3 + rnd.random() * 9))
    d.add('<g fill="%s" filter="url(#%s)" opacity="0.94"><path d="%s"/>%s</g>' % (
        SUMI, d.rough_filter(18, 0.025, 7), blot, drops))
    d.add(label(cx, cy + 78, "決戦", 210, fill="#FFFFFF", outline=GOLD, outline_w=14,
                spacing=24))
    # the band
    band = d.linear([(0, "#D24A2C"), (1, "#8E2010")])
    by = h - 138
    d.add(rrect(cx - 200, by, 400, 92, 14, 'fill="url(#%s)" stroke="%s" stroke-width="5"' % (
        band, GOLD)))
    d.add(rrect(cx - 188, by + 10, 376, 72, 9, 'fill="none" stroke="%s" stroke-width="2" '
                'opacity="0.7"' % GOLD_LIGHT))
    d.add(label(cx, by + 66, "ボス登場", 58, fill=WASHI, outline=VERMILION_DEEP, outline_w=7,
                spacing=8))


# -- hit images (at the top of the resources, without a folder) --------------------------------

def star_points(cx, cy, r_out, r_in, count, seed, jitter=0.25):
    rnd = random.Random(seed)
    pts = []
    for i in range(count * 2):
        a = i / (count * 2) * 2 * math.pi
        r = (r_out * (1 - jitter + jitter * rnd.random())) if i % 2 == 0 else \
            r_in * (0.85 + 0.3 * rnd.random())
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return "M" + " L".join("%s %s" % (f(x), f(y)) for x, y in pts) + " Z"


@picture("bam", 520, 520, "hit flash on the hero: a jagged impact star in white and gold "
         "with a vermilion heart and an ink rim, for a wrong answer's strike", folder="")
def bam(d):
    c = d.width / 2
    d.add('<path d="%s" fill="%s" filter="url(#%s)"/>' % (
        star_points(c, c, 250, 120, 14, 3), SUMI, d.rough_filter(6, 0.05, 3)))
    glow = d.radial([(0, "#FFFFFF"), (0.55, "#FFF4C8"), (1, GOLD_LIGHT)])
    d.add('<path d="%s" fill="url(#%s)"/>' % (star_points(c, c, 228, 104, 14, 3), glow))
    d.add('<path d="%s" fill="%s"/>' % (star_points(c, c, 150, 78, 11, 8, 0.2), "#FFB347"))
    heart = d.radial([(0, "#FF8A5C"), (1, VERMILION)])
    d.add('<path d="%s" fill="url(#%s)"/>' % (star_points(c, c, 96, 54, 9, 11, 0.15), heart))
    d.add('<circle cx="%s" cy="%s" r="30" fill="#FFFFFF" opacity="0.85"/>' % (f(c), f(c)))


@picture("bl", 220, 220, "burst on the enemy: a splash of vermilion ink with flung drops and "
         "gold sparks, grown to three times its size as it lands", folder="")
def bl(d):
    c = d.width / 2
    rnd = random.Random(5)
    blot = []
    n = 22
    for i in range(n):
        a = i / n * 2 * math.pi
        r = 56 * (0.7 + 0.5 * rnd.random()) if i % 2 == 0 else 40 * (0.8 + 0.3 * rnd.random())
        blot.append((c + r * math.cos(a), c + r * math.sin(a)))
    d_blot = "M" + " ".join("%s %s" % (f(x), f(y)) for x, y in blot) + " Z"
    drops = ""
    for i in range(16):
        a = rnd.random() * 2 * math.pi
        r0 = 62 + rnd.random() * 38
        s = 3 + rnd.random() * 7
        drops += '<circle cx="%s" cy="%s" r="%s"/>' % (f(c + r0 * math.cos(a)),
                                                      f(c + r0 * math.sin(a)), f(s))
    d.add('<g fill="%s" filter="url(#%s)"><path d="%s"/>%s</g>' % (
        VERMILION, d.rough_filter(7, 0.06, 4), d_blot, drops))
    d.add('<path d="%s" fill="%s" opacity="0.7"/>' % (star_points(c, c, 34, 16, 7, 2), "#FF8A5C"))
    sparks = []
    for i in range(10):
        a = (i + rnd.random() * 0.6) / 10 * 2 * math.pi
        r0, r1 = 70, 104
        sparks.append("M%s %s L%s %s" % (f(c + r0 * math.cos(a)), f(c + r0 * math.sin(a)),
                                         f(c + r1 * math.cos(a)), f(c + r1 * math.sin(a))))
    d.add('<path d="%s" stroke="%s" stroke-width="4" stroke-linecap="round"/>' % (
        " ".join(sparks), GOLD_LIGHT))


@picture("slash", 640, 320, "slash of the hero's sword: a sweeping crescent brush stroke, "
         "white at its core with a pale indigo wake and ink speed lines", folder="")
def slash(d):
    w, h = d.width, d.height

    def arc(r, a0, a1, cx, cy, n=40):
        return [(cx + r * math.cos(math.radians(a0 + (a1 - a0) * i / (n - 1))),
                 cy + r * math.sin(math.radians(a0 + (a1 - a0) * i / (n - 1))) * 0.55)
                for i in range(n)]
    cx, cy = w / 2, h * 0.05
    wake = arc(300, 165, 15, cx, cy)
    d.add('<path d="%s" fill="#8FA3D6" opacity="0.55" filter="url(#%s)"/>' % (
        brush_path(wake, stroke_profile(40, 72, 0.3, 0.35, 0.1)), d.blur_filter(4)))
    core = arc(292, 168, 12, cx, cy + 6)
    d.add('<path d="%s" fill="#FFFFFF" filter="url(#%s)"/>' % (
        brush_path(core, stroke_profile(40, 40, 0.3, 0.35, 0.08)), d.glow_filter(6, "#DDE6FF",
                                                                                  0.8)))
    lines = []
    rnd = random.Random(6)
    for i in range(7):
        r = 250 + rnd.random() * 80
        a0 = 150 - rnd.random() * 20
        a1 = a0 - 40 - rnd.random() * 50
        lines.append(brush_path(arc(r, a0, a1, cx, cy + 20, 16),
                                stroke_profile(16, 5 + rnd.random() * 3, 0.3, 0.4, 0.2)))
    d.add('<g fill="%s" opacity="0.75">%s</g>' % (
        INDIGO_DEEP, "".join('<path d="%s"/>' % p for p in lines)))


# -- clouds and gradient --------------------------------------------------------------------

def kumo(d, seed):
    """A folding-screen cloud: flat underside, a row of round lobes on top, curled ends; washi
    white shading to cream, edged in gold with an inner gold line."""
    w, h = d.width, d.height
    rnd = random.Random(seed)
    base = h - 18
    lobes = max(4, int(w / 130))
    xs = [18 + (w - 36) * (i + 0.5) / lobes for i in range(lobes)]
    bar_h = (h - 30) * 0.36
    circles = []
    for i, x in enumerate(xs):
        middle = 1 - abs(i - (lobes - 1) / 2) / ((lobes - 1) / 2 + 0.5)
        r = (base - 8) / 1.5 * (0.45 + 0.55 * middle) * (0.88 + 0.12 * rnd.random())
        r = min(r, (w - 36) / lobes * 0.78)
        x = min(max(x + rnd.uniform(-12, 12), 10 + r), w - 10 - r)
        circles.append((x, base - r * 0.5, r))
    body = d.linear([(0, "#FFFFFF"), (0.6, WASHI), (1, WASHI_DEEP)])
    clip = d.uid("c")
    d.defs.append('<clipPath id="%s"><rect width="%d" height="%s"/></clipPath>' % (
        clip, w, f(base - bar_h / 2)))
    # the underside is flat: the lobes are cut at the bar's middle, the bar closes them
    lobes_markup = '<g clip-path="url(#%s)">%s</g>' % (clip, "".join(
        '<circle cx="%s" cy="%s" r="%s"/>' % (f(x), f(y), f(r)) for x, y, r in circles))
    shape = lobes_markup + rrect(18, base - bar_h, w - 36, bar_h, bar_h / 2)
    # gold edge: the same shape drawn with a gold stroke under the body
    d.add('<g fill="%s" stroke="%s" stroke-width="7">%s</g>' % (GOLD, GOLD, shape))
    d.add('<g fill="url(#%s)" filter="url(#%s)">%s</g>' % (body, d.paper_filter(0.12, seed, 0.03),
                                                         shape))
    # inner gold line following each lobe, and curls at the ends
    for x, y, r in circles:
        d.add('<path d="M%s %s A%s %s 0 0 1 %s %s" fill="none" stroke="%s" stroke-width="2.5" '
              'opacity="0.7"/>' % (f(x - r * 0.62), f(y + r * 0.1), f(r * 0.66), f(r * 0.66),
                                   f(x + r * 0.55), f(y - r * 0.05), GOLD))
    for sx, x0 in ((1, 40), (-1, w - 40)):
        cy = base - (h - 30) * 0.2
        d.add('<path d="M%s %s q%s -26 %s -4 q%s 14 %s -2" fill="none" stroke="%s" '
              'stroke-width="3" stroke-linecap="round" opacity="0.8"/>' % (
                  f(x0), f(cy), f(sx * 14), f(sx * 30), f(-sx * 8), f(-sx * 14), GOLD))
    d.add('<path d="M30 %s L%s %s" stroke="%s" stroke-width="2.5" opacity="0.6"/>' % (
        f(base - 8), f(w - 30), f(base - 8), GOLD))


# The clouds as the stage background names them (the Part's table gives each a size).
CLOUDS = [("cloud1", 794, 201, 11), ("cloud2", 647, 138, 12), ("cloud3", 573, 122, 13),
          ("cloud4", 719, 152, 14), ("cloud5", 794, 200, 15)]

for _name, _w, _h, _seed in CLOUDS:
    def _cloud(seed):
        return lambda d: kumo(d, seed)
    KIND.add(_name, _w, _h, "drifting cloud of the battle sky: a folding-screen cloud of round "
             "lobes on a flat underside, washi white edged in gold", _cloud(_seed),
             folder="GFX/backgrounds")


@picture("back_gradient", 1536, 2048, "battle gradient over the landscape: clear above 700, "
         "gold-edged mist bands over the landscape's foot, then indigo night lacquer, opaque "
         "from 960 down, with faint waves at the foot (the question panel lies on it)")
def back_gradient(d):
    w, h = d.width, d.height
    g = d.linear([(0, INDIGO_DEEP, 0), (0.342, INDIGO_DEEP, 0), (0.40, "#17244A", 0.55),
                  (0.445, "#17244A", 0.93), (0.469, "#17244A"), (0.7, "#121C36"),
                  (1, "#0C1230")])
    d.add('<rect width="%d" height="%d" fill="url(#%s)"/>' % (w, h, g))
    d.add('<rect y="900" width="%d" height="%d" fill="#17244A" filter="url(#%s)" '
          'opacity="0.5"/>' % (w, h - 900, d.paper_filter(0.14, 27, 0.02)))
    # mist bands lying over the landscape's foot, as on a folding screen
    for cx, cy, ln, th, op in ((300, 842, 760, 46, 0.5), (1180, 872, 900, 50, 0.55),
                               (640, 925, 1300, 54, 0.75), (1300, 968, 700, 40, 0.7)):
        d.add(cloud_band(cx, cy, ln, th, "#2B3D6C", op, GOLD))
    d.add(gold_flecks(0, 1000, w, h - 1000, 60, 19, "#F6DE8E", 0.35, (3, 9)))
    d.add(seigaiha(d, 0, h - 180, w, 180, 60, GOLD, 0.16, 2, "#0E1530"))
