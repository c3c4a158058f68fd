"""Process picture of the valve-position control (VPC): a distillation column whose overhead
vapour is condensed against cooling water, the pressure loop (PC, loop 2) moving the cooling
water valve V2, and the valve-position loop (VPC, loop 1) that watches V2's opening and sets the
pressure setpoint, so the column runs at the lowest pressure the valve allows. The reboiler duty
R is the disturbance. Writes data/VPC_03.wmf.

The panel has no text of its own: every slider is named here, at its rectangle (page fractions
of the VPC panel; X() and Y() place the drawing on the same fractions of the 1824 x 1026 page).
"""

import _kit as kit
from _kit import CENTRE, INK, RIGHT, SETPOINT, SIGNAL, X, Y, name_above, signal, text

NAME = "VPC_03.wmf"

CONTROLS = (232, 232, 214)
VAPOUR = (200, 120, 90)
LIQUID = (90, 140, 200)
WATER = (70, 170, 210)
STEAM = (200, 80, 80)


def name_below(w, rect, s, size=12, colour=INK):
    kit.name_below(w, rect, s, size, colour, gap=0.003)


def trays(w, x1, x2, y1, y2, n):
    w.pen((90, 100, 110), 2)
    for k in range(n):
        y = y1 + (y2 - y1) * (k + 0.5) / n
        if k % 2:
            w.move_to(X(x1), Y(y))
            w.line_to(X(x2) - 14, Y(y))
        else:
            w.move_to(X(x1) + 14, Y(y))
            w.line_to(X(x2), Y(y))


