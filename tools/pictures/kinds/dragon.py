"""Pictures of the two dragon scenes (the opening story and the diploma story): the night sky
behind the planet, the turning planet, the two great clouds, the dragon's speech balloon and
its shadow; and the scroll diploma with its rod, mounting, paper and roll, the dragon king's
seal, the share stamp and the diploma's star.

Placement the pictures are drawn for (content units, 1563 x 2048, layout `dragon`):
- the planet (3000 x 3000) is centred at (768, 2831) and turns about its centre, so only a
  band of its outer 720 units ever shows; its lands lie in that band and it is lit evenly all
  round, since any light drawn on it would turn with it;
- the balloon's text (white, bold, up to four lines) is centred 50 above the balloon's centre,
  so its calm inner field is centred 235 px from the picture's top; the tail points down to
  the dragon below it; the shadow is centred 25 below the balloon;
- the scroll diploma, centred on x = W / 2 + 63: the rod (x W / 2 - 390) sticks out 55 px
  above and below the roll (x W / 2 - 270, its roll body over the rod), the paper (x W / 2 +
  66) comes out of the roll. The mounting and the roll are tinted by the world's colour, so
  they are drawn in white and greys; the rod and paper keep their colours.
"""

import math
import random

from art import *  # noqa: F401,F403  (the drawing vocabulary)
from registry import Kind

KIND = Kind(__file__, "GFX/interface")
picture = KIND.picture


# -- sky and planet -------------------------------------------------------------------------

def star_points(cx, cy, r_out, r_in, n=5, turn=-90):
    pts = []
    for i in range(2 * n):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(turn + 180.0 * i / n)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return "M" + " L".join("%s %s" % (f(x), f(y)) for x, y in pts) + " Z"


@picture("planetback", 1536, 2048, "night sky of the dragon scenes: deep indigo falling to a "
         "violet glow over the planet's horizon, stars, gold-leaf flecks and a pale river of "
         "stars")
def planetback(d):
    w, h = d.width, d.height
    sky = d.linear([(0, "#060A1C"), (0.35, NIGHT), (0.62, "#1E2350"), (0.78, "#3A2D66"),
                    (1, "#553A78")])
    d.add('<rect width="%d" height="%d" fill="url(#%s)"/>' % (w, h, sky))
    d.add('<rect width="%d" height="%d" fill="url(#%s)" filter="url(#%s)" opacity="0.5"/>' % (
        w, h, sky, d.paper_filter(0.14, 41, 0.02)))
    # the glow the planet's air throws up over its horizon (the arc's top lies near y 1331)
    glow = d.radial([(0, "#9FB4FF", 0.5), (0.55, "#6A6FC8", 0.22), (1, "#3A2D66", 0)],
                    0.5, 0.5, 0.5)
    d.add('<ellipse cx="768" cy="1560" rx="1300" ry="560" fill="url(#%s)"/>' % glow)
    # a river of stars across the sky
    river = d.linear([(0, "#C9D4FF", 0), (0.5, "#C9D4FF", 0.16), (1, "#C9D4FF", 0)], 0, 0, 1, 0)
    d.add('<g transform="rotate(-28 768 700)"><ellipse cx="768" cy="700" rx="1200" ry="150" '
          'fill="url(#%s)" filter="url(#%s)"/></g>' % (river, d.blur_filter(30)))
    rnd = random.Random(77)
    dots = []
    for _ in range(260):
        x = rnd.random() * w
        y = rnd.random() * 1400
        r = 1.2 + rnd.random() ** 3 * 3.2
        op = 0.35 + rnd.random() * 0.6
        col = rnd.choice(("#FFFFFF", "#FFF4D6", "#D6E0FF"))
        dots.append('<circle cx="%s" cy="%s" r="%s" fill="%s" opacity="%s"/>' % (
            f(x), f(y), f(r), col, f(op)))
    d.add("".join(dots))
    # a few bright stars with a soft halo and a four-pointed twinkle
    for x, y, s in ((210, 240, 22), (1290, 170, 26), (1080, 560, 18), (380, 760, 20),
                    (1420, 930, 16), (120, 1080, 18), (760, 110, 14)):
        halo = d.radial([(0, "#FFF6DA", 0.8), (1, "#FFF6DA", 0)])
        d.add('<circle cx="%s" cy="%s" r="%s" fill="url(#%s)"/>' % (f(x), f(y), f(s * 2.2), halo))
        d.add('<path d="M%s %s Q%s %s %s %s Q%s %s %s %s Q%s %s %s %s Q%s %s %s %s Z" '
              'fill="#FFFDF2"/>' % (
                  f(x), f(y - s), f(x + s * 0.12), f(y - s * 0.12), f(x + s), f(y),
                  f(x + s * 0.12), f(y + s * 0.12), f(x), f(y + s), f(x - s * 0.12),
                  f(y + s * 0.12), f(x - s), f(y), f(x - s * 0.12), f(y - s * 0.12), f(x),
                  f(y - s)))
    d.add(gold_flecks(0, 0, w, 1300, 70, 5, "#F6DE8E", 0.55, (3, 9)))
    vig = d.radial([(0, "#000000", 0), (0.72, "#000000", 0), (1, "#000000", 0.4)], r=0.75)
    d.add('<rect width="%d" height="%d" fill="url(#%s)"/>' % (w, h, vig))


