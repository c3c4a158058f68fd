"""Process picture of the drinking-water reservoir (KAL): the inflow F1 through its level-control
valve (AUTO LC), the chlorine dosing Fc into the reservoir, the demand outflow F2 to the network,
the chlorine analyser C with the filter's estimate of the decay rate beside it, the level V in
the reservoir, and the places of the setpoint, concentration, Kalman-factor, weight, demand,
decay and horizon sliders. Writes data/Reservoir2.wmf.

X() and Y() place the drawing on the page fractions where the panel puts its controls; every
label sits beside (never under) the control it names.
"""

import _kit as kit
from _kit import INK, X, Y, signal

NAME = "Reservoir2.wmf"

WATER = (90, 150, 210)
CHLORINE = (120, 170, 60)
NAMES = (20, 60, 130)


def build():
    w = kit.page()
    # Trend strip with the chart's value column and legend.
    w.panel_box(4, 4, X(0.324), kit.H - 4, fill=kit.STRIP)
    w.panel_box(X(0.324), Y(0.592), X(0.408), kit.H - 4, fill=kit.STRIP)
    # Process area and the right column.
    w.pen((150, 150, 140), 2)
    w.brush(kit.PROCESS)
    w.polygon(kit.P((0.326, 0.004), (0.918, 0.004), (0.918, 0.996), (0.41, 0.996), (0.41, 0.588),
                    (0.326, 0.588)))
    w.panel_box(X(0.92), 4, kit.W - 4, kit.H - 4, fill=kit.STRIP)
    kit.clock_captions(w, 0.926)
    kit.shell_slider_names(w, 0.166)

    kit.text(w, 0.33, 0.012, "RESERVOIR", 22, INK, True)
    kit.text(w, 0.33, 0.052, "chlorine by adaptive DMC", 12, kit.SUBTITLE, False)
    kit.text(w, 0.33, 0.074, "with Kalman filter", 12, kit.SUBTITLE, False)

    # ---- reservoir with its level ----
    w.tank(X(0.5), Y(0.45), X(0.26), Y(0.37))
    kit.text(w, 0.63, 0.76, "RESERVOIR", 12, INK, True, kit.CENTRE)
    kit.text(w, 0.61, 0.57, "V", 13, NAMES, True, kit.RIGHT)

    # ---- inflow F1 through the level-control valve ----
    w.pipe([(X(0.412), Y(0.5)), (X(0.52), Y(0.5))], 8, flow=WATER)
    w.arrow(X(0.52), Y(0.5), 0, 12, INK)
    w.valve(X(0.465), Y(0.5), 14)
    kit.text(w, 0.437, 0.105, "F1", 13, NAMES, True, kit.CENTRE)
    kit.text(w, 0.418, 0.36, "inflow", 10, INK, False)
    kit.text(w, 0.418, 0.525, "level control", 10, INK, False)
    signal(w, [(0.455, 0.44), (0.465, 0.485)])

    # ---- chlorine dosing Fc ----
    w.pump(X(0.545), Y(0.395), 16)
    w.pipe([(X(0.545), Y(0.41)), (X(0.545), Y(0.5))], 5, flow=CHLORINE)
    w.arrow(X(0.545), Y(0.5), 90, 10, INK)
    kit.text(w, 0.522, 0.105, "Fc", 13, NAMES, True, kit.CENTRE)
    kit.text(w, 0.565, 0.385, "chlorine dosing", 10, INK, False)

    # ---- setpoint and the measured concentration ----
    kit.text(w, 0.607, 0.105, "Csp", 13, kit.SETPOINT, True, kit.CENTRE)
    kit.text(w, 0.662, 0.105, "C", 13, NAMES, True, kit.CENTRE)

    # ---- filter and controller tuning ----
    kit.text(w, 0.727, 0.085, "Kalman", 11, INK, True, kit.CENTRE)
    kit.text(w, 0.727, 0.108, "factor", 11, INK, True, kit.CENTRE)
    kit.text(w, 0.782, 0.108, "weight", 11, INK, True, kit.CENTRE)

    # ---- analyser: concentration and estimated decay rate ----
    w.bubble(X(0.8), Y(0.36), "AT", "C", 18, line_to=(X(0.76), Y(0.5)))
    kit.text(w, 0.858, 0.375, "C", 12, NAMES, True, kit.CENTRE)
    kit.text(w, 0.858, 0.445, "k est /d", 11, NAMES, True, kit.CENTRE)

    # ---- demand outflow F2 to the network ----
    w.pipe([(X(0.76), Y(0.63)), (X(0.905), Y(0.63))], 8, flow=WATER)
    w.arrow(X(0.905), Y(0.63), 0, 12, INK)
    kit.text(w, 0.79, 0.6, "to network", 10, INK, False)
    kit.text(w, 0.808, 0.645, "F2 base", 10, NAMES, True, kit.CENTRE)
    kit.text(w, 0.863, 0.645, "F2 amp", 10, NAMES, True, kit.CENTRE)

    # ---- decay pattern and horizon ----
    kit.text(w, 0.625, 0.893, "base decay k0 /d", 10, INK, True)
    kit.text(w, 0.625, 0.943, "decay amplitude", 10, INK, True)
    kit.text(w, 0.74, 0.865, "horizon M", 10, INK, True, kit.CENTRE)
    return w


if __name__ == "__main__":
    kit.save(build(), NAME)
