#!/usr/bin/python3
"""The manual's sketch of where the sensors go, written as SVG.

    sensor_drawing.py OUTPUT.svg

A rotor seen from the side on three bearings, with its three correction planes (discs), a
vibration sensor on the housing of the bearing nearest each plane (points 1, 2, 3, each with
the direction it measures in) and the once-per-turn sensor aimed at a mark on the shaft's
free end. Beside it, the end view of one bearing: the sensor keeps its place and direction in
every run. Every text is at least 8 pt when the drawing is printed at the text's width.
"""

import sys

WIDTH, HEIGHT = 720, 370
FONT = 'font-family="Liberation Sans, sans-serif"'
INK, ACCENT, SENSOR, MARK = "#222222", "#1a4d8f", "#c0392b", "#2e7d32"
SHAFT_Y = 150  # the shaft's axis on the side view
SHAFT_LEFT, SHAFT_RIGHT = 28, 530
# Bearings (x of the housing's centre) and the planes (x of the disc), in the order 1-3.
BEARINGS = [100, 330, 470]
PLANES = [160, 265, 400]
DISC_HALF_HEIGHT = 62


def text(x, y, content, size=13, anchor="middle", colour=INK, weight="normal"):
    return (f'<text x="{x}" y="{y}" {FONT} font-size="{size}" text-anchor="{anchor}" '
            f'fill="{colour}" font-weight="{weight}">{content}</text>')


def line(x0, y0, x1, y1, colour=INK, width=1.5, extra=""):
    return (f'<line x1="{x0}" y1="{y0}" x2="{x1}" y2="{y1}" stroke="{colour}" '
            f'stroke-width="{width}" {extra}/>')


def arrow(x0, y0, x1, y1, colour):
    return line(x0, y0, x1, y1, colour, 2, 'marker-end="url(#head-%s)"' % colour[1:])


def side_view():
    parts = [
        # The shaft, the discs of the planes, the bearings on their pedestals.
        f'<rect x="{SHAFT_LEFT}" y="{SHAFT_Y - 9}" width="{SHAFT_RIGHT - SHAFT_LEFT}" '
        f'height="18" fill="#dddddd" stroke="{INK}" stroke-width="1.5"/>',
        line(SHAFT_LEFT - 10, SHAFT_Y, SHAFT_RIGHT + 10, SHAFT_Y, INK, 0.8,
             'stroke-dasharray="12 4 3 4"'),
    ]
    for number, x in enumerate(PLANES, start=1):
        parts.append(f'<rect x="{x - 9}" y="{SHAFT_Y - DISC_HALF_HEIGHT}" width="18" '
                     f'height="{2 * DISC_HALF_HEIGHT}" fill="#b8c9e0" stroke="{ACCENT}" '
                     f'stroke-width="1.5"/>')
        parts.append(text(x, SHAFT_Y - DISC_HALF_HEIGHT - 10, f"плоскость {number}", 13,
                          colour=ACCENT, weight="bold"))
    for number, x in enumerate(BEARINGS, start=1):
        parts.append(f'<rect x="{x - 22}" y="{SHAFT_Y - 24}" width="44" height="48" '
                     f'fill="#f2f2f2" stroke="{INK}" stroke-width="1.5"/>')
        parts.append(f'<rect x="{x - 30}" y="{SHAFT_Y + 24}" width="60" height="46" '
                     f'fill="#e6e6e6" stroke="{INK}" stroke-width="1.5"/>')
        parts.append(text(x, SHAFT_Y + 88, f"опора {number}", 13))
        # The sensor on top of the housing, measuring vertically (the arrow).
        parts.append(f'<rect x="{x - 7}" y="{SHAFT_Y - 44}" width="14" height="20" '
                     f'fill="{SENSOR}"/>')
        parts.append(arrow(x + 16, SHAFT_Y - 52, x + 16, SHAFT_Y - 28, SENSOR))
        parts.append(text(x, SHAFT_Y + 106, f"датчик {number}", 13, colour=SENSOR,
                          weight="bold"))
    # The once-per-turn sensor at the free end, aimed at the mark on the shaft.
    end = SHAFT_LEFT
    parts.append(f'<rect x="{end + 6}" y="{SHAFT_Y - 9}" width="8" height="18" '
                 f'fill="{MARK}"/>')
    parts.append(f'<rect x="{end + 2}" y="{SHAFT_Y - 64}" width="16" height="26" '
                 f'fill="{MARK}"/>')
    parts.append(arrow(end + 10, SHAFT_Y - 38, end + 10, SHAFT_Y - 13, MARK))
    parts.append(text(8, 30, "отметчик оборотов", 13, "start", MARK, "bold"))
    parts.append(text(8, 47, "и метка на валу", 13, "start", MARK))
    parts.append(text(SHAFT_RIGHT - 20, SHAFT_Y + 40, "к приводу", 13, "start"))
    parts.append(arrow(SHAFT_RIGHT - 20, SHAFT_Y + 20, SHAFT_RIGHT + 40, SHAFT_Y + 20, INK))
    return parts


