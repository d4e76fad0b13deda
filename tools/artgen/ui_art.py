"""Buttons, fields, bars and controls of the entry screens, the top bar and the action bar."""

from svg import Svg, rect, circle, ellipse, path, group, text, glyph, star_path, shade, poly
from parts import glossy, button_svg, gold_frame, gem, chip, chip_stack, GOLD, GOLD_LIGHT, GOLD_DARK

BIG_W, BIG_H = 240, 110


def track(w, h, fill_colour=None):
    """Progress-bar track (fill_colour None) or fill."""
    s = Svg(w, h)
    r = h / 2
    if fill_colour is None:
        s.add(rect(0, 0, w, h, r, fill=s.lin([(0, GOLD_DARK), (1, GOLD_LIGHT)])),
              rect(2, 2, w - 4, h - 4, r - 2, fill=s.lin([(0, "#0a0604"), (1, "#2a1e16")])),
              rect(2, 2, w - 4, (h - 4) * 0.5, r - 2, fill="#000", opacity="0.35"))
    else:
        hi, mid, lo = fill_colour
        s.add(rect(2, 2, w - 4, h - 4, r - 2, fill=s.lin([(0, hi), (0.5, mid), (1, lo)])),
              rect(6, 4, w - 12, (h - 8) * 0.45, (h - 8) * 0.22, fill="#fff", opacity="0.4"))
    return s


def field(w, h, dark=False):
    s = Svg(w, h)
    r = 16
    if dark:
        s.add(rect(0, 0, w, h, r, fill="#000", opacity="0.35"),
              rect(1, 1, w - 2, h - 2, r, fill=s.lin([(0, "#120c08"), (1, "#2a2018")]), stroke="#6a5030",
                   stroke_width="2"),
              rect(3, 3, w - 6, 10, 6, fill="#000", opacity="0.3"))
    else:
        s.add(rect(0, 2, w, h - 2, r, fill="#000", opacity="0.4"),
              rect(0, 0, w, h - 2, r, fill=s.lin([(0, "#d8d0c0"), (1, "#fdfbf6")])),
              rect(3, 3, w - 6, h - 8, r - 3, fill=s.lin([(0, "#ece6da"), (0.3, "#ffffff"), (1, "#ffffff")])),
              rect(1, 1, w - 2, h - 4, r - 1, fill="none", stroke="#b08a50", stroke_width="2"))
    return s


def icon_badge(code, size, colour="#b07a2a", disc=None, glyph_scale=0.62):
    s = Svg(size, size)
    c = size / 2
    if disc:
        s.add(circle(c, c + 1.5, c - 1, fill="#000", opacity="0.35"),
              circle(c, c, c - 2, fill=s.lin([(0, shade(disc, 0.3)), (1, shade(disc, -0.3))])))
    s.add(glyph(c, c, code, size * glyph_scale, fill=colour))
    return s


def square_button(pressed):
    s = Svg(100, 100)
    s.add(glossy(s, 0, 0, 100, 100, "darkbrown", r=20, pressed=pressed))
    s.add(rect(3, 3, 94, 90, 18, fill="none", stroke=GOLD, stroke_width="2", stroke_opacity="0.55"))
    return s


def pill(w, h, tint, pressed):
    s = Svg(w, h)
    r = h / 2
    s.add(rect(0, 2, w, h - 2, r, fill="#000", opacity="0.5"),
          rect(0, 0, w, h - 3, r, fill=s.lin([(0, GOLD_LIGHT), (0.5, GOLD), (1, GOLD_DARK)])),
          rect(3, 3, w - 6, h - 9, r - 3, fill=s.lin([(0, shade(tint, -0.2 if pressed else 0.1)),
                                                       (1, shade(tint, -0.6))])),
          rect(8, 5, w - 16, (h - 9) * 0.4, (h - 9) * 0.2, fill="#fff", opacity="0.06" if pressed else "0.14"))
    return s


