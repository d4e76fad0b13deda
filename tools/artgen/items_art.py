"""Shop item and collectible drawings, each in a 100 x 100 box (see drawings._t)."""

import math

from svg import rect, circle, ellipse, path, group, text, glyph, star_path, shade, poly
from parts import gem, chip, suit, GOLD, GOLD_LIGHT, GOLD_DARK
from drawings import crown_art, cigar_art, pumpkin_art, gift_art

OUT = "#2a1408"  # outline colour of every drawing


def _glass(s, body, liquid_top, liquid, extra=""):
    return (path(body, fill=s.lin([(0, "#ffffff", 0.55), (1, "#c8e8ff", 0.25)]), stroke="#8ab0c8", stroke_width="2.5")
            + extra)


def whisky(s):
    return "".join([path("M22 34 L78 34 L74 90 Q50 96 26 90 Z", fill=s.lin([(0, "#fff", 0.5), (1, "#cde", 0.3)]),
                         stroke="#8ab0c8", stroke_width="3"),
                    path("M25 56 L75 56 L73 88 Q50 93 27 88 Z", fill=s.lin([(0, "#f0a030"), (1, "#8a4008")])),
                    rect(32, 42, 18, 18, 3, fill="#fff", opacity="0.7", transform="rotate(-12 41 51)"),
                    rect(50, 46, 16, 16, 3, fill="#fff", opacity="0.6", transform="rotate(10 58 54)"),
                    path("M28 38 L30 86", stroke="#fff", stroke_width="4", opacity="0.7")])


def martini(s):
    return "".join([path("M14 20 L86 20 L50 58 Z", fill=s.lin([(0, "#fff", 0.5), (1, "#cde", 0.3)]),
                         stroke="#8ab0c8", stroke_width="3", stroke_linejoin="round"),
                    path("M24 30 L76 30 L50 57 Z", fill=s.lin([(0, "#e8f8d0"), (1, "#a8d070")])),
                    path("M50 58 L50 88 M34 92 L66 92", stroke="#8ab0c8", stroke_width="4", stroke_linecap="round"),
                    path("M60 8 L44 40", stroke="#8a5a20", stroke_width="2.5"),
                    circle(47, 34, 7, fill="#6a9a20", stroke="#3a5a10", stroke_width="2"),
                    circle(46, 34, 2.5, fill="#d8261c")])


def beer(s):
    return "".join([rect(18, 26, 52, 66, 8, fill=s.lin([(0, "#ffd040"), (1, "#d08010")], 0, 0, 1, 0),
                         stroke="#8a5a10", stroke_width="3"),
                    path("M70 38 Q90 38 90 58 Q90 78 70 78", fill="none", stroke="#c8d8e0", stroke_width="8"),
                    path("M14 30 Q14 14 30 16 Q36 6 48 12 Q60 4 68 16 Q80 14 76 30 Z", fill="#fffaf0",
                         stroke="#d8d0c0", stroke_width="2"),
                    rect(26, 36, 6, 48, 3, fill="#fff", opacity="0.5"),
                    circle(44, 50, 2.5, fill="#fff", opacity="0.7"), circle(54, 64, 2, fill="#fff", opacity="0.7"),
                    circle(40, 72, 2, fill="#fff", opacity="0.7")])


def champagne(s):
    out = [path("M38 8 L62 8 L58 56 Q50 62 42 56 Z", fill=s.lin([(0, "#fff", 0.5), (1, "#cde", 0.3)]),
                stroke="#8ab0c8", stroke_width="2.5"),
           path("M40 22 L60 22 L57 55 Q50 60 43 55 Z", fill=s.lin([(0, "#fff0a0"), (1, "#e8b830")])),
           path("M50 60 L50 88 M36 92 L64 92", stroke="#8ab0c8", stroke_width="4", stroke_linecap="round")]
    for x, y in ((46, 46), (52, 36), (48, 28), (54, 50)):
        out.append(circle(x, y, 1.8, fill="#fff"))
    out.append(path(star_path(74, 18, 9, 2.5, 4), fill="#fff8d0"))
    return "".join(out)


