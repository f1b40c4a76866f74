#!/usr/bin/python3
"""Draws the program's pictures: the icon (also in the desktop's sizes and as SVG), the
maker's banner, the gear picture and the error sign. Run with Debian's python3 (python3-pil): /usr/bin/python3 assets/make_assets.py

Shapes are drawn at four times their size and reduced, then mapped onto the 16 colours of
the classic VGA palette where the picture is a 16-colour one, so edges stay clean.
"""

import math
import os
import struct

from PIL import Image, ImageDraw

HERE = os.path.dirname(os.path.abspath(__file__))
SCALE = 4

# The 16 colours of the classic palette, in their usual order.
VGA16 = [
    (0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0),
    (0, 0, 128), (128, 0, 128), (0, 128, 128), (192, 192, 192),
    (128, 128, 128), (255, 0, 0), (0, 255, 0), (255, 255, 0),
    (0, 0, 255), (255, 0, 255), (0, 255, 255), (255, 255, 255),
]
BLACK, MAROON, OLIVE, SILVER, GRAY = VGA16[0], VGA16[1], VGA16[3], VGA16[7], VGA16[8]
RED, YELLOW, BLUE, WHITE = VGA16[9], VGA16[11], VGA16[12], VGA16[15]


def palette_image():
    pal = Image.new("P", (1, 1))
    flat = [c for rgb in VGA16 for c in rgb]
    pal.putpalette(flat + [0] * (768 - len(flat)))
    return pal


def to_16_colours(rgb):
    """Maps an RGB picture onto the 16-colour palette without dithering."""
    return rgb.convert("RGB").quantize(palette=palette_image(), dither=Image.Dither.NONE)


def save_bmp_in_place(image, path):
    """Writes a BMP laid out as the program holds the picture in memory, so that it is drawn
    from the program's own pages without decoding: rows top-down (a negative height), 8 bits
    a pixel with the 16-colour palette for an indexed picture, 24 bits (blue, green, red) for
    the others, each row padded to 4 bytes and the pixels starting on a 4-byte boundary."""
    width, height = image.size
    pixels = image.load()
    if image.mode == "P":
        row_bytes = (width + 3) & ~3
        rows = [bytes(pixels[x, y] & 0x0F for x in range(width)).ljust(row_bytes, b"\0")
                for y in range(height)]
        palette = b"".join(struct.pack("<BBBB", b, g, r, 0) for (r, g, b) in VGA16)
        bits, colours = 8, 16
    else:
        row_bytes = (width * 3 + 3) & ~3
        rows = [b"".join(struct.pack("<BBB", b, g, r)
                         for (r, g, b) in (pixels[x, y] for x in range(width))).ljust(row_bytes, b"\0")
                for y in range(height)]
        palette = b""
        bits, colours = 24, 0
    data = b"".join(rows)
    gap = (-(14 + 40 + len(palette))) % 4
    offset = 14 + 40 + len(palette) + gap
    header = struct.pack("<2sIHHI", b"BM", offset + len(data), 0, 0, offset)
    info = struct.pack("<IiiHHIIiiII", 40, width, -height, 1, bits, 0, len(data), 3780, 3780,
                       colours, colours)
    with open(path, "wb") as out:
        out.write(header + info + palette + bytes(gap) + data)


def save_bmp32(rgba, path):
    """Writes a 32-bit BMP with an alpha channel (a version 4 header with colour masks), which
    the toolkit reads without a decoder library."""
    width, height = rgba.size
    pixels = rgba.convert("RGBA").load()
    rows = []
    for y in range(height - 1, -1, -1):  # bottom-up
        rows.append(b"".join(struct.pack("<BBBB", b, g, r, a)
                             for (r, g, b, a) in (pixels[x, y] for x in range(width))))
    data = b"".join(rows)
    offset = 14 + 108
    header = struct.pack("<2sIHHI", b"BM", offset + len(data), 0, 0, offset)
    masks = struct.pack("<IIII", 0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000)
    colour_space = struct.pack("<4s", b"BGRs") + bytes(36) + struct.pack("<III", 0, 0, 0)
    info = struct.pack("<IiiHHIIiiII", 108, width, height, 1, 32, 3, len(data), 3780, 3780, 0, 0)
    with open(path, "wb") as out:
        out.write(header + info + masks + colour_space + data)


