"""Background of STR's SETTINGS dialog (bitmap 122, 578 x 827 pixels, template 116 of
393 x 513 units, picture over 4,2 to 389,511). Upper half: the V1-V2 plane with its limit
lines (V2 max 7,17, V2 min 7,183, V1 min 34,240, V1 max 150,240) and a narrow ratio band clear
of its field (87,92), the left limit line stopping short of "V2 ramp:" (53,50) on paper under it; and the L1-L2 plane with the
output limits (L2 max 209,29, L2 min 210,193, L1 min 238,238, L1 max 343,239) round the
feasible steady states, its top under the buttons. The axis names sit beside the frames,
clear of the fields under them. Lower half: the four default step responses (L1 falls after a
step of either valve, L2 falls after V1 and rises after V2), each a small graph left of its
column of ten fields (points 12 high) drawn from the numbers those fields hold at first, its
points numbered 1 to 10 with a leader from point i to field i."""

import os
import sys

TOOLS = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, TOOLS)
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import wmf  # noqa: E402
from make_dialogs import DialogFrame  # noqa: E402
import _practical as pr  # noqa: E402
from _settings_kit import GRAPH_PLACES, Drawing  # noqa: E402

WIDTH, HEIGHT = 578, 827
F = DialogFrame((4, 2, 385, 509), WIDTH, HEIGHT)

V_PLANE = (49, 24, 190, 236)
L_PLANE = (254, 52, 370, 236)   # below OK, Update and Cancel (312,3 to 362,49)

# The default step responses (points 1..10), in the order of GRAPH_PLACES (the fields of STR's
# template stand where TIS's do): L1 by V1, L1 by V2, L2 by V1, L2 by V2.
RESPONSES = (
    ("L1 by V1", (-0.02, -0.05, -0.18, -0.3, -0.4, -0.44, -0.47, -0.5, -0.5, -0.5)),
    ("L1 by V2", (0, -0.01, -0.02, -0.04, -0.06, -0.075, -0.086, -0.093, -0.099, -0.1)),
    ("L2 by V1", (-0.01, -0.025, -0.09, -0.15, -0.2, -0.22, -0.24, -0.25, -0.25, -0.25)),
    ("L2 by V2", (0, 0.01, 0.02, 0.04, 0.06, 0.075, 0.086, 0.093, 0.099, 0.1)),
)


def picture():
    w = wmf.Wmf(WIDTH, HEIGHT)
    w.background(pr.PAPER)
    right, bottom = V_PLANE[2:]
    pr.plane(w, F, V_PLANE, "V1", "V2", band_width=6, left_inset=4, xname_at=(right + 3, bottom - 10))
    pr.clear_under_label(w, F, 53, 50, "V2 ramp:")   # the V1 min line stops short of it
    right, bottom = L_PLANE[2:]
    pr.plane(w, F, L_PLANE, "L1", "L2", band=False, xname_at=(right + 3, bottom - 10))
    w.brush((200, 230, 200))
    w.pen((40, 120, 40), 1)
    w.polygon(F.pts([(270, 120), (330, 90), (350, 160), (290, 200)]))
    w.label(*F.pt(282, 136), "FEASIBLE", 11, (20, 90, 20), True)
    w.pen(pr.GREY, 4)
    pr.line(w, F, (150, 150), (240, 150))
    w.arrow(*F.pt(240, 150), 0, 12, pr.GREY)
    d = Drawing(w, F)
    for (title, response), (box, field_x, tops) in zip(RESPONSES, GRAPH_PLACES):
        d.graph(title, box, field_x, tops, response, field_middle=6)
    return w


if __name__ == "__main__":
    here = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    picture().save(os.path.join(here, "res", "dialogs", "STR_Settings.wmf"))
