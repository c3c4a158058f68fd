"""Process picture of the continuous pulp digester (SPR): the white-liquor feed with its alkali
(C30) and flow (F01), the chip bin on top, the upper cooking circulation (flow F05, heater
temperature T12), the lower cooking circulation (heater temperature T08), the wash liquor into
the bottom (F11), the extraction (T26), the top temperature (T00), the H-factor controller
(FHS), the blow line with the Kappa sampling point and the laboratory (SAMPLE, LOCK, the lab
error's drift and smoothing), the disturbance-noise block and the Kappa loop.
Writes data/SPR_03.wmf.

The panel puts its sliders, readouts and buttons over this picture at fixed page fractions;
X() and Y() place the drawing on the same fractions of the 1824 x 1026 page, and every label
sits beside (never under) the control it names.
"""

import _kit as kit
from _kit import INK, X, Y, frame as box, signal

NAME = "SPR_03.wmf"

LIQUOR = (150, 120, 60)      # black/cooking liquor
WHITE = (120, 170, 210)      # white liquor
WASH = (90, 160, 150)
PULP = (170, 140, 90)
HEAT = (190, 60, 40)


def P(x, y):
    return (X(x), Y(y))


def small(w, x, y, text, size=11, colour=INK, bold=True, align=kit.LEFT):
    kit.text(w, x, y, text, size, colour, bold, align)


