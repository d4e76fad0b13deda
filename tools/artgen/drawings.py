"""Small illustrations shared by icons, badges and shop items. Each art function draws
around (cx, cy) within `size` and returns SVG text."""

import math

from svg import Svg, rect, circle, ellipse, path, group, text, glyph, star_path, shade, poly
from parts import gem, chip, chip_stack, ribbon, gold_text, GOLD, GOLD_LIGHT, GOLD_DARK


def _t(cx, cy, size, base=100.0):
    """Transform placing a drawing made in a base x base box centred on (cx, cy)."""
    k = size / base
    return "translate(%.2f %.2f) scale(%.4f) translate(-50 -50)" % (cx, cy, k)


def chips_art(s, cx, cy, size):
    return group([chip_stack(s, 40, 92, 26, 4, ["#d8261c", "#2c7ad8", "#d8261c", "#2c2c2c"]),
                  chip_stack(s, 68, 96, 22, 2, ["#3fa523", "#e8b83c"])], transform=_t(cx, cy, size))


def gem_art(s, cx, cy, size):
    return gem(s, cx, cy + size * 0.04, size * 0.95)


def crown_art(s, cx, cy, size):
    d = "M10 78 L4 30 L30 52 L50 14 L70 52 L96 30 L90 78 Z"
    g = s.lin([(0, GOLD_LIGHT), (0.5, GOLD), (1, "#b07010")])
    return group([path(d, fill=g, stroke="#6a4008", stroke_width="4", stroke_linejoin="round"),
                  rect(10, 76, 80, 14, 3, fill=g, stroke="#6a4008", stroke_width="4"),
                  circle(50, 14, 7, fill="#e83a3a"), circle(4, 30, 6, fill="#3a9ae8"), circle(96, 30, 6, fill="#3a9ae8"),
                  circle(50, 62, 8, fill="#e83a3a", stroke="#fff", stroke_width="2"),
                  circle(28, 66, 5, fill="#3ae87a"), circle(72, 66, 5, fill="#3ae87a")],
                 transform=_t(cx, cy, size))


def cigar_art(s, cx, cy, size):
    return group([path("M10 62 L78 34 Q86 31 88 37 Q90 43 82 47 L14 75 Q6 78 5 71 Q4 65 10 62 Z",
                       fill=s.lin([(0, "#b07040"), (1, "#5a2a10")]), stroke="#2a1006", stroke_width="3"),
                  path("M56 43 L62 41 L68 56 L62 58 Z", fill="#d8261c", stroke="#fff0a0", stroke_width="1.5"),
                  path("M82 38 Q86 40 84 45", stroke="#ff7a20", stroke_width="6", fill="none", stroke_linecap="round"),
                  path("M86 30 Q80 20 90 12 Q98 4 92 -4", stroke="#ddd", stroke_width="4", fill="none", opacity="0.7",
                       stroke_linecap="round")], transform=_t(cx, cy, size))


def pumpkin_art(s, cx, cy, size):
    body = s.rad([(0, "#ffb040"), (0.7, "#f07010"), (1, "#a04000")], cy=0.4)
    return group([ellipse(30, 58, 24, 34, fill=body), ellipse(70, 58, 24, 34, fill=body),
                  ellipse(50, 58, 26, 36, fill=body, stroke="#a04000", stroke_width="2"),
                  path("M46 24 Q44 10 54 4 L58 8 Q52 14 54 24 Z", fill="#3a6a10"),
                  path("M30 48 L40 42 L42 54 Z M70 48 L60 42 L58 54 Z", fill="#3a1600"),
                  path("M28 66 Q50 86 72 66 L64 70 L58 64 L50 72 L42 64 L36 70 Z", fill="#3a1600")],
                 transform=_t(cx, cy, size))


