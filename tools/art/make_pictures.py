#!/usr/bin/python3
"""Writes every picture of the game to assets/ as SVG.

Each picture is a horizontal strip of equal frames. Run from anywhere:

    /usr/bin/python3 tools/art/make_pictures.py

Needs Debian's python3-fonttools and the DejaVu fonts (fonts-dejavu-core).
"""

import math
import os
import random
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from svgkit import (Lettering, Svg, circle, ellipse, group, line, num, path,  # noqa: E402
                    polygon_d, rect, sparkle_d, star_d)

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
PICTURES = os.path.join(ROOT, "assets", "pictures")

FONT = Lettering()
written = set()


def draw_speeds():
    """The number of draw speeds, read from the one list of them, kDrawIntervals in
    src/rules/game_rules.h: the speed button has a frame, and a chevron, for each."""
    with open(os.path.join(ROOT, "src", "rules", "game_rules.h"), encoding="utf-8") as header:
        found = re.search(r"\bkDrawIntervals\s*\{([^}]*)\}", header.read())
    if not found:
        raise SystemExit("src/rules/game_rules.h: kDrawIntervals{...} not found")
    return len([item for item in found.group(1).split(",") if item.strip()])


DRAW_SPEEDS = draw_speeds()

# The palette: a deep night sky with warm gold.
NIGHT_TOP = "#070b24"
NIGHT_MID = "#111a4a"
NIGHT_LOW = "#1c2866"
INK = "#141033"
# The line round a button's letters, darker than INK: every face stands at 4.5:1 from white
# letters or from their outline, the faces' middle tones too.
LETTER_EDGE = "#03020c"
GOLD_LIGHT = "#fff1a8"
GOLD = "#ffc83d"
GOLD_DARK = "#b87a12"
CREAM = "#fff7e0"
WHITE = "#ffffff"

# Button colour themes: (top, bottom, border).
THEMES = {
    "blue": ("#4f7bff", "#2140b8", GOLD),
    "green": ("#52e07a", "#169a45", GOLD_LIGHT),
    "purple": ("#9a6bff", "#5128b8", GOLD),
    "red": ("#ff6b5e", "#b8261f", GOLD),
    "gold": ("#ffe07a", "#e89a12", "#fff6cf"),
    "teal": ("#3fd6c8", "#14867e", GOLD),
    # Under a text the game draws in white, without an outline: white stands at 4.5:1 on it.
    "deep blue": ("#3a5fe0", "#1f3aa8", GOLD),
}
DISABLED = ("#7b808e", "#4a4e59", "#9a9eaa")


BURST_FRAMES = 10
# The square buttons beside the round's own (auto-play, the recall, the figures). In landscape
# they take touches 68 logical pixels each way (44 CSS pixels on a phone held on its side), but
# their art is 6 shorter: standing under the board, they keep clear of its frame. Portrait has
# its own art at 48, with an icon small enough to leave the word legible.
SQUARE_BUTTON = 68
SQUARE_BUTTON_ART_H = 62
SQUARE_BUTTON_PORTRAIT = 48
BURST_SIZE = 180

# Every picture the game loads: name -> (frames, frame width, frame height).
CATALOGUE = {
    "sBgStart": (1, 960, 600), "sBgStartPortrait": (1, 420, 850), "sBgGame": (1, 960, 600), "sGamePanels": (1, 960, 600), "sNormal": (4, 62, 47), "sNormalPortrait": (4, 48, 48),
    "sBgGamePortrait": (1, 420, 850), "sGamePanelsPortrait": (1, 420, 850),
    "sStartPanels": (1, 960, 600), "sStartPanelsPortrait": (1, 420, 850),
    "sWheel": (8, 48, 47), "sQuickPick": (2, 120, 50), "sErase": (2, 120, 50),
    "sBetOne": (2, 120, 50), "sBetMax": (2, 120, 50), "sStartRoll": (2, 150, 50),
    "sSpeedPick": (DRAW_SPEEDS, 120, 50), "sOpenButtonLong": (1, 240, 44), "sOpenButtonLongPortrait": (1, 240, 48), "sHomeButton": (1, 56, 50),
    "sHomeButtonPortrait": (1, 48, 48),
    "sSpeaker": (2, 44, 44), "sDe1": (2, 100, 70), "sDe2": (2, 100, 70), "sDe5": (2, 100, 70),
    "sDe10": (2, 100, 70), "sDe25": (2, 100, 70), "sDe50": (2, 100, 70),
    "sDe100": (2, 100, 70), "sPlay": (4, 260, 90), "sExitApp": (1, 160, 56),
    "sBall": (2, 40, 40), "sBallPortrait": (2, 30, 30), "sFalseTop": (1, 200, 8), "sFalseTopPortrait": (1, 6, 60), "sEgg": (16, 24, 30),
    "sCrown": (4, 190, 96), "sAlien": (4, 190, 96), "sSpider": (4, 36, 36),
    "sPterodactyl": (4, 100, 56), "sBonusFlash": (4, 150, 44), "sBonusText": (6, 180, 32),
    "sBurst": (BURST_FRAMES, BURST_SIZE, BURST_SIZE), "sWinBanner": (4, 560, 28), "sWinBannerPortrait": (4, 400, 18),
    "sAdTransparent": (1, 960, 600), "sAdTransparentPortrait": (1, 420, 850), "sAdContinue": (1, 160, 56), "sAdSpinner": (8, 64, 64),
    "sHouseBanner": (1, 320, 50), "sHouseInterstitial": (1, 960, 600),
    "sAuto": (3, SQUARE_BUTTON, SQUARE_BUTTON_ART_H),
    "sHistory": (2, SQUARE_BUTTON, SQUARE_BUTTON_ART_H),
    "sStats": (2, SQUARE_BUTTON, SQUARE_BUTTON_ART_H),
    "sAutoPortrait": (3, SQUARE_BUTTON_PORTRAIT, SQUARE_BUTTON_PORTRAIT),
    "sHistoryPortrait": (2, SQUARE_BUTTON_PORTRAIT, SQUARE_BUTTON_PORTRAIT),
    "sStatsPortrait": (2, SQUARE_BUTTON_PORTRAIT, SQUARE_BUTTON_PORTRAIT),
    "sAutoChoice": (2, 130, 68), "sAutoGo": (2, 200, 68), "sAutoGoPortrait": (2, 200, 54),
    "sOverlay": (1, 960, 600), "sOverlayPortrait": (1, 420, 850), "sClose": (1, 120, 68),
    "sHeat": (2, 120, 68), "sOlder": (2, 120, 68), "sNewer": (2, 120, 68),
    "sSeed": (1, 120, 68), "sKey": (2, 120, 68), "sRub": (2, 120, 68), "sNewSeed": (1, 120, 68),
    "sSetSeed": (2, 120, 68),
}


def save(name, svg):
    expected = CATALOGUE[name]
    if (svg.frames, svg.w, svg.h) != expected:
        raise SystemExit(f"{name}: made {(svg.frames, svg.w, svg.h)}, the game expects {expected}")
    written.add(name)
    with open(os.path.join(PICTURES, name + ".svg"), "w", encoding="utf-8") as out:
        out.write(svg.text())


# A button's word is marked (data-lettering and data-size, which the game's renderer passes
# over) so that the contrast test can leave it out and measure it against the face it stands on:
# "fill" for its letters, with their type size, and "outline" for the dark line round them. A dim
# look's word is not marked: the control it names is out of play.
def word_mark(size):
    return dict(data_lettering="fill", data_size=size)


def outlined_text(d, fill, outline=LETTER_EDGE, width=3.0, opacity=None, size=None):
    """Lettering with a rounded dark outline under it, for legibility; a button's word gives its
    type size and is marked."""
    marked = size is not None
    return group([
        path(d, fill=outline, stroke=outline, stroke_width=width, stroke_linejoin="round",
             data_lettering="outline" if marked else None),
        path(d, fill=fill, **(word_mark(size) if marked else {})),
    ], opacity=opacity)


# ----------------------------------------------------------------- buttons

def button_body(svg, w, h, theme, radius=None, disabled=False, shine=0.42):
    """A button's face, its rims and its shine over the top `shine` of the face."""
    top, bottom, border = DISABLED if disabled else THEMES[theme]
    radius = radius if radius is not None else min(14, h * 0.3)
    inner_h = h - 5
    # A dark rim round the light border: the button's edge shows at 3:1 on a dark sky by its
    # border and on a light one by its rim.
    parts = [
        rect(1, 3, w - 2, h - 3, radius, fill="#000000", opacity=0.35),
        rect(1, 1, w - 2, inner_h, radius, fill=svg.linear([(0, top), (1, bottom)]),
             stroke=INK, stroke_width=2),
        rect(1.5, 1.5, w - 3, inner_h - 1, radius - 0.5, fill="none", stroke=border,
             stroke_width=1.5),
    ]
    if not disabled:
        parts.append(rect(5, 4, w - 10, inner_h * shine, radius * 0.7,
                          fill=svg.linear([(0, WHITE, 0.45), (1, WHITE, 0.05)])))
    return parts, inner_h


