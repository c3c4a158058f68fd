"""Process picture of the fired process heater (FFA): the process coil through the radiant
box and out to the temperature transmitter, the fuel line with its flow element, control
valve and pressure tap to the burner, the forced-draught fan and air duct with damper and
flow element, and the cross-limiting logic between them: the low select of the fuel
setpoint, the high select of the air demand, the air/fuel ratio blocks and the high select
of the two fuel-valve demands (flow and pressure override). Writes data/FFA_04.wmf.

The panel puts its value boxes, sliders and the loop faceplate over this picture at fixed
page fractions; X() and Y() place the drawing on the same fractions of the 1824 x 1026 page,
so every box sits on its equipment:
  F_proc (0.535, 0.36) process inlet, slider (0.485..0.5, 0.3..0.43)
  V_fuel (0.56, 0.55) fuel valve       V_fuel_F (0.55, 0.7), V_fuel_P (0.59, 0.695) its demands
  F_fuel, SP (0.555, 0.755) FIC 1      Fuel_poss (0.65, 0.755)      P_fuel, SP (0.745, 0.75) PIC 3
  Fuel_reqd (0.58, 0.84) TIC 4 output  T_proc, SP (0.57, 0.92)      Fuel_high (0.76, 0.91)
  V_air (0.87, 0.63) damper            F_air, SP (0.895, 0.75) FIC 2  A/F, SP (0.943, 0.805), slider (0.975, 0.825)
  faceplate (0.43..0.68, 0..0.25) with the loop buttons at x 0.44, y 0.15..0.25
"""

import _kit as kit
from _kit import INK, P, X, Y, block, fan, flow_element, signal

NAME = "FFA_04.wmf"

FUEL = (170, 110, 40)
AIR = (150, 190, 225)
PROCESS = (90, 150, 120)


def heater(w, x1, y1, x2, y2):
    """Radiant box with the process coil along its walls and the flame at the burner."""
    kit.firebox(w, x1, y1, x2, y2, (238, 216, 200))
    # Coil: a serpentine down the left wall.
    w.pen(kit.shade(PROCESS, -0.3), 5)
    pts = []
    n = 6
    top, bottom = Y(y1) + 26, Y(y2) - 26
    for k in range(n + 1):
        y = top + k * (bottom - top) / n
        pts += [(X(x1) + 22, y), (X(x1) + 70, y)] if k % 2 == 0 else [(X(x1) + 70, y), (X(x1) + 22, y)]
    w.polyline(pts)
    # Flame rising from the burner in the floor.
    fx, fy = X(x1 + (x2 - x1) * 0.6), Y(y2) - 12
    w.pen((200, 80, 20), 2)
    w.brush((250, 160, 40))
    w.polygon([(fx - 30, fy), (fx - 20, fy - 90), (fx, fy - 150), (fx + 20, fy - 90), (fx + 30, fy)])
    w.brush((255, 230, 110))
    w.polygon([(fx - 14, fy), (fx - 8, fy - 60), (fx, fy - 95), (fx + 8, fy - 60), (fx + 14, fy)])


