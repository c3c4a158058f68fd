"""Process picture of the boiler (BPL): steam drum over the furnace, burner fed by the fuel
line and the forced-draught fan, stack with the oxygen analyser, feed-water pump line with
its valve, the steam outlet to the load, and the air/fuel ratio logic (ratio x fuel flow,
plus the O2 trim, held between the TOP and BOT limits) in front of the air-flow loop.
Writes data/BPL_02.wmf.

The panel puts its value boxes, sliders and the loop faceplate over this picture at fixed
page fractions; X() and Y() place the drawing on the same fractions of the 1824 x 1026 page,
so every box sits on its equipment:
  F_bfw, F_bfw_SP (0.875, 0.415)   feed-water flow element       V_bfw (0.895, 0.55)  valve
  L_boiler (0.87, 0.18)            drum level                    F_bfw_TRIM (0.845, 0.31)
  P_boiler (0.5, 0.13)             pressure controller           F_steam (0.95, 0.125)
  %O2 (0.595, 0.29)                analyser on the stack         Air/Fuel (0.53, 0.365)
  ratio demand (0.56, 0.44), trimmed demand (0.61, 0.49), TOP (0.56, 0.525), BOT (0.56, 0.61)
  F_air (0.615, 0.645)             air flow element              V_air (0.595, 0.78)  damper
  F_fuel (0.475, 0.8)              fuel flow element             V_fuel (0.5, 0.94)   valve
"""

import _kit as kit
from _kit import INK, P, X, Y, block, signal

NAME = "BPL_02.wmf"

STEAM = (235, 235, 245)
WATER = (70, 140, 210)
FUEL = (170, 110, 40)
AIR = (150, 190, 225)
FLUE = (120, 110, 105)


def drum(w, x1, y1, x2, y2):
    """Horizontal steam drum, drawn without a water line: the drum level is a live reading."""
    w.pen(INK, 3)
    w.brush(STEAM)
    h = Y(y2) - Y(y1)
    w.round_rect(X(x1), Y(y1), X(x2), Y(y2), h, h)


def furnace(w, x1, y1, x2, y2):
    """Furnace with water-wall tubes rising to the drum and the flame at the burner."""
    kit.firebox(w, x1, y1, x2, y2, (236, 212, 196))
    # Water-wall tubes.
    w.pen((90, 120, 160), 3)
    n = 9
    for k in range(n):
        x = X(x1) + 24 + k * (X(x2) - X(x1) - 48) / (n - 1)
        w.move_to(x, Y(y1) + 36)   # under the furnace's name
        w.line_to(x, Y(y2) - 60)
    # Flame.
    w.pen((200, 80, 20), 2)
    w.brush((250, 160, 40))
    fx, fy = X(x1) + 14, Y(y2) - 56
    w.polygon([(fx, fy - 18), (fx + 120, fy - 34), (fx + 180, fy - 4), (fx + 110, fy + 22), (fx, fy + 16)])
    w.brush((255, 230, 110))
    w.polygon([(fx, fy - 8), (fx + 80, fy - 16), (fx + 120, fy - 2), (fx + 70, fy + 10), (fx, fy + 8)])


