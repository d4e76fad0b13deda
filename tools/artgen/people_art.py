"""The hostess illustrations, the Zem Poker logo and the tournament logos."""

from svg import Svg, rect, circle, ellipse, path, group, text, glyph, star_path, shade, poly
from parts import gem, chip_stack, ribbon, gold_text, suit, GOLD, GOLD_LIGHT, GOLD_DARK

SKIN, SKIN_SHADE = "#f4c8a4", "#d89c78"
HAIR, HAIR_LIGHT = "#2a140c", "#5a3020"


def _hostess(s, holding):
    """The hostess in a 620 x 820 box: dealer's vest, bow tie, a fan of cards or chips."""
    skin = s.lin([(0, "#fbd8b8"), (1, SKIN_SHADE)])
    hair = s.lin([(0, HAIR_LIGHT), (0.6, HAIR), (1, "#120804")])
    out = []
    # Hair behind the shoulders.
    out.append(path("M196 200 C180 90 250 40 312 40 C384 40 446 96 430 210 C424 300 448 360 470 420 "
                    "C420 440 370 420 350 380 L270 380 C250 420 200 440 150 420 C176 360 204 300 196 200 Z", fill=hair))
    # Neck and shoulders.
    out.append(path("M282 250 L338 250 L342 330 Q310 350 278 330 Z", fill=skin))
    out.append(path("M282 300 Q310 318 340 300 L342 330 Q310 350 278 330 Z", fill=SKIN_SHADE, opacity="0.6"))
    # Body: white shirt and the hanging arm.
    shirt = s.lin([(0, "#ffffff"), (1, "#d8d4dc")])
    out.append(path("M160 700 L150 470 C150 380 210 344 280 328 L340 328 C410 344 470 380 470 470 L460 560 "
                    "L420 560 L420 820 L200 820 L200 560 Z", fill=shirt))
    out.append(path("M176 420 C160 500 160 600 166 680", fill="none", stroke=shirt, stroke_width="56",
                    stroke_linecap="round"))
    out.append(path("M200 560 L200 820", fill="none", stroke="#b8b4c0", stroke_width="3", opacity="0.6"))
    # Vest.
    vest = s.lin([(0, "#c8283a"), (0.5, "#9a1428"), (1, "#5a0a16")], 0, 0, 1, 1)
    out.append(path("M200 400 C230 360 262 345 282 336 L310 470 L338 336 C360 345 392 360 420 400 L424 820 "
                    "L196 820 Z", fill=vest))
    out.append(path("M282 336 L310 470 L338 336", fill="none", stroke=GOLD, stroke_width="4"))
    out.append(path("M196 650 Q310 690 424 650", fill="none", stroke="#5a0a16", stroke_width="4", opacity="0.6"))
    for i in range(3):
        out.append(circle(310, 520 + i * 60, 8, fill=s.rad([(0, GOLD_LIGHT), (1, GOLD_DARK)])))
    # Collar and bow tie.
    out.append(path("M280 328 L310 360 L262 372 Z M340 328 L310 360 L358 372 Z", fill="#fff", stroke="#c8c4cc",
                    stroke_width="2"))
    out.append(path("M310 358 L272 340 L270 380 Z M310 358 L348 340 L350 380 Z", fill="#141014"))
    out.append(circle(310, 360, 9, fill="#2a2228"))
    # Head.
    out.append(path("M240 170 C240 110 272 86 310 86 C348 86 380 110 380 170 C380 230 350 282 310 290 "
                    "C270 282 240 230 240 170 Z", fill=skin))
    out.append(ellipse(244, 200, 10, 20, fill=SKIN_SHADE))
    out.append(ellipse(376, 200, 10, 20, fill=SKIN_SHADE))
    # Face.
    out.append(path("M240 170 C240 110 272 86 310 86 C348 86 380 110 380 170 C380 230 350 282 310 290 "
                    "C270 282 240 230 240 170 Z", fill=s.rad([(0, "#fde2c8"), (0.7, "#f4c8a4"), (1, "#e0a880")],
                                                            cx=0.5, cy=0.4, r=0.6)))
    for ex, flick in ((280, -1), (340, 1)):
        out.append(ellipse(ex, 184, 24, 10, fill="#8a4a6a", opacity="0.18"))
        out.append(path("M%d 194 Q%d 174 %d 194 Q%d 206 %d 194 Z" % (ex - 24, ex, ex + 24, ex, ex - 24), fill="#fff"))
        out.append(circle(ex + 1, 193, 10, fill=s.rad([(0, "#8a5a30"), (1, "#3a1a0a")])))
        out.append(circle(ex + 1, 193, 4.5, fill="#120804"))
        out.append(circle(ex + 5, 189, 3, fill="#fff"))
        tip = ex + 30 * flick
        out.append(path("M%d 192 Q%d 172 %d 190 L%d 184" % (ex - 25 * flick, ex, ex + 24 * flick, tip),
                        fill="none", stroke="#1a0c06", stroke_width="4.5", stroke_linecap="round",
                        stroke_linejoin="round"))
        out.append(path("M%d 168 Q%d 148 %d 160" % (ex - 20 * flick, ex + 2 * flick, ex + 22 * flick), fill="none",
                        stroke=HAIR, stroke_width="4", stroke_linecap="round"))
        out.append(ellipse(ex + 4 * flick, 226, 17, 9, fill="#ff7a8a", opacity="0.25"))
    out.append(path("M312 200 Q318 222 320 230 Q314 236 306 234", fill="none", stroke="#c88a68", stroke_width="3",
                    stroke_linecap="round"))
    out.append(ellipse(316, 236, 9, 3.5, fill="#c88a68", opacity="0.35"))
    # A warm smile.
    out.append(path("M284 252 Q297 246 310 250 Q323 246 336 252 Q330 258 310 258 Q290 258 284 252 Z", fill="#b81c34"))
    out.append(path("M286 256 Q310 262 334 256 Q326 276 310 276 Q294 276 286 256 Z", fill="#d8344c"))
    out.append(path("M290 257 Q310 264 330 257 Q324 264 310 265 Q296 264 290 257 Z", fill="#fff"))
    out.append(ellipse(312, 270, 9, 2.5, fill="#fff", opacity="0.45"))
    out.append(path("M280 250 Q283 252 285 256 M340 250 Q337 252 335 256", fill="none", stroke="#c88a68",
                    stroke_width="2", stroke_linecap="round"))
    # Hair in front: a side-swept fringe.
    out.append(path("M236 180 C226 100 280 60 320 66 C370 72 396 110 386 180 C376 140 350 116 320 110 "
                    "C300 140 270 150 236 180 Z", fill=hair))
    out.append(path("M330 74 C360 80 380 100 384 130", fill="none", stroke="#8a5a40", stroke_width="5",
                    opacity="0.45", stroke_linecap="round"))
    # Earrings.
    for ex in (242, 378):
        out.append(circle(ex, 226, 6, fill=s.rad([(0, GOLD_LIGHT), (1, GOLD_DARK)])))
    # The raised arm: upper arm down the side, forearm across to the hand at the chest.
    sleeve = "#eceaf0"
    out.append(path("M446 420 C470 500 470 560 452 600 L392 600", fill="none", stroke=sleeve, stroke_width="54",
                    stroke_linecap="round", stroke_linejoin="round"))
    out.append(path("M452 604 L400 604", fill="none", stroke="#c8c4d0", stroke_width="6", opacity="0.6"))
    if holding == "cards":
        out.append(_card_fan(s, 372, 570))
        out.append(path("M340 596 C344 572 372 566 392 576 C402 584 398 612 384 618 C366 624 342 616 340 596 Z",
                        fill=skin))
        out.append(path("M350 584 C356 570 372 566 380 572", fill="none", stroke=SKIN_SHADE, stroke_width="3"))
    else:
        out.append(chip_stack(s, 360, 600, 40, 6, ["#d8261c", "#e8b83c", "#2c7ad8", "#d8261c", "#2c2c2c", "#e8b83c"]))
        out.append(path("M316 606 C320 596 396 596 404 606 C404 622 316 622 316 606 Z", fill=skin))
    out.append(path("M146 676 C140 700 150 730 166 734 C184 736 192 710 186 684 Z", fill=skin))
    return "".join(out)


