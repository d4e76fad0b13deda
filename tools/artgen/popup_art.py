"""The popups atlas: frames, tabs, toggles, badges, tiles and the tab and report icons."""

import math

from svg import Svg, rect, circle, ellipse, path, group, text, glyph, star_path, shade, poly
from parts import (glossy, gold_frame, gem, chip, chip_stack, ribbon, gold_text, GOLD, GOLD_LIGHT, GOLD_DARK,
                   BUTTON_COLOURS)
import drawings


def popup_frame():
    # Nine-slice: the centre is (120, 120, 120, 120); everything inside it stays flat.
    W = H = 400
    s = Svg(W, H)
    s.add(rect(0, 6, W, H - 6, 40, fill="#000", opacity="0.55"),
          rect(0, 0, W, H - 8, 40, fill=s.lin([(0, GOLD_LIGHT), (0.5, GOLD), (1, GOLD_DARK)])),
          rect(6, 6, W - 12, H - 20, 34, fill="#2a1a12"),
          rect(14, 14, W - 28, H - 36, 28, fill="#1e130d"),
          rect(14, 14, W - 28, H - 36, 28, fill="none", stroke=GOLD, stroke_width="2", stroke_opacity="0.5"),
          rect(6, 6, W - 12, 30, 30, fill="#fff", opacity="0.06"))
    return s


def close_button(pressed):
    s = Svg(90, 90)
    s.add(glossy(s, 0, 0, 90, 90, "red", r=45, pressed=pressed),
          circle(45, 43, 41, fill="none", stroke=GOLD_LIGHT, stroke_width="3", stroke_opacity="0.8"),
          glyph(45, 42, "f00d", 44, fill="#fff"))
    return s


def tab_indicator():
    s = Svg(28, 56)
    s.add(path("M2 2 L26 28 L2 54 Z", fill=s.lin([(0, GOLD_LIGHT), (1, GOLD_DARK)]), stroke="#5a3a08",
               stroke_width="2", stroke_linejoin="round"))
    return s


def tab_background():
    s = Svg(200, 160)
    s.add(rect(0, 0, 200, 160, 0, fill=s.lin([(0, GOLD, 0.0), (0.3, GOLD, 0.22), (1, GOLD, 0.35)], 0, 0, 1, 0)),
          rect(196, 0, 4, 160, 0, fill=GOLD_LIGHT, opacity="0.9"))
    return s


def label_badge():
    s = Svg(140, 50)
    s.add(rect(0, 2, 140, 48, 24, fill="#000", opacity="0.4"),
          rect(0, 0, 140, 46, 23, fill=s.lin([(0, "#fff6a0"), (0.5, "#ffd23c"), (1, "#e09a10")]),
               stroke="#8a5a08", stroke_width="2"),
          rect(8, 3, 124, 18, 9, fill="#fff", opacity="0.45"))
    return s


def toggle_track(active):
    s = Svg(140, 60)
    col = ("#8fe05a", "#3fa523", "#175c0c") if active else ("#9a9a9a", "#5a5a5a", "#2a2a2a")
    s.add(rect(0, 0, 140, 60, 30, fill="#000", opacity="0.5"),
          rect(2, 2, 136, 56, 28, fill=s.lin([(0, shade(col[2], -0.2)), (0.5, col[1]), (1, col[0])])),
          rect(2, 2, 136, 56, 28, fill="none", stroke="#000", stroke_width="2", opacity="0.4"),
          rect(4, 4, 132, 14, 7, fill="#000", opacity="0.25"))
    return s


def toggle_thumb(active):
    s = Svg(60, 60)
    s.add(circle(30, 32, 27, fill="#000", opacity="0.4"),
          circle(30, 30, 27, fill=s.lin([(0, "#ffffff"), (1, "#b8b0a0")])),
          circle(30, 30, 22, fill=s.lin([(0, "#e8e2d8"), (1, "#ffffff")])))
    if active:
        s.add(circle(30, 30, 10, fill=s.rad([(0, "#c8ff90"), (1, "#2f9a1c")])))
    else:
        s.add(circle(30, 30, 10, fill="#8a8a8a", opacity="0.6"))
    return s


def loading_badge():
    s = Svg(220, 220)
    c = 110
    s.add(circle(c, c, 104, fill="#000", opacity="0.55"),
          circle(c, c, 96, fill="none", stroke="#3a2a1a", stroke_width="12"),
          path("M%.1f %.1f A96 96 0 0 1 %.1f %.1f" % (c, c - 96, c + 96, c), fill="none",
               stroke=s.lin([(0, GOLD_LIGHT), (1, GOLD)]), stroke_width="12", stroke_linecap="round"),
          chip(s, c, c, 62, "#d8261c", "#ffffff"),
          gem(s, c, c + 3, 56))
    return s