def land_path(cx, cy, angle, r_mid, spread, depth, seed):
    """One land on the turning globe: a lobed shape centred on the polar angle `angle` at
    radius r_mid, `spread` degrees wide and `depth` units deep."""
    rnd = random.Random(seed)
    pts = []
    n = 36
    wobble = [rnd.uniform(0.78, 1.0) for _ in range(7)]
    for i in range(n):
        t = 2 * math.pi * i / n
        k = wobble[int(i / n * 7)] * (0.9 + 0.1 * math.sin(5 * t + seed))
        da = math.cos(t) * spread / 2 * k
        dr = math.sin(t) * depth / 2 * k
        a = math.radians(angle + da)
        r = r_mid + dr
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    d = "M%s %s " % (f(pts[0][0]), f(pts[0][1]))
    for i in range(n):
        x0, y0 = pts[i]
        x1, y1 = pts[(i + 1) % n]
        d += "Q%s %s %s %s " % (f(x0), f(y0), f((x0 + x1) / 2), f((y0 + y1) / 2))
    return d + "Z"


@picture("planet", 3000, 3000, "the turning planet: an indigo ocean with gold seigaiha "
         "waves, six lands in the six worlds' colours with ink mountains, pines and a castle "
         "each, mist bands over them and a pale air glow round its rim (lit evenly, since it "
         "turns)")
