"""Process picture of the LLE application: the extraction column with its two phase pumps Pspd
and Sspd and the interface hold-up Hup. Writes data/LLE_04.wmf.

Places (page fractions): Hupsp and Hup sliders at x .425/.47, y .04..26 beside the chart; the
column in the middle top, x .55..65, named on its left; Sspd pump top right under its slider at
x .87 and Pspd at the bottom right under its slider at x .953; the controller selector x .74..84,
y .03..19; the PID groups at (.46, .38) and (.62, .38), each named in two lines left of its Kc
slider; NO FILTER and SETTINGS right of the groups (x .75..81, y .38..48); source and
AUTO/MANUAL at y .67..71; the DMC sliders x .49..61, y .75..94; lamps and buttons bottom right.
"""

import _kit as kit
import _practical as pr
from _kit import X, Y, P

NAME = "LLE_04.wmf"
HEAVY = (214, 170, 90)
LIGHT = (120, 170, 214)


def column(w):
    w.pen(kit.INK, 3)
    w.brush((206, 212, 220))
    w.round_rect(X(0.56), Y(0.09), X(0.64), Y(0.29), 30, 30)
    w.pen(kit.INK, 1, kit.DASH)
    for k in range(1, 6):
        y = Y(0.09) + k * (Y(0.29) - Y(0.09)) / 6
        w.move_to(X(0.56) + 4, y)
        w.line_to(X(0.64) - 4, y)
    # The hold-up Hup transmitter on the column wall (no interface drawn: Hup is a live reading).
    w.bubble(X(0.53), Y(0.12), "LT", "Hup", line_to=(X(0.56), Y(0.12)))
    w.label(X(0.554), Y(0.19), "extraction column", 12, kit.INK, False, kit.RIGHT)


def pumps(w):
    # Solvent (light phase) in at the bottom by Sspd, feed (heavy phase) in at the top by Pspd.
    w.pipe(P((0.66, 0.08), (0.70, 0.08), (0.70, 0.22), (0.85, 0.22), (0.85, 0.08), (0.86, 0.08)), 8, flow=HEAVY)
    w.pipe(P((0.64, 0.10), (0.66, 0.10), (0.66, 0.08)), 8, flow=HEAVY)
    w.pump(X(0.86), Y(0.08), 16)
    w.label(X(0.79), Y(0.232), "Sspd", 14, kit.INK, True)
    w.pipe(P((0.64, 0.27), (0.70, 0.27), (0.70, 0.33), (0.93, 0.33)), 8, flow=LIGHT)
    w.pump(X(0.90), Y(0.33), 16)
    w.label(X(0.88), Y(0.352), "Pspd", 14, kit.INK, True)
    w.pipe(P((0.60, 0.09), (0.60, 0.058), (0.70, 0.058)), 6, flow=LIGHT)
    w.label(X(0.705), Y(0.048), "extract", 11, kit.INK)


def build():
    w = pr.frame("LIQUID-LIQUID EXTRACTION", "hold-up control")
    kit.name_above(w, (0.425, 0.04, 0.437, 0.26), "Hupsp", 11, kit.SETPOINT, 0.025)
    kit.name_above(w, (0.47, 0.04, 0.482, 0.26), "Hup", 11, kit.INK, 0.025)
    column(w)
    pumps(w)
    for x, pump in ((0.46, "Pspd"), (0.62, "Sspd")):
        pr.pid_group(w, x, 0.38, "")
        w.label(X(x - 0.04), Y(0.37), "PID", 11, pr.TITLE, True)
        w.label(X(x - 0.04), Y(0.387), "Hup/" + pump, 11, pr.TITLE, True)
    pr.dmc_captions(w, 0.61, 0.75, ("M", "alpha", "Lam1", "W1", "Lam2"))
    w.label(X(0.45), Y(0.725), "DMC  Hup by Pspd, Sspd", 12, pr.TITLE, True)
    return w


if __name__ == "__main__":
    kit.save(build(), NAME)
