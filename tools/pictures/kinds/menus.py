"""Pictures of the shell screens: the shared backgrounds, the save slots, the mode menu, user
creation, settings and statistics, and the decorations the menus share."""

import math

from art import *  # noqa: F401,F403  (the drawing vocabulary)
from registry import Kind

KIND = Kind(__file__, "GFX/interface")
picture = KIND.picture

def night_background(d, top, mid, bottom, seed, sun=None):
    w, h = d.width, d.height
    g = d.linear([(0, top), (0.55, mid), (1, bottom)])
    d.add('<rect width="%d" height="%d" fill="url(#%s)"/>' % (w, h, g))
    d.add('<rect width="%d" height="%d" fill="url(#%s)" filter="url(#%s)" opacity="0.55"/>' % (
        w, h, g, d.paper_filter(0.16, seed, 0.025)))
    if sun:
        sx, sy, sr, sc = sun
        halo = d.radial([(0, sc, 0.55), (0.45, sc, 0.18), (1, sc, 0)])
        d.add('<circle cx="%s" cy="%s" r="%s" fill="url(#%s)"/>' % (f(sx), f(sy), f(sr * 3.2),
                                                                   halo))
        d.add('<circle cx="%s" cy="%s" r="%s" fill="%s" opacity="0.9"/>' % (f(sx), f(sy), f(sr),
                                                                          sc))
    # distant mountains in layered ink wash
    for k, (base, amp, col, op) in enumerate(((0.70, 150, "#2D3E6E", 0.55),
                                              (0.78, 120, "#1D2A50", 0.7),
                                              (0.86, 90, "#131D3A", 0.85))):
        pts = []
        n = 14
        for i in range(n + 1):
            x = w * i / n
            y = h * base - amp * (0.55 + 0.45 * math.sin(i * 1.7 + k * 2.1 + seed)) * \
                (0.6 + 0.4 * math.cos(i * 0.9 + k))
            pts.append((x, y))
        dd = "M0 %d L" % h + " L".join("%s %s" % (f(x), f(y)) for x, y in pts) + \
             " L%d %d Z" % (w, h)
        d.add('<path d="%s" fill="%s" opacity="%s" filter="url(#%s)"/>' % (
            dd, col, f(op), d.rough_filter(10, 0.01, seed + k)))
    d.add(seigaiha(d, 0, h * 0.86, w, h * 0.14, 64, GOLD, 0.3, 2.2, "#151D3A"))
    for i, (cy, ln, th, op) in enumerate(((0.16, 900, 60, 0.16), (0.33, 1100, 48, 0.12),
                                          (0.52, 800, 54, 0.10), (0.74, 1000, 44, 0.14))):
        cx = w * (0.3 + 0.45 * ((i * 37 + seed) % 10) / 10)
        d.add(cloud_band(cx, h * cy, ln, th, "#8FA3D6", op * 1.4, GOLD))
    d.add(gold_flecks(0, 0, w, h * 0.9, 90, seed, "#F6DE8E", 0.7, (4, 12)))
    vig = d.radial([(0, "#000000", 0), (0.7, "#000000", 0), (1, "#000000", 0.45)], r=0.75)
    d.add('<rect width="%d" height="%d" fill="url(#%s)"/>' % (w, h, vig))


# -- backgrounds ----------------------------------------------------------------------------

@picture("back_gradchoose", 1536, 2048,
         "shared screen background: indigo night over ink-wash mountains, gold mist bands, "
         "gold-leaf flecks, seigaiha waves at the foot; layouts may stretch it vertically")
def back_gradchoose(d):
    # no moon: layouts stretch this picture vertically, and a disc would turn oval
    night_background(d, "#0C1230", "#23305E", "#3A2350", 11)


@picture("back_gradmenu", 1536, 2048,
         "menu background: dawn sky from indigo to vermilion with a rising sun and mountains")
def back_gradmenu(d):
    night_background(d, "#1A1D44", "#7A2E3E", "#C8582E", 23,
                     sun=(768, 1180, 190, "#FFD08A"))


# -- save-slot screen ---------------------------------------------------------------------

def user_panel(d, new):
    w, h = d.width, d.height
    if new:
        d.add(plaque(d, 0, 0, w, h, 48, "#2E3F6E", "#141E3C", rim=12))
        d.add(rrect(34, 34, w - 68, h - 68, 30, 'fill="none" stroke="%s" stroke-width="4" '
                    'stroke-dasharray="26 16" opacity="0.8"' % GOLD_LIGHT))
        # brush plus on the left: an empty slot waits for a name
        for pts in (line_points(96, h / 2, 196, h / 2, 20, 3),
                    line_points(146, h / 2 - 52, 146, h / 2 + 52, 20, -2)):
            d.add('<path d="%s" fill="%s" filter="url(#%s)"/>' % (
                brush_path(pts, stroke_profile(20, 22)), GOLD_LIGHT, d.rough_filter(3, 0.08, 5)))
    else:
        d.add(plaque(d, 0, 0, w, h, 48, "#C0412A", "#7A1A0E", rim=12))
        d.add(asanoha(d, 24, 24, w - 48, h - 48, 40, GOLD_LIGHT, 0.10, 1.4))
        d.add(corner_flourishes(40, 40, w - 80, h - 80, 44, GOLD_LIGHT, 3))
        d.add(plum_crest(118, h / 2, 58))