def _card_fan(s, cx, cy):
    cards = []
    faces = [("A", "spades", "#1b1410"), ("K", "hearts", "#c8161c"), ("Q", "clubs", "#1b1410"),
             ("J", "diamonds", "#c8161c"), ("10", "hearts", "#c8161c")]
    for i, (rank, st, col) in enumerate(faces):
        a = -40 + i * 20
        card = [rect(-36, -110, 72, 100, 8, fill="#fff", stroke="#b8b0a0", stroke_width="2"),
                text(-22, -84, rank, 22, fill=col, weight="bold"),
                suit(st, -32, -78, 20, fill=col)]
        cards.append(group(card, transform="translate(%d %d) rotate(%d)" % (cx, cy, a)))
    return "".join(cards)


def hostess_into(s, x, y, w, h, holding, mirror=False, fade=False):
    """The hostess fitted into the box (x, y, w, h) of an existing picture."""
    k = min(w / 620.0, h / 820.0)
    tr = "translate(%.2f %.2f) scale(%.4f)" % (x + (w - 620 * k) / 2, y, k)
    if mirror:
        tr = "translate(%.2f 0) scale(-1 1) translate(%.2f 0) " % (x + w, -x) + tr
    glow = ellipse(x + w / 2, y + h * 0.6, w * 0.5, h * 0.45, fill=s.rad([(0, "#ffb070", 0.35), (1, "#ffb070", 0)]))
    figure = group([_hostess(s, holding)], transform=tr)
    if fade:
        grad = s.lin([(0, "#fff"), (0.72, "#fff"), (1, "#000")])
        mid = s.raw_def('<mask id="{id}" maskUnits="userSpaceOnUse" x="%.1f" y="%.1f" width="%.1f" height="%.1f">'
                        '<rect x="%.1f" y="%.1f" width="%.1f" height="%.1f" fill="%s"/></mask>'
                        % (x, y, w, h, x, y, w, h, grad), "m")
        figure = group([figure], mask="url(#%s)" % mid)
    return glow + figure


