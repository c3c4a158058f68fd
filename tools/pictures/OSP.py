"""Process picture of the OSP application: four tanks in series driven by on/off solenoid
valves. Writes data/OSP_screen_background02.wmf.

Layout (page 1824 x 1026; the panel's controls sit on it, so everything here is placed around
their rectangles, which the panel's slider table repeats):
  left, x < 0.409    trend chart, its value column and legend (left free); the shell sliders
                     along the bottom, the trend-range slider left of them (labelled here)
  x 0.415..0.915     the rig: feed through valve 1 into T1, T1 through valve 2 into T2, the open
                     pipe between T2 and T3, T3 through valve 3 into T4, T4 out through valve 4;
                     a solenoid on each valve, the flow readouts F1..F5 on their streams
  above each tank    its column: level L and setpoint Lsp sliders with their readouts
  under each valve   its column: valve slider X with its readout, the solenoid switch under it
  bottom strip       source switch, AUTO/MANUAL, NO FILTER; the controller selector PID1..PID4,
                     DMC, New, Constrained, Settings (drawn by the panel)
  right column       clock, RESET, EXIT, Step Mode, STEP (drawn by the panel)
"""

import _kit as kit
from _kit import X, Y

NAME = "OSP_screen_background02.wmf"

PLANT = (236, 239, 233)
STRIP = (212, 215, 209)
COLUMN = (224, 228, 236)
INK = (30, 34, 48)
TITLE = (20, 30, 90)
WATER = (96, 160, 214)
SOLENOID = (250, 236, 160)

# ---- the geometry the panel repeats (page fractions) ---------------------------------------
TANK_X = (0.495, 0.605, 0.715, 0.825)   # tank centres: the L / Lsp slider columns
VALVE_X = (0.455, 0.55, 0.77, 0.88)      # valve centres: the X slider / solenoid columns
TANK_HALF = 0.03
TANK_TOP, TANK_BOTTOM = 0.34, 0.54
FEED_Y = 0.30                           # feed line and the risers' tops
DRAIN_Y = 0.585                         # outlet row under the tanks, valves 2..4 on it
PIPE_Y = 0.515                          # the open pipe between T2 and T3
LEVEL_ROWS = (0.07, 0.22)               # L and Lsp sliders, readouts under them
VALVE_ROWS = (0.635, 0.78)              # X sliders; solenoid switch under them
# The flow readouts F1..F5 (x1, y1, x2, y2), each on its stream.
FLOW_READOUTS = ((0.418, 0.33, 0.458, 0.36), (0.528, 0.42, 0.558, 0.45), (0.645, 0.455, 0.675, 0.485),
                 (0.748, 0.42, 0.778, 0.45), (0.86, 0.50, 0.89, 0.53))


def tanks(w):
    """The tanks, each named half-way down its body, clear of the riser entering at the top."""
    for k, xc in enumerate(TANK_X):
        x1 = X(xc - TANK_HALF)
        w.tank(x1, Y(TANK_TOP), X(2 * TANK_HALF), Y(TANK_BOTTOM) - Y(TANK_TOP))
        w.label(X(xc), Y((TANK_TOP + TANK_BOTTOM) / 2) - 8, f"T{k + 1}", 14, (20, 20, 40), True, kit.CENTRE)


def solenoid_valve(w, x, y, name, left=False):
    """A valve on a horizontal line with its solenoid actuator (a boxed S) on top; its name
    under the line right of it, or left of the actuator (left=True) where the valve's slider
    column starts close under the line."""
    w.valve(X(x), Y(y), 13)
    w.pen(INK, 2)
    w.brush(SOLENOID)
    w.rect(X(x) - 12, Y(y) - 46, X(x) + 12, Y(y) - 22)
    w.label(X(x), Y(y) - 43, "S", 14, INK, True, kit.CENTRE)
    if left:
        w.label(X(x) - 16, Y(y) - 40, name, 13, INK, True, kit.RIGHT)
    else:
        w.label(X(x) + 16, Y(y) + 10, name, 13, INK, True)