def wine(s):
    return "".join([path("M28 10 L72 10 Q76 46 50 58 Q24 46 28 10 Z", fill=s.lin([(0, "#fff", 0.5), (1, "#cde", 0.3)]),
                         stroke="#8ab0c8", stroke_width="2.5"),
                    path("M29 28 L71 28 Q72 48 50 56 Q28 48 29 28 Z", fill=s.lin([(0, "#c8263c"), (1, "#5a0818")])),
                    path("M50 58 L50 88 M34 92 L66 92", stroke="#8ab0c8", stroke_width="4", stroke_linecap="round"),
                    path("M34 16 Q32 34 40 46", stroke="#fff", stroke_width="3", fill="none", opacity="0.7")])


def cocktail(s):
    return "".join([path("M30 22 Q22 50 40 64 L40 84 L30 92 L70 92 L60 84 L60 64 Q78 50 70 22 Z",
                         fill=s.lin([(0, "#ff9a50"), (0.6, "#ff4a7a"), (1, "#c81c5a")]), stroke=OUT, stroke_width="2.5"),
                    path("M60 30 L86 6", stroke="#3aa0d0", stroke_width="3"),
                    path("M68 20 Q80 2 96 12 Z", fill="#3ae0c0", stroke="#1a8a7a", stroke_width="2"),
                    circle(34, 24, 9, fill="#ffd040", stroke="#c08010", stroke_width="2"),
                    path("M36 30 Q32 46 40 58", stroke="#fff", stroke_width="3", fill="none", opacity="0.6")])


def burger(s):
    return "".join([path("M12 48 Q12 14 50 14 Q88 14 88 48 Z", fill=s.lin([(0, "#f8b860"), (1, "#c8782a")]),
                         stroke=OUT, stroke_width="2.5"),
                    path("M10 52 Q30 44 50 52 Q70 60 90 52 L88 60 L12 60 Z", fill="#5ac030"),
                    rect(12, 58, 76, 12, 5, fill="#7a3a18", stroke=OUT, stroke_width="2"),
                    path("M14 70 L86 70 L80 76 L20 76 Z", fill="#ffd030"),
                    path("M12 76 L88 76 Q88 90 76 90 L24 90 Q12 90 12 76 Z", fill="#e8a050", stroke=OUT, stroke_width="2.5")]
                   + [ellipse(30 + i * 14, 28 + (i % 2) * 6, 2.5, 1.5, fill="#fff8e0") for i in range(4)])


def pizza(s):
    return "".join([path("M50 92 L14 18 Q50 2 86 18 Z", fill="#ffd060", stroke=OUT, stroke_width="2.5",
                         stroke_linejoin="round"),
                    path("M14 18 Q50 2 86 18 L82 26 Q50 12 18 26 Z", fill="#c87a30"),
                    circle(40, 36, 7, fill="#d8261c"), circle(60, 40, 7, fill="#d8261c"), circle(50, 62, 6, fill="#d8261c"),
                    circle(56, 54, 2.5, fill="#3a8a20"), circle(42, 50, 2.5, fill="#3a8a20")])


def cake(s):
    return "".join([rect(16, 46, 68, 44, 6, fill=s.lin([(0, "#fff0f4"), (1, "#f0b0c8")]), stroke=OUT, stroke_width="2.5"),
                    path("M16 52 Q24 62 32 52 Q40 62 48 52 Q56 62 64 52 Q72 62 84 52 L84 46 L16 46 Z", fill="#c8264a"),
                    rect(16, 70, 68, 6, 0, fill="#c8264a", opacity="0.6"),
                    rect(46, 24, 8, 22, 2, fill="#3a9ae8"), path("M50 8 Q58 18 50 24 Q42 18 50 8 Z", fill="#ffb020"),
                    circle(30, 46, 4, fill="#d8261c"), circle(70, 46, 4, fill="#d8261c")])


def icecream(s):
    return "".join([path("M30 48 L50 94 L70 48 Z", fill="#e8a850", stroke=OUT, stroke_width="2.5", stroke_linejoin="round"),
                    path("M36 56 L62 56 M40 66 L60 66 M44 76 L56 76", stroke="#a86a20", stroke_width="2"),
                    circle(40, 42, 16, fill="#ffc8d8", stroke=OUT, stroke_width="2"),
                    circle(60, 42, 16, fill="#8a4a2a", stroke=OUT, stroke_width="2"),
                    circle(50, 26, 16, fill="#fff8e0", stroke=OUT, stroke_width="2"),
                    circle(50, 10, 6, fill="#d8261c")])