def build():
    w = kit.page()
    # Trend strip (the chart library draws the chart) and the process area.
    kit.multi_loop_areas(w)
    # Faceplate area and its loop legend.
    w.pen((150, 150, 140), 1)
    w.brush((244, 240, 230))
    w.rect(X(0.418), Y(0.011), X(0.685), Y(0.262))
    names = ["fuel flow", "air flow", "fuel pressure", "process temperature"]
    w.label(X(0.418) + 6, Y(0.14), "LOOP", 11, INK, True)
    for k, name in enumerate(names):
        w.label(X(0.455), Y(0.155 + 0.025 * k), name, 12, INK)
    w.label(X(0.53), Y(0.17), "FURNACE FUEL AND AIR", 19, INK, True)
    w.label(X(0.53), Y(0.205), "cross-limiting, fuel-pressure override", 12, (60, 60, 80))
    # The clock stands at the top of the process area.
    kit.text(w, 0.775, 0.05, "t", 13, INK, True, kit.RIGHT)
    kit.text(w, 0.775, 0.086, "run", 12, INK, True, kit.RIGHT)
    kit.shell_slider_names(w, 0.226)

    # ---- heater and stack ----
    heater(w, 0.62, 0.30, 0.84, 0.52)
    w.label(X(0.73), Y(0.31), "PROCESS HEATER", 14, INK, True, kit.CENTRE)
    w.pen(INK, 2)
    w.brush((170, 165, 160))
    w.rect(X(0.76), Y(0.14), X(0.785), Y(0.30))
    w.label(X(0.7725), Y(0.15), "STACK", 9, (250, 250, 250), True, kit.CENTRE)

    # ---- process: inlet at the load slider, coil, outlet down to the temperature ----
    w.pipe(P((0.42, 0.29), (0.64, 0.29), (0.64, 0.325)), 9, flow=PROCESS)
    w.arrow(X(0.47), Y(0.29), 0, 12, INK)
    w.label(X(0.42), Y(0.267), "PROCESS IN", 12, INK, True)   # under the faceplate's edge
    flow_element(w, 0.55, 0.29, vertical=False)
    w.label(X(0.505), Y(0.395), "load", 11, INK)
    # The outlet passes behind the fuel line (a break in the outlet where they cross).
    w.pipe(P((0.645, 0.50), (0.645, 0.60)), 9, flow=PROCESS)
    w.pipe(P((0.645, 0.64), (0.645, 0.985), (0.455, 0.985)), 9, flow=PROCESS)
    w.arrow(X(0.47), Y(0.985), 180, 12, INK)
    w.label(X(0.455), Y(0.94), "TO PROCESS", 12, INK, True)
    w.bubble(X(0.535), Y(0.905), "TT", "4", r=15, line_to=(X(0.535), Y(0.985)))
    w.bubble(X(0.535), Y(0.85), "TIC", "4", r=18)
    signal(w, [(0.535, 0.89), (0.535, 0.868)])
    w.label(X(0.502), Y(0.80), "Fuel reqd", 10, INK)

    # ---- fuel: supply, flow element, valve, pressure tap, burner ----
    w.pipe(P((0.42, 0.62), (0.70, 0.62), (0.70, 0.52)), 8, flow=FUEL)
    w.arrow(X(0.70), Y(0.55), 270, 12, INK)
    w.label(X(0.42), Y(0.585), "FUEL", 13, INK, True)
    flow_element(w, 0.48, 0.62, vertical=False)
    w.valve(X(0.545), Y(0.62), 13)
    w.bubble(X(0.48), Y(0.70), "FIC", "1", r=17, line_to=(X(0.48), Y(0.62)))
    w.pen(INK, 1)
    w.move_to(X(0.675), Y(0.62))
    w.line_to(X(0.675), Y(0.665))
    w.bubble(X(0.675), Y(0.68), "PT", "3", r=13)
    w.bubble(X(0.72), Y(0.72), "PIC", "3", r=17)
    signal(w, [(0.685, 0.69), (0.705, 0.71)])
    w.label(X(0.78), Y(0.755), "min. pressure", 10, INK)

    # High select of the two valve demands drives the valve.
    block(w, 0.575, 0.665, ">")
    signal(w, [(0.497, 0.70), (0.53, 0.70), (0.53, 0.665), (0.564, 0.665)])
    signal(w, [(0.703, 0.72), (0.625, 0.72), (0.625, 0.665), (0.586, 0.665)])
    signal(w, [(0.575, 0.653), (0.575, 0.60), (0.545, 0.60), (0.545, 0.596)])

    # ---- air: fan, duct, flow element, damper, windbox ----
    fan(w, 0.935, 0.965, 22)
    w.label(X(0.895), Y(0.975), "FD FAN", 11, INK, True)
    w.pipe(P((0.935, 0.94), (0.935, 0.45), (0.84, 0.45)), 12, flow=AIR)
    w.arrow(X(0.85), Y(0.45), 180, 12, INK)
    w.valve(X(0.935), Y(0.64), 13, vertical=True)
    flow_element(w, 0.935, 0.72)
    w.bubble(X(0.88), Y(0.71), "FIC", "2", r=17, line_to=(X(0.935), Y(0.72)))
    w.label(X(0.945), Y(0.47), "AIR", 13, INK, True)

    # ---- cross-limiting ----
    # Fuel possible = measured air / ratio.
    block(w, 0.665, 0.80, "/")
    signal(w, [(0.935, 0.73), (0.955, 0.73), (0.955, 0.795), (0.936, 0.795)])
    signal(w, [(0.895, 0.805), (0.676, 0.805)])
    # Low select of the fuel required and the fuel possible: the fuel-flow setpoint.
    block(w, 0.515, 0.76, "<")
    signal(w, [(0.535, 0.832), (0.535, 0.79), (0.526, 0.79), (0.526, 0.771)])
    signal(w, [(0.654, 0.80), (0.64, 0.80), (0.64, 0.78), (0.60, 0.78), (0.60, 0.745), (0.526, 0.745)])
    signal(w, [(0.504, 0.76), (0.48, 0.76), (0.48, 0.717)])
    # High select of the fuel required and the measured fuel: x ratio = air-flow setpoint.
    block(w, 0.74, 0.87, ">")
    signal(w, [(0.553, 0.85), (0.729, 0.87)])
    signal(w, [(0.48, 0.683), (0.46, 0.683), (0.46, 0.83), (0.74, 0.83), (0.74, 0.859)])
    block(w, 0.84, 0.87, "x")
    signal(w, [(0.751, 0.87), (0.829, 0.87)])
    signal(w, [(0.975, 0.96), (0.86, 0.96), (0.86, 0.87), (0.851, 0.87)])
    signal(w, [(0.84, 0.859), (0.84, 0.71), (0.862, 0.71)])
    w.label(X(0.80), Y(0.935), "Fair SP", 10, INK)
    w.label(X(0.958), Y(0.78), "A/F", 10, INK, True)   # right of the measured air's signal
    return w


if __name__ == "__main__":
    kit.save(build(), NAME)