def item_tile():
    s = Svg(250, 300)
    s.add(rect(0, 4, 250, 296, 26, fill="#000", opacity="0.5"),
          rect(0, 0, 250, 294, 26, fill=s.lin([(0, "#4a3020"), (1, "#1c120c")])),
          rect(8, 8, 234, 200, 18, fill=s.rad([(0, "#6a4a30"), (1, "#24160e")], cy=0.4)),
          rect(2, 2, 246, 290, 24, fill="none", stroke=s.lin([(0, GOLD_LIGHT), (1, GOLD_DARK)]), stroke_width="3"),
          rect(8, 8, 234, 200, 18, fill="none", stroke="#000", stroke_width="2", opacity="0.4"))
    return s


def item_overlay():
    s = Svg(250, 300)
    s.add(rect(3, 3, 244, 288, 24, fill="#ffd040", opacity="0.12"),
          rect(4, 4, 242, 286, 23, fill="none", stroke="#ffd860", stroke_width="8", opacity="0.55",
               filter=s.blur(3)),
          rect(3, 3, 244, 288, 24, fill="none", stroke=GOLD_LIGHT, stroke_width="5"))
    return s


def achievement_overlay():
    s = Svg(220, 220)
    s.add(circle(110, 110, 98, fill="#000", opacity="0.6"),
          glyph(110, 110, "f023", 70, fill="#fff", opacity="0.75"))
    return s


def shelf():
    s = Svg(300, 60)
    s.add(rect(0, 36, 300, 24, 6, fill="#000", opacity="0.35", filter=s.blur(4)),
          rect(0, 14, 300, 30, 6, fill=s.lin([(0, "#b07040"), (0.4, "#7a4020"), (1, "#3a1a08")])),
          rect(0, 14, 300, 4, 2, fill="#f0c090", opacity="0.5"),
          rect(0, 40, 300, 4, 2, fill="#000", opacity="0.35"))
    return s


def level_track():
    s = Svg(500, 40)
    s.add(rect(0, 0, 500, 40, 20, fill=s.lin([(0, GOLD_DARK), (1, GOLD_LIGHT)])),
          rect(3, 3, 494, 34, 17, fill=s.lin([(0, "#0a0604"), (1, "#2a1e16")])),
          rect(3, 3, 494, 15, 8, fill="#000", opacity="0.35"))
    return s


def avatar_mask():
    s = Svg(140, 140)
    s.add(circle(70, 70, 64, fill="none", stroke="#000", stroke_width="10", opacity="0.45"),
          circle(70, 70, 62, fill="none", stroke=s.lin([(0, GOLD_LIGHT), (0.5, GOLD), (1, GOLD_DARK)]),
                 stroke_width="9"),
          circle(70, 70, 57, fill="none", stroke="#fff8d0", stroke_width="1.5", opacity="0.7"))
    return s


def tab_icon(code=None, art=None, size=100):
    """A popup tab icon: a gold glyph (or drawing) on a dark round plate."""
    s = Svg(size, size)
    c = size / 2
    s.add(circle(c, c + 2, c - 2, fill="#000", opacity="0.45"),
          circle(c, c, c - 3, fill=s.lin([(0, GOLD_LIGHT), (1, GOLD_DARK)])),
          circle(c, c, c - 8, fill=s.rad([(0, "#4a3020"), (1, "#1a100a")])))
    if code:
        s.add(glyph(c, c, code, size * 0.46, fill=GOLD_LIGHT))
    if art:
        s.add(art(s, c, c, size * 0.64))
    return s


def report_icon(code, selected):
    s = Svg(140, 140)
    c = 70
    ring = s.lin([(0, "#ffe08a"), (1, "#b06a10")]) if selected else s.lin([(0, "#8a8070"), (1, "#3a3430")])
    plate = s.rad([(0, "#c8261c"), (1, "#6a0c08")]) if selected else s.rad([(0, "#4a3a30"), (1, "#1c1410")])
    s.add(circle(c, c + 3, 64, fill="#000", opacity="0.45"),
          circle(c, c, 64, fill=ring), circle(c, c, 56, fill=plate),
          glyph(c, c, code, 62, fill="#fff" if selected else "#c8bca8"))
    if selected:
        s.add(circle(112, 28, 18, fill="#3fa523", stroke="#fff", stroke_width="3"), glyph(112, 28, "f00c", 18))
    return s