def plum_crest(cx, cy, r):
    """Ume-mon, the plum-blossom crest, in gold: five round petals about a ringed centre."""
    out = ['<circle cx="%s" cy="%s" r="%s" fill="%s" stroke="%s" stroke-width="3"/>' % (
        f(cx), f(cy), f(r), VERMILION_DEEP, GOLD_LIGHT)]
    for i in range(5):
        a = math.radians(-90 + i * 72)
        out.append('<circle cx="%s" cy="%s" r="%s" fill="%s"/>' % (
            f(cx + r * 0.45 * math.cos(a)), f(cy + r * 0.45 * math.sin(a)), f(r * 0.3), GOLD))
    out.append('<circle cx="%s" cy="%s" r="%s" fill="%s" stroke="%s" stroke-width="3"/>' % (
        f(cx), f(cy), f(r * 0.2), VERMILION_DEEP, GOLD_LIGHT))
    for i in range(5):
        a = math.radians(-54 + i * 72)
        out.append('<circle cx="%s" cy="%s" r="3" fill="%s"/>' % (
            f(cx + r * 0.3 * math.cos(a)), f(cy + r * 0.3 * math.sin(a)), GOLD_LIGHT))
    return "".join(out)


@picture("panel_user", 1021, 331, "used save slot: vermilion lacquer panel with hemp-leaf "
         "gold pattern and a plum-blossom crest; the white user name is drawn over its centre")
def panel_user(d):
    user_panel(d, False)


@picture("panel_user_new", 1021, 331, "empty save slot: indigo lacquer panel with a dashed "
         "gold inner line and a brush plus; \"新規登録\" is drawn over its centre")
def panel_user_new(d):
    user_panel(d, True)


@picture("panel_user_shadow", 1183, 491, "ink shadow of a save-slot panel (1021 x 331)")
def panel_user_shadow(d):
    shadow_picture(d, 1021, 331, 48, 0, 0, 16)


@picture("btn_delete", 434, 217, "button \"削除\" (delete): dark ink lacquer with a "
         "vermilion brush slash")
def btn_delete(d):
    button_face(d, 434, 217, "sumi", "削除", 92, text_dx=18,
                icon='<path d="%s" fill="%s" opacity="0.9"/>' % (
                    brush_path(line_points(46, 160, 118, 52, 18, 6), stroke_profile(18, 26)),
                    VERMILION))


@picture("btn_cancel", 434, 217, "button \"キャンセル\" (leave delete mode): indigo lacquer")
def btn_cancel(d):
    button_face(d, 434, 217, "indigo", "キャンセル", 70)


@picture("btn_edit", 434, 217, "button \"編集\" (edit): wood lacquer with a brush icon")
def btn_edit(d):
    icon = ('<g transform="rotate(-40 82 110)"><rect x="70" y="50" width="24" height="86" '
            'rx="6" fill="%s"/><rect x="70" y="118" width="24" height="16" fill="%s"/>'
            '<path d="M70 134 Q82 176 94 134 Z" fill="%s"/></g>' % (
                WOOD_DEEP, GOLD, SUMI))
    button_face(d, 434, 217, "wood", "編集", 92, icon=icon, text_dx=22)


@picture("btn_edit_shadow", 594, 379, "ink shadow of a 434 x 217 button")
def btn_edit_shadow(d):
    shadow_picture(d, 434, 217, 60, 0, 0, 14)


def scroll_icon(d, rgb):
    """A rolled makimono lying on the diagonal: world-coloured silk, gold brocade band,
    wooden rollers with gold knobs and a tied cord."""
    w, h = d.width, d.height
    body = hexc(rgb)
    dark = hexc(mix(rgb, (20, 10, 20), 0.55))
    light = hexc(mix(rgb, (255, 255, 255), 0.45))
    g = d.linear([(0, light), (0.35, body), (1, dark)], 0, 0, 0, 1)
    L, R = 150, 44    # length and diameter of the roll
    parts = []
    parts.append('<rect x="%s" y="%s" width="%s" height="%s" rx="10" fill="url(#%s)"/>' % (
        f(-L / 2), f(-R / 2), f(L), f(R), g))
    parts.append('<rect x="%s" y="%s" width="%s" height="%s" rx="10" fill="url(#%s)" '
                 'filter="url(#%s)" opacity="0.8"/>' % (f(-L / 2), f(-R / 2), f(L), f(R), g,
                                                      d.grain_filter(0.14, 9)))
    # brocade band and its pattern
    parts.append('<rect x="%s" y="%s" width="%s" height="%s" fill="%s" opacity="0.92"/>' % (
        f(-L / 2 + 14), f(-R / 2), f(26), f(R), GOLD))
    for i in range(3):
        parts.append('<circle cx="%s" cy="%s" r="4" fill="%s"/>' % (
            f(-L / 2 + 27), f(-R / 2 + 9 + i * 13), dark))
    # rolled edge showing the paper inside
    parts.append('<ellipse cx="%s" cy="0" rx="8" ry="%s" fill="%s" stroke="%s" '
                 'stroke-width="2"/>' % (f(L / 2), f(R / 2), WASHI, dark))
    parts.append('<ellipse cx="%s" cy="0" rx="4" ry="%s" fill="none" stroke="%s" '
                 'stroke-width="1.5"/>' % (f(L / 2), f(R / 3.2), WASHI_DEEP))
    # roller ends
    for sx in (-1, 1):
        x0 = sx * (L / 2 + 6)
        parts.append('<rect x="%s" y="-10" width="14" height="20" rx="3" fill="%s"/>' % (
            f(x0 - 7), WOOD_DEEP))
        parts.append('<circle cx="%s" cy="0" r="11" fill="%s" stroke="%s" stroke-width="2"/>'
                     % (f(x0 + sx * 8), GOLD, GOLD_DEEP))
        parts.append('<circle cx="%s" cy="-3" r="4" fill="%s"/>' % (f(x0 + sx * 8),
                                                                   GOLD_LIGHT))
    # cord with tassel
    parts.append('<path d="M12 %s C 18 %s, 2 %s, 10 %s" fill="none" stroke="%s" '
                 'stroke-width="4" stroke-linecap="round"/>' % (
                     f(-R / 2), f(R / 2 + 10), f(R / 2 + 22), f(R / 2 + 40), GOLD_LIGHT))
    parts.append('<path d="M10 %s l-6 20 l12 0 z" fill="%s"/>' % (f(R / 2 + 38), GOLD))
    parts.append('<rect x="%s" y="%s" width="%s" height="%s" rx="10" fill="none" '
                 'stroke="%s" stroke-width="3"/>' % (f(-L / 2), f(-R / 2), f(L), f(R), SUMI))
    d.add('<g transform="translate(%s %s) rotate(-52)">%s</g>' % (
        f(w / 2), f(h / 2 - 4), "".join(parts)))


