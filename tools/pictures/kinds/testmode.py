"""Pictures of the test mode: the question board and answer tiles, the circle and cross marks,
the category toggles and count button of the chooser, and the diploma with its stamps."""

import math

from art import *  # noqa: F401,F403  (the drawing vocabulary)
from registry import Kind

KIND = Kind(__file__, "GFX/interface")
picture = KIND.picture

# -- test run -------------------------------------------------------------------------------

@picture("panel_q_big", 1336, 908, "question board: black-indigo lacquer in a gold frame with "
         "corner brackets and a vermilion band for the counter (at 174 px from the top)")
def panel_q_big(d):
    w, h = d.width, d.height
    d.add(plaque(d, 0, 0, w, h, 60, "#22305A", "#0C1226", rim=18))
    d.add(asanoha(d, 30, 30, w - 60, h - 60, 52, GOLD_LIGHT, 0.05, 1.4))
    d.add(corner_flourishes(52, 52, w - 104, h - 104, 90, GOLD_LIGHT, 4))
    band = d.linear([(0, "#C8432A"), (1, "#7E1C0E")])
    d.add(rrect(w / 2 - 190, 112, 380, 110, 55, 'fill="url(#%s)" stroke="%s" '
                'stroke-width="5"' % (band, GOLD)))
    for sx in (-1, 1):
        d.add(cloud_band(w / 2 + sx * 390, 168, 300, 30, GOLD, 0.5))
    d.add('<path d="M200 %d L%d %d" stroke="%s" stroke-width="2" opacity="0.35"/>' % (
        h - 120, w - 200, h - 120, GOLD_LIGHT))


@picture("panel_a", 1021, 181, "answer tile: teal-indigo lacquer with a gold rim and side "
         "ornaments; its white answer text is drawn over the centre")
def panel_a(d):
    w, h = d.width, d.height
    d.add(plaque(d, 0, 0, w, h, 50, "#2F5A7A", "#15283E", rim=9))
    for sx in (0, 1):
        x = 52 if sx == 0 else w - 52
        d.add('<path d="M%s %s l16 -16 l16 16 l-16 16 z" fill="%s" transform="translate(-16 '
              '0)"/>' % (f(x), f(h / 2), GOLD))
        d.add('<circle cx="%s" cy="%s" r="5" fill="%s"/>' % (f(x), f(h / 2), INDIGO_DEEP))


@picture("panel_a_shadow", 1225, 397, "ink shadow of an answer tile (1021 x 181)")
def panel_a_shadow(d):
    shadow_picture(d, 1021, 181, 50, 0, 0, 18)


@picture("panel_maru", 240, 240, "circle mark of a right answer: a vermilion brush circle with "
         "a pale halo, readable on any tile")
def panel_maru(d):
    circle_mark(d)


@picture("panel_batsu", 240, 240, "cross mark of a wrong answer: an indigo-ink brush cross "
         "with a pale halo")
def panel_batsu(d):
    cross_mark(d)


# -- test chooser ---------------------------------------------------------------------------

TOGGLES = [("doushi", "動詞", 0), ("jodoushi", "助動詞", 3), ("keiyou", "形容詞", 1),
           ("joshi", "助詞", 2), ("keigo", "敬語", 4), ("tango", "単語", 5)]


def toggle(d, text, world, on):
    w, h = d.width, d.height
    rgb = WORLDS[world][2]
    size = 100 if len(text) == 2 else 84
    if on:
        top = hexc(mix(rgb, (255, 255, 255), 0.12))
        bottom = hexc(mix(rgb, (16, 10, 30), 0.62))
        d.add(plaque(d, 0, 0, w, h, 44, top, bottom, rim=9))
        d.add(corner_flourishes(24, 24, w - 48, h - 48, 28, GOLD_LIGHT, 2.5))
        d.add(label(w / 2 + 26, h / 2 + size * 0.36, text, size, fill="#FFFFFF", outline=SUMI,
                    outline_w=size * 0.15))
        d.add('<circle cx="56" cy="%s" r="26" fill="%s" stroke="%s" stroke-width="4"/>' % (
            f(h / 2), WASHI, GOLD))
        d.add('<path d="M42 %s l10 12 l20 -24" fill="none" stroke="%s" stroke-width="7" '
              'stroke-linecap="round" stroke-linejoin="round"/>' % (f(h / 2), VERMILION))
    else:
        d.add(rrect(0, 0, w, h, 44, 'fill="#A89A82"'))
        d.add(paper_rect(d, 6, 6, w - 12, h - 12, 38, "#E6DCC6", 0.26, 2 + world))
        d.add(rrect(18, 18, w - 36, h - 36, 30, 'fill="none" stroke="%s" stroke-width="3" '
                    'stroke-dasharray="12 8" opacity="0.7"' % hexc(mix(rgb, (90, 80, 70),
                                                                       0.6))))
        d.add(label(w / 2 + 26, h / 2 + size * 0.36, text, size, fill="#8C8272", outline=None))
        d.add('<circle cx="56" cy="%s" r="26" fill="none" stroke="#A89A82" '
              'stroke-width="4"/>' % f(h / 2))


