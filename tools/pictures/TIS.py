"""Process picture of the TIS application: three tanks in series dosed by two valves. Writes
data/TIS_07.wmf.

Layout (page 1824 x 1026; the panel's controls sit on it, so everything here is placed around
their rectangles):
  left third         trend chart, its value column and legend; the shell sliders bottom left
  top, x .42..75     setpoint and value sliders of C1, C2, C3 in pairs, their readouts beside
  middle             tanks T1, T2, T3 under the slider pairs, water through VW (slider left of
                     centre) into T1, overflow T1 -> T2 -> T3 -> product
  bottom right of    the dosing header from drum D1 through VS1 into T2 and VS2 into T3, their
  centre             sliders under it; the controller selector right of them
  lower middle       the DMC tunings W1, Lam1, Lam2, W2, control horizon M and alpha
  right edge         PID tuning columns Kc, Ti, Td with Tf and "a/d", loop 1 above loop 2
  lower right        LP readouts, Constrained and No Solution; RESET, EXIT, Step Mode, STEP
"""

import _kit as kit
from _kit import X, Y

NAME = "TIS_07.wmf"

PLANT = (236, 239, 233)
STRIP = (212, 215, 209)
TUNING = (222, 226, 236)
INK = (30, 34, 48)
SIGNAL = (90, 90, 110)
WATER = (96, 160, 214)
DOSING = (214, 128, 60)
TITLE = (20, 30, 90)


def tanks(w):
    """T1, T2, T3 with their analysers; water in, overflow from tank to tank, product out."""
    tops = 0.27
    bottom = 0.50
    for k, (x1, x2) in enumerate(((0.43, 0.52), (0.55, 0.64), (0.66, 0.75))):
        # T1's name stands between the water inlet, which comes in over the tank's middle, and
        # the analyser's signal.
        w.tank(X(x1), Y(tops), X(x2) - X(x1), Y(bottom) - Y(tops), label=f"T{k + 1}" if k else None)
        if k == 0:
            w.label(X(0.511), Y(tops) + 6, "T1", 14, (20, 20, 40), True, kit.CENTRE)
        # The analyser on the tank's overflow, its signal up to the value slider of its C, under
        # the slider pair's names.
        ax, ay = X(x2) - 40, Y(0.43)
        w.bubble(ax, ay, "AT", f"C{k + 1}", r=22)
        kit.dashed(w, [(ax, ay - 22), (ax, Y(0.245)), (X((0.445, 0.565, 0.685)[k]) + 14, Y(0.245))], SIGNAL)
    # Water through VW into T1.
    w.pipe([(X(0.41), Y(0.255)), (X(0.475), Y(0.255)), (X(0.475), Y(0.29))], 8, flow=WATER)
    w.arrow(X(0.475), Y(0.285), 90, 12, INK)
    w.label(X(0.437), Y(0.283), "VW", 15, INK, True)
    w.label(X(0.479), Y(0.224), "water", 12, INK)   # over the inlet, on the picture
    # Overflows between the tanks and the product line.
    for xa, xb in ((0.52, 0.55), (0.64, 0.66)):
        w.pipe([(X(xa), Y(0.33)), (X(xb), Y(0.33))], 7, flow=WATER)
        w.arrow(X(xb) - 12, Y(0.33), 0, 10, INK)
    w.pipe([(X(0.75), Y(0.33)), (X(0.79), Y(0.33)), (X(0.79), Y(0.40))], 8, flow=WATER)
    w.arrow(X(0.79), Y(0.39), 90, 12, INK)
    w.label(X(0.765), Y(0.41), "PRODUCT", 13, INK, True)