def gift_art(s, cx, cy, size, box="#d8261c", band=GOLD):
    g = s.lin([(0, shade(box, 0.3)), (1, shade(box, -0.35))])
    b = s.lin([(0, GOLD_LIGHT), (1, band)])
    return group([rect(12, 44, 76, 50, 4, fill=g), rect(6, 30, 88, 18, 4, fill=shade(box, 0.15)),
                  rect(44, 30, 12, 64, 0, fill=b),
                  path("M50 30 C36 6 14 14 26 28 C32 34 44 32 50 30 Z", fill=b, stroke="#8a5a12", stroke_width="2"),
                  path("M50 30 C64 6 86 14 74 28 C68 34 56 32 50 30 Z", fill=b, stroke="#8a5a12", stroke_width="2"),
                  rect(12, 48, 76, 6, 0, fill="#000", opacity="0.2")], transform=_t(cx, cy, size))


def burst(s, cx, cy, r, colour="#ffd040", rays=16, opacity=0.5):
    pts = []
    for i in range(rays * 2):
        rr = r if i % 2 == 0 else r * 0.55
        a = math.radians(i * 180.0 / rays)
        pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    return path(poly(pts), fill=s.rad([(0, colour, opacity), (1, colour, 0)]))


def _badge_base(s, size, colour):
    c = size / 2
    return (burst(s, c, c, c * 0.98, "#ffe070", 18, 0.7)
            + circle(c, c + 4, c * 0.66, fill="#000", opacity="0.45")
            + circle(c, c, c * 0.66, fill=s.lin([(0, GOLD_LIGHT), (0.5, GOLD), (1, GOLD_DARK)]))
            + circle(c, c, c * 0.58, fill=s.rad([(0, shade(colour, 0.35)), (1, shade(colour, -0.45))])))


def badge_level_up():
    size = 260
    s = Svg(size, size)
    c = size / 2
    s.add(_badge_base(s, size, "#2c7ad8"),
          path(star_path(c, c - 4, 62, 27), fill=s.lin([(0, "#fff8d0"), (1, "#ffc020")]), stroke="#8a5a08",
               stroke_width="3", stroke_linejoin="round"),
          glyph(c, c - 2, "f062", 40, fill="#2c5aa8"),
          ribbon(s, c, c + 62, 150, 40, "#c8261c"),
          text(c, c + 92, "LEVEL UP", 26, fill="#fff", weight="800"))
    return s


def badge_welcome():
    size = 300
    s = Svg(size, size)
    c = size / 2
    s.add(_badge_base(s, size, "#c8261c"), gift_art(s, c, c - 4, 120),
          chip_stack(s, c - 56, c + 70, 22, 3, ["#3fa523", "#e8b83c", "#3fa523"]),
          chip_stack(s, c + 58, c + 72, 22, 4, ["#2c7ad8", "#d8261c", "#2c7ad8", "#e8b83c"]))
    return s


def badge_free_bonus():
    size = 300
    s = Svg(size, size)
    c = size / 2
    s.add(_badge_base(s, size, "#2f9a1c"),
          chip_stack(s, c - 34, c + 60, 30, 5, ["#d8261c", "#e8b83c", "#d8261c", "#2c2c2c", "#d8261c"]),
          chip_stack(s, c + 34, c + 66, 28, 3, ["#2c7ad8", "#e8b83c", "#2c7ad8"]),
          chip(s, c + 6, c - 40, 34, "#e8b83c", "#fff", "$"))
    return s


def badge_upgrade():
    size = 300
    s = Svg(size, size)
    c = size / 2
    s.add(_badge_base(s, size, "#7a2aa0"),
          path("M%.1f %.1f L%.1f %.1f L%.1f %.1f Q%.1f %.1f %.1f %.1f Q%.1f %.1f %.1f %.1f Z"
               % (c - 62, c - 74, c + 62, c - 74, c + 62, c - 14, c + 62, c + 40, c, c + 74, c - 62, c + 40,
                  c - 62, c - 14), fill=s.lin([(0, "#ffffff"), (1, "#c8c0d8")]), stroke="#3a1a5a", stroke_width="4"),
          glyph(c, c - 18, "f007", 60, fill="#5a2a80"),
          path("M%.1f %.1f l24 -26 l24 26 l-14 0 l0 20 l-20 0 l0 -20 Z" % (c + 28, c + 44), fill="#3fa523",
               stroke="#fff", stroke_width="3", stroke_linejoin="round"))
    return s