def planet(d):
    w, h = d.width, d.height
    cx, cy, R = w / 2, h / 2, 1480
    clip = d.uid("c")
    d.defs.append('<clipPath id="%s"><circle cx="%s" cy="%s" r="%s"/></clipPath>' % (
        clip, f(cx), f(cy), f(R)))
    ocean = d.radial([(0, "#0E1A3E"), (0.6, "#1B2D62"), (0.92, "#2C4482"), (1, "#3B5AA0")])
    parts = ['<circle cx="%s" cy="%s" r="%s" fill="url(#%s)"/>' % (f(cx), f(cy), f(R), ocean)]
    parts.append(seigaiha(d, 0, 0, w, h, 70, GOLD, 0.16, 3))
    # latitude rings of gold, as on a lacquered globe
    for r in (900, 1120, 1330):
        parts.append('<circle cx="%s" cy="%s" r="%s" fill="none" stroke="%s" stroke-width="4" '
                     'opacity="0.22" stroke-dasharray="30 24"/>' % (f(cx), f(cy), f(r), GOLD_LIGHT))
    rnd = random.Random(11)
    for k, (_colour, _key, rgb) in enumerate(WORLDS):
        angle = -90 + 60 * k + 8
        earth = hexc(mix(rgb, (96, 84, 60), 0.45))
        deep = hexc(mix(rgb, (30, 24, 20), 0.6))
        light = hexc(mix(rgb, (240, 228, 200), 0.35))
        shape = land_path(cx, cy, angle, 1150, 48, 540, 20 + k)
        g = d.radial([(0, light), (0.7, earth), (1, deep)], 0.5, 0.5, 0.6)
        parts.append('<path d="%s" fill="%s" stroke="%s" stroke-width="14" '
                     'stroke-linejoin="round"/>' % (shape, GOLD_DEEP, GOLD_DEEP))
        parts.append('<path d="%s" fill="url(#%s)" stroke="%s" stroke-width="6" '
                     'stroke-linejoin="round"/>' % (shape, g, GOLD))
        parts.append('<path d="%s" fill="%s" filter="url(#%s)" opacity="0.35"/>' % (
            shape, earth, d.paper_filter(0.2, 30 + k, 0.04)))
        # ink mountains and pines along the land, turned to stand out from the centre
        items = []
        for j in range(7):
            a = angle + rnd.uniform(-13, 13)
            r = rnd.uniform(960, 1330)
            x = cx + r * math.cos(math.radians(a))
            y = cy + r * math.sin(math.radians(a))
            s = rnd.uniform(46, 84)
            if j % 3 == 2:
                items.append('<g transform="translate(%s %s) rotate(%s)"><path d="M0 %s L%s %s '
                             'L%s %s Z M0 %s L%s %s L%s %s Z" fill="%s"/><rect x="-5" y="0" '
                             'width="10" height="%s" fill="%s"/></g>' % (
                                 f(x), f(y), f(a + 90), f(-s), f(s * 0.45), f(-s * 0.3),
                                 f(-s * 0.45), f(-s * 0.3), f(-s * 0.7), f(s * 0.55), f(0),
                                 f(-s * 0.55), f(0), "#1E3A22", f(s * 0.2), WOOD_DEEP))
            else:
                items.append('<g transform="translate(%s %s) rotate(%s)"><path d="M%s 0 L0 %s '
                             'L%s 0 Z" fill="%s" opacity="0.85"/><path d="M%s %s L0 %s L%s %s '
                             'Z" fill="%s"/></g>' % (
                                 f(x), f(y), f(a + 90), f(-s), f(-s * 1.1), f(s), SUMI_SOFT,
                                 f(-s * 0.32), f(-s * 0.75), f(-s * 1.1), f(s * 0.32),
                                 f(-s * 0.75), WASHI))
        parts.append("".join(items))
        # each land's castle near its outer coast, where the visible band lies
        a = math.radians(angle)
        x = cx + 1250 * math.cos(a)
        y = cy + 1250 * math.sin(a)
        parts.append(
            '<g transform="translate(%s %s) rotate(%s)">'
            '<rect x="-40" y="-40" width="80" height="40" fill="%s"/>'
            '<path d="M-60 -40 L60 -40 L40 -64 L-40 -64 Z" fill="%s"/>'
            '<rect x="-26" y="-96" width="52" height="32" fill="%s"/>'
            '<path d="M-44 -96 L44 -96 L26 -120 L-26 -120 Z" fill="%s"/>'
            '<rect x="-9" y="-26" width="18" height="26" fill="%s"/></g>' % (
                f(x), f(y), f(angle + 90), WASHI, SUMI, WASHI, SUMI, VERMILION))
    # mist bands over the globe, following its turn
    for k in range(6):
        angle = -60 + 60 * k
        r = 1240 if k % 2 else 1020
        a0 = math.radians(angle - 12)
        a1 = math.radians(angle + 12)
        parts.append('<path d="M%s %s A%s %s 0 0 1 %s %s" fill="none" stroke="#E8EEFF" '
                     'stroke-width="38" stroke-linecap="round" opacity="0.28"/>' % (
                         f(cx + r * math.cos(a0)), f(cy + r * math.sin(a0)), f(r), f(r),
                         f(cx + r * math.cos(a1)), f(cy + r * math.sin(a1))))
    d.add('<g clip-path="url(#%s)">%s</g>' % (clip, "".join(parts)))
    # the air: a pale glow round the rim, the same all round
    air = d.radial([(0, "#9FC0FF", 0), (0.9, "#9FC0FF", 0), (0.97, "#C8DAFF", 0.35),
                    (1, "#E4EEFF", 0)], 0.5, 0.5, 0.5)
    d.add('<circle cx="%s" cy="%s" r="%s" fill="url(#%s)"/>' % (f(cx), f(cy), f(R + 18), air))
    d.add('<circle cx="%s" cy="%s" r="%s" fill="none" stroke="%s" stroke-width="6" '
          'opacity="0.8"/>' % (f(cx), f(cy), f(R), GOLD))