def donut(s):
    out = [circle(50, 54, 38, fill="#e8a050", stroke=OUT, stroke_width="2.5"),
           path("M16 50 Q14 18 50 16 Q86 18 84 50 Q80 62 70 56 Q60 66 50 58 Q40 66 30 56 Q20 62 16 50 Z",
                fill="#ff7aa8"),
           circle(50, 50, 12, fill="#000", opacity="0.0"), circle(50, 50, 11, fill="#f8f0e0", stroke=OUT, stroke_width="2")]
    cols = ["#fff", "#3ae0c0", "#ffd040", "#3a9ae8"]
    for i in range(10):
        a = math.radians(i * 36 + 10)
        x, y = 50 + math.cos(a) * 24, 44 + math.sin(a) * 18
        out.append(rect(x - 4, y - 1.5, 8, 3, 1.5, fill=cols[i % 4], transform="rotate(%d %.1f %.1f)" % (i * 47, x, y)))
    return "".join(out)


def sushi(s):
    return "".join([ellipse(50, 74, 42, 14, fill="#2a2a2a"),
                    rect(14, 46, 72, 28, 12, fill="#fffaf0", stroke=OUT, stroke_width="2.5"),
                    path("M12 46 Q30 28 50 34 Q70 28 88 46 Q70 54 50 50 Q30 54 12 46 Z", fill="#ff8a5a", stroke=OUT,
                         stroke_width="2"),
                    path("M24 42 L34 38 M44 42 L54 38 M64 42 L74 38", stroke="#fff", stroke_width="2.5"),
                    rect(42, 46, 16, 28, 0, fill="#1a2a1a")])


def pipe(s):
    return "".join([path("M8 40 Q40 46 56 52", fill="none", stroke="#1a1a1a", stroke_width="8", stroke_linecap="round"),
                    path("M52 40 L88 40 L84 84 Q70 94 58 84 Z", fill=s.lin([(0, "#b06a38"), (1, "#4a2008")], 0, 0, 1, 0),
                         stroke=OUT, stroke_width="2.5"),
                    ellipse(70, 40, 18, 5, fill="#2a1006"),
                    path("M66 32 Q60 20 70 12 Q78 4 72 -2", stroke="#ccc", stroke_width="4", fill="none", opacity="0.7")])


def lighter(s):
    return "".join([rect(28, 36, 44, 56, 6, fill=s.lin([(0, "#f0f0f0"), (0.5, "#a8a8a8"), (1, "#e8e8e8")], 0, 0, 1, 0),
                         stroke="#5a5a5a", stroke_width="2.5"),
                    rect(28, 36, 44, 10, 2, fill="#8a8a8a"),
                    rect(34, 24, 28, 14, 3, fill="#c8c8c8", stroke="#5a5a5a", stroke_width="2"),
                    path("M48 22 Q40 10 50 0 Q52 10 58 12 Q60 20 48 22 Z", fill="#ffb020"),
                    path("M49 20 Q46 12 51 6 Q54 14 49 20 Z", fill="#fff0a0"),
                    path(star_path(50, 66, 10, 4), fill=GOLD)])


def cigar_box(s):
    return "".join([path("M10 44 L90 44 L90 86 L10 86 Z", fill=s.lin([(0, "#a0602a"), (1, "#5a2a0c")]), stroke=OUT,
                         stroke_width="2.5"),
                    path("M10 44 L22 22 L102 22 L90 44 Z", fill="#c07a40", stroke=OUT, stroke_width="2.5",
                         transform="translate(-6 0)"),
                    rect(34, 56, 32, 18, 3, fill="#f0d080", stroke="#8a5a10", stroke_width="2"),
                    text(50, 70, "ZEM", 11, fill="#8a1010", weight="800")])


def two_cigars(s):
    return group([cigar_art(s, 50, 44, 80), cigar_art(s, 50, 62, 80)], transform="")


def ashtray(s):
    return "".join([ellipse(50, 70, 40, 16, fill="#5a6a7a"), ellipse(50, 64, 40, 16, fill="#a8b8c8", stroke="#3a4a5a",
                                                                       stroke_width="2"),
                    ellipse(50, 64, 28, 10, fill="#3a4a5a"),
                    cigar_art(s, 60, 52, 60)])


def cigarettes(s):
    return "".join([rect(24, 24, 52, 70, 4, fill=s.lin([(0, "#d8261c"), (1, "#7a0c08")]), stroke=OUT, stroke_width="2.5"),
                    rect(24, 24, 52, 22, 3, fill="#fff", stroke=OUT, stroke_width="2"),
                    rect(30, 10, 10, 22, 2, fill="#f0c080"), rect(44, 6, 10, 26, 2, fill="#f0c080"),
                    rect(58, 12, 10, 20, 2, fill="#f0c080"),
                    path(star_path(50, 66, 12, 5), fill=GOLD)])


