"""The table and the floor: big pictures, seats, timers, chips and table effects."""

import math
import random

from svg import Svg, rect, circle, ellipse, path, group, text, glyph, star_path, shade, poly
from drawings import gift_art
from parts import chip, chip_stack, gold_frame, GOLD, GOLD_LIGHT, GOLD_DARK, gem, suit, gold_text

SEAT_W, SEAT_H = 220, 300


def room_table():
    W, H = 1840, 1100
    s = Svg(W, H)
    cx, cy = W / 2, 560
    # Soft shadow of the table on the floor.
    s.add(rect(30, 90, W - 60, H - 110, (H - 110) / 2, fill="#000", opacity="0.55", filter=s.blur(24)))
    # Wooden rail.
    rx, ry, rw, rh = 40, 60, W - 80, H - 120
    wood = s.lin([(0, "#b06a38"), (0.18, "#7a3c18"), (0.5, "#5a2a10"), (0.82, "#7a3c18"), (1, "#3a1808")])
    s.add(rect(rx, ry, rw, rh, rh / 2, fill=wood))
    grain = s.raw_def('<pattern id="{id}" width="240" height="18" patternUnits="userSpaceOnUse">'
                      '<path d="M0 6 Q60 2 120 7 T240 5" stroke="#2a1006" stroke-width="2" fill="none" opacity="0.35"/>'
                      '<path d="M0 14 Q80 11 150 15 T240 13" stroke="#c07a40" stroke-width="1.5" fill="none" opacity="0.25"/>'
                      '</pattern>', "p")
    s.add(rect(rx, ry, rw, rh, rh / 2, fill="url(#%s)" % grain))
    s.add(rect(rx + 4, ry + 4, rw - 8, rh - 8, rh / 2 - 4, fill="none", stroke="#f0b070", stroke_width="3",
               stroke_opacity="0.45"))
    rail_clip = s.clip(rect(rx, ry, rw, rh, rh / 2))
    s.add(rect(rx, ry, rw, rh * 0.5, 0, fill=s.lin([(0, "#fff", 0.22), (1, "#fff", 0)]), clip_path=rail_clip))
    # Brass inlay line on the rail.
    s.add(rect(rx + 30, ry + 30, rw - 60, rh - 60, (rh - 60) / 2, fill="none", stroke=GOLD, stroke_width="4",
               stroke_opacity="0.9"))
    # Padded leather bumper.
    bx, by, bw, bh = rx + 48, ry + 48, rw - 96, rh - 96
    s.add(rect(bx, by, bw, bh, bh / 2, fill=s.lin([(0, "#3a2a22"), (0.5, "#1a1210"), (1, "#0a0706")])))
    # Felt.
    fx, fy, fw, fh = bx + 26, by + 26, bw - 52, bh - 52
    felt = s.rad([(0, "#3aa35a"), (0.55, "#1f7f3f"), (1, "#0b4a22")], cx=0.5, cy=0.45, r=0.62)
    s.add(rect(fx, fy, fw, fh, fh / 2, fill=felt))
    noise = s.raw_def('<filter id="{id}" x="0" y="0" width="100%" height="100%">'
                      '<feTurbulence type="fractalNoise" baseFrequency="0.9" numOctaves="2" seed="7"/>'
                      '<feColorMatrix values="0 0 0 0 0  0 0 0 0 0.1  0 0 0 0 0  0 0 0 0.22 0"/>'
                      '<feComposite in2="SourceGraphic" operator="in"/></filter>', "n")
    s.add(rect(fx, fy, fw, fh, fh / 2, fill="#000", filter="url(#%s)" % noise))
    # Inner shadow under the bumper.
    s.add(rect(fx, fy, fw, fh, fh / 2, fill="none", stroke="#000", stroke_width="28", stroke_opacity="0.35",
               filter=s.blur(10)))
    # Betting line and the board box.
    s.add(rect(fx + 120, fy + 110, fw - 240, fh - 220, (fh - 220) / 2, fill="none", stroke="#d9f2c8",
               stroke_width="3", stroke_opacity="0.28"))
    s.add(rect(cx - 372, 585 - 14, 744, 206, 18, fill="#000", opacity="0.12", stroke="#d9f2c8", stroke_width="2",
               stroke_opacity="0.22"))
    # Logo printed on the felt.
    s.add(text(cx, 900, "ZEM POKER", 64, fill="#bfe8b0", weight="800", opacity="0.14", letter_spacing="10"))
    for i, name in enumerate(("spades", "hearts", "clubs", "diamonds")):
        s.add(suit(name, cx - 100 + i * 52 + (0 if i < 2 else 0), 300, 40, fill="#bfe8b0", opacity="0.10"))
    return s


