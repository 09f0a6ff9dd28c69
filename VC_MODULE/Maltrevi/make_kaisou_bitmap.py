"""Draws bitmap 1131 of the album-creation tree: six 16 x 16 pictures side by side on black
(the transparent colour): a connector stub, the stub with its branch down, an album, photos,
an album with photos and the small photos mark."""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'tools'))
from bmp24 import write_bmp  # noqa: E402

BLACK = (0, 0, 0)
DOTS = (128, 128, 128)
BOOK = (60, 110, 200)
BOOK_EDGE = (20, 40, 120)
PAGE = (255, 255, 255)
PHOTO = (120, 190, 90)
PHOTO_EDGE = (40, 90, 30)


def box(x, y, l, t, r, b, fill, edge):
    """The colour of (x, y) in the box l..r, t..b (edges included), or None outside it."""
    if not (l <= x <= r and t <= y <= b):
        return None
    return edge if x in (l, r) or y in (t, b) else fill


def first(*colours):
    for c in colours:
        if c is not None:
            return c
    return BLACK


def stub(x, y):
    return DOTS if y == 8 and 2 <= x <= 14 and x % 2 == 0 else BLACK


def open_stub(x, y):
    if stub(x, y) != BLACK:
        return DOTS
    return DOTS if x == 8 and 8 <= y <= 15 and y % 2 == 0 else BLACK


def album(x, y):
    return first(box(x, y, 4, 3, 11, 5, PAGE, PAGE), box(x, y, 2, 1, 13, 14, BOOK, BOOK_EDGE))


def photos(x, y):
    return first(box(x, y, 5, 6, 10, 10, PAGE, PHOTO_EDGE), box(x, y, 1, 4, 14, 12, PHOTO, PHOTO_EDGE))


def album_photos(x, y):
    return first(box(x, y, 8, 9, 12, 12, PAGE, PHOTO_EDGE), box(x, y, 6, 7, 14, 14, PHOTO, PHOTO_EDGE),
                 box(x, y, 1, 1, 10, 12, BOOK, BOOK_EDGE))


def small_photos(x, y):
    return first(box(x, y, 7, 9, 11, 12, PAGE, PHOTO_EDGE), box(x, y, 5, 7, 13, 14, PHOTO, PHOTO_EDGE))


def pixel(x, y):
    return (stub, open_stub, album, photos, album_photos, small_photos)[x // 16](x % 16, y)


write_bmp(sys.argv[1], 96, 16, pixel)
