"""Process picture of the DMC application: the partitioned fractionator. Writes
data/DistCol5.wmf.

Places of the panel (page fractions) that the drawing leaves clear or labels:
  x 0.004..0.409, y 0..0.878   trend strip: chart, its value column and legend box
  x 0.325..0.41, y 0.02..0.59  dTAsp, dTA (top) and dTBsp, dTB (below) sliders, names above,
                               NO FILTER and SETTINGS under them
  x 0.42..0.86, y 0.02..0.60   the column: section A above the feed, section B below it,
                               condenser, reflux drum and reflux R on top, reboiler with its heat
                               duty Q at the bottom, feed F entering between the sections (F
                               slider at x 0.545..0.56 on the feed line); the temperature
                               difference transmitters of the two sections
  x 0.87..0.885                R (top) and Q (bottom) sliders at the right edge of the process
  x 0.435..0.60, y 0.64..0.90  tuning sliders W1, Lambda1, Lambda2, W2, M, alpha (names right)
  x 0.64..0.80, y 0.64..0.76   source and AUTO/MANUAL switches
  x 0.92..1.0                  clock, RESET, EXIT, the DMC lamps, Step Mode, STEP
  bottom left                  the shell sliders with LAG and LOG
"""

import _kit as kit
from _kit import X, Y, P

NAME = "DistCol5.wmf"
INK = kit.INK
VAPOUR = (200, 150, 140)
LIQUID = (110, 150, 200)
FEED = (150, 170, 110)
SECTION_A = (214, 222, 236)
SECTION_B = (236, 222, 206)


def column(w):
    """The column shell and its two packed sections, feed between them."""
    x1, x2 = X(0.655), X(0.715)
    w.pen(INK, 3)
    w.brush((200, 206, 214))
    w.round_rect(x1, Y(0.09), x2, Y(0.57), 60, 40)
    w.pen(INK, 1)
    w.brush(SECTION_A)
    w.rect(x1 + 6, Y(0.13), x2 - 6, Y(0.30))
    w.brush(SECTION_B)
    w.rect(x1 + 6, Y(0.36), x2 - 6, Y(0.53))
    # Packing lines, the middle one left out for the section's letter.
    for (y1, y2), name in (((0.13, 0.30), "A"), ((0.36, 0.53), "B")):
        w.pen(kit.shade(INK, 0.6), 1, kit.DASH)
        for k in (1, 2, 4, 5):
            y = Y(y1) + k * (Y(y2) - Y(y1)) / 6
            w.move_to(x1 + 6, y)
            w.line_to(x2 - 6, y)
        w.label(X(0.685), Y((y1 + y2) / 2) - 13, name, 22, INK, True, kit.CENTRE)


def overhead(w):
    """Vapour to the condenser, the reflux drum, reflux R back to the top, top product."""
    w.pipe(P((0.685, 0.09), (0.685, 0.045), (0.775, 0.045), (0.775, 0.075)), 10, flow=VAPOUR)
    w.exchanger(X(0.775), Y(0.095), 22)
    w.label(X(0.79), Y(0.055), "condenser", 13, INK)
    w.pipe(P((0.775, 0.12), (0.775, 0.14)), 8, flow=LIQUID)
    w.vessel(X(0.745), Y(0.14), X(0.06), Y(0.05), None, body=(196, 206, 220))
    w.label(X(0.775), Y(0.196), "drum", 12, INK, False, kit.CENTRE)
    # Reflux back to the top of section A.
    w.pipe(P((0.76, 0.19), (0.76, 0.225), (0.715, 0.225)), 8, flow=LIQUID)
    w.arrow(X(0.72), Y(0.225), 180, 12, INK)
    w.valve(X(0.745), Y(0.225), 13)
    w.label(X(0.735), Y(0.245), "R reflux", 14, INK, True)
    kit.signal(w, [(0.745, 0.205), (0.745, 0.18), (0.868, 0.18)])
    # Top product.
    w.pipe(P((0.805, 0.165), (0.855, 0.165)), 8, flow=LIQUID)
    w.arrow(X(0.85), Y(0.165), 0, 12, INK)
    w.label(X(0.81), Y(0.125), "top", 12, INK)
    w.label(X(0.88), Y(0.025), "R", 16, INK, True, kit.CENTRE)


