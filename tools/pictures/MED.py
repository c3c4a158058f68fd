"""Process picture of the MED application: the four-tank rig with a solenoid at each valve.
Writes data/MED_screen_background03.wmf.

Layout (page 1824 x 1026; the panel's controls sit on it, so everything here is placed around
their rectangles):
  left, x 0..0.41    trend chart with its value column and legend (31 channels, full height);
                     the shell sliders, LAG and LOG along the bottom; the trend-range slider
                     beside the legend
  x .43..0.585       the four model multipliers m1..m4 (vertical sliders, 3 at the top, 0 at
                     the bottom) with their readouts
  middle, x .57..79  the rig: T1 fed through V1 from the supply, the open pipe T1 - T2 (C5),
                     T2 through V2 into T3, V3 between T3 and T4, the open pipe T1 -> T4 (C6),
                     T4 through V4 out; each valve with its solenoid S1..S4; the readouts of
                     the effective coefficients C_i x m_i and C5, C6 on their valves and pipes
  right, x .79..1    the tank groups 1..4 (level, setpoint and valve sliders, solenoid switch)
                     0.13 apart, the regression coefficients dEp_i/dX_j and offsets under them
  bottom middle      controller selector, source, AUTO/MANUAL, Constrained, NO FILTER,
                     S/P STEPPING; the clock (h m s in a row, t, run); Settings, RESET, EXIT, Step Mode, STEP
"""

import _kit as kit
from _kit import X, Y

NAME = "MED_screen_background03.wmf"

PLANT = (236, 239, 233)
STRIP = (212, 215, 209)
GROUP = (224, 228, 238)
INK = (30, 34, 48)
TITLE = (20, 30, 90)
WATER = (96, 160, 214)
SOLENOID = (60, 60, 60)

# Tanks (x1, y1, x2, y2) in page fractions: T1 top left, T2 top right, T3 bottom right, T4 bottom left.
T1 = (0.600, 0.20, 0.650, 0.34)
T2 = (0.710, 0.20, 0.760, 0.34)
T3 = (0.710, 0.48, 0.760, 0.62)
T4 = (0.600, 0.48, 0.650, 0.62)


def tank(w, r, name):
    """A tank named half-way down, clear of the pipe that enters its top."""
    x1, y1, x2, y2 = r
    w.tank(X(x1), Y(y1), X(x2) - X(x1), Y(y2) - Y(y1))
    w.label(X((x1 + x2) / 2), Y((y1 + y2) / 2) - 8, name, 14, (20, 20, 40), True, kit.CENTRE)


def pipe(w, *pts):
    w.pipe(kit.P(*pts), 7, flow=WATER)


def valve(w, x, y, name, vertical):
    """A valve with its solenoid: the coil box on the actuator side and the valve's name, right
    of the coil on an upright line, centred over it on a level one (between two tanks)."""
    w.valve(X(x), Y(y), 12, vertical=vertical)
    w.pen(SOLENOID, 2)
    w.brush((250, 250, 210))
    if vertical:
        w.rect(X(x) - 52, Y(y) - 9, X(x) - 34, Y(y) + 9)
    else:
        w.rect(X(x) - 9, Y(y) - 52, X(x) + 9, Y(y) - 34)
    if vertical:
        kit.text(w, x + 0.012, y - 0.012, name, 13, INK, True)
    else:
        kit.text(w, x, y - 0.072, name, 13, INK, True, kit.CENTRE)