def label(svg, text, w, h, cx=None, max_size=None, disabled=False, fill=WHITE):
    cx = w / 2 if cx is None else cx
    size = FONT.fit_size(text, w - 18, max_size or h * 0.42)
    d = FONT.path(text, size, cx, h / 2 - 1)
    if disabled:
        return path(d, fill="#b9bcc6", opacity=0.8)
    return outlined_text(d, fill, width=max(2.6, size * 0.17), size=size)


def text_button(name, w, h, text, theme, with_disabled=True, max_size=None, fill=WHITE):
    frames = 2 if with_disabled else 1
    svg = Svg(w, h, frames)
    for index in range(frames):
        disabled = index == 1
        body, inner_h = button_body(svg, w, h, theme, disabled=disabled)
        text_fill = fill if not disabled else WHITE
        svg.frame(index, body + [label(svg, text, w, inner_h, max_size=max_size,
                                       disabled=disabled, fill=text_fill)])
    save(name, svg)


def speed_button():
    w, h = 120, 50
    svg = Svg(w, h, DRAW_SPEEDS)
    # The chevrons share the 23 pixels right of the label: 8 apart for three speeds.
    step = 16 / (DRAW_SPEEDS - 1) if DRAW_SPEEDS > 1 else 0
    for index in range(DRAW_SPEEDS):
        body, inner_h = button_body(svg, w, h, "purple")
        parts = body + [label(svg, f"SPEED {index + 1}", 92, inner_h, cx=48, max_size=17)]
        for k in range(DRAW_SPEEDS):
            x = 90 + k * step
            lit = k <= index
            chevron = polygon_d([(x, 16), (x + 7, inner_h / 2), (x, inner_h - 16)], closed=False)
            parts.append(path(chevron, fill="none", stroke=GOLD if lit else "#ffffff",
                              stroke_width=3, stroke_linecap="round", stroke_linejoin="round",
                              opacity=1.0 if lit else 0.25))
        svg.frame(index, parts)
    save("sSpeedPick", svg)


def credit_field(name="sOpenButtonLong", h=44):
    w = 240
    svg = Svg(w, h)
    # its frame a full gold line: the field stands out at 3:1 from the dark bar it lies on
    svg.add(rect(1, 1, w - 2, h - 2, h / 2 - 1, fill=svg.linear([(0, "#0a1030"), (1, "#18245e")]),
                 stroke=GOLD, stroke_width=2))
    svg.add(rect(4, 3, w - 8, 12, 10, fill=WHITE, opacity=0.06))
    cx, cy = 218, h / 2
    svg.add(circle(cx, cy, h / 2 - 7, fill=svg.linear([(0, GOLD_LIGHT), (1, GOLD)]),
                   stroke=GOLD_DARK, stroke_width=1))
    arrow = dict(fill="none", stroke=INK, stroke_width=2.4, stroke_linecap="round",
                 stroke_linejoin="round")
    svg.add(path(f"M{cx - 8} {cy - 4} L{cx + 7} {cy - 4} M{cx + 3} {cy - 8} L{cx + 7} {cy - 4} "
                 f"L{cx + 3} {cy}", **arrow))
    svg.add(path(f"M{cx + 8} {cy + 5} L{cx - 7} {cy + 5} M{cx - 3} {cy + 1} L{cx - 7} {cy + 5} "
                 f"L{cx - 3} {cy + 9}", **arrow))
    save(name, svg)


def home_button(name="sHomeButton", w=56, h=50, radius=12):
    svg = Svg(w, h)
    body, inner_h = button_body(svg, w, h, "blue", radius=radius)
    cx, cy = w / 2, inner_h / 2
    house = polygon_d([(cx, cy - 14), (cx + 15, cy - 1), (cx + 10, cy - 1), (cx + 10, cy + 13),
                       (cx + 3, cy + 13), (cx + 3, cy + 4), (cx - 3, cy + 4), (cx - 3, cy + 13),
                       (cx - 10, cy + 13), (cx - 10, cy - 1), (cx - 15, cy - 1)])
    svg.add(*body, path(house, fill=WHITE, stroke=INK, stroke_width=1.5, stroke_linejoin="round"))
    save(name, svg)


def speaker():
    w = h = 44
    svg = Svg(w, h, 2)
    for index in range(2):
        parts = [circle(22, 23, 20, fill="#000000", opacity=0.35),
                 circle(22, 22, 20, fill=svg.linear([(0, THEMES["blue"][0]),
                                                     (1, THEMES["blue"][1])]),
                        stroke=GOLD, stroke_width=2),
                 ellipse(22, 13, 13, 7, fill=WHITE, opacity=0.18)]
        cone = polygon_d([(9, 18), (15, 18), (23, 11), (23, 33), (15, 26), (9, 26)])
        parts.append(path(cone, fill=WHITE, stroke=INK, stroke_width=1.2, stroke_linejoin="round"))
        if index == 0:
            for radius in (6, 11):
                parts.append(path(f"M{26 + radius * 0.35} {22 - radius * 0.8} "
                                  f"A{radius} {radius} 0 0 1 {26 + radius * 0.35} "
                                  f"{22 + radius * 0.8}",
                                  fill="none", stroke=WHITE, stroke_width=2.6,
                                  stroke_linecap="round"))
        else:
            parts.append(path("M27 16 L37 28 M37 16 L27 28", fill="none", stroke="#ff5a4e",
                              stroke_width=3.6, stroke_linecap="round"))
        svg.frame(index, parts)
    save("sSpeaker", svg)


# ----------------------------------------------------------------- chips

CHIPS = [  # name, label, ring colour, ring dark
    ("sDe1", "1¢", "#8fa3c7", "#56698f"),
    ("sDe2", "2¢", "#2bb7a8", "#16756c"),
    ("sDe5", "5¢", "#e5483d", "#9a2620"),
    ("sDe10", "10¢", "#3a66e8", "#1f3a94"),
    ("sDe25", "25¢", "#2fb457", "#1a6e34"),
    ("sDe50", "50¢", "#9152e0", "#562b91"),
    ("sDe100", "$1", "#2a2a3a", "#101018"),
]


def chip(name, text, ring, ring_dark):
    w, h = 100, 70
    svg = Svg(w, h, 2)
    cx, cy, r = 50, 35, 29
    for index in range(2):
        selected = index == 1
        parts = []
        if selected:
            parts.append(circle(cx, cy, 35, fill=svg.radial([(0.7, GOLD, 0.9), (1, GOLD, 0)])))
        parts += [
            circle(cx, cy + 2, r, fill="#000000", opacity=0.35),
            circle(cx, cy, r, fill=svg.radial([(0, ring), (0.85, ring), (1, ring_dark)])),
        ]
        for k in range(8):  # the chip's edge inserts
            angle = k * 45 + 22.5
            parts.append(rect(cx - 4, cy - r + 1, 8, 7, 1.5, fill=CREAM, opacity=0.9,
                              transform=f"rotate({angle} {cx} {cy})"))
        parts += [
            circle(cx, cy, 20.5, fill=svg.radial([(0, WHITE), (0.8, CREAM), (1, "#e9dcb5")],
                                                 fx=0.4, fy=0.35),
                   stroke=ring_dark, stroke_width=1.5),
            circle(cx, cy, 17.5, fill="none", stroke=ring, stroke_width=1, stroke_dasharray="3 2"),
        ]
        size = FONT.fit_size(text, 32, 19)
        parts.append(path(FONT.path(text, size, cx, cy), fill=INK, **word_mark(size)))
        if selected:
            parts += [circle(cx, cy, r + 2.5, fill="none", stroke=GOLD_LIGHT, stroke_width=3.5),
                      circle(cx, cy, r + 2.5, fill="none", stroke=GOLD, stroke_width=1.5),
                      path(sparkle_d(cx + 24, cy - 24, 7), fill=WHITE),
                      path(sparkle_d(cx - 27, cy + 22, 5), fill=GOLD_LIGHT)]
        else:
            # a light rim, so that the darkest chip too stands out from the night
            parts.append(circle(cx, cy, r - 0.5, fill="none", stroke="#d8deef", stroke_width=1.5))
        svg.frame(index, parts)
    save(name, svg)


def play_button():
    w, h = 260, 90
    svg = Svg(w, h, 4)
    band = svg.linear([(0, WHITE, 0), (0.5, WHITE, 0.55), (1, WHITE, 0)], x2=1, y2=0)
    for index in range(4):
        body, inner_h = button_body(svg, w, h, "green", radius=26)
        x = 38 + index * 52
        shimmer = path(polygon_d([(x + 16, 5), (x + 40, 5), (x + 24, inner_h - 3),
                                  (x, inner_h - 3)]), fill=band)
        size = 48
        text = outlined_text(FONT.path("PLAY", size, w / 2, inner_h / 2, tracking=3), WHITE,
                             width=6, size=size)
        svg.frame(index, body + [shimmer, text])
    save("sPlay", svg)


# ----------------------------------------------------------------- board cells

