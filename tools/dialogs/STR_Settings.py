"""Background of STR's SETTINGS dialog (bitmap 122, 578 x 827 pixels, template 116 of
393 x 513 units, picture over 4,2 to 389,511). Upper half: the V1-V2 plane with its limit
lines (V2 max 7,17, V2 min 7,183, V1 min 34,240, V1 max 150,240) and the ratio band (field
87,92), and the L1-L2 plane with the output limits (L2 max 209,29, L2 min 210,193, L1 min
238,238, L1 max 343,239) round the feasible steady states. Lower half: L1 by V1 (points beside
x 97), L1 by V2 (x 239), L2 by V1 (x 150) and L2 by V2 (x 301), ten numbered points each."""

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

PLOTS = (
    ("L1 by V1", 97, (270, 284, 298, 311, 325, 339, 353, 367, 381, 395)),
    ("L1 by V2", 239, (267, 281, 294, 308, 321, 336, 350, 364, 377, 392)),
    ("L2 by V1", 150, (369, 383, 396, 410, 423, 438, 452, 466, 479, 494)),
    ("L2 by V2", 301, (360, 374, 387, 401, 414, 428, 443, 457, 470, 484)),
)


def picture():
    w = wmf.Wmf(WIDTH, HEIGHT)
    w.background(pr.PAPER)
    pr.plane(w, F, (50, 24, 190, 236), "V1", "V2")
    pr.plane(w, F, (250, 36, 370, 236), "L1", "L2", band=False)
    w.brush((200, 230, 200))
    w.pen((40, 120, 40), 1)
    w.polygon(F.pts([(270, 120), (330, 90), (350, 160), (290, 200)]))
    w.label(*F.pt(282, 136), "FEASIBLE", 11, (20, 90, 20), True)
    w.pen(pr.GREY, 4)
    pr.line(w, F, (150, 150), (240, 150))
    w.arrow(*F.pt(240, 150), 0, 12, pr.GREY)
    for title, x, tops in PLOTS:
        left = x + 44
        pts = [(left + 4 + 3.5 * k, t + 7) for k, t in enumerate(tops)]
        pr.step_plot(w, F, (left, tops[0] - 8, left + 42, tops[-1] + 14), pts, title)
    return w


if __name__ == "__main__":
    here = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    picture().save(os.path.join(here, "res", "dialogs", "STR_Settings.wmf"))
