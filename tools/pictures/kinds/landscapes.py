"""The battle's landscape strips, under GFX/backgrounds/: for each of the 36 stages a sky
"w{w}s{s}b" (1536 x 988, still), a middle strip "w{w}s{s}m" (2586 x 988) and a front strip
"w{w}s{s}f" (5172 x 988).

The battle lays the strips with their left edges at x 0 and scrolls them left over the walk
of a stage: 16 steps of (width - 1563) / 16, so the front moves 225.5625 and the middle
63.9375 per step, and after the last step their right edges meet the right edge of the
1563-wide content area. Every strip is therefore opaque from its horizon down to its foot
across its whole width, and nothing is cut at its edges: the front's ground and the middle's
ridges run from x -20 to the width + 20. The gradient laid over them hides their feet below
y 960; the fighters stand on the front strip's path at y 700.

Each world keeps its colour of the world table (it tints the sky and the distant ridges, and
colours the shrines, bridges, lanterns and banners) and the season its weather implies:
world 1 summer (sun, fireflies), world 2 spring (cherry), world 3 summer waters, world 4
summer highlands, world 5 the rainy season turning to autumn maples, world 6 winter snow.
Stage 6 of every world is the boss's ground: a castle under a darkening sky. Within a world,
each stage has its own view (its own middle and front recipe and time of day), varied by a
generator seeded with the stage over the shared motifs of scenery.py.

These pictures are built: the build draws their SVGs from this module (they would be large to
commit) and renders them; a change here, in scenery.py or in art.py redraws them.
"""

import os
import random

from art import *  # noqa: F401,F403  (the drawing vocabulary)
from registry import Kind
from scenery import *  # noqa: F401,F403  (the landscape motifs)

KIND = Kind(__file__, "GFX/backgrounds", built=True,
            sources=[os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))),
                                  "scenery.py")])

SKY_W, MID_W, FRONT_W, STRIP_H = 1536, 2586, 5172, 988
PATH_Y = 700          # the fighters' feet
SNOW = "#F4F8FF"


# -- worlds ---------------------------------------------------------------------------------

class World:
    def __init__(self, index, season, land, foliage, earth, accent_mix=0.0, accent=None):
        self.index = index
        colour, key, rgb = WORLDS[index - 1]
        self.colour_name = colour
        self.key = key
        self.tint = rgb
        self.season = season
        self.land = land            # the green (or snow) of near hills
        self.foliage = foliage      # tree crowns
        self.earth = earth          # the path
        # shrines, bridges, lanterns, banners: the world colour, deepened where it is light
        self.accent = accent or hexc(mix(rgb, (60, 10, 20), accent_mix))


WORLD_THEMES = {
    1: World(1, "summer", "#4E7A3E", "#3F6E34", "#C9A878", 0.1),
    2: World(2, "spring", "#7C9A5A", "#6E8E4E", "#D8C09A", 0.2),
    3: World(3, "summer waters", "#3F6E4A", "#356244", "#CDB48A", 0.1),
    4: World(4, "summer highlands", "#5A8A5A", "#467A4A", "#C8B48E", 0.45),
    5: World(5, "rainy season and autumn", "#3E6E3A", "#3A6A34", "#B49A70", 0.45),
    6: World(6, "winter", "#E6ECF2", "#2E4A3A", "#E9EEF4", 0.25),
}


def sky_colours(world, time):
    t = world.tint
    table = {
        "day": ("#4F86C6", "#9CC2E4", "#F3EAD7", 0.16),
        "dusk": ("#2A3A6E", "#D07A5A", "#F6C98A", 0.22),
        "night": ("#0C1230", "#1D2A50", "#3A4A78", 0.14),
        "rain": ("#6E7C84", "#9AA6A6", "#C8CEC4", 0.1),
        "snow": ("#7E8EAC", "#B8C2D4", "#F2EAD2", 0.22),
        "boss": ("#1A1020", "#5A2430", "#C8805A", 0.3),
    }
    top, mid, horizon, k = table[time]
    return tuple(hexc(mix(rgb_of(c), t, k * w)) for c, w in ((top, 0.45), (mid, 0.7),
                                                             (horizon, 1.0)))


def haze(world, time, colour, depth):
    """A colour seen through the air: pulled towards the sky's horizon by depth 0..1."""
    horizon = rgb_of(sky_colours(world, time)[2])
    return hexc(mix(rgb_of(colour), horizon, depth))


def night_dim(time, colour, k=0.45):
    if time in ("night", "boss"):
        return hexc(mix(rgb_of(colour), (14, 20, 48), k))
    if time == "dusk":
        return hexc(mix(rgb_of(colour), (60, 30, 50), k * 0.5))
    return colour


# -- the stages -----------------------------------------------------------------------------

class Stage:
    def __init__(self, time, view, middle, front, **opts):
        self.time = time
        self.view = view            # what the stage shows, for docs/pictures.md
        self.middle = middle        # recipe name of the middle strip
        self.front = front          # recipe name of the front strip
        self.opts = opts