def cells(name="sNormal", w=62, h=47, ch=43, ring=17, dots=(23, 16)):
    """The number cells, a frame for each look. Each has a dark border, so that it stands out at
    3:1 from the board's gold rules beside it as its face does from the dark board."""
    svg = Svg(w, h, 4)
    x, y, cw, r = 2, 2, w - 4, 8
    looks = [
        ("#f7f8ff", "#d3daf2", "#1c2450"),  # unmarked
        ("#ffe88f", "#f1ae2a", "#3a2204"),  # marked
        ("#8ff0a0", "#28a84b", "#08301a"),  # hit
        ("#f6c2bb", "#d77568", "#4a1410"),  # drawn, not marked
    ]
    for index, (top, bottom, border) in enumerate(looks):
        parts = [
            rect(x, y + 1.5, cw, ch, r, fill="#000000", opacity=0.35),
            rect(x, y, cw, ch, r, fill=svg.linear([(0, top), (1, bottom)]),
                 stroke=border, stroke_width=1.5),
            rect(x + 3, y + 2, cw - 6, num(ch * 0.38), r * 0.7, fill=WHITE, opacity=0.3),
        ]
        cx, cy = x + cw / 2, y + ch / 2
        if index == 2:
            parts.append(path(star_d(cx, cy, 21, 13.5, 8, -90 + 22.5), fill="#e6ffbf",
                              stroke="#17642e", stroke_width=1, stroke_linejoin="round"))
        if index == 3:
            parts.append(circle(cx, cy, ring, fill="none", stroke="#7a2219", stroke_width=2.5))
            for dx, dy in ((-dots[0], -dots[1]), (dots[0], -dots[1]), (-dots[0], dots[1]),
                           (dots[0], dots[1])):
                parts.append(circle(cx + dx, cy + dy, 2, fill="#7a2219"))
        svg.frame(index, parts)
    save(name, svg)


def wheel():
    w, h = 48, 47
    svg = Svg(w, h, 8)
    cx, cy = 24, 23.5
    for index in range(8):
        turn = index * 45 / 8
        notches = []
        # The ring and its notches keep outside a radius of 18, clear of the widest number's
        # digits (about 15 from the centre at their corners).
        for k in range(8):
            notches.append(rect(cx - 3, cy - 23.3, 6, 5, 2, fill="#1b2a6b",
                                transform=f"rotate({num(turn + k * 45)} {cx} {cy})"))
            notches.append(circle(cx, cy - 21.2, 1.3, fill=GOLD_LIGHT,
                                  transform=f"rotate({num(turn + k * 45)} {cx} {cy})"))
        parts = notches + [
            circle(cx, cy, 19.8, fill="none", stroke="#1b2a6b", stroke_width=3),
            circle(cx, cy, 19.8, fill="none", stroke=WHITE, stroke_width=1, opacity=0.7,
                   stroke_dasharray="9 5", transform=f"rotate({num(turn)} {cx} {cy})"),
        ]
        svg.frame(index, parts)
    save("sWheel", svg)


def ball_shapes(svg, cx, cy, r, hit, centre=0.66):
    if hit:
        shell = svg.radial([(0, "#fff6c2"), (0.55, GOLD), (1, GOLD_DARK)], fx=0.35, fy=0.3)
        edge = "#8a5a0c"
    else:
        shell = svg.radial([(0, "#9fbaff"), (0.55, "#3a62e0"), (1, "#172a7a")], fx=0.35, fy=0.3)
        edge = "#0d1850"
    parts = [circle(cx, cy, r, fill=shell, stroke=edge, stroke_width=1)]
    if hit:
        for k in range(8):
            angle = math.radians(k * 45 - 90)
            parts.append(path(star_d(cx + (r - 3.3) * math.cos(angle),
                                     cy + (r - 3.3) * math.sin(angle), 2.6, 1.1, 5),
                              fill=WHITE))
    parts += [
        circle(cx, cy, r * centre, fill=svg.radial([(0, WHITE), (0.85, "#fdfaf0"), (1, "#e6e0cf")]),
               stroke=edge, stroke_width=0.8, stroke_opacity=0.6),
        ellipse(cx - r * 0.42, cy - r * 0.55, r * 0.28, r * 0.16, fill=WHITE, opacity=0.55,
                transform=f"rotate(-35 {num(cx - r * 0.42)} {num(cy - r * 0.55)})"),
    ]
    return parts


def ball():
    svg = Svg(40, 40, 2)
    for index in range(2):
        svg.frame(index, ball_shapes(svg, 20, 20, 19, hit=index == 1))
    save("sBall", svg)
    # The portrait tube's balls, three quarters the size, with a wider light centre: their
    # numbers, at 13 pixels, stand on it whole.
    svg = Svg(30, 30, 2)
    for index in range(2):
        svg.frame(index, [group(ball_shapes(svg, 20, 20, 19, hit=index == 1, centre=0.76),
                                transform="scale(0.75)")])
    save("sBallPortrait", svg)


def false_top():
    svg = Svg(200, 8)
    svg.add(rect(114, 1, 86, 6, 3, fill=svg.linear([(0, "#f4f7fb"), (0.45, "#a9b2c2"),
                                                     (1, "#d8dde6")]),
                 stroke="#4d5566", stroke_width=0.8))
    svg.add(rect(117, 2, 80, 1.5, 0.75, fill=WHITE, opacity=0.7))
    save("sFalseTop", svg)
    # The portrait tube lies across the screen: its bar stands upright, lit from the left.
    svg = Svg(6, 60)
    svg.add(rect(0.5, 1, 5, 58, 2.5, fill=svg.linear([(0, "#f4f7fb"), (0.45, "#a9b2c2"),
                                                       (1, "#d8dde6")], x2=1, y2=0),
                 stroke="#4d5566", stroke_width=0.8))
    svg.add(rect(1.5, 3, 1.2, 54, 0.6, fill=WHITE, opacity=0.7))
    save("sFalseTopPortrait", svg)


# ----------------------------------------------------------------- bonus egg

# An egg stands at its cell's top-left corner and leaves the cell's number readable: nothing of
# the egg may enter the part of its frame that lies over the digits (the cell's number is centred,
# so its digits start 17 pixels in and 16 pixels down): below y 16 the egg stays left of x 16.5.
EGG_FRAMES = 16  # frame 0 the whole egg, the rest a hatched chick that bobs and blinks


def egg_outline(cx, cy, rx, ry, steps=48):
    """Egg outline points, clockwise from the top; narrower at the top."""
    points = []
    for i in range(steps):
        t = 2 * math.pi * i / steps
        points.append((cx + rx * math.sin(t) * (1 - 0.16 * math.cos(t)), cy - ry * math.cos(t)))
    return points


def zigzag(x0, x1, y, teeth, depth):
    """A broken shell edge from x0 to x1 around height y."""
    return [(x0 + (x1 - x0) * k / teeth, y + (depth if k % 2 else -depth)) for k in range(teeth + 1)]


def egg_shell_below(points, edge):
    """The shell under a broken edge (listed left to right)."""
    split = max(y for _, y in edge)
    lower = [p for p in points if p[1] > split]
    return polygon_d(list(reversed(edge)) + lower)


def chick(bob, blink):
    """A freshly hatched chick's head, looking right, `bob` pixels lifted."""
    cx, cy = 9, 10.5 - bob
    parts = [circle(cx, cy, 5.2, fill="#ffd84a", stroke="#c98a12", stroke_width=0.9),
             ellipse(7.6, cy - 2, 1.6, 1, fill=WHITE, opacity=0.6),
             path(polygon_d([(13.4, cy - 0.6), (17.2, cy + 0.6), (13.4, cy + 1.8)]), fill="#ff8a2a",
                  stroke="#b04e10", stroke_width=0.6, stroke_linejoin="round")]
    if blink:
        parts.append(line(10, cy - 1, 12, cy - 1, stroke=INK, stroke_width=0.9,
                          stroke_linecap="round"))
    else:
        parts += [circle(11, cy - 1, 1.1, fill=INK), circle(11.3, cy - 1.4, 0.35, fill=WHITE)]
    parts.append(ellipse(7.4, cy + 2.2, 1.2, 0.7, fill="#ff9e9e", opacity=0.7))
    return parts


def egg():
    w, h = 24, 30
    svg = Svg(w, h, EGG_FRAMES)
    cx, cy, rx, ry = 9, 14, 6.6, 11
    outline = egg_outline(cx, cy, rx, ry)
    shell = svg.radial([(0, WHITE), (0.6, "#fff4d6"), (1, "#e3c98f")], fx=0.35, fy=0.3)
    edge = dict(stroke="#8a6428", stroke_width=0.9, stroke_linejoin="round")
    spots = [circle(6.5, 10, 1.1, fill="#ff9ec2"), circle(11.5, 8.5, 1, fill="#8fd3ff"),
             circle(12, 19.5, 1.3, fill="#ffd45a"), circle(6, 20, 1, fill="#a6f0a0"),
             circle(9.5, 14, 0.9, fill="#c7a4ff")]
    shadow = ellipse(cx, 26.3, 5.8, 1.1, fill="#000000", opacity=0.3)
    broken = zigzag(cx - rx + 0.2, cx + rx - 0.2, 15.5, 6, 1.4)
    glow = svg.radial([(0, GOLD_LIGHT, 0.9), (1, GOLD, 0)])
    # The lid: the shell's top, worn by the chick like a hat.
    lid = polygon_d([(3, 4.2), (4.6, 1.6), (7.5, 0.4), (10.5, 0.8), (12.8, 2.6), (13.6, 4.4),
                     (11.8, 5.6), (10, 4.2), (8.2, 5.8), (6.4, 4.4), (4.6, 5.8)])
    sparkle_spots = [(20, 4, 2.6), (16.5, 12, 1.8), (2, 2.5, 1.6), (22, 10.5, 1.6)]
    svg.frame(0, [shadow, path(polygon_d(outline), fill=shell, **edge), *spots,
                  ellipse(6.6, 8.5, 1.4, 2.6, fill=WHITE, opacity=0.65,
                          transform="rotate(20 6.6 8.5)")])
    for index in range(1, EGG_FRAMES):
        phase = index % 4
        bob = [0, 0.6, 1.1, 0.6][phase]
        tilt = [-14, -10, -6, -10][phase]
        parts = [shadow, circle(cx, 11, 7.2, fill=glow)]
        parts += chick(bob, blink=index in (7, 8))
        parts.append(group([path(lid, fill=shell, **edge), spots[1]],
                           transform=f"translate(0 {num(-bob)}) rotate({tilt} 8 5)"))
        parts.append(path(egg_shell_below(outline, broken), fill=shell, **edge))
        parts += [spots[2], spots[3]]
        for k, (x, y, r) in enumerate(sparkle_spots):
            scale = [0.3, 0.75, 1.0, 0.55][(index + k) % 4]
            parts.append(path(sparkle_d(x, y, r * scale), fill=GOLD_LIGHT if k % 2 else WHITE))
        svg.frame(index, parts)
    save("sEgg", svg)