# -- the great clouds -----------------------------------------------------------------------

# -- the balloon ----------------------------------------------------------------------------

BALLOON_W, BALLOON_H = 1074, 570


def balloon_shape(dx=0.0, dy=0.0):
    """The balloon's outline: a rounded body over the picture's top 480 px and a curved tail
    that points down and a little left, to the dragon's head below."""
    x0, y0, x1, y1, r = 12 + dx, 12 + dy, BALLOON_W - 12 + dx, 470 + dy, 110
    tail = ("M%s %s C%s %s %s %s %s %s C%s %s %s %s %s %s" % (
        f(600 + dx), f(y1 - 2), f(590 + dx), f(y1 + 40), f(560 + dx), f(y1 + 70),
        f(520 + dx), f(BALLOON_H - 8 + dy), f(520 + dx), f(y1 + 60), f(470 + dx),
        f(y1 + 30), f(450 + dx), f(y1 - 2)))
    return (rrect(x0, y0, x1 - x0, y1 - y0, r), tail + " Z")


@picture("balloon", BALLOON_W, BALLOON_H, "the dragon's speech balloon: indigo night lacquer "
         "in a gold rim with cloud curls in its corners and a tail pointing down to the "
         "dragon; its calm field (white text, up to four lines) is centred 235 px from the "
         "top")
def balloon(d):
    body, tail = balloon_shape()
    lac = d.linear([(0, "#2E4274"), (0.6, INDIGO), (1, INDIGO_DEEP)])
    rim = "url(#%s)" % gold_rim(d)
    d.add('<g fill="%s" stroke="%s" stroke-width="22" stroke-linejoin="round">%s<path d="%s"/>'
          '</g>' % (rim, rim, body, tail))
    d.add('<g fill="url(#%s)">%s<path d="%s"/></g>' % (lac, body, tail))
    d.add('<g fill="url(#%s)" filter="url(#%s)" opacity="0.85">%s<path d="%s"/></g>' % (
        lac, d.grain_filter(0.1, 31), body, tail))
    gl = d.linear([(0, "#FFFFFF", 0.2), (0.5, "#FFFFFF", 0.03), (1, "#FFFFFF", 0)])
    d.add(rrect(34, 28, BALLOON_W - 68, 190, 90, 'fill="url(#%s)"' % gl))
    d.add(rrect(40, 40, BALLOON_W - 80, 402, 86, 'fill="none" stroke="%s" stroke-width="3" '
                'opacity="0.7"' % GOLD_LIGHT))
    # cloud curls in the four corners, well outside the text's field
    for cx, cy, sx, sy in ((96, 96, 1, 1), (BALLOON_W - 96, 96, -1, 1), (96, 386, 1, -1),
                           (BALLOON_W - 96, 386, -1, -1)):
        d.add('<path d="M%s %s a%s %s 0 1 1 %s %s a%s %s 0 1 0 %s %s" fill="none" '
              'stroke="%s" stroke-width="4" stroke-linecap="round" opacity="0.75"/>' % (
                  f(cx), f(cy + sy * 18), f(18), f(18), f(sx * 30), f(-sy * 10), f(12), f(12),
                  f(sx * 22), f(sy * 14), GOLD))
    d.add(asanoha(d, 40, 40, 120, 402, 20, GOLD, 0.07, 1.2))
    d.add(asanoha(d, BALLOON_W - 160, 40, 120, 402, 20, GOLD, 0.07, 1.2))


@picture("balloon_shadow", 1282, 754, "ink shadow of the speech balloon (1074 x 570); the "
         "scene centres it 25 below the balloon")