def ribbon_badge(colour, star):
    s = Svg(220, 70)
    s.add(ribbon(s, 110, 8, 170, 46, colour))
    if star:
        s.add(path(star_path(30, 31, 14, 6), fill=GOLD_LIGHT), path(star_path(190, 31, 14, 6), fill=GOLD_LIGHT))
    return s


def round_facebook():
    s = Svg(64, 64)
    s.add(circle(32, 33, 30, fill="#000", opacity="0.35"), circle(32, 32, 30, fill="#ffffff"),
          circle(32, 32, 26, fill="#3b5ba8"), glyph(34, 34, "f09a", 34, fill="#fff"))
    return s


def build():
    out = [
        ("popups", "popup-general", popup_frame()),
        ("popups", "button-close-popup", close_button(False)),
        ("popups", "button-close-popup-pressed", close_button(True)),
        ("popups", "tab-indicator-popup", tab_indicator()),
        ("popups", "tab-background-popup", tab_background()),
        ("popups", "label-btn", label_badge()),
        ("popups", "radio-background-active", toggle_track(True)),
        ("popups", "radio-background-inactive", toggle_track(False)),
        ("popups", "radio-circle-active", toggle_thumb(True)),
        ("popups", "radio-circle-inactive", toggle_thumb(False)),
        ("popups", "badge-loading", loading_badge()),
        ("popups", "background-item-default", item_tile()),
        ("popups", "background-shelf", shelf()),
        ("popups", "level-bar-bg-big", level_track()),
        ("popups", "profile-avatar-mask", avatar_mask()),
        ("popups", "item-overlay", item_overlay()),
        ("popups", "achievement-overlay", achievement_overlay()),
        ("popups", "icon-most-popular", ribbon_badge("#c8261c", True)),
        ("popups", "icon-best-deal", ribbon_badge("#2f9a1c", True)),
        ("popups", "icon-facebook-round-btn", round_facebook()),
        ("popups", "icon-chips-popup", tab_icon(art=drawings.chips_art)),
        ("popups", "icon-zem-popup", tab_icon(art=drawings.gem_art)),
        ("popups", "icon-cip-popup", tab_icon(art=drawings.crown_art)),
        ("popups", "icon-fun-popup", tab_icon("f118")),
        ("popups", "icon-drinks-popup", tab_icon("f000")),
        ("popups", "icon-smoke-popup", tab_icon(art=drawings.cigar_art)),
        ("popups", "icon-food-popup", tab_icon("f0f5")),
        ("popups", "icon-halloween-popup", tab_icon(art=drawings.pumpkin_art)),
        ("popups", "icon-stats-popup", tab_icon("f080")),
        ("popups", "icon-achievements-popup", tab_icon("f091")),
        ("popups", "icon-items-popup", tab_icon("f06b")),
        ("popups", "icon-report-popup", tab_icon("f024")),
        ("popups", "icon-global-popup", tab_icon("f0ac")),
        ("popups", "icon-monthly-popup", tab_icon("f073")),
        ("popups", "icon-settings-popup", tab_icon("f013")),
        ("popups", "icon-pin", pin()),
        ("popups", "icon-swipe", swipe()),
        ("popups", "badge-level-up", drawings.badge_level_up()),
        ("popups", "badge-welcome-bonus", drawings.badge_welcome()),
        ("popups", "badge-free-bonus", drawings.badge_free_bonus()),
        ("popups", "badge-upgade", drawings.badge_upgrade()),
    ]
    for name, code in (("bad-language", "f0e6"), ("cheating", "f0e3"), ("identity", "f2c2"), ("profile", "f03e")):
        out.append(("popups", "icon-%s-report" % name, report_icon(code, False)))
        out.append(("popups", "icon-%s-report-selected" % name, report_icon(code, True)))
    return out


def pin():
    s = Svg(50, 60)
    s.add(path("M25 36 L25 58", stroke="#8a8a8a", stroke_width="3.5", stroke_linecap="round"),
          circle(25, 22, 18, fill=s.rad([(0, "#ff8a7a"), (0.7, "#d8261c"), (1, "#7d0c08")], cx=0.4, cy=0.35)),
          ellipse(19, 15, 6, 4, fill="#fff", opacity="0.6"))
    return s


def swipe():
    s = Svg(140, 80)
    s.add(path("M14 24 L34 12 L34 20 L56 20 L56 28 L34 28 L34 36 Z", fill=GOLD_LIGHT, opacity="0.85"),
          path("M126 24 L106 12 L106 20 L84 20 L84 28 L106 28 L106 36 Z", fill=GOLD_LIGHT, opacity="0.85"),
          glyph(70, 50, "f0a6", 56, fill="#fff"))
    return s
