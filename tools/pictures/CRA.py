"""Process picture of the CRA application: the extraction column with its three loops. Writes
data/CRA_02.wmf.

Layout (page 1824 x 1026; the panel's controls sit on it, so everything here is placed around
their rectangles, as apps/dmc_process/CRA_Panel.cpp gives them):
  left third          trend chart, its value column and legend; the shell sliders in a row of
                      four under it, LAG and LOG right of them
  x .44..62, top      pH top loop: setpoint, pH, AUTO/MANUAL, NH3 valve
  x .44..62, below    pH bottom loop: setpoint, pH, AUTO/MANUAL, CO2 valve
  x .645..69          the column: NH3 in at the top, CO2 in at the bottom, stirrer on top,
                      level gauge on its right, the bottom outlet with the bottom valve and the
                      recycle loop (pump, recycle valve, riser) under it
  x .72..91           level loop: setpoint, level, AUTO/MANUAL, bottom valve; the stirrer
                      slider above it
  x .60, low          recycle valve slider; SETTINGS, NO FILTER and the source switch lower right
"""

import _kit as kit
from _kit import X, Y, P

NAME = "CRA_02.wmf"

GROUP = (244, 244, 236)
INK = (30, 34, 48)
TITLE = (20, 30, 90)
AQUEOUS = (96, 160, 214)
SOLVENT = (214, 178, 90)
NH3 = (120, 170, 120)
CO2 = (170, 150, 200)

# Loop groups as the panel places them: left edge of the setpoint slider, slider top and bottom.
TOP, BOTTOM, LEVEL = (0.45, 0.07, 0.26), (0.45, 0.38, 0.58), (0.73, 0.28, 0.48)
DX = {"sp": 0.0, "pv": 0.045, "switch": 0.08, "valve": 0.15}
SLIDER_W = 0.015


def group(w, g, title, names):
    """The frame of one loop group with its title and the names over its sliders."""
    x, y1, y2 = g
    kit.frame(w, x - 0.018, y1 - 0.055, x + DX["valve"] + SLIDER_W + 0.015, y2 + 0.05, fill=GROUP)
    kit.text(w, x - 0.012, y1 - 0.052, title, 13, TITLE, True)
    for key, name in zip(("sp", "pv", "valve"), names):
        kit.text(w, x + DX[key] + SLIDER_W / 2, y1 - 0.028, name, 11, kit.SETPOINT if key == "sp" else INK,
                 True, kit.CENTRE)


def column(w):
    """The column with the NH3 inlet at the top, CO2 at the bottom and the stirrer."""
    x1, x2, y1, y2 = 0.645, 0.69, 0.05, 0.64
    # Stirrer: motor on the head, shaft and paddles inside.
    w.pen(INK, 3)
    w.move_to(X(0.6675), Y(0.025))
    w.line_to(X(0.6675), Y(0.60))
    w.vessel(X(x1), Y(y1), X(x2) - X(x1), Y(y2) - Y(y1), body=(206, 214, 222))
    w.pen(INK, 3)
    w.move_to(X(0.6675), Y(0.07))
    w.line_to(X(0.6675), Y(0.60))
    for y in (0.17, 0.29, 0.41, 0.53):
        w.brush((150, 150, 160))
        w.rect(X(0.655), Y(y) - 4, X(0.68), Y(y) + 4)
    w.pen(INK, 2)
    w.brush((230, 230, 200))
    w.ellipse(X(0.6675) - 16, Y(0.012) - 2, X(0.6675) + 16, Y(0.012) + 30)
    w.label(X(0.6675), Y(0.012) + 4, "M", 15, INK, True, kit.CENTRE)
    kit.signal(w, [(0.676, 0.03), (0.86, 0.03), (0.86, 0.04)])
    kit.text(w, 0.70, 0.005, "stirrer", 11, INK)
    # NH3 from above into the top, CO2 from above into the bottom.
    # NH3's name below the area's top edge, its pipe starting under it.
    w.pipe(P((0.637, 0.03), (0.637, 0.12), (0.645, 0.12)), 6, flow=NH3)
    w.valve(X(0.637), Y(0.075), 9, vertical=True)
    w.arrow(X(0.64), Y(0.12), 0, 10, INK)
    kit.text(w, 0.637, 0.008, "NH3", 11, INK, True, kit.CENTRE)
    w.pipe(P((0.637, 0.44), (0.637, 0.56), (0.645, 0.56)), 6, flow=CO2)
    w.valve(X(0.637), Y(0.50), 9, vertical=True)
    w.arrow(X(0.64), Y(0.56), 0, 10, INK)
    kit.text(w, 0.637, 0.415, "CO2", 11, INK, True, kit.CENTRE)
    # The pH analysers on the column.
    w.bubble(X(0.6675), Y(0.23), "AT", "top", r=20)
    w.bubble(X(0.6675), Y(0.47), "AT", "bot", r=20)