def balloon_shadow(d):
    dx = (d.width - BALLOON_W) / 2
    dy = (d.height - BALLOON_H) / 2
    body, tail = balloon_shape(dx, dy)
    d.add(shadow(d, body + '<path d="%s"/>' % tail, 18))


# -- the scroll diploma ---------------------------------------------------------------------

@picture("d_jiku", 105, 1751, "rod of the scroll diploma: a black-lacquered axis with gold "
         "knobs (jiku-saki) that stick out 55 px above and below the roll")
def d_jiku(d):
    w, h = d.width, d.height
    wood = d.linear([(0, "#3A2A20"), (0.35, "#14100D"), (0.7, "#2A1E16"), (1, "#0A0806")],
                    0, 0, 1, 0)
    d.add(rrect(28, 40, 49, h - 80, 10, 'fill="url(#%s)"' % wood))
    gold = d.linear([(0, GOLD_DEEP), (0.3, GOLD_LIGHT), (0.55, GOLD), (1, GOLD_DEEP)],
                    0, 0, 1, 0)
    for top in (True, False):
        y = 0 if top else h - 66
        d.add(rrect(8, y + 6, 89, 54, 16, 'fill="url(#%s)" stroke="%s" stroke-width="3"' % (
            gold, GOLD_DEEP)))
        d.add(rrect(20, y + (58 if top else -2), 65, 10, 3, 'fill="url(#%s)"' % gold))
        d.add('<ellipse cx="52.5" cy="%s" rx="30" ry="6" fill="%s" opacity="0.7"/>' % (
            f(y + (18 if top else 48)), GOLD_LIGHT))
        for i in range(3):
            d.add('<path d="M14 %s L91 %s" stroke="%s" stroke-width="2" opacity="0.6"/>' % (
                f(y + 24 + i * 10), f(y + 24 + i * 10), GOLD_DEEP))


@picture("d_scroll", 888, 1547, "mounting of the scroll diploma: silk in white and greys "
         "(the scene tints it with the world's colour) with a cloud-and-crane brocade, a band "
         "along top and bottom and a thin end stick on the right")
def d_scroll(d):
    w, h = d.width, d.height
    silk = d.linear([(0, "#FFFFFF"), (0.5, "#EDEDED"), (1, "#D4D4D4")], 0, 0, 1, 1)
    d.add(rrect(0, 6, w - 18, h - 12, 10, 'fill="url(#%s)"' % silk))
    d.add(rrect(0, 6, w - 18, h - 12, 10, 'fill="url(#%s)" filter="url(#%s)" opacity="0.8"' % (
        silk, d.grain_filter(0.12, 61))))
    # brocade: hemp leaf and little roundels in grey, which the tint turns into the world's
    d.add(asanoha(d, 0, 6, w - 18, h - 12, 34, "#8A8A8A", 0.35, 1.8))
    rnd = random.Random(62)
    roundels = []
    for row in range(14):
        for col in range(8):
            x = 40 + col * 110 + (55 if row % 2 else 0)
            y = 60 + row * 110
            if x > w - 40:
                continue
            roundels.append('<circle cx="%s" cy="%s" r="%s" fill="none" stroke="#9A9A9A" '
                            'stroke-width="4"/>' % (f(x), f(y), f(16 + rnd.random() * 4)))
    d.add('<g opacity="0.5">%s</g>' % "".join(roundels))
    # the bands at top and bottom (ichimonji), darker
    for y in (6, h - 66):
        d.add(rrect(0, y, w - 18, 60, 6, 'fill="#9C9C9C"'))
        d.add(asanoha(d, 0, y, w - 18, 60, 16, "#FFFFFF", 0.35, 1.4))
        d.add('<path d="M0 %s L%s %s M0 %s L%s %s" stroke="#5A5A5A" stroke-width="3"/>' % (
            f(y + 2), f(w - 18), f(y + 2), f(y + 58), f(w - 18), f(y + 58)))
    # the end stick (hassō) on the right edge
    stick = d.linear([(0, "#8A8A8A"), (0.5, "#D8D8D8"), (1, "#5A5A5A")], 0, 0, 1, 0)
    d.add(rrect(w - 30, 0, 30, h, 8, 'fill="url(#%s)" stroke="#4A4A4A" stroke-width="2"' %
                stick))
    d.add(rrect(0, 6, w - 18, h - 12, 10, 'fill="none" stroke="#6A6A6A" stroke-width="3"'))