STAGES = {
    (1, 1): Stage("day", "a village road under summer sun: green hills with farmhouses, "
                  "pines and a red torii by the path", "hills", "shrine_road",
                  houses=True, torii=True),
    (1, 2): Stage("day", "a mountain shrine: ridges with a red pagoda, cedars and stone "
                  "lanterns along a red fence", "mountains", "lantern_walk", pagoda=True),
    (1, 3): Stage("day", "a pine coast: a calm sea with islands and sails behind a sandy "
                  "shore of leaning pines", "sea", "pine_shore", islands=True, boats=True),
    (1, 4): Stage("dusk", "rice fields at dusk: a village below the hills, flooded paddies "
                  "and reeds by a lit lantern", "hills", "paddies", houses=True, lit=True),
    (1, 5): Stage("night", "a river at night: a red arched bridge over moonlit water, "
                  "willows and lanterns on the bank", "river", "river_bank", bridge=True,
                  lit=True),
    (2, 1): Stage("day", "cherry hills in spring: pink-crowned trees over rolling meadows",
                  "hills", "blossom_meadow", blossom=True),
    (2, 2): Stage("day", "a wisteria garden: temple roofs beyond purple wisteria trellises",
                  "temple_roofs", "wisteria_walk"),
    (2, 3): Stage("day", "a temple mountain: a purple-roofed pagoda among cherries, pines and "
                  "stone lanterns", "mountains", "lantern_walk", pagoda=True, blossom=True),
    (2, 4): Stage("dusk", "a cherry-lined river at dusk: blossoms over the water and a bridge",
                  "river", "river_bank", bridge=True, blossom=True),
    (2, 5): Stage("night", "cherry blossoms by night: lantern-lit trees under the moon",
                  "hills", "yozakura", blossom=True, lit=True),
    (3, 1): Stage("day", "the open sea: blue water with islands of pines and rocky shores",
                  "sea", "rock_shore", islands=True),
    (3, 2): Stage("day", "a shrine in the water: a great blue torii standing in a bay",
                  "sea", "pine_shore", water_torii=True, boats=True),
    (3, 3): Stage("day", "a river valley: a stream among rocks and blue hydrangeas",
                  "river", "hydrangea_bank"),
    (3, 4): Stage("dusk", "a pond at dusk: irises and reeds, stepping stones and fireflies' "
                  "haunts", "river", "iris_pond", lit=True),
    (3, 5): Stage("night", "a fishing harbour at night: boats on dark water, lanterns on "
                  "the quay", "sea", "harbour", boats=True, lit=True),
    (4, 1): Stage("day", "high mountains: snow-capped peaks above an alpine meadow",
                  "peaks", "meadow", snowcaps=True),
    (4, 2): Stage("day", "a waterfall: white water down a cliff into a rocky stream",
                  "waterfall", "rock_stream"),
    (4, 3): Stage("day", "a gate above the clouds: light-blue torii on a mountain pass with "
                  "a sea of mist below", "cloud_sea", "pass_gates", torii=True),
    (4, 4): Stage("dusk", "a mountain lake at dusk: still water reflecting the peaks",
                  "lake_peaks", "iris_pond", lit=True),
    (4, 5): Stage("night", "a starry mountain night: a lit hut and lanterns on the slope",
                  "peaks", "mountain_hut", lit=True),
    (5, 1): Stage("rain", "a bamboo grove in the rain: tall green stalks in mist",
                  "bamboo_mist", "bamboo_grove"),
    (5, 2): Stage("rain", "rice terraces in the rain: green steps down the hills",
                  "terraces", "paddies", houses=False),
    (5, 3): Stage("rain", "tea fields in the rain: rows of clipped bushes under misty hills",
                  "hills", "tea_fields"),
    (5, 4): Stage("day", "an autumn temple: red and orange maples, a green-roofed hall and "
                  "stone lanterns", "temple_roofs", "maple_walk", autumn=True),
    (5, 5): Stage("dusk", "a maple gorge at dusk: a river under flaming maples and a bridge",
                  "river", "river_bank", bridge=True, autumn=True),
    (6, 1): Stage("snow", "a snowbound forest: pines under snow, drifts along the path",
                  "mountains", "snow_forest", snowcaps=True),
    (6, 2): Stage("snow", "a snowy mountain pass: rocks, a snow-capped torii and a blizzard's "
                  "white peaks", "peaks", "pass_gates", snowcaps=True, torii=True),
    (6, 3): Stage("snow", "a golden pavilion in snow: a gilded hall across a frozen pond",
                  "golden_pavilion", "snow_garden"),
    (6, 4): Stage("snow", "a snowy village: roofs heavy with snow and warm yellow windows",
                  "village", "snow_village"),
    (6, 5): Stage("dusk", "a hot spring in the snow: steam over the rocks by yellow lanterns",
                  "mountains", "hot_spring", snowcaps=True, lit=True),
}
for _w in range(1, 7):
    STAGES[(_w, 6)] = Stage("boss", "the boss's ground: a castle keep on its hill, stone "
                            "walls and banners in the world colour under a darkening sky",
                            "castle_hill", "castle_gate")


def winter(world):
    return world.season == "winter"


# -- sky ------------------------------------------------------------------------------------

