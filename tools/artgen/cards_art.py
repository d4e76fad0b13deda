"""The cards atlas: faces, back, overlay, suits and ranks (ranks and suits white, tinted by code)."""

from svg import Svg, rect, path, group, text, circle, shade
from parts import suit, gem, GOLD, GOLD_DARK

CARD_W, CARD_H, CARD_R = 128, 176, 11
RANKS = {2: "2", 3: "3", 4: "4", 5: "5", 6: "6", 7: "7", 8: "8", 9: "9", 10: "10",
         11: "A", 12: "J", 13: "Q", 14: "K"}


def card_face():
    s = Svg(CARD_W, CARD_H)
    s.add(rect(0, 1, CARD_W, CARD_H - 1, CARD_R, fill="#000", opacity="0.35"),
          rect(0, 0, CARD_W, CARD_H - 2, CARD_R, fill=s.lin([(0, "#ffffff"), (0.7, "#f7f4ec"), (1, "#e6e0d2")])),
          rect(1, 1, CARD_W - 2, CARD_H - 4, CARD_R - 1, fill="none", stroke="#b8b0a0", stroke_width="2"),
          rect(4, 4, CARD_W - 8, CARD_H - 10, CARD_R - 4, fill="none", stroke="#fff", stroke_width="2", opacity="0.9"))
    return s


def card_back():
    s = Svg(CARD_W, CARD_H)
    w, h = CARD_W, CARD_H - 2
    pat = s.raw_def('<pattern id="{id}" width="16" height="16" patternUnits="userSpaceOnUse" '
                    'patternTransform="rotate(45)"><rect width="16" height="16" fill="#8e1a1f"/>'
                    '<rect width="8" height="8" fill="#a8242a"/><rect x="8" y="8" width="8" height="8" fill="#a8242a"/>'
                    '<circle cx="8" cy="8" r="1.6" fill="#e8b64a" opacity="0.8"/></pattern>', "p")
    s.add(rect(0, 1, w, CARD_H - 1, CARD_R, fill="#000", opacity="0.35"),
          rect(0, 0, w, h, CARD_R, fill="#f8f2e2"),
          rect(2, 2, w - 4, h - 4, CARD_R - 2, fill="none", stroke="#c9b68a", stroke_width="1.5"),
          rect(8, 8, w - 16, h - 16, 6, fill="url(#%s)" % pat),
          rect(8, 8, w - 16, h - 16, 6, fill=s.rad([(0, "#fff", 0.18), (1, "#000", 0.25)])),
          rect(8, 8, w - 16, h - 16, 6, fill="none", stroke=GOLD, stroke_width="2.5"),
          rect(13, 13, w - 26, h - 26, 4, fill="none", stroke=GOLD, stroke_width="1", opacity="0.7"))
    cx, cy = w / 2, h / 2
    s.add(circle(cx, cy, 30, fill="#5a0c10", stroke=GOLD, stroke_width="3"),
          circle(cx, cy, 24, fill="none", stroke=GOLD, stroke_width="1", opacity="0.6"),
          gem(s, cx, cy + 1, 30))
    return s


def card_overlay():
    s = Svg(CARD_W, CARD_H)
    s.add(rect(0, 0, CARD_W, CARD_H - 2, CARD_R, fill="#000", opacity="0.5"))
    return s


def suit_svg(name):
    s = Svg(80, 80)
    s.add(suit(name, 1, 1, 78, fill="#ffffff"))
    return s


def rank_svg(num):
    label = RANKS[num]
    w = 64 if label == "10" else 44
    s = Svg(w, 56)
    if label == "10":
        # Condensed so the two digits keep the height of the other ranks.
        s.add('<text x="%d" y="49" font-family="Open Sans" font-stretch="condensed" font-size="56" font-weight="bold" '
              'text-anchor="middle" fill="#fff" letter-spacing="-4" transform="scale(0.95 1)">10</text>' % (w / 2 / 0.95))
    else:
        s.add(text(w / 2, 49, label, 58, fill="#ffffff", weight="bold"))
    return s


def build():
    out = [("cards", "card-default-bg", card_face()),
           ("cards", "card-back", card_back()),
           ("cards", "card-overlay-bg", card_overlay())]
    for name in ("diamonds", "hearts", "spades", "clubs"):
        out.append(("cards", "sym-" + name, suit_svg(name)))
    for num in range(2, 15):
        out.append(("cards", "sym-%d" % num, rank_svg(num)))
    return out