def streams(w):
    t1, t2, t3, t4 = TANK_X
    v1, v2, v3, v4 = VALVE_X
    # Feed through valve 1 into the top of T1.
    w.pipe([(X(0.415), Y(FEED_Y)), (X(t1), Y(FEED_Y)), (X(t1), Y(TANK_TOP) + 4)], 7, flow=WATER)
    w.arrow(X(t1), Y(TANK_TOP) - 8, 90, 11, INK)
    w.label(X(0.417), Y(FEED_Y) - 40, "feed", 12, INK)
    # T1 through valve 2, up the riser into the top of T2; T3 through valve 3 into T4.
    for src, valve, dst in ((t1, v2, t2), (t3, v3, t4)):
        riser = valve + 0.012
        w.pipe([(X(src), Y(TANK_BOTTOM)), (X(src), Y(DRAIN_Y)), (X(riser), Y(DRAIN_Y)),
                (X(riser), Y(FEED_Y)), (X(dst), Y(FEED_Y)), (X(dst), Y(TANK_TOP) + 4)], 7, flow=WATER)
        w.arrow(X(dst), Y(TANK_TOP) - 8, 90, 11, INK)
    # The open pipe between T2 and T3, either way.
    w.pipe([(X(t2 + TANK_HALF), Y(PIPE_Y)), (X(t3 - TANK_HALF), Y(PIPE_Y))], 7, flow=WATER)
    w.arrow(X(t3 - TANK_HALF) - 14, Y(PIPE_Y), 0, 9, INK)
    w.arrow(X(t2 + TANK_HALF) + 14, Y(PIPE_Y), 180, 9, INK)
    w.label(X((t2 + t3) / 2), Y(PIPE_Y) + 12, "open pipe", 11, INK, False, kit.CENTRE)
    # T4 out through valve 4.
    w.pipe([(X(t4), Y(TANK_BOTTOM)), (X(t4), Y(DRAIN_Y)), (X(0.91), Y(DRAIN_Y))], 7, flow=WATER)
    w.arrow(X(0.90), Y(DRAIN_Y), 0, 11, INK)
    # Valves with their solenoids on the streams.
    solenoid_valve(w, v1, FEED_Y, "V1")
    for k, v in enumerate((v2, v3, v4)):
        solenoid_valve(w, v, DRAIN_Y, f"V{k + 2}", left=True)
    # Captions of the flow readouts, each on its stream.
    for k, (x1, y1, _, _) in enumerate(FLOW_READOUTS):
        w.label(X(x1), Y(y1) - 16, f"F{k + 1}", 11, INK, True)


def columns(w):
    """The frames of the per-tank and per-valve slider columns with their captions."""
    for k, xc in enumerate(TANK_X):
        kit.frame(w, xc - 0.05, LEVEL_ROWS[0] - 0.03, xc + 0.05, LEVEL_ROWS[1] + 0.04, COLUMN)
        w.label(X(xc - 0.02), Y(LEVEL_ROWS[0]) - 24, f"L{k + 1}", 12, INK, True, kit.CENTRE)
        w.label(X(xc + 0.02), Y(LEVEL_ROWS[0]) - 24, f"L{k + 1}sp", 12, kit.SETPOINT, True, kit.CENTRE)
    for k, xv in enumerate(VALVE_X):
        # The first column's frame stops at the plant area's edge.
        kit.frame(w, max(xv - 0.045, 0.413), VALVE_ROWS[0] - 0.03, xv + 0.035, VALVE_ROWS[1] + 0.09, COLUMN)
        w.label(X(xv - 0.02), Y(VALVE_ROWS[0]) - 24, f"X{k + 1}", 12, INK, True, kit.CENTRE)


def build():
    w = kit.page()
    w.panel_box(4, 4, X(0.409), Y(0.878), fill=STRIP)
    w.panel_box(4, Y(0.882), X(0.409), 1022, fill=STRIP)
    w.panel_box(X(0.411), 4, X(0.916), Y(0.878), fill=PLANT)
    w.panel_box(X(0.411), Y(0.882), X(0.916), 1022, fill=STRIP)
    w.panel_box(X(0.918), 4, 1820, 1022, fill=STRIP)
    kit.shell_slider_names(w, 0.225)
    w.label(X(0.005), Y(0.892), "RANGE", 12, INK, True)
    kit.clock_captions(w, 0.925)

    w.label(X(0.415), Y(0.005), "OPTIMAL SCHEDULING", 16, TITLE, True)
    columns(w)
    tanks(w)
    streams(w)
    return w


if __name__ == "__main__":
    kit.save(build(), NAME)