def gear_outline(cx, cy, outer, inner, teeth, phase=0.0):
    """Points of a gear wheel's rim: `teeth` trapezoid teeth between radius inner and outer."""
    points = []
    step = 2 * math.pi / teeth
    for i in range(teeth):
        a = phase + i * step
        for frac, radius in ((0.00, inner), (0.12, outer), (0.45, outer), (0.57, inner)):
            angle = a + frac * step
            points.append((cx + radius * math.cos(angle), cy + radius * math.sin(angle)))
    return points


def draw_gear(draw, cx, cy, outer, inner, hub, hole, teeth, fill, edge, edge_width, ground,
              spokes=0, spoke_width=0, rim=0):
    draw.polygon(gear_outline(cx, cy, outer, inner, teeth), fill=fill, outline=edge,
                 width=edge_width)
    if spokes:
        # An open wheel: a ring inside the teeth, spokes from the hub to the ring.
        r = inner - rim
        draw.ellipse((cx - r, cy - r, cx + r, cy + r), fill=ground, outline=edge,
                     width=edge_width)
        for i in range(spokes):
            a = math.pi / 2 + i * 2 * math.pi / spokes
            x2, y2 = cx + (r + edge_width) * math.cos(a), cy + (r + edge_width) * math.sin(a)
            draw.line((cx, cy, x2, y2), fill=edge, width=spoke_width + 2 * edge_width)
            draw.line((cx, cy, x2, y2), fill=fill, width=spoke_width)
    draw.ellipse((cx - hub, cy - hub, cx + hub, cy + hub), fill=fill, outline=edge,
                 width=edge_width)
    draw.ellipse((cx - hole, cy - hole, cx + hole, cy + hole), fill=ground, outline=edge,
                 width=edge_width)


# The icon's wheel on its 32-unit grid: rim radii, hub, hole, the silver ring on the face.
ICON_GRID = 32
ICON_TEETH = 10
ICON_OUTER, ICON_INNER, ICON_HUB, ICON_HOLE, ICON_RING = 15.5, 11.5, 6, 3, 9
ICON_SIZES = (16, 24, 32, 48, 64, 128, 256)
WINDOW_ICON_SIZES = (16, 24, 32, 48, 64)  # as WindowIconSizes in pictures.h


def draw_icon_wheel(size):
    """The grey gear wheel with its shadow, drawn at four times `size` on an open ground."""
    unit = size * SCALE / ICON_GRID
    big = Image.new("RGBA", (size * SCALE, size * SCALE), (0, 0, 0, 0))
    d = ImageDraw.Draw(big)
    c = size * SCALE / 2
    # Edges stay at least one pixel wide in the small sizes.
    edge = max(SCALE, round(unit))
    # Shadow first, then the wheel in grey with a dark edge and a lighter face.
    d.polygon(gear_outline(c + unit, c + unit, ICON_OUTER * unit, ICON_INNER * unit, ICON_TEETH),
              fill=(0, 0, 0, 255))
    draw_gear(d, c, c, ICON_OUTER * unit, ICON_INNER * unit, ICON_HUB * unit, ICON_HOLE * unit,
              ICON_TEETH, fill=GRAY + (255,), edge=BLACK + (255,), edge_width=edge,
              ground=(0, 0, 0, 0))
    r = ICON_RING * unit
    d.ellipse((c - r, c - r, c + r, c + r), outline=SILVER + (255,), width=2 * edge)
    r = ICON_HOLE * unit
    d.ellipse((c - r, c - r, c + r, c + r), fill=(0, 0, 0, 0), outline=BLACK + (255,), width=edge)
    return big.resize((size, size), Image.Resampling.LANCZOS)


