"""Draws the preview toolbar's two picture strips: twelve 24-pixel glyphs side by side (print,
page, spread, layout, settings, layout settings, printer, previous, next, zoom in, zoom out,
close), the normal strip in ink blue and the hot strip in magenta. White is
the strips' transparent colour. Run: python3 draw_toolbar.py OUTPUT_FOLDER TOOLS_FOLDER"""
import math
import os
import sys

S = 24


def glyphs():
    """Yields, per glyph, a list of shapes in glyph coordinates (0..S)."""
    m, q, h = S // 6, S // 4, S // 2
    return [
        [('rect', m, h - m, S - m, S - q), ('rect', q, m, S - q, h)],
        [('rect', q, m, S - q, S - m)],
        [('rect', m, q, h, S - q), ('rect', h, q, S - m, S - q)],
        [('rect', m, m, S - m, S - m), ('line', h, m, h, S - m), ('line', m, h, S - m, h)],
        [('ellipse', q, q, S - q, S - q), ('line', h, m, h, S - m)],
        [('rect', m, m, S - m, S - m), ('ellipse', q, q, S - q, S - q)],
        [('rect', m, S // 3, S - m, S - q), ('rect', q, m, S - q, S // 3)],
        [('poly', [(S - q, m), (q, h), (S - q, S - m)])],
        [('poly', [(q, m), (S - q, h), (q, S - m)])],
        [('ellipse', m, m, S - q, S - q), ('line', S // 3, S // 3 + m // 2, h + m // 2, S // 3 + m // 2),
         ('line', h - m // 2 + 1, 2 * m, h - m // 2 + 1, h + m), ('line', S - q - 2, S - q - 2, S - 2, S - 2)],
        [('ellipse', m, m, S - q, S - q), ('line', S // 3, S // 3 + m // 2, h + m // 2, S // 3 + m // 2),
         ('line', S - q - 2, S - q - 2, S - 2, S - 2)],
        [('line', q, q, S - q, S - q), ('line', S - q, q, q, S - q)],
    ]


def near_segment(px, py, x0, y0, x1, y1, width):
    dx, dy = x1 - x0, y1 - y0
    d2 = dx * dx + dy * dy
    t = 0 if d2 == 0 else max(0.0, min(1.0, ((px - x0) * dx + (py - y0) * dy) / d2))
    cx, cy = x0 + t * dx, y0 + t * dy
    return math.hypot(px - cx, py - cy) <= width / 2


def on_shape(shape, px, py, width):
    kind = shape[0]
    if kind == 'line':
        return near_segment(px, py, *shape[1:], width)
    if kind == 'rect':
        l, t, r, b = shape[1:]
        r, b = r - 1, b - 1
        return any(near_segment(px, py, *e, width) for e in ((l, t, r, t), (r, t, r, b), (r, b, l, b), (l, b, l, t)))
    if kind == 'ellipse':
        l, t, r, b = shape[1:]
        cx, cy, rx, ry = (l + r - 1) / 2, (t + b - 1) / 2, (r - l - 1) / 2, (b - t - 1) / 2
        if rx <= 0 or ry <= 0:
            return False
        d = math.hypot((px - cx) / rx, (py - cy) / ry)
        return abs(d - 1) * min(rx, ry) <= width / 2
    if kind == 'poly':
        pts = shape[1]
        return any(near_segment(px, py, *pts[i], *pts[(i + 1) % len(pts)], width) for i in range(len(pts)))
    return False


def draw(path, ink, ground, write_bmp):
    shapes = glyphs()

    def pixel(x, y):
        i, gx = divmod(x, S)
        if any(on_shape(s, gx, y, 2.0) for s in shapes[i]):
            return ink
        if ground and 1 <= gx <= S - 2 and 1 <= y <= S - 2:
            return ground
        return (255, 255, 255)

    write_bmp(path, 12 * S, S, pixel)


def main():
    out, tools = sys.argv[1], sys.argv[2]
    sys.path.insert(0, tools)
    from bmp24 import write_bmp
    draw(os.path.join(out, 'tbbtnbmp24.bmp'), (40, 60, 110), None, write_bmp)
    draw(os.path.join(out, 'tbbtncmp24.bmp'), (200, 0, 150), None, write_bmp)


if __name__ == '__main__':
    main()
