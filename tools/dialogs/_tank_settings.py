"""Background of the tank networks' SETTINGS dialog (393 x 513 units, picture control over
7,7 of 379 x 499; bitmap 578 x 827 pixels), drawn for one pair of input and level names.

Upper left: the plane of input 2 (up) against input 1 (across), 0..12 with the four input
limits (defaults 0 and 10) as lines, each ending at its field (input 2 max at 7,17, input 2 min
at 7,183, input 1 min at 34,240, input 1 max at 150,240); the band of allowed input ratios about
the dotted nominal ratio (both inputs at their full flow 10) with the band field at 87,92; the
move limits as a dashed box about an operating point with leaders to "V2 ramp:" (field 85,47)
and "V1 ramp:" (field 119,212); the input 1 min line stops short of the label "V2 ramp:" (53,50)
on paper under it, and the plane runs to 13 so that input 2's max line passes under it. Upper right: the plane of level 2 (up) against level 1
(across), 0..18, with the four level limits (defaults 0 and 15: L2 max at 209,29, L2 min at
210,193, L1 min at 238,238, L1 max at 343,239) and the feasible steady-state region, the input
box mapped through the default gains about the levels 7. Lower half: the four default step
responses (L1 by input 1 and 2 in the upper row, L2 below), each a small graph beside its
column of ten fields with numbered points and a leader from point i to field i. The top right
corner stays clear for the buttons (312,3 to 362,47).
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import wmf  # noqa: E402
from _practical import clear_under_label  # noqa: E402
from _settings_kit import BAND, GRAPH_PLACES, INK, LIMIT, F, new_picture  # noqa: E402

# The default step responses (steps 1..10), as the applications' first start sets them:
# [L1, L2][input 1, input 2].
RESPONSES = (
    ((-0.186, -0.317, -0.416, -0.47, -0.502, -0.516, -0.523, -0.525, -0.526, -0.526),
     (-0.036, -0.059, -0.074, -0.081, -0.086, -0.088, -0.09, -0.092, -0.092, -0.092)),
    ((-0.026, -0.044, -0.056, -0.067, -0.078, -0.086, -0.093, -0.098, -0.101, -0.101),
     (0.157, 0.265, 0.366, 0.45, 0.519, 0.569, 0.614, 0.66, 0.694, 0.718)),
)
INPUT_MAX, LEVEL_MAX = 10.0, 15.0          # default limits (lower ones 0)
INPUT_SCALE, LEVEL_SCALE = 13.0, 18.0      # plane extents (input 2's top line under "V2 ramp:")


# ---- input plane: input 1 across 0..13 at u 54..170, input 2 up at v 190..24 -----------------
U0, U1, V0, V1 = 54, 170, 190, 24


def inp(a, b):
    return (U0 + a * (U1 - U0) / INPUT_SCALE, V0 - b * (V0 - V1) / INPUT_SCALE)


def input_plane(d, names):
    w = d.w
    d.frame((50, 12, 196, 232))
    # Ratio band: input 2 / input 1 between 0 and twice the nominal 1, inside the limits.
    m = INPUT_MAX
    w.no_pen()
    w.brush(BAND)
    w.polygon(F.pts([inp(0, 0), inp(m, 0), inp(m, m), inp(m / 2, m)]))
    w.pen(LIMIT, 1)
    d.line(inp(0, 0), inp(m / 2, m))
    w.pen(INK, 1, wmf.PS_DOT)
    d.line(inp(0, 0), inp(m, m))
    d.label(152, 108, "ratio band", 11, (160, 0, 0))   # right of the input 1 max line
    u_hi, v_hi = inp(m, m)
    d.limit_lines([((47, v_hi), (196, v_hi)), ((47, V0), (196, V0)), ((U0, 240), (U0, 12)),
                   ((u_hi, 240), (u_hi, 12))])
    # Move limits about an operating point.
    cu, cv = inp(8.5, 2.5)
    du, dv = 2 * (U1 - U0) / INPUT_SCALE, 2 * (V0 - V1) / INPUT_SCALE
    d.ramp_at(cu, cv, du, dv)
    d.line((125, 54), (cu - du, 54))             # "V2 ramp:"
    d.line((cu - du, 54), (cu - du, cv - dv))
    d.line((cu, cv + dv), (cu, 205))
    d.line((cu, 205), (139, 212))                # "V1 ramp:"
    d.label(172, 222, names[0], 12, INK, True)
    d.label(56, 14, names[1], 12, INK, True)
    d.label(92, 14, "input limits", 11, LIMIT)
    clear_under_label(w, F, 53, 50, "V2 ramp:")   # the input 1 min line stops short of it


# ---- level plane: level 1 across 0..18 at u 258..363, level 2 up at v 200..36 ---------------
X0, X1, Y0, Y1 = 258, 363, 200, 36


def lev(a, b):
    return (X0 + a * (X1 - X0) / LEVEL_SCALE, Y0 - b * (Y0 - Y1) / LEVEL_SCALE)


def level_plane(d, names):
    d.frame((252, 52, 376, 232))
    # Feasible steady states: the input box about its middle through the final gains, about 7, 7.
    g = ((RESPONSES[0][0][-1], RESPONSES[0][1][-1]), (RESPONSES[1][0][-1], RESPONSES[1][1][-1]))
    h = INPUT_MAX / 2
    corners = []
    for d1, d2 in ((-h, -h), (h, -h), (h, h), (-h, h)):
        corners.append(lev(7 + g[0][0] * d1 + g[0][1] * d2, 7 + g[1][0] * d1 + g[1][1] * d2))
    d.region(corners, (292, 176), "FEASIBLE", 10)      # under the region, narrower than its name
    u_hi, v_hi = lev(LEVEL_MAX, LEVEL_MAX)
    d.limit_lines([((249, v_hi), (306, v_hi)),   # level 2 max (the buttons are to the right)
                   ((250, Y0), (376, Y0)),       # level 2 min
                   ((X0, 238), (X0, 52)),        # level 1 min
                   ((u_hi, 239), (u_hi, 52))])   # level 1 max
    d.label(300, 222, names[2], 12, INK, True)
    d.label(262, 53, names[3], 12, INK, True)   # over the level 2 max line, clear of it
    d.label(272, 92, "level limits", 11, LIMIT)


def picture(names):
    """names: input 1, input 2, level 1, level 2 as the picture labels them."""
    d = new_picture()
    input_plane(d, names)
    level_plane(d, names)
    for k, (box, fx, tops) in enumerate(GRAPH_PLACES):
        output, inp_ = divmod(k, 2)
        d.graph(f"{names[2 + output]} by {names[inp_]}", box, fx, tops, RESPONSES[output][inp_])
    return d.w