@picture("d_paper", 702, 1390, "paper of the scroll diploma: washi with gold-leaf flecks "
         "along its edges, a double gold rule and gold mist bands at top and bottom; its "
         "middle stays plain for the black writing, the stars and the stamps")
def d_paper(d):
    w, h = d.width, d.height
    d.add(paper_rect(d, 0, 0, w, h, 2, WASHI, 0.2, 67))
    d.add(gold_flecks(0, 0, w, 120, 40, 68, GOLD, 0.55, (4, 12)))
    d.add(gold_flecks(0, h - 110, w, 110, 36, 69, GOLD, 0.55, (4, 12)))
    d.add(cloud_band(w / 2 + 20, 58, 520, 30, GOLD, 0.3))
    d.add(cloud_band(w / 2 - 30, h - 56, 480, 28, GOLD, 0.28))
    d.add(rrect(22, 22, w - 44, h - 44, 2, 'fill="none" stroke="%s" stroke-width="4"' % GOLD))
    d.add(rrect(34, 34, w - 68, h - 68, 2, 'fill="none" stroke="%s" stroke-width="1.8" '
                'opacity="0.8"' % GOLD_DEEP))
    # a fine vermilion rule under the heading's place (content y 500 lies 171 px down)
    d.add('<path d="M150 262 L%s 262" stroke="%s" stroke-width="2.5" opacity="0.45"/>' % (
        f(w - 120), VERMILION))


@picture("d_maki", 471, 1642, "roll of the scroll diploma: the rolled-up silk round the rod "
         "(white and greys, tinted by the scene) with the rolled layers at both ends and a "
         "cord, and the soft shadow it casts on the paper to its right")
def d_maki(d):
    w, h = d.width, d.height
    # The roll body ends just left of the paper (which begins 220.5 px in), so that nothing
    # of it lies over the paper, the touch target; the rod's centre lies at 115.5.
    x0, x1 = 18, 218
    # the shadow on the paper: faint, a wash rather than a cover
    sh = d.linear([(0, "#000000", 0.12), (0.4, "#000000", 0.05), (1, "#000000", 0)], 0, 0, 1, 0)
    d.add('<rect x="%s" y="40" width="%s" height="%s" fill="url(#%s)"/>' % (
        f(x1), f(w - x1), f(h - 80), sh))
    roll = d.linear([(0, "#7A7A7A"), (0.18, "#E8E8E8"), (0.4, "#FFFFFF"), (0.75, "#BDBDBD"),
                     (1, "#6A6A6A")], 0, 0, 1, 0)
    d.add(rrect(x0, 14, x1 - x0, h - 28, 24, 'fill="url(#%s)"' % roll))
    d.add(rrect(x0, 14, x1 - x0, h - 28, 24, 'fill="url(#%s)" filter="url(#%s)" '
                'opacity="0.7"' % (roll, d.grain_filter(0.12, 71))))
    d.add('<g clip-path="url(#%s)">%s</g>' % (
        d.once("rollclip", lambda i: '<clipPath id="%s">%s</clipPath>' % (
            i, rrect(x0, 14, x1 - x0, h - 28, 24))),
        asanoha(d, x0, 14, x1 - x0, h - 28, 26, "#8A8A8A", 0.28, 1.6)))
    # the rolled layers at the two ends
    cx = (x0 + x1) / 2
    for y in (34, h - 34):
        d.add('<ellipse cx="%s" cy="%s" rx="%s" ry="22" fill="#F4F4F4" stroke="#6A6A6A" '
              'stroke-width="3"/>' % (f(cx), f(y), f((x1 - x0) / 2)))
        for k in (0.78, 0.56, 0.34):
            d.add('<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="none" stroke="#8A8A8A" '
                  'stroke-width="2.5"/>' % (f(cx), f(y), f((x1 - x0) / 2 * k), f(22 * k)))
        d.add('<ellipse cx="%s" cy="%s" rx="20" ry="12" fill="#2A1E16"/>' % (f(115.5), f(y)))
    # the cord tied round the roll, with its tassel hanging over the paper's margin, below
    # the name's line (content y 900 to 960 lies 697 to 757 px down) and left of the stars
    cord = 1060
    for y in (cord, cord + 40):
        d.add('<path d="M%s %s Q%s %s %s %s" fill="none" stroke="#5A5A5A" stroke-width="9" '
              'stroke-linecap="round"/>' % (f(x0 + 4), f(y), f(cx), f(y + 16), f(x1 - 4), f(y)))
    d.add('<path d="M%s %s C%s %s, %s %s, %s %s" fill="none" stroke="#5A5A5A" '
          'stroke-width="8" stroke-linecap="round"/>' % (
              f(x1 - 6), f(cord + 28), f(x1 + 20), f(cord + 80), f(x1 + 8), f(cord + 140),
              f(x1 + 26), f(cord + 200)))
    d.add('<path d="M%s %s l-16 70 l34 0 z" fill="#6A6A6A"/>' % (f(x1 + 26), f(cord + 196)))
    d.add(rrect(x0, 14, x1 - x0, h - 28, 24, 'fill="none" stroke="#4A4A4A" stroke-width="3"'))