def draw_sky(d, world, stage, rnd):
    w, h = d.width, d.height
    top, mid, horizon = sky_colours(world, stage.time)
    g = d.linear([(0, top), (0.55, mid), (1, horizon)])
    d.add('<rect width="%d" height="%d" fill="url(#%s)"/>' % (w, h, g))
    d.add('<rect width="%d" height="%d" fill="url(#%s)" filter="url(#%s)" opacity="0.5"/>' % (
        w, h, g, d.paper_filter(0.14, world.index * 10 + 1, 0.02)))
    time = stage.time
    if time in ("night", "boss"):
        stars = []
        for _ in range(120 if time == "night" else 40):
            stars.append('<circle cx="%s" cy="%s" r="%s"/>' % (
                f(rnd.uniform(0, w)), f(rnd.uniform(0, h * 0.55)), f(rnd.uniform(1, 3))))
        d.add('<g fill="#FFF6DC" opacity="0.8">%s</g>' % "".join(stars))
    if time == "night":
        mx, my = rnd.uniform(300, 1200), rnd.uniform(260, 380)
        halo = d.radial([(0, WASHI, 0.5), (0.4, WASHI, 0.12), (1, WASHI, 0)])
        d.add('<circle cx="%s" cy="%s" r="260" fill="url(#%s)"/>' % (f(mx), f(my), halo))
        d.add('<circle cx="%s" cy="%s" r="70" fill="%s"/>' % (f(mx), f(my), WASHI))
        d.add('<circle cx="%s" cy="%s" r="70" fill="%s" opacity="0.35" filter="url(#%s)"/>' % (
            f(mx), f(my), WASHI_DEEP, d.paper_filter(0.4, 5, 0.1)))
    elif time in ("day", "dusk", "boss", "snow"):
        sun_colour = {"day": "#FFF4D6", "dusk": hexc(mix((255, 120, 60), world.tint, 0.25)),
                      "boss": hexc(mix((200, 40, 30), world.tint, 0.3)), "snow": "#FFF0C0"}[time]
        sx = rnd.uniform(250, 1300)
        sy = {"day": 300, "dusk": 520, "boss": 480, "snow": 360}[time]
        r = {"day": 60, "dusk": 110, "boss": 130, "snow": 70}[time]
        halo = d.radial([(0, sun_colour, 0.6), (0.35, sun_colour, 0.2), (1, sun_colour, 0)])
        d.add('<circle cx="%s" cy="%s" r="%s" fill="url(#%s)"/>' % (f(sx), f(sy), f(r * 4.5),
                                                                   halo))
        d.add('<circle cx="%s" cy="%s" r="%s" fill="%s" opacity="%s"/>' % (
            f(sx), f(sy), f(r), sun_colour, "0.55" if time == "snow" else "0.95"))
    # far ridges, pale with distance; they never scroll
    far = haze(world, time, night_dim(time, "#6A7A9A"), 0.62)
    pts = ridge_points(w, 560, 90, 420, rnd.randint(0, 999), peaky=0.6)
    d.add(ridge_layer(d, pts, h, far, horizon, opacity=0.85))
    if winter(world) or stage.opts.get("snowcaps"):
        d.add(snow_caps(pts, 420, rnd, 30, haze(world, time, SNOW, 0.3)))
    # mist bands of the folding screens
    mist = WASHI if time not in ("night", "boss") else "#8FA3D6"
    for i in range(4):
        d.add(cloud_band(rnd.uniform(150, w - 150), rnd.uniform(380, 640), rnd.uniform(400, 800),
                         rnd.uniform(26, 44), mist, 0.18 + 0.1 * (i % 2), GOLD))
    if time == "rain":
        streaks = []
        for _ in range(160):
            x = rnd.uniform(0, w)
            y = rnd.uniform(0, h)
            streaks.append("M%s %s l-6 40" % (f(x), f(y)))
        d.add('<path d="%s" stroke="#E6EEF0" stroke-width="1.5" opacity="0.35"/>' %
              " ".join(streaks))


# -- middle strips --------------------------------------------------------------------------

def mid_palette(world, time):
    near = night_dim(time, haze(world, time, world.land, 0.38))
    far = night_dim(time, haze(world, time, world.land, 0.6))
    foot = night_dim(time, haze(world, time, world.land, 0.25))
    return far, near, foot


def mid_ridges(d, world, stage, rnd, base=420, amp=110, period=520, peaky=0.0, forest=True):
    """Two ridge layers across the strip; returns the nearer one's points."""
    w, h = d.width, d.height
    far, near, foot = mid_palette(world, stage.time)
    horizon = sky_colours(world, stage.time)[2]
    if peaky >= 0.5:
        # a high, pale range behind, for the mountain views
        p0 = ridge_points(w, base - 90, amp * 1.2, period * 1.4, rnd.randint(0, 999), peaky=1.0)
        d.add(ridge_layer(d, p0, h, haze(world, stage.time, far, 0.35), horizon))
        if winter(world) or stage.opts.get("snowcaps"):
            d.add(snow_caps(p0, period * 1.4, rnd, 60, haze(world, stage.time, SNOW, 0.3)))
    p1 = ridge_points(w, base, amp, period, rnd.randint(0, 999), peaky=peaky)
    d.add(ridge_layer(d, p1, h, far, horizon))
    d.add(crest_line(p1, night_dim(stage.time, SUMI_SOFT), 2.5, 0.3))
    if winter(world) or stage.opts.get("snowcaps"):
        d.add(snow_caps(p1, period, rnd, 50, haze(world, stage.time, SNOW, 0.15)))
    p2 = ridge_points(w, base + 110, amp * 0.6, period * 0.7, rnd.randint(0, 999),
                      peaky=peaky * 0.5)
    d.add(ridge_layer(d, p2, h, near, foot))
    if forest and not winter(world):
        d.add(tree_bumps(p2, night_dim(stage.time, haze(world, stage.time, world.foliage, 0.3)),
                         rnd, (12, 26), 20, 0.9))
    elif winter(world):
        d.add(tree_bumps(p2, night_dim(stage.time, haze(world, stage.time, world.foliage, 0.5)),
                         rnd, (12, 22), 14, 0.8))
    d.add(crest_line(p2, night_dim(stage.time, SUMI), 3, 0.35))
    return p2


