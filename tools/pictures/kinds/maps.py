"""Pictures of the world map and the six stage maps.

The stage maps' roads are drawn through the stage markers of their layouts: each
layouts/map-<key>.json places its markers flags1 .. flags6 and the boxes of its path objects
path1 .. path5, and the map picture w<i>map.png draws the faint road through the markers, the
path pictures w<i>path<n>.png the inked road from marker n to marker n + 1, cut to the boxes
of the path objects. Move a marker in the layout, give its paths the boxes path_box() gives,
and run draw_pictures.py again. The world map's lands lie under the regions of layouts/maps.json.
Both layouts are shown as loaded, so their units are content units (1563 x 2048; the map
picture lies centred on the content area, from x 13.5).
"""

import json
import math
import os

from art import *  # noqa: F401,F403  (the drawing vocabulary)
from registry import Kind

KIND = Kind(__file__, "GFX/interface")
picture = KIND.picture

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", "..", ".."))
CONTENT_W = 1563.0
MAP_X = (CONTENT_W - 1536) / 2   # where the map pictures lie in content units

ROAD_W = 34              # width of the road
POINT_R = 75             # the stage point's radius; the castle's below
CASTLE_R = 112
PATH_MARGIN = 14


# -- road geometry ------------------------------------------------------------------------

def _catmull(p0, p1, p2, p3, t):
    t2, t3 = t * t, t * t * t
    return tuple(0.5 * ((2 * b) + (-a + c) * t + (2 * a - 5 * b + 4 * c - d) * t2 +
                        (-a + 3 * b - 3 * c + d) * t3) for a, b, c, d in zip(p0, p1, p2, p3))


def road_points(stages):
    """The control points of a world's road: a lead-in from the foot of the map, the six
    stage points, and a phantom beyond the last that sets the road's direction into it."""
    first, second = stages[0], stages[1]
    lead = (first[0] + (first[0] - second[0]) * 0.35, 2150.0)
    last, before = stages[-1], stages[-2]
    tail = (last[0] + (last[0] - before[0]) * 0.6, last[1] - 260.0)
    return [lead] + [tuple(map(float, p)) for p in stages] + [tail]


def road_segment(stages, n, steps=60):
    """Sample points of the road from stage n to stage n + 1 (n = 0: the lead-in to stage 1)."""
    pts = road_points(stages)
    # pts index: 0 lead, 1..6 stages, 7 tail; segment n runs from pts[n] to pts[n + 1]
    p0 = pts[max(0, n - 1)]
    p1, p2 = pts[n], pts[n + 1]
    p3 = pts[min(len(pts) - 1, n + 2)]
    return [_catmull(p0, p1, p2, p3, i / steps) for i in range(steps + 1)]


def trimmed(samples, r0, r1):
    """The samples farther than r0 from the first and r1 from the last point."""
    a, b = samples[0], samples[-1]
    return [p for p in samples if math.dist(p, a) > r0 and math.dist(p, b) > r1]


def path_samples(stages, n):
    """The inked road from stage n to n + 1 (1..5), cut back at the points."""
    return trimmed(road_segment(stages, n), POINT_R - 6,
                   (CASTLE_R - 14) if n == 5 else POINT_R - 6)


def path_box(stages, n):
    """The box (x0, y0, x1, y1), whole content units, that the path object n of a stage-map
    layout covers: its picture has the box's size."""
    pts = path_samples(stages, n)
    pad = ROAD_W / 2 + PATH_MARGIN
    x0 = math.floor(min(p[0] for p in pts) - pad)
    y0 = math.floor(min(p[1] for p in pts) - pad)
    x1 = math.ceil(max(p[0] for p in pts) + pad)
    y1 = math.ceil(max(p[1] for p in pts) + pad)
    return (x0, y0, x1, y1)


# -- layouts --------------------------------------------------------------------------------

CATEGORY_KEYS = [key for _colour, key, _rgb in WORLDS]
# The labels of the three-character and the four-character country titles.
COUNTRY = {"doushi": "動詞国", "keiyoushi": "形容詞国", "joshi": "助詞国",
           "jodoushi": "助動詞国", "keigo": "敬語国", "tango": "単語国"}
LABEL_H = 130
LABEL_W = {3: 360, 4: 450}


def _layout(name):
    path = os.path.join(ROOT, "layouts", name + ".json")
    if not os.path.exists(path):
        return None
    with open(path, encoding="utf-8") as f_in:
        return json.load(f_in)


def _objects(layout):
    return {o["name"]: o for layer in layout["layers"] for o in layer["objects"] if o["name"]}


def _centre(o):
    """The centre of a layout object: pictures stand on their bottom-left corner."""
    if "gid" in o:
        return (o["x"] + o["width"] / 2, o["y"] - o["height"] / 2)
    return (o["x"] + o["width"] / 2, o["y"] + o["height"] / 2)


def stage_points(key):
    """The six stage markers of a world's layout, in content units; None without a layout."""
    layout = _layout("map-" + key)
    if layout is None:
        return None
    objects = _objects(layout)
    return [_centre(objects["flags%d" % n]) for n in range(1, 7)]


def path_objects(key):
    """The boxes (x0, y0, x1, y1) of the layout's path objects 1..5."""
    objects = _objects(_layout("map-" + key))
    boxes = []
    for n in range(1, 6):
        o = objects["path%d" % n]
        boxes.append((o["x"], o["y"] - o["height"], o["x"] + o["width"], o["y"]))
    return boxes


# -- small pieces -------------------------------------------------------------------------

def star_shape(cx, cy, r_out, r_in, rot=-90):
    pts = []
    for i in range(10):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(rot + i * 36)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return "M" + " L".join("%s %s" % (f(x), f(y)) for x, y in pts) + " Z"


@picture("star", 120, 120, "star of a won stage or world: a five-pointed star of gold leaf in a "
         "sumi outline with bright facets, in a faint gold glow (the star itself about 92 px "
         "across)")
def star(d):
    c = 60
    glow = d.radial([(0, "#FFF1B8", 0.55), (0.55, GOLD_LIGHT, 0.18), (1, GOLD_LIGHT, 0)])
    d.add('<circle cx="%s" cy="%s" r="58" fill="url(#%s)"/>' % (f(c), f(c), glow))
    rim = d.linear([(0, "#FFF1B8"), (0.45, GOLD_LIGHT), (0.7, GOLD), (1, GOLD_DEEP)], 0, 0,
                   0.4, 1)
    d.add('<path d="%s" fill="%s" opacity="0.35" filter="url(#%s)"/>' % (
        star_shape(c, c + 4, 47, 20), SUMI, d.blur_filter(3)))
    d.add('<path d="%s" fill="url(#%s)" stroke="%s" stroke-width="4" '
          'stroke-linejoin="round"/>' % (star_shape(c, c + 1, 45, 19), rim, SUMI))
    # the facets: each point's left half lighter, as cut leaf catches the light
    facets = []
    for i in range(5):
        a = math.radians(-90 + i * 72)
        b = math.radians(-90 + i * 72 - 36)
        facets.append("M%s %s L%s %s L%s %s Z" % (
            f(c), f(c + 1), f(c + 42 * math.cos(a)), f(c + 1 + 42 * math.sin(a)),
            f(c + 18 * math.cos(b)), f(c + 1 + 18 * math.sin(b))))
    d.add('<path d="%s" fill="#FFFFFF" opacity="0.3"/>' % " ".join(facets))
    d.add('<path d="M44 30 l3 -9 l3 9 l9 3 l-9 3 l-3 9 l-3 -9 l-9 -3 Z" fill="#FFFFFF" '
          'opacity="0.8"/>')


@picture("point", 150, 150, "stage point of a stage map: a round stone marker, a washi face in "
         "a sumi ring with a vermilion ring and a gold heart, on a soft ink shadow")
def point(d):
    c = 75
    d.add('<ellipse cx="%s" cy="%s" rx="60" ry="20" fill="%s" opacity="0.35" filter="url(#%s)"/>'
          % (f(c), f(c + 42), SUMI, d.blur_filter(6)))
    stone = d.linear([(0, "#B9AE98"), (1, "#6E6454")])
    d.add('<ellipse cx="%s" cy="%s" rx="58" ry="50" fill="url(#%s)" stroke="%s" '
          'stroke-width="4"/>' % (f(c), f(c + 10), stone, SUMI))
    face = d.radial([(0, "#FFFDF5"), (0.7, WASHI), (1, WASHI_DEEP)], 0.45, 0.4, 0.6)
    d.add('<circle cx="%s" cy="%s" r="50" fill="url(#%s)" stroke="%s" stroke-width="5"/>' % (
        f(c), f(c), face, SUMI))
    d.add('<circle cx="%s" cy="%s" r="50" fill="%s" filter="url(#%s)" opacity="0.5"/>' % (
        f(c), f(c), WASHI, d.paper_filter(0.2, 6)))
    ring = brush_ring(c, c, 33, 11, -100, 340)
    d.add('<path d="%s" fill="%s" filter="url(#%s)"/>' % (ring, VERMILION,
                                                          d.rough_filter(2, 0.08, 3)))
    gold = d.radial([(0, "#FFF1B8"), (0.6, GOLD), (1, GOLD_DEEP)], 0.4, 0.35, 0.65)
    d.add('<circle cx="%s" cy="%s" r="13" fill="url(#%s)" stroke="%s" stroke-width="2"/>' % (
        f(c), f(c), gold, GOLD_DEEP))


