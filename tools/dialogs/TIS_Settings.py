"""Background of TIS's SETTINGS dialog (bitmap 128, 578 x 827 pixels).

Template: 393 x 513 dialog units, picture control over 7,7 of 379 x 499. Upper left: the plane
of VS2 (up) against VS1 (across) with the four valve limit lines, each ending at its edit field
(VS2 max at 7,17, VS2 min at 7,183, VS1 min at 34,240, VS1 max at 150,240), the ratio band as a
diagonal strip about the dotted line of the nominal ratio VS2/VS1 = 50/50 with the band field
at 87,92, and the ramps as a dashed box about an operating point with leaders to "V2 ramp:"
(field 85,47) and "V1 ramp:" (field 119,212); the VS1 min line stops short of the label
"V2 ramp:" (53,50) on paper under it. Upper right: the plane of C3 (up) against C2
(across) with the four output limit lines (C3 max at 209,29, C3 min at 210,193, C2 min at
238,238, C2 max at 343,239) and the feasible steady-state region: the valve box mapped through
the default gains. Lower half: the four default step responses, each a small graph left of its
column of ten fields with numbered points and a leader from point i to field i. The top right
corner stays clear for the buttons (312,3 to 362,47).
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from _practical import clear_under_label  # noqa: E402
from _settings_kit import F, GRAPH_PLACES, INK, LIMIT, new_picture  # noqa: E402

# The default step responses (sample 1..10): C2 by VS1, C2 by VS2, C3 by VS1, C3 by VS2.
RESPONSES = (
    (0.1308, 0.5914, 1.037, 1.3704, 1.5741, 1.7732, 1.8623, 1.9016, 1.9097, 1.9097),
    (0.0712, 0.179, 0.3015, 0.3748, 0.4895, 0.4552, 0.4867, 0.5182, 0.5114, 0.5357),
    (-0.0593, 0.096, 0.3169, 0.6692, 0.8282, 0.9962, 1.1338, 1.2816, 1.2172, 1.2171),
    (0.0116, 0.1072, 0.169, 0.7352, 0.2211, 0.2171, 0.2412, 0.257, 0.2778, 0.2778),
)


# ---- valve plane: VS1 across 0..100 at u 54..170, VS2 up 0..100 at v 190..24 --------------------
U0, U1, V0, V1 = 54, 170, 190, 24


def vs(vs1, vs2):
    return (U0 + vs1 * (U1 - U0) / 100.0, V0 - vs2 * (V0 - V1) / 100.0)


def valve_plane(d):
    d.frame((50, 12, 196, 232))
    # Ratio band: |VS1 - VS2| within 50 about the nominal ratio 1, inside the valve box.
    d.ratio_band(vs)
    d.label(60, 106, "ratio band", 11, (160, 0, 0))
    d.limit_lines([((47, V1), (196, V1)), ((47, V0), (196, V0)), ((U0, 240), (U0, 12)), ((U1, 240), (U1, 12))])
    # Ramps: the moves allowed in one DMC sample about an operating point.
    cu, cv = vs(75, 75)
    du, dv = 15 * (U1 - U0) / 100.0, 15 * (V0 - V1) / 100.0
    d.ramp_at(cu, cv, du, dv)
    d.line((125, 54), (cu - du, 54))             # "V2 ramp:"
    d.line((cu, cv + dv), (cu, 205))
    d.line((cu, 205), (139, 212))                # "V1 ramp:"
    # The axes' names right of the VS1 min line, clear of the limit lines and the ramp's label.
    d.label(U0 + 3, 222, "VS1", 12, INK, True)
    d.label(U0 + 3, 14, "VS2", 12, INK, True)
    d.label(100, 14, "valve limits", 11, LIMIT)
    clear_under_label(d.w, F, 53, 50, "V2 ramp:")   # the VS1 min line stops short of it


# ---- output plane: C2 across 0..100 at u 258..363, C3 up 0..100 at v 200..36 ---------------------
X0, X1, Y0, Y1 = 258, 363, 200, 36


def cc(c2, c3):
    return (X0 + c2 * (X1 - X0) / 100.0, Y0 - c3 * (Y0 - Y1) / 100.0)


def output_plane(d):
    d.frame((252, 52, 376, 232))
    # Feasible steady states: the valve box about 50, 50 through the final gains (scaled to fit).
    g = ((1.9097, 0.5357), (1.2171, 0.2778))
    corners = []
    for d1, d2 in ((-50, -50), (50, -50), (50, 50), (-50, 50)):
        corners.append(cc(50 + 0.3 * (g[0][0] * d1 + g[0][1] * d2), 50 + 0.3 * (g[1][0] * d1 + g[1][1] * d2)))
    d.region(corners, (300, 150), "FEASIBLE", 10)
    d.limit_lines([((249, Y1), (306, Y1)),       # C3 max (the buttons are to the right)
                   ((250, Y0), (376, Y0)),       # C3 min
                   ((X0, 238), (X0, 52)),        # C2 min
                   ((X1, 239), (X1, 52))])       # C2 max
    d.label(300, 222, "C2", 12, INK, True)
    d.label(X0 + 3, 56, "C3", 12, INK, True)               # right of the C2 min line
    d.label(272, 92, "output limits", 11, LIMIT)


# ---- step responses ----------------------------------------------------------------------------
TITLES = ("C2 by VS1", "C2 by VS2", "C3 by VS1", "C3 by VS2")


def picture():
    d = new_picture()
    valve_plane(d)
    output_plane(d)
    for title, (box, fx, tops), r in zip(TITLES, GRAPH_PLACES, RESPONSES):
        d.graph(title, box, fx, tops, r)
    return d.w


if __name__ == "__main__":
    here = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    picture().save(os.path.join(here, "res", "dialogs", "TIS_Settings.wmf"))
