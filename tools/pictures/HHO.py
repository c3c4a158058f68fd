"""Process picture of the HHO application: a hybrid high-order system of three tanks in series.
Writes data/HHO_screen_background01.wmf.

Layout (page 1824 x 1026), around the panel's rectangles:
  left third       trend chart, value column and legend; NO FILTER under the chart's right edge
  top middle       Feed (e1) with its three lines: the rotameter line down past the rotameter
                   slider into Tank1, solenoid line 1 through S1 (F1sp slider) into Tank1,
                   solenoid line 2 through S2 (F2sp slider) into Tank3
  bottom middle    Tank1, Tank2, Tank3 left of their level-slider pairs, in series over the
                   sliders' tops (e2, e3, e4 on the outlets), Tank3 to the Product (e5); the
                   range slider left of Tank1
  right            the controller selector; "DMC settings", MODELVIEW, Step Mode, STEP above
"""

import _kit as kit
import _tanks as t

NAME = "HHO_screen_background01.wmf"


def build():
    w = kit.page()
    t.areas(w)
    t.title(w, 0.415, 0.02, "HYBRID HIGH ORDER SYSTEM", "three tanks in series")
    # Rotameter line into Tank1; solenoid lines 1 (Tank1) and 2 (Tank3).
    t.pipe(w, (0.47, 0.21), (0.44, 0.21), (0.44, 0.58), (0.485, 0.58), (0.485, 0.64))
    t.rotameter(w, 0.44, 0.30, 0.44)
    t.pipe(w, (0.49, 0.215), (0.51, 0.215), (0.51, 0.275), (0.68, 0.275), (0.68, 0.45), (0.505, 0.45), (0.505, 0.64))
    t.pipe(w, (0.49, 0.205), (0.785, 0.205), (0.785, 0.275), (0.85, 0.275), (0.85, 0.55), (0.735, 0.55), (0.735, 0.64))
    t.solenoid(w, (0.61, 0.255, 0.66, 0.295), "S1")
    t.solenoid(w, (0.76, 0.255, 0.81, 0.295), "S2")
    # The tanks in series, each left of its level sliders, over the sliders' tops to the next.
    t.pipe(w, (0.52, 0.625), (0.615, 0.625), (0.615, 0.64))
    t.pipe(w, (0.64, 0.625), (0.725, 0.625), (0.725, 0.64))
    t.pipe(w, (0.76, 0.625), (0.95, 0.625))
    t.tank(w, (0.47, 0.64, 0.52, 0.90), "Tank1")
    t.tank(w, (0.59, 0.64, 0.64, 0.90), "Tank2")
    t.tank(w, (0.71, 0.64, 0.76, 0.90), "Tank3")
    t.element(w, (0.47, 0.195, 0.49, 0.22), "Feed")
    for rect, name in (((0.555, 0.61, 0.575, 0.635), "Tank1"), ((0.705, 0.61, 0.725, 0.635), "Tank2"),
                       ((0.85, 0.61, 0.87, 0.635), "Tank3")):
        t.element(w, rect, "", below=False)
    t.element(w, (0.95, 0.61, 0.97, 0.635), "Product")
    t.slider_names(w, ((0.545, 0.976, "L1sp    L1"), (0.665, 0.976, "L2sp    L2"), (0.785, 0.976, "L3sp    L3")))
    w.label(kit.X(0.4595), kit.Y(0.265), "rotameter", 11, t.INK, True, kit.CENTRE)
    w.label(kit.X(0.597), kit.Y(0.40), "F1sp", 11, t.INK, True, kit.CENTRE)
    w.label(kit.X(0.822), kit.Y(0.40), "F2sp", 11, t.INK, True, kit.CENTRE)
    w.label(kit.X(0.88), kit.Y(0.67), "controller", 11, t.INK, False, kit.CENTRE)
    return w


if __name__ == "__main__":
    kit.save(build(), NAME)
