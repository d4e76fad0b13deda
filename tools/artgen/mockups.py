#!/usr/bin/env python3
"""Composes review mock-ups of the first screens (welcome, lobby, shop, table) from the art
sources, with the slicing the widgets use, and renders them with atlasgen:

    tools/artgen/mockups.py --atlasgen build/tools/atlasgen/atlasgen --out /tmp/zem-mockups

The PNGs land in OUT/render/assets/textures{1024,2048}/big/mock-*.png. Not part of the art set.
"""

import argparse
import os
import re
import shutil
import subprocess
import sys

sys.dont_write_bytecode = True
ART = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "art")
W, H = 2048, 1536


def size(name):
    with open(os.path.join(ART, name + ".svg"), encoding="utf-8") as f:
        m = re.search(r'width="(\d+)" height="(\d+)"', f.read())
    return int(m.group(1)), int(m.group(2))


def img(name, x, y, w=None, h=None, extra=""):
    iw, ih = size(name)
    return ('<image href="art/%s.svg" x="%s" y="%s" width="%s" height="%s" preserveAspectRatio="none" %s/>'
            % (name, x, y, w or iw, h or ih, extra))


def txt(x, y, s, sz, fill="#fff", anchor="middle", weight="bold"):
    return ('<text x="%s" y="%s" font-family="Open Sans" font-size="%s" font-weight="%s" fill="%s" '
            'text-anchor="%s">%s</text>' % (x, y, sz, weight, fill, anchor, s))


def _piece(name, tw, th, sx, sy, sw, sh, dx, dy, dw, dh):
    return ('<svg x="%.1f" y="%.1f" width="%.1f" height="%.1f" viewBox="%.1f %.1f %.1f %.1f" preserveAspectRatio="none">'
            '<image href="art/%s.svg" width="%d" height="%d"/></svg>' % (dx, dy, dw, dh, sx, sy, sw, sh, name, tw, th))


def three(name, x, y, w, r=0.3):
    """Three-slice: ends of r and 1 - 2r of the texture width, the middle stretched."""
    tw, th = size(name)
    left, mid = r * tw, r * tw
    right = tw - left - mid
    return (_piece(name, tw, th, 0, 0, left, th, x, y, left, th)
            + _piece(name, tw, th, left, 0, mid, th, x + left, y, w - left - right, th)
            + _piece(name, tw, th, left + mid, 0, right, th, x + w - right, y, right, th))


def nine(name, x, y, w, h, centre):
    tw, th = size(name)
    cx, cy, cw, ch = centre
    xs = [(0, cx, x, cx), (cx, cw, x + cx, w - tw + cw), (cx + cw, tw - cx - cw, x + w - (tw - cx - cw), tw - cx - cw)]
    ys = [(0, cy, y, cy), (cy, ch, y + cy, h - th + ch), (cy + ch, th - cy - ch, y + h - (th - cy - ch), th - cy - ch)]
    return "".join(_piece(name, tw, th, sx, sy, sw, sh, dx, dy, dw, dh) for sx, sw, dx, dw in xs for sy, sh, dy, dh in ys)


TINT = ('<defs><filter id="red"><feColorMatrix values="0 0 0 0 0.78  0 0 0 0 0.09  0 0 0 0 0.11  0 0 0 1 0"/></filter>'
        '<filter id="black"><feColorMatrix values="0 0 0 0 0.1  0 0 0 0 0.08  0 0 0 0 0.06  0 0 0 1 0"/></filter></defs>')


def card(x, y, rank, suit, red):
    rw = size("cards/sym-%d" % rank)[0]
    marks = img("cards/sym-%d" % rank, 26 - rw / 2, 10) + img("cards/sym-" + suit, 10, 75, 32, 32) + \
        img("cards/sym-" + suit, 128 - 15 - 80, 176 - 17 - 80)
    return '<g transform="translate(%s %s)">%s<g filter="url(#%s)">%s</g></g>' % (
        x, y, img("cards/card-default-bg", 0, 0), "red" if red else "black", marks)


