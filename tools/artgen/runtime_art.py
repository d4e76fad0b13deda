"""Pictures the picture server offers: shop items, collectibles, achievements, banners,
share and invite pictures; and the two avatar pictures of the art set."""

import json
import os

from svg import Svg, rect, circle, ellipse, path, group, text, glyph, star_path, shade, poly
from parts import gem, chip, chip_stack, ribbon, gold_text, suit, GOLD, GOLD_LIGHT, GOLD_DARK
from drawings import _t, crown_art, gift_art, burst
import items_more
import people_art

ITEM_BIG, ITEM_SMALL = 220, 120
CATALOGUE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "server", "src", "economy",
                         "catalog.json")

# Achievement codes with their milestones ("" where the code has none).
ACHIEVEMENTS = {
    "WCM": "", "WP": [3, 6, 9], "PL": [200, 500, 1000, 2000, 5000, 10000], "IV": [5, 10, 15, 20, 25, 30],
    "WN": [40, 100, 200, 400, 1000, 2000], "CS": [3, 5, 7, 10, 12, 15], "AI": [20, 50, 100, 200, 500, 1000],
    "PT": ["5K", "10K", "50K", "100K", "500K", "1M"], "CR": ["25K", "50K", "250K", "500K", "2.5M", "5M"],
    "OP": [20, 50, 100, 200, 500], "TP": [16, 40, 80, 160, 400], "TK": [14, 35, 70, 140, 350],
    "ST": [12, 30, 60, 120, 300], "FL": [10, 25, 50, 100, 250], "FH": [8, 20, 40, 80, 200],
    "FK": [4, 10, 20, 40, 100], "SF": [2, 5, 10, 20, 50], "RL": [1, 2, 5, 10, 25],
}
SPECIAL_HANDS = "123456789ABCDEF"
SHARE_CODES = ["CW3", "CW5", "CW7", "CWZ", "EXP", "WIN", "CKN", "BLY", "WPE", "CBK"]
METALS = [("#f0b890", "#b06a30", "#5a2a08"), ("#ffffff", "#b8c0c8", "#5a6470"), ("#fff1b8", "#f2c75c", "#8a5a12"),
          ("#e8fbff", "#8ad0e8", "#2a6a8a"), ("#ffb0b8", "#d8263c", "#6a0818"), ("#f8d8ff", "#b04cf0", "#4a1080")]


def all_codes():
    codes = []
    for fam, steps in ACHIEVEMENTS.items():
        if steps == "":
            codes.append(fam)
        elif fam == "WP":  # wipe-out codes carry their milestone
            codes += ["WP%d" % m for m in steps]
        else:
            codes += ["%s%d" % (fam, i + 1) for i in range(len(steps))]
    codes += ["HD" + c for c in SPECIAL_HANDS]
    codes += ["TD" + p for p in "FST"] + ["TG" + p for p in "FST"]
    return codes


# ---- shop items ------------------------------------------------------------------------------

def item_picture(draw, size):
    s = Svg(size, size)
    c = size / 2
    s.add(circle(c, c, c * 0.92, fill=s.rad([(0, "#ffe8a0", 0.45), (1, "#ffe8a0", 0)])),
          ellipse(c, size * 0.9, size * 0.34, size * 0.06, fill="#000", opacity="0.35"))
    s.add(group([draw(s)], transform=_t(c, c, size * 0.84)))
    return s


def catalogue_pictures():
    """Every picture name the server's shop catalogue gives (items and collectibles)."""
    with open(CATALOGUE, encoding="utf-8") as f:
        cat = json.load(f)
    names = []
    for entry in cat.get("items", []) + cat.get("collectibles", []):
        names += [entry["small"], entry["big"]]
    return names


# ---- achievements ----------------------------------------------------------------------------

def _mini_cards(s, count, suit_name="spades", star=False):
    out = []
    for i in range(count):
        a = (i - (count - 1) / 2.0) * 14
        col = "#c8161c" if suit_name in ("hearts", "diamonds") else "#1b1410"
        card = [rect(-19, -54, 38, 54, 5, fill="#fff", stroke="#6a5a4a", stroke_width="1.5"),
                suit(suit_name, -12, -44, 24, fill=col)]
        out.append(group(card, transform="translate(50 84) rotate(%.1f)" % (a * 1.1)))
    if star:
        out.append(path(star_path(76, 24, 12, 5), fill="#fff8d0", stroke="#8a5a08", stroke_width="1.5"))
    return "".join(out)


