"""Process picture of the DFS application: a discrete flow system of two tanks. Writes
data/DFS_screen_background03.wmf.

Layout (page 1824 x 1026), around the panel's rectangles:
  left third       trend chart, value column and legend; range slider right of the chart;
                   the shell sliders bottom left; the controller selector top middle
  bottom middle    Feed (e1) and the rotameter line up through the rotameter (its slider and
                   readouts), solenoid S3 (its switch) and the F3sp slider, across the top into
                   Tank1
  right            Tank1 beside its L1, L1sp sliders; below it solenoid line 1: Solenoid1 (e4),
                   S1, the F1sp slider, Product1 (e6)
  middle           Tank2 beside its L2sp, L2 sliders, fed from Tank1 over the outlet 4 above
                   the bottom (Gravity12 on that pipe); below it solenoid line 2: Solenoid2 (e5),
                   S2, the F2sp slider, Product2 (e7)
  top right        RESET, EXIT; the source and AUTO/MANUAL switches, "DMC settings"
"""

import _kit as kit
import _tanks as t

NAME = "DFS_screen_background03.wmf"


def build():
    w = kit.page()
    t.areas(w)
    t.title(w, 0.52, 0.02, "DISCRETE FLOW SYSTEM", "two tanks, three solenoid lines")
    # Feed line: Feed -> rotameter -> S3 -> top header -> Tank1.
    t.pipe(w, (0.60, 0.965), (0.51, 0.965), (0.51, 0.78), (0.445, 0.78), (0.445, 0.33), (0.86, 0.33), (0.86, 0.40))
    t.rotameter(w, 0.51, 0.80, 0.92)
    t.solenoid(w, (0.42, 0.66, 0.47, 0.70), "S3", right=True)
    # Tank1 over Tank2 by gravity; the solenoid lines to the products.
    t.pipe(w, (0.79, 0.53), (0.685, 0.53))
    t.pipe(w, (0.83, 0.56), (0.83, 0.62), (0.815, 0.62), (0.815, 0.69))
    t.pipe(w, (0.815, 0.72), (0.815, 0.75), (0.852, 0.75), (0.852, 0.835), (0.83, 0.835))
    t.pipe(w, (0.63, 0.56), (0.63, 0.62), (0.675, 0.62), (0.675, 0.69))
    t.pipe(w, (0.675, 0.72), (0.675, 0.75), (0.705, 0.75), (0.705, 0.835), (0.68, 0.835))
    t.tank(w, (0.79, 0.40, 0.905, 0.56), "Tank1")
    t.tank(w, (0.58, 0.40, 0.685, 0.56), "Tank2")
    t.solenoid(w, (0.827, 0.73, 0.877, 0.77), "S1", right=True)
    t.solenoid(w, (0.68, 0.73, 0.73, 0.77), "S2", right=True)
    t.element(w, (0.60, 0.95, 0.63, 0.98), "Feed", below=False)
    t.element(w, (0.80, 0.69, 0.83, 0.72), "", below=False)
    t.element(w, (0.66, 0.69, 0.69, 0.72), "", below=False)
    t.element(w, (0.80, 0.82, 0.83, 0.85), "Product1")
    t.element(w, (0.65, 0.82, 0.68, 0.85), "Product2")
    t.slider_names(w, ((0.9385, 0.41, "L1  L1sp"), (0.5425, 0.41, "L2sp  L2")))
    w.label(kit.X(0.4775), kit.Y(0.58), "F3sp", 11, t.INK, True, kit.CENTRE)
    w.label(kit.X(0.9125), kit.Y(0.684), "F1sp", 11, t.INK, True, kit.CENTRE)
    w.label(kit.X(0.7475), kit.Y(0.684), "F2sp", 11, t.INK, True, kit.CENTRE)
    w.label(kit.X(0.47), kit.Y(0.85), "rotameter", 11, t.INK, False, kit.RIGHT)
    w.label(kit.X(0.498), kit.Y(0.245), "controller", 11, t.INK)
    return w


if __name__ == "__main__":
    kit.save(build(), NAME)