# ----------------------------------------------------------------- badges and creatures

SPARKLE_SPOTS = [(30, 22, 7), (160, 26, 8), (22, 74, 5), (168, 72, 6), (95, 6, 5)]


def sparkles(frame, spots, fill=WHITE):
    parts = []
    for k, (x, y, r) in enumerate(spots):
        phase = (frame + k) % 4
        scale = [0.35, 0.8, 1.0, 0.6][phase]
        parts.append(path(sparkle_d(x, y, r * scale), fill=fill, opacity=0.5 + 0.5 * scale))
    return parts


def crown():
    w, h = 190, 96
    svg = Svg(w, h, 4)
    gold = svg.linear([(0, GOLD_LIGHT), (0.5, GOLD), (1, GOLD_DARK)])
    band = svg.linear([(0, GOLD), (1, "#a86c0c")])
    glow = svg.radial([(0, GOLD, 0.45), (1, GOLD, 0)])
    for index in range(4):
        body = polygon_d([(50, 70), (42, 28), (70, 50), (95, 20), (120, 50), (148, 28), (140, 70)])
        parts = [
            circle(95, 50, 47, fill=glow),
            path(body, fill=gold, stroke="#6e4508", stroke_width=2, stroke_linejoin="round"),
            path("M56 60 L70 50 L95 28 L120 50 L134 60", fill="none", stroke=WHITE,
                 stroke_width=2, opacity=0.35, stroke_linejoin="round"),
            rect(46, 66, 98, 18, 5, fill=band, stroke="#6e4508", stroke_width=2),
            rect(50, 68, 90, 4, 2, fill=WHITE, opacity=0.35),
        ]
        for x, y in ((42, 28), (95, 20), (148, 28)):
            parts += [circle(x, y, 6, fill=gold, stroke="#6e4508", stroke_width=1.5),
                      circle(x - 1.5, y - 2, 2, fill=WHITE, opacity=0.7)]
        for x, color in ((68, "#e5483d"), (95, "#3a66e8"), (122, "#2fb457")):
            parts += [ellipse(x, 75, 6, 5, fill=color, stroke="#5a3806", stroke_width=1),
                      circle(x - 2, 73, 1.5, fill=WHITE, opacity=0.8)]
        parts.append(path(star_d(95, 48, 8, 3.5, 5), fill="#e5483d", stroke="#6e4508",
                          stroke_width=1))
        parts += sparkles(index, SPARKLE_SPOTS)
        svg.frame(index, parts)
    save("sCrown", svg)


def alien():
    w, h = 190, 96
    svg = Svg(w, h, 4)
    skin = svg.radial([(0, "#b9ff9a"), (0.7, "#5fd35a"), (1, "#2f8f3a")], fx=0.4, fy=0.35)
    glow = svg.radial([(0, "#7dff9a", 0.35), (1, "#7dff9a", 0)])
    bob = [0, -3, 0, 3]
    for index in range(4):
        tip = bob[index]
        parts = [circle(95, 52, 44, fill=glow)]
        for side in (-1, 1):
            x0, x1 = 95 + side * 12, 95 + side * 26
            parts += [
                path(f"M{x0} 28 Q{x0 + side * 4} 14 {x1} {10 + tip}", fill="none", stroke="#2f8f3a",
                     stroke_width=3, stroke_linecap="round"),
                circle(x1, 10 + tip, 5, fill="#ffd45a" if (index + (side > 0)) % 2 else "#ff9ec2",
                       stroke="#2f8f3a", stroke_width=1.5),
            ]
        parts.append(path("M95 22 C128 22 136 48 128 66 C120 84 106 92 95 92 C84 92 70 84 62 66 "
                          "C54 48 62 22 95 22 Z", fill=skin, stroke="#23702d", stroke_width=2))
        parts.append(ellipse(84, 34, 10, 5, fill=WHITE, opacity=0.35,
                             transform="rotate(-20 84 34)"))
        if index == 2:  # blink
            for side in (-1, 1):
                x = 95 + side * 16
                parts.append(path(f"M{x - 10} 55 Q{x} 61 {x + 10} 55", fill="none", stroke=INK,
                                  stroke_width=3, stroke_linecap="round"))
        else:
            for side in (-1, 1):
                x = 95 + side * 16
                parts += [
                    ellipse(x, 55, 10, 13, fill=INK,
                            transform=f"rotate({-side * 25} {x} 55)"),
                    circle(x - 3, 50, 3.5, fill=WHITE),
                    circle(x + 3, 59, 1.6, fill=WHITE, opacity=0.8),
                ]
        parts += [
            path("M84 76 Q95 85 106 76", fill="none", stroke=INK, stroke_width=3,
                 stroke_linecap="round"),
            ellipse(70, 72, 5, 3, fill="#ff8fb0", opacity=0.55),
            ellipse(120, 72, 5, 3, fill="#ff8fb0", opacity=0.55),
        ]
        parts += sparkles(index, [(28, 30, 6), (162, 30, 6), (30, 76, 4), (160, 78, 5)],
                          fill="#d9ffd0")
        svg.frame(index, parts)
    save("sAlien", svg)


def spider():
    svg = Svg(36, 36, 4)
    body_fill = svg.radial([(0, "#8e6bd8"), (1, "#3b2470")], fx=0.4, fy=0.35)
    for index in range(4):
        parts = []
        for side in (-1, 1):
            for k in range(4):
                phase = math.sin((index / 4 + k / 2 + (0.25 if side > 0 else 0)) * 2 * math.pi)
                base_y = 16 + k * 3
                knee = (18 + side * 10, base_y - 6 + k * 1.5 + phase * 2)
                foot = (18 + side * 16, base_y + 2 + k * 2.2 - phase * 2)
                parts.append(path(f"M18 {base_y} L{num(knee[0])} {num(knee[1])} "
                                  f"L{num(foot[0])} {num(foot[1])}", fill="none",
                                  stroke="#2a1850", stroke_width=2, stroke_linecap="round",
                                  stroke_linejoin="round"))
        parts += [
            ellipse(18, 22, 8, 8.5, fill=body_fill, stroke="#2a1850", stroke_width=1),
            circle(18, 12, 6, fill=body_fill, stroke="#2a1850", stroke_width=1),
            circle(15.5, 11, 2.4, fill=WHITE), circle(20.5, 11, 2.4, fill=WHITE),
            circle(15.9, 11.5, 1.2, fill=INK), circle(20.9, 11.5, 1.2, fill=INK),
            path("M16 15 Q18 16.5 20 15", fill="none", stroke=WHITE, stroke_width=0.9,
                 stroke_linecap="round"),
            circle(18, 23, 2.2, fill="#ffd45a", opacity=0.9),
            ellipse(15, 19, 2, 1.2, fill=WHITE, opacity=0.35),
        ]
        svg.frame(index, parts)
    save("sSpider", svg)


# Wing poses as (shoulder, leading-edge bend, tip, trailing-edge bend, back).
WING_POSES = {
    "up": ((46, 27), (42, 10), (56, 1), (76, 10), (74, 31)),
    "spread": ((46, 27), (64, 6), (93, 9), (86, 28), (70, 32)),
    "down": ((46, 28), (40, 46), (58, 55), (78, 50), (74, 31)),
}


def wing_d(pose, dx=0.0, dy=0.0):
    points = [(x + dx, y + dy) for x, y in WING_POSES[pose]]
    (sx, sy), (lx, ly), (tx, ty), (cx, cy), (bx, by) = points
    return (f"M{num(sx)} {num(sy)} Q{num(lx)} {num(ly)} {num(tx)} {num(ty)} "
            f"Q{num(cx)} {num(cy)} {num(bx)} {num(by)} Z")


