"""Process picture of the operator-training plant (SCD): the feed through flow element F1 and
transfer valve V1 into tank 1 (level L1), with cold water through V5 and the heating coil on
steam valve V2; tank 1 drains through V11 into tank 2 (L2); the pump takes from tank 2 and,
through V13, from tank 3 (L3), and returns through exchanger E-12 (T12, valve VT12), valve V3
and flow element F3 to the feed; on the right the hot-water circuit with its vessel (T14),
electric heater on V4, temperatures T30 and T31 and the cooler on VT31; the steam header
with T19 and T20. Writes data/SCD_04.wmf.

The panel puts a readout over the picture for every tag but VT12 at fixed page fractions;
X() and Y() place the drawing on the same fractions of the 1824 x 1026 page, so every readout
sits on its equipment:
  F1, F1sp (0.685, 0.16)   V1 (0.677, 0.245)   T2 (0.765, 0.165)   V2 (0.745, 0.245)
  F3, F3sp (0.463, 0.167)  V3 (0.458, 0.242)   V5 (0.597, 0.242)   Fss (0.78, 0.395)
  L1, L1sp (0.72, 0.5)     T11 (0.715, 0.61)   V11 (0.645, 0.71)   L2, L2sp (0.725, 0.92)
  L3, L3sp (0.435, 0.77)   T12, T12sp (0.505, 0.745)               V13 (0.5, 0.94)
  T14, T14sp (0.852, 0.805)  V4 (0.96, 0.525)  T30 (0.955, 0.43)   T31, T31sp (0.965, 0.61)
  VT31 (0.86, 0.687)       T19, T19sp (0.775, 0.05)                T20 (0.955, 0.07)
  faceplate (0.414..0.66, 0.006..0.133), loop buttons x 0.435..0.445, y 0.27..0.72 (loops 0..17)
"""

import _kit as kit
from _kit import INK, P, X, Y, flow_element, signal

NAME = "SCD_04.wmf"

WATER = (70, 140, 210)
HOT = (210, 90, 70)
STEAM = (200, 200, 215)
COLD = (120, 190, 230)

# What each loop button calls up: measurement -> output.
LOOPS = ["F1 > V1", "F3 > V3", "L1 > V11", "L2 > V3", "L3 > V13", "T14 > V4", "T31 > VT31",
         "T12 > VT12", "T12 > V2", "T31 > V4", "L1 > V1", "L2 > V13", "L3 > V3", "L2 > V1",
         "L1 > F1sp", "L2 > F1sp", "L2 > F3sp", "L3 > F3sp"]


def tank(w, x1, y1, x2, y2, name):
    w.tank(X(x1), Y(y1), X(x2) - X(x1), Y(y2) - Y(y1))
    w.label(X(x1) + 8, Y(y1) + 6, name, 14, INK, True)


