#!/usr/bin/env python3
"""Draws the program's clip-art library: "CLIPART\\<n>\\" with each category's name.ini.

  -1  the special items, in this order: horizontal text, vertical text, effect text, date stamp
   0  pictures that take a text written over them (signboard, balloon, blackboard, ribbon)
   1  arrows
   2  marks to point something out on a photo (rings, frame, tick, cross, star)
   3  site signs (warning, safety cross, no entry, cone, barrier)
Every picture is a 160 x 120 PNG whose magenta ground is its transparent colour.
Usage: make_clipart.py <CLIPART folder> (the folder is made; its files are written anew).
"""
import math
import os
import sys

sys.dont_write_bytecode = True  # nothing written into the source tree
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', '..', 'tools'))
from png24 import write_png  # noqa: E402

W, H = 160, 120
KEY = (255, 0, 255)

# ---------------------------------------------------------------------------------------
# Shapes: each answers whether a point (pixel centre) lies in it.


def rect(x0, y0, x1, y1, r=0):
    def inside(x, y):
        if not (x0 <= x <= x1 and y0 <= y <= y1):
            return False
        cx = min(max(x, x0 + r), x1 - r)
        cy = min(max(y, y0 + r), y1 - r)
        return (x - cx) ** 2 + (y - cy) ** 2 <= r * r
    return inside


def ellipse(cx, cy, rx, ry):
    return lambda x, y: ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2 <= 1


def ring(cx, cy, rx, ry, width):
    outer, inner = ellipse(cx, cy, rx, ry), ellipse(cx, cy, rx - width, ry - width)
    return lambda x, y: outer(x, y) and not inner(x, y)


def polygon(points):
    def inside(x, y):
        hit = False
        n = len(points)
        for i in range(n):
            (ax, ay), (bx, by) = points[i], points[(i + 1) % n]
            if (ay > y) != (by > y) and x < ax + (y - ay) * (bx - ax) / (by - ay):
                hit = not hit
        return hit
    return inside


