"""Process picture of the MLD application: a two-bed pressure-swing adsorber with its product
tank. Writes data/MLD_screen_background02.wmf.

Layout (page 1824 x 1026; the panel's controls sit on it, so everything here is placed around
their rectangles, in page fractions):
  x 0 .. 0.42          trend chart, its value column and legend (y 0.534 .. 0.85); the shell
                       sliders, LAG and LOG along the bottom (y 0.883 .. 0.988)
  x 0.325 .. 0.435,    the product tank, drawn under its T_C_SP, T_L_SP and Rate sliders
  y 0.265 .. 0.47      (0.335 .. 0.42 x 0.28 .. 0.40) and their readouts (to y 0.46)
  x 0.50 .. 0.56       bed A (end 1 at the top, y 0.30; end N at the bottom, y 0.66), under
                       the TotAds and GasTot readouts of bed A (0.517, 0.45) and (0.523, 0.48)
  x 0.665 .. 0.725     bed B likewise, under (0.682, 0.45) and (0.688, 0.48)
  x 0.605 .. 0.625     the element tags e1 (top, the feed "Exog") .. e4, between the beds
  y 0.232              the feed header under the y1 gauge (0.57 .. 0.67 x 0.215 .. 0.225),
                       down through VA1 (0.58 .. 0.605) and VB1 (0.635 .. 0.66) into the tops
  y 0.235              the vents: bed A's exhaust sideways through VA4 (0.44 .. 0.465 x 0.27 ..
                       0.323) and along the FA4 gauge (0.33 .. 0.44) to the left, bed B's
                       through VB4 (0.77 .. 0.795) along the FB4 gauge (0.81 .. 0.92) right
  y 0.69               the bottom manifolds: product through VA2 (0.47 .. 0.495) and VB2 (0.74
                       .. 0.765 x 0.665 .. 0.718)
  y 0.865              the product header along the FA2 and FB2 gauges (y 0.875 .. 0.885),
                       up at x 0.452 into the product tank
  y 0.8225             VAB (0.606 .. 0.631 x 0.805 .. 0.84) joining the two bottom ends
  y 0.9475             the purge header from the tank along under the y3 gauge (0.57 .. 0.67
                       x 0.844 .. 0.854) and up through VA3 (0.52 .. 0.545) and VB3 (0.69 ..
                       0.715 x 0.93 .. 0.965) into the bottoms
  x 0.83 .. 0.92       the plan column of bed A (x 0.84 .. 0.87) and bed B (0.88 .. 0.91),
                       y 0.49 .. 0.99, with the PO, OC and estimator switches
  x 0.92 .. 1          the right column: mode switches, clock, RESET, EXIT, Step Mode, STEP
"""

import _kit as kit
from _kit import INK, X, Y

NAME = "MLD_screen_background02.wmf"

FEED = (214, 150, 70)        # feed gas, rich in A
PRODUCT = (90, 160, 210)     # product gas, lean in A
EXHAUST = (170, 120, 170)
PURGE = (120, 190, 200)
BED = (205, 200, 170)
PACKING = (176, 166, 120)
TANK = (196, 214, 228)
NAMES = (20, 60, 130)
PLAN = (232, 234, 226)

# Bed columns: (left, right) in page fractions; top and bottom of the shells.
BEDS = {"A": (0.50, 0.56), "B": (0.665, 0.725)}
TOP, BOTTOM = 0.30, 0.66
# Tank under its three sliders and their readouts.
TANK_BOX = (0.325, 0.265, 0.435, 0.47)


def line(w, pts, colour, width=7):
    w.pipe(kit.P(*pts), width, flow=colour)


