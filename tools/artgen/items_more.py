"""More shop and collectible drawings (100 x 100 box), and the picture-name map."""

import math

from svg import rect, circle, ellipse, path, group, text, glyph, star_path, shade, poly
from parts import gem, chip, suit, GOLD, GOLD_LIGHT, GOLD_DARK
from drawings import cigar_art
import items_art as ia

OUT = ia.OUT


def coffee(s):
    return "".join([ellipse(50, 88, 40, 8, fill="#e8e0d8", stroke="#8a7a6a", stroke_width="2"),
                    path("M20 40 L80 40 L74 82 Q50 92 26 82 Z", fill=s.lin([(0, "#ffffff"), (1, "#d8d0c8")], 0, 0, 1, 0),
                         stroke="#8a7a6a", stroke_width="2.5"),
                    path("M78 48 Q96 50 92 64 Q88 74 74 72", fill="none", stroke="#d8d0c8", stroke_width="7"),
                    ellipse(50, 42, 29, 7, fill="#6a3a1a"), ellipse(46, 41, 10, 2.5, fill="#c89a70", opacity="0.7"),
                    path("M40 30 Q34 20 42 12 M54 30 Q48 20 56 10", fill="none", stroke="#ccc", stroke_width="4",
                         opacity="0.7", stroke_linecap="round")])


def juice(s):
    return "".join([path("M26 22 L74 22 L68 92 L32 92 Z", fill=s.lin([(0, "#fff", 0.5), (1, "#cde", 0.3)]),
                         stroke="#8ab0c8", stroke_width="2.5"),
                    path("M28 36 L72 36 L67 90 L33 90 Z", fill=s.lin([(0, "#ffc040"), (1, "#f07a10")])),
                    path("M58 30 L76 2", stroke="#e83a6a", stroke_width="5", stroke_linecap="round"),
                    circle(30, 26, 14, fill="#ffd040", stroke="#e0a010", stroke_width="2"),
                    path("M30 14 L30 38 M18 26 L42 26 M22 18 L38 34 M38 18 L22 34", stroke="#fff4b0", stroke_width="1.5"),
                    rect(34, 40, 5, 46, 2.5, fill="#fff", opacity="0.45")])


def hotdog(s):
    return "".join([path("M8 56 Q8 40 22 40 L78 40 Q92 40 92 56 Q92 74 76 74 L24 74 Q8 74 8 56 Z", fill="#e8a050",
                         stroke=OUT, stroke_width="2.5"),
                    rect(4, 44, 92, 18, 9, fill=s.lin([(0, "#d8563a"), (1, "#8a2a14")]), stroke=OUT, stroke_width="2"),
                    path("M14 52 Q22 46 30 52 Q38 58 46 52 Q54 46 62 52 Q70 58 78 52 Q84 48 88 52", fill="none",
                         stroke="#ffd030", stroke_width="4", stroke_linecap="round"),
                    path("M12 62 Q50 70 88 62 L84 70 Q50 80 16 70 Z", fill="#d89040")])


def fries(s):
    out = []
    for i, (x, h, a) in enumerate(((28, 60, -10), (38, 70, -4), (48, 74, 2), (58, 68, 6), (68, 62, 12), (43, 66, -1),
                                   (54, 64, 4))):
        out.append(rect(x - 4, 80 - h, 9, h, 2, fill=s.lin([(0, "#fff0a0"), (1, "#f0b030")]), stroke="#b07010",
                        stroke_width="1.5", transform="rotate(%d %d 80)" % (a, x)))
    out.append(path("M20 44 L80 44 L72 94 L28 94 Z", fill=s.lin([(0, "#ff4a3a"), (1, "#a8140c")]), stroke=OUT,
                    stroke_width="2.5"))
    out.append(path("M34 66 Q50 52 66 66 Q50 80 34 66 Z", fill="#ffd040"))
    return "".join(out)