def landmarks(d, pts, count, draw, rnd, margin=200):
    """Places count landmarks at spread-out x positions on a ridge."""
    w = d.width
    slots = [margin + (w - 2 * margin) * (i + rnd.uniform(0.2, 0.8)) / count
             for i in range(count)]
    for x in slots:
        d.add(inked(draw(x, y_at(pts, x) + 8), 2.0, 0.4))


def middle_strip(d, world, stage, rnd):
    recipe = stage.middle
    time = stage.time
    o = stage.opts
    accent = night_dim(time, world.accent, 0.35)
    wall = night_dim(time, haze(world, time, WASHI, 0.2))
    roof_c = night_dim(time, haze(world, time, "#3A3A48", 0.25))
    snow = winter(world)
    w, h = d.width, d.height
    if recipe in ("hills", "mountains", "peaks", "village", "temple_roofs", "terraces",
                  "golden_pavilion", "castle_hill"):
        params = {"hills": (430, 100, 600, 0.0), "mountains": (380, 150, 520, 0.7),
                  "peaks": (330, 170, 480, 1.0), "village": (440, 90, 560, 0.3),
                  "temple_roofs": (440, 90, 600, 0.2), "terraces": (420, 110, 640, 0.1),
                  "golden_pavilion": (430, 100, 560, 0.5), "castle_hill": (420, 90, 600, 0.4)}
        base, amp, period, peaky = params[recipe]
        pts = mid_ridges(d, world, stage, rnd, base, amp, period, peaky)
        if recipe == "terraces":
            for k in range(7):
                yy = [(x, y + 40 + k * 55 + 14 * math.sin(x / 180 + k)) for x, y in pts]
                d.add(crest_line(yy, night_dim(time, "#6E9A4A"), 6, 0.55))
                d.add(crest_line([(x, y + 6) for x, y in yy], night_dim(time, "#A8C8D8"), 3, 0.5))
        if o.get("pagoda"):
            landmarks(d, pts, 1, lambda x, y: pagoda(x, y, 1.0, night_dim(time, "#6A2A20"),
                                                     accent), rnd, 500)
        if o.get("houses") or recipe == "village":
            n = 7 if recipe == "village" else 4
            win = "#FFD36A" if (recipe == "village" or time in ("dusk", "night")) else None
            landmarks(d, pts, n, lambda x, y: house(x, y, 0.55, wall, roof_c, win, snow), rnd)
        if recipe == "temple_roofs":
            roof_colour = night_dim(time, hexc(mix(world.tint, (40, 40, 60), 0.45)))
            landmarks(d, pts, 3, lambda x, y: house(x, y, 1.1, wall, roof_colour,
                                                    night_dim(time, "#6A2A20")), rnd, 300)
        if recipe == "golden_pavilion":
            gold_body = "#D8AE3A"
            landmarks(d, pts, 1, lambda x, y: (
                house(x, y + 4, 1.3, gold_body, roof_c, "#8A6A1C", True) +
                house(x, y - 104, 0.95, gold_body, roof_c, "#8A6A1C", True)), rnd, 700)
            water = water_plane(-20, w + 20, 640, h, haze(world, time, "#B8C8D8", 0.3),
                                "#8898B0", SNOW, rnd, d)
            d.add(water)
        if recipe == "castle_hill":
            stone = night_dim(time, "#6A6A72")
            landmarks(d, pts, 1, lambda x, y: castle_keep(x, y + 10, 0.9, wall, roof_c, stone,
                                                          snow), rnd, 700)
            for x in (rnd.uniform(150, 600), rnd.uniform(1900, 2400)):
                d.add(castle_keep(x, y_at(pts, x) + 12, 0.45, wall, roof_c, stone, snow))
        return
    if recipe in ("sea", "river", "lake_peaks", "cloud_sea", "waterfall", "bamboo_mist"):
        far, near, foot = mid_palette(world, time)
        horizon = sky_colours(world, time)[2]
        water_top = night_dim(time, hexc(mix(rgb_of(haze(world, time, "#5A8AB8", 0.3)),
                                             world.tint, 0.12)))
        water_bottom = night_dim(time, hexc(mix(rgb_of("#1E3A64"), world.tint, 0.08)))
        if recipe == "bamboo_mist":
            pts = mid_ridges(d, world, stage, rnd, 420, 60, 700, 0.0, forest=False)
            x = -20
            while x < w + 20:
                d.add('<g opacity="%s">%s</g>' % (f(rnd.uniform(0.35, 0.7)), bamboo(
                    x, h, 0.9, haze(world, time, "#4E8A4A", rnd.uniform(0.3, 0.6)), rnd, 900)))
                x += rnd.uniform(60, 140)
            d.add('<rect y="%d" width="%d" height="%d" fill="%s" opacity="0.35"/>' % (
                600, w, h - 600, horizon))
            return
        if recipe == "cloud_sea":
            pts = ridge_points(w, 380, 160, 520, rnd.randint(0, 999), peaky=1.0)
            d.add(ridge_layer(d, pts, h, far, horizon))
            d.add(snow_caps(pts, 520, rnd, 40, SNOW))
            for k in range(6):
                d.add(cloud_band(rnd.uniform(0, w), 560 + k * 60, rnd.uniform(900, 1600),
                                 rnd.uniform(50, 80), WASHI, 0.85, GOLD))
            d.add('<rect y="760" width="%d" height="%d" fill="%s"/>' % (w, h - 760, WASHI))
            return
        if recipe == "waterfall":
            pts = mid_ridges(d, world, stage, rnd, 330, 130, 480, 0.8)
            cliff = night_dim(time, haze(world, time, "#5A5A60", 0.3))
            for k in range(2):
                x = 500 + k * 1400 + rnd.uniform(-100, 100)
                top = y_at(pts, x) - 10
                d.add('<path d="M%s %s L%s %s L%s %s L%s %s Z" fill="%s"/>' % (
                    f(x - 200), f(h), f(x - 120), f(top + 30), f(x + 120), f(top + 20),
                    f(x + 220), f(h), cliff))
                d.add(waterfall(x, top + 24, 700, 70, haze(world, time, "#E8F4FF", 0.1),
                                WASHI, rnd))
            d.add(water_plane(-20, w + 20, 690, h, water_top, water_bottom, SNOW, rnd, d))
            return
        # sea, river, lake: a low far shore, then water
        shore_y = {"sea": 560, "river": 520, "lake_peaks": 540}[recipe]
        if recipe == "lake_peaks":
            pts = mid_ridges(d, world, stage, rnd, 380, 150, 500, 1.0)
        elif recipe == "river":
            pts = mid_ridges(d, world, stage, rnd, 330, 80, 560, 0.3)
        else:
            pts = ridge_points(w, shore_y - 40, 40 if recipe == "sea" else 70, 500,
                               rnd.randint(0, 999))
            d.add(ridge_layer(d, pts, h, far, horizon))
        d.add(water_plane(-20, w + 20, shore_y, h, water_top, water_bottom,
                          haze(world, time, WASHI, 0.1), rnd, d))
        if recipe == "lake_peaks":
            # the peaks' reflection, faint and upside down in the water
            refl = [(x, 2 * shore_y - y + 20) for x, y in pts]
            d.add('<path d="M%s Z" fill="%s" opacity="0.25"/>' % (
                " L".join("%s %s" % (f(x), f(min(h, y))) for x, y in
                          [(pts[0][0], shore_y)] + refl + [(pts[-1][0], shore_y)]), far))
        if o.get("islands"):
            for k in range(4):
                x = rnd.uniform(100, w - 100)
                y = rnd.uniform(shore_y + 20, shore_y + 120)
                s = rnd.uniform(0.4, 0.7)
                d.add('<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="%s"/>' % (
                    f(x), f(y), f(160 * s), f(40 * s), night_dim(time, "#5A5A5A")))
                for j in range(2):
                    d.add(pine(x + rnd.uniform(-80, 80) * s, y - 20 * s, s * 0.7,
                               night_dim(time, haze(world, time, world.foliage, 0.25)),
                               night_dim(time, "#4A3020"), rnd))
        if o.get("water_torii"):
            d.add(torii(w * 0.35 + rnd.uniform(-200, 200), shore_y + 220, 1.2, accent))
            d.add('<ellipse cx="%s" cy="%s" rx="200" ry="12" fill="%s" opacity="0.3"/>' % (
                f(w * 0.35), f(shore_y + 226), WASHI))
        if o.get("boats"):
            for k in range(3):
                d.add(boat(rnd.uniform(100, w - 100), rnd.uniform(shore_y + 60, shore_y + 240),
                           rnd.uniform(0.6, 1.0), night_dim(time, "#3E2414"),
                           night_dim(time, WASHI_DEEP) if rnd.random() < 0.6 else None))
        if o.get("bridge"):
            d.add(arched_bridge(w * rnd.uniform(0.3, 0.7), shore_y + 150, 560, accent,
                                night_dim(time, hexc(mix(rgb_of(world.accent), (255, 255, 255),
                                                         0.2)))))
        if o.get("blossom") or o.get("autumn"):
            crown = "#F2B8C8" if o.get("blossom") else "#D8502A"
            for k in range(10):
                x = rnd.uniform(-20, w + 20)
                d.add(leaf_tree(x, y_at(pts, x) + 30, 0.55, night_dim(time, crown),
                                night_dim(time, "#4A3020"), rnd))
        return
    raise SystemExit("landscapes: unknown middle recipe " + recipe)


