#!/usr/bin/env python3
"""Draws the pictures shipped in data/GalleryImages and writes them as GIF files.

The navigation icons, the spacer, the place pictures of the statistics page and the credit icon of
the page footers are plain GIF89a
files so that every browser shows them. This script is their source: change a drawing here and run

    python3 scripts/make_gallery_images.py [output folder]

(the default output folder is data/GalleryImages beside this script's folder). It needs nothing but
Python 3's standard library: shapes are sampled 4 x 4 times per pixel for smooth glyph edges, the
outline of each icon is kept hard so that it sits on any page colour, and the GIF encoder (LZW
included) is written out below.
"""

import os
import struct
import sys

SAMPLES = 4  # sub-samples per pixel along each axis


# ---------------------------------------------------------------------------------------------
# Shapes: functions of a point (x, y) in pixel units, true inside. Pixel (i, j) covers i..i+1.

def rect(x0, y0, x1, y1):
    return lambda x, y: x0 <= x < x1 and y0 <= y < y1


def rounded_rect(x0, y0, x1, y1, r):
    def inside(x, y):
        if not (x0 <= x < x1 and y0 <= y < y1):
            return False
        cx = min(max(x, x0 + r), x1 - r)
        cy = min(max(y, y0 + r), y1 - r)
        return (x - cx) ** 2 + (y - cy) ** 2 <= r * r
    return inside


def circle(cx, cy, r):
    return lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def polygon(points):
    def inside(x, y):
        result = False
        n = len(points)
        for k in range(n):
            xa, ya = points[k]
            xb, yb = points[(k + 1) % n]
            if (ya > y) != (yb > y) and x < xa + (y - ya) * (xb - xa) / (yb - ya):
                result = not result
        return result
    return inside


def union(*shapes):
    return lambda x, y: any(s(x, y) for s in shapes)


def mirrored(shape, width):
    return lambda x, y: shape(width - x, y)


def coverage(shape, i, j):
    hits = 0
    for sy in range(SAMPLES):
        for sx in range(SAMPLES):
            if shape(i + (sx + 0.5) / SAMPLES, j + (sy + 0.5) / SAMPLES):
                hits += 1
    return hits / (SAMPLES * SAMPLES)


def blend(under, over, amount):
    return tuple(round(u + (o - u) * amount) for u, o in zip(under, over))


# ---------------------------------------------------------------------------------------------
# Pictures: a list of rows of (r, g, b) or None for transparent pixels.

def badge(width, height, outline, inner, top, bottom, border, glyph, glyph_colour):
    """A hard-edged outline filled with a vertical gradient, a smooth one-pixel border inside it and a
    smooth glyph on top."""
    rows = []
    for j in range(height):
        t = j / max(1, height - 1)
        fill = blend(top, bottom, t)
        row = []
        for i in range(width):
            if coverage(outline, i, j) < 0.5:
                row.append(None)
                continue
            colour = blend(border, fill, coverage(inner, i, j))
            colour = blend(colour, glyph_colour, coverage(glyph, i, j))
            row.append(colour)
        rows.append(row)
    return rows


ICON = 24
ACTIVE = dict(top=(104, 142, 200), bottom=(52, 88, 148), border=(36, 62, 108), glyph_colour=(255, 255, 255))
INACTIVE = dict(top=(244, 244, 244), bottom=(226, 226, 226), border=(196, 196, 196),
                glyph_colour=(178, 178, 178))


def icon(glyph, look):
    outline = rounded_rect(0, 0, ICON, ICON, 5)
    inner = rounded_rect(1, 1, ICON - 1, ICON - 1, 4)
    return badge(ICON, ICON, outline, inner, glyph=glyph, **look)


def arrow_right():
    shaft = rect(5.5, 10.25, 13, 13.75)
    head = polygon([(11.5, 5.5), (18.5, 12), (11.5, 18.5)])
    return union(shaft, head)


def to_last():
    head = polygon([(6, 6), (14.5, 12), (6, 18)])
    bar = rect(15.5, 6, 18, 18)
    return union(head, bar)


def index_grid():
    cells = [rect(x, y, x + 5, y + 5) for x in (6, 13) for y in (6, 13)]
    return union(*cells)


def play():
    return polygon([(8.5, 5.5), (18.5, 12), (8.5, 18.5)])


def pause():
    return union(rect(7, 6, 10, 18), rect(14, 6, 17, 18))


DIGITS = {
    1: [".#.", "##.", ".#.", ".#.", "###"],
    2: ["###", "..#", "###", "#..", "###"],
    3: ["###", "..#", ".##", "..#", "###"],
}


def digit(n, x0, y0, cell):
    cells = []
    for r, line in enumerate(DIGITS[n]):
        for c, ch in enumerate(line):
            if ch == "#":
                cells.append(rect(x0 + c * cell, y0 + r * cell, x0 + (c + 1) * cell, y0 + (r + 1) * cell))
    return union(*cells)


PLACE = 18
MEDALS = {
    1: dict(top=(255, 222, 96), bottom=(214, 160, 24), border=(150, 104, 8), glyph_colour=(96, 60, 0)),
    2: dict(top=(236, 236, 242), bottom=(170, 172, 184), border=(112, 114, 128), glyph_colour=(56, 58, 70)),
    3: dict(top=(232, 160, 96), bottom=(176, 100, 40), border=(116, 62, 20), glyph_colour=(255, 255, 255)),
}


