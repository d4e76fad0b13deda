"""Reusable drawn parts: buttons, pills, chips, the Zem gem, suits, gold frames."""

from svg import Svg, rect, circle, ellipse, path, group, text, glyph, star_path, shade, mix, poly

# The house palette.
GOLD = "#f2c75c"
GOLD_LIGHT = "#fff1b8"
GOLD_DARK = "#8a5a12"
FELT = "#1d7a3e"
WOOD = "#6b3518"
INK = "#1b1410"

BUTTON_COLOURS = {
    "red": ("#ff5a4a", "#d8261c", "#7d0c08"),
    "green": ("#8fe05a", "#3fa523", "#175c0c"),
    "brown": ("#d8a060", "#9a5e2a", "#4c2a0e"),
    "darkbrown": ("#7a5035", "#4a2c18", "#20120a"),
    "blue": ("#72b4ff", "#2c7ad8", "#123c80"),
    "facebook": ("#7d9be0", "#3b5ba8", "#1d3168"),
    "daily": ("#ffe27a", "#f0a420", "#8c4c06"),
    "gold": ("#fff0a8", "#e8b83c", "#86580e"),
    "grey": ("#d8d8d8", "#8a8a8a", "#3c3c3c"),
    "cream": ("#fff8e4", "#e8d6ae", "#9c8256"),
}


def glossy(s, x, y, w, h, colour, r=None, pressed=False, rim=True, shadow=True):
    """A glossy rounded slab. Vertical shading only, so it three-slices cleanly."""
    hi, mid, lo = BUTTON_COLOURS[colour] if isinstance(colour, str) else colour
    if pressed:
        hi, mid = shade(hi, -0.18), shade(mid, -0.18)
    if r is None:
        r = min(h / 2.0, w * 0.25)
    out = []
    if shadow:
        out.append(rect(x, y + 3, w, h - 3, r, fill="#000", opacity="0.45"))
        h -= 4
    if rim:
        out.append(rect(x, y, w, h, r, fill=s.lin([(0, shade(lo, 0.25)), (1, shade(lo, -0.35))])))
        x, y, w, h, r = x + 3, y + 3, w - 6, h - 6, max(0.0, r - 3)
    out.append(rect(x, y, w, h, r, fill=s.lin([(0, hi), (0.5, mid), (1, shade(mid, -0.25))])))
    if not pressed:
        gh = h * 0.48
        out.append(rect(x + 4, y + 2, w - 8, gh, min(r, gh / 2 + 2),
                        fill=s.lin([(0, "#ffffff", 0.55), (1, "#ffffff", 0.05)])))
    else:
        out.append(rect(x, y, w, h * 0.35, r, fill=s.lin([(0, "#000", 0.3), (1, "#000", 0)])))
    out.append(rect(x + 1, y + 1, w - 2, h - 2, max(0.0, r - 1), fill="none", stroke="#fff",
                    stroke_opacity="0.25", stroke_width="2"))
    return "".join(out)


def button_svg(w, h, colour, pressed=False, r=None, hover=False):
    s = Svg(w, h)
    s.add(glossy(s, 0, 0, w, h, colour, r=r, pressed=pressed))
    if hover and not pressed:
        rr = min(h / 2.0, w * 0.25) if r is None else r
        s.add(rect(3, 3, w - 6, h - 10, max(0, rr - 3), fill="#fff", opacity="0.12"))
    return s


def gold_frame(s, x, y, w, h, r, width=6):
    """A bevelled gold border line."""
    g = s.lin([(0, GOLD_LIGHT), (0.45, GOLD), (0.55, "#c8901e"), (1, GOLD_DARK)])
    return (rect(x, y, w, h, r, fill="none", stroke=g, stroke_width=width)
            + rect(x + width / 2 + 1, y + width / 2 + 1, w - width - 2, h - width - 2, max(0, r - width / 2 - 1),
                   fill="none", stroke="#000", stroke_opacity="0.35", stroke_width="2"))


def panel(s, x, y, w, h, r, top="#3a2a20", bottom="#22160f", border=True):
    out = [rect(x, y + 4, w, h - 4, r, fill="#000", opacity="0.5"),
           rect(x, y, w, h - 4, r, fill=s.lin([(0, top), (1, bottom)]))]
    if border:
        out.append(gold_frame(s, x + 3, y + 3, w - 6, h - 10, max(0, r - 3), 5))
    return "".join(out)