def profile_block(pressed):
    w, h = 350, 130
    s = Svg(w, h)
    s.add(rect(0, 3, w, h - 3, 22, fill="#000", opacity="0.5"),
          rect(0, 0, w, h - 4, 22, fill=s.lin([(0, "#4a3020" if pressed else "#3a2418"), (1, "#140a06")])),
          rect(2, 2, w - 4, h - 8, 20, fill="none", stroke=s.lin([(0, GOLD_LIGHT), (1, GOLD_DARK)]), stroke_width="3"),
          rect(6, 6, w - 12, 40, 14, fill="#fff", opacity="0.07" if not pressed else "0.12"))
    return s


def signal(fill):
    s = Svg(60, 40)
    for i in range(4):
        h = 10 + i * 9
        x = 4 + i * 14
        col = "#7dff5a" if fill else "#000"
        op = "1" if fill else "0.45"
        s.add(rect(x, 38 - h, 10, h, 2, fill=col, opacity=op,
                   stroke=None if fill else "#8a7050", stroke_width=None if fill else "1.5"))
    return s


def buy_tag():
    w, h = 200, 76
    s = Svg(w, h)
    s.add(glossy(s, 0, 0, w, h, "green", r=22))
    return s


def back_button(pressed):
    s = Svg(110, 110)
    s.add(glossy(s, 0, 0, 110, 110, "darkbrown", r=24, pressed=pressed),
          rect(3, 3, 104, 100, 22, fill="none", stroke=GOLD, stroke_width="2", stroke_opacity="0.55"),
          glyph(55, 52, "f060", 52, fill=GOLD_LIGHT))
    return s


def round_button(code, pressed=False, size=100, colour="darkbrown"):
    s = Svg(size, size)
    c = size / 2
    s.add(glossy(s, 0, 0, size, size, colour, r=size / 2, pressed=pressed),
          circle(c, c - 2, c - 4, fill="none", stroke=GOLD, stroke_width="2", stroke_opacity="0.6"),
          glyph(c, c - 2, code, size * 0.46, fill=GOLD_LIGHT if not pressed else "#fff"))
    return s


def marker(active):
    s = Svg(36, 36)
    s.add(circle(18, 19, 16, fill="#000", opacity="0.45"),
          circle(18, 18, 16, fill=s.lin([(0, GOLD_LIGHT), (1, GOLD_DARK)])),
          circle(18, 18, 12.5, fill=s.lin([(0, "#0c0806"), (1, "#2a2018")])))
    if active:
        s.add(circle(18, 18, 10, fill=s.rad([(0, "#c8ff90"), (0.6, "#4fc82a"), (1, "#1f6e12")])),
              glyph(18, 18, "f00c", 13, fill="#fff"))
    return s


def tooltip(colour_top, colour_bottom, border):
    w, h = 200, 64
    s = Svg(w, h)
    s.add(rect(0, 2, w - 14, h - 2, 16, fill="#000", opacity="0.45"),
          path("M%d 18 L%d %d L%d %d Z" % (w - 16, w - 1, h / 2, w - 16, h - 18), fill=colour_bottom),
          rect(0, 0, w - 14, h - 3, 16, fill=s.lin([(0, colour_top), (1, colour_bottom)]), stroke=border,
               stroke_width="2"))
    return s


def slider_thumb():
    w, h = 120, 70
    s = Svg(w, h)
    s.add(glossy(s, 0, 0, w, h, "gold", r=20))
    for i in range(3):
        s.add(rect(48 + i * 10, 20, 4, 26, 2, fill="#6a4006", opacity="0.6"))
    return s


def slider_pane():
    w, h = 130, 640
    s = Svg(w, h)
    s.add(rect(0, 0, w, h, 30, fill="#000", opacity="0.55"),
          rect(2, 2, w - 4, h - 4, 28, fill=s.lin([(0, "#2a1c14"), (1, "#120a06")], 0, 0, 1, 0)),
          rect(2, 2, w - 4, h - 4, 28, fill="none", stroke=GOLD, stroke_width="2", stroke_opacity="0.6"),
          rect(w / 2 - 7, 75, 14, h - 75 - 145, 7, fill="#000", stroke="#5a4028", stroke_width="2"),
          rect(w / 2 - 3, 80, 6, h - 90 - 145, 3, fill=s.lin([(0, "#ffe070"), (1, "#7a3c08")])))
    for i in range(11):
        y = 75 + i * (h - 75 - 145) / 10.0
        s.add(rect(w / 2 - 30, y - 1, 14, 2, 1, fill=GOLD, opacity="0.5"),
              rect(w / 2 + 16, y - 1, 14, 2, 1, fill=GOLD, opacity="0.5"))
    return s


