"""Small helpers for writing the game's SVG pictures.

Everything here emits only what the game's SVG rasteriser understands: paths,
basic shapes, solid fills and strokes, opacity, linear and radial gradients and
transforms. Lettering is turned into path outlines with fontTools, because the
rasteriser draws no <text>.
"""

import math

from fontTools.pens.svgPathPen import SVGPathPen
from fontTools.pens.transformPen import TransformPen
from fontTools.ttLib import TTFont

FONT_PATH = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"


def num(value):
    """Formats a coordinate compactly."""
    text = f"{value:.2f}".rstrip("0").rstrip(".")
    return "0" if text in ("-0", "") else text


class Lettering:
    """Turns strings set in one font into SVG path data."""

    def __init__(self, path=FONT_PATH):
        self.font = TTFont(path)
        self.glyphs = self.font.getGlyphSet()
        self.cmap = self.font.getBestCmap()
        self.units = self.font["head"].unitsPerEm
        self.cap_height = self.font["glyf"]["H"].yMax / self.units

    def _names(self, text):
        return [self.cmap[ord(ch)] for ch in text]

    def width(self, text, size, tracking=0.0):
        """Advance width of `text` at `size` pixels, with extra `tracking` px per gap."""
        advance = sum(self.glyphs[n].width for n in self._names(text))
        return advance * size / self.units + tracking * max(0, len(text) - 1)

    def fit_size(self, text, max_width, max_size, tracking=0.0):
        """Largest size up to `max_size` at which `text` fits in `max_width`."""
        size = max_size
        while size > 4 and self.width(text, size, tracking) > max_width:
            size -= 0.5
        return size

    def glyph_paths(self, text, size, cx, cy, tracking=0.0):
        """One path string per character, the whole line centred on (cx, cy).

        Vertical centring uses the capital height, so capitals and digits sit
        in the optical middle.
        """
        scale = size / self.units
        x = cx - self.width(text, size, tracking) / 2
        baseline = cy + self.cap_height * size / 2
        paths = []
        for name in self._names(text):
            pen = SVGPathPen(self.glyphs, ntos=num)
            self.glyphs[name].draw(TransformPen(pen, (scale, 0, 0, -scale, x, baseline)))
            paths.append(pen.getCommands())
            x += self.glyphs[name].width * scale + tracking
        return paths

    def path(self, text, size, cx, cy, tracking=0.0):
        return " ".join(p for p in self.glyph_paths(text, size, cx, cy, tracking) if p)


def attrs(**kwargs):
    """SVG attributes from keyword arguments (underscores become dashes)."""
    parts = []
    for key, value in kwargs.items():
        if value is None:
            continue
        if isinstance(value, float):
            value = num(value)
        parts.append(f'{key.replace("_", "-")}="{value}"')
    return " ".join(parts)


def rect(x, y, w, h, r=0, **style):
    return f'<rect {attrs(x=x, y=y, width=w, height=h, rx=r or None, ry=r or None, **style)}/>'


def circle(cx, cy, r, **style):
    return f"<circle {attrs(cx=cx, cy=cy, r=r, **style)}/>"


def ellipse(cx, cy, rx, ry, **style):
    return f"<ellipse {attrs(cx=cx, cy=cy, rx=rx, ry=ry, **style)}/>"


def path(d, **style):
    return f'<path {attrs(d=d, **style)}/>'


def line(x1, y1, x2, y2, **style):
    return f"<line {attrs(x1=x1, y1=y1, x2=x2, y2=y2, **style)}/>"


def group(children, **kw):
    inner = "".join(children)
    return f"<g {attrs(**kw)}>{inner}</g>" if kw else f"<g>{inner}</g>"


def polygon_d(points, closed=True):
    d = "M" + " L".join(f"{num(x)} {num(y)}" for x, y in points)
    return d + (" Z" if closed else "")


def star_points(cx, cy, r_out, r_in, tips, rotation_deg=-90.0):
    points = []
    for i in range(tips * 2):
        radius = r_out if i % 2 == 0 else r_in
        angle = math.radians(rotation_deg + i * 180.0 / tips)
        points.append((cx + radius * math.cos(angle), cy + radius * math.sin(angle)))
    return points


def star_d(cx, cy, r_out, r_in, tips, rotation_deg=-90.0):
    return polygon_d(star_points(cx, cy, r_out, r_in, tips, rotation_deg))


def sparkle_d(cx, cy, r):
    """A four-pointed twinkle."""
    return star_d(cx, cy, r, r * 0.28, 4)


class Svg:
    """One picture: a strip of `frames` frames, each `w` x `h`."""

    def __init__(self, w, h, frames=1):
        self.w, self.h, self.frames = w, h, frames
        self.defs = []
        self.body = []
        self._ids = 0

    def _new_id(self, prefix):
        self._ids += 1
        return f"{prefix}{self._ids}"

    @staticmethod
    def _stops(stops):
        out = []
        for stop in stops:
            offset, color = stop[0], stop[1]
            opacity = stop[2] if len(stop) > 2 else None
            out.append(f"<stop {attrs(offset=float(offset), stop_color=color, stop_opacity=opacity)}/>")
        return "".join(out)

    @staticmethod
    def _fractions(**values):
        """Bounding-box gradient coordinates, written as percentages: the game's
        renderer takes plain numbers as pixels even in bounding-box units."""
        return " ".join(f'{key}="{num(value * 100)}%"' for key, value in values.items())

    def linear(self, stops, x1=0.0, y1=0.0, x2=0.0, y2=1.0):
        """A linear gradient over the shape's bounding box; returns a fill value."""
        gid = self._new_id("g")
        self.defs.append(
            f'<linearGradient id="{gid}" {self._fractions(x1=x1, y1=y1, x2=x2, y2=y2)}>'
            f"{self._stops(stops)}</linearGradient>")
        return f"url(#{gid})"

    def radial(self, stops, cx=0.5, cy=0.5, r=0.5, fx=None, fy=None):
        """A radial gradient over the shape's bounding box; returns a fill value."""
        gid = self._new_id("r")
        fx = cx if fx is None else fx
        fy = cy if fy is None else fy
        self.defs.append(
            f'<radialGradient id="{gid}" {self._fractions(cx=cx, cy=cy, r=r, fx=fx, fy=fy)}>'
            f"{self._stops(stops)}</radialGradient>")
        return f"url(#{gid})"

    def add(self, *elements):
        self.body.extend(elements)

    def frame(self, index, elements):
        """Places one frame's elements at its slot in the strip."""
        self.body.append(group(elements, transform=f"translate({index * self.w} 0)"))

    def text(self):
        width = self.w * self.frames
        head = (f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{self.h}" '
                f'viewBox="0 0 {width} {self.h}">')
        defs = f"<defs>{''.join(self.defs)}</defs>" if self.defs else ""
        return head + "\n" + defs + "\n" + "\n".join(self.body) + "\n</svg>\n"