def floor():
    W, H = 2048, 1536
    s = Svg(W, H)
    s.add(rect(0, 0, W, H, 0, fill=s.rad([(0, "#5a2418"), (0.5, "#2c1410"), (1, "#0e0606")], cx=0.5, cy=0.42, r=0.75)))
    deco = s.raw_def('<pattern id="{id}" width="128" height="128" patternUnits="userSpaceOnUse">'
                     '<path d="M64 4 L124 64 L64 124 L4 64 Z" fill="none" stroke="#e8b060" stroke-width="2" opacity="0.08"/>'
                     '<path d="M64 28 L100 64 L64 100 L28 64 Z" fill="none" stroke="#e8b060" stroke-width="1.5" opacity="0.06"/>'
                     '<circle cx="64" cy="64" r="4" fill="#e8b060" opacity="0.08"/>'
                     '<circle cx="0" cy="0" r="3" fill="#e8b060" opacity="0.07"/></pattern>', "p")
    s.add(rect(0, 0, W, H, 0, fill="url(#%s)" % deco))
    # Warm lights out of focus.
    rnd = random.Random(3)
    blur = s.blur(18)
    lights = []
    for _ in range(26):
        x, y, r = rnd.uniform(0, W), rnd.uniform(0, H * 0.55), rnd.uniform(20, 70)
        col = rnd.choice(["#ffcc70", "#ff9a50", "#ffe0a0", "#ff7040"])
        lights.append(circle(x, y, r, fill=col, opacity="%.2f" % rnd.uniform(0.06, 0.18)))
    s.add(group(lights, filter=blur))
    # Ceiling glow and vignette.
    s.add(ellipse(W / 2, 0, W * 0.45, H * 0.35, fill=s.rad([(0, "#ffb060", 0.28), (1, "#ffb060", 0)])))
    s.add(rect(0, 0, W, H, 0, fill=s.rad([(0.55, "#000", 0), (1, "#000", 0.7)], r=0.72)))
    return s


def action_strip():
    W, H = 1024, 200
    s = Svg(W, H)
    s.add(rect(0, 0, W, H, 0, fill=s.lin([(0, "#3a2418"), (0.1, "#22140c"), (1, "#0c0604")])),
          rect(0, 0, W, 6, 0, fill=s.lin([(0, GOLD_LIGHT), (1, GOLD_DARK)])),
          rect(0, 6, W, 3, 0, fill="#000", opacity="0.6"),
          rect(0, 9, W, 60, 0, fill=s.lin([(0, "#fff", 0.07), (1, "#fff", 0)])))
    return s


def lobby_list():
    """Frame of the lobby room list: tabs band, 125-high header, ten 80-high rows, 1340 of columns."""
    W, H = 1400, 1140
    s = Svg(W, H)
    x0, top, head, row = 30, 90, 125, 80
    s.add(rect(0, 6, W, H - 6, 28, fill="#000", opacity="0.5"),
          rect(0, 0, W, H - 6, 28, fill=s.lin([(0, "#2e1c14", 0.96), (1, "#160c08", 0.96)])),
          gold_frame(s, 4, 4, W - 8, H - 14, 24, 6))
    # Tab band.
    s.add(rect(x0, 20, W - 2 * x0, top - 30, 14, fill="#000", opacity="0.35"))
    # Header row.
    hy = top
    s.add(rect(x0, hy, W - 2 * x0, head - 10, 12, fill=s.lin([(0, "#6a3a1c"), (1, "#3c1e0c")])),
          rect(x0, hy, W - 2 * x0, 4, 2, fill=GOLD, opacity="0.6"))
    cols = [510, 210, 320, 300]
    cx = x0
    for c in cols[:-1]:
        cx += c
        s.add(rect(cx - 1, hy + 20, 2, head - 50, 0, fill=GOLD, opacity="0.35"))
    y = hy + head
    for i in range(10):
        if i % 2 == 0:
            s.add(rect(x0, y + i * row, W - 2 * x0, row, 6, fill="#fff", opacity="0.05"))
        s.add(rect(x0 + 10, y + (i + 1) * row - 1, W - 2 * x0 - 20, 1.5, 0, fill=GOLD, opacity="0.18"))
    return s


