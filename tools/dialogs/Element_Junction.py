"""Background of the junction's property dialog (template 131, bitmap 148).

An H-shaped manifold: three inlet lines from the input groups on the left, each through a
valve into the left header; a cross pipe through the middle, between the Set group above and
the Prop group below; the right header feeding three outlet lines, each through a valve, to
the output groups on the right.
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import _element as el  # noqa: E402

MOVED = False
LEFT_HEADER, RIGHT_HEADER = 168, 398
CROSS_Y = 199


def picture():
    w, f = el.start(MOVED)
    el.panel(w, f, 216, 60, 339, 176, "SET", (222, 50))
    el.panel(w, f, 214, 221, 339, 346, "PROP", (222, 348))
    inlets = [el.centre(s) for s in el.INPUT_SPANS]
    outlets = [el.centre(s) for s in el.OUTPUT_SPANS]
    el.pipe(w, f, [(LEFT_HEADER, inlets[0]), (LEFT_HEADER, inlets[2])])
    el.pipe(w, f, [(RIGHT_HEADER, outlets[0]), (RIGHT_HEADER, outlets[2])])
    el.pipe(w, f, [(LEFT_HEADER, CROSS_Y), (RIGHT_HEADER, CROSS_Y)])
    for n, y in enumerate(inlets, 1):
        el.pipe(w, f, [(134, y), (LEFT_HEADER, y)])
        el.valve(w, f, 150, y, "IN %d" % n, 10)
    for n, y in enumerate(outlets, 1):
        el.pipe(w, f, [(RIGHT_HEADER, y), (424, y)])
        # Its name between the header and the output group, clear of both.
        el.valve(w, f, 413, y, "OUT %d" % n, 10)
    el.arrow(w, f, 280, CROSS_Y, 0)
    return w


if __name__ == "__main__":
    here = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    picture().save(os.path.join(here, "res", "dialogs", "Element_Junction.wmf"))