def cigarette(s):
    return "".join([rect(8, 50, 76, 12, 3, fill="#f8f4ec", stroke="#8a8070", stroke_width="2", transform="rotate(-18 50 56)"),
                    rect(8, 50, 22, 12, 3, fill="#e0a050", stroke="#8a5a20", stroke_width="2", transform="rotate(-18 50 56)"),
                    circle(84, 44, 5, fill="#ff7a20"),
                    path("M86 36 Q80 24 90 14 Q98 4 90 -4", stroke="#ccc", stroke_width="4", fill="none", opacity="0.7",
                         stroke_linecap="round")])


def hookah(s):
    return "".join([ellipse(50, 80, 24, 16, fill=s.rad([(0, "#7ad8f8"), (1, "#1a6a9a")]), stroke="#0a3a5a",
                            stroke_width="2.5"),
                    rect(46, 30, 8, 46, 3, fill=s.lin([(0, GOLD_LIGHT), (1, GOLD_DARK)], 0, 0, 1, 0)),
                    path("M36 34 L64 34 L58 24 L42 24 Z", fill=GOLD, stroke="#6a4008", stroke_width="2"),
                    path("M40 24 L60 24 L56 12 L44 12 Z", fill="#8a4a2a", stroke=OUT, stroke_width="2"),
                    ellipse(50, 48, 14, 3, fill=GOLD),
                    path("M54 62 Q84 58 88 80 Q90 92 78 94", fill="none", stroke="#3a2a20", stroke_width="4"),
                    path("M50 10 Q44 2 52 -4", fill="none", stroke="#ccc", stroke_width="3", opacity="0.7")])


def cigarillo(s):
    return cigar_art(s, 50, 50, 80) + rect(38, 48, 8, 14, 2, fill="#ffd040", transform="rotate(-22 42 55)")


def teddy(s):
    fur = s.rad([(0, "#d8a070"), (1, "#8a5a2a")])
    return "".join([circle(26, 22, 12, fill=fur, stroke=OUT, stroke_width="2"), circle(74, 22, 12, fill=fur, stroke=OUT,
                                                                                        stroke_width="2"),
                    ellipse(50, 72, 30, 26, fill=fur, stroke=OUT, stroke_width="2.5"),
                    circle(50, 38, 26, fill=fur, stroke=OUT, stroke_width="2.5"),
                    ellipse(50, 46, 12, 9, fill="#f0d0a8"), ellipse(50, 42, 5, 3.5, fill="#2a1408"),
                    circle(40, 32, 3.5, fill="#2a1408"), circle(60, 32, 3.5, fill="#2a1408"),
                    ellipse(50, 76, 16, 14, fill="#f0d0a8"),
                    path("M38 62 L50 68 L62 62 L62 70 L50 66 L38 70 Z", fill="#d8261c")])


def sunglasses(s):
    lens = s.lin([(0, "#3a3a5a"), (1, "#0a0a14")])
    return "".join([path("M4 40 L96 40", stroke="#1a1a1a", stroke_width="5"),
                    path("M8 40 L44 40 Q44 66 26 66 Q8 66 8 40 Z", fill=lens, stroke="#1a1a1a", stroke_width="3"),
                    path("M56 40 L92 40 Q92 66 74 66 Q56 66 56 40 Z", fill=lens, stroke="#1a1a1a", stroke_width="3"),
                    path("M14 44 L26 44 L16 56 Z", fill="#fff", opacity="0.35"),
                    path("M62 44 L74 44 L64 56 Z", fill="#fff", opacity="0.35")])


def diamond(s):
    return gem(s, 50, 52, 86, ("#e8fbff", "#7ad8f8", "#2a8ab0"))


def yacht(s):
    return "".join([path("M4 64 L96 64 L82 84 L16 84 Z", fill=s.lin([(0, "#ffffff"), (1, "#b8c8d8")]), stroke="#2a3a5a",
                         stroke_width="2.5"),
                    rect(30, 48, 44, 16, 4, fill="#f0f4f8", stroke="#2a3a5a", stroke_width="2"),
                    rect(40, 36, 24, 12, 3, fill="#f0f4f8", stroke="#2a3a5a", stroke_width="2"),
                    rect(36, 53, 30, 5, 2, fill="#3a6ab0"), rect(44, 40, 16, 4, 2, fill="#3a6ab0"),
                    path("M52 36 L52 16", stroke="#2a3a5a", stroke_width="2.5"), path("M52 16 L66 22 L52 28 Z", fill="#d8261c"),
                    path("M0 90 Q12 84 24 90 Q36 96 48 90 Q60 84 72 90 Q84 96 100 90", fill="none", stroke="#3aa0e8",
                         stroke_width="4")])


