"""Shared pieces of the element property dialogs' pictures (bitmaps 148, 150 and 152).

All three are 831 x 642 pixels shown by a picture control of 554 x 395 dialog units (at 3,3
in the junction's template 131, at 3,5 in the tank's 132 and the column's 153), so one unit
is 1.5 pixels across and 1.625 down. Every template has the same row groups: three input
streams down the left (value fields end at x 131), three output streams down the right (show
boxes from x 426), the Set group in the middle above the Prop group. Each picture puts a light
panel under each group and draws its equipment between them.
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
import wmf  # noqa: E402
from make_dialogs import DialogFrame  # noqa: E402

WIDTH, HEIGHT = 831, 642

PAPER = (236, 238, 230)
PANEL = (250, 250, 244)
INK = (30, 30, 40)
STEEL = (110, 120, 130)
CAPTION = (40, 40, 90)

# Vertical spans of the stream groups (dialog units, top of row 1 to bottom of row 8).
INPUT_SPANS = [(11, 134), (146, 259), (270, 384)]
OUTPUT_SPANS = [(14, 130), (146, 262), (271, 387)]
LEFT_PANEL = (2, 130)        # x span of the input groups
RIGHT_PANEL = (424, 553)     # x span of the output groups


def frame(moved):
    """The dialog-unit frame of the picture control: template 131, or 132/153 (moved)."""
    return DialogFrame((3, 5 if moved else 3, 554, 395), WIDTH, HEIGHT)


def centre(span):
    return (span[0] + span[1]) / 2


def panel(w, f, x1, y1, x2, y2, title=None, title_at=None):
    w.pen(wmf.shade(PANEL, -0.3), 1)
    w.brush(PANEL)
    w.rect(*f.pt(x1, y1), *f.pt(x2, y2))
    if title:
        tx, ty = title_at if title_at else (x1 + 2, y1 - 9)
        w.label(*f.pt(tx, ty), title, 12, CAPTION, True)


def stream_panels(w, f):
    for n, span in enumerate(INPUT_SPANS, 1):
        panel(w, f, LEFT_PANEL[0], span[0], LEFT_PANEL[1] + 3, span[1])
    for n, span in enumerate(OUTPUT_SPANS, 1):
        panel(w, f, RIGHT_PANEL[0], span[0], RIGHT_PANEL[1], span[1])


def pipe(w, f, points, flow=None):
    w.pipe(f.pts(points), width=6, colour=STEEL, flow=flow)


def valve(w, f, u, v, text=None, size=11):
    x, y = f.pt(u, v)
    w.valve(x, y, size=8)
    if text:
        w.label(x, y + 12, text, size, INK, True, wmf.TA_CENTER | wmf.TA_TOP)


def arrow(w, f, u, v, direction):
    w.arrow(*f.pt(u, v), direction, 10, INK)


def start(moved):
    """A new picture with its frame and the panels under the stream groups."""
    f = frame(moved)
    w = wmf.Wmf(WIDTH, HEIGHT)
    w.background(PAPER)
    stream_panels(w, f)
    return w, f


# The captions of the moved Set and Prop groups: text, place (dialog units), size.
MOVED_CAPTIONS = (("SET", (231, 82), 12), ("PROP", (232, 333), 12))


def moved_value_panels(w, f):
    """Panels under the Set and Prop groups where templates 132 and 153 move them."""
    (set_text, set_at, set_size), (prop_text, prop_at, prop_size) = MOVED_CAPTIONS
    panel(w, f, 229, 92, 351, 208)
    w.label(*f.pt(*set_at), set_text, set_size, CAPTION, True)
    panel(w, f, 228, 209, 351, 331)
    w.label(*f.pt(*prop_at), prop_text, prop_size, CAPTION, True)