def top_bar():
    b = [img("game/background-floor-over", -W / 2, -4, W * 2, 150), img("game/profile-bg", 10, 6),
         img("others/profile-default", 14, 10, 120, 112), txt(156, 40, "ME", 26, anchor="start"),
         txt(156, 78, "Lvl. 12", 24, anchor="start"), three("game/levelbar-bg", 156, 90, 120),
         three("game/levelbar-fill", 156, 90, 80), img("game/signalbar-empty", 290, 20), img("game/signal-fill", 290, 20),
         three("game/button-rounded-tb", 420, 30, 300), img("game/icon-zem-tb", 375, 23),
         txt(520, 80, "125", 32, anchor="start"), three("game/button-standard-tb2", 714, 30, 650),
         img("game/icon-chips-tb", 666, 20), txt(839, 80, "$1,254,300", 32, anchor="start"),
         three("game/button-buy-tb", 1170, 30, 200), txt(1270, 64, "BUY CHIPS", 22), txt(1270, 92, "&amp; ZEM", 22)]
    for i, icon in enumerate(["achievements", "items", "shop", "leaderboard", "settings"]):
        x = 1440 + i * 112
        b += [img("game/button-standard-tb", x, 18), img("game/icon-%s-tb" % icon, x + 20, 36)]
    return b


def welcome():
    b = [img("big/background-floor-general", 0, 0, W, H), '<rect width="%d" height="%d" opacity="0.55"/>' % (W, H)]
    gw, gh = size("preloader/kv-girl-loading")
    lw, lh = size("preloader/logo-zem-general")
    b += [img("preloader/kv-girl-loading", W / 2 - gw / 2, H * 0.37 - gh / 2),
          img("preloader/logo-zem-general", W / 2 - lw / 2, H * 0.52 - lh / 2)]
    y = 1060
    for x, w, skin, icon, label in ((300, 420, "login/button-big-login", "login/icon-login-btn", "LOGIN"),
                                    (780, 420, "popups/button-big-register", "login/icon-register-btn", "PLAY AS GUEST"),
                                    (1260, 520, "popups/button-big-facebook", "login/icon-facebook-btn",
                                     "FACEBOOK CONNECT")):
        b += [three(skin, x, y, w), img(icon, x + 24, y + 19), txt(x + 85 + (w - 85) / 2, y + 68, label, 36)]
    b += [three("preloader/progressbar-bg", 774, 1260, 500), three("preloader/progressbar-fill", 774, 1260, 320)]
    return b


def lobby():
    b = [img("big/background-floor-general", 0, 0, W, H)] + top_bar()
    lw, lh = size("preloader/logo-zem-general")
    b += [img("login/kv-girl-lobby", 0, H - 722, 570, 722), img("preloader/logo-zem-general", 40, 160, lw * .6, lh * .6),
          img("big/wrapper-list-lobby", 620, 170)]
    x = 650
    for label, w in (("ROOM", 510), ("PLAYERS", 210), ("BLINDS", 320), ("MIN / MAX", 300)):
        b.append(txt(x + w / 2, 335, label, 34, "#ffe9a0"))
        x += w
    rooms = ["Las Vegas", "Monte Carlo", "Macau", "Atlantic City", "Reno", "London", "Paris", "Sun City", "Singapore",
             "Baden-Baden"]
    for i, room in enumerate(rooms):
        y = 385 + i * 80
        b += [three("login/list-lobby-hover" if i == 2 else "login/list-lobby", 670, y + 10, 60),
              txt(700, y + 52, str(i + 1), 28), txt(760, y + 52, room, 30, anchor="start", weight="600"),
              txt(1265, y + 52, "%d/10" % (3 + i % 7), 30, weight="600")]
    b += [three("login/button-play", 100, 1300, 500), txt(350, 1420, "PLAY NOW", 64)]
    return b


def shop():
    b = [img("big/background-floor-general", 0, 0, W, H), '<rect width="%d" height="%d" opacity="0.6"/>' % (W, H)]
    x0, y0, pw, ph = 174, 253, 1700, 1030
    b += [nine("popups/popup-general", x0, y0, pw, ph, (120, 120, 120, 120)),
          img("popups/button-close-popup", x0 + pw - 70, y0 - 20)]
    for i, icon in enumerate(["cip", "fun", "drinks", "smoke", "food", "halloween"]):
        y = y0 + 60 + i * 150
        if i == 0:
            b += [img("popups/tab-background-popup", x0 + 20, y - 30), img("popups/tab-indicator-popup", x0 + 220, y + 22)]
        b.append(img("popups/icon-%s-popup" % icon, x0 + 60, y))
    for i, item in enumerate(["beer", "wine", "whisky", "cocktail", "champagne"]):
        x = x0 + 300 + i * 300
        b += [img("popups/background-item-default", x, y0 + 80), img("items/" + item, x + 15, y0 + 90),
              img("game/icon-chips-small", x + 40, y0 + 312), txt(x + 150, y0 + 350, "2,500", 32)]
    b += [img("popups/item-overlay", x0 + 600, y0 + 80), img("popups/icon-pin", x0 + 870, y0 + 70),
          img("popups/icon-swipe", x0 + 900, y0 + 420),
          three("popups/button-big-register", x0 + 1300, y0 + 880, 350), txt(x0 + 1475, y0 + 948, "BUY", 44),
          three("popups/button-daily-bonus-big", x0 + 600, y0 + 880, 670), txt(x0 + 935, y0 + 948, "DAILY BONUS", 44, "#5a2a08"),
          three("popups/radio-background-active", x0 + 320, y0 + 600, 140), img("popups/radio-circle-active", x0 + 400, y0 + 600),
          three("popups/radio-background-inactive", x0 + 320, y0 + 700, 140),
          img("popups/radio-circle-inactive", x0 + 320, y0 + 700)]
    return b


