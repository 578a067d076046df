"""Pictures of the study mode: the subcategory buttons of the six category screens and their
headings, the favourites buttons, and the flipcards with their heart and shadow."""

from art import *  # noqa: F401,F403  (the drawing vocabulary)
from registry import Kind

KIND = Kind(__file__, "GFX/interface")
picture = KIND.picture

# World index (art.WORLDS) and the first character of each category, the emblem on its
# subcategory buttons.
CATEGORY_WORLD = {"doushi": 0, "keiyoushi": 1, "joshi": 2, "jodoushi": 3, "keigo": 4,
                  "tango": 5}
EMBLEM = {"doushi": "動", "keiyoushi": "形", "joshi": "助", "jodoushi": "助", "keigo": "敬",
          "tango": "単"}

# (picture, category, width, label, sub-label or None)
SUBCATEGORY_BUTTONS = [
    ("btn_dou_yodan", "doushi", 447, "四段活用", None),
    ("btn_dou_narakasa", "doushi", 447, "変格活用", "ナ変・ラ変・カ変・サ変"),
    ("btn_dou_kamiichi", "doushi", 447, "上一段活用", None),
    ("btn_dou_kamini", "doushi", 447, "上二段活用", None),
    ("btn_dou_shimoichi", "doushi", 447, "下一段活用", None),
    ("btn_dou_shimoni", "doushi", 447, "下二段活用", None),
    ("btn_jodou_mizen", "jodoushi", 647, "未然形接続", "未然形につく助動詞"),
    ("btn_jodou_renyou", "jodoushi", 647, "連用形接続", "連用形につく助動詞"),
    ("btn_jodou_shuushi", "jodoushi", 647, "終止形接続", "終止形につく助動詞"),
    ("btn_jodou_rentai", "jodoushi", 647, "連体形接続", "連体形・体言につく助動詞"),
    ("btn_jodou_izen", "jodoushi", 647, "已然形接続", "已然形・命令形につく助動詞"),
    ("btn_joshi_kaku", "joshi", 447, "格助詞", None),
    ("btn_joshi_kakari", "joshi", 447, "係助詞", None),
    ("btn_joshi_setsuzoku", "joshi", 447, "接続助詞", None),
    ("btn_joshi_shuu", "joshi", 447, "終助詞", None),
    ("btn_joshi_fuku", "joshi", 447, "副助詞", None),
    ("btn_joshi_kantou", "joshi", 447, "間投助詞", None),
    ("btn_keigo_sonkei", "keigo", 447, "尊敬語", None),
    ("btn_keigo_kenjou", "keigo", 447, "謙譲語", None),
    ("btn_keigo_teinei", "keigo", 447, "丁寧語", None),
    ("btn_kei_kei", "keiyoushi", 647, "形容詞", "ク活用・シク活用"),
    ("btn_kei_dou", "keiyoushi", 647, "形容動詞", "ナリ活用・タリ活用"),
    ("btn_tango_meishi", "tango", 447, "名詞", None),
    ("btn_tango_sonota", "tango", 447, "その他", "副詞・連体詞・感動詞"),
]

# (picture, category, width, height, heading)
HEADINGS = [
    ("label_doushi", "doushi", 210, 102, "動詞"),
    ("label_jodoushi", "jodoushi", 321, 102, "助動詞"),
    ("label_joshi", "joshi", 211, 102, "助詞"),
    ("label_keigo", "keigo", 215, 101, "敬語"),
    ("label_keiyoushi", "keiyoushi", 320, 103, "形容詞"),
    ("label_tango", "tango", 213, 104, "単語"),
]


def world_lacquer(rgb):
    """The lacquer of an "on" category button: the world colour, lighter at the top and
    darkened towards plum at the bottom (docs/style.md)."""
    return hexc(mix(rgb, (255, 255, 255), 0.12)), hexc(mix(rgb, (16, 10, 30), 0.62))


def emblem(cx, cy, r, char, rgb):
    """A small washi medallion with the category's character in the world colour's ink."""
    ink = hexc(mix(rgb, (20, 10, 20), 0.45))
    return ('<circle cx="%s" cy="%s" r="%s" fill="%s" stroke="%s" stroke-width="4"/>'
            '<circle cx="%s" cy="%s" r="%s" fill="none" stroke="%s" stroke-width="1.5" '
            'opacity="0.7"/>' % (f(cx), f(cy), f(r), WASHI, GOLD, f(cx), f(cy), f(r - 7),
                                 GOLD_DEEP) +
            '<text x="%s" y="%s" font-family="%s" font-weight="600" font-size="%s" '
            'text-anchor="middle" fill="%s">%s</text>' % (f(cx), f(cy + r * 0.42), LABEL_FONT,
                                                          f(r * 1.18), ink, char))


