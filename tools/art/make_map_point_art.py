#!/usr/bin/env python3
"""Writes the group points' number tag of the chapter maps as SVG: a cream pill with a navy rim that
carries the group's number below the point. Run from the repository root:
python3 tools/art/make_map_point_art.py"""
from pathlib import Path

MAP = Path("resources/Sprites/Map")


def number_tag(w=76, h=44):
    r = h / 2
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">'
            f'<rect x="3" y="5" width="{w - 6}" height="{h - 6}" rx="{r - 3}" fill="#0b1430" opacity="0.25"/>'
            f'<rect x="3" y="3" width="{w - 6}" height="{h - 8}" rx="{r - 4}" fill="#fff6e4" stroke="#22315a" '
            f'stroke-width="4"/></svg>\n')


def main():
    MAP.mkdir(parents=True, exist_ok=True)
    (MAP / "number_tag.svg").write_text(number_tag())


if __name__ == "__main__":
    main()