def rig(w):
    kit.box(w, 0.58, 0.01, 0.79, 0.84, PLANT)
    kit.text(w, 0.6775, 0.018, "FOUR-TANK RIG", 18, TITLE, True, kit.CENTRE)
    for r, name in zip((T1, T2, T3, T4), ("T1", "T2", "T3", "T4")):
        tank(w, r, name)
    # Supply through V1 into T1.
    pipe(w, (0.625, 0.06), (0.625, 0.20))
    w.arrow(X(0.625), Y(0.19), 90, 12, INK)
    kit.text(w, 0.632, 0.055, "supply", 12, INK)
    valve(w, 0.625, 0.16, "V1 / S1", True)
    # Open pipe T1 - T2 (either way).
    pipe(w, (0.650, 0.33), (0.710, 0.33))
    kit.text(w, 0.68, 0.335, "C5", 12, INK, True, kit.CENTRE)
    # T2 through V2 into T3.
    pipe(w, (0.735, 0.34), (0.735, 0.48))
    w.arrow(X(0.735), Y(0.47), 90, 12, INK)
    valve(w, 0.735, 0.40, "V2 / S2", True)
    # V3 between T3 and T4 (either way).
    pipe(w, (0.650, 0.60), (0.710, 0.60))
    valve(w, 0.68, 0.60, "V3 / S3", False)
    # Open pipe T1 -> T4.
    pipe(w, (0.612, 0.34), (0.612, 0.48))
    w.arrow(X(0.612), Y(0.47), 90, 12, INK)
    kit.text(w, 0.617, 0.40, "C6", 12, INK, True)
    # T4 through V4 out of the rig.
    pipe(w, (0.625, 0.62), (0.625, 0.78))
    w.arrow(X(0.625), Y(0.77), 90, 12, INK)
    valve(w, 0.625, 0.70, "V4 / S4", True)
    kit.text(w, 0.632, 0.78, "drain", 12, INK)
    kit.text(w, 0.585, 0.81, "effective valve coefficients  C x m", 11, INK)


def multipliers(w):
    kit.box(w, 0.428, 0.01, 0.576, 0.43, STRIP)
    kit.text(w, 0.502, 0.018, "MODEL MULTIPLIERS", 13, TITLE, True, kit.CENTRE)
    for j in range(4):
        x = 0.44 + 0.035 * j + 0.0075
        kit.text(w, x, 0.05, f"m{j + 1}", 13, INK, True, kit.CENTRE)
    kit.text(w, 0.431, 0.075, "3", 11, INK)
    kit.text(w, 0.431, 0.365, "0", 11, INK)


def tank_groups(w):
    kit.box(w, 0.792, 0.005, 0.998, 0.545, STRIP)
    for i in range(4):
        y = 0.03 + 0.13 * i
        kit.frame(w, 0.796, y - 0.02, 0.994, y + 0.1, GROUP)
        kit.text(w, 0.80, y - 0.019, f"TANK {i + 1}", 11, TITLE, True)
        for row, s in enumerate((f"L{i + 1}", f"L{i + 1}sp", f"X{i + 1}")):
            kit.text(w, 0.811, y + 0.03 * row + 0.004, s, 10, INK, True, kit.RIGHT)


def coefficient_grid(w):
    kit.box(w, 0.768, 0.55, 0.994, 0.70, STRIP)
    kit.text(w, 0.772, 0.553, "dEp/dX", 12, TITLE, True)
    for j, s in enumerate(("X1", "X2", "X3", "X4", "offset")):
        kit.text(w, 0.818 + 0.039 * j, 0.553, s, 11, INK, True, kit.CENTRE)
    for i in range(4):
        kit.text(w, 0.795, 0.579 + 0.03 * i, f"Ep{i + 1}", 11, INK, True, kit.RIGHT)


def build():
    w = kit.page()
    w.panel_box(4, 4, X(0.409), Y(0.878), fill=STRIP)
    w.panel_box(4, Y(0.882), X(0.409), 1022, fill=STRIP)
    # Under the multipliers, within the picture (not over the trend strip's edge).
    kit.box(w, 0.43, 0.436, 0.475, 0.845, STRIP)
    kit.text(w, 0.4525, 0.438, "RANGE", 10, INK, True, kit.CENTRE)
    kit.shell_slider_names(w, 0.225)
    multipliers(w)
    rig(w)
    tank_groups(w)
    coefficient_grid(w)
    kit.box(w, 0.44, 0.85, 0.705, 0.995, STRIP)
    # The clock as on the other pages: hour, minute and second in a row, "t" and "run" left of
    # their boxes, all inside the strip left of the run buttons.
    kit.box(w, 0.712, 0.85, 0.822, 0.99, STRIP)
    kit.text(w, 0.72, 0.904, "t", 13, INK, True)
    kit.text(w, 0.72, 0.944, "run", 12, INK, True)
    kit.box(w, 0.825, 0.73, 0.998, 0.995, STRIP)
    return w


if __name__ == "__main__":
    kit.save(build(), NAME)
