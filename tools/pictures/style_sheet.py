#!/usr/bin/env python3
"""Draws docs/style.png, the sheet of the shared pieces that docs/style.md describes: palette,
world colours, line weights, textures and patterns, a button with its shadow in its three
states, and the three fonts.

    python3 tools/pictures/style_sheet.py build/resources docs/style.png

The built pictures are taken from the resource folder (build first), so the sheet shows
exactly what the app ships.
"""

import base64
import os
import struct
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import art  # noqa: E402
from art import (GOLD, GOLD_DEEP, GOLD_LIGHT, INDIGO, INDIGO_DEEP, SUMI, SUMI_SOFT,  # noqa: E402
                 VERMILION, VERMILION_DEEP, WASHI, WASHI_DEEP, WOOD, WORLDS, f, hexc)

W, H = 1600, 2240


def png_size(path):
    with open(path, "rb") as fh:
        head = fh.read(24)
    return struct.unpack(">II", head[16:24])


def image(resources, name, x, y, scale=1.0, opacity=1.0):
    path = os.path.join(resources, "GFX", "interface", name + ".png")
    if not os.path.exists(path):
        sys.exit("style_sheet: %s is not built; build the resources first" % path)
    w, h = png_size(path)
    with open(path, "rb") as fh:
        data = base64.b64encode(fh.read()).decode("ascii")
    return ('<image x="%s" y="%s" width="%s" height="%s" opacity="%s" '
            'href="data:image/png;base64,%s"/>' % (f(x), f(y), f(w * scale), f(h * scale),
                                                   f(opacity), data)), (w * scale, h * scale)


def text(x, y, s, size=26, fill=SUMI, font=art.UI_FONT, weight=400, anchor="start"):
    return ('<text x="%s" y="%s" font-family="%s" font-weight="%d" font-size="%s" fill="%s" '
            'text-anchor="%s">%s</text>' % (f(x), f(y), font, weight, f(size), fill, anchor, s))


def heading(y, s):
    return (text(60, y, s, 40, VERMILION_DEEP, art.LABEL_FONT, 600) +
            '<path d="M60 %s L%d %s" stroke="%s" stroke-width="3"/>' % (f(y + 14), W - 60,
                                                                      f(y + 14), GOLD))