def castle_drawing(d, cx, base, s):
    """A small tenshu: a stone base, white walls under two dark curved roofs with gold ridge
    ends and a gold crest, drawn with its foot at (cx, base), s pixels wide."""
    out = []
    u = s / 200.0

    def P(x, y):
        return "%s %s" % (f(cx + x * u), f(base + y * u))
    stone = d.linear([(0, "#A79F90"), (1, "#5C5548")])
    out.append('<path d="M%s L%s L%s L%s Z" fill="url(#%s)" stroke="%s" stroke-width="%s"/>' % (
        P(-92, 0), P(-70, -52), P(70, -52), P(92, 0), stone, SUMI, f(3 * u)))
    for i, y in enumerate((-13, -26, -39)):
        out.append('<path d="M%s L%s" stroke="%s" stroke-width="%s" opacity="0.45"/>' % (
            P(-88 + 5.5 * (i + 1), y), P(88 - 5.5 * (i + 1), y), SUMI, f(1.6 * u)))
    wall = WASHI
    roof = d.linear([(0, "#3A4458"), (1, "#151B28")])

    def roof_shape(y, half, height):
        return ('<path d="M%s Q%s %s L%s L%s Q%s %s Q%s %s Z" fill="url(#%s)" stroke="%s" '
                'stroke-width="%s"/>' % (
                    P(-half - 14, y), P(-half * 0.55, y - height * 0.25), P(-half * 0.45, y - height),
                    P(half * 0.45, y - height), P(half + 14, y), P(half * 0.55, y - height * 0.25),
                    P(half + 14, y), P(0, y + 6), P(-half - 14, y), roof, SUMI, f(2.5 * u)))
    # lower storey
    out.append(rrect(cx - 62 * u, base - 92 * u, 124 * u, 40 * u, 2, 'fill="%s" stroke="%s" '
                     'stroke-width="%s"' % (wall, SUMI, f(2.5 * u))))
    for x in (-40, -13, 14, 41):
        out.append(rrect(cx + (x - 5) * u, base - 80 * u, 10 * u, 14 * u, 1, 'fill="%s"' % SUMI))
    out.append(roof_shape(-92, 70, 26))
    # upper storey
    out.append(rrect(cx - 40 * u, base - 146 * u, 80 * u, 34 * u, 2, 'fill="%s" stroke="%s" '
                     'stroke-width="%s"' % (wall, SUMI, f(2.5 * u))))
    for x in (-20, 0, 20):
        out.append(rrect(cx + (x - 4) * u, base - 136 * u, 8 * u, 12 * u, 1, 'fill="%s"' % SUMI))
    out.append(roof_shape(-146, 48, 24))
    # the top roof and its gold fish
    out.append(roof_shape(-176, 30, 20))
    for sx in (-1, 1):
        out.append('<path d="M%s q%s -16 %s -4 q%s 2 %s 8 z" fill="%s" stroke="%s" '
                   'stroke-width="%s"/>' % (P(sx * 16, -196), f(sx * 4 * u), f(sx * 10 * u),
                                            f(-sx * 4 * u), f(-sx * 8 * u), GOLD, GOLD_DEEP,
                                            f(1.5 * u)))
    out.append('<circle cx="%s" cy="%s" r="%s" fill="%s" stroke="%s" stroke-width="%s"/>' % (
        f(cx), f(base - 118 * u), f(7 * u), GOLD, GOLD_DEEP, f(1.5 * u)))
    return "".join(out)


@picture("point_castle", 240, 240, "castle point, the boss stage of a stage map and each world "
         "on the world map: a small white castle with dark curved roofs, gold fish on the ridge "
         "and a stone base, on a round patch of ground")
def point_castle(d):
    d.add('<ellipse cx="120" cy="206" rx="104" ry="26" fill="%s" opacity="0.35" '
          'filter="url(#%s)"/>' % (SUMI, d.blur_filter(7)))
    ground = d.linear([(0, "#9C8E70"), (1, "#5E5240")])
    d.add('<ellipse cx="120" cy="200" rx="100" ry="24" fill="url(#%s)" stroke="%s" '
          'stroke-width="3"/>' % (ground, SUMI))
    d.add('<g filter="url(#%s)">%s</g>' % (d.rough_filter(1.5, 0.06, 4),
                                           castle_drawing(d, 120, 204, 200)))


@picture("circle", 300, 300, "pulse ring on the next stage: a vermilion brush ring with a pale "
         "halo; the map pulses it from 0.6 to full size while it fades")
def circle(d):
    ring = brush_ring(150, 150, 124, 22, -95, 345)
    d.add('<g filter="url(#%s)"><path d="%s" fill="%s" filter="url(#%s)"/></g>' % (
        d.glow_filter(6, "#FFF4DC", 0.85), ring, VERMILION, d.rough_filter(4, 0.05, 9)))


def label_picture(d, key):
    rgb = dict((k, c) for _n, k, c in WORLDS)[key]
    w, h = d.width, d.height
    top = hexc(mix(rgb, (255, 255, 255), 0.15))
    bottom = hexc(mix(rgb, (60, 10, 40), 0.6))
    d.add(plaque(d, 0, 0, w, h, 26, top, bottom, rim=8, inner_line=False))
    d.add(paper_rect(d, 21, 19, w - 42, h - 38, 12, WASHI, 0.2, 7))
    d.add(rrect(28, 26, w - 56, h - 52, 8, 'fill="none" stroke="%s" stroke-width="2.5" '
                'opacity="0.8"' % GOLD))
    d.add(corner_flourishes(33, 31, w - 66, h - 62, 18, GOLD_DEEP, 2.5))
    text = COUNTRY[key]
    d.add('<g filter="url(#%s)">%s</g>' % (d.rough_filter(2, 0.06, 5), label(
        w / 2, h / 2 + 25, text, 70, fill=SUMI, outline=None, spacing=6)))


for _colour, _key, _rgb in WORLDS:
    def _label(key):
        return lambda d: label_picture(d, key)
    _chars = len(COUNTRY[_key])
    KIND.add("map_label_" + _key, LABEL_W[_chars], LABEL_H,
             "map label of world %s: a washi slip in a %s lacquer frame with \"%s\" in sumi" % (
                 _key, hexc(_rgb), COUNTRY[_key]), _label(_key))


@picture("shadowlabel3", 520, 290, "ink shadow of a three-character map label (360 x 130)")
def shadowlabel3(d):
    shadow_picture(d, LABEL_W[3], LABEL_H, 30, 0, 0, 16)


@picture("shadowlabel4", 610, 290, "ink shadow of a four-character map label (450 x 130)")
def shadowlabel4(d):
    shadow_picture(d, LABEL_W[4], LABEL_H, 30, 0, 0, 16)


@picture("map_waves", 220, 90, "wave crest on the world map's sea: a rolling indigo wave whose "
         "crest curls forward in white foam, with a pale gold line inside; the map swells it "
         "sideways")
def map_waves(d):
    body = ("M8 86 C 34 70, 70 38, 118 28 C 160 20, 196 34, 208 58 C 196 48, 178 46, 168 54 "
            "C 180 58, 186 70, 182 86 Z")
    water = d.linear([(0, "#4A6EB0"), (0.6, "#2A4480"), (1, "#1E3266", 0.0)])
    d.add('<path d="%s" fill="url(#%s)"/>' % (body, water))
    crest = "M8 86 C 34 70, 70 38, 118 28 C 160 20, 196 34, 208 58 C 196 48, 178 46, 168 54"
    d.add('<path d="%s" fill="none" stroke="#FFFFFF" stroke-width="7" stroke-linecap="round" '
          'stroke-linejoin="round"/>' % crest)
    d.add('<path d="M40 76 C 62 60, 90 46, 124 40 C 150 36, 170 40, 184 50" fill="none" '
          'stroke="%s" stroke-width="3" stroke-linecap="round" opacity="0.9"/>' % GOLD_LIGHT)
    # the claws of foam where the crest breaks
    for i, (x, y) in enumerate(((200, 50), (186, 40), (170, 34), (154, 30))):
        d.add('<path d="M%s %s q%s %s %s %s" fill="none" stroke="#FFFFFF" stroke-width="4" '
              'stroke-linecap="round"/>' % (f(x), f(y), f(6 - i), f(-9), f(12 - i * 2), f(-6)))
    for x, y, r in ((206, 66, 4), (196, 72, 3), (212, 76, 2.5), (200, 80, 2)):
        d.add('<circle cx="%s" cy="%s" r="%s" fill="#FFFFFF"/>' % (f(x), f(y), f(r)))