def _emblem(s, code):
    """The picture in the middle of an achievement medal, in a 100 box."""
    fam = code[:2]
    glyphs = {"WP": "f1e2", "IV": "f0c0", "WN": "f091", "CS": "f06d", "PT": "f155", "FH": "f015", "WC": "f2b5"}
    if code == "WCM":
        return glyph(50, 50, "f2b5", 56, fill="#fff")
    if fam in glyphs:
        return glyph(50, 50, glyphs[fam], 58, fill="#fff")
    if fam == "PL":
        return _mini_cards(s, 2, "hearts")
    if fam == "OP":
        return _mini_cards(s, 2, "clubs")
    if fam == "TP":
        return _mini_cards(s, 4, "diamonds")
    if fam == "TK":
        return _mini_cards(s, 3, "spades")
    if fam == "ST":
        return _mini_cards(s, 5, "clubs")
    if fam == "FL":
        return suit("hearts", 22, 22, 56, fill="#fff")
    if fam == "FK":
        return _mini_cards(s, 4, "spades")
    if fam == "SF":
        return _mini_cards(s, 5, "diamonds", star=True)
    if fam == "RL":
        return crown_art(s, 50, 50, 64)
    if fam == "AI":
        return chip(s, 50, 50, 40, "#d8261c", "#fff") + text(50, 57, "ALL IN", 17, fill="#fff", weight="800")
    if fam == "CR":
        return (chip_stack(s, 38, 90, 26, 4, ["#d8261c", "#e8b83c", "#2c7ad8", "#d8261c"])
                + chip_stack(s, 68, 92, 22, 3, ["#3fa523", "#e8b83c", "#3fa523"]))
    if fam == "HD":
        return (path(star_path(50, 48, 34, 15), fill="#fff8d0", stroke="#8a5a08", stroke_width="2")
                + text(50, 58, code[2], 26, fill="#5a2a08", weight="800"))
    if fam == "TD":
        return glyph(50, 46, "f091", 56, fill="#fff") + text(50, 88, {"F": "1st", "S": "2nd", "T": "3rd"}[code[2]],
                                                              20, fill="#fff", weight="800")
    if fam == "TG":
        return gem(s, 50, 44, 52) + text(50, 90, {"F": "1st", "S": "2nd", "T": "3rd"}[code[2]], 20,
                                         fill="#fff", weight="800")
    return glyph(50, 50, "f0a3", 56, fill="#fff") + text(50, 92, code, 16, fill="#fff", weight="800")


FAMILY_COLOURS = {"WC": "#2c7ad8", "WP": "#5a5a6a", "PL": "#1f7f3f", "IV": "#3b5ba8", "WN": "#c8261c",
                  "CS": "#e0601c", "AI": "#7a2aa0", "PT": "#1f7f3f", "CR": "#b0801c", "OP": "#2a6a8a",
                  "TP": "#2a8a6a", "TK": "#6a2a8a", "ST": "#8a2a4a", "FL": "#c8264a", "FH": "#8a5a2a",
                  "FK": "#4a2a8a", "SF": "#1a5a9a", "RL": "#a01c1c", "HD": "#7a1c5a", "TD": "#1f6e32",
                  "TG": "#5a1590"}


def _tier(code):
    fam = code[:2]
    if fam in ("TD", "TG"):
        return {"F": 2, "S": 1, "T": 0}[code[2]]
    if fam == "HD":
        return 5
    if fam == "WP" and code[-1].isdigit():
        return int(code[-1]) // 3
    if code[-1].isdigit():
        return min(5, int(code[-1]) - 1)
    return 2


def medal(s, code, cx, cy, size):
    """A medal with ribbon tails, metal by tier, the family's emblem and its milestone."""
    k = size / 220.0
    hi, mid, lo = METALS[_tier(code)]
    colour = FAMILY_COLOURS.get(code[:2], "#8a5a12")
    out = [path("M70 140 L44 214 L74 198 L92 220 L110 150 Z", fill=shade(colour, -0.2)),
           path("M150 140 L176 214 L146 198 L128 220 L110 150 Z", fill=shade(colour, -0.35)),
           circle(110, 104, 94, fill="#000", opacity="0.35"),
           circle(110, 100, 94, fill=s.lin([(0, hi), (0.5, mid), (1, lo)])),
           circle(110, 100, 84, fill=s.lin([(0, lo), (1, hi)])),
           circle(110, 100, 78, fill=s.rad([(0, shade(colour, 0.35)), (1, shade(colour, -0.45))], cy=0.35)),
           circle(110, 100, 78, fill="none", stroke="#fff", stroke_opacity="0.25", stroke_width="2"),
           group([_emblem(s, code)], transform="translate(60 46)")]
    fam = code[:2]
    steps = ACHIEVEMENTS.get(fam)
    if isinstance(steps, list) and code[-1].isdigit():
        label = code[-1] if fam == "WP" else str(steps[int(code[-1]) - 1])
        out.append(rect(110 - 36, 146, 72, 30, 15, fill=s.lin([(0, hi), (1, lo)]), stroke=shade(lo, -0.3),
                        stroke_width="2"))
        out.append(text(110, 169, label, 22, fill="#2a1408", weight="800"))
    out.append(ellipse(84, 44, 36, 14, fill="#fff", opacity="0.25", transform="rotate(-20 84 44)"))
    return group(out, transform="translate(%.2f %.2f) scale(%.4f)" % (cx - 110 * k, cy - 110 * k, k))


