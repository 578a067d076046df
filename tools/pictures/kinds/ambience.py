"""Pictures of the battle's weather, under GFX/ambience/: the sun rays, rain drops and their
rings, three snowflakes, cherry petals, two maple leaves, the firefly and the dust mote.

The particles are small and are shown scaled (rain 0.5 to 1.5, snow 0.2 to 0.6, petals 0.7
or 0.9, leaves 1.1 or 1.3, fireflies and dust 0.4 or 0.6), so each is drawn at a size where
its shape still reads at its smallest scale. The petals and leaves flutter by flipping their
x scale, the flakes, fireflies and dust turn, so none of them has a fixed up.
"""

import math
import random

from art import *  # noqa: F401,F403  (the drawing vocabulary)
from registry import Kind

KIND = Kind(__file__, "GFX/ambience")
picture = KIND.picture


@picture("rays", 1800, 1100, "sun rays: soft shafts of warm light fanning down from the "
         "top left corner over the sky; shown mirrored, so they come from the top right, and "
         "swaying in alpha")
def rays(d):
    w, h = d.width, d.height
    ox, oy = 120, -80
    rnd = random.Random(3)
    blur = d.blur_filter(14)
    shafts = []
    a = 8
    while a < 80:
        width = 2.5 + rnd.random() * 5
        length = 1300 + rnd.random() * 700
        op = 0.24 + rnd.random() * 0.24
        g = d.linear([(0, "#FFF6D8", op), (0.55, "#FFE9B0", op * 0.6), (1, "#FFE9B0", 0)],
                     0, 0, math.cos(math.radians(a)), math.sin(math.radians(a)))
        a0, a1 = math.radians(a), math.radians(a + width)
        shafts.append('<path d="M%s %s L%s %s L%s %s Z" fill="url(#%s)"/>' % (
            f(ox), f(oy), f(ox + length * math.cos(a0)), f(oy + length * math.sin(a0)),
            f(ox + length * math.cos(a1)), f(oy + length * math.sin(a1)), g))
        a += width + 2 + rnd.random() * 6
    d.add('<g filter="url(#%s)">%s</g>' % (blur, "".join(shafts)))
    halo = d.radial([(0, "#FFF8E0", 0.5), (0.5, "#FFF0C8", 0.12), (1, "#FFF0C8", 0)])
    d.add('<circle cx="%s" cy="%s" r="520" fill="url(#%s)"/>' % (f(ox), f(oy + 40), halo))


@picture("raindrop", 16, 96, "rain drop: a thin falling streak of pale blue-white, fading "
         "towards its top")
def raindrop(d):
    w, h = d.width, d.height
    g = d.linear([(0, "#DCE8FF", 0), (0.6, "#DCE8FF", 0.55), (1, "#FFFFFF", 0.95)])
    d.add('<path d="M%s 2 Q%s %s %s %s Q%s %s %s 2 Z" fill="url(#%s)"/>' % (
        f(w / 2 - 1.5), f(w / 2 - 6), f(h - 4), f(w / 2), f(h - 1), f(w / 2 + 6), f(h - 4),
        f(w / 2 + 1.5), g))


@picture("raincircle", 140, 48, "rain ring: the ripple a drop leaves on wet ground, a pale "
         "ellipse with a fainter inner ring; grows to three times its size as it fades")
def raincircle(d):
    w, h = d.width, d.height
    d.add('<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="none" stroke="#E6EEFF" '
          'stroke-width="4" opacity="0.85"/>' % (f(w / 2), f(h / 2), f(w / 2 - 4), f(h / 2 - 4)))
    d.add('<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="none" stroke="#E6EEFF" '
          'stroke-width="2.5" opacity="0.45"/>' % (f(w / 2), f(h / 2), f(w / 2 - 26),
                                                   f(h / 2 - 12)))


def six_fold(cx, cy, arm):
    """The markup of one arm repeated six times about (cx, cy)."""
    return "".join('<g transform="rotate(%d %s %s)">%s</g>' % (i * 60, f(cx), f(cy), arm)
                   for i in range(6))


@picture("snowflake1", 120, 120, "snowflake: a six-armed ice crystal with side branches, "
         "white with a pale blue edge")
def snowflake1(d):
    c = 60
    arm = ('<path d="M60 60 L60 8 M60 24 L48 14 M60 24 L72 14 M60 40 L46 30 M60 40 L74 30" '
           'fill="none" stroke="#FFFFFF" stroke-width="6" stroke-linecap="round"/>')
    d.add('<g filter="url(#%s)">%s<circle cx="60" cy="60" r="9" fill="#FFFFFF"/></g>' % (
        d.glow_filter(3, "#BFD4FF", 0.9), six_fold(c, c, arm)))


@picture("snowflake2", 120, 120, "snowflake: a yukiwa, the round snow crest of six scalloped "
         "lobes about a hexagonal heart, white with a pale blue edge")
def snowflake2(d):
    c = 60
    lobe = '<circle cx="60" cy="26" r="22"/>'
    d.add('<g filter="url(#%s)"><g fill="#FFFFFF">%s<circle cx="60" cy="60" r="36"/></g>'
          '<path d="%s" fill="#D8E4FF"/></g>' % (
              d.glow_filter(3, "#BFD4FF", 0.9), six_fold(c, c, lobe),
              "M" + " L".join("%s %s" % (f(c + 16 * math.cos(math.radians(30 + i * 60))),
                                         f(c + 16 * math.sin(math.radians(30 + i * 60))))
                              for i in range(6)) + " Z"))
    d.add(six_fold(c, c, '<path d="M60 44 L60 16" stroke="#D8E4FF" stroke-width="3" '
                         'stroke-linecap="round"/>'))