def bottoms(w):
    """Reboiler with the heat duty Q, vapour back under section B, bottom product."""
    w.pipe(P((0.685, 0.57), (0.685, 0.595), (0.775, 0.595), (0.775, 0.565)), 10, flow=LIQUID)
    w.exchanger(X(0.775), Y(0.54), 22)
    w.pipe(P((0.775, 0.515), (0.775, 0.50), (0.715, 0.50)), 8, flow=VAPOUR)
    w.arrow(X(0.72), Y(0.50), 180, 12, INK)
    w.label(X(0.79), Y(0.55), "reboiler", 13, INK)
    w.label(X(0.79), Y(0.47), "Q heat duty", 14, INK, True)
    kit.signal(w, [(0.80, 0.54), (0.868, 0.54)])
    w.pipe(P((0.685, 0.595), (0.685, 0.615), (0.60, 0.615)), 8, flow=LIQUID)
    w.arrow(X(0.605), Y(0.615), 180, 12, INK)
    w.label(X(0.61), Y(0.585), "bottom", 12, INK)
    w.label(X(0.88), Y(0.465), "Q", 16, INK, True, kit.CENTRE)


def feed(w):
    """Feed F between the sections; its slider sits on the line."""
    w.pipe(P((0.43, 0.33), (0.655, 0.33)), 10, flow=FEED)
    w.arrow(X(0.645), Y(0.33), 0, 14, INK)
    w.label(X(0.52), Y(0.29), "FEED  F", 15, INK, True, kit.CENTRE)


def transmitters(w):
    """Temperature differences across each section, signals to their sliders on the left."""
    for y1, y2, tag, name in ((0.14, 0.29, "A", "dTA"), (0.37, 0.52, "B", "dTB")):
        ym = (y1 + y2) / 2
        w.pen(kit.SIGNAL, 1)
        w.move_to(X(0.655), Y(y1))
        w.line_to(X(0.625), Y(y1))
        w.line_to(X(0.625), Y(y2))
        w.line_to(X(0.655), Y(y2))
        w.bubble(X(0.605), Y(ym), "TDT", tag, r=22, letters=13)
        kit.signal(w, [(0.593, ym), (0.415, ym)])
        w.label(X(0.43), Y(ym) - 28, name, 15, INK, True)


def tunings(w):
    """Names of the tuning sliders, beside their right ends, and of the switches."""
    kit.frame(w, 0.43, 0.625, 0.637, 0.885)
    for k, s in enumerate(("W1", "Lambda1", "Lambda2", "W2", "M", "alpha")):
        kit.text(w, 0.6025, 0.645 + 0.04 * k, s, 12, INK, True)
    kit.text(w, 0.515, 0.627, "DMC TUNING", 11, kit.SUBTITLE, True, kit.CENTRE)


def build():
    w = kit.page()
    w.panel_box(4, 4, X(0.409), Y(0.878), fill=kit.STRIP)
    w.panel_box(4, Y(0.882), X(0.409), 1022, fill=kit.STRIP)
    w.panel_box(X(0.411), 4, X(0.918), 1022, fill=kit.PROCESS)
    w.panel_box(X(0.920), 4, 1820, 1022, fill=kit.STRIP)
    w.label(X(0.43), Y(0.012), "FRACTIONATOR", 22, (20, 30, 90), True)
    w.label(X(0.43), Y(0.045), "dynamic matrix control of dTA, dTB by R, Q", 14, INK)
    column(w)
    overhead(w)
    bottoms(w)
    feed(w)
    transmitters(w)
    tunings(w)
    kit.shell_slider_names(w, 0.226)
    kit.clock_captions(w, 0.925)
    for x, y, name in ((0.3425, 0.05, "dTAsp"), (0.3875, 0.05, "dTA"), (0.3425, 0.33, "dTBsp"), (0.3875, 0.33, "dTB")):
        kit.text(w, x, y - 0.03, name, 12, INK, True, kit.CENTRE)
    return w


if __name__ == "__main__":
    kit.save(build(), NAME)