def icon():
    """The program's icon: a grey gear wheel, 32 x 32 in 16 colours, open background."""
    small = draw_icon_wheel(32)
    alpha = small.getchannel("A").point(lambda a: 255 if a >= 128 else 0)
    indexed = to_16_colours(Image.alpha_composite(
        Image.new("RGBA", small.size, SILVER + (255,)), small))
    # Index 13 (magenta) is not used by the grey wheel: it marks the open background.
    px, pa = indexed.load(), alpha.load()
    for y in range(32):
        for x in range(32):
            if pa[x, y] == 0:
                px[x, y] = 13
    indexed.save(os.path.join(HERE, "icon.png"), transparency=13, optimize=False)
    rgba = indexed.convert("RGBA")
    rgba.save(os.path.join(HERE, "icon.ico"), sizes=[(32, 32)])


def desktop_icons():
    """The same wheel for the desktop's icon theme: one PNG per size in icons/, the 32 px one
    being the 16-colour icon itself, the others in full colour with soft edges. The sizes the
    windows carry are copied into window-icons/ as 32-bit BMPs with the same pixels: the
    windows' icon is decoded before the first window shows, and a BMP takes a tenth of the
    work of a PNG (a window test compares each copy with its PNG)."""
    folder = os.path.join(HERE, "icons")
    os.makedirs(folder, exist_ok=True)
    window_folder = os.path.join(HERE, "window-icons")
    os.makedirs(window_folder, exist_ok=True)
    for size in ICON_SIZES:
        path = os.path.join(folder, "rotekar-%d.png" % size)
        if size == 32:
            Image.open(os.path.join(HERE, "icon.png")).save(path, optimize=False)
        else:
            draw_icon_wheel(size).save(path, optimize=True)
        if size in WINDOW_ICON_SIZES:
            with Image.open(path) as png:
                save_bmp32(png.convert("RGBA"),
                           os.path.join(window_folder, "rotekar-%d.bmp" % size))
    with open(os.path.join(folder, "rotekar.svg"), "w", encoding="ascii") as out:
        out.write(icon_svg())


def icon_svg():
    """The wheel as a scalable picture on the same 32-unit grid."""
    def points(cx, cy):
        return " ".join("%.3f,%.3f" % p
                        for p in gear_outline(cx, cy, ICON_OUTER, ICON_INNER, ICON_TEETH))

    def hex_colour(rgb):
        return "#%02x%02x%02x" % rgb

    c = ICON_GRID / 2
    grey, black, silver = hex_colour(GRAY), hex_colour(BLACK), hex_colour(SILVER)
    return f"""<?xml version="1.0" encoding="UTF-8"?>
<svg xmlns="http://www.w3.org/2000/svg" width="{ICON_GRID}" height="{ICON_GRID}" \
viewBox="0 0 {ICON_GRID} {ICON_GRID}">
  <title>Rotekar</title>
  <defs>
    <mask id="hole">
      <rect width="{ICON_GRID}" height="{ICON_GRID}" fill="#ffffff"/>
      <circle cx="{c}" cy="{c}" r="{ICON_HOLE}" fill="#000000"/>
    </mask>
  </defs>
  <g mask="url(#hole)">
    <polygon points="{points(c + 1, c + 1)}" fill="{black}"/>
    <polygon points="{points(c, c)}" fill="{grey}" stroke="{black}" stroke-width="1" \
stroke-linejoin="round"/>
    <circle cx="{c}" cy="{c}" r="{ICON_RING - 1}" fill="none" stroke="{silver}" stroke-width="2"/>
    <circle cx="{c}" cy="{c}" r="{ICON_HUB - 0.5}" fill="{grey}" stroke="{black}" stroke-width="1"/>
  </g>
  <circle cx="{c}" cy="{c}" r="{ICON_HOLE - 0.5}" fill="none" stroke="{black}" stroke-width="1"/>
</svg>
"""