def jet(s):
    return group([path("M50 4 Q58 14 58 34 L92 56 L92 64 L58 54 L56 80 L68 90 L68 96 L50 90 L32 96 L32 90 L44 80 "
                       "L42 54 L8 64 L8 56 L42 34 Q42 14 50 4 Z", fill=s.lin([(0, "#ffffff"), (1, "#a8b8c8")], 0, 0, 1, 0),
                       stroke="#2a3a5a", stroke_width="2.5", stroke_linejoin="round"),
                  ellipse(50, 22, 4, 8, fill="#3a6ab0")], transform="rotate(45 50 50)")


def mansion(s):
    return "".join([rect(10, 44, 80, 46, 2, fill=s.lin([(0, "#fff8ec"), (1, "#e0d0b8")]), stroke=OUT, stroke_width="2.5"),
                    path("M4 46 L50 14 L96 46 Z", fill="#a83a2a", stroke=OUT, stroke_width="2.5", stroke_linejoin="round"),
                    rect(42, 64, 16, 26, 2, fill="#6a3a1a")]
                   + [rect(x, 54, 10, 12, 1, fill="#7ac0f0", stroke=OUT, stroke_width="1.5") for x in (16, 30, 62, 76)]
                   + [rect(x, 72, 10, 12, 1, fill="#7ac0f0", stroke=OUT, stroke_width="1.5") for x in (16, 30, 62, 76)]
                   + [path(star_path(50, 34, 6, 2.5), fill=GOLD)])


def clover(s):
    leaf = "M50 50 C36 36 28 18 39 11 C46 7 50 13 50 20 C50 13 54 7 61 11 C72 18 64 36 50 50 Z"
    fill = s.lin([(0, "#a8f070"), (1, "#2f9a1c")])
    out = [path("M50 56 Q56 80 72 96", fill="none", stroke="#1f6e12", stroke_width="6", stroke_linecap="round")]
    for a in (0, 90, 180, 270):
        out.append(path(leaf, fill=fill, stroke="#1a5a0c", stroke_width="2.5", transform="rotate(%d 50 50)" % a))
    return "".join(out)


def horseshoe(s):
    return "".join([path("M22 90 L14 50 Q12 10 50 10 Q88 10 86 50 L78 90 L62 90 L68 52 Q70 28 50 28 Q30 28 32 52 "
                         "L38 90 Z", fill=s.lin([(0, GOLD_LIGHT), (0.5, GOLD), (1, GOLD_DARK)]), stroke="#6a4008",
                         stroke_width="2.5", stroke_linejoin="round")]
                   + [circle(x, y, 3, fill="#6a4008") for x, y in ((21, 70), (18, 50), (24, 30), (79, 70), (82, 50),
                                                                  (76, 30))])


def star(s):
    return (path(star_path(50, 54, 46, 20), fill=s.lin([(0, "#fff8d0"), (0.5, "#ffd040"), (1, "#e08a10")]),
                 stroke="#8a5a08", stroke_width="3", stroke_linejoin="round")
            + path(star_path(50, 54, 24, 10), fill="#fff", opacity="0.35"))


def firework(s):
    out = []
    for col, cx, cy, r in (("#ff4a7a", 36, 40, 30), ("#ffd040", 68, 56, 26), ("#3ae0f0", 44, 74, 18)):
        for i in range(12):
            a = math.radians(i * 30)
            out.append('<line x1="%.1f" y1="%.1f" x2="%.1f" y2="%.1f" stroke="%s" stroke-width="3.5" stroke-linecap="round"/>'
                       % (cx + math.cos(a) * r * 0.35, cy + math.sin(a) * r * 0.35, cx + math.cos(a) * r,
                          cy + math.sin(a) * r, col))
            out.append(circle(cx + math.cos(a) * r * 1.12, cy + math.sin(a) * r * 1.12, 2.2, fill="#fff"))
    return "".join(out)