def big_cloud(d, seed):
    """A bank of mist for the maps and the dragon's sky: long mist bands of rounded lobes,
    staggered, with open sky between them; white shading to washi, a fine gold edge."""
    import random
    rnd = random.Random(seed)
    w, h = d.width, d.height
    rows = 3
    body = d.linear([(0, "#FFFFFF"), (0.75, "#FBF6EA"), (1, WASHI)])
    for i in range(rows):
        cy = h * (0.25 + 0.5 * i / (rows - 1)) + rnd.uniform(-25, 25)
        length = w * rnd.uniform(0.6, 0.9)
        cx = rnd.uniform(length / 2 + 40, w - length / 2 - 40)
        thick = h * rnd.uniform(0.1, 0.14)
        # a few heads of cloud along the band, as the lobes of a folding-screen cloud
        shapes = [cloud_band(cx, cy, length, thick, "inherit", 1.0, None)]
        for k in range(rnd.randint(2, 3)):
            hx = cx + rnd.uniform(-0.36, 0.36) * length
            hr = thick * rnd.uniform(0.6, 0.85)
            shapes.append('<circle cx="%s" cy="%s" r="%s"/>' % (f(hx), f(cy + thick * 0.5 - hr),
                                                              f(hr)))
        shape = "".join(shapes).replace('fill="inherit" opacity="1"', "")
        d.add('<g fill="%s" stroke="%s" stroke-width="7" stroke-linejoin="round" '
              'opacity="0.8">%s</g>' % (GOLD, GOLD, shape))
        d.add('<g fill="url(#%s)">%s</g>' % (body, shape))
        d.add('<path d="M%s %s L%s %s" stroke="%s" stroke-width="3" opacity="0.5" '
              'stroke-linecap="round"/>' % (f(cx - length * 0.34), f(cy + thick * 0.15),
                                            f(cx + length * 0.3), f(cy + thick * 0.15), GOLD))


@picture("cloud1", 2378, 689, "drifting mist over the maps and the dragon's sky: staggered "
         "folding-screen mist bands of rounded lobes, washi white edged in gold, open between "
         "the bands; screens show it half transparent")
def cloud1(d):
    big_cloud(d, 21)


@picture("cloud2", 2580, 845, "drifting mist over the maps and the dragon's sky, the larger "
         "bank: staggered mist bands of rounded lobes, washi white edged in gold")
def cloud2(d):
    big_cloud(d, 34)


# -- the painted landscape ----------------------------------------------------------------

def _poly(points, close=False):
    d = "M" + " L".join("%s %s" % (f(x), f(y)) for x, y in points)
    return d + (" Z" if close else "")


def _smooth(points, closed=True):
    """A closed (or open) smooth path through the points (quadratic midpoints)."""
    n = len(points)
    if n < 3:
        return _poly(points, closed)
    if closed:
        mids = [((points[i][0] + points[(i + 1) % n][0]) / 2,
                 (points[i][1] + points[(i + 1) % n][1]) / 2) for i in range(n)]
        d = "M%s %s" % (f(mids[-1][0]), f(mids[-1][1]))
        for i in range(n):
            d += " Q%s %s %s %s" % (f(points[i][0]), f(points[i][1]), f(mids[i][0]), f(mids[i][1]))
        return d + " Z"
    d = "M%s %s" % (f(points[0][0]), f(points[0][1]))
    for i in range(1, n - 1):
        mx, my = (points[i][0] + points[i + 1][0]) / 2, (points[i][1] + points[i + 1][1]) / 2
        d += " Q%s %s %s %s" % (f(points[i][0]), f(points[i][1]), f(mx), f(my))
    return d + " L%s %s" % (f(points[-1][0]), f(points[-1][1]))


def blob(cx, cy, rx, ry, rnd, lumps=14, rough=0.18):
    pts = []
    phase = rnd.random() * 6.28
    for i in range(lumps):
        a = 2 * math.pi * i / lumps
        k = 1 + rough * (math.sin(3 * a + phase) * 0.6 + rnd.uniform(-1, 1) * 0.5)
        pts.append((cx + rx * k * math.cos(a), cy + ry * k * math.sin(a)))
    return _smooth(pts)


class Scene:
    """One map picture being painted: its doc, a random source and the places that must stay
    clear (the road and the stage points, stars, label and back button above it)."""

    def __init__(self, d, rnd, road=(), keep=()):
        self.d = d
        self.rnd = rnd
        self.road = list(road)      # picture coordinates
        self.keep = list(keep)      # (x, y, r): discs that stay clear
        self.taken = []             # discs already painted on
        self.layers = {"wash": [], "water": [], "far": [], "ground": [], "ink": [], "top": []}

    def clear_of_road(self, x, y, r):
        return all(math.hypot(x - px, y - py) > r for px, py in self.road)

    def free(self, x, y, r, road_gap=48, overlap=0.6):
        if x < r * 0.3 or x > self.d.width - r * 0.3 or y < r * 0.3 or y > self.d.height:
            return False
        if not self.clear_of_road(x, y, r + road_gap):
            return False
        for kx, ky, kr in self.keep:
            if math.hypot(x - kx, y - ky) < r + kr:
                return False
        for tx, ty, tr in self.taken:
            if math.hypot(x - tx, y - ty) < (r + tr) * overlap:
                return False
        return True

    def place(self, count, r_range, tries=60, region=None, **kw):
        """Up to `count` free spots of random radius, marked as taken."""
        out = []
        x0, y0, x1, y1 = region or (0, 0, self.d.width, self.d.height)
        for _ in range(count):
            for _t in range(tries):
                r = self.rnd.uniform(*r_range)
                x = self.rnd.uniform(x0, x1)
                y = self.rnd.uniform(y0, y1)
                if self.free(x, y, r, **kw):
                    self.taken.append((x, y, r))
                    out.append((x, y, r))
                    break
        return out

    def add(self, layer, markup):
        self.layers[layer].append(markup)

    def render(self):
        d = self.d
        ink = d.rough_filter(2, 0.05, 8)
        d.add('<g>%s</g>' % "".join(self.layers["wash"]))
        d.add('<g>%s</g>' % "".join(self.layers["water"]))
        d.add('<g>%s</g>' % "".join(self.layers["far"]))
        d.add('<g>%s</g>' % "".join(self.layers["ground"]))
        # painted things sorted by their foot, so nearer ones overlap farther ones
        d.add('<g filter="url(#%s)">%s</g>' % (ink, "".join(
            m for _y, m in sorted(self.layers["ink"], key=lambda e: e[0]))))
        d.add('<g>%s</g>' % "".join(self.layers["top"]))


# Trees, buildings and hills. Each returns markup with its foot at (x, y), s its size.

def tree_round(x, y, s, leaf, dark, trunk=WOOD):
    out = ['<path d="M%s %s L%s %s" stroke="%s" stroke-width="%s" stroke-linecap="round"/>' % (
        f(x), f(y), f(x), f(y - s * 0.45), trunk, f(max(2, s * 0.09)))]
    for dx, dy, r in ((-0.22, -0.55, 0.32), (0.2, -0.58, 0.3), (0, -0.8, 0.34)):
        out.append('<circle cx="%s" cy="%s" r="%s" fill="%s" stroke="%s" stroke-width="%s"/>' % (
            f(x + dx * s), f(y + dy * s), f(r * s), leaf, SUMI, f(max(1.2, s * 0.03))))
    out.append('<path d="M%s %s q%s %s %s 0" fill="none" stroke="%s" stroke-width="%s" '
               'opacity="0.7"/>' % (f(x - s * 0.25), f(y - s * 0.62), f(s * 0.15), f(s * 0.12),
                                    f(s * 0.3), dark, f(max(1, s * 0.03))))
    return "".join(out)


def tree_blossom(x, y, s, bloom, deep, rnd):
    out = [tree_round(x, y, s, bloom, deep, "#5A3A28")]
    for _ in range(7):
        px = x + rnd.uniform(-0.45, 0.45) * s
        py = y - s * rnd.uniform(0.45, 1.05)
        out.append('<circle cx="%s" cy="%s" r="%s" fill="#FFFFFF" opacity="0.8"/>' % (
            f(px), f(py), f(s * 0.035)))
    return "".join(out)