def rose(s):
    return "".join([path("M50 44 Q56 70 48 94", fill="none", stroke="#2a7a20", stroke_width="5"),
                    path("M50 70 Q68 60 76 68 Q66 80 50 74 Z", fill="#3a9a20"),
                    path("M30 30 Q28 6 50 8 Q72 6 70 30 Q68 50 50 50 Q32 50 30 30 Z",
                         fill=s.rad([(0, "#ff5a6a"), (1, "#a8081c")]), stroke="#5a0410", stroke_width="2"),
                    path("M40 24 Q50 14 60 24 Q54 34 46 30", fill="none", stroke="#5a0410", stroke_width="2"),
                    path("M36 34 Q50 44 64 32", fill="none", stroke="#5a0410", stroke_width="2")])


def balloon(s):
    return "".join([path("M50 74 Q44 86 52 96", fill="none", stroke="#8a8a8a", stroke_width="2"),
                    ellipse(50, 40, 28, 34, fill=s.rad([(0, "#ff8aa8"), (1, "#c8164a")], cx=0.4, cy=0.35),
                            stroke="#7a0828", stroke_width="2"),
                    path("M46 74 L54 74 L50 80 Z", fill="#c8164a"),
                    ellipse(40, 26, 7, 10, fill="#fff", opacity="0.5")])


def dice(s):
    def die(x, y, a, pips):
        body = [rect(-18, -18, 36, 36, 7, fill="#fff", stroke=OUT, stroke_width="2.5")]
        for px, py in pips:
            body.append(circle(px, py, 4, fill="#c8161c"))
        return group(body, transform="translate(%d %d) rotate(%d)" % (x, y, a))
    return die(34, 56, -14, [(-9, -9), (0, 0), (9, 9)]) + die(66, 44, 12, [(-9, -9), (9, -9), (-9, 9), (9, 9)])


def party_hat(s):
    return "".join([path("M50 6 L80 88 L20 88 Z", fill=s.lin([(0, "#ffd040"), (1, "#f07010")]), stroke=OUT,
                         stroke_width="2.5", stroke_linejoin="round"),
                    path("M40 34 L60 34 M32 56 L68 56 M26 76 L74 76", stroke="#3a9ae8", stroke_width="5"),
                    circle(50, 8, 7, fill="#ff4a7a"),
                    path("M18 88 Q50 98 82 88", fill="none", stroke="#ff4a7a", stroke_width="5")])


def chocolates(s):
    out = [path("M50 92 L10 50 Q0 24 24 16 Q42 12 50 30 Q58 12 76 16 Q100 24 90 50 Z",
                fill=s.lin([(0, "#e8264a"), (1, "#8a0820")]), stroke="#4a0410", stroke_width="2.5")]
    for x, y in ((34, 40), (56, 38), (44, 58), (66, 54), (54, 74)):
        out.append(circle(x, y, 7, fill="#5a2a10", stroke="#f0c080", stroke_width="1.5"))
    return "".join(out)


def thumbs(s):
    return glyph(50, 52, "f164", 74, fill=s.lin([(0, "#ffe08a"), (1, "#d89a20")]), stroke=OUT, stroke_width="2")


def ring(s):
    return "".join([ellipse(50, 66, 28, 24, fill="none", stroke=s.lin([(0, GOLD_LIGHT), (1, GOLD_DARK)]),
                            stroke_width="9"),
                    gem(s, 50, 30, 40, ("#e8fbff", "#7ad8f8", "#2a8ab0"))])


def gold_bars(s):
    def bar(x, y):
        return (path("M%d %d l40 0 l-6 -14 l-28 0 Z" % (x, y), fill=GOLD_LIGHT, stroke="#8a5a08", stroke_width="2")
                + rect(x, y, 40, 14, 2, fill=s.lin([(0, GOLD), (1, "#a06a10")]), stroke="#8a5a08", stroke_width="2"))
    return bar(8, 74) + bar(52, 74) + bar(30, 54) + path(star_path(78, 30, 10, 2.5, 4), fill="#fff8d0")


