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


# The column's captions (text, dialog units, size): end N inside under the top where the wall
# runs straight, end 1 over the bottom wall right of the Prop group's caption.
ENDS = (("end N", (233, 44), 11), ("end 1", (296, 344), 11))


def caption_box(f, text, at, size):
    """Where a bold caption at `at` marks, in picture pixels, with two to spare."""
    x, y = f.pt(*at)
    return (x - 2, y - 2, x + 0.62 * size * len(text) + 2, y + size + 2)


def packing(w, f, clear):
    """The packing's pellets, left out where they would touch a caption (boxes in clear)."""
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
            if not any(px + 3 > b[0] and px - 3 < b[2] and py + 3 > b[1] and py - 3 < b[3] for b in clear):
                w.ellipse(px - 3, py - 3, px + 3, py + 3)
            u += 10


def picture():
    w, f = el.start(MOVED)
    x1, y1, x2, y2 = COLUMN
    w.pen((40, 50, 60), 3)
    w.brush((222, 214, 196))
    w.round_rect(*f.pt(x1, y1), *f.pt(x2, y2), 60, 40)
    packing(w, f, [caption_box(f, *c) for c in ENDS + el.MOVED_CAPTIONS])
    w.pen((120, 100, 80), 1, el.wmf.PS_DASH)
    for i in range(1, CELLS):
        v = y2 - i * (y2 - y1) / CELLS
        w.move_to(*f.pt(x1 + 2, v))
        w.line_to(*f.pt(x2 - 2, v))
    el.moved_value_panels(w, f)
    for text, at, size in ENDS:
        w.label(*f.pt(*at), text, size, el.INK, True)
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