def tree_pine(x, y, s, leaf, snow=False):
    out = ['<path d="M%s %s L%s %s" stroke="%s" stroke-width="%s" stroke-linecap="round"/>' % (
        f(x), f(y), f(x), f(y - s * 0.9), WOOD_DEEP, f(max(2, s * 0.07)))]
    for i, (w, yy) in enumerate(((0.62, -0.32), (0.5, -0.56), (0.36, -0.8), (0.22, -1.0))):
        cx, cy = x + (0.04 if i % 2 else -0.04) * s, y + yy * s
        out.append('<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="%s" stroke="%s" '
                   'stroke-width="%s"/>' % (f(cx), f(cy), f(w * s / 2), f(s * 0.1), leaf, SUMI,
                                            f(max(1.2, s * 0.025))))
        if snow:
            out.append('<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="#FFFFFF"/>' % (
                f(cx), f(cy - s * 0.05), f(w * s / 2 * 0.85), f(s * 0.055)))
    return "".join(out)


def bamboo(x, y, s, rnd, green="#5E9A3A"):
    out = []
    for i in range(5):
        bx = x + (i - 2) * s * 0.12 + rnd.uniform(-3, 3)
        h = s * rnd.uniform(0.9, 1.3)
        out.append('<path d="M%s %s Q%s %s %s %s" fill="none" stroke="%s" stroke-width="%s" '
                   'stroke-linecap="round"/>' % (f(bx), f(y), f(bx + s * 0.04), f(y - h / 2),
                                                 f(bx + s * 0.1), f(y - h), green,
                                                 f(max(2, s * 0.045))))
        for k in range(1, 4):
            ny = y - h * k / 4
            out.append('<path d="M%s %s l%s 0" stroke="%s" stroke-width="%s"/>' % (
                f(bx - s * 0.025 + s * 0.03 * k / 4), f(ny), f(s * 0.05), SUMI, f(1.2)))
            out.append('<path d="M%s %s q%s %s %s %s" fill="none" stroke="%s" stroke-width="%s" '
                       'stroke-linecap="round"/>' % (f(bx), f(ny), f(s * 0.12), f(-s * 0.04),
                                                     f(s * 0.22), f(s * 0.02), "#3E7A2A",
                                                     f(max(2, s * 0.04))))
    return "".join(out)


def flower_bush(x, y, s, colours, rnd):
    out = ['<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="#4E7A44" stroke="%s" '
           'stroke-width="1.5"/>' % (f(x), f(y - s * 0.22), f(s * 0.5), f(s * 0.26), SUMI)]
    for _ in range(9):
        px = x + rnd.uniform(-0.38, 0.38) * s
        py = y - s * rnd.uniform(0.2, 0.48)
        c = rnd.choice(colours)
        out.append('<circle cx="%s" cy="%s" r="%s" fill="%s" stroke="%s" stroke-width="1"/>' % (
            f(px), f(py), f(s * 0.13), c, SUMI))
        out.append('<circle cx="%s" cy="%s" r="%s" fill="#FFFFFF" opacity="0.5"/>' % (
            f(px - s * 0.03), f(py - s * 0.03), f(s * 0.04)))
    return "".join(out)


def house(x, y, s, roof="#6A4A2A", wall=WASHI):
    w, h = s, s * 0.5
    return ('<rect x="%s" y="%s" width="%s" height="%s" fill="%s" stroke="%s" '
            'stroke-width="2"/>' % (f(x - w * 0.4), f(y - h), f(w * 0.8), f(h), wall, SUMI) +
            '<path d="M%s %s L%s %s L%s %s L%s %s Z" fill="%s" stroke="%s" stroke-width="2"/>' % (
                f(x - w * 0.55), f(y - h), f(x - w * 0.25), f(y - h * 2), f(x + w * 0.25),
                f(y - h * 2), f(x + w * 0.55), f(y - h), roof, SUMI) +
            '<rect x="%s" y="%s" width="%s" height="%s" fill="%s"/>' % (
                f(x - w * 0.08), f(y - h * 0.6), f(w * 0.16), f(h * 0.6), SUMI))


def torii(x, y, s, colour=VERMILION):
    return ('<g stroke="%s" stroke-width="2">' % SUMI +
            '<rect x="%s" y="%s" width="%s" height="%s" fill="%s"/>' % (
                f(x - s * 0.36), f(y - s * 0.8), f(s * 0.1), f(s * 0.8), colour) +
            '<rect x="%s" y="%s" width="%s" height="%s" fill="%s"/>' % (
                f(x + s * 0.26), f(y - s * 0.8), f(s * 0.1), f(s * 0.8), colour) +
            '<rect x="%s" y="%s" width="%s" height="%s" fill="%s"/>' % (
                f(x - s * 0.42), f(y - s * 0.7), f(s * 0.84), f(s * 0.07), colour) +
            '<path d="M%s %s Q%s %s %s %s L%s %s Q%s %s %s %s Z" fill="%s"/>' % (
                f(x - s * 0.55), f(y - s * 0.9), f(x), f(y - s * 0.82), f(x + s * 0.55),
                f(y - s * 0.9), f(x + s * 0.5), f(y - s * 0.98), f(x), f(y - s * 0.92),
                f(x - s * 0.5), f(y - s * 0.98), SUMI) + '</g>')


def pagoda(x, y, s, wall=VERMILION, tiers=5):
    out = []
    h = s / (tiers + 1)
    for i in range(tiers):
        w = s * (0.5 - i * 0.06)
        yy = y - i * h
        out.append('<rect x="%s" y="%s" width="%s" height="%s" fill="%s" stroke="%s" '
                   'stroke-width="1.5"/>' % (f(x - w * 0.32), f(yy - h * 0.7), f(w * 0.64),
                                             f(h * 0.7), wall, SUMI))
        out.append('<path d="M%s %s Q%s %s %s %s L%s %s Q%s %s %s %s Z" fill="#2B303C" '
                   'stroke="%s" stroke-width="1.5"/>' % (
                       f(x - w * 0.62), f(yy - h * 0.62), f(x - w * 0.3), f(yy - h * 0.8),
                       f(x - w * 0.22), f(yy - h * 1.05), f(x + w * 0.22), f(yy - h * 1.05),
                       f(x + w * 0.3), f(yy - h * 0.8), f(x + w * 0.62), f(yy - h * 0.62), SUMI))
    out.append('<path d="M%s %s l0 %s" stroke="%s" stroke-width="3"/>' % (
        f(x), f(y - tiers * h - h * 0.3), f(-h * 0.9), GOLD))
    return "".join(out)


def mountain(x, y, w, h, body, ridge=SUMI, snow=False, rnd=None):
    """An ink-wash mountain: a soft-shouldered peak washed from its colour into the paper, a
    brush ridge line and a few wrinkle strokes."""
    peak = (x + (rnd.uniform(-0.12, 0.12) * w if rnd else 0), y - h)
    left = [(x - w / 2, y), (x - w * 0.28, y - h * 0.45), (peak[0] - w * 0.08, peak[1] + h * 0.06),
            peak]
    right = [(peak[0] + w * 0.07, peak[1] + h * 0.08), (x + w * 0.3, y - h * 0.42), (x + w / 2, y)]
    outline = left + right
    d = _smooth(outline, closed=False) + " Z"
    out = ['<path d="%s" fill="%s"/>' % (d, body)]
    if snow:
        cap = [(peak[0] - w * 0.16, peak[1] + h * 0.3), (peak[0] - w * 0.08, peak[1] + h * 0.06),
               peak, (peak[0] + w * 0.07, peak[1] + h * 0.08), (peak[0] + w * 0.18, peak[1] + h * 0.32),
               (peak[0] + w * 0.05, peak[1] + h * 0.24), (peak[0] - w * 0.04, peak[1] + h * 0.34)]
        out.append('<path d="%s" fill="#FFFFFF"/>' % _smooth(cap, closed=True))
    out.append('<path d="%s" fill="none" stroke="%s" stroke-width="%s" stroke-linecap="round" '
               'stroke-linejoin="round"/>' % (_smooth(outline, closed=False), ridge,
                                              f(max(2.5, w * 0.012))))
    for k in (0.3, 0.55):
        sx = peak[0] + (x - w / 2 - peak[0]) * k * 0.6
        sy = peak[1] + h * k
        out.append('<path d="M%s %s q%s %s %s %s" fill="none" stroke="%s" stroke-width="%s" '
                   'opacity="0.6" stroke-linecap="round"/>' % (
                       f(sx), f(sy), f(w * 0.04), f(h * 0.12), f(w * 0.02), f(h * 0.26), ridge,
                       f(max(1.5, w * 0.007))))
    return "".join(out)


def river(points, width, water, edge):
    path = _smooth(points, closed=False)
    return ('<path d="%s" fill="none" stroke="%s" stroke-width="%s" stroke-linecap="round" '
            'stroke-linejoin="round" opacity="0.9"/>' % (path, edge, f(width + 10)) +
            '<path d="%s" fill="none" stroke="%s" stroke-width="%s" stroke-linecap="round" '
            'stroke-linejoin="round"/>' % (path, water, f(width)) +
            '<path d="%s" fill="none" stroke="#FFFFFF" stroke-width="3" stroke-dasharray="26 40" '
            'opacity="0.7"/>' % path)