def end_view():
    cx, cy, r = 625, 140, 48
    parts = [
        text(cx, 40, "вид с торца", 13, weight="bold"),
        f'<circle cx="{cx}" cy="{cy}" r="{r + 18}" fill="#f2f2f2" stroke="{INK}" '
        f'stroke-width="1.5"/>',
        f'<circle cx="{cx}" cy="{cy}" r="{r - 22}" fill="#dddddd" stroke="{INK}" '
        f'stroke-width="1.5"/>',
        # Sensor on top, measuring vertically; a second place 90° round, for horizontal.
        f'<rect x="{cx - 7}" y="{cy - r - 40}" width="14" height="22" fill="{SENSOR}"/>',
        arrow(cx + 20, cy - r - 42, cx + 20, cy - r - 14, SENSOR),
        f'<rect x="{cx + r + 18}" y="{cy - 7}" width="22" height="14" fill="none" '
        f'stroke="{SENSOR}" stroke-width="1.5" stroke-dasharray="3 2"/>',
        text(cx, cy + r + 42, "датчик: то же место и", 13),
        text(cx, cy + r + 59, "направление во всех пусках", 13),
        text(cx, cy + r + 80, "(пунктир — место для", 13, colour="#555555"),
        text(cx, cy + r + 97, "горизонтального замера)", 13, colour="#555555"),
    ]
    return parts


def drawing():
    heads = "".join(
        f'<marker id="head-{colour[1:]}" markerWidth="8" markerHeight="8" refX="6" refY="4" '
        f'orient="auto"><path d="M0,0 L8,4 L0,8 z" fill="{colour}"/></marker>'
        for colour in (INK, SENSOR, MARK))
    body = side_view() + end_view()
    notes = ["Датчик каждой точки замера — на корпусе опоры, ближайшей к своей плоскости",
             "коррекции; его показания вводят в поля этой плоскости: датчик 1 — Vo1 и Fo1,",
             "датчик 2 — Vo2 и Fo2, датчик 3 — Vo3 и Fo3."]
    for row, note in enumerate(notes):
        body.append(text(8, HEIGHT - 58 + 19 * row, note, 13, "start"))
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{WIDTH}" height="{HEIGHT}" '
            f'viewBox="0 0 {WIDTH} {HEIGHT}"><defs>{heads}</defs>'
            f'<rect width="{WIDTH}" height="{HEIGHT}" fill="white"/>' + "".join(body) +
            "</svg>\n")


def main():
    if len(sys.argv) != 2:
        print(__doc__, file=sys.stderr)
        return 64
    with open(sys.argv[1], "w", encoding="utf-8") as out:
        out.write(drawing())
    return 0


if __name__ == "__main__":
    sys.exit(main())
