"""Background of the adsorber column's property dialog (template 153, bitmap 152).

A packed column in the middle, nine cells stacked from feed end 1 at the bottom to end N at
the top, holding the Set group (parameters) and the Prop group (state). On the left the feed
line of end 1 enters at the bottom from input group 3, and the line of end N leaves at the
top towards input group 1; on the right three cell taps, each with a sampling valve, lead to
the output groups, which show the cells' values.
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import _element as el  # noqa: E402

MOVED = True
COLUMN = (208, 40, 374, 354)     # dialog units
CELLS = 9
PACKING = (196, 176, 140)


def packing(w, f):
    x1, y1, x2, y2 = COLUMN
    w.pen((150, 130, 100), 1)
    w.brush(PACKING)
    rows = 26
    for i in range(rows):
        v = y1 + 10 + i * (y2 - y1 - 20) / (rows - 1)
        shift = 5 if i % 2 else 0
        u = x1 + 6 + shift
        while u < x2 - 5:
            px, py = f.pt(u, v)
            w.ellipse(px - 3, py - 3, px + 3, py + 3)
            u += 10


def picture():
    w, f = el.start(MOVED)
    x1, y1, x2, y2 = COLUMN
    w.pen((40, 50, 60), 3)
    w.brush((222, 214, 196))
    w.round_rect(*f.pt(x1, y1), *f.pt(x2, y2), 60, 40)
    packing(w, f)
    w.pen((120, 100, 80), 1, el.wmf.PS_DASH)
    for i in range(1, CELLS):
        v = y2 - i * (y2 - y1) / CELLS
        w.move_to(*f.pt(x1 + 2, v))
        w.line_to(*f.pt(x2 - 2, v))
    el.moved_value_panels(w, f)
    w.label(*f.pt(212, 344), "end 1", 11, el.INK, True)
    w.label(*f.pt(212, 42), "end N", 11, el.INK, True)
    inlets = [el.centre(s) for s in el.INPUT_SPANS]
    outlets = [el.centre(s) for s in el.OUTPUT_SPANS]
    # Feed of end 1 at the bottom, from the left.
    el.pipe(w, f, [(134, inlets[2]), (180, inlets[2]), (180, 340), (x1, 340)])
    el.valve(w, f, 155, inlets[2], "FEED")
    el.arrow(w, f, x1 - 2, 340, 0)
    # End N at the top, to the left.
    el.pipe(w, f, [(x1, 60), (180, 60), (180, inlets[0]), (134, inlets[0])])
    el.valve(w, f, 155, inlets[0], "END N")
    # Cell taps on the right.
    for n, y in enumerate(outlets, 1):
        w.pen(el.INK, 2)
        w.move_to(*f.pt(x2, y))
        w.line_to(*f.pt(424, y))
        px, py = f.pt(399, y)
        w.pen(el.INK, 2)
        w.brush((255, 255, 255))
        w.ellipse(px - 7, py - 7, px + 7, py + 7)
        w.label(px, py + 10, "TAP", 11, el.INK, True, el.wmf.TA_CENTER | el.wmf.TA_TOP)
    return w


if __name__ == "__main__":
    here = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    picture().save(os.path.join(here, "res", "dialogs", "Element_Column.wmf"))
