"""Drawing kit shared by the process pictures: page coordinates, palette, labels, signal lines
and the symbols more than one picture draws.

A panel places its controls at fractions of its page; a picture is drawn on the 1824 x 1026
logical page, so X() and Y() turn a page fraction into logical units and every helper taking
fractions places its drawing on the same spot as the control it belongs to.

    import _kit as kit
    w = kit.page()                                 # a Wmf with the page background
    kit.text(w, 0.55, 0.02, "TITLE", 20, bold=True)
    kit.signal(w, [(0.60, 0.40), (0.60, 0.70)])    # dashed instrument line, page fractions
    kit.save(w, "NAME.wmf")                        # into data/

Each picture script defines NAME (its file in data/) and build() (the Wmf); make_pictures.py
writes or checks them all. Modules starting with "_" are not pictures.
"""

import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.dirname(HERE))
import wmf  # noqa: E402

W, H = 1824, 1026

# ---- palette -----------------------------------------------------------------------------
BACK = (226, 228, 222)       # page behind everything
STRIP = (210, 212, 206)      # trend strip, shell sliders, clock column
PROCESS = (236, 238, 232)    # process area
INK = (25, 30, 45)
SIGNAL = (90, 90, 90)        # instrument signal lines
SETPOINT = (170, 30, 30)
SUBTITLE = (60, 60, 80)
LOGIC = (250, 250, 232)      # computing blocks of a control scheme
FRAME = (244, 244, 236)      # flat frame around a group of controls

# ---- text alignment ------------------------------------------------------------------------
LEFT = wmf.TA_LEFT | wmf.TA_TOP
CENTRE = wmf.TA_CENTER | wmf.TA_TOP
RIGHT = wmf.TA_RIGHT | wmf.TA_TOP
# ---- pen styles ------------------------------------------------------------------------------
DASH, DOT = wmf.PS_DASH, wmf.PS_DOT
shade = wmf.shade


# ---- coordinates ---------------------------------------------------------------------------
def X(f):
    """Page fraction across -> logical units."""
    return f * W


def Y(f):
    """Page fraction down -> logical units."""
    return f * H


def P(*pts):
    """Points given in page fractions -> logical points."""
    return [(X(x), Y(y)) for x, y in pts]


# ---- page and file -------------------------------------------------------------------------
def page(background=BACK):
    w = wmf.Wmf(W, H)
    w.background(background)
    return w


def data_path(name):
    return os.path.join(os.path.dirname(os.path.dirname(HERE)), "data", name)


def save(w, name):
    w.save(data_path(name))


# ---- labels ----------------------------------------------------------------------------------
def text(w, x, y, s, size=12, colour=INK, bold=False, align=LEFT):
    """A label at page fractions (x, y)."""
    w.label(X(x), Y(y), s, size, colour, bold, align)


def name_above(w, rect, s, size=12, colour=INK, gap=0.02):
    """A slider's name centred over its rectangle (x1, y1, x2, y2), in page fractions."""
    x1, y1, x2, _ = rect
    text(w, (x1 + x2) / 2, y1 - gap, s, size, colour, True, CENTRE)


def name_below(w, rect, s, size=12, colour=INK, gap=0.002):
    """A slider's name centred under its rectangle."""
    x1, _, x2, y2 = rect
    text(w, (x1 + x2) / 2, y2 + gap, s, size, colour, True, CENTRE)


def shell_slider_names(w, right, colour=INK):
    """Names of the shell sliders along the bottom strip, right-aligned at `right`."""
    for i, s in enumerate(("SPAN s", "SPEED", "LOG s", "STEP s")):
        text(w, right, 0.888 + i * 0.025, s, 12, colour, True, RIGHT)


def clock_captions(w, x, colour=INK):
    """Captions of the clock readouts at the top of the right column."""
    text(w, x, 0.05, "t", 13, colour, True)
    text(w, x, 0.086, "run", 12, colour, True)


# ---- areas -----------------------------------------------------------------------------------
def box(w, x1, y1, x2, y2, fill, title=None):
    """A recessed panel area at page fractions."""
    w.panel_box(X(x1), Y(y1), X(x2), Y(y2), fill=fill, title=title)


def frame(w, x1, y1, x2, y2, fill=FRAME, outline=(120, 124, 130)):
    """A flat box that frames a group of panel controls, at page fractions."""
    w.pen(outline, 1)
    w.brush(fill)
    w.rect(X(x1), Y(y1), X(x2), Y(y2))


def two_loop_areas(w, controls):
    """The areas of the two-loop panels: trend strip, controls, process, right column and the
    strip of the shell sliders."""
    w.panel_box(4, 4, X(0.322), Y(0.878), fill=STRIP)
    w.panel_box(X(0.324), 4, X(0.538), H - 4, fill=controls)
    w.panel_box(X(0.541), 4, X(0.918), H - 4, fill=PROCESS)
    w.panel_box(X(0.920), 4, W - 4, H - 4, fill=STRIP)
    w.panel_box(4, Y(0.882), X(0.322), H - 4, fill=STRIP)


def multi_loop_areas(w):
    """The areas of the multi-loop panels: trend strip and process area."""
    w.panel_box(4, 4, X(0.409), H - 4, fill=STRIP)
    w.panel_box(X(0.411), 4, W - 4, H - 4, fill=PROCESS)


# ---- signal lines and symbols ----------------------------------------------------------------
def dashed(w, pts, colour=SIGNAL, width=1):
    """A dashed instrument signal line through logical points."""
    w.pen(colour, width, DASH)
    w.polyline(pts)


def signal(w, pts, colour=SIGNAL, width=1):
    """A dashed instrument signal line through points in page fractions."""
    dashed(w, P(*pts), colour, width)


def block(w, x, y, s, r=0.011):
    """A computing block of a control scheme: a square with its function, at page fractions."""
    w.pen(INK, 2)
    w.brush(LOGIC)
    w.rect(X(x - r), Y(y) - X(r), X(x + r), Y(y) + X(r))
    w.label(X(x), Y(y) - 9, s, 15, INK, True, CENTRE)


def flow_element(w, x, y, vertical=True, half=12):
    """Orifice plate: a short bar across the line, at page fractions."""
    w.pen(INK, 3)
    if vertical:
        w.move_to(X(x) - half, Y(y))
        w.line_to(X(x) + half, Y(y))
    else:
        w.move_to(X(x), Y(y) - half)
        w.line_to(X(x), Y(y) + half)


def firebox(w, x1, y1, x2, y2, lining):
    """A fired box: a refractory wall around its lining, at page fractions."""
    w.pen(INK, 3)
    w.brush((200, 120, 90))
    w.rect(X(x1), Y(y1), X(x2), Y(y2))
    w.brush(lining)
    w.rect(X(x1) + 10, Y(y1) + 10, X(x2) - 10, Y(y2) - 10)


def fan(w, x, y, r=24, blade_pen=False):
    """A fan: a casing with four blades, at page fractions. blade_pen selects the pen once
    more before the blades, which the boiler picture's metafile has always carried."""
    w.pen(INK, 2)
    w.brush((210, 215, 225))
    w.ellipse(X(x) - r, Y(y) - r, X(x) + r, Y(y) + r)
    if blade_pen:
        w.pen(INK, 2)
    for dx, dy in ((1, 0), (0, 1), (-1, 0), (0, -1)):
        w.move_to(X(x), Y(y))
        w.line_to(X(x) + dx * r * 0.8 - dy * r * 0.35, Y(y) + dy * r * 0.8 + dx * r * 0.35)