@picture("stamp-gakuou", 360, 360, "the dragon king's seal pressed on the scroll diploma: a "
         "square vermilion hanko with \"学王之印\" carved in white, unevenly inked")
def stamp_gakuou(d):
    d.add('<g transform="rotate(-3 180 180)">%s</g>' % seal(d, 180, 180, 320, "学王之印",
                                                             VERMILION, seed=8))


@picture("stamp-share", 360, 360, "share stamp of the scroll diploma, tapped to share the "
         "picture: a round indigo seal with \"共有\" in white over a small brush arrow leaving "
         "a box, in a gold ring")
def stamp_share(d):
    cx, cy = 180, 180
    rim = d.linear([(0, GOLD_LIGHT), (0.5, GOLD), (1, GOLD_DEEP)])
    face = d.radial([(0, "#3A5290"), (0.75, INDIGO), (1, INDIGO_DEEP)], 0.45, 0.4, 0.6)
    d.add('<circle cx="%s" cy="%s" r="172" fill="url(#%s)"/>' % (f(cx), f(cy), rim))
    d.add('<circle cx="%s" cy="%s" r="156" fill="url(#%s)"/>' % (f(cx), f(cy), face))
    d.add('<circle cx="%s" cy="%s" r="156" fill="url(#%s)" filter="url(#%s)" opacity="0.8"/>' % (
        f(cx), f(cy), face, d.grain_filter(0.12, 9)))
    d.add('<circle cx="%s" cy="%s" r="140" fill="none" stroke="%s" stroke-width="3" '
          'opacity="0.8"/>' % (f(cx), f(cy), GOLD_LIGHT))
    # a box with an arrow leaving it: what sharing does, in brush strokes
    box = ('<path d="M118 118 L118 176 L206 176 L206 118" fill="none" stroke="%s" '
           'stroke-width="12" stroke-linecap="round" stroke-linejoin="round"/>' % WASHI)
    shaft = brush_path(line_points(162, 150, 162, 70, 16, 0), stroke_profile(16, 16, 0.2, 0.2))
    head1 = brush_path(line_points(162, 64, 136, 92, 10, 0), stroke_profile(10, 14, 0.1, 0.4))
    head2 = brush_path(line_points(162, 64, 188, 92, 10, 0), stroke_profile(10, 14, 0.1, 0.4))
    d.add('<g filter="url(#%s)">%s<g fill="%s">%s</g></g>' % (
        d.rough_filter(3, 0.08, 5), box, WASHI,
        "".join('<path d="%s"/>' % p for p in (shaft, head1, head2))))
    d.add(label(cx, 276, "共有", 84, fill=WASHI, outline=INDIGO_DEEP, outline_w=8))