def rocket(s):
    return group([path("M50 4 Q70 20 68 60 L32 60 Q30 20 50 4 Z", fill=s.lin([(0, "#ffffff"), (1, "#b8c0d0")], 0, 0, 1, 0),
                       stroke="#2a3a5a", stroke_width="2.5"),
                  path("M50 4 Q62 12 66 26 L34 26 Q38 12 50 4 Z", fill="#d8261c"),
                  circle(50, 38, 8, fill="#7ad8f8", stroke="#2a3a5a", stroke_width="2.5"),
                  path("M32 46 L18 70 L32 64 Z M68 46 L82 70 L68 64 Z", fill="#d8261c", stroke="#2a3a5a", stroke_width="2"),
                  path("M38 60 L50 96 L62 60 Z", fill=s.lin([(0, "#ffe070"), (1, "#ff5a10", 0)]))],
                 transform="rotate(30 50 50)")


def heart(s):
    return (suit("hearts", 6, 8, 88, fill=s.rad([(0, "#ff7a8a"), (1, "#b8081c")], cx=0.4, cy=0.35), stroke="#5a0410",
                 stroke_width="2")
            + ellipse(32, 30, 9, 6, fill="#fff", opacity="0.5"))


def playing_card(rank, suit_name, face=None):
    def draw(s):
        red = suit_name in ("hearts", "diamonds")
        col = "#c8161c" if red else "#1b1410"
        out = [rect(20, 6, 60, 88, 8, fill="#000", opacity="0.3", transform="translate(2 3)"),
               rect(20, 6, 60, 88, 8, fill=s.lin([(0, "#ffffff"), (1, "#ece6d8")]), stroke=GOLD, stroke_width="3"),
               text(32, 28, rank, 18, fill=col), suit(suit_name, 25, 31, 14, fill=col)]
        if face == "crown":
            out.append(crown_small(s))
        elif face == "joker":
            out.append(path("M36 62 Q34 40 50 36 Q66 40 64 62 Z", fill="#7a2aa0") +
                       circle(50, 50, 9, fill="#f4c8a4") + path("M34 40 L42 28 L50 38 L58 28 L66 40 Z", fill="#d8261c") +
                       circle(42, 28, 3, fill=GOLD) + circle(58, 28, 3, fill=GOLD))
        else:
            out.append(suit(suit_name, 32, 40, 36, fill=col))
        return "".join(out)
    return draw


def crown_small(s):
    from drawings import crown_art
    return crown_art(s, 50, 56, 34)


def picture_drawings():
    """Catalogue picture key (file name without _small and .png) -> drawing."""
    return {
        "beer": ia.beer, "wine": ia.wine, "whisky": ia.whisky, "cocktail": ia.cocktail, "champagne": ia.champagne,
        "coffee": coffee, "juice": juice, "burger": ia.burger, "pizza": ia.pizza, "sushi": ia.sushi, "cake": ia.cake,
        "hotdog": hotdog, "fries": fries, "icecream": ia.icecream, "cigar": lambda s: cigar_art(s, 50, 52, 96),
        "cigarette": cigarette, "pipe": ia.pipe, "hookah": hookah, "cigarillo": cigarillo, "cuban": ia.two_cigars,
        "rose": ia.rose, "teddy": teddy, "balloon": ia.balloon, "crown": ia.crown, "sunglasses": sunglasses,
        "trophy": ia.trophy, "dice": ia.dice, "diamond": diamond, "goldwatch": ia.watch, "yacht": yacht,
        "sportscar": ia.car, "jet": jet, "mansion": mansion, "lucky_clover": clover, "horseshoe": horseshoe,
        "star": star, "gift_box": ia.gift, "firework": firework, "rocket": rocket, "heart": heart,
        "col_ace": playing_card("A", "spades"), "col_king": playing_card("K", "hearts", "crown"),
        "col_queen": playing_card("Q", "diamonds", "crown"), "col_jack": playing_card("J", "clubs", "crown"),
        "col_joker": playing_card("", "hearts", "joker"), "col_chip": ia.chip_item,
    }
