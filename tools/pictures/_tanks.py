"""Pieces the three tank-network pictures (DFS, HHO, MTM) share: the page areas around the
standard frame, tanks drawn about their level sliders, element symbols under their e-buttons,
solenoid valves under their switches, and pipes in page fractions.

Everything takes page fractions, the units of the panel's rectangles, so each drawing lands
under or beside the control that belongs to it.
"""

import _kit as kit
from _kit import X, Y

PLANT = (236, 239, 233)
STRIP = (212, 215, 209)
TITLE = (20, 30, 90)
INK = (30, 34, 48)
WATER = (96, 160, 214)
LINE = (110, 120, 130)
ELEMENT = (250, 232, 210)


def areas(w):
    """Trend strip, shell-slider strip, plant area and the clock column (top right)."""
    w.panel_box(4, 4, X(0.409), Y(0.878), fill=STRIP)
    w.panel_box(4, Y(0.882), X(0.409), 1022, fill=STRIP)
    w.panel_box(X(0.411), 4, 1820, 1022, fill=PLANT)
    w.panel_box(X(0.918), 10, X(0.994), Y(0.118), fill=STRIP)
    kit.shell_slider_names(w, 0.225)
    kit.clock_captions(w, 0.905)


def title(w, x, y, name, subtitle):
    w.label(X(x), Y(y), name, 18, TITLE, True)
    w.label(X(x), Y(y + 0.035), subtitle, 13, INK)


def pipe(w, *pts, flow=WATER, width=7):
    """A pipe through points in page fractions, arrow at its end."""
    w.pipe(kit.P(*pts), width, flow=flow)
    (xa, ya), (xb, yb) = pts[-2], pts[-1]
    direction = 0 if xb > xa else 180 if xb < xa else 90 if yb > ya else -90
    w.arrow(X(xb), Y(yb), direction, 11, INK)


def tank(w, rect, name):
    """A tank body over rect (page fractions), its name on top."""
    x1, y1, x2, y2 = rect
    w.tank(X(x1), Y(y1), X(x2) - X(x1), Y(y2) - Y(y1), label=name)


def element(w, rect, name, below=True):
    """A junction or sink under its e-button: a box a little larger, its name below or beside
    (none for an empty name)."""
    x1, y1, x2, y2 = rect
    w.pen(INK, 2)
    w.brush(ELEMENT)
    w.rect(X(x1) - 4, Y(y1) - 4, X(x2) + 4, Y(y2) + 4)
    if not name:
        return
    if below:
        w.label(X((x1 + x2) / 2), Y(y2) + 6, name, 11, INK, True, kit.CENTRE)
    else:
        w.label(X(x2) + 10, Y(y1), name, 11, INK, True)


def solenoid(w, rect, name, right=False, beside=None):
    """A solenoid valve under its switch: the body where the switch sits, the coil above it,
    the name left of the coil (right of it with right=True, where a control stands left).
    beside=(x, y), page fractions: the valve stands there on its line instead, for a switch
    whose coil would hide under the control above it."""
    x1, y1, x2, y2 = rect
    cx, cy = X((x1 + x2) / 2), Y((y1 + y2) / 2)
    if beside:
        cx, cy = X(beside[0]), Y(beside[1])
    top = cy - (Y(y2) - Y(y1)) / 2
    w.valve(cx, cy, 14)
    w.pen(INK, 2)
    w.brush((200, 200, 120))
    w.rect(cx - 10, top - 24, cx + 10, top - 8)
    if right:
        w.label(cx + 16, top - 24, name, 12, INK, True)
    else:
        w.label(cx - 16, top - 24, name, 12, INK, True, kit.RIGHT)


def rotameter(w, x, y1, y2):
    """A rotameter: a tapered glass tube with its float, on a vertical pipe at x."""
    w.pen(INK, 2)
    w.brush((235, 245, 250))
    w.polygon([(X(x) - 8, Y(y2)), (X(x) + 8, Y(y2)), (X(x) + 13, Y(y1)), (X(x) - 13, Y(y1))])
    w.brush((200, 60, 60))
    w.rect(X(x) - 7, Y((y1 + y2) / 2) - 4, X(x) + 7, Y((y1 + y2) / 2) + 4)


def slider_names(w, pairs):
    """Names over level-slider pairs: (x centre, y top, text)."""
    for x, y, s in pairs:
        w.label(X(x), Y(y) - 20, s, 11, INK, True, kit.CENTRE)