def notice_bar():
    w, h = 300, 80
    s = Svg(w, h)
    s.add(rect(0, 0, w, h, 22, fill="#000", opacity="0.6"),
          rect(1, 1, w - 2, h - 2, 21, fill=s.lin([(0, "#3a2418", 0.9), (1, "#140a06", 0.9)])),
          rect(1, 1, w - 2, h - 2, 21, fill="none", stroke=GOLD, stroke_width="2", stroke_opacity="0.7"))
    return s


def clover():
    s = Svg(110, 110)
    leaf = "M55 55 C40 40 30 20 42 12 C50 7 55 14 55 22 C55 14 60 7 68 12 C80 20 70 40 55 55 Z"
    s.add(path("M55 60 Q60 85 78 102", fill="none", stroke="#1f6e12", stroke_width="7", stroke_linecap="round"))
    fill = s.lin([(0, "#a8f070"), (1, "#2f9a1c")])
    for a in (0, 90, 180, 270):
        s.add(path(leaf, fill=fill, stroke="#1a5a0c", stroke_width="2.5", transform="rotate(%d 55 55)" % a))
    s.add(circle(55, 55, 5, fill="#1a5a0c"), ellipse(44, 30, 6, 4, fill="#fff", opacity="0.4"))
    return s


def dot():
    s = Svg(24, 24)
    s.add(circle(12, 12, 11, fill="#fff"), circle(12, 12, 8.5, fill=s.rad([(0, "#ff8a7a"), (1, "#c81c10")])))
    return s


def arrow_tab():
    s = Svg(120, 70)
    s.add(glossy(s, 0, 0, 120, 70, "darkbrown", r=22),
          rect(3, 3, 114, 60, 20, fill="none", stroke=GOLD, stroke_width="2", stroke_opacity="0.55"),
          glyph(60, 32, "f077", 34, fill=GOLD_LIGHT))
    return s


def small_badge(colour, dim=False):
    s = Svg(60, 60)
    s.add(glossy(s, 0, 0, 60, 60, colour, r=16))
    if dim:
        s.add(rect(0, 0, 60, 56, 16, fill="#000", opacity="0.3"))
    return s


def top_strip():
    w, h = 1024, 150
    s = Svg(w, h)
    s.add(rect(0, 0, w, h - 8, 0, fill=s.lin([(0, "#2a1a12"), (0.6, "#1a100a"), (1, "#0c0604")])),
          rect(0, h - 12, w, 4, 0, fill=s.lin([(0, GOLD_LIGHT), (1, GOLD_DARK)])),
          rect(0, h - 8, w, 8, 0, fill=s.lin([(0, "#000", 0.6), (1, "#000", 0)])),
          rect(0, 0, w, 50, 0, fill="#fff", opacity="0.04"))
    return s


def chips_icon_big():
    s = Svg(96, 96)
    s.add(chip_stack(s, 36, 88, 26, 5, ["#d8261c", "#2c2c2c", "#d8261c", "#2c7ad8", "#d8261c"]),
          chip_stack(s, 66, 92, 22, 3, ["#3fa523", "#e8b83c", "#3fa523"]))
    return s


def zem_icon(size):
    s = Svg(size, size)
    s.add(circle(size / 2, size / 2, size * 0.46, fill=s.rad([(0, "#e89cff", 0.45), (1, "#c04cf0", 0)])),
          gem(s, size / 2, size * 0.52, size * 0.82))
    return s


