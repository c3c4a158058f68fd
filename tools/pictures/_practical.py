"""What the three step-response practicals' pictures share: the strips around the trend chart,
the shell sliders and clock, and the captions of the PID tuning groups and DMC sliders."""

import _kit as kit
from _kit import X, Y

PLANT = (236, 239, 233)
STRIP = (212, 215, 209)
TUNING = (222, 226, 236)
TITLE = (20, 30, 90)
INK = kit.INK


def frame(title, subtitle, clock_x=0.905):
    w = kit.page()
    w.panel_box(4, 4, X(0.409), Y(0.878), fill=STRIP)
    w.panel_box(4, Y(0.882), X(0.409), 1022, fill=STRIP)
    w.panel_box(X(0.411), 4, 1820, 1022, fill=PLANT)
    kit.shell_slider_names(w, 0.225)
    kit.clock_captions(w, clock_x)
    w.label(X(0.52), Y(0.02), title, 18, TITLE, True)
    w.label(X(0.52), Y(0.055), subtitle, 13, INK)
    return w


def pid_group(w, x, y, title, x1=None, x2=None, title_right=False):
    """Captions of a PID tuning group whose sliders start at (x, y), page fractions, on a box
    from x1 to x2 (0.045 left of the sliders to 0.11 right of them by default); the title
    stands at the box's left, or at its right with title_right."""
    x1 = x - 0.045 if x1 is None else x1
    x2 = x + 0.11 if x2 is None else x2
    w.panel_box(X(x1), Y(y - 0.045), X(x2), Y(y + 0.255), fill=TUNING)
    if title_right:
        w.label(X(x2 - 0.005), Y(y - 0.043), title, 11, TITLE, True, kit.RIGHT)
    else:
        w.label(X(x1 + 0.005), Y(y - 0.043), title, 11, TITLE, True)
    for dx, s in ((0.006, "Kc"), (0.046, "Ti s"), (0.086, "Td s")):
        w.label(X(x + dx), Y(y - 0.03), s, 10, INK, True, kit.CENTRE)
    w.label(X(x1 + 0.005), Y(y + 0.222), "Tf", 10, INK, True)


def dmc_captions(w, x, y0, names, step=0.04):
    """Names right of the DMC tuning sliders (x their right end, rows from y0)."""
    for i, s in enumerate(names):
        w.label(X(x + 0.004), Y(y0 + i * step) + 4, s, 11, INK, True)