for _colour, _key, _rgb in WORLDS:
    def _make(rgb):
        return lambda d: scroll_icon(d, rgb)
    KIND.add(
        "scroll_" + _colour, 160, 195, "scroll of world %s (%s): a rolled scroll in the world colour %s with gold "
        "brocade and rollers" % (_colour, _key, hexc(_rgb)), _make(_rgb))


@picture("scroll_shadow", 253, 270, "ink shadow of a scroll icon (160 x 195)")
def scroll_shadow(d):
    s = ('<g transform="translate(%s %s) rotate(-52)"><rect x="-88" y="-24" width="176" '
         'height="48" rx="14"/></g>' % (f(d.width / 2), f(d.height / 2)))
    d.add(shadow(d, s, 10))


# -- mode menu ----------------------------------------------------------------------------

@picture("panel_userdisp", 1483, 847, "mode-menu user board: indigo lacquer with a vermilion "
         "name band at the top, a wooden rack of six scroll niches and gold waves below")
def panel_userdisp(d):
    w, h = d.width, d.height
    d.add(plaque(d, 0, 0, w, h, 56, "#2B3D6C", "#101A34", rim=16))
    d.add(asanoha(d, 30, 30, w - 60, h - 60, 46, GOLD_LIGHT, 0.07, 1.4))
    d.add(corner_flourishes(48, 48, w - 96, h - 96, 70, GOLD_LIGHT, 3.5))
    # name band
    band = d.linear([(0, "#D24A2C"), (1, "#8E2010")])
    d.add(rrect(120, 70, w - 240, 220, 36, 'fill="url(#%s)" stroke="%s" stroke-width="5"' % (
        band, GOLD)))
    d.add(rrect(120, 70, w - 240, 220, 36, 'fill="url(#%s)" filter="url(#%s)" opacity="0.7"' %
                (band, d.grain_filter(0.12, 3))))
    d.add(rrect(138, 88, w - 276, 184, 26, 'fill="none" stroke="%s" stroke-width="2.5" '
                'opacity="0.7"' % GOLD_LIGHT))
    # the rack: a wooden shelf with six niches, one per world, in world order
    shelf_y = 600
    wood = d.linear([(0, "#8A5A30"), (1, WOOD_DEEP)])
    d.add(rrect(110, shelf_y, w - 220, 46, 10, 'fill="url(#%s)"' % wood))
    d.add(rrect(110, shelf_y, w - 220, 46, 10, 'fill="url(#%s)" filter="url(#%s)"' % (
        wood, d.grain_filter(0.2, 6))))
    for i, (colour, key, rgb) in enumerate(WORLDS):
        cx = 110 + (w - 220) * (i + 0.5) / 6
        niche = d.linear([(0, "#0B1226"), (1, "#1C2A52")])
        d.add(rrect(cx - 90, 340, 180, 250, 24, 'fill="url(#%s)" stroke="%s" '
                    'stroke-width="3" opacity="0.95"' % (niche, GOLD_DEEP)))
        d.add('<circle cx="%s" cy="%s" r="12" fill="%s" stroke="%s" stroke-width="3"/>' % (
            f(cx), f(shelf_y + 23), hexc(rgb), GOLD_LIGHT))
    d.add(rrect(110, shelf_y + 46, w - 220, 12, 6, 'fill="#000" opacity="0.35"'))
    wave_clip = d.uid("c")
    d.defs.append('<clipPath id="%s">%s</clipPath>' % (wave_clip, rrect(60, 690, w - 120, 110,
                                                                        30)))
    d.add('<g clip-path="url(#%s)">%s</g>' % (wave_clip, seigaiha(d, 60, 690, w - 120, 110, 40,
                                                                  GOLD, 0.45, 2, "#101A34")))
    d.add(gold_flecks(60, 690, w - 120, 110, 30, 5, GOLD_LIGHT, 0.6, (3, 9)))


def menu_icon_button(d, style, text, icon):
    w, h = d.width, d.height
    button_face(d, w, h, style, "", 10, r=46, icon=icon)
    d.add(label(w / 2, h - 34, text, 44, fill="#FFFFFF", outline=SUMI, outline_w=7))


@picture("btn_learn", 741, 242, "button \"学習\" (study): matcha lacquer with an open book")
def btn_learn(d):
    book = ('<g transform="translate(140 121)">'
            '<path d="M-70 -42 Q-35 -58 0 -40 L0 48 Q-35 30 -70 44 Z" fill="%s" stroke="%s" '
            'stroke-width="4"/>'
            '<path d="M70 -42 Q35 -58 0 -40 L0 48 Q35 30 70 44 Z" fill="%s" stroke="%s" '
            'stroke-width="4"/>'
            '<path d="M-58 -20 Q-30 -32 -10 -22 M-58 0 Q-30 -12 -10 -2 M-58 20 Q-30 8 -10 18 '
            'M58 -20 Q30 -32 10 -22 M58 0 Q30 -12 10 -2" fill="none" stroke="%s" '
            'stroke-width="3"/></g>' % (WASHI, SUMI, WASHI_DEEP, SUMI, SUMI_SOFT))
    button_face(d, 741, 242, "matcha", "学習", 120, icon=book, text_dx=70)


@picture("btn_learn_shadow", 901, 402, "ink shadow of a 741 x 242 button (学習, テスト)")
def btn_learn_shadow(d):
    shadow_picture(d, 741, 242, 60, 0, 0, 16)


@picture("btn_test", 741, 241, "button \"テスト\" (test): indigo lacquer with a brush and "
         "an answer sheet")