def subcategory_button(d, category, text, sub):
    w, h = d.width, d.height
    rgb = WORLDS[CATEGORY_WORLD[category]][2]
    top, bottom = world_lacquer(rgb)
    d.add(plaque(d, 0, 0, w, h, 44, top, bottom, rim=9))
    d.add(corner_flourishes(24, 24, w - 48, h - 48, 28, GOLD_LIGHT, 2.5))
    d.add(emblem(66, h / 2, 34, EMBLEM[category], rgb))
    room = w - 140 - 36  # right of the emblem, inside the rim
    size = min(96, room / (len(text) * 1.02))
    cx = 122 + room / 2
    if sub:
        size = min(size, 78)
        sub_size = min(34, room / (len(sub) * 1.02))
        d.add(label(cx, h / 2 + size * 0.12, text, size, fill="#FFFFFF", outline=SUMI,
                    outline_w=size * 0.15))
        d.add(label(cx, h / 2 + size * 0.12 + sub_size * 1.45, sub, sub_size, fill=GOLD_LIGHT,
                    outline=SUMI, outline_w=sub_size * 0.18))
    else:
        d.add(label(cx, h / 2 + size * 0.36, text, size, fill="#FFFFFF", outline=SUMI,
                    outline_w=size * 0.15))


for _name, _category, _width, _text, _sub in SUBCATEGORY_BUTTONS:
    def _mk(category, text, sub):
        return lambda d: subcategory_button(d, category, text, sub)
    KIND.add(_name, _width, 191, "subcategory button \"%s\"%s of the %s screen: lacquer in the "
             "world colour %s with a washi medallion \"%s\"" % (
                 _text, (" (%s)" % _sub) if _sub else "", _category,
                 hexc(WORLDS[CATEGORY_WORLD[_category]][2]), EMBLEM[_category]),
             _mk(_category, _text, _sub))


def heading(d, category, text):
    """A washi name tag with a gold rim and a band of the world colour on each end."""
    w, h = d.width, d.height
    rgb = WORLDS[CATEGORY_WORLD[category]][2]
    band = hexc(mix(rgb, (16, 10, 30), 0.35))
    d.add(rrect(2, 2, w - 4, h - 4, 18, 'fill="url(#%s)"' % gold_rim(d)))
    d.add(paper_rect(d, 8, 8, w - 16, h - 16, 13, WASHI, 0.2, 11))
    for x in (8, w - 26):
        d.add(rrect(x, 8, 18, h - 16, 6, 'fill="%s"' % band))
    d.add(rrect(30, 14, w - 60, h - 28, 6, 'fill="none" stroke="%s" stroke-width="2" '
                'opacity="0.6"' % GOLD_DEEP))
    d.add(label(w / 2, h / 2 + 23, text, 64, fill=SUMI, outline=None))


for _name, _category, _width, _height, _text in HEADINGS:
    def _mkh(category, text):
        return lambda d: heading(d, category, text)
    KIND.add(_name, _width, _height, "heading \"%s\" of a category screen: a washi name tag "
             "with a gold rim and bands of the world colour %s" % (
                 _text, hexc(WORLDS[CATEGORY_WORLD[_category]][2])), _mkh(_category, _text))


# -- favourites -----------------------------------------------------------------------------

def heart_path(cx, cy, w, h):
    """A heart w wide and h tall centred on (cx, cy)."""
    x0, y0 = cx - w / 2, cy - h / 2
    return ("M%s %s C%s %s %s %s %s %s C%s %s %s %s %s %s "
            "C%s %s %s %s %s %s C%s %s %s %s %s %s Z" % (
                f(cx), f(y0 + h * 0.27),
                f(cx - w * 0.06), f(y0 - h * 0.04), f(x0 - w * 0.02), f(y0 - h * 0.02),
                f(x0), f(y0 + h * 0.32),
                f(x0 + w * 0.02), f(y0 + h * 0.62), f(cx - w * 0.3), f(y0 + h * 0.8),
                f(cx), f(y0 + h),
                f(cx + w * 0.3), f(y0 + h * 0.8), f(x0 + w * 0.98), f(y0 + h * 0.62),
                f(x0 + w), f(y0 + h * 0.32),
                f(x0 + w * 1.02), f(y0 - h * 0.02), f(cx + w * 0.06), f(y0 - h * 0.04),
                f(cx), f(y0 + h * 0.27)))


def lacquer_heart(d, cx, cy, w, h, rim=4):
    """A vermilion lacquer heart with a gold rim and a gloss."""
    face = d.radial([(0, "#F2704A"), (0.65, VERMILION), (1, VERMILION_DEEP)], 0.4, 0.35, 0.7)
    gloss = d.linear([(0, "#FFFFFF", 0.55), (1, "#FFFFFF", 0)])
    return ('<path d="%s" fill="url(#%s)"/>' % (heart_path(cx, cy, w + 2 * rim, h + 2 * rim),
                                                gold_rim(d)) +
            '<path d="%s" fill="url(#%s)"/>' % (heart_path(cx, cy, w, h), face) +
            '<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="url(#%s)" transform="rotate(-28 %s '
            '%s)"/>' % (f(cx - w * 0.22), f(cy - h * 0.2), f(w * 0.14), f(h * 0.09), gloss,
                        f(cx - w * 0.22), f(cy - h * 0.2)))