def build():
    out = [
        ("preloader", "progressbar-bg", track(500, 44)),
        ("preloader", "progressbar-fill", track(60, 44, ("#fff0a0", "#f0b030", "#a05a08"))),
        ("login", "icon-login-btn", icon_badge("f090", 64, "#fff", disc="#5a3214")),
        ("login", "icon-register-btn", icon_badge("f007", 64, "#fff", disc="#1f6e12")),
        ("login", "icon-facebook-btn", icon_badge("f09a", 64, "#fff", disc="#1d3168")),
        ("login", "form-field", field(240, 90)),
        ("login", "form-field-scaled", field(240, 90)),
        ("login", "form-field-middle", field(240, 90)),
        ("login", "form-field-full", field(240, 90)),
        ("login", "icon-password", icon_badge("f023", 80, "#b07a2a")),
        ("login", "icon-email", icon_badge("f0e0", 56, "#b07a2a")),
        ("login", "icon-user", icon_badge("f007", 80, "#b07a2a")),
        ("login", "icon-reset", icon_badge("f084", 80, "#b07a2a")),
        ("login", "button-play", button_svg(300, 200, "red", r=48)),
        ("login", "button-play-pressed", button_svg(300, 200, "red", pressed=True, r=48)),
        ("login", "button-big-login", button_svg(BIG_W, BIG_H, "brown", r=30)),
        ("login", "list-lobby", small_badge("red", dim=True)),
        ("login", "list-lobby-hover", small_badge("red")),
        ("popups", "button-big-register", button_svg(BIG_W, BIG_H, "green", r=30)),
        ("popups", "button-big-facebook", button_svg(BIG_W, BIG_H, "facebook", r=30)),
        ("popups", "button-daily-bonus-big", button_svg(BIG_W, BIG_H, "daily", r=30)),
        ("popups", "button-small-facebook", button_svg(200, 80, "blue", r=24)),
        ("popups", "background-field-form", field(240, 80, dark=True)),
        ("game", "button-standard-tb", square_button(False)),
        ("game", "button-standard-hover-tb", square_button(True)),
        ("game", "button-arrow-up", arrow_tab()),
        ("game", "background-floor-over", top_strip()),
        ("game", "profile-bg", profile_block(False)),
        ("game", "profile-bg-hover", profile_block(True)),
        ("game", "levelbar-bg", track(120, 24)),
        ("game", "levelbar-fill", track(40, 24, ("#fff0a0", "#f0b030", "#a05a08"))),
        ("game", "signalbar-empty", signal(False)),
        ("game", "signal-fill", signal(True)),
        ("game", "button-rounded-tb", pill(260, 76, "#7a2aa0", False)),
        ("game", "button-rounded-hover-tb", pill(260, 76, "#7a2aa0", True)),
        ("game", "icon-zem-tb", zem_icon(90)),
        ("game", "button-standard-tb2", pill(260, 76, "#1f6e32", False)),
        ("game", "button-standard-hover-tb2", pill(260, 76, "#1f6e32", True)),
        ("game", "icon-chips-tb", chips_icon_big()),
        ("game", "button-buy-tb", buy_tag()),
        ("game", "button-backward", back_button(False)),
        ("game", "icon-notifications", round_button("f0f3")),
        ("game", "icon-chat", round_button("f086")),
        ("game", "icon-chat-hover", round_button("f086", pressed=True)),
        ("game", "icon-bug", round_button("f188", size=80)),
        ("game", "icon-user-active-in-chat", dot()),
        ("game", "button-action-default", button_svg(BIG_W, BIG_H, "brown", r=26)),
        ("game", "button-action-default-hover", button_svg(BIG_W, BIG_H, "brown", pressed=True, r=26)),
        ("game", "button-action-confirm", button_svg(BIG_W, BIG_H, "red", r=26)),
        ("game", "button-action-confirm-hover", button_svg(BIG_W, BIG_H, "red", pressed=True, r=26)),
        ("game", "button-inactive-marker", marker(False)),
        ("game", "button-active-marker", marker(True)),
        ("game", "chips-bar-value", tooltip("#fffaf0", "#e0d4bc", "#8a6a3a")),
        ("game", "chips-bar-max-notice", tooltip("#ff5a4a", "#a8140c", "#5a0804")),
        ("game", "chips-bar-slider", slider_thumb()),
        ("game", "chips-bar-pane", slider_pane()),
        ("game", "notice-bar-bg", notice_bar()),
        ("game", "icon-luck", clover()),
    ]
    for name, code in (("achievements", "f091"), ("items", "f06b"), ("shop", "f07a"), ("leaderboard", "f080"),
                       ("settings", "f013")):
        out.append(("game", "icon-%s-tb" % name, icon_badge(code, 60, GOLD_LIGHT, glyph_scale=0.78)))
    return out
