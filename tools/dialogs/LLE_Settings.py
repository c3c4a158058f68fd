"""Background of LLE's SETTINGS dialog (bitmap 127, 578 x 827 pixels, template 122 of
393 x 513 units, picture over 0,0 to 386,506). Top left: the plane of Pspd (across) and Sspd
(up), its limit lines ending at their fields (Sspd max 7,16, Sspd min 7,170, Pspd min 34,233,
Pspd max 150,233), the ratio band round the dotted reference ratio with its field at 87,86;
a grey arrow to the Hup bar at the right (Hup min 238,177, Hup max 343,178) labelled FEASIBLE
STEADY-STATE. Below: Hup after a step of Pspd (left, points beside the fields at x 97) and of
Sspd (right, points beside the fields at x 239)."""

import os
import sys

TOOLS = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, TOOLS)
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import wmf  # noqa: E402
from make_dialogs import DialogFrame  # noqa: E402
import _practical as pr  # noqa: E402

WIDTH, HEIGHT = 578, 827
F = DialogFrame((0, 0, 386, 506), WIDTH, HEIGHT)

PSPD_TOPS = (263, 278, 291, 304, 318, 332, 346, 360, 374, 388)
SSPD_TOPS = (260, 274, 287, 302, 314, 329, 343, 358, 370, 385)


def picture():
    w = wmf.Wmf(WIDTH, HEIGHT)
    w.background(pr.PAPER)
    pr.plane(w, F, (50, 24, 200, 228), "Pspd", "Sspd")
    w.pen(pr.GREY, 4)
    pr.line(w, F, (200, 150), (240, 160))
    w.arrow(*F.pt(240, 160), 20, 12, pr.GREY)
    w.pen(pr.INK, 1)
    w.brush((200, 230, 200))
    w.rect(*F.pt(250, 160), *F.pt(380, 172))
    w.pen(pr.LIMIT, 2)
    pr.line(w, F, (258, 155), (258, 177))
    pr.line(w, F, (362, 155), (362, 178))
    w.label(*F.pt(262, 140), "FEASIBLE STEADY-STATE", 11, (20, 90, 20), True)
    w.label(*F.pt(300, 193), "Hup", 12, pr.INK, True)
    pts = [(140 + 10 * k, t + 7) for k, t in enumerate(PSPD_TOPS)]
    pr.step_plot(w, F, (140, 250, 236, 400), pts, "Hup after a step of Pspd")
    pts = [(282 + 9 * k, t + 7) for k, t in enumerate(SSPD_TOPS)]
    pr.step_plot(w, F, (282, 250, 380, 400), pts, "Hup after a step of Sspd")
    return w


if __name__ == "__main__":
    here = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    picture().save(os.path.join(here, "res", "dialogs", "LLE_Settings.wmf"))