def pterodactyl():
    svg = Svg(100, 56, 4)
    skin = svg.linear([(0, "#ffa35c"), (1, "#d8652a")])
    wing_near = svg.linear([(0, "#ffc48a"), (1, "#e0783a")])
    outline = dict(stroke="#7a3414", stroke_width=1, stroke_linejoin="round")
    poses = ["up", "spread", "down", "spread"]
    for index in range(4):
        pose = poses[index]
        parts = [
            path(wing_d(pose, 6, -3), fill="#b9552a", **outline),
            path("M66 30 Q82 31 96 25", fill="none", stroke="#c85a24", stroke_width=3,
                 stroke_linecap="round"),
            path("M94 25 L99 21 L98 28 Z", fill="#e04a3a", **outline),
            ellipse(58, 30, 15, 7, fill=skin, **outline),
            ellipse(58, 33, 10, 3, fill="#ffe0b8", opacity=0.8),
            path("M46 27 Q40 22 34 21", fill="none", stroke="#d8652a", stroke_width=5,
                 stroke_linecap="round"),
            # head with a long beak pointing left and a crest pointing back
            path("M28 16 Q36 12 40 19 Q38 25 30 24 L4 23 Q3 21.5 4 21 Z", fill=skin, **outline),
            path("M36 15 L50 9 L40 19 Z", fill="#e04a3a", **outline),
            path("M7 22.5 L28 23", fill="none", stroke="#7a3414", stroke_width=0.8),
            circle(33, 18, 2.6, fill=WHITE), circle(32.4, 18.2, 1.3, fill=INK),
            path("M52 37 L50 42 M60 37 L59 42", fill="none", stroke="#7a3414", stroke_width=1.5,
                 stroke_linecap="round"),
            path(wing_d(pose), fill=wing_near, **outline),
        ]
        svg.frame(index, parts)
    save("sPterodactyl", svg)


# ----------------------------------------------------------------- bonus signs

def bulbs_around(x, y, w, h, count):
    """Evenly spaced points around a rectangle's border, clockwise from top-left."""
    perimeter = 2 * (w + h)
    points = []
    for k in range(count):
        s = perimeter * k / count
        if s < w:
            points.append((x + s, y))
        elif s < w + h:
            points.append((x + w, y + s - w))
        elif s < 2 * w + h:
            points.append((x + w - (s - w - h), y + h))
        else:
            points.append((x, y + h - (s - 2 * w - h)))
    return points


def bonus_flash():
    w, h = 150, 44
    svg = Svg(w, h, 4)
    board = svg.linear([(0, "#a3145a"), (1, "#4a0a3a")])
    lit = svg.radial([(0, WHITE), (0.5, GOLD_LIGHT), (1, GOLD)])
    letters = svg.linear([(0, GOLD_LIGHT), (1, GOLD)])
    size = FONT.fit_size("BONUS", 110, 26)
    d = FONT.path("BONUS", size, w / 2, h / 2, tracking=2)
    bulbs = bulbs_around(6, 6, w - 12, h - 12, 30)
    for index in range(4):
        parts = [rect(1, 1, w - 2, h - 2, 10, fill=board, stroke=GOLD, stroke_width=2)]
        for k, (bx, by) in enumerate(bulbs):
            if k % 4 == index:
                parts.append(circle(bx, by, 2.8, fill=lit))
            else:
                parts.append(circle(bx, by, 2, fill="#ffcf7a", opacity=0.35))
        parts.append(outlined_text(d, WHITE if index % 2 else letters, width=4, size=size))
        svg.frame(index, parts)
    save("sBonusFlash", svg)


def bonus_text():
    w, h = 180, 32
    svg = Svg(w, h, 6)
    text = "EGG BONUS x4 x8"
    size = FONT.fit_size(text, w - 8, 24, tracking=0.5)
    glyphs = FONT.glyph_paths(text, size, w / 2, h / 2, tracking=0.5)
    wave = ["#ffffff", "#fff1a8", "#ffc83d", "#ff9a3d", "#ffc83d", "#fff1a8"]
    outline = "".join(f'<path d="{g}" fill="{INK}" stroke="{INK}" stroke-width="3.5" '
                      f'stroke-linejoin="round"/>' for g in glyphs if g)
    for index in range(6):
        parts = [outline]
        for k, glyph in enumerate(glyphs):
            if glyph:
                parts.append(path(glyph, fill=wave[(k - index) % 6]))
        svg.frame(index, parts)
    save("sBonusText", svg)


# ----------------------------------------------------------------- win celebration

def burst():
    """One firework for the biggest wins: a flash, two rings of sparks flying out on their trails,
    drooping as they slow and fading to glitter. Pale, so that the game can tint each burst, and
    edged in ink, so that it shows over the pale cells as over the night sky."""
    w = h = BURST_SIZE
    svg = Svg(w, h, BURST_FRAMES)
    cx, cy = w / 2, h / 2
    core = svg.radial([(0, WHITE, 1), (0.45, GOLD_LIGHT, 0.9), (1, GOLD, 0)])
    last = BURST_FRAMES - 1
    for index in range(BURST_FRAMES):
        t = index / last
        reach = 12 + 72 * (1 - (1 - t) ** 2)
        fade = 1 - 0.6 * t
        droop = 14 * t * t
        under, over = [], []
        if index < 4:
            under.append(circle(cx, cy, 16 + 14 * index, fill=core, opacity=num(1 - index * 0.2)))
            over.append(path(star_d(cx, cy, 22 + 10 * index, 6 + 2 * index, 8, -90 + 11 * index),
                             fill=WHITE, opacity=num(0.9 - index * 0.2)))
        for k in range(24):
            outer = k % 2 == 0
            angle = math.radians(k * 15 + 5 * t)
            far = reach * (1 if outer else 0.66)
            head = (cx + far * math.cos(angle), cy + far * math.sin(angle) + droop)
            tail_at = far * (0.3 + 0.45 * t)
            tail = (cx + tail_at * math.cos(angle), cy + tail_at * math.sin(angle) + droop * 0.4)
            color = WHITE if k % 4 == 1 else GOLD_LIGHT
            radius = (5.6 if outer else 4.2) - 2.6 * t
            width = (4.6 if outer else 3.4) - 2 * t
            if index < last:
                trail = (num(tail[0]), num(tail[1]), num(head[0]), num(head[1]))
                under.append(line(*trail, stroke=INK, stroke_width=num(width + 2.6),
                                  stroke_linecap="round", opacity=num(fade * 0.6)))
                over.append(line(*trail, stroke=color, stroke_width=num(width),
                                 stroke_linecap="round", opacity=num(fade)))
            under.append(circle(head[0], head[1], radius + 1.4, fill=INK, opacity=num(fade * 0.6)))
            over.append(circle(head[0], head[1], radius, fill=color, opacity=num(fade)))
            if index >= 4 and outer and k % 6 == (index * 2) % 6:
                over.append(path(sparkle_d(head[0], head[1] + 9, 7), fill=WHITE, stroke=INK,
                                 stroke_width=0.7, opacity=num(fade)))
        svg.frame(index, under + over)
    save("sBurst", svg)


WIN_BANNERS = ["BIG WIN!", "EGG BONUS!"]  # two frames each, lit in turn
WIN_BANNER_SIZE = (560, 28)


def win_banner(name="sWinBanner", size=WIN_BANNER_SIZE, text_width=220, bulbs_from=140,
               bulbs=9):
    """The sign during the fireworks: a marquee ribbon as tall as the strip between the board's
    halves, over the prompt, so that it covers no number; bulbs chase along it on both sides of
    the lettering."""
    w, h = size
    svg = Svg(w, h, 2 * len(WIN_BANNERS))
    board = svg.linear([(0, "#c0187a"), (1, "#4a0a4a")])
    lit = svg.radial([(0, WHITE), (0.5, GOLD_LIGHT), (1, GOLD)])
    # pale gold letters: at the portrait ribbon's 10 pixels they stand at 4.5:1 on the magenta
    letters = svg.linear([(0, "#fffbe0"), (0.5, GOLD_LIGHT), (1, GOLD)])
    for banner, text in enumerate(WIN_BANNERS):
        size = FONT.fit_size(text, text_width, h - 8, tracking=1.5)
        d = FONT.path(text, size, w / 2, h / 2, tracking=1.5)
        for phase in range(2):
            parts = [rect(1, 1, w - 2, h - 2, h / 2 - 1, fill=board, stroke=GOLD, stroke_width=2)]
            if h >= 24:
                # a faint inner rim, where the ribbon is tall enough for it to pass clear of the
                # lettering (on the portrait one it ran through the letters)
                parts.append(rect(4, 4, w - 8, h - 8, h / 2 - 4, fill="none", stroke=GOLD_LIGHT,
                                  stroke_width=0.8, opacity=0.6))
            for side in (-1, 1):
                for k in range(bulbs):
                    bx = w / 2 + side * (bulbs_from + 14 * k)
                    if (k + (side > 0)) % 2 == phase:
                        parts.append(circle(bx, h / 2, min(3.6, h / 6), fill=lit))
                    else:
                        parts.append(circle(bx, h / 2, min(2.4, h / 9), fill="#ffcf7a", opacity=0.35))
            parts.append(outlined_text(d, letters if phase == 0 else GOLD_LIGHT, width=4,
                                       size=size))
            svg.frame(2 * banner + phase, parts)
    save(name, svg)


# ----------------------------------------------------------------- overlays and ads

