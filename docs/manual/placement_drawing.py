#!/usr/bin/python3
"""The manual's drawing of where a correction weight goes, written as SVG.

    placement_drawing.py OUTPUT.svg

Two views of one correction plane from the drive end, the rotor turning clockwise: on the
left an instrument that shows the phase as a lag behind the once-per-turn mark (the angle F
is laid off with rotation), on the right one that shows it as a lead (F against rotation).
Each view has the rotation arrow, the trial weight's mark at 0°, the scale numbered in the
sense F is counted, the arc F and the weight. F is the example's F1, 111°.

Angles on the drawing are counted from the top of the circle; the screen's y axis points
down, so a positive angle turns clockwise.
"""

import math
import sys

F = 111  # degrees, F1 of the manual's worked example, rounded
R = 105  # radius of the plane's rim
PANEL_WIDTH = 350
WIDTH, HEIGHT = 2 * PANEL_WIDTH, 445
CENTRE_Y = 215
FONT = 'font-family="Liberation Sans, sans-serif"'
INK, ACCENT, WEIGHT, ROTATION = "#222222", "#1a4d8f", "#c0392b", "#2e7d32"

PANELS = [
    # title, the sense F and the scale run in (+1 clockwise, that is with rotation), notes
    ("Прибор показывает запаздывание (lag)", +1,
     ["фаза растёт, когда груз переносят против вращения,",
      "поэтому F откладывают ПО вращению"]),
    ("Прибор показывает опережение (lead)", -1,
     ["фаза растёт, когда груз переносят по вращению,",
      "поэтому F откладывают ПРОТИВ вращения"]),
]


def point(cx, angle, radius):
    a = math.radians(angle)
    return cx + radius * math.sin(a), CENTRE_Y - radius * math.cos(a)


def fmt(x, y):
    return f"{x:.1f},{y:.1f}"


def arc(cx, start, end, radius, colour, width):
    """An arc from start to end (degrees), clockwise when end > start."""
    x0, y0 = point(cx, start, radius)
    x1, y1 = point(cx, end, radius)
    large = 1 if abs(end - start) > 180 else 0
    sweep = 1 if end > start else 0
    return (f'<path d="M {fmt(x0, y0)} A {radius} {radius} 0 {large} {sweep} {fmt(x1, y1)}" '
            f'fill="none" stroke="{colour}" stroke-width="{width}"/>')


def arrow_head(cx, angle, radius, sense, colour, size=11):
    """A head at the end of an arc drawn to this angle in this sense (+1 clockwise)."""
    tip = point(cx, angle, radius)
    a = math.radians(angle)
    # The tangent of a clockwise motion at this angle, in screen coordinates.
    tx, ty = sense * math.cos(a), sense * math.sin(a)
    nx, ny = math.sin(a), -math.cos(a)  # outwards
    back = (tip[0] - size * tx, tip[1] - size * ty)
    left = (back[0] + 0.45 * size * nx, back[1] + 0.45 * size * ny)
    right = (back[0] - 0.45 * size * nx, back[1] - 0.45 * size * ny)
    return f'<polygon points="{fmt(*tip)} {fmt(*left)} {fmt(*right)}" fill="{colour}"/>'


def text(x, y, content, size=13, colour=INK, anchor="middle", weight="normal"):
    return (f'<text x="{x:.1f}" y="{y:.1f}" {FONT} font-size="{size}" fill="{colour}" '
            f'text-anchor="{anchor}" font-weight="{weight}">{content}</text>')