def trophy(s):
    return "".join([path("M28 14 L72 14 L70 44 Q68 62 50 64 Q32 62 30 44 Z",
                         fill=s.lin([(0, GOLD_LIGHT), (0.5, GOLD), (1, "#a06a10")], 0, 0, 1, 0), stroke="#6a4008",
                         stroke_width="2.5"),
                    path("M28 20 Q10 20 14 36 Q18 46 32 48 M72 20 Q90 20 86 36 Q82 46 68 48", fill="none",
                         stroke=GOLD, stroke_width="5"),
                    rect(44, 62, 12, 14, 0, fill=GOLD), rect(30, 76, 40, 14, 3, fill="#5a2a10", stroke="#2a1006",
                                                            stroke_width="2"),
                    path(star_path(50, 34, 11, 4.5), fill="#fff8d0")])


def watch(s):
    return "".join([rect(38, 4, 24, 92, 6, fill="#3a2a20"),
                    circle(50, 50, 28, fill=s.lin([(0, GOLD_LIGHT), (1, GOLD_DARK)])),
                    circle(50, 50, 22, fill="#fffaf0", stroke="#8a5a10", stroke_width="2"),
                    path("M50 50 L50 34 M50 50 L62 56", stroke="#1a1a1a", stroke_width="3", stroke_linecap="round"),
                    circle(50, 50, 2.5, fill="#c8161c")])


def zem_gem(s):
    return gem(s, 50, 52, 84)


def car(s):
    return "".join([path("M6 66 Q8 50 26 48 L36 34 Q40 30 48 30 L68 30 Q76 30 80 38 L86 48 Q96 50 96 62 L96 70 L6 70 Z",
                         fill=s.lin([(0, "#ff5a4a"), (1, "#a8140c")]), stroke=OUT, stroke_width="2.5"),
                    path("M38 36 L46 36 L46 48 L30 48 Z M52 36 L66 36 Q72 36 76 48 L52 48 Z", fill="#bfe0ff"),
                    circle(26, 70, 11, fill="#222", stroke="#aaa", stroke_width="3"),
                    circle(76, 70, 11, fill="#222", stroke="#aaa", stroke_width="3"),
                    rect(10, 56, 86, 3, 1, fill="#fff", opacity="0.4")])


def chip_item(s):
    return chip(s, 50, 50, 42, "#e8b83c", "#fff", "Z")


def ghost(s):
    return "".join([path("M20 90 L20 44 Q20 10 50 10 Q80 10 80 44 L80 90 L70 80 L60 90 L50 80 L40 90 L30 80 Z",
                         fill=s.lin([(0, "#ffffff"), (1, "#c8d0e0")]), stroke="#5a6a8a", stroke_width="2.5"),
                    ellipse(38, 40, 6, 9, fill="#1a1a2a"), ellipse(62, 40, 6, 9, fill="#1a1a2a"),
                    ellipse(50, 60, 7, 9, fill="#1a1a2a")])


def bat(s):
    return "".join([path("M50 40 Q40 30 30 36 Q20 22 4 30 Q14 40 10 54 Q20 48 28 56 Q34 48 42 54 Q46 50 50 58 "
                         "Q54 50 58 54 Q66 48 72 56 Q80 48 90 54 Q86 40 96 30 Q80 22 70 36 Q60 30 50 40 Z",
                         fill="#2a1a3a", stroke="#0a0410", stroke_width="2"),
                    path("M44 36 L46 28 L50 34 L54 28 L56 36 Z", fill="#2a1a3a"),
                    circle(46, 42, 2, fill="#ffd040"), circle(54, 42, 2, fill="#ffd040")])


def candy(s):
    return "".join([path("M30 50 L10 34 L14 50 L10 66 Z M70 50 L90 34 L86 50 L90 66 Z", fill="#ff7a20", stroke=OUT,
                         stroke_width="2"),
                    circle(50, 50, 22, fill=s.rad([(0, "#ffb060"), (1, "#e05a10")]), stroke=OUT, stroke_width="2.5"),
                    path("M36 40 Q50 50 64 40 M34 54 Q50 64 66 54", stroke="#fff", stroke_width="4", fill="none")])


def witch_hat(s):
    return "".join([ellipse(50, 78, 46, 12, fill="#3a1a5a", stroke="#0a0418", stroke_width="2.5"),
                    path("M26 76 L52 8 Q58 4 60 12 L58 20 L74 76 Z", fill=s.lin([(0, "#6a3a9a"), (1, "#2a0c4a")]),
                         stroke="#0a0418", stroke_width="2.5"),
                    path("M28 66 L72 66 L74 76 L26 76 Z", fill="#ff8a20"),
                    rect(44, 64, 12, 14, 2, fill="none", stroke=GOLD, stroke_width="3")])