def stars_field(rng, count, x0, y0, x1, y1, avoid=()):
    parts = []
    while len(parts) < count:
        x, y = rng.uniform(x0, x1), rng.uniform(y0, y1)
        if any(ax0 <= x <= ax1 and ay0 <= y <= ay1 for ax0, ay0, ax1, ay1 in avoid):
            continue
        size = rng.choice([0.8, 1.0, 1.2, 1.6])
        opacity = rng.uniform(0.3, 0.9)
        if rng.random() < 0.08:
            parts.append(path(sparkle_d(x, y, size * 3), fill=WHITE, opacity=opacity))
        else:
            parts.append(circle(round(x, 1), round(y, 1), size, fill=WHITE, opacity=round(opacity, 2)))
    return parts


NIGHT_STOPS = [(0, NIGHT_TOP), (0.55, NIGHT_MID), (1, NIGHT_LOW)]


def night_sky(svg, w, h):
    return [rect(0, 0, w, h, fill=svg.linear(NIGHT_STOPS))]


def mix(a, b, t):
    """The colour a share t of the way from a to b (#rrggbb)."""
    channels = [round(int(a[i:i + 2], 16) * (1 - t) + int(b[i:i + 2], 16) * t) for i in (1, 3, 5)]
    return "#" + "".join(f"{c:02x}" for c in channels)


def night_sky_part(svg, x, y, w, h, sky_h):
    """The rows y..y+h of a night sky sky_h tall, as an opaque rectangle: what a panel that
    lets the sky through shows behind it, so that nothing wandering under it shows."""
    def at(row):
        f = row / sky_h
        for (f0, c0), (f1, c1) in zip(NIGHT_STOPS, NIGHT_STOPS[1:]):
            if f <= f1:
                return mix(c0, c1, (f - f0) / (f1 - f0))
        return NIGHT_STOPS[-1][1]
    inside = [row for row in (f * sky_h for f, _ in NIGHT_STOPS) if y < row < y + h]
    stops = [(0, at(y))] + [(round((row - y) / h, 4), at(row)) for row in inside] + [(1, at(y + h))]
    return rect(x, y, w, h, fill=svg.linear(stops))


def ad_overlay(name="sAdTransparent", size=(960, 600), panel=(220, 190, 520, 260)):
    """The dimmed screen behind an advert, with its card: `panel` is the card's x, y, w, h."""
    w, h = size
    x, y, pw, ph = panel
    svg = Svg(w, h)
    svg.add(rect(0, 0, w, h, fill="#000000", opacity=0.6))
    svg.add(rect(x, y + 4, pw, ph, 26, fill="#000000", opacity=0.4))
    svg.add(rect(x, y, pw, ph, 26,
                 fill=svg.linear([(0, "#22348a"), (1, "#0e1748")]), stroke=GOLD, stroke_width=3))
    svg.add(rect(x + 10, y + 10, pw - 20, ph - 20, 18, fill="none", stroke=GOLD_LIGHT,
                 stroke_width=1, opacity=0.35))
    for sx in (x + 30, x + pw - 30):
        svg.add(path(sparkle_d(sx, y + 32, 9), fill=GOLD_LIGHT, opacity=0.9))
    save(name, svg)


def overlay_panel(name, w, h):
    """The overlays' panel: a deep blue over the whole game."""
    # It runs to the screen's edges, plain near them: the window's bars continue its edge rows.
    svg = Svg(w, h)
    svg.add(rect(0, 0, w, h, fill=svg.linear([(0, "#16225e"), (1, "#0a1034")])))
    # A faint frame, kept clear of the edge rows.
    svg.add(rect(10, 44, w - 20, h - 88, 18, fill="none", stroke=GOLD_LIGHT, stroke_width=1,
                 opacity=0.25))
    save(name, svg)


def heat_switch():
    """The recall's switch: to the heat view, and from it back to the rounds."""
    svg = Svg(120, 68, 2)
    for index, (text, theme) in enumerate((("HOT & COLD", "purple"), ("ROUNDS", "blue"))):
        body, inner_h = button_body(svg, 120, 68, theme)
        svg.frame(index, body + [label(svg, text, 120, inner_h, max_size=17)])
    save("sHeat", svg)


def key_button():
    """A key of the seed's keypad, and its dim look: the game draws the digit over it."""
    svg = Svg(120, 68, 2)
    for index in range(2):
        # the shine kept over the top quarter, clear of the digit
        body, _ = button_body(svg, 120, 68, "deep blue", disabled=index == 1, shine=0.25)
        svg.frame(index, body)
    save("sKey", svg)


def spinner():
    svg = Svg(64, 64, 8)
    for index in range(8):
        parts = []
        for k in range(8):
            angle = math.radians((k + index) * 45 - 90)
            fade = (k + 1) / 8
            parts.append(circle(32 + 22 * math.cos(angle), 32 + 22 * math.sin(angle),
                                3 + 3.5 * fade, fill=GOLD, opacity=round(0.15 + 0.85 * fade, 2)))
        svg.frame(index, parts)
    save("sAdSpinner", svg)


def house_tag(svg, x, y, w, h, size):
    return [rect(x, y, w, h, h / 2, fill=svg.linear([(0, GOLD_LIGHT), (1, GOLD)]),
                 stroke=GOLD_DARK, stroke_width=1),
            path(FONT.path("HOUSE AD", size, x + w / 2, y + h / 2, tracking=0.5), fill=INK,
                 **word_mark(size))]


def house_banner():
    svg = Svg(320, 50)
    svg.add(rect(1, 1, 318, 48, 10, fill=svg.linear([(0, "#3b2a8a"), (1, "#1a1652")]),
                 stroke=GOLD, stroke_width=2))
    svg.add(*house_tag(svg, 8, 14, 78, 22, 11))
    message = "Play responsibly · Free play only"
    size = FONT.fit_size(message, 216, 14)
    svg.add(path(FONT.path(message, size, 200, 25), fill=WHITE, **word_mark(size)))
    save("sHouseBanner", svg)


def house_interstitial():
    svg = Svg(960, 600)
    rng = random.Random(7)
    svg.add(*night_sky(svg, 960, 600))
    svg.add(*stars_field(rng, 120, 0, 0, 960, 600, avoid=[(120, 110, 840, 490)]))
    svg.add(rect(120, 110, 720, 380, 30, fill=svg.linear([(0, "#2a3d9a"), (1, "#121b55")]),
                 stroke=GOLD, stroke_width=3))
    svg.add(*house_tag(svg, 150, 135, 150, 40, 20))
    title = "Thanks for playing!"
    title_size = FONT.fit_size(title, 620, 56)
    svg.add(outlined_text(FONT.path(title, title_size, 480, 245),
                          svg.linear([(0, GOLD_LIGHT), (1, GOLD)]), width=6, size=title_size))
    for row, text in enumerate(["Keno here is free play: no real money,",
                                "just the fun of the draw.",
                                "Take a break whenever you like."]):
        svg.add(path(FONT.path(text, 26, 480, 312 + row * 38), fill=WHITE, **word_mark(26)))
    for x, hit in ((200, False), (760, True)):
        svg.add(group(ball_shapes(svg, 0, 0, 19, hit), transform=f"translate({x} 446) scale(1.4)"))
    save("sHouseInterstitial", svg)


# ----------------------------------------------------------------- backgrounds

BALL_DECOR = [  # x, y, radius, hit look, number: drawn balls, as the tube shows them
    (120, 80, 34, False, 7), (215, 140, 22, True, 21), (70, 180, 16, False, 3),
    (840, 80, 34, True, 80), (745, 140, 22, False, 36), (890, 180, 16, True, 9),
    # clear of the bonus line along the bottom left (y 548..580)
    (62, 470, 26, True, 52), (150, 500, 16, False, 14), (900, 470, 20, False, 68),
]


def title_art(svg, cx, cy, size):
    d = FONT.path("KENO", size, cx, cy, tracking=6)
    gold = svg.linear([(0, "#fffbe0"), (0.45, GOLD), (1, "#d88a10")])
    return [
        path(d, fill="#000000", opacity=0.45, transform="translate(0 6)"),
        path(d, fill=INK, stroke=INK, stroke_width=14, stroke_linejoin="round"),
        path(d, fill=GOLD_DARK, stroke=GOLD_DARK, stroke_width=6, stroke_linejoin="round"),
        path(d, fill=gold),
    ]