# -- front strips ---------------------------------------------------------------------------

def ground(d, world, stage, rnd, base=620, amp=22, colour=None, path=True):
    """The ground the fighters walk on, across the whole strip, with its path at y 700;
    returns the ground line's points."""
    w, h = d.width, d.height
    time = stage.time
    land = colour or world.land
    top = night_dim(time, land)
    foot = night_dim(time, hexc(mix(rgb_of(land), (20, 20, 30), 0.45)))
    pts = ridge_points(w, base, amp, 700, rnd.randint(0, 999), step=16, octaves=3)
    d.add(ridge_layer(d, pts, h, top, foot))
    d.add('<path d="%s" fill="%s" filter="url(#%s)" opacity="0.35"/>' % (
        ridge_path(pts, h), top, d.paper_filter(0.3, world.index + 40, 0.05)))
    if path:
        earth = night_dim(time, world.earth)
        edge = night_dim(time, hexc(mix(rgb_of(world.earth), (40, 30, 20), 0.35)))
        up = ridge_points(w, PATH_Y - 30, 8, 500, rnd.randint(0, 999), step=24, octaves=2)
        lo = ridge_points(w, PATH_Y + 46, 8, 500, rnd.randint(0, 999), step=24, octaves=2)
        dd = "M" + " L".join("%s %s" % (f(x), f(y)) for x, y in up) + " L" + \
            " L".join("%s %s" % (f(x), f(y)) for x, y in reversed(lo)) + " Z"
        d.add('<path d="%s" fill="%s"/>' % (dd, earth))
        d.add('<path d="%s" fill="%s" filter="url(#%s)" opacity="0.5"/>' % (
            dd, earth, d.paper_filter(0.35, world.index + 50, 0.08)))
        d.add(crest_line(up, edge, 3, 0.5))
        # pebbles along the path
        peb = []
        for _ in range(160):
            x = rnd.uniform(0, w)
            y = rnd.uniform(PATH_Y - 20, PATH_Y + 40)
            peb.append('<ellipse cx="%s" cy="%s" rx="%s" ry="%s"/>' % (
                f(x), f(y), f(rnd.uniform(3, 8)), f(rnd.uniform(2, 4))))
        d.add('<g fill="%s" opacity="0.5">%s</g>' % (edge, "".join(peb)))
    return pts