def banner():
    """The maker's logo banner: a stylised three-plane rotor, yellow edged in red on blue."""
    w, h = 992, 280
    big = Image.new("RGB", (w * SCALE, h * SCALE), BLUE)
    d = ImageDraw.Draw(big)
    S = SCALE
    edge = 4 * S

    def box(x0, y0, x1, y1):
        d.rectangle((x0 * S, y0 * S, x1 * S, y1 * S), fill=YELLOW, outline=RED, width=edge)

    def disc(cx, cy, rx, ry):
        d.ellipse(((cx - rx) * S, (cy - ry) * S, (cx + rx) * S, (cy + ry) * S), fill=YELLOW,
                  outline=RED, width=edge)

    # Bearing pedestals at both ends, on a base rail.
    box(60, 236, 932, 256)
    for x in (150, 842):
        d.polygon([((x - 45) * S, 236 * S), ((x + 45) * S, 236 * S), ((x + 22) * S, 150 * S),
                   ((x - 22) * S, 150 * S)], fill=YELLOW, outline=RED, width=edge)
        disc(x, 140, 34, 34)
    # The shaft through both bearings, and the drive end.
    box(40, 128, 952, 152)
    box(18, 120, 44, 160)
    for x in (150, 842):
        d.ellipse(((x - 14) * S, (140 - 14) * S, (x + 14) * S, (140 + 14) * S), fill=RED)
    # Three discs: the three correction planes, drawn edge-on as flat ellipses.
    for x in (330, 496, 662):
        disc(x, 140, 30, 112)
        disc(x, 140, 12, 40)
        # A correction weight on each disc, each at its own angle.
    for x, y in ((330, 58), (496, 214), (662, 88)):
        disc(x + 2, y, 10, 10)
    # Vibration traces above the shaft between the discs.
    for x0 in (196, 362, 528, 694):
        pts = []
        for i in range(0, 101):
            t = i / 100
            pts.append(((x0 + 8 + t * 108) * S, (54 + 16 * math.sin(t * 4 * math.pi)) * S))
        d.line(pts, fill=RED, width=10 * S)
        d.line(pts, fill=YELLOW, width=4 * S)
    image = big.resize((w, h), Image.Resampling.LANCZOS)
    save_bmp_in_place(to_16_colours(image), os.path.join(HERE, "logo.bmp"))


def gear_picture():
    """The gear picture: a yellow gear wheel on blue, 216 x 217, as JPEG and 16-colour BMP,
    and the JPEG as its decoder draws it, in a 24-bit BMP: the window shows that copy, which
    takes no JPEG decoder to read (a window test compares it with the JPEG, pixel by pixel)."""
    w, h = 216, 217
    big = Image.new("RGB", (w * SCALE, h * SCALE), BLUE)
    d = ImageDraw.Draw(big)
    S = SCALE
    cx, cy = w * S / 2, h * S / 2
    draw_gear(d, cx, cy, 100 * S, 80 * S, 26 * S, 12 * S, 14,
              fill=YELLOW, edge=RED, edge_width=3 * S, ground=BLUE,
              spokes=5, spoke_width=14 * S, rim=16 * S)
    image = big.resize((w, h), Image.Resampling.LANCZOS)
    indexed = to_16_colours(image)
    save_bmp_in_place(indexed, os.path.join(HERE, "gear.bmp"))
    indexed.convert("RGB").save(os.path.join(HERE, "gear.jpg"), quality=92)
    with Image.open(os.path.join(HERE, "gear.jpg")) as jpeg:
        save_bmp_in_place(jpeg.convert("RGB"), os.path.join(HERE, "gear-jpeg.bmp"))


def error_sign():
    """The error sign: a red disc with a white diagonal cross on silver, 84 x 66, 24-bit."""
    w, h = 84, 66
    big = Image.new("RGB", (w * SCALE, h * SCALE), SILVER)
    d = ImageDraw.Draw(big)
    S = SCALE
    # The disc covers columns 17-64 and rows 7-54: 48 pixels across.
    d.ellipse((17 * S, 7 * S, 65 * S - 1, 55 * S - 1), fill=MAROON)
    d.ellipse((17 * S, 7 * S, 64 * S - 1, 54 * S - 1), fill=RED)
    cx, cy, arm = 41 * S, 31 * S, 12 * S
    for sx in (1, -1):
        d.line((cx - arm, cy - sx * arm, cx + arm, cy + sx * arm), fill=WHITE, width=5 * S)
    image = big.resize((w, h), Image.Resampling.LANCZOS)
    save_bmp_in_place(image, os.path.join(HERE, "error.bmp"))


if __name__ == "__main__":
    icon()
    desktop_icons()
    banner()
    gear_picture()
    error_sign()