def bridge(x, y, s, angle, colour=VERMILION):
    return ('<g transform="translate(%s %s) rotate(%s)">' % (f(x), f(y), f(angle)) +
            '<path d="M%s 0 Q0 %s %s 0" fill="none" stroke="%s" stroke-width="%s"/>' % (
                f(-s / 2), f(-s * 0.3), f(s / 2), SUMI, f(s * 0.16)) +
            '<path d="M%s 0 Q0 %s %s 0" fill="none" stroke="%s" stroke-width="%s"/>' % (
                f(-s / 2), f(-s * 0.3), f(s / 2), colour, f(s * 0.1)) +
            ''.join('<path d="M%s %s l0 %s" stroke="%s" stroke-width="3"/>' % (
                f(t * s * 0.4), f(-s * 0.3 * (1 - (t * 0.8) ** 2) * 0.5 - 2), f(-s * 0.12), colour)
                for t in (-1, -0.5, 0, 0.5, 1)) + '</g>')


def mist_band(cx, cy, length, thick, opacity):
    return cloud_band(cx, cy, length, thick, "#FFFDF4", opacity * 0.6, GOLD_LIGHT)


def rice_field(x, y, w, h, green, rnd):
    out = ['<rect x="%s" y="%s" width="%s" height="%s" fill="%s" stroke="%s" stroke-width="2" '
           'transform="skewX(-8)"/>' % (f(x - w / 2), f(y - h / 2), f(w), f(h), green, SUMI)]
    for k in range(1, 4):
        out.append('<path d="M%s %s l%s 0" stroke="#3F6A2E" stroke-width="2" opacity="0.6" '
                   'transform="skewX(-8)"/>' % (f(x - w / 2 + 4), f(y - h / 2 + h * k / 4),
                                                f(w - 8)))
    return "".join(out)


# -- the stage maps -----------------------------------------------------------------------

def _world_rgb(key):
    return dict((k, c) for _n, k, c in WORLDS)[key]


def _to_picture(points):
    return [(x - MAP_X, y) for x, y in points]


def full_road(stages):
    pts = []
    for n in range(0, 6):
        pts.extend(road_segment(stages, n, 40))
    return pts


def keep_discs(key, stages):
    """Places on a stage map that the scenery leaves clear, in picture coordinates."""
    discs = []
    for n, (x, y) in enumerate(stages):
        discs.append((x - MAP_X, y, 150 if n == 5 else 100))
    layout = _layout("map-" + key)
    for name, o in _objects(layout).items():
        if name.startswith("star") and "w1p" in name:
            x, y = _centre(o)
            discs.append((x - MAP_X, y, 55))
    # the label and the back button, also where a tall screen moves the button
    for x, y, r in ((990, 205, 110), (1150, 205, 90), (830, 205, 90), (440, 215, 150),
                    (440, 283, 150)):
        discs.append((x - MAP_X, y, r))
    return discs


def base_paper(s, paper, washes, rgb):
    d = s.d
    w, h = d.width, d.height
    s.add("wash", '<rect width="%d" height="%d" fill="%s" filter="url(#%s)"/>' % (
        w, h, paper, d.paper_filter(0.2, 13, 0.05)))
    blur = d.blur_filter(34)
    parts = []
    for i in range(16):
        colour = washes[i % len(washes)]
        cx, cy = s.rnd.uniform(-100, w + 100), s.rnd.uniform(-100, h + 100)
        parts.append('<path d="%s" fill="%s" opacity="%s"/>' % (
            blob(cx, cy, s.rnd.uniform(260, 520), s.rnd.uniform(200, 420), s.rnd),
            colour, f(s.rnd.uniform(0.4, 0.7))))
    s.add("wash", '<g filter="url(#%s)">%s</g>' % (blur, "".join(parts)))
    tint = d.radial([(0, hexc(rgb), 0), (0.62, hexc(rgb), 0), (1, hexc(rgb), 0.22)], r=0.78)
    s.add("top", '<rect width="%d" height="%d" fill="url(#%s)"/>' % (w, h, tint))
    vig = d.radial([(0, "#000000", 0), (0.72, "#000000", 0), (1, "#3A2A14", 0.35)], r=0.8)
    s.add("top", '<rect width="%d" height="%d" fill="url(#%s)"/>' % (w, h, vig))


def faint_road(s, stages):
    road = _to_picture(full_road(stages))
    path = _poly(road)
    s.add("ground", '<path d="%s" fill="none" stroke="#8A7650" stroke-width="%s" opacity="0.22" '
          'stroke-linecap="round" stroke-linejoin="round"/>' % (path, f(ROAD_W + 14)))
    s.add("ground", '<path d="%s" fill="none" stroke="%s" stroke-width="5" stroke-dasharray="3 15" '
          'stroke-linecap="round" opacity="0.5"/>' % (path, SUMI))


def mountains(s, count, colours, region=None, snow=False, size=(130, 230)):
    for x, y, r in s.place(count, (size[0] / 2, size[1] / 2), region=region, road_gap=60):
        w = r * 2
        h = w * s.rnd.uniform(0.55, 0.8)
        body = s.d.linear([(0, s.rnd.choice(colours)), (1, "#FFFFFF", 0)])
        s.add("far", mountain(x, y + r * 0.5, w, h, "url(#%s)" % body, SUMI_SOFT, snow, s.rnd))


def scatter(s, count, r_range, draw, layer="ink", **kw):
    for x, y, r in s.place(count, r_range, **kw):
        s.add(layer, (y, draw(x, y + r * 0.4, r * 1.6)) if layer == "ink" else draw(x, y, r))


def groves(s, count, trees, size, draw, spread=150):
    """Trees in woods: `count` groves of about `trees` trees each, so that the land shows
    between them as it does on painted maps."""
    for gx, gy, _r in s.place(count, (50, 70), road_gap=30, overlap=1.3):
        for _ in range(trees):
            for _t in range(20):
                r = s.rnd.uniform(*size)
                a = s.rnd.uniform(0, 2 * math.pi)
                k = math.sqrt(s.rnd.random())
                x, y = gx + spread * k * math.cos(a), gy + spread * 0.7 * k * math.sin(a)
                if s.free(x, y, r, road_gap=30, overlap=0.55):
                    s.taken.append((x, y, r))
                    s.add("ink", (y, draw(x, y + r * 0.4, r * 1.6)))
                    break


def mists(s, count):
    d = s.d
    for i in range(count):
        cy = d.height * (i + 0.5) / count + s.rnd.uniform(-60, 60)
        cx = s.rnd.uniform(0.1, 0.9) * d.width
        s.add("far", mist_band(cx, cy, s.rnd.uniform(420, 760), s.rnd.uniform(26, 40),
                               s.rnd.uniform(0.45, 0.65)))


def water_body(s, cx, cy, rx, ry, water, edge, pattern=None):
    shape = blob(cx, cy, rx, ry, s.rnd, 16, 0.14)
    s.add("water", '<path d="%s" fill="%s" stroke="%s" stroke-width="10" opacity="0.95"/>' % (
        shape, water, edge))
    if pattern:
        clip = s.d.uid("c")
        s.d.defs.append('<clipPath id="%s"><path d="%s"/></clipPath>' % (clip, shape))
        s.add("water", '<g clip-path="url(#%s)">%s</g>' % (clip, pattern))
    s.taken.append((cx, cy, min(rx, ry) * 0.9))


def river_with_bridges(s, points, width, water, edge, bridge_colour):
    s.add("water", river(points, width, water, edge))
    samples = []
    for i in range(len(points) - 1):
        for t in range(12):
            u = t / 12
            samples.append((points[i][0] + (points[i + 1][0] - points[i][0]) * u,
                            points[i][1] + (points[i + 1][1] - points[i][1]) * u))
    for x, y in samples:
        s.taken.append((x, y, width * 0.7))
    # a bridge wherever the road crosses the river
    done = []
    for rx, ry in s.road:
        near = min(samples, key=lambda p: math.hypot(p[0] - rx, p[1] - ry))
        if math.hypot(near[0] - rx, near[1] - ry) < width * 0.4 and \
                all(math.hypot(rx - bx, ry - by) > 200 for bx, by in done):
            i = s.road.index((rx, ry))
            a = s.road[max(0, i - 2)]
            b = s.road[min(len(s.road) - 1, i + 2)]
            angle = math.degrees(math.atan2(b[1] - a[1], b[0] - a[0]))
            s.add("ground", bridge(rx, ry, width * 1.9, angle, bridge_colour))
            done.append((rx, ry))