def btn_test(d):
    sheet = ('<g transform="translate(140 120) rotate(-8)">'
             '<rect x="-52" y="-66" width="104" height="132" rx="6" fill="%s" stroke="%s" '
             'stroke-width="4"/>'
             '<circle cx="-22" cy="-30" r="16" fill="none" stroke="%s" stroke-width="6"/>'
             '<path d="M6 -34 L40 -34 M-36 6 L40 6 M-36 32 L40 32" stroke="%s" '
             'stroke-width="5" stroke-linecap="round"/></g>'
             '<g transform="translate(196 110) rotate(35)"><rect x="-9" y="-70" width="18" '
             'height="100" rx="5" fill="%s"/><rect x="-9" y="12" width="18" height="12" '
             'fill="%s"/><path d="M-9 24 Q0 64 9 24 Z" fill="%s"/></g>' % (
                 WASHI, SUMI, VERMILION, SUMI_SOFT, WOOD_DEEP, GOLD, SUMI))
    button_face(d, 741, 241, "indigo", "テスト", 112, icon=sheet, text_dx=70)


@picture("btn_adventure", 741, 435, "button \"冒険\" (story adventure): vermilion lacquer "
         "frame around a painted landscape with a torii, mountains and the sun")
def btn_adventure(d):
    w, h = 741, 435
    d.add(plaque(d, 0, 0, w, h, 60, "#E4502F", "#9E2412", rim=14))
    # the painting
    px, py, pw, ph = 40, 36, w - 80, 250
    sky = d.linear([(0, "#F7E2B0"), (1, "#E9A66A")])
    clip = d.uid("c")
    d.defs.append('<clipPath id="%s">%s</clipPath>' % (clip, rrect(px, py, pw, ph, 34)))
    scene = ['<rect x="%d" y="%d" width="%d" height="%d" fill="url(#%s)"/>' % (px, py, pw, ph,
                                                                             sky)]
    scene.append('<circle cx="520" cy="120" r="50" fill="%s"/>' % VERMILION)
    scene.append('<path d="M40 260 L170 130 L230 180 L330 90 L450 200 L520 160 L701 270 '
                 'L701 290 L40 290 Z" fill="%s" opacity="0.75" filter="url(#%s)"/>' % (
                     INDIGO, d.rough_filter(6, 0.03, 3)))
    scene.append('<path d="M330 90 L300 122 L318 118 L330 130 L344 116 L362 124 Z" '
                 'fill="%s"/>' % WASHI)
    scene.append('<path d="M40 290 L40 240 Q200 210 360 250 Q520 290 701 236 L701 290 Z" '
                 'fill="%s"/>' % INDIGO_DEEP)
    scene.append(cloud_band(250, 150, 300, 26, WASHI, 0.75))
    # torii
    t = ('<g transform="translate(170 176)" fill="%s">'
         '<rect x="-58" y="-6" width="116" height="12"/>'
         '<path d="M-72 -26 Q0 -40 72 -26 L68 -16 Q0 -28 -68 -16 Z"/>'
         '<rect x="-44" y="-18" width="11" height="90"/><rect x="33" y="-18" width="11" '
         'height="90"/><rect x="-5" y="-18" width="10" height="14"/></g>' % VERMILION_DEEP)
    scene.append(t)
    d.add('<g clip-path="url(#%s)">%s</g>' % (clip, "".join(scene)))
    d.add(rrect(px, py, pw, ph, 34, 'fill="none" stroke="%s" stroke-width="6"' % GOLD))
    d.add(corner_flourishes(24, 24, w - 48, h - 48, 50, GOLD_LIGHT, 3))
    d.add(label(w / 2, 395, "冒険", 118))


@picture("btn_adventure_shadow", 903, 593, "ink shadow of the 741 x 435 adventure button")
def btn_adventure_shadow(d):
    shadow_picture(d, 741, 435, 60, 0, 0, 16)