def build():
    w = kit.page()
    # Trend strip (the chart library draws the chart) and the process area.
    kit.multi_loop_areas(w)
    w.label(X(0.415), Y(0.012), "BOILER PRESSURE AND LEVEL", 20, INK, True)
    w.label(X(0.415), Y(0.042), "three-element drum level, pressure on fuel, air/fuel ratio with O2 trim",
            12, (60, 60, 80))
    # The clock stands at the top of the process area.
    kit.text(w, 0.750, 0.05, "t", 13, INK, True, kit.RIGHT)
    kit.text(w, 0.750, 0.086, "run", 12, INK, True, kit.RIGHT)
    kit.shell_slider_names(w, 0.226)

    # Area of the air/fuel ratio logic (its sliders and value boxes sit on it).
    w.pen((150, 150, 140), 1)
    w.brush((244, 244, 232))
    w.rect(X(0.42), Y(0.235), X(0.652), Y(0.725))

    # ---- stack with the O2 analyser ----
    w.pen(INK, 2)
    w.brush((170, 165, 160))
    w.rect(X(0.656), Y(0.07), X(0.678), Y(0.40))
    w.label(X(0.667), Y(0.075), "STACK", 9, (250, 250, 250), True, kit.CENTRE)
    w.bubble(X(0.575), Y(0.255), "AT", "6", r=18, line_to=(X(0.656), Y(0.255)))
    w.label(X(0.597), Y(0.268), "%O2", 12, INK, True)   # over its value, right of the signal

    # ---- drum, furnace and steam outlet ----
    furnace(w, 0.68, 0.33, 0.84, 0.64)
    w.label(X(0.76), Y(0.342), "FURNACE", 14, INK, True, kit.CENTRE)
    # Risers and downcomers between drum and furnace.
    w.pipe(P((0.70, 0.27), (0.70, 0.335)), 8, flow=WATER)
    w.pipe(P((0.82, 0.27), (0.82, 0.335)), 8, flow=WATER)
    drum(w, 0.685, 0.14, 0.86, 0.28)
    w.label(X(0.772), Y(0.147), "STEAM DRUM", 14, INK, True, kit.CENTRE)
    # Level transmitter at the drum's right end (value box beside it).
    w.bubble(X(0.885), Y(0.16), "LT", "4", r=14)
    signal(w, [(0.86, 0.2), (0.871, 0.2)])
    # Steam to the load.
    w.pipe(P((0.83, 0.14), (0.83, 0.10), (0.995, 0.10)), 10, flow=STEAM)
    w.arrow(X(0.985), Y(0.10), 0, 14, INK)
    w.label(X(0.87), Y(0.07), "STEAM", 13, INK, True)
    kit.flow_element(w, 0.94, 0.10, vertical=False, half=14)
    w.label(X(0.95), Y(0.31), "LOAD", 11, INK, True)

    # ---- pressure controller over the fuel flow ----
    w.bubble(X(0.515), Y(0.098), "PIC", "5", r=18, letters=10)
    signal(w, [(0.533, 0.098), (0.70, 0.098), (0.70, 0.145)])
    w.label(X(0.47), Y(0.13), "Pblr", 12, INK, True)
    # Its output is the fuel-flow setpoint.
    signal(w, [(0.49, 0.17), (0.49, 0.78)])

    # ---- feed water: pump, valve, flow element, into the drum ----
    w.pump(X(0.975), Y(0.625), 20)
    w.pipe(P((0.998, 0.625), (0.985, 0.625)), 9, flow=WATER)
    w.pipe(P((0.964, 0.625), (0.935, 0.625), (0.935, 0.25), (0.86, 0.25)), 9, flow=WATER)
    w.arrow(X(0.866), Y(0.25), 180, 12, INK)
    w.valve(X(0.935), Y(0.515), 13, vertical=True)
    kit.flow_element(w, 0.935, 0.44, half=14)
    w.bubble(X(0.97), Y(0.44), "FIC", "1", r=17, line_to=(X(0.935), Y(0.44)))
    w.label(X(0.942), Y(0.57), "FEED WATER", 12, INK, True)
    # Three-element level: the level trim plus the steam flow fed forward.
    w.bubble(X(0.905), Y(0.30), "LIC", "4", r=15)
    signal(w, [(0.899, 0.16), (0.92, 0.16), (0.92, 0.30), (0.913, 0.30)])
    block(w, 0.905, 0.37, "+")
    signal(w, [(0.905, 0.315), (0.905, 0.359)])
    signal(w, [(0.94, 0.11), (0.948, 0.11), (0.948, 0.37), (0.916, 0.37)])
    signal(w, [(0.905, 0.381), (0.905, 0.413)])
    w.label(X(0.842), Y(0.288), "trim", 11, INK)

    # ---- fuel line: valve, flow element, to the burner ----
    w.pipe(P((0.45, 0.92), (0.535, 0.92), (0.535, 0.745), (0.695, 0.745), (0.695, 0.64)), 8, flow=FUEL)
    w.valve(X(0.515), Y(0.92), 13)
    kit.flow_element(w, 0.535, 0.82, half=14)
    w.bubble(X(0.565), Y(0.82), "FIC", "2", r=17, line_to=(X(0.535), Y(0.82)))
    w.label(X(0.452), Y(0.885), "FUEL", 13, INK, True)   # over the line's start

    # ---- forced-draught fan, air duct, damper, flow element, to the windbox ----
    kit.fan(w, 0.585, 0.905, 26, blade_pen=True)
    w.label(X(0.567), Y(0.945), "FD FAN", 12, INK, True)
    w.pipe(P((0.60, 0.905), (0.66, 0.905), (0.66, 0.57), (0.68, 0.57)), 16, flow=AIR)
    w.valve(X(0.66), Y(0.80), 14, vertical=True)
    kit.flow_element(w, 0.66, 0.65, half=14)
    w.bubble(X(0.71), Y(0.685), "FIC", "3", r=17, line_to=(X(0.66), Y(0.685)))

    # ---- air/fuel ratio logic ----
    w.label(X(0.425), Y(0.238), "A/F SP", 11, INK, True)
    w.label(X(0.475), Y(0.345), "A/F", 12, INK, True)
    w.label(X(0.425), Y(0.41), "TOP", 11, INK, True)
    w.label(X(0.425), Y(0.565), "BOT", 11, INK, True)
    # Ratio setpoint x measured fuel flow = ratio demand.
    block(w, 0.53, 0.45, "x")
    signal(w, [(0.465, 0.335), (0.53, 0.335), (0.53, 0.435)])
    signal(w, [(0.535, 0.70), (0.50, 0.70), (0.50, 0.45), (0.519, 0.45)])
    signal(w, [(0.541, 0.45), (0.56, 0.45)])
    # Plus the O2 trim = trimmed demand.
    block(w, 0.60, 0.50, "+")
    signal(w, [(0.575, 0.255 + 18 / kit.H), (0.575, 0.39), (0.625, 0.39), (0.625, 0.415)])
    signal(w, [(0.59, 0.46), (0.60, 0.46), (0.60, 0.485)])
    signal(w, [(0.611, 0.50), (0.61, 0.50)])
    # Held between TOP and BOT: the air-flow setpoint.
    block(w, 0.60, 0.58, "<>")
    signal(w, [(0.64, 0.51), (0.645, 0.51), (0.645, 0.555), (0.60, 0.555), (0.60, 0.565)])
    signal(w, [(0.59, 0.535), (0.6, 0.535), (0.6, 0.555)])
    signal(w, [(0.59, 0.62), (0.60, 0.62), (0.60, 0.595)])
    signal(w, [(0.611, 0.58), (0.63, 0.58), (0.63, 0.645)])
    signal(w, [(0.645, 0.675), (0.66, 0.675)])
    w.label(X(0.545), Y(0.47), "ratio demand", 10, INK)
    w.label(X(0.566), Y(0.66), "Fair SP", 10, INK)

    # ---- faceplate legend: what each loop button selects ----
    names = ["feed-water flow", "fuel flow", "air flow", "drum level", "steam pressure", "flue-gas O2"]
    w.label(X(0.735), Y(0.787), "LOOP", 11, INK, True)
    for k, name in enumerate(names):
        w.label(X(0.756), Y(0.803 + 0.025 * k), name, 12, INK)
    return w


if __name__ == "__main__":
    kit.save(build(), NAME)
