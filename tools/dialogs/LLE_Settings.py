"""Background of LLE's SETTINGS dialog (bitmap 127, 578 x 827 pixels, template 122 of
393 x 513 units, picture over 0,0 to 386,506). Top left: the plane of Pspd (across) and Sspd
(up), its top under "Sspd ramp:" and its field, its Sspd min line under "Pspd ramp:" and its
field, its bottom above Pspd min (34,233) and Pspd max (150,233) whose limit lines end at
them; dotted leaders from Sspd max (7,16) and Sspd min
(7,170) to their limit lines, the first behind "Sspd ramp:" (45,42) on paper under it; a narrow ratio band round the dotted reference ratio, clear of
its field (87,86) and of "Pspd ramp:"; the axis names beside the frame, clear of the fields.
A grey arrow to the Hup bar at the right (Hup min 238,177, Hup max 343,178) labelled FEASIBLE
STEADY-STATE. Below: the default step responses of Hup to Pspd and to Sspd, each a small graph
left of its column of ten fields (x 97 and x 239, points 12 high) drawn from the numbers those
fields hold at first, its points numbered 1 to 10 with a leader from point i to field i."""

import os
import sys

TOOLS = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, TOOLS)
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import wmf  # noqa: E402
from make_dialogs import DialogFrame  # noqa: E402
import _practical as pr  # noqa: E402
from _settings_kit import Drawing  # noqa: E402

WIDTH, HEIGHT = 578, 827
F = DialogFrame((0, 0, 386, 506), WIDTH, HEIGHT)

PLANE = (50, 60, 178, 230)   # under the Sspd ramp row (to 54), over the Pspd limits (233)
BOTTOM_INSET = 4             # the Sspd min line between the Pspd ramp row (to 220) and the frame

# The default step responses of Hup (points 1..10) and the graphs: box, left edge of the field
# column, field tops.
STEP_PSPD = (0.05, 0.1, 0.17, 0.25, 0.32, 0.37, 0.41, 0.44, 0.46, 0.47)
STEP_SSPD = (0, 0.03, 0.05, 0.09, 0.13, 0.17, 0.2, 0.22, 0.23, 0.23)
GRAPHS = (
    ("Hup by Pspd", (8, 254, 92, 402), 97, (263, 278, 291, 304, 318, 332, 346, 360, 374, 388), STEP_PSPD),
    ("Hup by Sspd", (144, 254, 234, 400), 239, (260, 274, 287, 302, 314, 329, 343, 358, 370, 385), STEP_SSPD),
)


def picture():
    w = wmf.Wmf(WIDTH, HEIGHT)
    w.background(pr.PAPER)
    x1, y1, x2, y2 = PLANE
    pr.plane(w, F, PLANE, "Pspd", "Sspd", band_width=6, xname_at=(x2 + 3, y2 - 10),
             yname_at=(x1 - 26, y1), bottom_inset=BOTTOM_INSET)
    pr.leader(w, F, (47, 23), (x1, y1 + 8))
    pr.leader(w, F, (47, 177), (x1, y2 - BOTTOM_INSET))
    pr.clear_under_label(w, F, 45, 42, "Sspd ramp:")   # the Sspd max leader passes behind it
    w.pen(pr.GREY, 4)
    pr.line(w, F, (x2 + 2, 150), (240, 160))
    w.arrow(*F.pt(240, 160), 20, 12, pr.GREY)
    w.pen(pr.INK, 1)
    w.brush((200, 230, 200))
    w.rect(*F.pt(250, 160), *F.pt(380, 172))
    w.pen(pr.LIMIT, 2)
    pr.line(w, F, (258, 155), (258, 177))
    pr.line(w, F, (362, 155), (362, 178))
    w.label(*F.pt(262, 140), "FEASIBLE STEADY-STATE", 11, (20, 90, 20), True)
    w.label(*F.pt(300, 193), "Hup", 12, pr.INK, True)
    d = Drawing(w, F)
    for title, box, field_x, tops, response in GRAPHS:
        d.graph(title, box, field_x, tops, response, field_middle=6)
    return w


if __name__ == "__main__":
    here = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    picture().save(os.path.join(here, "res", "dialogs", "LLE_Settings.wmf"))