for _name, _text, _world in TOGGLES:
    for _on in (True, False):
        def _mkt(text, world, on):
            return lambda d: toggle(d, text, world, on)
        KIND.add(
            "btn_%s_%s" % (_name, "on" if _on else "off"), 447, 191, "category \"%s\" %s" % (
                _text, "on: lacquer in the world colour %s, white label, checked box" %
                hexc(WORLDS[_world][2]) if _on else
                "off: faded paper, grey label, empty box"), _mkt(_text, _world, _on))


@picture("btn_doushi_shadow", 717, 465, "ink shadow of a 447 x 191 category button (all six "
         "categories, on or off)")
def btn_doushi_shadow(d):
    shadow_picture(d, 447, 191, 44, 0, 0, 22)


@picture("btn_mondaisuu", 480, 300, "count button: indigo lacquer with the heading "
         "\"問題数\" on top; the count text (6, 12, 24 or 32) is drawn over its centre")
def btn_mondaisuu(d):
    w, h = d.width, d.height
    d.add(plaque(d, 0, 0, w, h, 60, "#3A5290", "#17244A", rim=12))
    d.add(rrect(w / 2 - 140, 22, 280, 80, 40, 'fill="%s" stroke="%s" stroke-width="4"' % (
        VERMILION, GOLD)))
    d.add(label(w / 2, 80, "問題数", 56, fill=WASHI, outline=VERMILION_DEEP, outline_w=6))
    d.add(rrect(w / 2 - 120, 112, 240, 150, 30, 'fill="%s" opacity="0.55" stroke="%s" '
                'stroke-width="3"' % (INDIGO_DEEP, GOLD_LIGHT)))
    # arrows pointing outwards on both sides: a tap turns to the next length
    for sx in (-1, 1):
        x = w / 2 + sx * 186
        d.add('<path d="M%s %s l%s -22 l0 44 z" fill="%s"/>' % (
            f(x), f(h / 2 + 38), f(-sx * 24), GOLD_LIGHT))


@picture("btn_mondaisuu_shadow", 640, 460, "ink shadow of the 480 x 300 count button")
def btn_mondaisuu_shadow(d):
    shadow_picture(d, 480, 300, 60, 0, 0, 16)


# -- test diploma ---------------------------------------------------------------------------

@picture("diploma_scroll", 934, 1396, "diploma paper: a hanging scroll with wooden rollers, "
         "indigo-gold brocade mounting and a washi sheet (writing area 120 to 1240 px down)")
def diploma_scroll(d):
    w, h = d.width, d.height
    wood = d.linear([(0, "#8A5A30"), (0.5, "#5A3418"), (1, "#2E180A")])
    # brocade mounting
    bro = d.linear([(0, "#2E4274"), (1, "#18254A")])
    d.add(rrect(30, 40, w - 60, h - 80, 8, 'fill="url(#%s)"' % bro))
    d.add(asanoha(d, 30, 40, w - 60, h - 80, 30, GOLD, 0.3, 1.6))
    d.add(rrect(30, 40, w - 60, h - 80, 8, 'fill="none" stroke="%s" stroke-width="4"' % GOLD))
    # paper
    d.add(paper_rect(d, 84, 110, w - 168, h - 220, 2, WASHI, 0.2, 17))
    d.add(rrect(84, 110, w - 168, h - 220, 2, 'fill="none" stroke="%s" stroke-width="3"' %
                GOLD_DEEP))
    d.add(rrect(110, 136, w - 220, h - 272, 2, 'fill="none" stroke="%s" stroke-width="2" '
                'opacity="0.55"' % VERMILION))
    d.add(cloud_band(w / 2, 196, 560, 26, GOLD, 0.22))
    d.add(cloud_band(w / 2 + 60, h - 190, 520, 24, GOLD, 0.18))
    d.add(seal(d, w - 170, h - 200, 74, "証", VERMILION, seed=5))
    # rollers
    for y in (20, h - 52):
        d.add(rrect(10, y, w - 20, 32, 14, 'fill="url(#%s)"' % wood))
        for x in (0, w - 26):
            d.add(rrect(x, y - 6, 26, 44, 8, 'fill="%s" stroke="%s" stroke-width="2"' % (
                GOLD, GOLD_DEEP)))


@picture("diploma_mask", 1214, 2048, "reveal mask of the diploma: a gold-leaf folding-screen "
         "panel (squares of leaf, mist bands, a pine bough in ink) with a cloud-lobed right "
         "edge; opaque, it sweeps over the scroll and back and then rests over the left edge "
         "of the screen")