def level_gauge(w):
    """A sight glass on the column's right, its transmitter reporting to the level loop."""
    w.pen(INK, 2)
    for y in (0.44, 0.62):
        w.move_to(X(0.69), Y(y))
        w.line_to(X(0.698), Y(y))
    w.brush((235, 245, 250))
    w.rect(X(0.695), Y(0.44), X(0.701), Y(0.62))
    w.bubble(X(0.708), Y(0.15), "LT", "level", r=20, line_to=(X(0.698), Y(0.44)))
    kit.signal(w, [(0.719, 0.15), (0.7825, 0.15), (0.7825, 0.22)])


def outlet_and_recycle(w):
    """Bottom outlet to the bottom valve, and the recycle loop back into the column."""
    w.pipe(P((0.6675, 0.64), (0.6675, 0.72), (0.905, 0.72)), 7, flow=AQUEOUS)
    w.valve(X(0.80), Y(0.72), 11)
    w.arrow(X(0.90), Y(0.72), 0, 12, INK)
    kit.text(w, 0.845, 0.735, "raffinate", 11, INK)
    kit.text(w, 0.79, 0.74, "Vbot", 12, INK, True)
    kit.signal(w, [(0.8875, 0.53), (0.8875, 0.66), (0.80, 0.66), (0.80, 0.695)])
    # Recycle: pump and valve under the tee, the riser back into the column's middle.
    w.pipe(P((0.6675, 0.72), (0.6675, 0.86), (0.712, 0.86), (0.712, 0.36), (0.69, 0.36)), 6, flow=SOLVENT)
    w.pump(X(0.6675), Y(0.79), 16)
    w.valve(X(0.6675), Y(0.845), 9, vertical=True)
    w.arrow(X(0.695), Y(0.36), 180, 10, INK)
    kit.text(w, 0.679, 0.772, "recycle", 11, INK, True)
    kit.signal(w, [(0.615, 0.80), (0.655, 0.845)])


def shell_row(w):
    for k, s in enumerate(("SPAN s", "SPEED", "LOG s", "STEP s")):
        kit.text(w, 0.02 + 0.1 * k + 0.066, 0.93, s, 11, INK, True, kit.CENTRE)


def build():
    w = kit.page()
    w.panel_box(4, 4, X(0.409), Y(0.878), fill=kit.STRIP)
    w.panel_box(4, Y(0.882), X(0.452), 1022, fill=kit.STRIP)
    w.panel_box(X(0.411), 4, X(0.918), Y(0.878), fill=kit.PROCESS)
    w.panel_box(X(0.454), Y(0.882), X(0.918), 1022, fill=kit.PROCESS)
    w.panel_box(X(0.920), 4, 1820, 1022, fill=kit.STRIP)
    kit.clock_captions(w, 0.905)
    shell_row(w)

    group(w, TOP, "pH TOP  by NH3", ("SP", "pH", "VNH3"))
    group(w, BOTTOM, "pH BOTTOM  by CO2", ("SP", "pH", "VCO2"))
    group(w, LEVEL, "LEVEL  by Vbot", ("SP", "L %", "Vbot"))
    column(w)
    level_gauge(w)
    outlet_and_recycle(w)
    # Names of the recycle valve and the stirrer sliders.
    kit.text(w, 0.6075, 0.635, "Vrecycle", 11, INK, True, kit.CENTRE)
    kit.text(w, 0.8675, 0.005, "Vstirrer", 11, INK, True, kit.CENTRE)

    kit.text(w, 0.425, 0.68, "CRA", 22, TITLE, True)
    kit.text(w, 0.425, 0.72, "liquid-liquid", 14, INK)
    kit.text(w, 0.425, 0.75, "extraction", 14, INK)
    kit.text(w, 0.425, 0.79, "pH top, pH bottom", 11, INK)
    kit.text(w, 0.425, 0.81, "and level loops", 11, INK)
    return w


if __name__ == "__main__":
    kit.save(build(), NAME)