def segment_distance(x, y, a, b):
    (ax, ay), (bx, by) = a, b
    dx, dy = bx - ax, by - ay
    t = max(0.0, min(1.0, ((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy or 1)))
    return math.hypot(x - ax - t * dx, y - ay - t * dy)


def stroke(points, width, closed=False):
    """A line through the points, `width` thick, with round ends."""
    pairs = list(zip(points, points[1:])) + ([(points[-1], points[0])] if closed else [])
    return lambda x, y: any(segment_distance(x, y, a, b) <= width / 2 for a, b in pairs)


def grown(points, width):
    """A polygon with a border `width` wide around it (for outlines drawn under the fill)."""
    inside, edge = polygon(points), stroke(points, width * 2, closed=True)
    return lambda x, y: inside(x, y) or edge(x, y)


def union(*shapes):
    return lambda x, y: any(s(x, y) for s in shapes)


def difference(a, b):
    return lambda x, y: a(x, y) and not b(x, y)


def draw(layers, ground=KEY):
    """layers: (shape, colour) painted in order; colour may be a function of (x, y)."""
    def pixel(x, y):
        px, py = x + 0.5, y + 0.5
        for shape, colour in reversed(layers):
            if shape(px, py):
                return colour(px, py) if callable(colour) else colour
        return ground
    return pixel


def shaded(c, top=1.12, bottom=0.86):
    """The colour lighter at the top of the picture and darker at its foot."""
    return lambda x, y: tuple(v * (top + (bottom - top) * y / H) for v in c)


DARK = (40, 40, 48)
RED = (214, 40, 40)
WHITE = (255, 255, 255)

# ---------------------------------------------------------------------------------------
# The special items.


def text_card(vertical, colours=None):
    card = rect(14, 10, 146, 110, 10)
    layers = [(rect(12, 8, 148, 112, 12), DARK), (card, (255, 250, 226))]
    lengths = [0.9, 0.7, 0.8, 0.5]
    for i, f in enumerate(lengths):
        c = colours[i] if colours else (60, 60, 70)
        if vertical:
            x = 122 - i * 26
            layers.append((stroke([(x, 24), (x, 24 + 72 * f)], 9), c))
        else:
            y = 26 + i * 20
            layers.append((stroke([(28, y), (28 + 104 * f, y)], 9), c))
    return draw(layers)


def effect_card():
    rainbow = [(230, 60, 60), (240, 160, 30), (60, 170, 80), (50, 110, 220)]
    base = text_card(False, rainbow)
    shadow = text_card(False, [(150, 150, 160)] * 4)

    def pixel(x, y):
        c = base(x, y)
        if c == (255, 250, 226):
            s = shadow(x - 3, y - 3)
            if s == (150, 150, 160):
                return s
        return c
    return pixel


def calendar():
    page = rect(24, 16, 136, 110, 6)
    layers = [(rect(22, 14, 138, 112, 8), DARK), (page, WHITE), (rect(24, 16, 136, 38, 6), RED),
              (rect(24, 30, 136, 38), RED)]
    for k in range(2):
        x = 50 + k * 60
        layers.append((rect(x - 4, 8, x + 4, 26, 4), (120, 120, 130)))
    for row in range(4):
        for col in range(6):
            x, y = 32 + col * 17, 46 + row * 15
            layers.append((rect(x, y, x + 11, y + 9, 2), (190, 196, 210)))
    layers.append((ring(32 + 3 * 17 + 5.5, 46 + 2 * 15 + 4.5, 11, 10, 2.5), RED))
    return draw(layers)

# ---------------------------------------------------------------------------------------
# Pictures that take a text.


def signboard():
    brown = (120, 78, 40)
    return draw([(rect(34, 70, 44, 118), brown), (rect(116, 70, 126, 118), brown),
                 (rect(8, 8, 152, 84, 4), (30, 70, 150)), (rect(14, 14, 146, 78, 2), WHITE)])


def balloon():
    tail = [(44, 84), (30, 114), (70, 90)]
    return draw([(union(ellipse(80, 52, 74, 44), grown(tail, 3)), DARK),
                 (union(ellipse(80, 52, 70, 40), polygon(tail)), WHITE)])


def blackboard():
    wood = (150, 98, 52)
    return draw([(rect(4, 6, 156, 104, 3), wood), (rect(12, 14, 148, 96), shaded((40, 96, 64))),
                 (rect(20, 98, 140, 106, 2), (120, 76, 40)), (rect(36, 94, 54, 98, 1), WHITE)])


def ribbon():
    left = [(4, 46), (34, 46), (34, 92), (4, 92), (16, 69)]
    right = [(156, 46), (126, 46), (126, 92), (156, 92), (144, 69)]
    deep = (150, 24, 30)
    return draw([(polygon(left), deep), (polygon(right), deep),
                 (rect(24, 30, 136, 84, 2), shaded((210, 44, 50))), (rect(30, 36, 130, 78, 1), (238, 214, 150))])

# ---------------------------------------------------------------------------------------
# Arrows.


def arrow(angle, both=False):
    """A thick arrow through the middle, pointing at `angle` degrees (0 right, 90 down)."""
    body = [(-62, -14), (18, -14), (18, -34), (66, 0), (18, 34), (18, 14), (-62, 14)]
    if both:
        body = [(-66, 0), (-22, -34), (-22, -14), (22, -14), (22, -34), (66, 0), (22, 34), (22, 14), (-22, 14),
                (-22, 34)]
    a = math.radians(angle)
    scale = 1.0 if angle % 180 == 0 else 0.78
    pts = [(80 + scale * (x * math.cos(a) - y * math.sin(a)), 60 + scale * (x * math.sin(a) + y * math.cos(a)))
           for x, y in body]
    return draw([(grown(pts, 3), DARK), (polygon(pts), shaded(RED))])

# ---------------------------------------------------------------------------------------
# Marks.


def star():
    pts = []
    for k in range(10):
        r = 54 if k % 2 == 0 else 22
        a = math.radians(-90 + k * 36)
        pts.append((80 + r * math.cos(a), 62 + r * math.sin(a)))
    return draw([(grown(pts, 3), DARK), (polygon(pts), shaded((250, 200, 30)))])


def marks():
    return {
        '01_maru.png': draw([(ring(80, 60, 52, 52, 9), RED)]),
        '02_daen.png': draw([(ring(80, 60, 74, 48, 8), RED)]),
        '03_waku.png': draw([(difference(rect(10, 10, 150, 110, 6), rect(19, 19, 141, 101, 2)), RED)]),
        '04_check.png': draw([(stroke([(34, 62), (66, 94), (128, 24)], 20), RED)]),
        '05_batsu.png': draw([(union(stroke([(36, 16), (124, 104)], 18), stroke([(124, 16), (36, 104)], 18)), (40, 80, 200))]),
        '06_hoshi.png': star(),
    }

# ---------------------------------------------------------------------------------------
# Site signs.


def warning():
    tri = [(80, 8), (150, 112), (10, 112)]
    inner = [(80, 30), (130, 103), (30, 103)]
    return draw([(grown(tri, 2), DARK), (polygon(tri), DARK), (polygon(inner), (250, 204, 20)),
                 (stroke([(80, 50), (80, 78)], 10), DARK), (ellipse(80, 92, 6, 6), DARK)])


def safety_cross():
    return draw([(ellipse(80, 60, 56, 56), (20, 120, 60)), (ellipse(80, 60, 50, 50), WHITE),
                 (union(rect(68, 22, 92, 98), rect(42, 48, 118, 72)), (20, 140, 70))])


def no_entry():
    return draw([(ellipse(80, 60, 56, 56), (190, 20, 24)), (rect(40, 52, 120, 68, 2), WHITE)])


def cone():
    body = [(68, 8), (92, 8), (120, 104), (40, 104)]
    orange = shaded((246, 112, 20))

    def stripes(x, y):
        return WHITE if 40 <= y <= 54 or 72 <= y <= 86 else orange(x, y)
    return draw([(rect(24, 100, 136, 114, 3), (60, 60, 66)), (grown(body, 2), DARK), (polygon(body), stripes)])


def barrier():
    yellow, black = (250, 204, 20), (30, 30, 30)

    def stripes(x, y):
        return yellow if int((x + y) / 16) % 2 == 0 else black
    return draw([(rect(22, 70, 32, 116), (90, 90, 96)), (rect(128, 70, 138, 116), (90, 90, 96)),
                 (rect(6, 26, 154, 76, 3), DARK), (rect(10, 30, 150, 72, 2), stripes)])

# ---------------------------------------------------------------------------------------

CATEGORIES = {
    -1: ('文字・日付スタンプ', {
        '01_yokogaki.png': text_card(False),
        '02_tategaki.png': text_card(True),
        '03_moji_koka.png': effect_card(),
        '04_hizuke.png': calendar(),
    }),
    0: ('文字を入れる絵', {
        '01_kanban.png': signboard(),
        '02_fukidashi.png': balloon(),
        '03_kokuban.png': blackboard(),
        '04_ribbon.png': ribbon(),
    }),
    1: ('矢印', {
        '01_migi.png': arrow(0),
        '02_hidari.png': arrow(180),
        '03_ue.png': arrow(270),
        '04_shita.png': arrow(90),
        '05_sayu.png': arrow(0, both=True),
    }),
    2: ('囲み・印', marks()),
    3: ('工事の標識', {
        '01_chui.png': warning(),
        '02_anzen.png': safety_cross(),
        '03_shinnyu_kinshi.png': no_entry(),
        '04_cone.png': cone(),
        '05_barricade.png': barrier(),
    }),
}


def main():
    root = sys.argv[1]
    for n, (name, pictures) in CATEGORIES.items():
        folder = os.path.join(root, str(n))
        os.makedirs(folder, exist_ok=True)
        for file, pixel in pictures.items():
            write_png(os.path.join(folder, file), W, H, pixel, KEY)
        with open(os.path.join(folder, 'name.ini'), 'w', encoding='utf-16', newline='\r\n') as f:
            f.write('[name]\n0=%s\n' % name)


if __name__ == '__main__':
    main()