def start_background(name="sBgStart", size=(960, 600), shift=None, title_scale=1.0, warm=0.3):
    """The start screen's night. Portrait shows the middle of the landscape scene, moved by
    `shift`, with the title smaller and the warm glow from below fainter: the coins, PLAY and
    EXIT stand on it, and the line that saving is off reads on it at 4.5:1."""
    w, h = size
    svg = Svg(w, h)
    rng = random.Random(42)
    svg.add(*night_sky(svg, w, h))
    scene = stars_field(rng, 170, 0, 0, 960, 600,
                        avoid=[(300, 30, 660, 180), (100, 210, 860, 420), (340, 430, 620, 540)])
    # Glows are circles: the game's renderer does not stretch a radial
    # gradient to fit an ellipse.
    title_glow = svg.radial([(0, "#5a7bff", 0.3), (1, "#5a7bff", 0)])
    for x in (330, 480, 630):
        scene.append(circle(x, 105, 150, fill=title_glow))
    scene.append(circle(480, 1060, 540, fill=svg.radial([(0.6, GOLD, warm), (1, GOLD, 0)])))
    title = title_art(svg, 480, 105, 150)
    if title_scale != 1.0:
        title = ["<g transform=\"translate(480 105) scale(" + num(title_scale) +
                 ") translate(-480 -105)\">\n" + "\n".join(title) + "\n</g>"]
    scene += title
    scene += [path(sparkle_d(700, 52, 12), fill=WHITE), path(sparkle_d(262, 158, 9), fill=GOLD_LIGHT)]
    for x, y, r, hit, number in BALL_DECOR:
        text = str(number)
        digits = path(FONT.path(text, 13 if len(text) == 1 else 11.5, 0, 0.5), fill=INK)
        scene.append(group(ball_shapes(svg, 0, 0, 19, hit) + [digits],
                           transform=f"translate({x} {y}) scale({num(r / 19)})"))
    # thin gold rules framing the calm centre band
    for y in (214, 326):
        scene.append(rect(300, y, 360, 1.5, fill=svg.linear([(0, GOLD, 0), (0.5, GOLD, 0.7),
                                                             (1, GOLD, 0)], x2=1, y2=0)))
    if shift is None:
        svg.add(*scene)
    else:
        svg.add(f'<g transform="translate({num(shift[0])} {num(shift[1])})">' + "\n".join(scene) +
                "</g>")
    save(name, svg)


def start_panels(name, w, h, box):
    """What the start screen's credit and statistics lines stand on, over the wandering
    decorations: an opaque dark plate between the gold rules that frame them. Clear everywhere
    else."""
    x, y, pw, ph = box
    svg = Svg(w, h)
    svg.add(rect(x, y, pw, ph, 14, fill=svg.linear([(0, "#0d1542"), (1, "#090f34")]),
                 stroke=GOLD_DARK, stroke_width=1, stroke_opacity=0.45))
    save(name, svg)


TOP_STRIP = [(0, "#1f2d78"), (1, "#121c52")]


def game_background():
    svg = Svg(960, 600)
    rng = random.Random(3)
    svg.add(*night_sky(svg, 960, 600))
    # top strip
    svg.add(rect(0, 0, 960, 98, fill=svg.linear(TOP_STRIP)))
    svg.add(*stars_field(rng, 50, 4, 4, 956, 92, avoid=[(318, 0, 642, 52)]))
    svg.add(rect(0, 97, 960, 2, fill=GOLD, opacity=0.8))
    save("sBgGame", svg)


def game_panels():
    """What the game screen's texts stand on, over the wandering decorations: the pay-table
    card, the ball tube, the board's frame and the bottom bar. Clear everywhere else."""
    svg = Svg(960, 600)
    # left pay-table card
    svg.add(rect(8, 102, 180, 440, 12, fill="#000000", opacity=0.35))
    svg.add(rect(6, 100, 180, 440, 12, fill=svg.linear([(0, "#fffaf0"), (1, "#f6ead0")]),
                 stroke=GOLD, stroke_width=2))
    svg.add(rect(12, 106, 168, 428, 8, fill="none", stroke=GOLD_DARK, stroke_width=0.8,
                 opacity=0.5))
    # glass ball tube, over the strip and the sky as the background has them
    svg.add(rect(194, 0, 92, 98, fill=svg.linear(TOP_STRIP)),
            rect(194, 97, 92, 2, fill=GOLD, opacity=0.8),
            night_sky_part(svg, 194, 99, 92, 449, 600))
    svg.add(rect(194, 0, 92, 548, 0, fill="#000000", opacity=0.35))
    svg.add(path("M196 0 L284 0 L284 528 Q284 546 266 546 L214 546 Q196 546 196 528 Z",
                 fill=svg.linear([(0, "#9fc0ff", 0.25), (0.5, "#9fc0ff", 0.08),
                                  (1, "#9fc0ff", 0.22)], x2=1, y2=0),
                 stroke="#b9d0ff", stroke_width=2, stroke_opacity=0.7))
    svg.add(rect(202, 6, 8, 530, 4, fill=WHITE, opacity=0.18))
    svg.add(rect(270, 6, 4, 530, 2, fill=WHITE, opacity=0.1))
    # board frame
    # As wide as the gap left of the first column leaves right of the last one too.
    svg.add(rect(292, 110, 649, 428, 16, fill="#000000", opacity=0.4))
    svg.add(rect(288, 106, 651, 428, 16, fill=svg.linear([(0, "#0c1440"), (1, "#070c2a")]),
                 stroke=GOLD, stroke_width=3))
    svg.add(rect(294, 112, 639, 416, 11, fill="none", stroke=GOLD_LIGHT, stroke_width=1,
                 opacity=0.25))
    # bottom bar
    svg.add(rect(0, 548, 960, 52, fill=svg.linear([(0, "#0b1030"), (1, "#04061a")])))
    svg.add(rect(0, 548, 960, 2, fill=GOLD, opacity=0.8))
    save("sGamePanels", svg)


def game_background_portrait():
    """The portrait game screen's sky: the banner's strip across the top, the night below. Its
    first and last rows are plain, so that a taller window continues it without streaks."""
    svg = Svg(420, 850)
    rng = random.Random(3)
    svg.add(*night_sky(svg, 420, 850))
    svg.add(rect(0, 0, 420, 52, fill=svg.linear([(0, "#1f2d78"), (1, "#121c52")])))
    svg.add(*stars_field(rng, 12, 8, 8, 412, 44))
    svg.add(rect(0, 51, 420, 2, fill=GOLD, opacity=0.8))
    save("sBgGamePortrait", svg)


def game_panels_portrait():
    """The portrait game screen's panels, over the wandering decorations as in landscape: the
    denomination card and the tube under the banner's strip, the board's frame, the strip of
    the prompt and the counts, the pay-table strip and the bottom bar. Clear everywhere
    else."""
    svg = Svg(420, 850)
    cream = svg.linear([(0, "#fffaf0"), (1, "#f6ead0")])
    # the denomination card
    svg.add(rect(3, 56, 92, 62, 8, fill="#000000", opacity=0.35))
    svg.add(rect(2, 54, 92, 62, 8, fill=cream, stroke=GOLD, stroke_width=1.5))
    # the glass tube, lying across and open to the right edge, over the sky
    svg.add(night_sky_part(svg, 98, 53, 322, 66, 850))
    svg.add(rect(98, 53, 322, 66, fill="#000000", opacity=0.35))
    svg.add(path("M420 54 L114 54 Q98 54 98 70 L98 102 Q98 118 114 118 L420 118 Z",
                 fill=svg.linear([(0, "#9fc0ff", 0.25), (0.5, "#9fc0ff", 0.08),
                                  (1, "#9fc0ff", 0.22)]),
                 stroke="#b9d0ff", stroke_width=1.5, stroke_opacity=0.7))
    svg.add(rect(104, 57, 312, 5, 2.5, fill=WHITE, opacity=0.18))
    svg.add(rect(104, 112, 312, 3, 1.5, fill=WHITE, opacity=0.1))
    # the board's frame
    svg.add(rect(8, 118, 408, 502, 12, fill="#000000", opacity=0.4))
    svg.add(rect(6, 115, 408, 503, 12, fill=svg.linear([(0, "#0c1440"), (1, "#070c2a")]),
                 stroke=GOLD, stroke_width=2.5))
    svg.add(rect(10, 119, 400, 495, 8, fill="none", stroke=GOLD_LIGHT, stroke_width=1,
                 opacity=0.25))
    # the strip of the prompt and the counts, and the pay-table strip
    svg.add(rect(0, 619, 420, 38, fill=svg.linear([(0, "#0b1030"), (1, "#070c2a")])))
    svg.add(rect(2, 656, 416, 35, 8, fill=cream, stroke=GOLD, stroke_width=1.5))
    # the bottom bar, under the pay-table strip's gold border: a gold rule of its own would run
    # into the gold borders of the buttons just under it
    svg.add(rect(0, 692, 420, 158, fill=svg.linear([(0, "#0b1030"), (1, "#04061a")])))
    save("sGamePanelsPortrait", svg)


def icon():
    svg = Svg(256, 256)
    rng = random.Random(11)
    svg.add(rect(0, 0, 256, 256, 48, fill=svg.linear([(0, "#1d2b78"), (1, NIGHT_TOP)])))
    svg.add(*stars_field(rng, 18, 14, 14, 242, 120, avoid=[(60, 20, 196, 150)]))
    svg.add(group(ball_shapes(svg, 0, 0, 19, True), transform="translate(128 96) scale(3.6)"))
    svg.add(path(FONT.path("80", 44, 128, 96), fill=INK))
    svg.add(*title_art(svg, 128, 208, 58))
    save_icon(svg)


def save_icon(svg):
    with open(os.path.join(ROOT, "assets", "icon.svg"), "w", encoding="utf-8") as out:
        out.write(svg.text())


# ----------------------------------------------------------------- square buttons

# How a square button sets out its icon and its word: the icon's centre (and on the lit frame),
# its scale, the word's centre and its largest size. A word wider than the button is drawn
# narrower, never smaller than its size.
SQUARE_LAYOUTS = {
    "landscape": dict(w=SQUARE_BUTTON, h=SQUARE_BUTTON_ART_H, icon_y=22, lit_icon_y=18,
                      icon_scale=1.0, word_y=45, word_size=13),
    "portrait": dict(w=SQUARE_BUTTON_PORTRAIT, h=SQUARE_BUTTON_PORTRAIT, icon_y=14.5,
                     lit_icon_y=13, icon_scale=0.62, word_y=33, word_size=11.5, tracking=-0.6),
}