def paint_doushi(s, rgb):
    base_paper(s, "#EFE7CF", ["#9CBF78", "#B7CF8E", "#7FA862", "#C9D79C"], rgb)
    river_with_bridges(s, [(60, -40), (260, 420), (180, 900), (520, 1180), (700, 1480),
                           (1240, 1700), (1600, 2000)], 70, "#8FB6D2", "#5E87A8", VERMILION)
    mountains(s, 9, ["#6F8F5E", "#7E9C6A", "#5F7E50"], region=(0, 0, 1536, 700))
    mountains(s, 5, ["#6F8F5E", "#7E9C6A"])
    scatter(s, 10, (45, 70), lambda x, y, r: rice_field(x, y, r * 1.4, r * 0.8, "#A8C97A", s.rnd),
            layer="ground")
    scatter(s, 5, (40, 55), lambda x, y, s_: torii(x, y, s_ * 0.9, hexc(rgb)))
    scatter(s, 10, (34, 46), lambda x, y, s_: house(x, y, s_ * 0.7, "#7A5A34"))
    scatter(s, 1, (60, 70), lambda x, y, s_: pagoda(x, y, s_ * 1.4, VERMILION))
    greens = ["#5E8E46", "#6E9E50", "#4E7E3C"]
    groves(s, 17, 12, (24, 36), lambda x, y, s_: tree_round(x, y, s_, s.rnd.choice(greens),
                                                         "#2E4E22"))
    mists(s, 6)


def paint_keiyoushi(s, rgb):
    base_paper(s, "#F3EAE6", ["#C9D9A0", "#E8C9D6", "#D8CDE8", "#BFD397"], rgb)
    water_body(s, 200, 1250, 170, 120, "#A9CBE0", "#6E94B0")
    water_body(s, 1340, 620, 150, 110, "#A9CBE0", "#6E94B0")
    mountains(s, 9, ["#B7A9C9", "#A899BE", "#C4B6D4"], region=(0, 0, 1536, 700))
    mountains(s, 4, ["#B7A9C9", "#A899BE"])
    purple = hexc(rgb)
    pale = hexc(mix(rgb, (255, 255, 255), 0.45))

    def wisteria(x, y, size):
        out = ['<path d="M%s %s l%s 0" stroke="%s" stroke-width="5" stroke-linecap="round"/>' % (
            f(x - size * 0.55), f(y - size), f(size * 1.1), WOOD_DEEP)]
        for px in (-0.45, 0.45):
            out.append('<path d="M%s %s l0 %s" stroke="%s" stroke-width="4"/>' % (
                f(x + px * size), f(y - size), f(size), WOOD_DEEP))
        for k in range(5):
            hx = x - size * 0.36 + k * size * 0.18
            length = size * s.rnd.uniform(0.4, 0.62)
            top = y - size * 0.98
            cluster = ("M%s %s Q%s %s %s %s Q%s %s %s %s Z" % (
                f(hx - size * 0.07), f(top), f(hx - size * 0.06), f(top + length * 0.7),
                f(hx), f(top + length), f(hx + size * 0.06), f(top + length * 0.7),
                f(hx + size * 0.07), f(top)))
            out.append('<path d="%s" fill="%s" stroke="%s" stroke-width="1.2"/>' % (
                cluster, s.rnd.choice([purple, pale]), SUMI))
            out.append('<path d="M%s %s l0 %s" stroke="#FFFFFF" stroke-width="1.5" '
                       'stroke-dasharray="2 5" opacity="0.7"/>' % (f(hx), f(top + 4),
                                                                 f(length * 0.8)))
        return "".join(out)
    scatter(s, 6, (40, 56), wisteria)
    scatter(s, 8, (34, 46), lambda x, y, s_: house(x, y, s_ * 0.7, "#5E4A6A"))
    scatter(s, 1, (60, 70), lambda x, y, s_: pagoda(x, y, s_ * 1.4, purple))
    pinks = ["#F6BDD0", "#F09AB8", "#F8D3DE"]
    groves(s, 17, 12, (24, 36), lambda x, y, s_: tree_blossom(x, y, s_, s.rnd.choice(pinks),
                                                           "#C0607E", s.rnd))
    mists(s, 6)


def coast(s, rgb, shores, waves_r=30):
    """Sand, then the sea, along the shores given as blobs (cx, cy, rx, ry)."""
    sea = hexc(mix(mix(rgb, (60, 140, 170), 0.45), (255, 255, 255), 0.35))
    deep = hexc(mix(rgb, (10, 50, 90), 0.6))
    waves = seigaiha(s.d, 0, 0, s.d.width, s.d.height, waves_r, "#FFFFFF", 0.45, 2.2)
    for cx, cy, rx, ry in shores:
        s.add("water", '<path d="%s" fill="#EAD9A6" opacity="0.95"/>' % blob(
            cx, cy, rx + 60, ry + 60, s.rnd, 18, 0.08))
        water_body(s, cx, cy, rx, ry, sea, deep, waves)


def boats(s, region, count):
    x0, y0, x1, y1 = region
    for _ in range(count):
        x, y = s.rnd.uniform(x0, x1), s.rnd.uniform(y0, y1)
        s.add("top", '<path d="M%s %s l30 0 l-6 10 l-20 0 Z M%s %s l0 -34 l18 28 Z" fill="%s" '
              'stroke="%s" stroke-width="2"/>' % (f(x - 12), f(y), f(x + 2), f(y - 4), WASHI, SUMI))


def paint_joshi(s, rgb):
    # summer waters: the sea along the west with islands, a torii standing in the bay, and a
    # river valley of hydrangeas
    base_paper(s, "#ECEBE2", ["#A7C3A0", "#9DB7C4", "#B9CDB0", "#8FAFA8"], rgb)
    coast(s, rgb, ((-60, 1000, 330, 1250), (700, 2200, 900, 200)))
    blue = hexc(rgb)
    scatter(s, 2, (40, 52), lambda x, y, s_: torii(x, y, s_, blue), region=(0, 300, 240, 1700),
            road_gap=0, overlap=1.0)
    boats(s, (30, 200, 230, 1800), 5)
    river_with_bridges(s, [(1600, 180), (1300, 420), (1380, 760), (1120, 980), (820, 1220),
                           (520, 1300), (200, 1250)], 56, "#A9C6DE", "#5E82A8", blue)
    mountains(s, 8, ["#5E7E8A", "#6E8E96", "#4E6E7A"], region=(300, 0, 1536, 650))
    blues = [blue, "#7A84F2", "#9A6ADB", "#B7BEF7", "#E6A0C8"]
    scatter(s, 40, (24, 34), lambda x, y, s_: flower_bush(x, y, s_, blues, s.rnd))
    scatter(s, 10, (34, 46), lambda x, y, s_: house(x, y, s_ * 0.7, "#3A4A6A"))
    groves(s, 12, 10, (24, 34), lambda x, y, s_: tree_round(x, y, s_, s.rnd.choice(
        ["#4E7E5A", "#3E6E4E", "#5E8E66"]), "#1E3E2A"))
    mists(s, 5)


def waterfall(x, y, w, h, water, cliff):
    """A cliff with a fall of water down its face into a pool of foam."""
    rock = ('<path d="M%s %s L%s %s Q%s %s %s %s L%s %s L%s %s Q%s %s %s %s Z" fill="%s" '
            'stroke="%s" stroke-width="3"/>' % (
                f(x - w), f(y), f(x - w * 0.8), f(y - h), f(x - w * 0.2), f(y - h * 1.15), f(x),
                f(y - h * 1.05), f(x + w * 0.8), f(y - h * 0.95), f(x + w), f(y), f(x),
                f(y + 8), f(x - w), f(y), cliff, SUMI))
    fall = ('<path d="M%s %s L%s %s L%s %s L%s %s Z" fill="%s"/>' % (
        f(x - w * 0.14), f(y - h * 1.05), f(x + w * 0.14), f(y - h * 1.02), f(x + w * 0.2),
        f(y), f(x - w * 0.2), f(y), water))
    lines = "".join('<path d="M%s %s l0 %s" stroke="#FFFFFF" stroke-width="3" opacity="0.8"/>' % (
        f(x + dx * w), f(y - h * 0.95), f(h * 0.9)) for dx in (-0.08, 0, 0.08))
    foam = '<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="#FFFFFF" opacity="0.85"/>' % (
        f(x), f(y), f(w * 0.35), f(w * 0.1))
    return rock + fall + lines + foam