def build():
    w = kit.page()
    # Trend strip (the chart library draws the chart), the controls, the process, the right column.
    kit.two_loop_areas(w, CONTROLS)

    # ---- titles ----
    text(w, 0.646, 0.02, "COLUMN PRESSURE MINIMISATION", 20, INK, True)
    text(w, 0.646, 0.058, "valve-position control of the condenser cooling", 14, (60, 60, 80))
    text(w, 0.71, 0.135, "MEASUREMENT SOURCE", 11, INK, True, CENTRE)

    # ---- setpoint and measurement sliders with their readouts ----
    name_below(w, (0.33, 0.01, 0.345, 0.25), "VPsp", 11, SETPOINT)
    name_below(w, (0.35, 0.01, 0.365, 0.25), "VP", 11)
    name_below(w, (0.33, 0.29, 0.345, 0.53), "Psp", 11, SETPOINT)
    name_below(w, (0.35, 0.29, 0.365, 0.53), "P", 11)
    text(w, 0.412, 0.055, "VPsp", 11, SETPOINT, True, CENTRE)
    text(w, 0.482, 0.055, "VP", 11, INK, True, CENTRE)
    text(w, 0.412, 0.22, "Psp", 11, SETPOINT, True, CENTRE)
    text(w, 0.482, 0.22, "P", 11, INK, True, CENTRE)
    text(w, 0.447, 0.012, "valve position", 11, INK, False, CENTRE)
    text(w, 0.447, 0.177, "column pressure", 11, INK, False, CENTRE)

    # ---- tunings: loop 1 (valve position) and loop 2 (pressure) ----
    for y_top, title, tf_y in ((0.375, "LOOP 1   VP by V1", 0.625), (0.715, "LOOP 2   P by V2", 0.965)):
        text(w, 0.41, y_top - 0.045, title, 12, INK, True)
        for x1, name in ((0.42, "Kc"), (0.46, "Ti"), (0.5, "Td")):
            name_above(w, (x1, y_top, x1 + 0.03, y_top + 0.18), name, 12)
        name_above(w, (0.45, tf_y, 0.505, tf_y + 0.025), "Tf", 11)

    # ---- the column ----
    cx1, cx2, top, bottom = 0.66, 0.72, 0.30, 0.84
    w.pen((40, 50, 60), 3)
    w.brush((200, 206, 214))
    w.round_rect(X(cx1), Y(top), X(cx2), Y(bottom), X(cx2 - cx1), 60)
    trays(w, cx1, cx2, top + 0.05, bottom - 0.12, 12)
    text(w, (cx1 + cx2) / 2, 0.55, "C1", 18, (20, 20, 60), True, CENTRE)

    # Feed from the left.
    w.pipe([(X(0.55), Y(0.58)), (X(cx1), Y(0.58))], 8, flow=LIQUID)
    w.arrow(X(0.645), Y(0.58), 0, 12, INK)
    text(w, 0.552, 0.545, "feed", 12)

    # Overhead vapour to the condenser, condensate to the reflux drum, reflux back.
    w.pipe([(X(0.69), Y(top)), (X(0.69), Y(0.245)), (X(0.80), Y(0.245)), (X(0.80), Y(0.275))],
           9, flow=VAPOUR)
    w.exchanger(X(0.80), Y(0.31), 30)
    text(w, 0.778, 0.292, "condenser", 12, INK, False, RIGHT)
    w.pipe([(X(0.80), Y(0.343)), (X(0.80), Y(0.395))], 7, flow=LIQUID)
    w.vessel(X(0.77), Y(0.395), X(0.06), Y(0.06))
    text(w, 0.80, 0.462, "reflux drum", 11, INK, False, CENTRE)
    w.pipe([(X(0.77), Y(0.425)), (X(0.745), Y(0.425)), (X(0.745), Y(0.33)), (X(cx2), Y(0.33))],
           6, flow=LIQUID)
    w.arrow(X(0.728), Y(0.33), 180, 11, INK)
    w.pipe([(X(0.83), Y(0.43)), (X(0.855), Y(0.43)), (X(0.855), Y(0.52))], 6, flow=LIQUID)
    w.arrow(X(0.855), Y(0.52), 90, 11, INK)
    text(w, 0.855, 0.535, "distillate", 11, INK, False, CENTRE)

    # Cooling water through V2 into the condenser.
    w.pipe([(X(0.915), Y(0.65)), (X(0.88), Y(0.65)), (X(0.88), Y(0.31)), (X(0.833), Y(0.31))],
           6, flow=WATER)
    w.arrow(X(0.838), Y(0.31), 180, 11, INK)
    w.valve(X(0.90), Y(0.65), 13)
    text(w, 0.875, 0.665, "cooling", 11, INK, False, RIGHT)
    text(w, 0.875, 0.685, "water", 11, INK, False, RIGHT)
    name_above(w, (0.923, 0.4, 0.938, 0.64), "V2", 13)

    # Reboiler and its duty R.
    w.pipe([(X(0.69), Y(bottom)), (X(0.69), Y(0.89)), (X(0.765), Y(0.89))], 7, flow=LIQUID)
    w.exchanger(X(0.79), Y(0.89), 26)
    w.pipe([(X(0.815), Y(0.89)), (X(0.84), Y(0.89)), (X(0.84), Y(0.80)), (X(cx2), Y(0.80))],
           7, flow=VAPOUR)
    w.arrow(X(0.728), Y(0.80), 180, 11, INK)
    w.pipe([(X(0.79), Y(0.96)), (X(0.79), Y(0.92))], 5, flow=STEAM)
    text(w, 0.80, 0.935, "reboiler duty", 12)
    name_above(w, (0.76, 0.55, 0.775, 0.75), "R", 13)
    w.pipe([(X(0.69), Y(0.89)), (X(0.69), Y(0.95)), (X(0.62), Y(0.95))], 6, flow=LIQUID)
    w.arrow(X(0.62), Y(0.95), 180, 11, INK)
    text(w, 0.60, 0.905, "bottoms", 11)

    # ---- instruments ----
    # Pressure loop: PT on the column top, PC moving the cooling water valve.
    w.bubble(X(0.615), Y(0.40), "PC", "2", r=22, line_to=(X(cx1), Y(0.36)))
    signal(w, [(0.615, 0.422), (0.615, 0.73), (0.90, 0.73), (0.90, 0.667)])
    text(w, 0.62, 0.735, "P by V2", 11, SIGNAL)
    # Valve-position loop: watches V2's opening, its output V1 is the pressure setpoint.
    w.bubble(X(0.605), Y(0.075), "VPC", "1", r=24, letters=14)
    signal(w, [(0.628, 0.09), (0.905, 0.09), (0.905, 0.62)])
    signal(w, [(0.568, 0.325), (0.568, 0.40), (0.593, 0.40)])
    text(w, 0.575, 0.335, "Psp", 11, SETPOINT, True)
    text(w, 0.80, 0.095, "VP = V2", 11, SIGNAL)
    name_above(w, (0.56, 0.14, 0.575, 0.32), "V1", 13)
    text(w, 0.605, 0.215, "= Psp", 11, SETPOINT, True, CENTRE)

    # ---- bottom strip and right column ----
    kit.shell_slider_names(w, 0.166)
    kit.clock_captions(w, 0.921)
    return w


if __name__ == "__main__":
    kit.save(build(), NAME)
