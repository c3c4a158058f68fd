"""Background of CRA's SETTINGS dialog (bitmap 159, 793 x 827 pixels).

Template: 536 x 513 dialog units, picture control over 7,7 of 515 x 492; the fields' places are
those of apps/dmc_process/CRA_DlgSettings.cpp. Top: a frame for the loop table (four rows of Kc,
Ti, Td, alpha and "diff_err?") and one for the DMC tunings W1, Lam1, Lam2 and Nstep. Middle
left: the plane of VCO2 (up) against VNH3 (across) with the four input limit lines, each ending
at its edit field (VCO2 max at 14,159, VCO2 min at 14,293, VNH3 min at 66,322, VNH3 max at
226,322), the ratio band as a diagonal strip about the dotted line of equal inputs with its
field at 100,195, and the ramps as a dashed box about an operating point with leaders to
"VCO2 ramp:" (field 140,145) and "VNH3 ramp:" (field 166,302). Middle right: the output bar
with its two limits (fields 300,215 and 460,215). Bottom: the two default step responses, each
a small graph left of its column of ten fields with numbered points and a leader from point i
to field i. The top right corner stays clear for the buttons (470,12 to 520,56).
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
from make_dialogs import DialogFrame  # noqa: E402
from _settings_kit import INK, LIMIT, RAMP, new_picture  # noqa: E402

WIDTH, HEIGHT = 793, 827
F = DialogFrame((7, 7, 515, 492), WIDTH, HEIGHT)

TABLE = (240, 244, 250)
BAR = (120, 180, 120)

# The default step responses (points 1..10).
RESPONSES = (
    (0.05, 0.1, 0.17, 0.25, 0.32, 0.37, 0.41, 0.44, 0.46, 0.47),
    (0, 0.03, 0.05, 0.09, 0.13, 0.17, 0.2, 0.22, 0.23, 0.23),
)
POINT_TOPS = (352, 366, 380, 394, 408, 422, 436, 450, 464, 478)


def box(d, x1, y1, x2, y2, fill):
    d.w.pen((150, 150, 160), 1)
    d.w.brush(fill)
    d.w.rect(*F.pt(x1, y1), *F.pt(x2, y2))


def tables(d):
    """Frames behind the loop table and the DMC tunings."""
    box(d, 10, 10, 385, 100, TABLE)
    d.w.pen((150, 150, 160), 1)
    d.line((10, 26), (385, 26))
    box(d, 10, 104, 330, 130, TABLE)
    d.label(336, 110, "DMC tuning", 11, (60, 60, 90), True)


# ---- input plane: VNH3 across 0..100 at u 86..246, VCO2 up 0..100 at v 300..166 ---------------
U0, U1, V0, V1 = 86, 246, 300, 166


def uu(u1, u2):
    return (U0 + u1 * (U1 - U0) / 100.0, V0 - u2 * (V0 - V1) / 100.0)


def input_plane(d):
    w = d.w
    w.pen(INK, 1)
    w.no_brush()
    w.rect(*F.pt(60, 142), *F.pt(262, 318))
    d.ratio_band(uu)
    d.label(100, 186, "ratio band", 10, (160, 0, 0))
    # Input limits, each from its field across the plane.
    w.pen(LIMIT, 2)
    d.line((54, V1), (262, V1))
    d.line((54, V0), (262, V0))
    d.line((U0, 322), (U0, 142))
    d.line((U1, 322), (U1, 142))
    cu, cv, du, dv = d.ramp_box(uu, (60, 60), 20)
    w.pen(RAMP, 1)
    d.line((158, 159), (158, cv - dv))          # "VCO2 ramp:"
    d.line((184, 302), (184, cv + dv))          # "VNH3 ramp:"
    d.label(222, 303, "VNH3", 11, INK, True)
    d.label(62, 145, "VCO2", 11, INK, True)
    d.label(182, 145, "input limits", 10, LIMIT)


def output_bar(d):
    """The output between its two limits (fields centred on u 320 and 480)."""
    box(d, 290, 142, 505, 250, (248, 248, 244))
    d.label(296, 146, "output", 11, INK, True)
    d.w.pen((40, 120, 40), 1)
    d.w.brush(BAR)
    d.w.rect(*F.pt(320, 190), *F.pt(480, 204))
    d.w.pen(LIMIT, 2)
    d.line((320, 176), (320, 215))
    d.line((480, 176), (480, 215))
    d.label(360, 170, "output limits", 10, LIMIT)


# (title, graph box in dialog units, left edge of the field column)
GRAPHS = (
    ("step response 1", (14, 350, 170, 495), 180),
    ("step response 2", (280, 350, 436, 495), 446),
)


def picture():
    d = new_picture(WIDTH, HEIGHT, F)
    tables(d)
    input_plane(d)
    output_bar(d)
    for (title, bounds, fx), r in zip(GRAPHS, RESPONSES):
        d.graph(title, bounds, fx, POINT_TOPS, r)
    return d.w


if __name__ == "__main__":
    here = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    picture().save(os.path.join(here, "res", "dialogs", "CRA_Settings.wmf"))