@picture("btn_okiniiri", 627, 191, "favourites button \"お気に入り\": plum lacquer with a "
         "vermilion heart")
def btn_okiniiri(d):
    icon = lacquer_heart(d, 104, 98, 84, 70)
    button_face(d, 627, 191, "plum", "お気に入り", 84, r=44, icon=icon, text_dx=46)


@picture("btn_okiniiri_shadow", 833, 401, "ink shadow of a 627 or 647 x 191 button (the "
         "favourites button, the 647-wide subcategory buttons)")
def btn_okiniiri_shadow(d):
    shadow_picture(d, 637, 191, 44, 0, 0, 20)


@picture("btn_kinitest", 683, 268, "favourites test button: plum lacquer with the heading "
         "\"お気に入り\" on a vermilion band and \"テスト\" under it, a heart on each side")
def btn_kinitest(d):
    w, h = d.width, d.height
    d.add(plaque(d, 0, 0, w, h, 56, "#8A3A6E", "#4A1838", rim=12))
    d.add(corner_flourishes(30, 30, w - 60, h - 60, 34, GOLD_LIGHT, 2.5))
    d.add(rrect(w / 2 - 170, 30, 340, 78, 39, 'fill="%s" stroke="%s" stroke-width="4"' % (
        VERMILION, GOLD)))
    d.add(label(w / 2, 85, "お気に入り", 50, fill=WASHI, outline=VERMILION_DEEP, outline_w=6))
    d.add(label(w / 2, 212, "テスト", 96, fill="#FFFFFF", outline=SUMI, outline_w=13))
    for cx in (112, w - 112):
        d.add(lacquer_heart(d, cx, 172, 66, 56, 3))


@picture("btn_kinitest_shadow", 901, 484, "ink shadow of the 683 x 268 favourites test button")
def btn_kinitest_shadow(d):
    shadow_picture(d, 683, 268, 56, 0, 0, 20)


# -- flipcards ------------------------------------------------------------------------------

CARD_W, CARD_H = 1003, 448


def card_face(d, paper, frame, line, seed):
    """A karuta card: washi on a frame of coloured paper, a fine inner line and small corner
    brackets; the middle stays plain paper for the black run-time text."""
    w, h = d.width, d.height
    d.add(rrect(0, 0, w, h, 30, 'fill="%s"' % frame))
    d.add(rrect(3, 3, w - 6, h - 6, 28, 'fill="none" stroke="%s" stroke-width="3" '
                'opacity="0.8"' % GOLD))
    d.add(paper_rect(d, 16, 16, w - 32, h - 32, 20, paper, 0.13, seed))
    d.add(rrect(30, 30, w - 60, h - 60, 12, 'fill="none" stroke="%s" stroke-width="2.5" '
                'opacity="0.7"' % line))
    d.add(corner_flourishes(40, 40, w - 80, h - 80, 40, line, 3))


@picture("flipcard", CARD_W, CARD_H, "question flipcard face: a washi karuta card on an indigo "
         "paper frame with a gold edge and indigo corner brackets; an empty dashed heart at "
         "(400, -130) from the centre shows where the heart is tapped (the heart picture "
         "covers it when on), the black question or answer over the plain middle")
def flipcard(d):
    card_face(d, WASHI, INDIGO, INDIGO, 31)
    d.add('<path d="%s" fill="%s" fill-opacity="0.5" stroke="#8C8272" stroke-width="4" '
          'stroke-dasharray="9 6" stroke-linejoin="round"/>' % (
              heart_path(CARD_W / 2 + 400, CARD_H / 2 - 130, 80, 62), WASHI_DEEP))
    # a faint mark of what the card is, in the lower left corner, clear of the text
    d.add(label(76, CARD_H - 58, "問", 40, fill=INDIGO, outline=None, extra='opacity="0.35"'))


@picture("flipcard_s", CARD_W, CARD_H, "explanation flipcard face: pale gold washi on a "
         "vermilion paper frame with a gold edge and vermilion corner brackets; the dark red "
         "heading and the black explanation are drawn over the plain middle")
def flipcard_s(d):
    card_face(d, "#F6ECD2", VERMILION_DEEP, VERMILION, 37)
    d.add(gold_flecks(40, 40, CARD_W - 80, CARD_H - 80, 26, 12, GOLD, 0.35, (3, 8)))
    d.add(label(76, CARD_H - 58, "説", 40, fill=VERMILION_DEEP, outline=None,
                extra='opacity="0.4"'))


@picture("flipcard_heart", 98, 80, "favourite heart of a question flipcard: vermilion "
         "lacquer with a gold rim and a gloss")
def flipcard_heart(d):
    d.add(lacquer_heart(d, 49, 40, 86, 68, 4))


@picture("flipcard_shadow", 1143, 680, "ink shadow of a flipcard (1003 x 448); its silhouette "
         "sits 56 px above the picture's centre, since the lists centre it 80 below the card, "
         "so that the shadow shows 24 below it")
def flipcard_shadow(d):
    shadow_picture(d, CARD_W, CARD_H, 30, 0, -56, 18)
