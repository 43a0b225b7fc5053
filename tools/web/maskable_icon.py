#!/usr/bin/env python3
"""Makes the maskable home-screen icon from the game's icon.

    maskable_icon.py ICON_SVG OUTPUT_SVG

A phone crops a maskable icon to its own shape (a circle, a squircle), keeping at least the
middle 80 %. The icon's backdrop colours therefore fill the whole square, and the icon's
picture sits scaled into the middle, its ball and name inside the part every shape keeps.
"""
import re
import sys

# The share of the square the icon takes; its name's corners stay inside the kept circle.
SCALE = 0.68


def main(icon_path, out_path):
    with open(icon_path, encoding="utf-8") as source:
        icon = source.read()
    opening = re.search(r"<svg\b[^>]*>", icon)
    view_box = re.search(r'viewBox="([^"]+)"', opening.group(0)).group(1)
    _, _, width, height = (float(v) for v in view_box.split())
    inner = icon[opening.end():icon.rindex("</svg>")]
    # The icon's own rounded square gives way to the bleed, so no edge shows inside the crop.
    inner = re.sub(r'<rect\b[^>]*fill="url\(#g1\)"[^>]*/>', "", inner, count=1)
    # The backdrop's first colour stops, reused so the bleed matches the icon's own square.
    stops = re.search(r"<linearGradient\b[^>]*>(.*?)</linearGradient>", inner, re.S).group(1)
    size = SCALE * width
    left = (width - size) / 2
    top = (height - SCALE * height) / 2
    out = (
        f'<svg xmlns="http://www.w3.org/2000/svg" width="{width:g}" height="{height:g}" '
        f'viewBox="0 0 {width:g} {height:g}">\n'
        f'<defs><linearGradient id="bleed" x1="0%" y1="0%" x2="0%" y2="100%">{stops}'
        f"</linearGradient></defs>\n"
        f'<rect width="{width:g}" height="{height:g}" fill="url(#bleed)"/>\n'
        f'<svg x="{left:g}" y="{top:g}" width="{size:g}" height="{SCALE * height:g}" '
        f'viewBox="{view_box}">{inner}</svg>\n</svg>\n'
    )
    with open(out_path, "w", encoding="utf-8") as target:
        target.write(out)


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    main(sys.argv[1], sys.argv[2])