def achievement_picture(code):
    s = Svg(220, 220)
    s.add(medal(s, code, 110, 110, 220))
    return s


# ---- banners, shares, invites ------------------------------------------------------------------

BANNER_TEXTS = {
    "En": ("DAILY BONUS", "Come back every day for free chips!", "FREE CHIPS", "Invite friends"),
    "Fr": ("BONUS QUOTIDIEN", "Revenez chaque jour pour des jetons gratuits !", "JETONS GRATUITS",
           "Invitez vos amis"),
    "Es": ("BONO DIARIO", "¡Vuelve cada día y consigue fichas gratis!", "FICHAS GRATIS", "Invita a tus amigos"),
}


def _felt_background(s, w, h):
    return (rect(0, 0, w, h, 0, fill=s.rad([(0, "#3aa35a"), (0.6, "#1a6e36"), (1, "#08361a")], cy=0.45, r=0.7))
            + rect(0, 0, w, h, 0, fill="none", stroke=GOLD, stroke_width="10"))


def banner_wide(lang):
    w, h = 1400, 220
    title, line, _, _ = BANNER_TEXTS[lang]
    s = Svg(w, h)
    clip = s.clip(rect(0, 0, w, h, 26))
    s.add(rect(0, 0, w, h, 26, fill=s.lin([(0, "#5a0c10"), (1, "#2a0608")], 0, 0, 1, 0)),
          group([burst(s, 1180, 110, 320, "#ffd040", 20, 0.35)], clip_path=clip),
          rect(4, 4, w - 8, h - 8, 22, fill="none", stroke=GOLD, stroke_width="6"),
          chip_stack(s, 1120, 200, 60, 5, ["#d8261c", "#e8b83c", "#2c2c2c", "#d8261c", "#2c7ad8"]),
          chip_stack(s, 1260, 204, 54, 3, ["#3fa523", "#e8b83c", "#3fa523"]),
          gift_art(s, 960, 120, 130),
          gold_text(s, 70, 112, title, 78, weight="800"),
          text(72, 170, line, 38, fill="#fff", weight="600", anchor="start"))
    s.body = [b.replace('text-anchor="middle" fill="#000"', 'text-anchor="start" fill="#000"')
               .replace('text-anchor="middle" fill="none"', 'text-anchor="start" fill="none"')
               .replace('text-anchor="middle" fill="url', 'text-anchor="start" fill="url') for b in s.body]
    return s


def banner_square(lang):
    w = h = 400
    _, _, title, line = BANNER_TEXTS[lang]
    s = Svg(w, h)
    clip = s.clip(rect(0, 0, w, h, 30))
    s.add(rect(0, 0, w, h, 30, fill=s.rad([(0, "#3a5ab8"), (1, "#101c48")], cy=0.4)),
          group([burst(s, 200, 170, 220, "#ffd040", 18, 0.35)], clip_path=clip),
          rect(5, 5, w - 10, h - 10, 26, fill="none", stroke=GOLD, stroke_width="7"),
          chip_stack(s, 150, 250, 70, 5, ["#d8261c", "#e8b83c", "#2c2c2c", "#d8261c", "#2c7ad8"]),
          chip_stack(s, 260, 256, 60, 3, ["#3fa523", "#e8b83c", "#3fa523"]),
          gold_text(s, 200, 320, title, 44 if len(title) < 14 else 36, weight="800"),
          text(200, 366, line, 28, fill="#fff", weight="600"))
    return s