@picture("snowflake3", 120, 120, "snowflake: a soft round flake of clustered crystals, a "
         "white blur with a brighter heart")
def snowflake3(d):
    glow = d.radial([(0, "#FFFFFF"), (0.45, "#FFFFFF", 0.85), (1, "#E6EEFF", 0)])
    d.add('<circle cx="60" cy="60" r="56" fill="url(#%s)"/>' % glow)
    rnd = random.Random(9)
    for _ in range(7):
        a = rnd.random() * 2 * math.pi
        r = 12 + rnd.random() * 16
        d.add('<circle cx="%s" cy="%s" r="%s" fill="#FFFFFF" opacity="0.8"/>' % (
            f(60 + r * math.cos(a)), f(60 + r * math.sin(a)), f(7 + rnd.random() * 6)))


@picture("sakura", 64, 64, "cherry petal: a single notched petal in pale pink, deeper at its "
         "base, with a fine vein")
def sakura(d):
    g = d.linear([(0, "#FFE4EC"), (0.6, "#F9B8C8"), (1, "#E07A96")])
    d.add('<path d="M32 60 C10 46 6 22 14 8 Q24 14 32 6 Q40 14 50 8 C58 22 54 46 32 60 Z" '
          'fill="url(#%s)" stroke="#D06A88" stroke-width="1.5"/>' % g)
    d.add('<path d="M32 56 Q31 34 32 16" fill="none" stroke="#D06A88" stroke-width="1.5" '
          'opacity="0.6"/>')


def maple_leaf(d, top, bottom, vein, seed):
    """A seven-lobed momiji leaf with a stalk, centred in the picture."""
    w, h = d.width, d.height
    cx, cy = w / 2, h * 0.55
    rnd = random.Random(seed)
    pts = []
    lobes = [(-90, 1.0), (-135, 0.86), (-45, 0.86), (-180, 0.66), (0, 0.66), (135, 0.42),
             (45, 0.42)]
    lobes.sort()
    r_max = h * 0.46
    for ang, size in lobes:
        a = math.radians(ang)
        r = r_max * size * (0.94 + rnd.random() * 0.1)
        side = math.radians(14)
        pts.append((cx + r * 0.42 * math.cos(a - side * 2), cy + r * 0.42 * math.sin(a - side * 2)))
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
        pts.append((cx + r * 0.42 * math.cos(a + side * 2), cy + r * 0.42 * math.sin(a + side * 2)))
    leaf = "M" + " L".join("%s %s" % (f(x), f(y)) for x, y in pts) + " Z"
    g = d.radial([(0, top), (1, bottom)], 0.5, 0.55, 0.6)
    veins = "".join("M%s %s L%s %s " % (f(cx), f(cy), f(cx + r_max * s * 0.8 * math.cos(
        math.radians(a))), f(cy + r_max * s * 0.8 * math.sin(math.radians(a))))
        for a, s in lobes)
    d.add('<path d="M%s %s L%s %s" stroke="%s" stroke-width="2.5" stroke-linecap="round"/>' % (
        f(cx), f(cy), f(cx + 4), f(h - 2), vein))
    d.add('<path d="%s" fill="url(#%s)" stroke="%s" stroke-width="1.5" stroke-linejoin="round" '
          'filter="url(#%s)"/>' % (leaf, g, vein, d.rough_filter(2, 0.1, seed)))
    d.add('<path d="%s" fill="none" stroke="%s" stroke-width="1.2" opacity="0.7"/>' % (veins,
                                                                                    vein))


@picture("momiji1", 72, 72, "maple leaf: a seven-lobed momiji in crimson with darker veins")
def momiji1(d):
    maple_leaf(d, "#F0503A", "#A8201A", "#7A1410", 4)


@picture("momiji2", 72, 72, "maple leaf: a seven-lobed momiji in amber orange with rust veins")
def momiji2(d):
    maple_leaf(d, "#FFB040", "#D0601A", "#8A3A10", 7)


@picture("firefly1", 96, 96, "firefly: a glowing yellow-green point with a wide soft halo and "
         "the faint dark body at its heart")
def firefly1(d):
    halo = d.radial([(0, "#F6FFB0", 0.95), (0.18, "#E0FF70", 0.8), (0.5, "#B8F040", 0.25),
                     (1, "#B8F040", 0)])
    d.add('<circle cx="48" cy="48" r="47" fill="url(#%s)"/>' % halo)
    d.add('<ellipse cx="48" cy="44" rx="3" ry="5" fill="%s" opacity="0.55"/>' % SUMI)
    d.add('<circle cx="48" cy="50" r="6" fill="#FFFFE0"/>')


@picture("dust", 80, 80, "dust mote: an irregular speck of pale sunlit dust with a soft "
         "glow, lopsided so that its turning shows")
def dust(d):
    glow = d.radial([(0, "#FFF4DC", 0.7), (0.5, "#F0DEB8", 0.25), (1, "#F0DEB8", 0)])
    d.add('<circle cx="40" cy="40" r="38" fill="url(#%s)"/>' % glow)
    rnd = random.Random(2)
    pts = []
    for i in range(9):
        a = i / 9 * 2 * math.pi
        r = 8 + rnd.random() * 10 + (8 if i in (2, 3) else 0)
        pts.append((40 + r * math.cos(a), 40 + r * math.sin(a)))
    d.add('<path d="M%s Z" fill="#FFF8EA" opacity="0.9"/>' % " L".join(
        "%s %s" % (f(x), f(y)) for x, y in pts))
    d.add('<circle cx="48" cy="34" r="4" fill="#FFFFFF" opacity="0.8"/>')
