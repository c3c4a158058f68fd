"""Background of STR's SETTINGS dialog (bitmap 122, 578 x 827 pixels, template 116 of
393 x 513 units, picture over 4,2 to 389,511). Upper half: the V1-V2 plane with its limit
lines (V2 max 7,17, V2 min 7,183, V1 min 34,240, V1 max 150,240) and a narrow ratio band clear
of its field (87,92), the left limit line clear of "V2 ramp:"; and the L1-L2 plane with the
output limits (L2 max 209,29, L2 min 210,193, L1 min 238,238, L1 max 343,239) round the
feasible steady states, its top under the buttons. The axis names sit beside the frames,
clear of the fields under them. Lower half: each response beside its column of fields, no
curve or number under a field or a label: L1 by V1 left of its fields (x 97, title under the
plot), L2 by V1 right of its fields (x 150) and L2 by V2 right of its fields (x 301), points
level with their fields; L1 by V2 left of its fields (x 239) over the free height above L2 by
V1, its points evenly spaced there (its right side holds "Interval [s]:")."""

import os
import sys

TOOLS = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, TOOLS)
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import wmf  # noqa: E402
from make_dialogs import DialogFrame  # noqa: E402
import _practical as pr  # noqa: E402

WIDTH, HEIGHT = 578, 827
F = DialogFrame((4, 2, 385, 509), WIDTH, HEIGHT)

V_PLANE = (49, 24, 190, 236)
L_PLANE = (254, 52, 370, 236)   # below OK, Update and Cancel (312,3 to 362,49)

# Field tops of each response, its plot's left end and where the points go: "rows" level with
# the fields, or evenly over (top, bottom).
L1_V1 = (270, 284, 298, 311, 325, 339, 353, 367, 381, 395)
L1_V2 = (267, 281, 294, 308, 321, 336, 350, 364, 377, 392)
L2_V1 = (369, 383, 396, 410, 423, 438, 452, 466, 479, 494)
L2_V2 = (360, 374, 387, 401, 414, 428, 443, 457, 470, 484)
STEP = 3.5   # across per point


def rows_plot(w, title, left, tops, title_at=None):
    pts = [(left + 4 + STEP * k, t + 7) for k, t in enumerate(tops)]
    pr.step_plot(w, F, (left, tops[0] - 8, left + 40, tops[-1] + 14), pts, title, title_at)


def even_plot(w, title, left, top, bottom):
    n = 10
    pts = [(left + 4 + STEP * k, top + 6 + (bottom - top - 12) * k / (n - 1)) for k in range(n)]
    pr.step_plot(w, F, (left, top, left + 40, bottom), pts, title)


def picture():
    w = wmf.Wmf(WIDTH, HEIGHT)
    w.background(pr.PAPER)
    right, bottom = V_PLANE[2:]
    pr.plane(w, F, V_PLANE, "V1", "V2", band_width=6, left_inset=4, xname_at=(right + 3, bottom - 10))
    right, bottom = L_PLANE[2:]
    pr.plane(w, F, L_PLANE, "L1", "L2", band=False, xname_at=(right + 3, bottom - 10))
    w.brush((200, 230, 200))
    w.pen((40, 120, 40), 1)
    w.polygon(F.pts([(270, 120), (330, 90), (350, 160), (290, 200)]))
    w.label(*F.pt(282, 136), "FEASIBLE", 11, (20, 90, 20), True)
    w.pen(pr.GREY, 4)
    pr.line(w, F, (150, 150), (240, 150))
    w.arrow(*F.pt(240, 150), 0, 12, pr.GREY)
    rows_plot(w, "L1 by V1", 50, L1_V1, title_at=(52, 412))
    even_plot(w, "L1 by V2", 197, 260, 346)
    rows_plot(w, "L2 by V1", 197, L2_V1)
    rows_plot(w, "L2 by V2", 348, L2_V2)
    return w


if __name__ == "__main__":
    here = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    picture().save(os.path.join(here, "res", "dialogs", "STR_Settings.wmf"))