def table():
    b = [TINT, img("big/background-floor-general", 0, 0, W, H)]
    oy = 120
    b.append(img("big/room-table", (W - size("big/room-table")[0]) / 2, oy))
    seats = [(70, 450), (406, 165), (735, 90), (1085, 90), (1435, 165), (1750, 450), (1435, 780), (1085, 840), (735, 840),
             (406, 780)]
    for i, (x, y) in enumerate(seats):
        b.append(img("game/wrapper-user-%d" % (i + 1), x, y + oy))
        if i == 4:
            b += [img("game/arrow-sit", x + 70, y + oy + 100), txt(x + 110, y + oy + 250, "SIT", 30)]
        else:
            b += [img("others/avatar.jpg", x + 4, y + oy + 52, 212, 200), txt(x + 110, y + oy + 282, "$12,450", 26, "#ffe9a0")]
    b += [img("game/frame-user-time", 1085 - 12, 840 + oy - 12), img("game/frame-user-win", 396, 155 + oy),
          img("game/sym-light", 586, 105 + oy), img("game/icon-dealer", 675, 140 + oy)]
    for i, (rank, suit, red) in enumerate([(11, "spades", 0), (14, "hearts", 1), (10, "diamonds", 1), (5, "clubs", 0)]):
        b.append(card(660 + 142 * i, 595 + oy, rank, suit, red))
    b += [img("cards/card-back", 660 + 142 * 4, 595 + oy), card(1115, 960 + oy, 12, "hearts", 1),
          card(1165, 970 + oy, 12, "spades", 0),
          three("game/bets-on-table", 904, 500 + oy, 240, r=40 / 120.0), img("game/icon-chip-red", 914, 503 + oy),
          txt(1040, 536 + oy, "$24,000", 28)]
    b += top_bar()
    b.append(img("big/user-actions-bg-lobby", 0, H - 200, W, 200))
    for i, (label, skin) in enumerate([("FOLD", "default"), ("CHECK", "default"), ("CALL 2,000", "default"),
                                       ("RAISE", "confirm")]):
        x = 620 + i * 340
        b += [three("game/button-action-%s" % skin, x, H - 150, 320), txt(x + 160, H - 82, label, 40, "#fff8e0")]
    b += [img("game/chips-bar-pane", 1900, H - 860), img("game/chips-bar-slider", 1905, H - 500),
          three("game/chips-bar-value", 1690, H - 500, 200), txt(1780, H - 458, "8,000", 28, "#1b1410"),
          img("game/button-backward", 20, 160), img("game/icon-chat", 30, H - 150),
          img("game/icon-user-active-in-chat", 106, H - 152), three("game/notice-bar-bg", 150, H - 150, 420),
          img("game/icon-luck", 160, H - 170), txt(290, H - 98, "Chance: 42%", 28, anchor="start")]
    return b


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--atlasgen", required=True)
    ap.add_argument("--out", required=True)
    args = ap.parse_args()
    src = os.path.join(args.out, "src")
    shutil.rmtree(src, ignore_errors=True)
    os.makedirs(os.path.join(src, "big"))
    shutil.copytree(ART, os.path.join(src, "big", "art"), ignore=shutil.ignore_patterns("achievements", "banners", "share"))
    for name, build in (("welcome", welcome), ("lobby", lobby), ("shop", shop), ("table", table)):
        with open(os.path.join(src, "big", "mock-%s.svg" % name), "w", encoding="utf-8") as f:
            f.write('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d">%s</svg>' % (W, H, "".join(build())))
    subprocess.run([args.atlasgen, "--art", src, "--out", os.path.join(args.out, "render"), "--jobs", "2"], check=True)


if __name__ == "__main__":
    main()