def main(argv):
    if len(argv) != 3:
        sys.exit("usage: style_sheet.py RESOURCE_DIR OUT.png")
    resources, out = argv[1], argv[2]
    d = art.Doc(W, H, "style sheet")
    d.add('<rect width="%d" height="%d" fill="%s"/>' % (W, H, WASHI))
    d.add(text(W / 2, 90, "絵の決まり  Style sheet", 64, SUMI, art.LABEL_FONT, 600, "middle"))

    # palette
    d.add(heading(170, "Palette"))
    palette = [("washi", WASHI), ("washi deep", WASHI_DEEP), ("sumi", SUMI),
               ("sumi soft", SUMI_SOFT), ("vermilion", VERMILION),
               ("vermilion deep", VERMILION_DEEP), ("gold light", GOLD_LIGHT), ("gold", GOLD),
               ("gold deep", GOLD_DEEP), ("indigo", INDIGO), ("indigo deep", INDIGO_DEEP)]
    for i, (name, colour) in enumerate(palette):
        x = 60 + (i % 6) * 250
        y = 210 + (i // 6) * 150
        d.add(art.rrect(x, y, 220, 80, 12, 'fill="%s" stroke="%s" stroke-width="2"' % (
            colour, SUMI_SOFT)))
        d.add(text(x, y + 108, name, 22, weight=700))
        d.add(text(x, y + 134, colour, 22))
    d.add(heading(540, "World colours (scrolls, category buttons)"))
    for i, (colour, key, rgb) in enumerate(WORLDS):
        x = 60 + i * 250
        d.add(art.rrect(x, 580, 220, 80, 12, 'fill="%s" stroke="%s" stroke-width="2"' % (
            hexc(rgb), SUMI_SOFT)))
        d.add(text(x, 690, "%d %s" % (i + 1, colour), 22, weight=700))
        d.add(text(x, 718, "%s %s" % (key, hexc(rgb)), 22))

    # line weights
    d.add(heading(800, "Line weights"))
    rows = [("gold rim: 4.5 % of the short side (6 to 18 px)", 12, GOLD),
            ("inner gold line: 2.5 px", 2.5, GOLD_LIGHT),
            ("corner brackets: 2.5 to 4 px", 3.5, GOLD_DEEP),
            ("label outline: 14 % of the font size, sumi", 10, SUMI)]
    for i, (name, weight, colour) in enumerate(rows):
        y = 860 + i * 50
        d.add('<path d="M60 %s L460 %s" stroke="%s" stroke-width="%s" stroke-linecap="round"/>'
              % (f(y), f(y), colour, f(weight)))
        d.add(text(500, y + 9, name, 24))
    pts = art.line_points(900, 900, 1500, 880, 30, 10)
    d.add('<path d="%s" fill="%s" filter="url(#%s)"/>' % (
        art.brush_path(pts, art.stroke_profile(30, 30)), SUMI, d.rough_filter(3, 0.06, 2)))
    d.add(text(900, 960, "brush stroke: pressed in, held, lifted off (18 to 34 px)", 22))
    d.add(art.seal(d, 1000, 1030, 80, "朱", VERMILION, seed=3))
    d.add(text(1060, 1040, "seal: vermilion, rough edge", 22))

    # textures
    d.add(heading(1120, "Textures and patterns"))
    d.add(art.rrect(50, 1150, 280, 200, 18, 'fill="%s"' % WOOD))
    d.add(art.paper_rect(d, 60, 1160, 260, 180, 14, WASHI, 0.22, 6))
    d.add(text(60, 1370, "washi (paper filter)", 22))
    d.add(art.plaque(d, 360, 1160, 260, 180, 30, "#3A5290", "#17244A", rim=10))
    d.add(text(360, 1370, "lacquer plaque", 22))
    d.add(art.rrect(660, 1160, 260, 180, 14, 'fill="%s"' % INDIGO))
    d.add(art.seigaiha(d, 660, 1160, 260, 180, 30, GOLD, 0.8, 2, INDIGO))
    d.add(text(660, 1370, "seigaiha waves", 22))
    d.add(art.rrect(960, 1160, 260, 180, 14, 'fill="%s"' % VERMILION_DEEP))
    d.add(art.asanoha(d, 960, 1160, 260, 180, 30, GOLD_LIGHT, 0.5, 1.5))
    d.add(text(960, 1370, "asanoha (hemp leaf)", 22))
    d.add(art.rrect(1260, 1160, 280, 180, 14, 'fill="%s"' % INDIGO_DEEP))
    d.add(art.cloud_band(1400, 1230, 240, 40, GOLD, 0.9))
    d.add(art.gold_flecks(1270, 1270, 260, 60, 30, 4, GOLD_LIGHT, 0.8, (4, 10)))
    d.add(text(1260, 1370, "gold mist, gold leaf", 22))

    # button states
    d.add(heading(1450, "A button and its shadow: normal, pressed, hidden"))
    bw, bh = 741, 242
    scale = 0.5
    for i, (state, pressed, hidden) in enumerate((("normal", 1.0, False),
                                                  ("pressed: 95 %", 0.95, False),
                                                  ("hidden: alpha 0", 1.0, True))):
        cx = 60 + 250 + i * 500
        cy = 1640
        sh, (sw, shh) = image(resources, "btn_learn_shadow", 0, 0, scale)
        if not hidden:
            d.add('<g transform="translate(%s %s)">%s</g>' % (f(cx - sw / 2), f(cy - shh / 2 + 12),
                                                        sh))
        if hidden:
            d.add(art.rrect(cx - bw * scale / 2, cy - bh * scale / 2, bw * scale, bh * scale,
                            30, 'fill="none" stroke="%s" stroke-width="3" '
                            'stroke-dasharray="12 8"' % SUMI_SOFT))
        else:
            s = scale * pressed
            btn, (w, h) = image(resources, "btn_learn", 0, 0, s)
            d.add('<g transform="translate(%s %s)">%s</g>' % (f(cx - w / 2), f(cy - h / 2), btn))
        d.add(text(cx, 1790, state, 24, anchor="middle"))
    d.add(text(60, 1840, "The shadow is its own picture, 160 px larger, centred 24 units below "
               "the button; pressing leaves it in place.", 22))

    # fonts
    d.add(heading(1920, "Fonts"))
    d.add(text(60, 1990, "Jiyucho.ttf = Klee One SemiBold: 獲得証書  動詞国  合格  4/6", 40,
               SUMI, "Klee One", 600))
    d.add(text(60, 2060, "system font = BIZ UDPGothic Regular: 以下のスロットからセーブファイルを選択",
               36, SUMI, "BIZ UDPGothic", 400))
    d.add(text(60, 2130, "bold system font = BIZ UDPGothic Bold: 冒険での正解数：12", 36, SUMI,
               "BIZ UDPGothic", 700))
    d.add(text(60, 2195, "Labels inside pictures: Klee One 600, white with a sumi outline; "
               "gold for small sub-labels.", 22))

    with tempfile.NamedTemporaryFile("w", suffix=".svg", delete=False, encoding="utf-8") as tmp:
        tmp.write(d.render())
        svg = tmp.name
    try:
        subprocess.run(["rsvg-convert", "--format=png", "--output", out, svg], check=True)
    finally:
        os.remove(svg)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
