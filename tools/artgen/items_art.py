"""Shop item and collectible drawings, each in a 100 x 100 box (see drawings._t)."""

import math

from svg import rect, circle, ellipse, path, group, text, glyph, star_path, shade, poly
from parts import gem, chip, suit, GOLD, GOLD_LIGHT, GOLD_DARK
from drawings import crown_art, cigar_art, gift_art

OUT = "#2a1408"  # outline colour of every drawing


def whisky(s):
    return "".join([path("M22 34 L78 34 L74 90 Q50 96 26 90 Z", fill=s.lin([(0, "#fff", 0.5), (1, "#cde", 0.3)]),
                         stroke="#8ab0c8", stroke_width="3"),
                    path("M25 56 L75 56 L73 88 Q50 93 27 88 Z", fill=s.lin([(0, "#f0a030"), (1, "#8a4008")])),
                    rect(32, 42, 18, 18, 3, fill="#fff", opacity="0.7", transform="rotate(-12 41 51)"),
                    rect(50, 46, 16, 16, 3, fill="#fff", opacity="0.6", transform="rotate(10 58 54)"),
                    path("M28 38 L30 86", stroke="#fff", stroke_width="4", opacity="0.7")])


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


def two_cigars(s):
    return group([cigar_art(s, 50, 44, 80), cigar_art(s, 50, 62, 80)], transform="")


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


def car(s):
    return "".join([path("M6 66 Q8 50 26 48 L36 34 Q40 30 48 30 L68 30 Q76 30 80 38 L86 48 Q96 50 96 62 L96 70 L6 70 Z",
                         fill=s.lin([(0, "#ff5a4a"), (1, "#a8140c")]), stroke=OUT, stroke_width="2.5"),
                    path("M38 36 L46 36 L46 48 L30 48 Z M52 36 L66 36 Q72 36 76 48 L52 48 Z", fill="#bfe0ff"),
                    circle(26, 70, 11, fill="#222", stroke="#aaa", stroke_width="3"),
                    circle(76, 70, 11, fill="#222", stroke="#aaa", stroke_width="3"),
                    rect(10, 56, 86, 3, 1, fill="#fff", opacity="0.4")])


def chip_item(s):
    return chip(s, 50, 50, 42, "#e8b83c", "#fff", "Z")


def crown(s):
    return crown_art(s, 50, 52, 90)


def gift(s):
    return gift_art(s, 50, 52, 88)
