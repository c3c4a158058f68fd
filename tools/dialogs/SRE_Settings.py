"""Background of SRE's SETTINGS dialog (bitmap 164, 578 x 661 pixels, template 157 of
393 x 423 units, picture over 7,7 to 392,414). Top: the constraint-setting box, F5 up and V5
across, the limit lines max F5 (field 273,31) and min F5 (273,114) named above them, and dotted leaders from the
V5 limit lines to max V5 (273,159) and min V5 (273,193). Bottom: the default step response of
F5 to a unit step of V5 in a graph left of its fields (x 255, tops 225..350, points 12 high),
drawn from the numbers those fields hold at first, its points numbered 1 to 10 with a leader
from point i to field i; "time at Δt second intervals" round the Δt field at 100,383."""

import os
import sys

TOOLS = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, TOOLS)
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import wmf  # noqa: E402
from make_dialogs import DialogFrame  # noqa: E402
import _practical as pr  # noqa: E402
from _settings_kit import Drawing  # noqa: E402

WIDTH, HEIGHT = 578, 661
F = DialogFrame((7, 7, 385, 407), WIDTH, HEIGHT)

# The default step response of F5 (points 1..10) and the tops of its fields.
STEP_RESPONSE = (0, 0.21, 0.49, 0.74, 0.95, 1.12, 1.24, 1.34, 1.39, 1.4)
POINT_TOPS = (225, 239, 253, 267, 281, 294, 308, 322, 336, 350)


def picture():
    w = wmf.Wmf(WIDTH, HEIGHT)
    w.background(pr.PAPER)
    w.label(*F.pt(40, 12), "constraint setting", 12, pr.INK, True)
    w.pen(pr.INK, 1)
    w.no_brush()
    w.rect(*F.pt(40, 26), *F.pt(220, 140))
    w.pen(pr.LIMIT, 2)
    pr.line(w, F, (40, 38), (270, 38))
    pr.line(w, F, (40, 121), (270, 121))
    pr.line(w, F, (70, 26), (70, 140))
    pr.line(w, F, (190, 26), (190, 140))
    pr.leader(w, F, (190, 140), (270, 166))
    pr.leader(w, F, (70, 140), (270, 200))
    # The F5 limits' names stand on their lines, the V5 limits' names at their leaders' ends.
    for y, s in ((29, "max F5"), (112, "min F5"), (159, "max V5"), (193, "min V5")):
        w.label(*F.pt(232, y + 2), s, 10, pr.INK, False)
    # The axis' name under the box, left of the leader from its upper limit.
    w.label(*F.pt(174, 142), "V5", 12, pr.INK, True)
    w.label(*F.pt(42, 28), "F5", 12, pr.INK, True)
    Drawing(w, F).graph("F5 after a unit step of V5", (40, 212, 248, 364), 255, POINT_TOPS, STEP_RESPONSE,
                        field_middle=6)
    w.label(*F.pt(40, 385), "time at", 11, pr.INK, False)
    w.label(*F.pt(136, 385), "second intervals", 11, pr.INK, False)
    w.label(*F.pt(102, 372), "dt", 11, pr.INK, True)
    return w


if __name__ == "__main__":
    here = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    picture().save(os.path.join(here, "res", "dialogs", "SRE_Settings.wmf"))
