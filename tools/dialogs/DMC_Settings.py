"""Background of DMC's SETTINGS dialog (bitmap 112, 541 x 413 pixels).

Template: 376 x 268 dialog units, picture control over 7,7 to 369,261. Left: the plane of R
(up) against Q (across) with the four MV limit lines, each ending at its edit field (R max at
9,29, R min at 9,191, Q min at 35,243, Q max at 139,243), the ratio band as a strip around the
dotted line of the design ratio Q0/R0 (R 68.369, Q 14.2) with the tolerance field at 66,102,
and the ramps as a dashed box around the design point with leaders to "R ramp:" and "Q ramp:";
the Q min line stops short of "R ramp:" (54,57) on paper under it.
Right: the plane of dTA (up) against dTB (across) with the four output limit lines (dTA max at
193,39, dTA min at 187,205, dTB min at 224,243, dTB max at 322,243) and the feasible
steady-state region: the MV box mapped through the steady-state gains of the fractionator's
response model (tools/responses/Column_Response.py) about the design outputs. A grey arrow leads from the band to the region. The top right
corner stays clear for the buttons (315,9 to 365,53).
"""

import os
import sys

TOOLS = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, TOOLS)
sys.path.insert(0, os.path.join(TOOLS, "responses"))
import wmf  # noqa: E402
from make_dialogs import DialogFrame  # noqa: E402
import Column_Response as column  # noqa: E402
from _practical import clear_under_label  # noqa: E402
from _settings_kit import INK, LIMIT, new_picture  # noqa: E402


WIDTH, HEIGHT = 541, 413
F = DialogFrame((7, 7, 362, 254), WIDTH, HEIGHT)

BAND = (255, 200, 200)
GREY = (150, 150, 150)

# Left plane, dialog units: Q across, R up.
Q_MIN_U, Q_MAX_U = 55, 159          # x of the Q limit lines (centres of their fields)
R_MAX_V, R_MIN_V = 36, 198          # y of the R limit lines
R_LO, R_HI, Q_LO, Q_HI = 20.0, 85.0, 4.153, 17.654
R0, Q0, TOL = 68.369, 14.2, 0.10


def q_u(q):
    return Q_MIN_U + (q - Q_LO) * (Q_MAX_U - Q_MIN_U) / (Q_HI - Q_LO)


def r_v(r):
    return R_MIN_V - (r - R_LO) * (R_MIN_V - R_MAX_V) / (R_HI - R_LO)


BOX = (50, 22, 176, 236)             # the plane's frame, dialog units


def r_of_v(v):
    return R_LO + (R_MIN_V - v) * (R_HI - R_LO) / (R_MIN_V - R_MAX_V)


def q_of_u(u):
    return Q_LO + (u - Q_MIN_U) * (Q_HI - Q_LO) / (Q_MAX_U - Q_MIN_U)


def ratio_ends(ratio):
    """Ends of the line Q = ratio * R inside the plane's frame."""
    r1 = max(r_of_v(BOX[3]), q_of_u(BOX[0]) / ratio)
    r2 = min(r_of_v(BOX[1]), q_of_u(BOX[2]) / ratio)
    return [(q_u(ratio * r), r_v(r)) for r in (r1, r2)]


def ratio_line(d, ratio):
    a, b = ratio_ends(ratio)
    d.line(a, b)