def paint_jodoushi(s, rgb):
    # summer highlands: snow-capped peaks over meadows, a waterfall, a mountain lake and a
    # torii on the pass
    base_paper(s, "#F0EEDD", ["#B9D08C", "#A9C87E", "#C9D9A0", "#9FC48A"], rgb)
    lake = hexc(mix(mix(rgb, (60, 140, 170), 0.45), (255, 255, 255), 0.4))
    deep = hexc(mix(rgb, (10, 50, 90), 0.6))
    water_body(s, 1300, 1250, 190, 150, lake, deep,
               seigaiha(s.d, 0, 0, s.d.width, s.d.height, 22, "#FFFFFF", 0.4, 2))
    mountains(s, 11, ["#6E86A0", "#7E96AE", "#5E7690"], region=(0, 0, 1536, 800), snow=True,
              size=(180, 300))
    mountains(s, 5, ["#7E9C6A", "#6E8E5A"])
    for x, y, r in s.place(2, (70, 80), region=(0, 300, 1536, 1500), road_gap=60):
        s.add("ink", (y, waterfall(x, y + r * 0.6, r * 0.9, r * 1.6, lake, "#7A7468")))
    scatter(s, 2, (40, 52), lambda x, y, s_: torii(x, y, s_, VERMILION))
    scatter(s, 6, (34, 46), lambda x, y, s_: house(x, y, s_ * 0.7, "#4A6A7A"))
    groves(s, 16, 11, (26, 36), lambda x, y, s_: tree_pine(x, y, s_ * 1.1, s.rnd.choice(
        ["#3E6E48", "#4E7E52", "#2E5E3C"])))
    meadow = ["#F4C430", "#FFFFFF", hexc(rgb), "#E6A0C8"]
    scatter(s, 24, (16, 22), lambda x, y, s_: flower_bush(x, y, s_, meadow, s.rnd))
    mists(s, 6)


def paint_keigo(s, rgb):
    base_paper(s, "#F1E3C6", ["#D9A45A", "#C98A4A", "#A9B86A", "#E2B978"], rgb)
    river_with_bridges(s, [(-40, 300), (300, 560), (260, 980), (640, 1200), (1000, 1420),
                           (1220, 1900), (1300, 2100)], 56, "#8FB2C6", "#5E829A", VERMILION)
    mountains(s, 9, ["#B0703A", "#9A5E30", "#C4844A"], region=(0, 0, 1536, 700))
    mountains(s, 4, ["#B0703A", "#9A5E30"])
    green = hexc(mix(rgb, (20, 60, 20), 0.45))
    scatter(s, 16, (34, 48), lambda x, y, s_: bamboo(x, y, s_, s.rnd, green))
    scatter(s, 2, (60, 70), lambda x, y, s_: pagoda(x, y, s_ * 1.4, "#8A3A2A"))
    scatter(s, 8, (34, 46), lambda x, y, s_: house(x, y, s_ * 0.7, "#5A3A22"))
    scatter(s, 3, (40, 55), lambda x, y, s_: torii(x, y, s_ * 0.9))
    maples = ["#D9381E", "#E8602A", "#F09A2A", "#C02A1A", "#E8B030"]
    groves(s, 17, 12, (24, 36), lambda x, y, s_: tree_round(x, y, s_, s.rnd.choice(maples),
                                                         "#7A2A10"))
    mists(s, 6)


def paint_tango(s, rgb):
    base_paper(s, "#EEF1F4", ["#DCE3EA", "#C9D3DE", "#E6EAF0", "#D2DAE4"], rgb)
    ice = "#D6E6F2"
    water_body(s, 1330, 1150, 200, 170, ice, "#8FA8BE")
    mountains(s, 10, ["#7E8EA6", "#8E9EB4", "#6E7E96"], region=(0, 0, 1536, 800), snow=True,
              size=(160, 260))
    mountains(s, 4, ["#7E8EA6", "#8E9EB4"], snow=True)
    gold = hexc(rgb)

    def pavilion(x, y, size):
        return pagoda(x, y, size * 1.1, gold, tiers=3)

    def lantern(x, y, size):
        glow = s.d.radial([(0, "#FFE680", 0.9), (1, gold, 0)])
        return ('<circle cx="%s" cy="%s" r="%s" fill="url(#%s)"/>' % (
            f(x), f(y - size * 0.7), f(size * 0.6), glow) +
            '<path d="M%s %s l%s 0 l%s %s l%s 0 Z" fill="#8A8E96" stroke="%s" stroke-width="2"/>'
            % (f(x - size * 0.1), f(y), f(size * 0.2), f(-size * 0.02), f(-size * 0.5),
               f(-size * 0.16), SUMI) +
            '<rect x="%s" y="%s" width="%s" height="%s" fill="#FFE680" stroke="%s" '
            'stroke-width="2"/>' % (f(x - size * 0.14), f(y - size * 0.78), f(size * 0.28),
                                    f(size * 0.24), SUMI) +
            '<path d="M%s %s l%s 0 l%s %s Z" fill="#FFFFFF" stroke="%s" stroke-width="2"/>' % (
                f(x - size * 0.26), f(y - size * 0.78), f(size * 0.52), f(-size * 0.26),
                f(-size * 0.18), SUMI))
    scatter(s, 1, (70, 80), lambda x, y, s_: pavilion(x, y, s_ * 1.2))
    scatter(s, 10, (22, 28), lantern)
    scatter(s, 8, (34, 46), lambda x, y, s_: house(x, y, s_ * 0.7, "#FFFFFF", "#C8B89A"))
    groves(s, 17, 12, (26, 36), lambda x, y, s_: tree_pine(x, y, s_ * 1.1, s.rnd.choice(
        ["#2E5A48", "#3E6A56", "#24483A"]), snow=True))
    mists(s, 5)
    flakes = []
    for _ in range(260):
        flakes.append('<circle cx="%s" cy="%s" r="%s"/>' % (
            f(s.rnd.uniform(0, s.d.width)), f(s.rnd.uniform(0, s.d.height)),
            f(s.rnd.uniform(2, 5))))
    s.add("top", '<g fill="#FFFFFF" opacity="0.85">%s</g>' % "".join(flakes))


PAINTERS = {"doushi": paint_doushi, "keiyoushi": paint_keiyoushi, "joshi": paint_joshi,
            "jodoushi": paint_jodoushi, "keigo": paint_keigo, "tango": paint_tango}
SEASONS = {"doushi": "early summer: green hills, rice fields and a river under vermilion "
                     "bridges and torii",
           "keiyoushi": "spring: cherry trees in bloom, wisteria trellises, ponds and lilac "
                        "hills",
           "joshi": "summer by the water: a sea coast with boats and a blue torii in the bay, "
                    "a river valley of hydrangeas under blue bridges",
           "jodoushi": "summer highlands: snow-capped peaks over meadows, waterfalls, a mountain "
                       "lake, pines and a torii on the pass",
           "keigo": "autumn: maples in red and gold, bamboo groves, pagodas and ochre hills",
           "tango": "winter: snowy mountains and pines, a frozen lake, stone lanterns and a "
                    "golden pavilion under falling snow"}


def stage_map_picture(d, world, key):
    import random
    stages = stage_points(key)
    road = _to_picture(full_road(stages))
    s = Scene(d, random.Random(100 + world), road, keep_discs(key, stages))
    PAINTERS[key](s, _world_rgb(key))
    faint_road(s, stages)
    s.render()


def path_picture(d, key, n):
    stages = stage_points(key)
    x0, y0, _x1, _y1 = path_objects(key)[n - 1]
    pts = [(x - x0, y - y0) for x, y in path_samples(stages, n)]
    path = _poly(pts)
    d.add('<path d="%s" fill="none" stroke="%s" stroke-width="%s" stroke-linecap="round" '
          'stroke-linejoin="round" opacity="0.85"/>' % (path, SUMI, f(ROAD_W + 8)))
    d.add('<path d="%s" fill="none" stroke="#EAD7A8" stroke-width="%s" stroke-linecap="round" '
          'stroke-linejoin="round"/>' % (path, f(ROAD_W)))
    d.add('<path d="%s" fill="none" stroke="%s" stroke-width="9" stroke-dasharray="16 14" '
          'stroke-linecap="round" filter="url(#%s)"/>' % (path, VERMILION,
                                                        d.rough_filter(2, 0.08, 4)))


for _world, _key in enumerate(CATEGORY_KEYS, 1):
    if stage_points(_key) is None:
        continue   # the layout comes first: the road follows its markers

    def _map(world, key):
        return lambda d: stage_map_picture(d, world, key)
    KIND.add("w%dmap" % _world, 1536, 2048, "stage map of world %d (%s), a painted map on "
             "washi in %s; the faint road through its six stages (the layout's markers), "
             "tinted towards the world colour %s at the edges" % (
                 _world, _key, SEASONS[_key], hexc(_world_rgb(_key))), _map(_world, _key))
    for _n, (_x0, _y0, _x1, _y1) in enumerate(path_objects(_key), 1):
        def _path(key, n):
            return lambda d: path_picture(d, key, n)
        KIND.add("w%dpath%d" % (_world, _n), int(_x1 - _x0), int(_y1 - _y0),
                 "road of world %d from stage %d to %d: a washi-tan band in a sumi edge with "
                 "vermilion dashes, cut to the box of the layout's path%d" % (
                     _world, _n, _n + 1, _n), _path(_key, _n))


# -- the world map --------------------------------------------------------------------------

