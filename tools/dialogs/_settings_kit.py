"""Pieces of the DMC-family SETTINGS pictures drawn to the 393 x 513 template (picture control
over 7,7 of 379 x 499; bitmap 578 x 827 pixels): the frame, the palette, lines and labels in
dialog units, and the step-response graphs beside their columns of ten fields."""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
import wmf  # noqa: E402
from make_dialogs import DialogFrame  # noqa: E402

WIDTH, HEIGHT = 578, 827
F = DialogFrame((7, 7, 379, 499), WIDTH, HEIGHT)

PAPER = (255, 255, 255)
INK = (0, 0, 0)
LIMIT = (210, 0, 0)
BAND = (255, 205, 205)
REGION = (170, 225, 170)
RAMP = (0, 0, 160)
LEADER = (170, 170, 170)
CURVE = (0, 90, 170)

# The four step-response graphs: graph box in dialog units, left edge of the field column, field
# tops. Upper row: the first output by input 1 and 2; lower row: the second output.
GRAPH_PLACES = (
    ((12, 262, 92, 410), 97, (270, 284, 298, 311, 325, 339, 353, 367, 381, 395)),
    ((144, 262, 234, 362), 239, (267, 281, 294, 308, 321, 336, 350, 364, 377, 392)),
    ((12, 418, 145, 506), 150, (369, 383, 396, 410, 423, 438, 452, 466, 479, 494)),
    ((195, 414, 296, 506), 301, (360, 374, 387, 401, 414, 428, 443, 457, 470, 484)),
)


def line(w, p, q):
    w.move_to(*F.pt(*p))
    w.line_to(*F.pt(*q))


def label(w, u, v, s, size=11, colour=INK, bold=False):
    w.label(*F.pt(u, v), s, size, colour, bold)


def graph(w, title, box, field_x, tops, response):
    """A step response: the zero line, the curve, then each numbered point with its leader to
    its field."""
    x1, y1, x2, y2 = box
    w.pen(INK, 1)
    w.brush((248, 248, 244))
    w.rect(*F.pt(x1, y1), *F.pt(x2, y2))
    label(w, x1 + 2, y1 + 1, title, 11, INK, True)
    lo, hi = min(0.0, min(response)), max(0.0, max(response))
    gx1, gy1, gx2, gy2 = x1 + 6, y1 + 14, x2 - 4, y2 - 6

    def point(i):
        return (gx1 + (i - 1) * (gx2 - gx1) / 9.0, gy2 - (response[i - 1] - lo) * (gy2 - gy1) / (hi - lo))

    w.pen(LEADER, 1, wmf.PS_DOT)
    line(w, (gx1, gy2 + lo * (gy2 - gy1) / (hi - lo)), (gx2, gy2 + lo * (gy2 - gy1) / (hi - lo)))
    w.pen(CURVE, 2)
    w.polyline(F.pts([point(i) for i in range(1, 11)]))
    for i in range(1, 11):
        u, v = point(i)
        w.pen(LEADER, 1)
        line(w, (u, v), (field_x, tops[i - 1] + 7))
        w.pen(CURVE, 1)
        w.brush(CURVE)
        w.ellipse(*F.pt(u - 1.2, v - 1.2), *F.pt(u + 1.2, v + 1.2))
        label(w, u - 3, v - 9, str(i), 9, INK)