def diploma_mask(d):
    import random
    w, h = d.width, d.height
    edge = w - 70
    # opaque body; its right edge is a column of cloud lobes
    dd = "M0 0 L%d 0 " % edge
    lobes = 9
    for i in range(lobes):
        y0 = h * i / lobes
        y1 = h * (i + 1) / lobes
        bulge = w - (2 if i % 2 == 0 else 34)
        dd += "C%s %s %s %s %s %s " % (f(bulge), f(y0 + 20), f(bulge), f(y1 - 20), f(edge),
                                       f(y1))
    dd += "L0 %d Z" % h
    clip = d.uid("c")
    d.defs.append('<clipPath id="%s"><path d="%s"/></clipPath>' % (clip, dd))
    gold = d.linear([(0, "#E8C766"), (0.5, "#D2AC45"), (1, "#B08A26")], 0, 0, 1, 1)
    parts = ['<rect width="%d" height="%d" fill="url(#%s)"/>' % (w, h, gold)]
    # squares of gold leaf, each a little different in tone, as leaf is laid on a screen
    rnd = random.Random(7)
    leaf = 118
    for row in range(h // leaf + 1):
        for col in range(w // leaf + 1):
            tone = rnd.choice(("#F2D77E", "#E2BF5C", "#D6B04A", "#EACB6C"))
            parts.append('<rect x="%d" y="%d" width="%d" height="%d" fill="%s" opacity="0.55" '
                         'stroke="%s" stroke-width="1.5" stroke-opacity="0.35"/>' % (
                             col * leaf + (row % 2) * 9, row * leaf, leaf, leaf, tone, GOLD_DEEP))
    parts.append('<rect width="%d" height="%d" fill="url(#%s)" filter="url(#%s)" '
                 'opacity="0.5"/>' % (w, h, gold, d.paper_filter(0.2, 21, 0.05)))
    # mist bands of paler gold
    for cx, cy, ln, th in ((700, 260, 900, 90), (820, 760, 700, 70), (600, 1280, 1000, 96),
                           (860, 1820, 760, 80)):
        parts.append(cloud_band(cx, cy, ln, th, "#FFF0B8", 0.55))
    # a pine bough in ink, reaching in from the left over the lower half
    trunk = brush_path(line_points(380, 2048, 760, 1420, 30, 60), stroke_profile(30, 56, 0.05,
                                                                                  0.3, 0.5))
    branch1 = brush_path(line_points(620, 1620, 1010, 1500, 24, -30),
                         stroke_profile(24, 26, 0.05, 0.4))
    branch2 = brush_path(line_points(720, 1470, 980, 1180, 24, 30),
                         stroke_profile(24, 22, 0.05, 0.4))
    parts.append('<g fill="%s" filter="url(#%s)"><path d="%s"/><path d="%s"/><path d="%s"/>'
                 '</g>' % (WOOD_DEEP, d.rough_filter(5, 0.05, 4), trunk, branch1, branch2))
    for cx, cy, r in ((1000, 1490, 95), (960, 1180, 85), (820, 1380, 80), (700, 1560, 70)):
        for k in range(3):
            parts.append('<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="%s" opacity="0.92"/>' %
                         (f(cx - r * 0.6 + k * r * 0.6), f(cy - k % 2 * 18), f(r * 0.62),
                          f(r * 0.32), ("#2F5A3A", "#3E6E46", "#24482E")[k]))
    parts.append(gold_flecks(0, 0, edge, h, 160, 33, "#FFF0B8", 0.7, (5, 16)))
    d.add('<g clip-path="url(#%s)">%s</g>' % (clip, "".join(parts)))
    d.add('<path d="%s" fill="none" stroke="%s" stroke-width="7"/>' % (dd, GOLD_DEEP))


def verdict_stamp(d, text, colour, seed):
    w, h = d.width, d.height
    fid = d.stamp_filter(seed)
    n = len(text)
    size = 190 if n == 2 else 136
    step = size * 1.04
    top = (h - n * step) / 2 - size * 0.06
    d.add('<g filter="url(#%s)" fill="none" stroke="%s">'
          '<rect x="12" y="12" width="%d" height="%d" rx="26" stroke-width="16"/>'
          '<rect x="36" y="36" width="%d" height="%d" rx="14" stroke-width="5"/></g>' % (
              fid, colour, w - 24, h - 24, w - 72, h - 72))
    d.add('<g filter="url(#%s)">%s</g>' % (fid, vertical_label(w / 2, top, text, size, colour,
                                                               step, bold=size * 0.06)))


@picture("stamp_goukaku", 287, 531, "pass stamp: a tall vermilion seal \"合格\"")
def stamp_goukaku(d):
    verdict_stamp(d, "合格", VERMILION, 4)


@picture("stamp_fugoukaku", 287, 531, "fail stamp: a tall indigo-ink seal \"不合格\"")
def stamp_fugoukaku(d):
    verdict_stamp(d, "不合格", "#22408E", 6)