LAND = {  # land, shade, scenery of each world on the world map
    "doushi": ("#9CC27A", "#5E8E46"),
    "keiyoushi": ("#D9E2A8", "#B08AC0"),
    "joshi": ("#A7C9A6", "#4E6E9A"),
    "jodoushi": ("#B9D08C", "#5E7690"),
    "keigo": ("#E0A860", "#A0522A"),
    "tango": ("#F2F5F8", "#8E9EB4"),
}


def world_lands():
    """Each world's region (x0, y0, x1, y1), castle marker and label centre on the world map,
    in content units; None without the layout."""
    layout = _layout("maps")
    if layout is None:
        return None
    objects = _objects(layout)
    regions = ["doushiReg", "keiyoushiReg", "jyoushiReg", "jyodoshiReg", "keigoReg", "tangoReg"]
    lands = []
    for key, region in zip(CATEGORY_KEYS, regions):
        o = objects[region]
        label = objects["keigokuni" if key == "keigo" else "label" + key]
        stars = [_centre(objects["star%s%d" % (key, k)]) for k in (1, 2, 3)]
        lands.append({"key": key, "box": (o["x"], o["y"], o["x"] + o["width"],
                                          o["y"] + o["height"]),
                      "castle": _centre(objects["flag" + key]), "label": _centre(label),
                      "stars": stars})
    return lands


def island_scenery(s, key, cx, cy, rx, ry, keep):
    rgb = _world_rgb(key)
    trees = {
        "doushi": lambda x, y, z: tree_round(x, y, z, s.rnd.choice(["#5E8E46", "#4E7E3C"]), "#2E4E22"),
        "keiyoushi": lambda x, y, z: tree_blossom(x, y, z, s.rnd.choice(["#F6BDD0", "#F09AB8"]),
                                                  "#C0607E", s.rnd),
        "joshi": lambda x, y, z: flower_bush(x, y, z, ["#4C58ED", "#7A84F2", "#9A6ADB"], s.rnd),
        "jodoushi": lambda x, y, z: tree_pine(x, y, z * 1.1, "#3E6E48"),
        "keigo": lambda x, y, z: tree_round(x, y, z, s.rnd.choice(["#D9381E", "#E8602A", "#F09A2A"]),
                                            "#7A2A10"),
        "tango": lambda x, y, z: tree_pine(x, y, z * 1.1, "#2E5A48", snow=True),
    }[key]
    placed = 0
    for _ in range(400):
        if placed >= 16:
            break
        a = s.rnd.uniform(0, 2 * math.pi)
        k = math.sqrt(s.rnd.uniform(0.05, 0.85))
        x, y = cx + rx * k * math.cos(a), cy + ry * k * math.sin(a)
        if any(math.hypot(x - kx, y - ky) < kr for kx, ky, kr in keep):
            continue
        if any(math.hypot(x - tx, y - ty) < 30 for tx, ty, _r in s.taken):
            continue
        s.taken.append((x, y, 20))
        s.add("ink", (y, trees(x, y + 10, s.rnd.uniform(24, 32))))
        placed += 1
    peaks = 0
    for _ in range(200):
        if peaks >= 2:
            break
        a = s.rnd.uniform(math.pi * 1.1, math.pi * 1.9)
        x, y = cx + rx * 0.62 * math.cos(a), cy + ry * 0.62 * math.sin(a)
        if any(math.hypot(x - kx, y - ky) < kr + 40 for kx, ky, kr in keep):
            continue
        body = s.d.linear([(0, hexc(mix(rgb, (60, 60, 60), 0.55))), (1, "#FFFFFF", 0)])
        s.add("ink", (y, mountain(x, y + 30, 120, 80, "url(#%s)" % body, SUMI_SOFT,
                                  key == "tango", s.rnd)))
        s.taken.append((x, y, 50))
        peaks += 1


def world_map_picture(d):
    import random
    rnd = random.Random(77)
    w, h = d.width, d.height
    s = Scene(d, rnd)
    sea = d.linear([(0, "#15224A"), (0.5, "#1E3266"), (1, "#132048")])
    s.add("wash", '<rect width="%d" height="%d" fill="url(#%s)"/>' % (w, h, sea))
    s.add("wash", '<rect width="%d" height="%d" fill="#1E3266" filter="url(#%s)" opacity="0.5"/>'
          % (w, h, d.paper_filter(0.16, 17, 0.03)))
    s.add("wash", seigaiha(d, 0, 0, w, h, 44, GOLD, 0.18, 2))
    s.add("wash", gold_flecks(0, 0, w, h, 140, 9, "#F6DE8E", 0.5, (3, 10)))
    lands = world_lands()
    centres = []
    for i, land in enumerate(lands):
        x0, y0, x1, y1 = land["box"]
        cx, cy = (x0 + x1) / 2 - MAP_X, (y0 + y1) / 2
        rx, ry = (x1 - x0) / 2 - 14, (y1 - y0) / 2 - 24
        centres.append((cx, cy))
        key = land["key"]
        colour, shade = LAND[key]
        rgb = _world_rgb(key)
        shape = blob(cx, cy, rx, ry, rnd, 22, 0.17)
        # shallows, surf, the land, and a wash of the world colour along its coast
        s.add("water", '<path d="%s" fill="%s" opacity="0.55" transform="translate(0 0)" '
              'filter="url(#%s)"/>' % (blob(cx, cy, rx + 46, ry + 46, rnd, 18, 0.1),
                                       hexc(mix(rgb, (255, 255, 255), 0.5)), d.blur_filter(18)))
        s.add("water", '<path d="%s" fill="none" stroke="#FFFFFF" stroke-width="6" '
              'stroke-dasharray="22 12" opacity="0.6" transform="translate(%s %s) scale(1.06) '
              'translate(%s %s)"/>' % (shape, f(cx), f(cy), f(-cx), f(-cy)))
        land_fill = d.radial([(0, colour), (0.8, colour), (1, shade)], r=0.6)
        s.add("ground", '<path d="%s" fill="url(#%s)" stroke="%s" stroke-width="5"/>' % (
            shape, land_fill, SUMI))
        s.add("ground", '<path d="%s" fill="%s" filter="url(#%s)" opacity="0.35"/>' % (
            shape, colour, d.paper_filter(0.2, 20 + i, 0.04)))
        s.add("ground", '<path d="%s" fill="none" stroke="%s" stroke-width="14" opacity="0.45" '
              'filter="url(#%s)"/>' % (shape, hexc(rgb), d.blur_filter(6)))
        keep = [(land["castle"][0] - MAP_X, land["castle"][1], 140),
                (land["label"][0] - MAP_X, land["label"][1], 150)]
        keep += [(x - MAP_X, y, 50) for x, y in land["stars"]]
        island_scenery(s, key, cx, cy, rx, ry, keep)
    # the voyage from world to world, dotted in gold over the sea
    route = []
    for (ax, ay), (bx, by) in zip(centres, centres[1:]):
        mx, my = (ax + bx) / 2, (ay + by) / 2
        route.append('M%s %s Q%s %s %s %s' % (f(ax), f(ay), f(mx + (by - ay) * 0.3),
                                              f(my - (bx - ax) * 0.3), f(bx), f(by)))
    s.add("water", '<path d="%s" fill="none" stroke="%s" stroke-width="6" stroke-dasharray="4 18" '
          'stroke-linecap="round" opacity="0.85"/>' % (" ".join(route), GOLD_LIGHT))
    # a compass rose in the corner
    rose = []
    for i in range(8):
        a = math.radians(i * 45 - 90)
        r = 70 if i % 2 == 0 else 40
        rose.append('<path d="M%s %s L%s %s L%s %s Z" fill="%s" stroke="%s" stroke-width="2"/>' % (
            f(1400 + 12 * math.cos(a + 1.57)), f(1880 + 12 * math.sin(a + 1.57)),
            f(1400 + r * math.cos(a)), f(1880 + r * math.sin(a)),
            f(1400 + 12 * math.cos(a - 1.57)), f(1880 + 12 * math.sin(a - 1.57)),
            GOLD if i % 2 == 0 else GOLD_LIGHT, GOLD_DEEP))
    rose.append(label(1400, 1790, "北", 34, fill=GOLD_LIGHT, outline=INDIGO_DEEP, outline_w=5))
    s.add("top", "".join(rose))
    vig = d.radial([(0, "#000000", 0), (0.7, "#000000", 0), (1, "#000000", 0.45)], r=0.78)
    s.add("top", '<rect width="%d" height="%d" fill="url(#%s)"/>' % (w, h, vig))
    s.render()


if world_lands() is not None:
    KIND.add("map", 1536, 2048, "world map: six islands in an indigo sea of gold waves, each in "
             "its world's season (green summer, blossoming spring, hydrangea shores, summer "
             "highlands, autumn maples, winter snow) with a wash of the world colour along its "
             "coast, linked by a dotted gold sea route, under a compass rose", world_map_picture)