def scatter(d, x0, x1, every, draw, rnd, jitter=0.4):
    x = x0 + rnd.uniform(0, every)
    while x < x1:
        d.add(inked(draw(x)))
        x += every * rnd.uniform(1 - jitter, 1 + jitter)


def grass_along(d, world, stage, pts, rnd, every=70, colour=None):
    col = night_dim(stage.time, colour or hexc(mix(rgb_of(world.land), (20, 40, 10), 0.3)))
    scatter(d, -10, d.width + 10, every,
            lambda x: reeds(x, y_at(pts, x) + 12, rnd.uniform(0.5, 0.9), col, rnd, 6), rnd)
    scatter(d, -10, d.width + 10, every * 2.2,
            lambda x: reeds(x, PATH_Y + rnd.uniform(60, 110), rnd.uniform(0.6, 1.0), col, rnd, 7),
            rnd)


def front_strip(d, world, stage, rnd):
    recipe = stage.front
    time = stage.time
    o = stage.opts
    w = d.width
    snow = winter(world)
    accent = night_dim(time, world.accent, 0.3)
    trunk = night_dim(time, "#4A3020")
    foliage = night_dim(time, world.foliage)
    stone = night_dim(time, "#8A8A86" if not snow else "#9AA2AE")
    glow = "#FFD36A" if o.get("lit") or time in ("night", "dusk") else None
    crown = night_dim(time, "#F2B8C8")
    blossoms = night_dim(time, "#FFE6EE")
    gy = lambda x: y_at(pts, x) + rnd.uniform(6, 24)  # noqa: E731  (a motif's footing)

    if recipe in ("snow_forest", "snow_garden", "snow_village", "pass_gates", "hot_spring") \
            and snow:
        pts = ground(d, world, stage, rnd, colour="#E6ECF4")
    elif recipe == "castle_gate":
        pts = ground(d, world, stage, rnd, colour=night_dim(time, "#6A6A60") if not snow else
                     "#DDE4EE")
    elif recipe in ("pine_shore", "rock_shore", "harbour"):
        pts = ground(d, world, stage, rnd, base=630, colour="#D8C49A")
    else:
        pts = ground(d, world, stage, rnd)

    def trees(every, kind="leaf", scale=(0.9, 1.3)):
        def one(x):
            s = rnd.uniform(*scale)
            if kind == "pine":
                return pine(x, gy(x), s, foliage, trunk, rnd, snow)
            if kind == "maple":
                return leaf_tree(x, gy(x), s, night_dim(time, rnd.choice(
                    ("#D8402A", "#E8702A", "#C82A2A", "#E89A2A"))), trunk, rnd)
            if kind == "blossom":
                return leaf_tree(x, gy(x), s, crown, trunk, rnd, blossoms)
            if kind == "willow":
                return leaf_tree(x, gy(x), s, night_dim(time, "#7A9A4A"), trunk, rnd)
            return leaf_tree(x, gy(x), s, foliage, trunk, rnd)
        scatter(d, -60, w + 60, every, one, rnd)

    if recipe == "shrine_road":
        trees(520, "pine")
        for k in range(3):
            x = 900 + k * 1500 + rnd.uniform(-200, 200)
            d.add(inked(torii(x, gy(x), 1.1, accent)))
        scatter(d, 0, w, 700, lambda x: shrub(x, gy(x), 0.8, foliage, rnd), rnd)
    elif recipe == "lantern_walk":
        if o.get("blossom"):
            trees(600, "blossom")
        trees(700, "pine", (1.1, 1.5))
        fx = rnd.uniform(300, 800)
        d.add(inked(fence(fx, fx + 1600, gy(fx) + 10, accent, rnd)))
        scatter(d, 0, w, 420, lambda x: stone_lantern(x, gy(x) + 14, 1.0, stone, glow, snow),
                rnd)
    elif recipe == "pine_shore":
        trees(380, "pine", (0.9, 1.5))
        scatter(d, 0, w, 600, lambda x: rock(x, gy(x) + 20, 1.0, stone, rnd, snow), rnd)
    elif recipe == "rock_shore":
        scatter(d, 0, w, 260, lambda x: rock(x, gy(x) + 20, rnd.uniform(1.0, 1.8), stone, rnd),
                rnd)
        trees(900, "pine", (1.0, 1.4))
    elif recipe == "harbour":
        for k in range(4):
            x = rnd.uniform(0, w)
            d.add('<rect x="%s" y="%s" width="%s" height="30" fill="%s"/>' % (
                f(x - 200), f(gy(x) - 10), f(400), night_dim(time, "#5A3A20")))
        scatter(d, 0, w, 500, lambda x: paper_lantern(x, gy(x) - 170, 1.0,
                                                      "#FFB84A" if glow else accent) +
                '<rect x="%s" y="%s" width="8" height="170" fill="%s"/>' % (
                    f(x - 4), f(gy(x) - 170), trunk), rnd)
        scatter(d, 0, w, 700, lambda x: house(x, gy(x), 1.0, night_dim(time, WASHI_DEEP),
                                              night_dim(time, "#3A3A48"), glow), rnd)
    elif recipe == "paddies":
        for k in range(10):
            x = rnd.uniform(0, w)
            y = rnd.uniform(640, 670)
            d.add('<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="%s" opacity="0.8"/>' % (
                f(x), f(y), f(rnd.uniform(160, 320)), f(14), night_dim(time, "#A8C8D8")))
        scatter(d, 0, w, 90, lambda x: reeds(x, gy(x), 0.7, night_dim(time, "#6E9A3A"), rnd, 5),
                rnd)
        if o.get("lit"):
            scatter(d, 0, w, 1300, lambda x: stone_lantern(x, gy(x) + 14, 0.9, stone, glow), rnd)
        trees(1200, "leaf")
    elif recipe == "river_bank":
        kind = "blossom" if o.get("blossom") else "maple" if o.get("autumn") else "willow"
        trees(460, kind, (1.0, 1.4))
        scatter(d, 0, w, 800, lambda x: stone_lantern(x, gy(x) + 14, 1.0, stone, glow), rnd)
    elif recipe == "blossom_meadow":
        trees(420, "blossom", (1.0, 1.5))
        scatter(d, 0, w, 500, lambda x: shrub(x, gy(x), 0.7, foliage, rnd,
                                              night_dim(time, "#F6D0DA")), rnd)
    elif recipe == "wisteria_walk":
        x = rnd.uniform(100, 400)
        while x < w - 300:
            ln = rnd.uniform(900, 1500)
            d.add(wisteria(x, min(w - 40, x + ln), y_at(pts, x) + 20, night_dim(time, "#5A3A20"),
                           night_dim(time, hexc(mix(world.tint, (255, 255, 255), 0.2))),
                           foliage, rnd))
            x += ln + rnd.uniform(300, 600)
        scatter(d, 0, w, 900, lambda x: stone_lantern(x, gy(x) + 14, 1.0, stone, glow), rnd)
    elif recipe == "yozakura":
        trees(480, "blossom", (1.1, 1.5))
        for k in range(int(w / 200)):
            x = k * 200 + 100
            d.add(paper_lantern(x, 250 + 30 * math.sin(k), 0.9, "#FFB84A"))
        d.add('<path d="M-20 216 %s" fill="none" stroke="%s" stroke-width="3"/>' % (
            " ".join("Q%s %s %s %s" % (f(k * 200), f(250), f(k * 200 + 100), f(214 + 30 *
                                                                               math.sin(k)))
                     for k in range(int(w / 200) + 1)), SUMI))
    elif recipe == "hydrangea_bank":
        scatter(d, 0, w, 260, lambda x: shrub(x, gy(x) + 10, rnd.uniform(0.9, 1.3), foliage, rnd,
                                              night_dim(time, rnd.choice(
                                                  ("#6A7AE0", "#8A6AD0", "#5A9AE0")))), rnd)
        scatter(d, 0, w, 500, lambda x: rock(x, gy(x) + 20, 1.2, stone, rnd), rnd)
        trees(1000, "leaf")
    elif recipe == "iris_pond":
        trees(760, "willow", (1.0, 1.3))
        scatter(d, 0, w, 160, lambda x: reeds(x, gy(x), 1.1, night_dim(time, "#4E7A3A"), rnd, 8)
                + '<circle cx="%s" cy="%s" r="9" fill="%s"/>' % (
                    f(x), f(gy(x) - 80), night_dim(time, "#7A5AD0")), rnd)
        scatter(d, 0, w, 380, lambda x: '<ellipse cx="%s" cy="%s" rx="46" ry="12" fill="%s"/>'
                % (f(x), f(PATH_Y + 10), stone), rnd)
        if glow:
            scatter(d, 0, w, 1100, lambda x: stone_lantern(x, gy(x) + 14, 0.9, stone, glow), rnd)
    elif recipe == "meadow":
        scatter(d, 0, w, 300, lambda x: rock(x, gy(x) + 20, rnd.uniform(0.8, 1.4), stone, rnd),
                rnd)
        trees(800, "pine", (0.7, 1.0))
        scatter(d, 0, w, 60, lambda x: '<circle cx="%s" cy="%s" r="5" fill="%s"/>' % (
            f(x), f(gy(x) + rnd.uniform(0, 40)), rnd.choice(("#FFFFFF", "#F0D060", accent))),
            rnd)
    elif recipe == "rock_stream":
        scatter(d, 0, w, 220, lambda x: rock(x, gy(x) + 24, rnd.uniform(1.0, 1.8), stone, rnd),
                rnd)
        trees(900, "leaf", (0.8, 1.1))
    elif recipe == "pass_gates":
        for k in range(4):
            x = 600 + k * 1250 + rnd.uniform(-150, 150)
            d.add(inked(torii(x, gy(x), 1.0, accent, snow)))
        scatter(d, 0, w, 340, lambda x: rock(x, gy(x) + 20, rnd.uniform(0.8, 1.5), stone, rnd,
                                             snow), rnd)
        trees(1000, "pine", (0.8, 1.1))
    elif recipe == "mountain_hut":
        trees(500, "pine", (1.0, 1.4))
        x = rnd.uniform(1200, 2400)
        d.add(house(x, gy(x), 1.4, night_dim(time, WASHI_DEEP), night_dim(time, "#3A3A48"),
                    "#FFD36A"))
        scatter(d, 0, w, 900, lambda x: stone_lantern(x, gy(x) + 14, 1.0, stone, glow), rnd)
    elif recipe == "bamboo_grove":
        scatter(d, -40, w + 40, 130, lambda x: bamboo(x, gy(x) + 10, rnd.uniform(0.8, 1.1),
                                                      night_dim(time, rnd.choice(
                                                          ("#5A9A4A", "#4E8A3E", "#6AAA52"))),
                                                      rnd), rnd)
    elif recipe == "tea_fields":
        for k in range(3):
            y = 610 + k * 26
            d.add(inked(tea_row(-20, w + 20, y, night_dim(time, ("#4E8A3E", "#5A9A46",
                                                                  "#467E38")[k]),
                                rnd, 1.4 + k * 0.25), 2.0, 0.35))
        trees(1300, "leaf")
    elif recipe == "maple_walk":
        trees(440, "maple", (1.0, 1.4))
        scatter(d, 0, w, 600, lambda x: stone_lantern(x, gy(x) + 14, 1.0, stone, glow), rnd)
    elif recipe == "snow_forest":
        trees(300, "pine", (0.9, 1.5))
        scatter(d, 0, w, 500, lambda x: rock(x, gy(x) + 20, 1.0, stone, rnd, True), rnd)
    elif recipe == "snow_garden":
        scatter(d, 0, w, 480, lambda x: stone_lantern(x, gy(x) + 14, 1.1, stone,
                                                      "#FFD36A", True), rnd)
        trees(700, "pine", (0.9, 1.2))
        fx = rnd.uniform(200, 600)
        d.add(inked(fence(fx, fx + 2000, gy(fx) + 16, night_dim(time, "#6A4A2A"), rnd, 1.0, True)))
    elif recipe == "snow_village":
        scatter(d, 0, w, 560, lambda x: house(x, gy(x), 1.4, night_dim(time, WASHI_DEEP),
                                              night_dim(time, "#3A3A48"), "#FFD36A", True), rnd)
        trees(800, "pine", (0.8, 1.1))
        scatter(d, 0, w, 1200, lambda x: fence(x, x + 420, gy(x) + 20, night_dim(time, "#6A4A2A"),
                                               rnd, 1.0, True), rnd)
    elif recipe == "hot_spring":
        scatter(d, 0, w, 900, lambda x: '<ellipse cx="%s" cy="%s" rx="220" ry="26" fill="%s"/>'
                % (f(x), f(gy(x) + 10), "#9AB8C8") + steam(x, gy(x), 1.2, rnd), rnd)
        scatter(d, 0, w, 300, lambda x: rock(x, gy(x) + 20, rnd.uniform(0.9, 1.4), stone, rnd,
                                             True), rnd)
        scatter(d, 0, w, 700, lambda x: stone_lantern(x, gy(x) + 14, 1.0, stone, "#FFD36A",
                                                      True), rnd)
        trees(1100, "pine")
    elif recipe == "castle_gate":
        wall = night_dim(time, WASHI, 0.35)
        roof_c = night_dim(time, "#2E2E3A")
        stone_c = night_dim(time, "#7A7A7E")
        mortar = night_dim(time, "#3A3A40")
        x = -40
        while x < w + 40:
            ln = rnd.uniform(900, 1400)
            d.add(inked(castle_wall(x, x + ln, gy(x) + 10, wall, roof_c, stone_c, mortar, rnd, snow)))
            x += ln + rnd.uniform(350, 600)
        scatter(d, 0, w, 380, lambda x: nobori(x, gy(x) + 30, 1.0, accent, trunk, WASHI), rnd)
        scatter(d, 0, w, 900, lambda x: stone_lantern(x, gy(x) + 24, 1.0, stone_c, "#FF9A4A",
                                                      snow), rnd)
    else:
        raise SystemExit("landscapes: unknown front recipe " + recipe)
    grass_along(d, world, stage, pts, rnd,
                colour="#C8D4E0" if snow else ("#7A6A50" if recipe == "castle_gate" else None))


# -- registration -----------------------------------------------------------------------------

def seeded(world, stage, layer):
    return random.Random(world * 1000 + stage * 10 + "bmf".index(layer))


def what(world, stage, layer):
    th = WORLD_THEMES[world]
    st = STAGES[(world, stage)]
    part = {"b": "sky, still", "m": "middle strip, scrolls 63.9375 a step",
            "f": "front strip, scrolls 225.5625 a step; the fighters' path at y 700"}[layer]
    return "world %d (%s, %s), stage %d, %s: %s (%s; drawn by the build)" % (
        world, th.colour_name, th.season, stage, st.time, st.view, part)


def register():
    for w in range(1, 7):
        for s in range(1, 7):
            for layer, width, fn in (("b", SKY_W, draw_sky), ("m", MID_W, middle_strip),
                                     ("f", FRONT_W, front_strip)):
                def draw(d, w=w, s=s, layer=layer, fn=fn):
                    fn(d, WORLD_THEMES[w], STAGES[(w, s)], seeded(w, s, layer))
                KIND.add("w%ds%d%s" % (w, s, layer), width, STRIP_H, what(w, s, layer), draw)


register()