# ---- casino chips --------------------------------------------------------------------------

def chip(s, cx, cy, r, colour, edge="#ffffff", label=None):
    """Top view of a casino chip."""
    out = [circle(cx, cy + r * 0.06, r, fill="#000", opacity="0.35"),
           circle(cx, cy, r, fill=s.rad([(0, shade(colour, 0.25)), (0.8, colour), (1, shade(colour, -0.35))]))]
    # Edge spots: six inserts around the rim.
    import math
    for i in range(6):
        a = math.radians(i * 60)
        px, py = cx + math.cos(a) * r * 0.83, cy + math.sin(a) * r * 0.83
        out.append('<rect x="%.2f" y="%.2f" width="%.2f" height="%.2f" rx="%.2f" fill="%s" '
                   'transform="rotate(%.1f %.2f %.2f)"/>'
                   % (px - r * 0.16, py - r * 0.09, r * 0.32, r * 0.18, r * 0.04, edge, i * 60 + 90, px, py))
    out.append(circle(cx, cy, r * 0.64, fill="none", stroke=edge, stroke_width=r * 0.05,
                      stroke_dasharray="%.2f %.2f" % (r * 0.18, r * 0.12)))
    out.append(circle(cx, cy, r * 0.55, fill=s.rad([(0, shade(colour, 0.35)), (1, shade(colour, -0.1))])))
    if label:
        out.append(text(cx, cy + r * 0.2, label, r * 0.55, fill=edge))
    out.append(ellipse(cx - r * 0.25, cy - r * 0.45, r * 0.45, r * 0.22, fill="#fff", opacity="0.22"))
    return "".join(out)


def chip_side(s, cx, cy, rx, ry, thick, colour, edge="#fff"):
    """A chip lying flat seen from above at an angle (for stacks)."""
    out = [rect(cx - rx, cy, 2 * rx, thick, 0, fill=shade(colour, -0.3)),
           ellipse(cx, cy + thick, rx, ry, fill=shade(colour, -0.45))]
    for i in range(5):
        fx = cx - rx + (i + 0.5) * (2 * rx / 5.0)
        out.append(rect(fx - rx * 0.08, cy, rx * 0.16, thick, 0, fill=edge, opacity="0.9"))
    out.append(ellipse(cx, cy, rx, ry, fill=s.rad([(0, shade(colour, 0.3)), (1, colour)])))
    out.append(ellipse(cx, cy, rx * 0.62, ry * 0.62, fill="none", stroke=edge, stroke_width=ry * 0.12,
                       stroke_dasharray="%.2f %.2f" % (rx * 0.2, rx * 0.14)))
    return "".join(out)


def chip_stack(s, cx, base_y, rx, count, colours):
    ry, thick = rx * 0.45, rx * 0.32
    out = []
    for i in range(count):
        out.append(chip_side(s, cx, base_y - i * thick - thick, rx, ry, thick, colours[i % len(colours)]))
    return "".join(out)


# ---- the Zem gem -----------------------------------------------------------------------------

def gem(s, cx, cy, size, hue=("#f7b8ff", "#c04cf0", "#5a1590")):
    """A faceted brilliant-cut gem, `size` wide."""
    w, h = size, size * 0.84
    x0, y0 = cx - w / 2, cy - h / 2
    light, mid, dark = hue
    crown_y = y0 + h * 0.32
    t = [(x0 + w * 0.25, y0), (x0 + w * 0.75, y0), (x0 + w, crown_y), (cx, y0 + h), (x0, crown_y)]
    out = [path(poly([(p[0], p[1] + size * 0.05) for p in t]), fill="#000", opacity="0.35"),
           path(poly(t), fill=s.lin([(0, light), (0.5, mid), (1, dark)]))]
    # Crown facets.
    out.append(path(poly([(x0 + w * 0.25, y0), (x0 + w * 0.75, y0), (x0 + w * 0.62, crown_y), (x0 + w * 0.38, crown_y)]),
                    fill=shade(light, 0.35)))
    out.append(path(poly([(x0, crown_y), (x0 + w * 0.25, y0), (x0 + w * 0.38, crown_y)]), fill=shade(mid, 0.3)))
    out.append(path(poly([(x0 + w, crown_y), (x0 + w * 0.75, y0), (x0 + w * 0.62, crown_y)]), fill=shade(mid, -0.1)))
    # Pavilion facets.
    out.append(path(poly([(x0, crown_y), (x0 + w * 0.38, crown_y), (cx, y0 + h)]), fill=shade(mid, 0.1)))
    out.append(path(poly([(x0 + w * 0.38, crown_y), (x0 + w * 0.62, crown_y), (cx, y0 + h)]), fill=shade(mid, 0.35)))
    out.append(path(poly([(x0 + w * 0.62, crown_y), (x0 + w, crown_y), (cx, y0 + h)]), fill=shade(dark, 0.1)))
    out.append(path(poly(t), fill="none", stroke=shade(light, 0.6), stroke_width=max(1, size * 0.025),
                    stroke_linejoin="round", stroke_opacity="0.8"))
    out.append(path(star_path(x0 + w * 0.3, y0 + h * 0.16, size * 0.13, size * 0.025, 4), fill="#fff", opacity="0.9"))
    return "".join(out)