def candle(s):
    return "".join([rect(36, 36, 28, 56, 4, fill=s.lin([(0, "#fff8e0"), (1, "#e8d8b0")], 0, 0, 1, 0), stroke=OUT,
                         stroke_width="2"),
                    path("M36 40 Q42 48 44 40 Q48 56 52 40 Q58 50 64 40", fill="#fff8e0", stroke="#e8d8b0"),
                    path("M50 34 L50 26", stroke="#2a2a2a", stroke_width="2"),
                    path("M50 28 Q40 16 50 2 Q60 16 50 28 Z", fill="#ffb020"),
                    path("M50 26 Q46 18 50 10 Q54 18 50 26 Z", fill="#fff0a0"),
                    circle(50, 18, 18, fill=s.rad([(0, "#ffd060", 0.5), (1, "#ffd060", 0)]))])


def pumpkin(s):
    return pumpkin_art(s, 50, 52, 92)


def crown(s):
    return crown_art(s, 50, 52, 90)


def gift(s):
    return gift_art(s, 50, 52, 88)


# Catalogue: category id, tab order (1 VIP, 2 fun, 3 drinks, 4 smokes, 5 food, 6 holiday) and items.
# (key, comment, permanent, chips, zem)
CATEGORIES = [
    (1, [("crown", "Royal crown", 1, 0, 50, crown), ("ring", "Diamond ring", 1, 0, 35, ring),
         ("gold-bars", "Gold bars", 1, 0, 25, gold_bars), ("watch", "Gold watch", 1, 0, 20, watch),
         ("sports-car", "Sports car", 1, 0, 80, car), ("zem-gem", "Zem gem", 1, 0, 15, zem_gem)]),
    (2, [("rose", "Red rose", 0, 2000, 0, rose), ("balloon", "Balloon", 0, 1000, 0, balloon),
         ("dice", "Lucky dice", 0, 3000, 0, dice), ("party-hat", "Party hat", 0, 1500, 0, party_hat),
         ("chocolates", "Box of chocolates", 0, 5000, 0, chocolates), ("thumbs-up", "Thumbs up", 0, 500, 0, thumbs)]),
    (3, [("whisky", "Whisky on the rocks", 0, 2500, 0, whisky), ("martini", "Martini", 0, 3000, 0, martini),
         ("beer", "Beer", 0, 1000, 0, beer), ("champagne", "Champagne", 0, 0, 2, champagne),
         ("wine", "Red wine", 0, 2000, 0, wine), ("cocktail", "Cocktail", 0, 3500, 0, cocktail)]),
    (4, [("cigar", "Cuban cigar", 0, 4000, 0, lambda s: cigar_art(s, 50, 52, 96)),
         ("two-cigars", "Pair of cigars", 0, 7000, 0, two_cigars), ("pipe", "Pipe", 0, 3000, 0, pipe),
         ("lighter", "Gold lighter", 0, 2000, 0, lighter), ("cigar-box", "Cigar box", 0, 0, 3, cigar_box),
         ("ashtray", "Ashtray", 0, 1000, 0, ashtray)]),
    (5, [("burger", "Burger", 0, 1500, 0, burger), ("pizza", "Pizza slice", 0, 1200, 0, pizza),
         ("cake", "Birthday cake", 0, 4000, 0, cake), ("ice-cream", "Ice cream", 0, 800, 0, icecream),
         ("donut", "Donut", 0, 600, 0, donut), ("sushi", "Sushi", 0, 2500, 0, sushi)]),
    (6, [("pumpkin", "Jack-o'-lantern", 0, 2000, 0, pumpkin), ("ghost", "Ghost", 0, 1500, 0, ghost),
         ("bat", "Bat", 0, 1200, 0, bat), ("candy", "Candy", 0, 500, 0, candy),
         ("witch-hat", "Witch hat", 0, 2500, 0, witch_hat), ("candle", "Candle", 0, 800, 0, candle)]),
]

COLLECTIBLES = [("golden-chip", "Golden chip", chip_item), ("trophy", "Champion's trophy", trophy),
                ("royal-crown", "Royal crown", crown), ("diamond-ring", "Diamond ring", ring),
                ("lucky-gift", "Lucky gift", gift), ("lucky-dice", "Lucky dice", dice)]
