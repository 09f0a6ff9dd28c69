#!/usr/bin/env python3
"""Draws the pictures of the default print-composer design pack with ImageMagick.

make_pack.py OUTDIR writes 24-bit Windows bitmaps: PCCORK (the frame's cork background),
PCDESIGN (the pack's preview), and the picture buttons, each with its normal look above its
pressed look. The labels use the IPA gothic font.
"""
import os
import shutil
import subprocess
import sys

FONT = next((f for f in ('/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf',
                         '/usr/share/fonts/truetype/fonts-japanese-gothic.ttf') if os.path.exists(f)), None)
CONVERT = shutil.which('convert') or 'convert'

UP, DOWN, EDGE, INK = '#f6efe0', '#d8c7a4', '#7a5a32', '#3c2a14'


def run(args):
    subprocess.run([CONVERT] + args, check=True)


def label_args(text, w, h, size, dx=0, dy=0):
    if not text:
        return []
    font = ['-font', FONT] if FONT else []
    return font + ['-fill', INK, '-pointsize', str(size), '-gravity', 'center',
                   '-annotate', '%+d%+d' % (dx, dy), text]


def face(w, h, colour, text, size, draw, pressed):
    """One look of a button as ImageMagick arguments in parentheses."""
    d = 1 if pressed else 0
    args = ['(', '-size', '%dx%d' % (w, h), 'xc:' + colour, '-fill', 'none', '-stroke', EDGE,
            '-draw', 'rectangle 1,1 %d,%d' % (w - 2, h - 2)]
    if not pressed:
        args += ['-stroke', '#ffffff', '-draw', 'line 2,2 %d,2' % (w - 3), '-draw', 'line 2,2 2,%d' % (h - 3)]
    args += ['-stroke', 'none']
    for shape in draw:
        kind, colour2, coords = shape
        args += ['-fill', colour2, '-draw', '%s %s' % (kind, ' '.join('%d,%d' % (x + d, y + d) for x, y in coords))]
    args += label_args(text, w, h, size, d, d) + [')']
    return args


def button(path, text, w=64, h=64, size=17, draw=(), text_pressed=None):
    run(face(w, h, UP, text, size, draw, False) + face(w, h, DOWN, text if text_pressed is None else text_pressed,
                                                         size, draw, True) + ['-append', '-type', 'TrueColor', 'BMP3:' + path])


def rect(x0, y0, x1, y1, colour):
    return ('rectangle', colour, [(x0, y0), (x1, y1)])


PIC, TXT = '#5b8fc9', '#9a8a70'


def layout_button(path, kind):
    """A catalogue cell: the picture and the memo lines by the layout type."""
    shapes = [rect(10, 10, 53, 53, '#ffffff')]
    pics = {0: (16, 16, 47, 47), 1: (14, 20, 30, 43), 2: (33, 20, 49, 43), 3: (20, 13, 43, 30), 4: (20, 33, 43, 50)}
    shapes.append(rect(*pics[kind], PIC))
    lines = {1: (34, 18, 49, 45, 'v'), 2: (14, 18, 29, 45, 'v'), 3: (16, 34, 47, 50, 'h'), 4: (16, 14, 47, 30, 'h')}
    if kind in lines:
        x0, y0, x1, y1, _ = lines[kind]
        for y in range(y0 + 3, y1, 5):
            shapes.append(rect(x0, y, x1, y, TXT))
    button(path, '', draw=shapes)


def grid_button(path, blank):
    shapes = [rect(10, 10, 53, 53, '#ffffff')]
    for r in range(3):
        for c in range(3):
            if blank and (r, c) in ((0, 1), (2, 0)):
                continue
            x, y = 13 + c * 14, 13 + r * 14
            shapes.append(rect(x, y, x + 10, y + 10, PIC))
    button(path, '', draw=shapes)


def order_button(path, same):
    shapes = [rect(10, 10, 53, 53, '#ffffff')]
    colours = ['#5b8fc9', '#d9763f', '#5aa05a', '#c9b84c']
    for i in range(4):
        x, y = 14 + (i % 2) * 20, 14 + (i // 2) * 20
        shapes.append(rect(x, y, x + 15, y + 15, colours[0] if same else colours[i]))
    button(path, '', draw=shapes)


def cork(path):
    # A tile that repeats without seams inside a 5-pixel border.
    run(['-seed', '17', '-size', '170x170', 'xc:#b8844e', '-attenuate', '0.7', '+noise', 'Gaussian',
         '-virtual-pixel', 'tile', '-blur', '0x0.7', '-bordercolor', '#6b4a22', '-border', '5', '-type', 'TrueColor',
         'BMP3:' + path])


def preview(path):
    run(['-seed', '17', '-size', '160x120', 'xc:#b8844e', '-attenuate', '0.7', '+noise', 'Gaussian', '-fill', '#ffffff', '-stroke', '#7a5a32',
         '-draw', 'rectangle 84,10 150,110', '-fill', PIC, '-stroke', 'none', '-draw', 'rectangle 92,20 142,58',
         '-fill', UP, '-draw', 'rectangle 10,14 30,34', '-draw', 'rectangle 36,14 56,34', '-draw', 'rectangle 10,40 30,60',
         '-type', 'TrueColor', 'BMP3:' + path])


def close_buttons(path):
    """Two small cells side by side (help and close), each with its pressed look below."""
    def cell(pressed, x_mark):
        colour = DOWN if pressed else UP
        args = ['(', '-size', '20x20', 'xc:' + colour, '-fill', 'none', '-stroke', EDGE, '-draw', 'rectangle 0,0 19,19',
                '-stroke', INK, '-strokewidth', '2']
        if x_mark:
            args += ['-draw', 'line 5,5 14,14', '-draw', 'line 14,5 5,14']
        else:
            args += ['-draw', 'arc 6,4 14,11 180,360', '-draw', 'line 10,11 10,13', '-draw', 'point 10,16']
        return args + [')']
    run(['(', ] + cell(False, False) + cell(False, True) + ['+append', ')',
         '(', ] + cell(True, False) + cell(True, True) + ['+append', ')', '-append', '-type', 'TrueColor', 'BMP3:' + path])


def main(out):
    os.makedirs(out, exist_ok=True)
    p = lambda n: os.path.join(out, n + '.bmp')
    cork(p('PCCORK'))
    preview(p('PCDESIGN'))
    button(p('PCTEXTBTN'), '文章')
    button(p('PCSAVEBTN'), '保存')
    button(p('PCLOADBTN'), '開く')
    button(p('PCSAVEIMGBTN'), '画像\n保存', size=15)
    button(p('PCLATTICEBTN'), '方眼')
    button(p('PCBKCLRBTN'), '紙の色', size=15)
    button(p('PCORDERBTN'), '印刷', w=128, size=22)
    button(p('PCCANCELBTN'), '閉じる', w=128, size=22)
    button(p('PCPORTRAITBTN'), '縦', size=24)
    button(p('PCLANDSCAPEBTN'), '横', size=24)
    close_buttons(p('PCBTNS'))
    for k in range(5):
        layout_button(p('PCCLGTYPE%dBTN' % k), k)
    grid_button(p('PCCLGSTIFFBTN'), False)
    grid_button(p('PCCLGLOOSEBTN'), True)
    order_button(p('PCCLGORDER0BTN'), False)
    order_button(p('PCCLGORDER1BTN'), True)


if __name__ == '__main__':
    main(sys.argv[1])
