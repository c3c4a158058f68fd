"""Process picture of the MTM application: a modular tank model. Writes
data/MTM_screen_background01.wmf.

Layout (page 1824 x 1026), around the panel's rectangles:
  left third       trend chart, value column and legend; the range slider right of the chart
  top middle       Feed2 (e2) splitting through the split valve (its slider) into the primary
                   tank and through the bypass S2 (BypassT2sp slider) to the secondary tank
  middle           Feed1 (e1) through S1 (Feed1sp slider) into the primary tank
  bottom middle    the primary tank beside L1sp, L1 (e5 on its outlet), draining into the
                   secondary tank beside L2sp, L2 (e6); the secondary to the Product (e3); both
                   overflow into the Overflow (e4); the controller selector between the tanks
  right            RESET, EXIT, Step Mode, STEP; the source and AUTO/MANUAL switches above
"""

import _kit as kit
import _tanks as t

NAME = "MTM_screen_background01.wmf"


def build():
    w = kit.page()
    t.areas(w)
    t.title(w, 0.42, 0.02, "MODULAR TANK MODEL", "two tanks, split feed, integer program")
    # Feed2: split to the primary tank, bypass through S2 to the secondary.
    t.pipe(w, (0.555, 0.2375), (0.53, 0.2375), (0.53, 0.34), (0.62, 0.34), (0.62, 0.65))
    t.pipe(w, (0.575, 0.2375), (0.6, 0.2375), (0.6, 0.205), (0.86, 0.205), (0.86, 0.65))
    t.solenoid(w, (0.70, 0.185, 0.75, 0.225), "S2", beside=(0.675, 0.205))
    # Feed1 through S1 into the primary tank.
    t.pipe(w, (0.47, 0.475), (0.47, 0.52), (0.495, 0.52), (0.495, 0.575), (0.61, 0.575), (0.61, 0.65))
    t.solenoid(w, (0.47, 0.555, 0.52, 0.595), "S1")
    # The primary drains into the secondary; the secondary to the product; the overflows.
    t.pipe(w, (0.64, 0.65), (0.64, 0.5725), (0.79, 0.5725))
    t.pipe(w, (0.905, 0.70), (0.92, 0.70), (0.92, 0.498))
    t.pipe(w, (0.89, 0.68), (0.89, 0.665))
    t.tank(w, (0.607, 0.65, 0.645, 0.90), "T1")
    t.tank(w, (0.83, 0.68, 0.905, 0.90), "T2")
    t.element(w, (0.46, 0.45, 0.48, 0.475), "Feed1", below=False)
    t.element(w, (0.555, 0.225, 0.575, 0.25), "")
    w.label(kit.X(0.565), kit.Y(0.195), "Feed2", 11, t.INK, True, kit.CENTRE)
    t.element(w, (0.91, 0.473, 0.93, 0.498), "Product", below=False)
    t.element(w, (0.88, 0.64, 0.90, 0.665), "")
    w.label(kit.X(0.89), kit.Y(0.612), "Overflow", 11, t.INK, True, kit.CENTRE)
    t.element(w, (0.565, 0.56, 0.585, 0.585), "", below=False)
    t.element(w, (0.79, 0.56, 0.81, 0.585), "", below=False)
    w.label(kit.X(0.575), kit.Y(0.525), "Primary", 11, t.INK, True, kit.CENTRE)
    w.label(kit.X(0.80), kit.Y(0.525), "Secondary", 11, t.INK, True, kit.CENTRE)
    t.slider_names(w, ((0.58, 0.65, "L1sp L1"), (0.80, 0.65, "L2sp L2")))
    w.label(kit.X(0.5075), kit.Y(0.135), "split", 11, t.INK, True, kit.CENTRE)
    w.label(kit.X(0.7675), kit.Y(0.045), "bypass", 11, t.INK, True, kit.CENTRE)
    w.label(kit.X(0.4525), kit.Y(0.72), "Feed1sp", 11, t.INK, True, kit.CENTRE)
    w.label(kit.X(0.69), kit.Y(0.67), "controller", 11, t.INK, False, kit.CENTRE)
    w.label(kit.X(0.66), kit.Y(0.33), "LP x", 10, t.INK)
    w.label(kit.X(0.885), kit.Y(0.36), "LP y", 10, t.INK)
    return w


if __name__ == "__main__":
    kit.save(build(), NAME)