def share_picture(kind, code=None, variant=1):
    w, h = 1200, 630
    s = Svg(w, h)
    s.add(_felt_background(s, w, h), burst(s, 380, 315, 420, "#ffe080", 24, 0.35))
    if kind == "achievement":
        s.add(medal(s, code, 380, 315, 440))
        title = "ACHIEVEMENT UNLOCKED!"
    elif kind == "level":
        s.add(circle(380, 315, 170, fill=s.lin([(0, GOLD_LIGHT), (1, GOLD_DARK)])),
              circle(380, 315, 150, fill=s.rad([(0, "#4a8ae8"), (1, "#10306a")])),
              path(star_path(380, 305, 120, 52), fill="#fff8d0", stroke="#8a5a08", stroke_width="5"),
              glyph(380, 312, "f062", 90, fill="#2c5aa8"))
        title = "LEVEL UP!"
    else:  # daily bonus, three looks
        if variant == 1:
            s.add(chip_stack(s, 320, 500, 120, 6, ["#d8261c", "#e8b83c", "#2c2c2c", "#d8261c", "#2c7ad8", "#e8b83c"]),
                  chip_stack(s, 470, 520, 100, 4, ["#3fa523", "#e8b83c", "#3fa523", "#d8261c"]))
        elif variant == 2:
            s.add(gift_art(s, 380, 300, 360))
        else:
            s.add(gem(s, 380, 300, 320))
        title = "DAILY BONUS!"
    s.add(gold_text(s, 860, 250, "ZEM", 150, weight="800", stroke=10),
          ribbon(s, 860, 270, 300, 60, "#c8261c"),
          text(860, 316, "POKER", 44, fill="#fff", weight="800", letter_spacing="12"),
          text(860, 430, title, 44, fill="#fff", weight="800"),
          text(860, 490, "Join me at the table!", 32, fill="#e8f8d8", weight="600"))
    return s


def invite_picture():
    w, h = 1200, 630
    s = Svg(w, h)
    s.add(rect(0, 0, w, h, 0, fill=s.rad([(0, "#5a2418"), (1, "#0e0606")], cy=0.4)),
          burst(s, 820, 300, 480, "#ffd080", 24, 0.3))
    s.add(people_art.hostess_into(s, 40, 10, 470, 620, "cards", fade=True))
    s.add(gold_text(s, 820, 240, "ZEM", 170, weight="800", stroke=11),
          ribbon(s, 820, 262, 340, 66, "#c8261c"),
          text(820, 312, "POKER", 48, fill="#fff", weight="800", letter_spacing="12"),
          text(820, 430, "Come play poker with me!", 44, fill="#fff", weight="800"),
          text(820, 490, "Free chips every day", 32, fill="#f8e0b0", weight="600"))
    return s


def avatar_robot():
    s = Svg(240, 240)
    s.add(rect(0, 0, 240, 240, 0, fill=s.rad([(0, "#4a6a8a"), (1, "#1a2a3a")])),
          rect(60, 70, 120, 100, 26, fill=s.lin([(0, "#e8eef4"), (1, "#9aa8b8")]), stroke="#2a3a4a", stroke_width="4"),
          rect(78, 96, 84, 40, 14, fill="#1a2430"),
          circle(100, 116, 10, fill="#5af0ff"), circle(140, 116, 10, fill="#5af0ff"),
          path("M120 70 L120 40", stroke="#2a3a4a", stroke_width="6"), circle(120, 36, 10, fill="#d8261c"),
          rect(96, 146, 48, 8, 4, fill="#2a3a4a"),
          path("M40 240 Q40 180 120 178 Q200 180 200 240 Z", fill=s.lin([(0, "#c8283a"), (1, "#6a0a16")])),
          path("M104 182 L120 200 L136 182 Z", fill="#141014"))
    return s


def profile_default():
    s = Svg(240, 240)
    s.add(rect(0, 0, 240, 240, 0, fill=s.lin([(0, "#5a4a40"), (1, "#2a201a")])),
          circle(120, 96, 46, fill="#c8b8a8"),
          path("M36 240 Q40 156 120 150 Q200 156 204 240 Z", fill="#c8b8a8"))
    return s


def build():
    out = []
    drawings = items_more.picture_drawings()
    for name in catalogue_pictures():
        key = name[:-4] if name.endswith(".png") else name
        small = key.endswith("_small")
        key = key[:-6] if small else key
        if key not in drawings:
            raise SystemExit("artgen: no drawing for the catalogue picture %s" % name)
        out.append(("items", name[:-4] if name.endswith(".png") else name,
                    item_picture(drawings[key], ITEM_SMALL if small else ITEM_BIG)))
    codes = all_codes()
    for code in codes + SHARE_CODES:
        out.append(("achievements", "MA_" + code, achievement_picture(code)))
    for lang in BANNER_TEXTS:
        out.append(("banners", "%s_banner" % lang, banner_wide(lang)))
        out.append(("banners", "%s_banner-phone" % lang, banner_square(lang)))
    for n in (1, 2, 3):
        out.append(("share/img/_chiev/kessmarlow", "BZP%d" % n, share_picture("bonus", variant=n)))
    out.append(("share/img/_chiev/kessmarlow", "ALVL", share_picture("level")))
    for code in codes + SHARE_CODES:
        out.append(("share/img/_chiev/dorvelpine", "A" + code, share_picture("achievement", code)))
    out.append(("share/kessmarlowv2", "fbinvite_pic_poker", invite_picture()))
    out.append(("others", "avatar.jpg", avatar_robot()))
    out.append(("others", "profile-default", profile_default()))
    return out
