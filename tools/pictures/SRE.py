"""Process picture of the SRE practical: the flow loop with valve V5, the orifice and its DP
cell giving the flow F5, the tank level L1 and its outlet valve V2. Writes data/SRE_Prac_01.wmf.

Places (page fractions): F5sp and F5 sliders x .42/.46, y .04..26; the tank with L1 (slider x
.62) and V2 (slider x .68) in the middle, y .28..46; the V5 slider at the bottom, x .50,
y .62..84; the source and AUTO/MANUAL switches x .60..72, y .56..66; the selector x .76..86,
y .40..50; the PID group at (.78, .10); the DMC sliders Weight, Lambda, M x .80..92, y .80..91.
"""

import _kit as kit
import _practical as pr
from _kit import X, Y, P

NAME = "SRE_Prac_01.wmf"
WATER = (96, 160, 214)


def loop(w):
    # Supply through V5, the orifice with its DP cell, into the tank; out through V2.
    w.pipe(P((0.43, 0.52), (0.505, 0.52), (0.505, 0.60)), 8, flow=WATER)
    w.pipe(P((0.43, 0.52), (0.43, 0.47), (0.58, 0.47), (0.58, 0.30), (0.60, 0.30)), 8, flow=WATER)
    w.valve(X(0.505), Y(0.57), 13, vertical=True)
    w.label(X(0.515), Y(0.545), "V5", 14, kit.INK, True)
    kit.flow_element(w, 0.55, 0.47, False)
    w.bubble(X(0.55), Y(0.40), "DP", "F5", line_to=(X(0.55), Y(0.46)))
    w.tank(X(0.60), Y(0.28), X(0.12), Y(0.18))
    w.label(X(0.66), Y(0.47), "tank", 12, kit.INK, False, kit.CENTRE)
    w.label(X(0.605), Y(0.285), "L1", 13, kit.INK, True)
    w.pipe(P((0.72, 0.44), (0.74, 0.44), (0.74, 0.52)), 7, flow=WATER)
    w.valve(X(0.74), Y(0.50), 11, vertical=True)
    w.label(X(0.70), Y(0.245), "V2", 13, kit.INK, True)


def build():
    w = pr.frame("FLOW LOOP", "step-response practical", 0.905)
    kit.name_above(w, (0.425, 0.04, 0.437, 0.26), "F5sp", 10, kit.SETPOINT, 0.025)
    kit.name_above(w, (0.46, 0.04, 0.472, 0.26), "F5", 10, kit.INK, 0.025)
    loop(w)
    pr.pid_group(w, 0.78, 0.10, "PID F1/V1")
    pr.dmc_captions(w, 0.92, 0.80, ("Weight", "Lambda", "M"))
    return w


if __name__ == "__main__":
    kit.save(build(), NAME)