def seat_wrapper(n):
    s = Svg(SEAT_W, SEAT_H)
    w, h = SEAT_W, SEAT_H
    s.add(rect(0, 4, w, h - 4, 20, fill="#000", opacity="0.45"),
          rect(0, 0, w, h - 4, 20, fill=s.lin([(0, "#3a2a20"), (0.5, "#1c1410"), (1, "#2a1c14")])),
          rect(2, 2, w - 4, h - 8, 18, fill="none", stroke=s.lin([(0, GOLD_LIGHT), (0.5, GOLD), (1, GOLD_DARK)]),
               stroke_width="3"),
          # status band
          rect(8, 8, w - 16, 40, 12, fill="#000", opacity="0.35"),
          # avatar well
          rect(4, 52, w - 8, h - 104, 6, fill=s.lin([(0, "#0c0806"), (1, "#241a14")])),
          rect(4, 52, w - 8, h - 104, 6, fill="none", stroke="#000", stroke_width="2", opacity="0.6"),
          # name / chips plate
          rect(8, h - 48, w - 16, 38, 12, fill=s.lin([(0, "#5a3a1e"), (1, "#2a180c")])),
          rect(8, h - 48, w - 16, 38, 12, fill="none", stroke=GOLD, stroke_width="1.5", stroke_opacity="0.6"))
    # Empty-seat silhouette in the well.
    cx, cy = w / 2, 52 + (h - 104) / 2
    s.add(circle(cx, cy - 22, 34, fill="#fff", opacity="0.06"),
          path("M%.1f %.1f a70 58 0 0 1 140 0 Z" % (cx - 70, cy + 74), fill="#fff", opacity="0.06"))
    return s


def frame_win():
    w, h = SEAT_W + 20, SEAT_H + 20
    s = Svg(w, h)
    g = s.lin([(0, GOLD_LIGHT), (0.4, GOLD), (0.6, "#d08a18"), (1, GOLD_LIGHT)])
    s.add(rect(5, 5, w - 10, h - 10, 24, fill="none", stroke="#ffd860", stroke_width="10", opacity="0.6",
               filter=s.blur(4)),
          rect(6, 6, w - 12, h - 12, 22, fill="none", stroke=g, stroke_width="7"),
          rect(10, 10, w - 20, h - 20, 18, fill="none", stroke="#fff8d0", stroke_width="1.5", opacity="0.8"))
    return s


def frame_time():
    # Laid around a seat, half a 23-unit corner outside it on each side.
    w, h = SEAT_W + 24, SEAT_H + 24
    s = Svg(w, h)
    s.add(rect(5, 5, w - 10, h - 10, 23, fill="none", stroke="#7dff5a", stroke_width="8", opacity="0.55",
               filter=s.blur(3)),
          rect(6, 6, w - 12, h - 12, 21, fill="none", stroke="#b8ff70", stroke_width="6"),
          rect(6, 6, w - 12, h - 12, 21, fill="none", stroke="#fff", stroke_width="1.5", opacity="0.7"))
    return s


def timer_face():
    s = Svg(120, 120)
    c = 60
    s.add(circle(c, c + 2, 58, fill="#000", opacity="0.45"),
          circle(c, c, 57, fill=s.lin([(0, GOLD_LIGHT), (0.5, GOLD), (1, GOLD_DARK)])),
          circle(c, c, 50, fill=s.rad([(0, "#3a2a20"), (1, "#120a06")])))
    for i in range(12):
        a = math.radians(i * 30)
        r1, r2 = (40, 47) if i % 3 == 0 else (43, 47)
        s.add('<line x1="%.2f" y1="%.2f" x2="%.2f" y2="%.2f" stroke="%s" stroke-width="%d" stroke-linecap="round"/>'
              % (c + r1 * math.cos(a), c + r1 * math.sin(a), c + r2 * math.cos(a), c + r2 * math.sin(a),
                 GOLD_LIGHT, 3 if i % 3 == 0 else 2))
    s.add(ellipse(c, c - 26, 34, 16, fill="#fff", opacity="0.08"))
    return s


def timer_long():
    s = Svg(50, 10)  # drawn pointing right; pivot at 10 % of its length
    s.add(path("M1 5 L8 1 L49 4 L49 6 L8 9 Z", fill="#fff4d0", stroke="#8a5a12", stroke_width="1"),
          circle(5, 5, 4, fill=GOLD))
    return s


def timer_short():
    s = Svg(10, 32)  # drawn pointing up; pivot at its bottom centre
    s.add(path("M5 1 L9 28 L5 31 L1 28 Z", fill="#ffe9a0", stroke="#8a5a12", stroke_width="1"))
    return s