def left_plane(d):
    w = d.w
    box = BOX
    d.frame(box)
    # Ratio band: a strip between ratio (1 - tol) and (1 + tol), the design ratio dotted.
    rho = Q0 / R0
    strip = ratio_ends(rho * (1 - TOL)) + ratio_ends(rho * (1 + TOL))[::-1]
    w.no_pen()
    w.brush(BAND)
    w.polygon(F.pts(strip))
    w.pen(LIMIT, 1)
    ratio_line(d, rho * (1 - TOL))
    ratio_line(d, rho * (1 + TOL))
    w.pen(INK, 1, wmf.PS_DOT)
    ratio_line(d, rho)
    d.limit_lines([((49, R_MAX_V), (box[2], R_MAX_V)), ((49, R_MIN_V), (box[2], R_MIN_V)),
                   ((Q_MIN_U, 243), (Q_MIN_U, box[1])), ((Q_MAX_U, 243), (Q_MAX_U, box[1]))])
    # Ramps: the moves allowed in one sample around the design point.
    u0, v0 = q_u(Q0), r_v(R0)
    du = 2.0 * (Q_MAX_U - Q_MIN_U) / (Q_HI - Q_LO)
    dv = 10.0 * (R_MIN_V - R_MAX_V) / (R_HI - R_LO)
    d.ramp_at(u0, v0, du, dv)
    d.line((122, 61), (u0, v0 - dv))               # to "R ramp:"
    d.line((u0 + du, v0), (u0 + du, v0 + dv + 6))
    d.line((u0 + du, v0 + dv + 6), (147, 225))     # to "Q ramp:"
    clear_under_label(w, F, 54, 57, "R ramp:")     # the Q min line stops short of it
    d.label(Q_MIN_U + 3, 226, "Q", 12, INK, True)         # right of the Q min line
    d.label(box[0] - 10, 120, "R", 12, INK, True)
    d.label(box[0] + 60, 24, "MV limits", 11, LIMIT)
    d.label(111, 131, "ratio band", 11, (160, 0, 0))       # right of the band, under the ramp box


# Right plane, dialog units: dTB across, dTA up (the output limit lines at 10 and 100).
TA0, TB0 = 19.7955, 41.6461                    # design outputs
DTB_10_U, DTB_100_U = 244, 342
DTA_10_V, DTA_100_V = 212, 46


def gain(j, k):
    """Steady-state gain of output k (dTA, dTB) per unit of input j (R, Q)."""
    return column.PAIRS[j][k].final


def region_point(r, q):
    """Steady state of a corner of the MV box, in dialog units of the right plane."""
    ta = TA0 + gain(0, 0) * (r - R0) + gain(1, 0) * (q - Q0)
    tb = TB0 + gain(0, 1) * (r - R0) + gain(1, 1) * (q - Q0)
    return (DTB_10_U + (tb - 10.0) * (DTB_100_U - DTB_10_U) / 90.0,
            DTA_10_V - (ta - 10.0) * (DTA_10_V - DTA_100_V) / 90.0)


def right_plane(d):
    box = (236, 58, 356, 236)
    d.frame(box)
    # Feasible steady states: the MV box through the gain, around the design outputs.
    region = [region_point(R_LO, Q_LO), region_point(R_LO, Q_HI), region_point(R_HI, Q_HI),
              region_point(R_HI, Q_LO)]
    d.region(region, (282, 132), "FEASIBLE", 11)
    d.label(272, 140, "STEADY-STATE", 11, (20, 90, 20), True)
    d.w.pen((20, 90, 20), 1)
    d.line((285, 148), (276, 178))
    d.limit_lines([((233, 46), (306, 46)),       # dTA max (the buttons are to the right)
                   ((227, 212), (box[2], 212)),  # dTA min
                   ((244, 243), (244, 50)),      # dTB min
                   ((342, 243), (342, 58))])     # dTB max
    d.label(300, 226, "dTB", 12, INK, True)               # between the dTB limits, clear of the region
    d.label(box[0] - 22, 120, "dTA", 12, INK, True)
    d.label(252, 62, "output limits", 11, LIMIT)


def arrow(d):
    d.w.pen(GREY, 4)
    d.line((112, 170), (222, 170))
    d.w.arrow(*F.pt(222, 170), 0, 12, GREY)


def picture():
    d = new_picture(WIDTH, HEIGHT, F)
    left_plane(d)
    right_plane(d)
    arrow(d)
    return d.w


if __name__ == "__main__":
    here = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    picture().save(os.path.join(here, "res", "dialogs", "DMC_Settings.wmf"))