def hostess(w, h, holding, mirror=False, fade=False):
    s = Svg(w, h)
    s.add(hostess_into(s, 0, 0, w, h, holding, mirror, fade))
    return s


def logo():
    w, h = 760, 320
    s = Svg(w, h)
    c = w / 2
    s.add(ellipse(c, 150, 360, 130, fill=s.rad([(0, "#ffcf6a", 0.35), (1, "#ffcf6a", 0)])))
    for x, y, r in ((c - 250, 60, 16), (c + 262, 84, 12), (c + 200, 30, 9), (c - 200, 150, 8)):
        s.add(path(star_path(x, y, r, r * 0.22, 4), fill="#fff8d0", opacity="0.9"))
    s.add(gold_text(s, c, 196, "ZEM", 178, weight="800", stroke=12))
    s.add(gem(s, c, 40, 70))
    s.add(ribbon(s, c, 214, 380, 70, "#c8261c"))
    s.add(text(c, 266, "POKER", 52, fill="#fff", weight="800", letter_spacing="14"))
    return s


def tournament_logo(kind):
    w, h = 200, 120
    s = Svg(w, h)
    s.add(rect(0, 2, w, h - 2, 20, fill="#000", opacity="0.45"),
          rect(0, 0, w, h - 4, 20, fill=s.lin([(0, "#4a2a18"), (1, "#1a0e08")])),
          rect(3, 3, w - 6, h - 10, 17, fill="none", stroke=GOLD, stroke_width="3"))
    if kind == "daily":
        s.add(glyph(56, 52, "f091", 56, fill=GOLD_LIGHT), text(134, 50, "DAILY", 28, fill="#fff", weight="800"),
              text(134, 84, "CUP", 26, fill=GOLD, weight="800"))
    else:
        s.add(gem(s, 52, 58, 58), text(134, 50, "KING", 28, fill="#fff", weight="800"),
              text(134, 84, "ZEM", 28, fill=GOLD, weight="800"))
    return s


def build():
    return [("preloader", "kv-girl-loading", hostess(620, 820, "cards", fade=True)),
            ("preloader", "logo-zem-general", logo()),
            ("login", "kv-girl-lobby", hostess(600, 760, "cards", mirror=True)),
            ("login", "logo-tournament-daily", tournament_logo("daily")),
            ("login", "logo-tournament-king-zem", tournament_logo("king"))]
