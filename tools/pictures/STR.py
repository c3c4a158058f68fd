"""Process picture of the STR practical: two tanks in series, valves V1 and V2 feeding them,
the disturbance valve V3, level transmitters L1 and L2. Writes data/STR_Tanks.wmf.

Places (page fractions): L1sp, L1 sliders x .42/.46, y .03..22 beside tank 1 and L2sp, L2 at
y .30..49; V3 slider at x .53, y .30..48; NO FILTER and SETTINGS x .58..64, y .38..48; the
source and AUTO/MANUAL switches x .67..83, y .40..51; the selector x .87..97, y .38..58; PID
groups at (.66, .11) and (.80, .11) with RESET and EXIT above; V1 and V2 sliders x .44/.49,
y .62..84; the DMC sliders x .60..72, y .62..85; lamps and Step Mode, STEP bottom right.
T1 stands right of the L1 sliders and drains into T2 under it, in the room left of the PID
groups; T2 drains down between V3 and NO FILTER. V1 and V2 come up between the L sliders and
V3.
"""

import _kit as kit
import _practical as pr
from _kit import X, Y, P

NAME = "STR_Tanks.wmf"
WATER = (96, 160, 214)


def pipes(w):
    w.pipe(P((0.455, 0.595), (0.455, 0.56), (0.49, 0.56), (0.49, 0.19), (0.50, 0.19)), 7, flow=WATER)
    w.pipe(P((0.505, 0.595), (0.505, 0.225), (0.558, 0.225), (0.558, 0.245)), 7, flow=WATER)
    w.pipe(P((0.598, 0.20), (0.598, 0.245)), 7, flow=WATER)
    w.pipe(P((0.565, 0.36), (0.565, 0.545), (0.70, 0.545)), 7, flow=WATER)
    w.arrow(X(0.70), Y(0.545), 0, 10, kit.INK)


def tanks(w):
    w.tank(X(0.50), Y(0.08), X(0.105), Y(0.12), "T1")
    w.bubble(X(0.485), Y(0.15), "LT", "L1", line_to=(X(0.50), Y(0.15)))
    w.tank(X(0.55), Y(0.245), X(0.06), Y(0.115))
    w.label(X(0.578), Y(0.245) + 6, "T2", 14, (20, 20, 40), True, kit.CENTRE)   # between its inlets
    w.bubble(X(0.535), Y(0.275), "LT", "L2", line_to=(X(0.55), Y(0.275)))


def valves(w):
    w.valve(X(0.455), Y(0.58), 12, vertical=True)
    w.label(X(0.44), Y(0.535), "V1", 14, kit.INK, True)
    w.valve(X(0.505), Y(0.59), 12, vertical=True)
    w.label(X(0.515), Y(0.585), "V2", 14, kit.INK, True)
    w.label(X(0.536), Y(0.517), "V3", 14, kit.INK, True, kit.CENTRE)   # under its value


def build():
    w = pr.frame("TWO TANKS", "step-response practical", 0.915)
    kit.name_above(w, (0.425, 0.03, 0.437, 0.22), "L1sp", 10, kit.SETPOINT, 0.025)
    kit.name_above(w, (0.46, 0.03, 0.472, 0.22), "L1", 10, kit.INK, 0.025)
    kit.name_above(w, (0.425, 0.30, 0.437, 0.49), "L2sp", 10, kit.SETPOINT, 0.022)
    kit.name_above(w, (0.46, 0.30, 0.472, 0.49), "L2", 10, kit.INK, 0.022)
    pipes(w)
    tanks(w)
    valves(w)
    # The two groups side by side, each clear of the other's controls; the second's title at
    # its right, clear of EXIT.
    pr.pid_group(w, 0.66, 0.11, "PID L1/V1", x2=0.767)
    pr.pid_group(w, 0.80, 0.11, "PID L2/V2", x1=0.769, x2=0.912, title_right=True)
    pr.dmc_captions(w, 0.72, 0.62, ("W1", "W2", "Lam1", "Lam2", "M", "alpha"))
    w.label(X(0.56), Y(0.88), "DMC  L1+L2 by V1, V2", 12, pr.TITLE, True)
    return w


if __name__ == "__main__":
    kit.save(build(), NAME)
