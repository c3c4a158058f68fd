"""Process picture of the STR practical: two tanks, valves V1 and V2 feeding them, the
disturbance valve V3, level transmitters L1 and L2. Writes data/STR_Tanks.wmf.

Places (page fractions): L1sp, L1 sliders x .42/.46, y .03..22 beside tank 1 and L2sp, L2 at
y .30..49 beside tank 2; V3 slider at x .53, y .30..48; NO FILTER and SETTINGS x .58..64; the
source and AUTO/MANUAL switches x .67..83, y .40..51; the selector x .87..97, y .38..58; PID
groups at (.66, .11) and (.80, .11) with RESET and EXIT above; V1 and V2 sliders x .44/.49,
y .62..84; the DMC sliders x .60..72, y .62..85; lamps and Step Mode, STEP bottom right.
"""

import _kit as kit
import _practical as pr
from _kit import X, Y, P

NAME = "STR_Tanks.wmf"
WATER = (96, 160, 214)


def tanks(w):
    w.tank(X(0.50), Y(0.08), X(0.09), Y(0.15), "T1")
    w.bubble(X(0.485), Y(0.17), "LT", "L1", line_to=(X(0.50), Y(0.17)))
    w.pipe(P((0.59, 0.20), (0.62, 0.20), (0.62, 0.30)), 7, flow=WATER)
    w.tank(X(0.58), Y(0.30), X(0.09), Y(0.15), "T2")
    w.bubble(X(0.565), Y(0.40), "LT", "L2", line_to=(X(0.58), Y(0.40)))


def valves(w):
    w.pipe(P((0.455, 0.595), (0.455, 0.56), (0.545, 0.56), (0.545, 0.23)), 7, flow=WATER)
    w.valve(X(0.455), Y(0.58), 12, vertical=True)
    w.label(X(0.44), Y(0.535), "V1", 14, kit.INK, True)
    w.pipe(P((0.505, 0.595), (0.505, 0.575), (0.655, 0.575), (0.655, 0.45)), 7, flow=WATER)
    w.valve(X(0.505), Y(0.59), 12, vertical=True)
    w.label(X(0.515), Y(0.585), "V2", 14, kit.INK, True)
    w.pipe(P((0.67, 0.45), (0.67, 0.53), (0.84, 0.53)), 7, flow=WATER)
    w.label(X(0.555), Y(0.27), "V3", 14, kit.INK, True)
    w.arrow(X(0.84), Y(0.53), 0, 10, kit.INK)


def build():
    w = pr.frame("TWO TANKS", "step-response practical", 0.905)
    kit.name_above(w, (0.42, 0.03, 0.432, 0.22), "L1sp", 10, kit.SETPOINT, 0.025)
    kit.name_above(w, (0.46, 0.03, 0.472, 0.22), "L1", 10, kit.INK, 0.025)
    kit.name_above(w, (0.42, 0.30, 0.432, 0.49), "L2sp", 10, kit.SETPOINT, 0.022)
    kit.name_above(w, (0.46, 0.30, 0.472, 0.49), "L2", 10, kit.INK, 0.022)
    tanks(w)
    valves(w)
    pr.pid_group(w, 0.66, 0.11, "PID L1/V1")
    pr.pid_group(w, 0.80, 0.11, "PID L2/V2")
    pr.dmc_captions(w, 0.72, 0.62, ("W1", "W2", "Lam1", "Lam2", "M", "alpha"))
    w.label(X(0.56), Y(0.88), "DMC  L1+L2 by V1, V2", 12, pr.TITLE, True)
    return w


if __name__ == "__main__":
    kit.save(build(), NAME)