def square_button(name, frames, theme, icon, text, lit_frame=None, layout="landscape"):
    """An icon over a short word; frame 1 dim. A lit frame, when asked for, carries the icon
    alone on a gold body: the game writes over it (the rounds left of a run)."""
    look = SQUARE_LAYOUTS[layout]
    w, h = look["w"], look["h"]
    svg = Svg(w, h, frames)
    for index in range(frames):
        disabled = index == 1
        lit = index == lit_frame
        body, inner_h = button_body(svg, w, h, "gold" if lit else theme, disabled=disabled)
        ink = "#b9bcc6" if disabled else WHITE
        cx, cy = w / 2, look["lit_icon_y"] if lit else look["icon_y"]
        scale = look["icon_scale"]
        drawn = icon(svg, cx, cy, ink, disabled)
        if scale != 1.0:
            drawn = [group(drawn, transform=f"translate({num(cx)} {num(cy)}) scale({num(scale)}) "
                                            f"translate({num(-cx)} {num(-cy)})")]
        parts = body + drawn
        if not lit:
            size = look["word_size"]
            tracking = look.get("tracking", 0.0)
            room = w - 8
            squeeze = min(1.0, room / FONT.width(text, size, tracking))
            if size < 11 or squeeze < 0.74:
                raise SystemExit(f"{name}: {text} would be drawn too small to read")
            d = FONT.path(text, size, cx, look["word_y"], tracking)
            word = (path(d, fill=ink, opacity=0.8) if disabled
                    else outlined_text(d, WHITE, width=2.2, size=size))
            if squeeze < 1.0:
                word = group([word], transform=f"translate({num(cx)} 0) scale({num(squeeze)} 1) "
                                               f"translate({num(-cx)} 0)")
            parts.append(word)
        svg.frame(index, parts)
    save(name, svg)


def stroke_style(ink, width=3.2):
    return dict(fill="none", stroke=ink, stroke_width=width, stroke_linecap="round",
                stroke_linejoin="round")


def auto_icon(svg, cx, cy, ink, disabled):
    """Two arrows chasing round a play mark: rounds that follow one another."""
    r = 13
    parts = [path(f"M{num(cx - r)} {num(cy)} A{r} {r} 0 0 1 {num(cx + r * 0.7)} {num(cy - r * 0.7)}",
                  **stroke_style(INK, 6)),
             path(f"M{num(cx + r)} {num(cy)} A{r} {r} 0 0 1 {num(cx - r * 0.7)} {num(cy + r * 0.7)}",
                  **stroke_style(INK, 6))]
    for start, end, tip in ((cx - r, cy, (cx + r * 0.7, cy - r * 0.7)),
                            (cx + r, cy, (cx - r * 0.7, cy + r * 0.7))):
        parts.append(path(f"M{num(start)} {num(end)} A{r} {r} 0 0 1 {num(tip[0])} {num(tip[1])}",
                          **stroke_style(ink)))
    for (tx, ty), (dx, dy) in (((cx + r * 0.7, cy - r * 0.7), (1, 1)),
                               ((cx - r * 0.7, cy + r * 0.7), (-1, -1))):
        head = polygon_d([(tx + dx * 5, ty + dy * 1), (tx - dx * 1, ty - dy * 6),
                          (tx - dx * 3, ty + dy * 4)])
        parts.append(path(head, fill=ink, stroke=INK, stroke_width=1.2, stroke_linejoin="round"))
    play = polygon_d([(cx - 4, cy - 6), (cx + 6, cy), (cx - 4, cy + 6)])
    parts.append(path(play, fill=GOLD if not disabled else ink, stroke=INK, stroke_width=1.2,
                      stroke_linejoin="round"))
    return parts


def history_icon(svg, cx, cy, ink, disabled):
    """A clock whose hand turns back: the rounds gone by."""
    r = 13
    return [circle(cx, cy, r, fill=CREAM if not disabled else "#9a9eaa", stroke=INK,
                   stroke_width=2.4),
            path(f"M{num(cx)} {num(cy - r + 4)} L{num(cx)} {num(cy)} L{num(cx + 7)} {num(cy + 4)}",
                 **stroke_style(INK, 2.6)),
            path(f"M{num(cx - r - 4)} {num(cy - 7)} L{num(cx - r)} {num(cy - 1)} "
                 f"L{num(cx - r + 5)} {num(cy - 6)}", **stroke_style(ink, 2.4))]


def stats_icon(svg, cx, cy, ink, disabled):
    """Three bars on a base line: the player's figures."""
    parts = []
    for k, height in enumerate((10, 18, 26)):
        x = cx - 14 + k * 10
        parts.append(rect(x, cy + 13 - height, 8, height, 1.5,
                          fill=(GOLD, GOLD_LIGHT, WHITE)[k] if not disabled else ink,
                          stroke=INK, stroke_width=1.4))
    parts.append(line(cx - 17, cy + 14, cx + 17, cy + 14, **stroke_style(INK, 2.4)))
    return parts


def auto_choice():
    """A choice of auto-play's panel, unchosen and chosen; the game writes its value over it."""
    w, h = 130, 68
    svg = Svg(w, h, 2)
    for index, theme in enumerate(("deep blue", "gold")):
        body, _ = button_body(svg, w, h, theme, shine=0.25)
        svg.frame(index, body)
    save("sAutoChoice", svg)


def main():
    os.makedirs(PICTURES, exist_ok=True)
    start_background()
    start_background("sBgStartPortrait", (420, 850), shift=(-270, 18), title_scale=0.74, warm=0.15)
    # Inside the rules at 214 and 326 (portrait: 232 and 344).
    start_panels("sStartPanels", 960, 600, (190, 219, 580, 102))
    start_panels("sStartPanelsPortrait", 420, 850, (6, 237, 408, 102))
    game_background()
    game_panels()
    game_background_portrait()
    game_panels_portrait()
    cells()
    # The portrait board's square cells.
    cells("sNormalPortrait", 48, 48, ch=44, ring=18, dots=(16, 16.5))
    wheel()
    text_button("sQuickPick", 120, 50, "QUICK PICK", "blue", max_size=16)
    text_button("sErase", 120, 50, "ERASE", "red", max_size=19)
    text_button("sBetOne", 120, 50, "BET ONE", "teal", max_size=18)
    text_button("sBetMax", 120, 50, "BET MAX", "teal", max_size=18)
    text_button("sStartRoll", 150, 50, "START", "green", max_size=24)
    speed_button()
    credit_field()
    credit_field("sOpenButtonLongPortrait", 48)
    home_button()
    home_button("sHomeButtonPortrait", 48, 48, radius=11)
    speaker()
    for name, text, ring, dark in CHIPS:
        chip(name, text, ring, dark)
    play_button()
    text_button("sExitApp", 160, 56, "EXIT", "red", with_disabled=False, max_size=22)
    ball()
    false_top()
    egg()
    crown()
    alien()
    spider()
    pterodactyl()
    bonus_flash()
    bonus_text()
    burst()
    win_banner()
    # The portrait strip over the prompt, under the board, is narrower and lower.
    win_banner("sWinBannerPortrait", (400, 18), text_width=150, bulbs_from=95, bulbs=7)
    ad_overlay()
    ad_overlay("sAdTransparentPortrait", (420, 850), (20, 270, 380, 290))
    # The summary's amounts (22 pixels) stay the largest lettering on its panel.
    text_button("sAdContinue", 160, 56, "CONTINUE", "green", with_disabled=False, max_size=18)
    spinner()
    house_banner()
    house_interstitial()
    for layout, suffix in (("landscape", ""), ("portrait", "Portrait")):
        square_button("sAuto" + suffix, 3, "purple", auto_icon, "AUTO", lit_frame=2,
                      layout=layout)
        square_button("sHistory" + suffix, 2, "teal", history_icon, "HISTORY", layout=layout)
        square_button("sStats" + suffix, 2, "teal", stats_icon, "STATS", layout=layout)
    auto_choice()
    text_button("sAutoGo", 200, 68, "START AUTO", "green", max_size=22)
    text_button("sAutoGoPortrait", 200, 54, "START AUTO", "green", max_size=20)
    overlay_panel("sOverlay", 960, 600)
    overlay_panel("sOverlayPortrait", 420, 850)
    text_button("sClose", 120, 68, "CLOSE", "red", with_disabled=False, max_size=20)
    heat_switch()
    text_button("sOlder", 120, 68, "OLDER", "teal", max_size=20)
    text_button("sNewer", 120, 68, "NEWER", "teal", max_size=20)
    text_button("sSeed", 120, 68, "SEED", "gold", with_disabled=False, max_size=20)
    key_button()
    text_button("sRub", 120, 68, "DELETE", "red", max_size=20)
    text_button("sNewSeed", 120, 68, "RANDOM", "purple", with_disabled=False, max_size=20)
    text_button("sSetSeed", 120, 68, "USE IT", "green", max_size=20)
    icon()
    missing = set(CATALOGUE) - written
    if missing:
        raise SystemExit(f"not made: {sorted(missing)}")


if __name__ == "__main__":
    main()