def timer_bullet():
    s = Svg(12, 12)
    s.add(circle(6, 6, 5.5, fill=s.rad([(0, "#fff8d0"), (0.6, GOLD), (1, GOLD_DARK)])))
    return s


def chip_icon(colour, edge):
    s = Svg(44, 44)
    s.add(chip(s, 22, 21, 20, colour, edge))
    return s


def chips_small():
    s = Svg(56, 56)
    s.add(chip_stack(s, 22, 52, 19, 4, ["#d8261c", "#e8b83c", "#d8261c", "#e8b83c"]))
    s.add(chip(s, 40, 38, 14, "#2c7ad8", "#ffffff"))
    return s


def dealer():
    s = Svg(56, 56)
    s.add(circle(28, 30, 26, fill="#000", opacity="0.4"),
          circle(28, 28, 26, fill=s.lin([(0, "#ffffff"), (1, "#cfc8b8")])),
          circle(28, 28, 21, fill="none", stroke="#c8261c", stroke_width="2.5"),
          text(28, 38, "D", 28, fill="#1b1410", weight="800"))
    return s


def arrow_sit():
    s = Svg(80, 90)
    d = "M26 4 L54 4 L54 44 L74 44 L40 86 L6 44 L26 44 Z"
    s.add(path(d, fill="#000", opacity="0.4", transform="translate(0 3)"),
          path(d, fill=s.lin([(0, GOLD_LIGHT), (0.5, GOLD), (1, "#c07a10")]), stroke="#6a400a", stroke_width="3",
               stroke_linejoin="round"),
          path("M30 8 L50 8 L50 40 L30 40 Z", fill="#fff", opacity="0.25"))
    return s


def bets_pill():
    s = Svg(120, 50)
    s.add(rect(0, 0, 120, 50, 25, fill="#000", opacity="0.55"),
          rect(1, 1, 118, 48, 24, fill="none", stroke="#fff", stroke_opacity="0.18", stroke_width="2"))
    return s


def victory_star():
    s = Svg(80, 80)
    s.add(circle(40, 40, 30, fill=s.rad([(0, "#fff6c0", 0.8), (1, "#ffd040", 0)])),
          path(star_path(40, 41, 34, 15), fill=s.lin([(0, "#fff8d0"), (0.5, "#ffd040"), (1, "#e08a10")]),
               stroke="#a05a08", stroke_width="2", stroke_linejoin="round"),
          path(star_path(40, 41, 18, 8), fill="#fff", opacity="0.4"))
    return s


def light_flare():
    s = Svg(120, 120)
    s.add(circle(60, 60, 40, fill=s.rad([(0, "#fff", 0.9), (0.3, "#fff0b0", 0.45), (1, "#ffd060", 0)])),
          path(star_path(60, 60, 58, 5, 4), fill="#fff", opacity="0.9"),
          path(star_path(60, 60, 30, 4, 4, rot=-45), fill="#fff8d0", opacity="0.7"))
    return s


def spinner_dot():
    s = Svg(40, 40)
    s.add(circle(20, 20, 18, fill="#ffffff", opacity="0.55"))
    return s


def gift_icon():
    s = Svg(120, 120)
    s.add(ellipse(60, 108, 40, 8, fill="#000", opacity="0.35"), gift_art(s, 60, 60, 108))
    return s


def build():
    out = [("big", "room-table", room_table()),
           ("big", "background-floor-general", floor()),
           ("big", "user-actions-bg-lobby", action_strip()),
           ("big", "wrapper-list-lobby", lobby_list())]
    for n in range(1, 11):
        out.append(("game", "wrapper-user-%d" % n, seat_wrapper(n)))
    out += [("game", "frame-user-win", frame_win()),
            ("game", "frame-user-time", frame_time()),
            ("game", "icon-timer-bg", timer_face()),
            ("game", "icon-timer-long-line", timer_long()),
            ("game", "icon-timer-short-line", timer_short()),
            ("game", "icon-timer-bullet", timer_bullet()),
            ("game", "icon-chip-red", chip_icon("#d8261c", "#ffffff")),
            ("game", "icon-chip-grayscale", chip_icon("#8a8a8a", "#e8e8e8")),
            ("game", "icon-chips-small", chips_small()),
            ("game", "icon-dealer", dealer()),
            ("game", "arrow-sit", arrow_sit()),
            ("game", "bets-on-table", bets_pill()),
            ("game", "victory_star", victory_star()),
            ("game", "sym-light", light_flare()),
            ("game", "loading-circle-general", spinner_dot()),
            ("game", "icon-gift", gift_icon())]
    return out
