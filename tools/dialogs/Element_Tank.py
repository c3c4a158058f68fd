"""Background of the tank's property dialog (template 132, bitmap 150).

A vessel in the middle holding the Set group (upper) and the Prop group (lower), drawn empty:
the window shows the level as a number, and a drawn one would show the same for every tank;
three inlet lines from the input groups on the left, each through a
valve into a collector that runs down and enters the vessel at the bottom; three outlet lines
from the vessel's right wall, each through a valve, to the output groups on the right.
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import _element as el  # noqa: E402

MOVED = True
VESSEL = (208, 44, 374, 352)     # dialog units
COLLECTOR_X, ENTRY_Y = 180, 361


def picture():
    w, f = el.start(MOVED)
    x1, y1, x2, y2 = VESSEL
    w.pen((40, 50, 60), 3)
    w.brush((214, 220, 228))
    w.rect(*f.pt(x1, y1), *f.pt(x2, y2))
    el.moved_value_panels(w, f)
    inlets = [el.centre(s) for s in el.INPUT_SPANS]
    outlets = [el.centre(s) for s in el.OUTPUT_SPANS]
    el.pipe(w, f, [(COLLECTOR_X, inlets[0]), (COLLECTOR_X, ENTRY_Y), (290, ENTRY_Y), (290, y2)])
    for n, y in enumerate(inlets, 1):
        el.pipe(w, f, [(134, y), (COLLECTOR_X, y)])
        el.valve(w, f, 155, y, "IN %d" % n)
    el.arrow(w, f, 290, y2 + 1, 270)
    for n, y in enumerate(outlets, 1):
        el.pipe(w, f, [(x2, y), (424, y)])
        el.valve(w, f, 399, y, "OUT %d" % n)
    return w


if __name__ == "__main__":
    here = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    picture().save(os.path.join(here, "res", "dialogs", "Element_Tank.wmf"))