def dosing(w):
    """Drum D1 and the header through VS1 into T2 and through VS2 into T3."""
    w.tank(X(0.755), Y(0.445), X(0.79) - X(0.755), Y(0.535) - Y(0.445), label="D1")
    w.pipe([(X(0.7725), Y(0.535)), (X(0.7725), Y(0.563)), (X(0.6075), Y(0.563)), (X(0.6075), Y(0.50))],
           6, flow=DOSING)
    w.pipe([(X(0.6675), Y(0.563)), (X(0.6675), Y(0.50))], 6, flow=DOSING)
    for x, name in ((0.6075, "VS1"), (0.6675, "VS2")):
        w.valve(X(x), Y(0.525), 11, vertical=True)
        w.arrow(X(x), Y(0.51), -90, 10, INK)
        w.label(X(x) + 16, Y(0.515), name, 14, INK, True)
    w.label(X(0.70), Y(0.541), "dosing agent", 12, INK)   # clear of the dosing line


def dmc_tuning(w):
    w.panel_box(X(0.414), Y(0.575), X(0.582), Y(0.858), fill=TUNING)
    w.label(X(0.418), Y(0.578), "DMC  C2+C3 by VS1, VS2", 13, TITLE, True)
    for y, s in ((0.60, "W1"), (0.64, "Lam1"), (0.68, "Lam2"), (0.72, "W2"), (0.78, "M"), (0.82, "alpha")):
        w.label(X(0.558), Y(y) + 6, s, 12, INK, True)
    w.label(X(0.418), Y(0.758), "horizon and cost blend", 11, INK)


def pid_tuning(w):
    w.panel_box(X(0.822), Y(0.124), X(0.994), Y(0.628), fill=TUNING)
    for top, title in ((0.13, "LOOP 1  C2 by VS1"), (0.38, "LOOP 2  C3 by VS2")):
        w.label(X(0.828), Y(top) - 2, title, 12, TITLE, True)
        for x, s in ((0.84, "Kc"), (0.895, "Ti s"), (0.95, "Td s")):
            w.label(X(x), Y(top) + 13, s, 11, INK, True, kit.CENTRE)
        w.label(X(0.83), Y(top + 0.232), "Tf s", 10, INK)
        w.label(X(0.955), Y(top + 0.232), "a/d", 10, INK)


def lp_corner(w):
    # Below the PID tunings' box, clear of loop 2's "Tf s", in the strip beside the plant.
    w.panel_box(X(0.826), Y(0.637), X(0.906), Y(0.813), fill=STRIP)
    w.label(X(0.831), Y(0.64), "LP  index  corr %", 11, TITLE, True)


def build():
    w = kit.page()
    w.panel_box(4, 4, X(0.409), Y(0.878), fill=STRIP)
    w.panel_box(4, Y(0.882), X(0.409), 1022, fill=STRIP)
    w.panel_box(X(0.411), 4, X(0.82), 1022, fill=PLANT)
    w.panel_box(X(0.822), 4, 1820, Y(0.12), fill=STRIP)
    w.panel_box(X(0.822), Y(0.632), 1820, 1022, fill=STRIP)
    kit.shell_slider_names(w, 0.225)
    kit.clock_captions(w, 0.905)

    # The titles end short of the clock strip.
    w.label(X(0.815), Y(0.02), "TANKS IN SERIES", 18, TITLE, True, kit.RIGHT)
    w.label(X(0.815), Y(0.055), "dosing system", 14, INK, False, kit.RIGHT)
    # Names of the slider pairs, setpoint left, value right.
    for x, c in ((0.4425, "C1"), (0.5625, "C2"), (0.6825, "C3")):
        w.label(X(x), Y(0.222), f"{c}sp  {c}", 12, INK, True, kit.CENTRE)
    for x in (0.507, 0.627, 0.747):
        w.label(X(x), Y(0.066), "PV", 11, INK)
        w.label(X(x), Y(0.106), "SP", 11, kit.SETPOINT)

    tanks(w)
    dosing(w)
    dmc_tuning(w)
    pid_tuning(w)
    lp_corner(w)
    w.label(X(0.72), Y(0.834), "controller", 11, INK)
    return w


if __name__ == "__main__":
    kit.save(build(), NAME)