def bed(w, name):
    x1, x2 = BEDS[name]
    xm = (x1 + x2) / 2
    w.vessel(X(x1), Y(TOP), X(x2) - X(x1), Y(BOTTOM) - Y(TOP), body=BED)
    # The packing: a hatched band between the two support grids.
    w.pen(kit.shade(PACKING, -0.4), 1)
    w.brush(PACKING, style=2, hatch=5)
    w.rect(X(x1) + 5, Y(TOP + 0.04), X(x2) - 5, Y(BOTTOM - 0.04))
    for y in (TOP + 0.04, BOTTOM - 0.04):
        w.pen(INK, 2)
        w.move_to(X(x1) + 4, Y(y))
        w.line_to(X(x2) - 4, Y(y))
    kit.text(w, xm, TOP + 0.012, "BED " + name, 13, INK, True, kit.CENTRE)
    kit.text(w, x1 - 0.004, TOP + 0.035, "1", 11, NAMES, True, kit.RIGHT)
    kit.text(w, x1 - 0.004, BOTTOM - 0.05, "N", 11, NAMES, True, kit.RIGHT)


def feed(w):
    """Feed from the exogenous source (e1) to the header under the y1 gauge, down through VA1
    and VB1 into the tops of the beds."""
    xa, xb = BEDS["A"], BEDS["B"]
    line(w, [(0.615, 0.12), (0.615, 0.232)], FEED, 8)
    line(w, [(0.5925, 0.232), (0.6475, 0.232)], FEED, 8)
    line(w, [(0.5925, 0.232), (0.5925, 0.285), ((xa[0] + xa[1]) / 2, 0.285), ((xa[0] + xa[1]) / 2, TOP)], FEED)
    line(w, [(0.6475, 0.232), (0.6475, 0.285), ((xb[0] + xb[1]) / 2, 0.285), ((xb[0] + xb[1]) / 2, TOP)], FEED)
    w.arrow(X((xa[0] + xa[1]) / 2), Y(TOP) - 8, 90, 10, INK)
    w.arrow(X((xb[0] + xb[1]) / 2), Y(TOP) - 8, 90, 10, INK)
    kit.text(w, 0.628, 0.125, "feed", 11, INK)
    kit.text(w, 0.62, 0.198, "y1", 12, NAMES, True)


def exhaust(w):
    """Exhaust from end 1 sideways through VA4 and VB4 to the vents along the FA4 and FB4
    gauges."""
    a1, b2 = BEDS["A"][0], BEDS["B"][1]
    line(w, [(a1, 0.33), (0.474, 0.33), (0.474, 0.2965), (0.435, 0.2965), (0.435, 0.235), (0.335, 0.235)], EXHAUST)
    line(w, [(b2, 0.33), (0.762, 0.33), (0.762, 0.2965), (0.80, 0.2965), (0.80, 0.235), (0.915, 0.235)], EXHAUST)
    for x, d in ((0.335, 180), (0.915, 0)):
        w.arrow(X(x), Y(0.235), d, 12, INK)
    kit.text(w, 0.356, 0.208, "vent A", 11, INK)
    kit.text(w, 0.875, 0.258, "vent B", 11, INK)


def product(w):
    """Product from the bottoms through VA2 and VB2 along the FA2 and FB2 gauges to the tank."""
    xa, xb = BEDS["A"], BEDS["B"]
    ma, mb = (xa[0] + xa[1]) / 2, (xb[0] + xb[1]) / 2
    line(w, [(ma, BOTTOM), (ma, 0.69), (0.4825, 0.69), (0.4825, 0.865)], PRODUCT)
    line(w, [(mb, BOTTOM), (mb, 0.69), (0.7525, 0.69), (0.7525, 0.865)], PRODUCT)
    line(w, [(0.7525, 0.865), (0.452, 0.865), (0.452, 0.44), (TANK_BOX[2], 0.44)], PRODUCT, 8)
    w.arrow(X(TANK_BOX[2]) + 10, Y(0.44), 180, 11, INK)