def gear_icon(cx, cy, r, colour):
    pts = []
    for i in range(48):
        a = i / 48 * 2 * math.pi
        rr = r if (i // 3) % 2 == 0 else r * 0.8
        pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    dd = "M" + " L".join("%s %s" % (f(x), f(y)) for x, y in pts) + " Z"
    return ('<path d="%s" fill="%s" stroke="%s" stroke-width="3"/>'
            '<circle cx="%s" cy="%s" r="%s" fill="%s" stroke="%s" stroke-width="3"/>' % (
                dd, colour, SUMI, f(cx), f(cy), f(r * 0.38), INDIGO_DEEP, SUMI))


@picture("btn_about", 224, 198, "small button \"設定\" (settings): indigo lacquer with a gold "
         "gear crest")
def btn_about(d):
    menu_icon_button(d, "indigo", "設定", gear_icon(112, 80, 44, GOLD_LIGHT))


def chart_icon(cx, cy):
    bars = ""
    for i, hgt in enumerate((34, 58, 46, 80)):
        bars += '<rect x="%s" y="%s" width="18" height="%s" rx="3" fill="%s"/>' % (
            f(cx - 48 + i * 25), f(cy + 40 - hgt), f(hgt), (GOLD_LIGHT, WASHI)[i % 2])
    return bars + ('<path d="M%s %s L%s %s" stroke="%s" stroke-width="4" '
                   'stroke-linecap="round"/>' % (f(cx - 56), f(cy + 42), f(cx + 56),
                                                 f(cy + 42), WASHI))


@picture("btn_stats", 224, 198, "small button \"記録\" (statistics): matcha lacquer with a "
         "bar chart")
def btn_stats(d):
    menu_icon_button(d, "matcha", "記録", chart_icon(112, 66))


@picture("btn_back", 223, 217, "back button: a round vermilion seal with a white brush "
         "arrow and \"戻る\"")
def btn_back(d):
    w, h = 223, 217
    rim = d.linear([(0, GOLD_LIGHT), (0.5, GOLD), (1, GOLD_DEEP)])
    face = d.radial([(0, "#EE6A44"), (0.7, VERMILION), (1, VERMILION_DEEP)], 0.45, 0.4, 0.6)
    d.add('<ellipse cx="111.5" cy="108.5" rx="108" ry="105" fill="url(#%s)"/>' % rim)
    d.add('<ellipse cx="111.5" cy="108.5" rx="96" ry="93" fill="url(#%s)"/>' % face)
    d.add('<ellipse cx="111.5" cy="108.5" rx="96" ry="93" fill="url(#%s)" filter="url(#%s)" '
          'opacity="0.8"/>' % (face, d.grain_filter(0.12, 4)))
    d.add('<ellipse cx="111.5" cy="108.5" rx="84" ry="81" fill="none" stroke="%s" '
          'stroke-width="2.5" opacity="0.8"/>' % GOLD_LIGHT)
    arrow = brush_path(line_points(160, 84, 66, 84, 22, -4), stroke_profile(22, 22, 0.1, 0.3))
    head1 = brush_path(line_points(68, 84, 104, 50, 12, 0), stroke_profile(12, 18, 0.1, 0.4))
    head2 = brush_path(line_points(68, 84, 104, 118, 12, 0), stroke_profile(12, 18, 0.1, 0.4))
    d.add('<g fill="%s" filter="url(#%s)">' % (WASHI, d.rough_filter(3, 0.08, 2)) +
          ''.join('<path d="%s"/>' % p for p in (arrow, head1, head2)) + '</g>')
    d.add(label(111.5, 170, "戻る", 40, fill=WASHI, outline=VERMILION_DEEP, outline_w=6))


@picture("btn_back_shadow", 439, 328, "ink shadow of the back button; its silhouette sits "
         "24 px above the picture's centre, since the layouts centre it about 48 below the "
         "button")
def btn_back_shadow(d):
    shadow_picture(d, 215, 209, 0, 0, -24, 12, shape="circle")


def mace_drawing(d):
    """A kanabo, the studded iron club of an oni, lying on the diagonal."""
    w, h = d.width, d.height
    body = d.linear([(0, "#6A6A72"), (0.45, "#3A3A42"), (1, "#18181E")])
    parts = ['<path d="M-300 -16 L-60 -26 Q200 -70 300 -62 Q320 0 300 62 Q200 70 -60 26 '
             'L-300 16 Z" fill="url(#%s)" stroke="%s" stroke-width="5"/>' % (body, SUMI)]
    for i in range(7):
        x = -30 + i * 44
        rad = 26 + i * 5
        for sgn in (-1, 0, 1):
            parts.append('<circle cx="%s" cy="%s" r="10" fill="%s" stroke="%s" '
                         'stroke-width="2"/>' % (f(x), f(sgn * rad * 0.75), GOLD, GOLD_DEEP))
            parts.append('<circle cx="%s" cy="%s" r="3.5" fill="%s"/>' % (
                f(x - 3), f(sgn * rad * 0.75 - 3), GOLD_LIGHT))
    for x, half in ((-70, 27), (300, 62)):
        parts.append('<rect x="%s" y="%s" width="14" height="%s" rx="4" fill="%s" stroke="%s" '
                     'stroke-width="2"/>' % (f(x - 7), f(-half - 2), f(2 * half + 4), "#8A8A94",
                                              SUMI))
    parts.append('<path d="M-60 -18 Q120 -50 290 -50" fill="none" stroke="#FFFFFF" '
                 'stroke-width="5" opacity="0.25" stroke-linecap="round"/>')
    parts.append('<rect x="-310" y="-20" width="120" height="40" rx="8" fill="%s"/>' % WOOD)
    for i in range(5):
        parts.append('<path d="M%s -20 L%s 20" stroke="%s" stroke-width="7"/>' % (
            f(-300 + i * 24), f(-288 + i * 24), VERMILION_DEEP))
    parts.append('<circle cx="-322" cy="0" r="16" fill="%s" stroke="%s" stroke-width="3"/>' % (
        GOLD, GOLD_DEEP))
    d.add('<g transform="translate(%s %s) rotate(-24)" filter="url(#%s)">%s</g>' % (
        f(w / 2 + 10), f(h / 2), d.rough_filter(2, 0.05, 9), "".join(parts)))


@picture("mace", 682, 430, "decoration: an oni's studded iron club (kanabo) with a "
         "vermilion-wrapped grip")
def mace(d):
    mace_drawing(d)


@picture("sword", 1013, 399, "decoration: a katana with a wavy temper line, gold habaki "
         "and tsuba, a diamond-wrapped hilt and a vermilion tassel, on the diagonal")
def sword(d):
    w, h = d.width, d.height
    blade = d.linear([(0, "#FFFFFF"), (0.45, "#D5DAE2"), (1, "#7C8490")])
    parts = ['<path d="M-120 -17 L400 -17 Q470 -14 505 18 Q460 14 400 17 L-120 17 Z" '
             'fill="url(#%s)" stroke="%s" stroke-width="3.5"/>' % (blade, SUMI)]
    # hamon: the misty temper line along the edge
    wave = "M-118 6 " + " ".join("Q%s %s %s 6" % (f(-104 + i * 28), f(-2 if i % 2 else 12),
                                                  f(-90 + i * 28)) for i in range(18))
    parts.append('<path d="%s L400 6" fill="none" stroke="#FFFFFF" stroke-width="4" '
                 'opacity="0.85"/>' % wave)
    parts.append('<path d="M-120 -8 L420 -8" stroke="%s" stroke-width="1.5" opacity="0.5"/>' %
                 SUMI_SOFT)
    parts.append('<rect x="-150" y="-22" width="34" height="44" rx="3" fill="%s" stroke="%s" '
                 'stroke-width="2"/>' % (GOLD, GOLD_DEEP))
    parts.append('<ellipse cx="-162" cy="0" rx="16" ry="60" fill="%s" stroke="%s" '
                 'stroke-width="4"/>' % (GOLD_DEEP, GOLD_LIGHT))
    parts.append('<ellipse cx="-162" cy="-34" rx="5" ry="9" fill="%s"/>' % SUMI)
    parts.append('<ellipse cx="-162" cy="34" rx="5" ry="9" fill="%s"/>' % SUMI)
    parts.append('<rect x="-430" y="-22" width="258" height="44" rx="12" fill="%s"/>' % SUMI)
    for i in range(9):
        x = -416 + i * 28
        parts.append('<path d="M%s -22 L%s 0 L%s 22 L%s 0 Z" fill="%s" stroke="%s" '
                     'stroke-width="2"/>' % (f(x), f(x + 14), f(x), f(x - 14), WASHI, SUMI))
    parts.append('<rect x="-452" y="-24" width="28" height="48" rx="7" fill="%s" stroke="%s" '
                 'stroke-width="2"/>' % (GOLD, GOLD_DEEP))
    parts.append('<path d="M-300 22 q-24 44 8 66 q18 12 2 34" fill="none" stroke="%s" '
                 'stroke-width="8" stroke-linecap="round"/>' % VERMILION)
    parts.append('<path d="M-292 118 l-16 42 l30 0 z" fill="%s"/>' % VERMILION_DEEP)
    parts.append('<circle cx="-292" cy="116" r="8" fill="%s"/>' % GOLD)
    d.add('<g transform="translate(%s %s) rotate(-14) scale(0.94)">%s</g>' % (
        f(w / 2 - 12), f(h / 2 - 30),
                                                                 "".join(parts)))


@picture("filler", 200, 200, "decoration tile: indigo lacquer square with a gold hemp-leaf "
         "pattern and a round gold crest")
def filler(d):
    d.add(plaque(d, 0, 0, 200, 200, 24, "#2B3D6C", "#121C36", rim=8, gloss=False))
    d.add(asanoha(d, 8, 8, 184, 184, 23, GOLD_LIGHT, 0.35, 1.4))
    d.add('<circle cx="100" cy="100" r="40" fill="%s" stroke="%s" stroke-width="4"/>' % (
        INDIGO_DEEP, GOLD))
    for i in range(6):
        a = i * 60
        d.add('<ellipse cx="100" cy="78" rx="9" ry="18" fill="%s" transform="rotate(%d 100 '
              '100)"/>' % (hexc(WORLDS[i][2]), a))
    d.add('<circle cx="100" cy="100" r="9" fill="%s"/>' % GOLD_LIGHT)


# -- user creation --------------------------------------------------------------------------

@picture("btn_ok_en", 883, 256, "button \"OK\" with \"けってい\": vermilion lacquer with gold "
         "lettering")
def btn_ok_en(d):
    button_face(d, 883, 256, "vermilion", "OK", 130, sub="けってい", sub_size=40)


@picture("btn_start_en", 883, 256, "button \"START\" with \"はじめる\": vermilion lacquer")
def btn_start_en(d):
    button_face(d, 883, 256, "vermilion", "START", 118, sub="はじめる", sub_size=40)


@picture("btn_start_shadow", 1099, 364, "ink shadow of the 883 x 256 OK and START buttons; "
         "its silhouette sits 50 px below the picture's centre, since the layouts centre it "
         "about 30 above the button")
def btn_start_shadow(d):
    shadow_picture(d, 871, 238, 60, 0, 50, 10)


def gender_button(d, kanji, on, female):
    w, h = d.width, d.height
    cx, cy = w / 2, h / 2
    if on:
        base = ("#F07A8A", "#B02A48") if female else ("#4E7AD0", "#1E3478")
        face = d.radial([(0, base[0]), (1, base[1])], 0.45, 0.38, 0.62)
        rim = d.linear([(0, GOLD_LIGHT), (0.5, GOLD), (1, GOLD_DEEP)])
        d.add('<circle cx="%s" cy="%s" r="128" fill="url(#%s)"/>' % (f(cx), f(cy), rim))
        d.add('<circle cx="%s" cy="%s" r="114" fill="url(#%s)"/>' % (f(cx), f(cy), face))
        d.add('<circle cx="%s" cy="%s" r="114" fill="url(#%s)" filter="url(#%s)" '
              'opacity="0.7"/>' % (f(cx), f(cy), face, d.grain_filter(0.12, 7)))
        d.add('<circle cx="%s" cy="%s" r="100" fill="none" stroke="%s" stroke-width="3"/>' % (
            f(cx), f(cy), GOLD_LIGHT))
        gl = d.linear([(0, "#FFFFFF", 0.35), (1, "#FFFFFF", 0)])
        d.add('<ellipse cx="%s" cy="%s" rx="82" ry="46" fill="url(#%s)"/>' % (
            f(cx), f(cy - 56), gl))
        d.add(label(cx, cy + 56, kanji, 150, fill="#FFFFFF", outline=SUMI, outline_w=14))
    else:
        d.add('<circle cx="%s" cy="%s" r="128" fill="%s"/>' % (f(cx), f(cy), "#9A8E7C"))
        d.add('<circle cx="%s" cy="%s" r="118" fill="%s" filter="url(#%s)"/>' % (
            f(cx), f(cy), "#D8CCB4", d.paper_filter(0.25, 9 if female else 4)))
        d.add('<circle cx="%s" cy="%s" r="104" fill="none" stroke="#A89A82" stroke-width="3" '
              'stroke-dasharray="10 8"/>' % (f(cx), f(cy)))
        d.add(label(cx, cy + 56, kanji, 150, fill="#8A8070", outline=None))


@picture("btn_male_on", 265, 264, "male hero chosen: indigo medallion with \"男\" and gold rim")
def btn_male_on(d):
    gender_button(d, "男", True, False)


@picture("btn_male_off", 265, 264, "male hero not chosen: faded paper medallion with a grey "
         "\"男\"")
def btn_male_off(d):
    gender_button(d, "男", False, False)


@picture("btn_female_on", 265, 264, "female hero chosen: rose medallion with \"女\" and gold "
         "rim")
def btn_female_on(d):
    gender_button(d, "女", True, True)


@picture("btn_female_off", 265, 264, "female hero not chosen: faded paper medallion with a "
         "grey \"女\"")
def btn_female_off(d):
    gender_button(d, "女", False, True)


@picture("btn_male_shadow", 421, 422, "ink shadow of a 265 x 264 hero medallion (both heroes)")
def btn_male_shadow(d):
    shadow_picture(d, 256, 256, 0, 0, 18, 14, shape="circle")


@picture("namefield", 1119, 384, "frame behind the name field: a wooden tablet with a washi "
         "writing strip (the text field lies on the strip) and a \"なまえ\" tab")
def namefield(d):
    w, h = d.width, d.height
    wood = d.linear([(0, "#A0703E"), (1, "#5A3418")])
    d.add(rrect(0, 40, w, h - 40, 40, 'fill="url(#%s)"' % wood))
    d.add(rrect(0, 40, w, h - 40, 40, 'fill="url(#%s)" filter="url(#%s)"' % (
        wood, d.grain_filter(0.25, 12))))
    d.add(rrect(10, 50, w - 20, h - 60, 32, 'fill="none" stroke="%s" stroke-width="4"' % GOLD))
    d.add(paper_rect(d, 150, 126, w - 300, 180, 14, WASHI, 0.2, 6))
    d.add(rrect(150, 126, w - 300, 180, 14, 'fill="none" stroke="%s" stroke-width="3"' % SUMI))
    d.add('<path d="M190 276 L%s 276" stroke="%s" stroke-width="2" stroke-dasharray="14 10" '
          'opacity="0.5"/>' % (f(w - 190), SUMI_SOFT))
    # tab
    d.add(rrect(60, 0, 260, 92, 22, 'fill="%s" stroke="%s" stroke-width="4"' % (VERMILION,
                                                                               GOLD)))
    d.add(label(190, 66, "なまえ", 54, fill=WASHI, outline=VERMILION_DEEP, outline_w=6))
    d.add(seal(d, w - 86, 90, 70, "名", VERMILION, seed=3))


# -- settings -------------------------------------------------------------------------------

@picture("settings_gauge", 918, 80, "volume gauge: a lacquered groove with gold end caps and "
         "ticks; the knob travels over it")
def settings_gauge(d):
    w, h = d.width, d.height
    d.add(rrect(0, 10, w, 60, 30, 'fill="url(#%s)"' % gold_rim(d)))
    groove = d.linear([(0, "#05070F"), (1, "#2A3866")])
    d.add(rrect(10, 20, w - 20, 40, 20, 'fill="url(#%s)"' % groove))
    fill = d.linear([(0, VERMILION_DEEP), (1, VERMILION)], 0, 0, 1, 0)
    d.add(rrect(18, 30, w - 36, 20, 10, 'fill="url(#%s)" opacity="0.55"' % fill))
    for i in range(11):
        x = 29 + (w - 58) * i / 10
        d.add('<rect x="%s" y="%s" width="4" height="%s" rx="2" fill="%s" opacity="0.8"/>' % (
            f(x - 2), 24 if i % 5 == 0 else 30, 32 if i % 5 == 0 else 20, GOLD_LIGHT))


@picture("settings_knob", 120, 120, "volume knob: a round vermilion seal with a gold ring and "
         "the character \"音\"")
def settings_knob(d):
    rim = d.linear([(0, GOLD_LIGHT), (0.5, GOLD), (1, GOLD_DEEP)])
    d.add('<circle cx="60" cy="60" r="58" fill="url(#%s)"/>' % rim)
    face = d.radial([(0, "#EE6A44"), (1, VERMILION_DEEP)], 0.4, 0.35, 0.7)
    d.add('<circle cx="60" cy="60" r="48" fill="url(#%s)"/>' % face)
    d.add('<circle cx="60" cy="60" r="40" fill="none" stroke="%s" stroke-width="2"/>' %
          GOLD_LIGHT)
    d.add(label(60, 78, "音", 52, fill=WASHI, outline=VERMILION_DEEP, outline_w=5))


def level_icon(d, kind, level):
    """Volume level 1 (silent) to 4 (loud): a speaker (master) or a note (music) with 0 to 3
    brush waves on a paper medallion."""
    w, h = d.width, d.height
    d.add('<circle cx="100" cy="100" r="96" fill="%s"/>' % GOLD)
    d.add('<circle cx="100" cy="100" r="88" fill="%s" filter="url(#%s)"/>' % (
        WASHI, d.paper_filter(0.2, 5 + level)))
    if kind == "snd":
        d.add('<path d="M40 82 L62 82 L92 56 L92 144 L62 118 L40 118 Z" fill="%s" '
              'stroke="%s" stroke-width="4" stroke-linejoin="round"/>' % (SUMI, SUMI))
    else:
        d.add('<path d="M78 52 L126 40 L126 122" fill="none" stroke="%s" stroke-width="9" '
              'stroke-linejoin="round"/>' % SUMI)
        d.add('<path d="M78 52 L78 134" stroke="%s" stroke-width="9"/>' % SUMI)
        d.add('<ellipse cx="64" cy="136" rx="20" ry="15" fill="%s" transform="rotate(-20 64 '
              '136)"/>' % SUMI)
        d.add('<ellipse cx="112" cy="124" rx="20" ry="15" fill="%s" transform="rotate(-20 112 '
              '124)"/>' % SUMI)
    x0 = 104 if kind == "snd" else 140
    if level == 1:
        d.add('<g stroke="%s" stroke-width="10" stroke-linecap="round">'
              '<path d="M%s 80 L%s 120 M%s 80 L%s 120"/></g>' % (
                  VERMILION, f(x0 + 8), f(x0 + 48), f(x0 + 48), f(x0 + 8)))
    for i in range(level - 1):
        r = 22 + i * 18
        a = 0.75 if kind == "snd" else 0.5
        x1 = x0 + r * math.cos(-a)
        d.add('<path d="M%s %s A%s %s 0 0 1 %s %s" fill="none" stroke="%s" stroke-width="9" '
              'stroke-linecap="round"/>' % (
                  f(x1 - (r if False else 0)), f(100 + r * math.sin(-a)), f(r), f(r), f(x1),
                  f(100 - r * math.sin(-a)), VERMILION))


for _lvl in range(1, 5):
    for _kind, _what in (("snd", "master volume"), ("msc", "music volume")):
        def _mk(kind, lvl):
            return lambda d: level_icon(d, kind, lvl)
        KIND.add(
            "settings_%s%d" % (_kind, _lvl), 200, 200, "%s level %d of 4: %s with %s on a paper medallion" % (
                _what, _lvl, "a speaker" if _kind == "snd" else "a note",
                "a vermilion cross (silent)" if _lvl == 1 else "%d vermilion wave%s" % (
                    _lvl - 1, "" if _lvl == 2 else "s")), _mk(_kind, _lvl))


@picture("settings_banner", 1536, 300, "maker's banner across the bottom of the settings "
         "screen: an indigo noren cloth with gold waves, \"公式サイト\" and a vermilion seal")
def settings_banner(d):
    w, h = d.width, d.height
    cloth = d.linear([(0, "#2E4274"), (1, "#141E3C")])
    d.add('<rect x="0" y="20" width="%d" height="%d" fill="url(#%s)"/>' % (w, h - 20, cloth))
    d.add('<rect x="0" y="20" width="%d" height="%d" fill="url(#%s)" filter="url(#%s)"/>' % (
        w, h - 20, cloth, d.grain_filter(0.18, 14)))
    d.add(seigaiha(d, 0, 150, w, 150, 48, GOLD, 0.3, 2, "#141E3C"))
    wood = d.linear([(0, "#A0703E"), (1, "#4E2E16")])
    d.add(rrect(0, 0, w, 34, 12, 'fill="url(#%s)"' % wood))
    for x in (256, 512, 768, 1024, 1280):
        d.add('<rect x="%d" y="34" width="4" height="%d" fill="%s" opacity="0.6"/>' % (
            x - 2, h - 34, INDIGO_DEEP))
    d.add(label(w / 2 - 40, 190, "公式サイト", 110, fill=WASHI, outline=INDIGO_DEEP,
                outline_w=10))
    d.add(seal(d, w / 2 + 360, 150, 120, "制作", VERMILION, seed=6))


# -- statistics -----------------------------------------------------------------------------

@picture("stats_band", 1536, 260, "band across the top of the statistics screen: a vermilion "
         "ribbon with gold edges and the heading \"成績\"")
def stats_band(d):
    w, h = d.width, d.height
    band = d.linear([(0, "#C8432A"), (1, "#7E1C0E")])
    d.add('<path d="M0 0 L%d 0 L%d %d Q%d %d 0 %d Z" fill="url(#%s)"/>' % (
        w, w, h - 40, w / 2, h + 20, h - 40, band))
    d.add('<path d="M0 0 L%d 0 L%d %d Q%d %d 0 %d Z" fill="url(#%s)" filter="url(#%s)" '
          'opacity="0.8"/>' % (w, w, h - 40, w / 2, h + 20, h - 40, band,
                               d.grain_filter(0.15, 2)))
    d.add(asanoha(d, 0, 0, w, h - 50, 36, GOLD_LIGHT, 0.10, 1.3))
    d.add('<path d="M0 %d Q%d %d %d %d" fill="none" stroke="%s" stroke-width="10"/>' % (
        h - 48, w / 2, h + 8, w, h - 48, GOLD))
    d.add('<path d="M0 %d Q%d %d %d %d" fill="none" stroke="%s" stroke-width="3"/>' % (
        h - 66, w / 2, h - 10, w, h - 66, GOLD_LIGHT))
    d.add(label(w / 2, 160, "成績", 120, fill=WASHI, outline=VERMILION_DEEP, outline_w=10,
                spacing=30))
    for sx in (-1, 1):
        d.add(seal(d, w / 2 + sx * 220, 118, 70, "記" if sx < 0 else "録", GOLD_DEEP,
                   seed=3 + sx, round_seal=True))


def cards_icon(cx, cy):
    out = ""
    for i, (dx, rot, col) in enumerate(((-18, -14, WASHI_DEEP), (0, -2, WASHI),
                                        (18, 12, WASHI))):
        out += ('<rect x="%s" y="%s" width="54" height="74" rx="6" fill="%s" stroke="%s" '
                'stroke-width="3" transform="rotate(%d %s %s)"/>' % (
                    f(cx + dx - 27), f(cy - 37), col, SUMI, rot, f(cx + dx), f(cy)))
    out += '<path d="M%s %s l10 -10 l10 10 l-10 14 z" fill="%s"/>' % (
        f(cx + 8), f(cy - 2), VERMILION)
    return out


@picture("btn_cards", 224, 198, "small button \"カード\" (card statistics): plum lacquer with "
         "a fan of cards")
def btn_cards(d):
    menu_icon_button(d, "plum", "カード", cards_icon(112, 68))


@picture("btn_graph", 224, 198, "small button \"グラフ\" (graph): indigo lacquer with a bar "
         "chart")
def btn_graph(d):
    menu_icon_button(d, "indigo", "グラフ", chart_icon(112, 66))


@picture("btn_icon_shadow", 384, 358, "ink shadow of a 224 x 198 small button (設定, 記録, "
         "カード, グラフ)")
def btn_icon_shadow(d):
    shadow_picture(d, 224, 198, 46, 0, 0, 12)