def panel(left, title, sense, notes):
    cx = left + PANEL_WIDTH / 2
    out = [text(cx, 22, title, size=15, weight="bold")]
    out += [text(cx, 42 + 17 * i, note, size=12.5) for i, note in enumerate(notes)]
    # The plane and its scale: a tick every 30°, numbered every 90° in the sense F is counted.
    out.append(f'<circle cx="{cx}" cy="{CENTRE_Y}" r="{R}" fill="#f4f4f4" stroke="{INK}" '
               'stroke-width="2"/>')
    out.append(f'<circle cx="{cx}" cy="{CENTRE_Y}" r="5" fill="{INK}"/>')
    for step in range(12):
        scale = step * 30
        angle = sense * scale
        x0, y0 = point(cx, angle, R - 8)
        x1, y1 = point(cx, angle, R)
        out.append(f'<line x1="{x0:.1f}" y1="{y0:.1f}" x2="{x1:.1f}" y2="{y1:.1f}" '
                   f'stroke="{INK}" stroke-width="1.5"/>')
        if scale % 90 == 0 and scale != 0:
            x, y = point(cx, angle, R + 16)
            out.append(text(x, y + 5, f"{scale}°", size=12.5))
    # The trial weight's mark at 0°.
    x, y = point(cx, 0, R)
    out.append(f'<polygon points="{fmt(x, y + 2)} {fmt(x - 7, y - 12)} {fmt(x + 7, y - 12)}" '
               f'fill="{ACCENT}"/>')
    out.append(text(cx, y - 18, "0° — метка пробного груза", size=12.5, colour=ACCENT,
                    weight="bold"))
    out.append(f'<line x1="{cx}" y1="{CENTRE_Y}" x2="{x:.1f}" y2="{y:.1f}" stroke="{ACCENT}" '
               'stroke-width="1" stroke-dasharray="4 3"/>')
    # The arc F from the mark to the weight, and the weight itself.
    end = sense * F
    out.append(arc(cx, 0, end, R - 30, ACCENT, 2.2))
    out.append(arrow_head(cx, end, R - 30, sense, ACCENT))
    x, y = point(cx, end / 2, R - 60)
    out.append(text(x, y + 5, f"F = {F}°", size=14, colour=ACCENT, weight="bold"))
    wx, wy = point(cx, end, R)
    out.append(f'<line x1="{cx}" y1="{CENTRE_Y}" x2="{wx:.1f}" y2="{wy:.1f}" '
               f'stroke="{WEIGHT}" stroke-width="1" stroke-dasharray="4 3"/>')
    out.append(f'<circle cx="{wx:.1f}" cy="{wy:.1f}" r="9" fill="{WEIGHT}" stroke="{INK}"/>')
    lx, ly = point(cx, end, R + 22)
    out.append(text(lx + sense * 10, ly + 5, "груз", size=13, colour=WEIGHT, weight="bold",
                    anchor="start" if sense > 0 else "end"))
    # The rotation: clockwise for both views, drawn under the plane.
    out.append(arc(cx, 145, 215, R + 38, ROTATION, 2.5))
    out.append(arrow_head(cx, 215, R + 38, +1, ROTATION, size=13))
    out.append(text(cx, CENTRE_Y + R + 64, "вращение", size=13, colour=ROTATION,
                    weight="bold"))
    return out


def drawing():
    parts = [f'<svg xmlns="http://www.w3.org/2000/svg" width="{WIDTH}" height="{HEIGHT}" '
             f'viewBox="0 0 {WIDTH} {HEIGHT}">',
             f'<rect width="{WIDTH}" height="{HEIGHT}" fill="white"/>',
             f'<line x1="{PANEL_WIDTH}" y1="8" x2="{PANEL_WIDTH}" y2="{HEIGHT - 32}" '
             'stroke="#999999" stroke-width="1"/>']
    for i, (title, sense, notes) in enumerate(PANELS):
        parts += panel(i * PANEL_WIDTH, title, sense, notes)
    parts.append(text(WIDTH / 2, HEIGHT - 10, "Плоскость коррекции, вид со стороны привода; "
                      "ротор вращается по часовой стрелке", size=13))
    parts.append("</svg>")
    return "\n".join(parts) + "\n"


def main():
    if len(sys.argv) != 2:
        print(__doc__, file=sys.stderr)
        return 64
    with open(sys.argv[1], "w", encoding="utf-8") as out:
        out.write(drawing())
    return 0


if __name__ == "__main__":
    sys.exit(main())