def purge(w):
    """Purge gas from the tank along under the y3 gauge and up through VA3 and VB3 into the
    bottoms; VAB joins the two bottom ends."""
    xa, xb = BEDS["A"], BEDS["B"]
    la, lb = 0.5325, 0.7025
    line(w, [(0.43, TANK_BOX[3]), (0.43, 0.9475), (lb, 0.9475)], PURGE, 6)
    for x, m in ((la, (xa[0] + xa[1]) / 2), (lb, (xb[0] + xb[1]) / 2)):
        # Up into the bottom, broken where the product header crosses.
        line(w, [(x, 0.9475), (x, 0.878)], PURGE, 6)
        line(w, [(x, 0.852), (x, 0.70), (m + (0.008 if x > m else -0.008), 0.70),
                 (m + (0.008 if x > m else -0.008), BOTTOM)], PURGE, 6)
    line(w, [(la, 0.8225), (lb, 0.8225)], PURGE, 5)
    kit.text(w, 0.575, 0.795, "VAB", 11, NAMES, True)
    kit.text(w, 0.62, 0.925, "purge", 11, INK)
    kit.text(w, 0.675, 0.842, "y3", 12, NAMES, True)


def tank(w):
    x1, y1, x2, y2 = TANK_BOX
    w.tank(X(x1), Y(y1), X(x2) - X(x1), Y(y2) - Y(y1), body=TANK)
    kit.text(w, x1 + 0.004, y2 + 0.003, "product tank", 10, INK, True)
    for x, s in ((0.34, "T_C_SP"), (0.375, "T_L_SP"), (0.415, "Rate")):
        kit.text(w, x, y1 + 0.002, s, 9, INK, True, kit.CENTRE)


def element_tags(w):
    kit.text(w, 0.615, 0.392, "Ads1", 10, NAMES, True, kit.CENTRE)
    kit.text(w, 0.615, 0.492, "Ads2", 10, NAMES, True, kit.CENTRE)
    kit.text(w, 0.615, 0.592, "Dest", 10, NAMES, True, kit.CENTRE)
    kit.text(w, 0.615, 0.072, "Exog", 10, NAMES, True, kit.CENTRE)


def gauge_names(w):
    for x, y, s in ((0.37, 0.067, "FA1"), (0.742, 0.067, "FB1"), (0.43, 0.208, "FA4"),
                    (0.81, 0.857, "FB2")):
        kit.text(w, x, y, s, 11, NAMES, True, kit.RIGHT)
    # Under the FA2 gauge's left end, between the purge riser and the product line.
    kit.text(w, 0.436, 0.893, "FA2", 11, NAMES, True)
    kit.text(w, 0.812, 0.258, "FB4", 11, NAMES, True)
    for x, s in ((0.4995, "FA3"), (0.74, "FB3")):
        kit.text(w, x, 0.986, s, 9, NAMES, True, kit.CENTRE)


def columns(w):
    """The plan column of each bed and the right column."""
    w.panel_box(X(0.835), Y(0.49), X(0.918), Y(0.87), fill=PLAN)
    kit.text(w, 0.838, 0.552, "A", 11, NAMES, True)
    kit.text(w, 0.898, 0.552, "B", 11, NAMES, True)
    kit.text(w, 0.8375, 0.493, "plan", 9, INK)
    w.panel_box(X(0.92), 4, kit.W - 4, kit.H - 4, fill=kit.STRIP)
    kit.clock_captions(w, 0.926)


def build():
    w = kit.page()
    w.panel_box(4, 4, X(0.322), Y(0.878), fill=kit.STRIP)
    w.panel_box(4, Y(0.882), X(0.41), kit.H - 4, fill=kit.STRIP)
    w.panel_box(X(0.32), Y(0.528), X(0.422), Y(0.878), fill=kit.STRIP)
    kit.shell_slider_names(w, 0.225)
    kit.text(w, 0.7, 0.012, "PRESSURE-SWING ADSORBER", 17, INK, True)
    kit.text(w, 0.7, 0.045, "two beds, hybrid MLD control", 12, kit.SUBTITLE)
    columns(w)
    tank(w)
    feed(w)
    exhaust(w)
    product(w)
    purge(w)
    bed(w, "A")
    bed(w, "B")
    element_tags(w)
    gauge_names(w)
    return w


if __name__ == "__main__":
    kit.save(build(), NAME)
