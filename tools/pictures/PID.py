"""Process picture of the PID application: the dosing tank. Writes data/PID_03.wmf.

Layout (page 1824 x 1026; the panel's controls sit on it, so everything here is placed around
their rectangles):
  left, x < 750      trend chart, its value column and legend, the shell sliders (labelled here)
  x 759..998         the two controller faceplates, right of the trend strip: AIC 101 (setpoint and
                     A readouts, AUTO/MANUAL) and LIC 102 (setpoint and L readouts, AUTO/MANUAL);
                     setpoint and measurement sliders in the strip at x 602..666
  x 711..739         the feed slider F on the feed line into the tank
  centre             tank T1 with level (LT 102) and the outlet analyser (AT 101)
  top right          dosing drum D1 and its line through the dosing valve V1 (slider beside it)
  right              outlet line through V2 (slider at the right edge) to the product
  bottom centre      the tuning box: Kc, Ti, Td sliders and Tf, "a/d" of both loops
  right column       clock, RESET, EXIT, Step Mode, STEP (drawn by the panel)
"""

import _kit as kit
from _kit import X, Y

NAME = "PID_03.wmf"

PAGE = (226, 229, 224)
PLANT = (238, 240, 234)
STRIP = (214, 217, 211)
FACEPLATE = (222, 226, 236)
INK = (30, 34, 48)
SIGNAL = (90, 90, 110)
LIQUID = (86, 150, 206)
DOSING = (214, 128, 60)
FACEPLATE_X = 0.416


def centre_label(w, x, y, text, size=15, bold=False, colour=INK):
    w.label(x, y, text, size, colour, bold, kit.CENTRE)


def standard_decorations(w, loops, measured, units="%"):
    """What every two-loop panel shares: the trend strip and shell-slider captions, the two
    controller faceplates, the slider captions and the tuning box.
    loops: two (tag, title) pairs; measured: the names of the two measurements."""
    # Trend strip and the bottom strip of the shell sliders.
    w.panel_box(4, 4, 752, 1022, fill=STRIP)
    for y, text in ((0.883, "span s"), (0.908, "speed"), (0.933, "log s"), (0.958, "step s")):
        w.label(X(0.185), Y(y) + 6, text, 14, INK)
    # Setpoint and measurement sliders: captions under them.
    for (sp, pv), y in (((f"{measured[0]}sp", measured[0]), 0.252), ((f"{measured[1]}sp", measured[1]), 0.532)):
        centre_label(w, X(0.3375), Y(y), sp, 13, True, (170, 20, 20))
        centre_label(w, X(0.3575), Y(y), pv, 13, True)
    # Controller faceplates around the setpoint and measurement readouts and the mode switch, on
    # the picture right of the trend strip (FACEPLATE_X: their left edge).
    for (tag, title), (top, bottom, readouts) in zip(loops, ((0.062, 0.222, 0.13), (0.238, 0.387, 0.295))):
        w.panel_box(X(FACEPLATE_X), Y(top), X(FACEPLATE_X + 0.131), Y(bottom), fill=FACEPLATE)
        w.label(X(FACEPLATE_X + 0.005), Y(top) + 5, tag, 16, (20, 30, 90), True)
        w.label(X(FACEPLATE_X + 0.005) + 86, Y(top) + 7, title, 13, INK)
        centre_label(w, X(FACEPLATE_X + 0.031), Y(readouts) - 19, "SP", 13, True, (170, 20, 20))
        centre_label(w, X(FACEPLATE_X + 0.101), Y(readouts) - 19, "PV " + units, 13, True)
    # Tuning box: Kc, Ti, Td columns of both loops, Tf and "a/d" underneath.
    w.panel_box(X(0.414), Y(0.668), X(0.657), Y(0.989), fill=STRIP)
    for (tag, title), x0 in zip(loops, (0.42, 0.54)):
        w.label(X(x0), Y(0.673), f"{tag}  {title}", 13, (20, 30, 90), True)
        for k, name in enumerate(("Kc", "Ti s", "Td s")):
            centre_label(w, X(x0 + 0.015 + 0.04 * k), Y(0.692), name, 13, True)
        w.label(X(x0) + 2, Y(0.935), "Tf s", 12, INK)


def build():
    w = kit.page(PAGE)
    w.panel_box(756, 4, 1676, 1022, fill=PLANT)
    w.panel_box(1680, 4, 1820, 1022, fill=STRIP)
    w.label(X(0.56), Y(0.012), "DOSING TANK", 22, (20, 30, 90), True)
    w.label(X(0.56), Y(0.045), "concentration A and level L", 15, INK)
    kit.clock_captions(w, 0.926)

    standard_decorations(w, (("AIC 101", "concentration"), ("LIC 102", "level")), ("A", "L"))

    # Tank T1.
    tx1, ty1, tx2, ty2 = 1010, 400, 1290, 650
    w.tank(tx1, ty1, tx2 - tx1, ty2 - ty1)
    w.label(1215, ty1 + 6, "T1", 14, (20, 20, 40), True, kit.CENTRE)   # beside the agitator's shaft
    # Feed line from the left, the F slider sits on it.
    w.pipe([(X(0.41), 470), (tx1, 470)], 10, flow=LIQUID)
    w.arrow(X(0.41) + 40, 470, 0, 14, INK)
    w.label(770, 430, "FEED  F", 15, INK, True)
    w.bubble(960, 432, "FI", "103", r=20, line_to=(960, 465))
    # Dosing drum and line through V1.
    w.tank(1440, 236, 130, 150, label="D1")
    w.label(1440, 392, "dosing agent", 13, INK)
    w.pipe([(1440, 282), (1150, 282), (1150, ty1)], 7, flow=DOSING)
    w.arrow(1150, ty1 - 20, 90, 12, INK)
    w.valve(1292, 282, 15, label=None)
    w.label(1268, 226, "V1", 16, INK, True)
    # Level transmitter and signal to LIC 102.
    w.bubble(1340, 470, "LT", "102", r=22, line_to=(tx2, 470))
    kit.dashed(w, [(1340, 448), (1340, 360), (X(FACEPLATE_X + 0.131), 360)], SIGNAL)
    # Outlet line through V2 to the product; analyser on it.
    w.pipe([(1250, ty2), (1250, 690), (1745, 690), (1745, 790)], 10, flow=LIQUID)
    w.arrow(1745, 780, 90, 14, INK)
    w.label(1745, 802, "PRODUCT", 15, INK, True, kit.CENTRE)
    w.valve(1690, 690, 16)
    w.label(1700, 620, "V2", 16, INK, True)
    w.label(X(0.975) - 4, Y(0.45) - 26, "V2", 14, INK, True)
    w.bubble(1380, 760, "AT", "101", r=22, line_to=(1380, 696))
    # Agitator.
    w.pen(INK, 3)
    w.polyline([(1150, 360), (1150, 600)])
    w.brush((150, 160, 170))
    w.ellipse(1120, 590, 1180, 606)
    w.rect(1135, 350, 1165, 370)
    return w


if __name__ == "__main__":
    kit.save(build(), NAME)