# ---- suits -----------------------------------------------------------------------------------
# Each in a 100 x 100 box.
SUITS = {
    "hearts": "M50 94 C22 72 3 54 3 31 C3 14 16 3 30 3 C40 3 47 9 50 18 C53 9 60 3 70 3 C84 3 97 14 97 31 "
              "C97 54 78 72 50 94 Z",
    "diamonds": "M50 2 Q70 28 92 50 Q70 72 50 98 Q30 72 8 50 Q30 28 50 2 Z",
    "spades": "M50 3 C40 22 5 40 5 62 C5 78 17 87 29 87 C39 87 45 82 48 76 C47 86 42 93 33 97 L67 97 "
              "C58 93 53 86 52 76 C55 82 61 87 71 87 C83 87 95 78 95 62 C95 40 60 22 50 3 Z",
    "clubs": "M50 4 C62 4 71 13 71 25 C71 32 68 37 64 41 C67 40 70 39 74 39 C86 39 96 48 96 61 C96 73 86 82 74 82 "
             "C65 82 57 77 53 69 C54 82 59 91 67 97 L33 97 C41 91 46 82 47 69 C43 77 35 82 26 82 C14 82 4 73 4 61 "
             "C4 48 14 39 26 39 C30 39 33 40 36 41 C32 37 29 32 29 25 C29 13 38 4 50 4 Z",
}


def suit(name, x, y, size, fill="#fff", **kw):
    k = size / 100.0
    return '<path d="%s" fill="%s" transform="translate(%.2f %.2f) scale(%.4f)" %s/>' % (
        SUITS[name], fill, x, y, k, " ".join('%s="%s"' % (a.replace("_", "-"), b) for a, b in kw.items()))


def ribbon(s, x, y, w, h, colour="#c8261c"):
    """A banner ribbon with notched tails, centred on x."""
    tail = h * 0.7
    out = [path(poly([(x - w / 2 - tail, y + h * 0.25), (x - w / 2 + 6, y + h * 0.25), (x - w / 2 + 6, y + h * 1.15),
                      (x - w / 2 - tail, y + h * 1.15), (x - w / 2 - tail * 0.6, y + h * 0.7)]), fill=shade(colour, -0.4)),
           path(poly([(x + w / 2 + tail, y + h * 0.25), (x + w / 2 - 6, y + h * 0.25), (x + w / 2 - 6, y + h * 1.15),
                      (x + w / 2 + tail, y + h * 1.15), (x + w / 2 + tail * 0.6, y + h * 0.7)]), fill=shade(colour, -0.4)),
           rect(x - w / 2, y, w, h, 4, fill=s.lin([(0, shade(colour, 0.3)), (0.5, colour), (1, shade(colour, -0.3))])),
           rect(x - w / 2, y + 3, w, 2, 0, fill="#fff", opacity="0.35")]
    return "".join(out)


def gold_text(s, x, y, label, size, weight="800", stroke=None):
    """Bevelled gold lettering with a dark outline and drop shadow."""
    g = s.lin([(0, GOLD_LIGHT), (0.45, GOLD), (0.5, "#d89a22"), (1, "#fff0a0")])
    sw = stroke if stroke is not None else size * 0.08
    return (text(x, y + size * 0.06, label, size, fill="#000", weight=weight, opacity="0.5")
            + text(x, y, label, size, fill="none", weight=weight, stroke="#3a1e04", stroke_width=sw,
                   stroke_linejoin="round")
            + text(x, y, label, size, fill=g, weight=weight))