def place(n):
    outline = circle(9, 9, 9)
    inner = circle(9, 9, 8)
    return badge(PLACE, PLACE, outline, inner, glyph=digit(n, 6, 4, 2), **MEDALS[n])


CREDIT = 16
CREDIT_LOOK = dict(top=(96, 170, 228), bottom=(40, 96, 168), border=(24, 60, 112), glyph_colour=(255, 255, 255))


def credit_glyph():
    """A picture of a picture: a sun over two hills."""
    sun = circle(10.5, 5.5, 1.75)
    hills = union(polygon([(2.5, 13), (6.5, 7), (10.5, 13)]), polygon([(6.5, 13), (10.5, 9), (13.5, 13)]))
    return union(sun, hills)


def credit_icon():
    outline = rounded_rect(0, 0, CREDIT, CREDIT, 3.5)
    inner = rounded_rect(1, 1, CREDIT - 1, CREDIT - 1, 2.5)
    return badge(CREDIT, CREDIT, outline, inner, glyph=credit_glyph(), **CREDIT_LOOK)


def pictures():
    right = arrow_right()
    last = to_last()
    grid = index_grid()
    out = {"dummy.gif": [[None]]}
    for look, suffix in ((ACTIVE, ""), (INACTIVE, "white")):
        out["gnext%s.gif" % suffix] = icon(right, look)
        out["gprev%s.gif" % suffix] = icon(mirrored(right, ICON), look)
        out["glast%s.gif" % suffix] = icon(last, look)
        out["gfirst%s.gif" % suffix] = icon(mirrored(last, ICON), look)
    out["gindex.gif"] = icon(grid, ACTIVE)
    out["gstart.gif"] = icon(play(), ACTIVE)
    out["gpause.gif"] = icon(pause(), ACTIVE)
    for n in (1, 2, 3):
        out["place%d.gif" % n] = place(n)
    out["ryxIcon16.gif"] = credit_icon()
    return out


# ---------------------------------------------------------------------------------------------
# GIF89a writer

def palette_of(rows):
    """Index rows, the colour table and the transparent index (or None). Colours are coarsened
    step by step until they fit the 256 entries, one of them kept for transparency."""
    transparent = any(p is None for row in rows for p in row)
    room = 255 if transparent else 256
    step = 1
    while True:
        def snap(c):
            return tuple(min(255, (v // step) * step + step // 2) if step > 1 else v for v in c)
        colours = sorted({snap(p) for row in rows for p in row if p is not None})
        if len(colours) <= room:
            break
        step *= 2
    table = ([(0, 0, 0)] if transparent else []) + colours
    index = {c: k for k, c in enumerate(table)}
    if transparent:
        index_rows = [[0 if p is None else index[snap(p)] for p in row] for row in rows]
    else:
        index_rows = [[index[snap(p)] for p in row] for row in rows]
    return index_rows, table, (0 if transparent else None)


def lzw(indices, min_code_size):
    """LZW-compresses the pixel indices into the byte stream of a GIF image."""
    clear = 1 << min_code_size
    end = clear + 1
    out = bytearray()
    bit_buffer = 0
    bit_count = 0
    code_size = min_code_size + 1
    next_code = end + 1
    table = {}

    def emit(code):
        nonlocal bit_buffer, bit_count, code_size
        bit_buffer |= code << bit_count
        bit_count += code_size
        while bit_count >= 8:
            out.append(bit_buffer & 255)
            bit_buffer >>= 8
            bit_count -= 8
        # The decoder widens its codes once the next free code no longer fits.
        if next_code >= (1 << code_size) and code_size < 12:
            code_size += 1

    emit(clear)
    prefix = indices[0]
    for k in indices[1:]:
        key = (prefix, k)
        if key in table:
            prefix = table[key]
            continue
        emit(prefix)
        prefix = k
        if next_code == 4096:
            emit(clear)
            table.clear()
            code_size = min_code_size + 1
            next_code = end + 1
        else:
            table[key] = next_code
            next_code += 1
    emit(prefix)
    emit(end)
    if bit_count:
        out.append(bit_buffer & 255)
    return bytes(out)


def gif_bytes(rows):
    height = len(rows)
    width = len(rows[0])
    index_rows, table, transparent = palette_of(rows)
    bits = 1
    while (1 << bits) < len(table):
        bits += 1
    table += [(0, 0, 0)] * ((1 << bits) - len(table))
    min_code_size = max(2, bits)

    out = bytearray(b"GIF89a")
    out += struct.pack("<HHBBB", width, height, 0x80 | 0x70 | (bits - 1), 0, 0)
    for colour in table:
        out += bytes(colour)
    if transparent is not None:
        # Graphic control: no disposal, no delay, transparent colour index.
        out += bytes([0x21, 0xF9, 4, 0x01, 0, 0, transparent, 0])
    out += b"\x2C" + struct.pack("<HHHHB", 0, 0, width, height, 0)
    out.append(min_code_size)
    data = lzw([p for row in index_rows for p in row], min_code_size)
    for start in range(0, len(data), 255):
        block = data[start:start + 255]
        out.append(len(block))
        out += block
    out += b"\x00\x3B"
    return bytes(out)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    target = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "data", "GalleryImages")
    os.makedirs(target, exist_ok=True)
    for name, rows in sorted(pictures().items()):
        with open(os.path.join(target, name), "wb") as f:
            f.write(gif_bytes(rows))
        print(name, "%dx%d" % (len(rows[0]), len(rows)))


if __name__ == "__main__":
    main()