def build():
    w = kit.page()
    # Trend strip (the chart library draws the chart, its value column and legend).
    w.panel_box(4, 4, X(0.324), kit.H - 4, fill=kit.STRIP)
    w.panel_box(X(0.324), Y(0.522), X(0.408), kit.H - 4, fill=kit.STRIP)
    # Process area.
    w.pen((150, 150, 140), 2)
    w.brush((236, 238, 232))
    w.polygon([P(0.326, 0.004), P(0.997, 0.004), P(0.997, 0.996), P(0.41, 0.996), P(0.41, 0.52),
               P(0.326, 0.52)])

    # Title.
    small(w, 0.33, 0.012, "PULP DIGESTER", 22)
    small(w, 0.33, 0.052, "Kappa by Smith predictor", 13, (60, 60, 80), False)
    small(w, 0.33, 0.076, "and laboratory samples", 13, (60, 60, 80), False)

    # ---- disturbance noise: one row per disturbance ----
    box(w, 0.327, 0.128, 0.49, 0.362)
    small(w, 0.332, 0.131, "DISTURBANCE NOISE", 11)
    for y, name in [(0.168, "C30"), (0.202, "F01"), (0.235, "F05"), (0.269, "F11"), (0.302, "T08"),
                    (0.335, "T12")]:
        small(w, 0.331, y, name, 10, (20, 60, 130))

    # ---- Kappa loop: setpoint and plant Kappa, tunings, mode ----
    w.pen((120, 124, 130), 1)
    w.brush((244, 240, 232))
    w.polygon([P(0.327, 0.366), P(0.537, 0.366), P(0.537, 0.872), P(0.41, 0.872), P(0.41, 0.516),
               P(0.327, 0.516)])
    small(w, 0.37, 0.37, "KAPPA LOOP", 11)
    small(w, 0.39, 0.395, "Ksp", 10, (170, 0, 0))
    small(w, 0.46, 0.395, "Kappa", 10, INK)
    small(w, 0.421, 0.795, "Kc", 10)
    small(w, 0.461, 0.795, "Ti s", 10)
    small(w, 0.501, 0.795, "Td s", 10)
    small(w, 0.421, 0.853, "Tf s", 10)
    # The loop's output goes to the H-factor setpoint.
    signal(w, [(0.507, 0.366), (0.507, 0.305)])

    # ---- white liquor: tank, alkali C30, flow F01 to the top of the digester ----
    w.tank(X(0.572), Y(0.035), X(0.05), Y(0.07), )
    small(w, 0.632, 0.049, "C30", 11, (20, 60, 130))
    small(w, 0.632, 0.066, "alkali g/l", 9, INK, False)
    small(w, 0.6045, 0.108, "WHITE LIQUOR", 9, align=kit.RIGHT)   # left of the line out of the tank
    w.pipe([P(0.61, 0.105), P(0.61, 0.33), P(0.655, 0.33)], 6, flow=WHITE)
    w.arrow(X(0.655), Y(0.33), 0, 10, INK)
    w.valve(X(0.61), Y(0.305), 8, vertical=True)
    small(w, 0.58, 0.34, "F01", 11, (20, 60, 130))

    # ---- H-factor controller ----
    w.bubble(X(0.575), Y(0.205), "HC", "", r=15)
    small(w, 0.556, 0.227, "FHS", 10, (20, 60, 130))
    signal(w, [(0.575, 0.19), (0.575, 0.128), (0.792, 0.128), (0.792, 0.137)])

    # ---- digester ----
    w.vessel(X(0.655), Y(0.14), X(0.08), Y(0.66), body=(206, 196, 170))
    small(w, 0.695, 0.44, "DIGESTER", 12, INK, True, kit.CENTRE)
    w.pen((120, 110, 90), 1, kit.DOT)
    for y in (0.27, 0.58, 0.66):   # screens
        w.move_to(X(0.657), Y(y))
        w.line_to(X(0.733), Y(y))
    # Chip bin on top.
    w.pen((40, 50, 60), 2)
    w.brush((200, 170, 110))
    w.polygon([P(0.672, 0.03), P(0.718, 0.03), P(0.705, 0.1), P(0.685, 0.1)])
    w.pipe([P(0.695, 0.1), P(0.695, 0.14)], 6, flow=PULP)
    small(w, 0.722, 0.03, "CHIPS", 10)
    # Top temperature.
    w.bubble(X(0.636), Y(0.175), "TT", "00", r=13, line_to=(X(0.655), Y(0.175)))

    # ---- upper cooking circulation: F05, heater T12 ----
    w.pipe([P(0.735, 0.27), P(0.86, 0.27), P(0.86, 0.15), P(0.75, 0.15), P(0.75, 0.17), P(0.735, 0.17)],
           6, flow=LIQUOR)
    w.pump(X(0.77), Y(0.27), 11)
    w.exchanger(X(0.80), Y(0.15), 14)
    w.bubble(X(0.86), Y(0.21), "FT", "05", r=12)
    small(w, 0.885, 0.205, "F05", 10, (20, 60, 130))
    small(w, 0.767, 0.085, "T12", 10, HEAT)
    small(w, 0.745, 0.285, "UPPER CIRC.", 9)

    # ---- lower cooking circulation: heater T08 ----
    w.pipe([P(0.735, 0.58), P(0.80, 0.58), P(0.80, 0.36), P(0.735, 0.36)], 6, flow=LIQUOR)
    w.pump(X(0.77), Y(0.58), 11)
    w.exchanger(X(0.80), Y(0.45), 14)
    small(w, 0.772, 0.315, "T08", 10, HEAT)
    small(w, 0.745, 0.595, "LOWER CIRC.", 9)

    # ---- extraction ----
    w.pipe([P(0.735, 0.66), P(0.86, 0.66)], 5, flow=LIQUOR)
    w.arrow(X(0.86), Y(0.66), 0, 10, INK)
    w.bubble(X(0.79), Y(0.625), "TT", "26", r=12, line_to=(X(0.79), Y(0.66)))
    small(w, 0.745, 0.675, "EXTRACTION", 9)

    # ---- wash liquor into the bottom ----
    w.pipe([P(0.585, 0.76), P(0.655, 0.76)], 6, flow=WASH)
    w.arrow(X(0.655), Y(0.76), 0, 10, INK)
    small(w, 0.58, 0.665, "F11 wash", 10, (20, 60, 130))

    # ---- blow line with the sampling point, blow tank ----
    w.pipe([P(0.695, 0.80), P(0.695, 0.93), P(0.80, 0.93)], 8, flow=PULP)
    w.tank(X(0.80), Y(0.875), X(0.055), Y(0.11), )
    small(w, 0.80, 0.86, "BLOW TANK", 9)
    w.bubble(X(0.755), Y(0.89), "AT", "K", r=12, line_to=(X(0.755), Y(0.93)))
    signal(w, [(0.762, 0.89), (0.868, 0.89)])
    small(w, 0.70, 0.945, "BLOW LINE", 9)

    # ---- laboratory ----
    box(w, 0.868, 0.69, 0.993, 0.99, fill=(240, 246, 236))
    small(w, 0.874, 0.696, "LABORATORY", 12)
    small(w, 0.874, 0.728, "Kappa result 2 h after", 9, INK, False)
    small(w, 0.874, 0.746, "sampling; 10 slots", 9, INK, False)
    small(w, 0.874, 0.775, "LOCK: a sample every 2 h", 9, INK, False)
    small(w, 0.874, 0.793, "SAMPLE: by hand (LOCK off)", 9, INK, False)
    small(w, 0.874, 0.895, "drawing 300 s", 9, INK, False)

    # ---- laboratory error: drift of the plant and smoothing ----
    box(w, 0.895, 0.435, 0.993, 0.685, fill=(240, 240, 248))
    small(w, 0.9, 0.44, "LAB ERROR", 11)
    small(w, 0.9, 0.47, "drift / smoothing", 9, INK, False)
    small(w, 0.912, 0.665, "drift", 9)
    small(w, 0.957, 0.665, "smooth s", 9)

    # ---- frame of the run buttons and the clock ----
    box(w, 0.918, 0.011, 0.993, 0.425, fill=(230, 232, 236))
    kit.clock_captions(w, 0.926)
    return w


if __name__ == "__main__":
    kit.save(build(), NAME)