def build():
    w = kit.page()
    # Trend strip (the chart library draws the chart) and the plant area.
    kit.multi_loop_areas(w)
    # Faceplate area and the loop legend beside the buttons.
    w.pen((150, 150, 140), 1)
    w.brush((244, 240, 230))
    w.rect(X(0.411), Y(0.011), X(0.664), Y(0.138))
    w.label(X(0.415), Y(0.245), "LOOP", 11, INK, True)
    for k, name in enumerate(LOOPS):
        w.label(X(0.448), Y(0.275 + 0.025 * k), name, 11, INK)
    w.label(X(0.55), Y(0.435), "TRAINING PLANT", 18, INK, True)
    w.label(X(0.55), Y(0.47), "operator station", 12, (60, 60, 80))

    # ---- tanks ----
    tank(w, 0.66, 0.36, 0.775, 0.58, "TANK 1")
    tank(w, 0.66, 0.78, 0.805, 0.985, "TANK 2")
    tank(w, 0.418, 0.745, 0.488, 0.88, "TANK 3")

    # ---- feed: flow element F1, transfer valve V1, into tank 1 ----
    w.pipe(P((0.72, 0.125), (0.72, 0.36)), 9, flow=WATER)
    w.label(X(0.727), Y(0.118), "FEED", 11, INK, True)
    flow_element(w, 0.72, 0.215)
    w.valve(X(0.72), Y(0.29), 12, vertical=True)
    w.bubble(X(0.745), Y(0.175), "TT", "2", r=13, line_to=(X(0.72), Y(0.175)))
    w.bubble(X(0.80), Y(0.36), "FIC", "0", r=17)
    signal(w, [(0.72, 0.215), (0.80, 0.215), (0.80, 0.343)])
    signal(w, [(0.783, 0.345), (0.70, 0.345), (0.70, 0.29), (0.701, 0.29)])
    w.label(X(0.779), Y(0.42), "flow demand", 10, INK)

    # ---- cold water through V5, steam coil through V2 ----
    w.pipe(P((0.63, 0.20), (0.63, 0.33), (0.675, 0.33), (0.675, 0.36)), 7, flow=COLD)
    w.label(X(0.615), Y(0.17), "CW", 11, INK, True)
    w.valve(X(0.63), Y(0.285), 11, vertical=True)
    w.pipe(P((0.79, 0.10), (0.79, 0.33), (0.765, 0.33), (0.765, 0.45)), 7, flow=STEAM)
    w.valve(X(0.79), Y(0.285), 11, vertical=True)
    w.pen(HOT, 3)
    w.polyline(P((0.765, 0.45), (0.70, 0.45), (0.70, 0.47), (0.765, 0.47), (0.765, 0.49), (0.70, 0.49)))

    # ---- steam header: T19, T20 ----
    w.pipe(P((0.79, 0.10), (0.995, 0.10)), 9, flow=STEAM)
    w.label(X(0.86), Y(0.11), "STEAM", 11, INK, True)
    w.bubble(X(0.82), Y(0.06), "TT", "19", r=14, line_to=(X(0.82), Y(0.10)))
    w.bubble(X(0.94), Y(0.06), "TT", "20", r=14, line_to=(X(0.94), Y(0.10)))

    # ---- tank 1 to tank 2 through V11 ----
    w.pipe(P((0.69, 0.58), (0.69, 0.78)), 8, flow=WATER)
    w.valve(X(0.69), Y(0.72), 12, vertical=True)
    w.bubble(X(0.765), Y(0.62), "TT", "11", r=14, line_to=(X(0.69), Y(0.62)))

    # ---- pump: from tank 2 and, through V13, tank 3; back through E-12, V3, F3 ----
    w.pipe(P((0.453, 0.88), (0.453, 0.915), (0.66, 0.915)), 8, flow=WATER)
    w.valve(X(0.515), Y(0.915), 12)
    w.pump(X(0.58), Y(0.865), 18)
    w.pipe(P((0.58, 0.915), (0.58, 0.885)), 8, flow=WATER)
    w.pipe(P((0.58, 0.845), (0.58, 0.82), (0.50, 0.82), (0.50, 0.14), (0.72, 0.14)), 8, flow=WATER)
    w.exchanger(X(0.50), Y(0.68), 22)
    w.label(X(0.513), Y(0.64), "E-12", 11, INK, True)
    w.pipe(P((0.56, 0.60), (0.56, 0.68), (0.516, 0.68)), 5, flow=STEAM)
    w.valve(X(0.56), Y(0.62), 9, vertical=True)
    w.label(X(0.567), Y(0.605), "VT12", 10, INK)
    w.bubble(X(0.565), Y(0.765), "TT", "12", r=14, line_to=(X(0.50), Y(0.765)))
    w.valve(X(0.50), Y(0.29), 12, vertical=True)
    flow_element(w, 0.50, 0.215)
    w.label(X(0.52), Y(0.145), "RECYCLE", 11, INK, True)

    # ---- hot-water circuit: vessel (T14), heater on V4, T30, T31, cooler on VT31 ----
    w.vessel(X(0.84), Y(0.74), X(0.93) - X(0.84), Y(0.90) - Y(0.74))
    w.label(X(0.885), Y(0.75), "HW VESSEL", 11, INK, True, kit.CENTRE)
    w.pipe(P((0.93, 0.80), (0.945, 0.80), (0.945, 0.40), (0.83, 0.40), (0.83, 0.66), (0.875, 0.66),
             (0.875, 0.74)), 8, flow=HOT)
    # Electric heater element, switched on and off by V4's time-proportioned output.
    w.pen(INK, 2)
    w.brush((250, 220, 120))
    w.rect(X(0.935), Y(0.515), X(0.955), Y(0.555))
    w.pen(HOT, 2)
    w.polyline(P((0.938, 0.52), (0.952, 0.528), (0.938, 0.536), (0.952, 0.544), (0.938, 0.552)))
    w.label(X(0.91), Y(0.525), "EH", 11, INK, True)
    w.bubble(X(0.93), Y(0.44), "TT", "30", r=13, line_to=(X(0.945), Y(0.44)))
    w.bubble(X(0.93), Y(0.625), "TT", "31", r=13, line_to=(X(0.945), Y(0.625)))
    w.exchanger(X(0.83), Y(0.53), 20)
    w.label(X(0.845), Y(0.555), "cooler", 10, INK)
    w.valve(X(0.855), Y(0.66), 10)
    w.bubble(X(0.905), Y(0.86), "TT", "14", r=13)
    w.label(X(0.958), Y(0.41), "HOT WATER", 10, INK, True)
    # The clock stands at the top of the process area.
    kit.text(w, 0.721, 0.05, "t", 13, INK, True, kit.RIGHT)
    kit.text(w, 0.721, 0.086, "run", 12, INK, True, kit.RIGHT)
    return w


if __name__ == "__main__":
    kit.save(build(), NAME)
