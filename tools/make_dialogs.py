"""Regenerates the background pictures of the dialogs (compiled into the program as resources).

    python3 tools/make_dialogs.py                  # every tools/dialogs/<NAME>.py -> res/dialogs/<NAME>.wmf
    python3 tools/make_dialogs.py DMC_Settings     # only that one
    python3 tools/make_dialogs.py --check          # compare with the files in res/dialogs/, write nothing

A module tools/dialogs/<NAME>.py provides picture() -> a wmf.Wmf (tools/wmf.py) whose logical
size is the dialog's bitmap in pixels. Pictures are drawn in the dialog's own units through
DialogFrame below, so each line ends where the template puts the edit field that sets it.
Modules that start with "_" are not pictures.
"""

import os
import sys

from generated import load_module, modules, regenerate

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)
MODULES = os.path.join(HERE, "dialogs")
OUT = os.path.join(ROOT, "res", "dialogs")


class DialogFrame:
    """Maps dialog units of a template onto the picture that its picture control shows.

    The control covers (x, y, cx, cy) in dialog units; the picture is width x height pixels
    and is scaled into the control, so a point (u, v) of the template lands on
    ((u - x) * width / cx, (v - y) * height / cy) of the picture."""

    def __init__(self, control, width, height):
        self.x, self.y, self.cx, self.cy = control
        self.width, self.height = width, height

    def px(self, u):
        return (u - self.x) * self.width / self.cx

    def py(self, v):
        return (v - self.y) * self.height / self.cy

    def pt(self, u, v):
        return (self.px(u), self.py(v))

    def pts(self, points):
        return [self.pt(u, v) for u, v in points]


def main(args):
    sys.path.insert(0, HERE)
    paths, check = modules(MODULES, args)
    return regenerate(paths, lambda p: os.path.join(OUT, os.path.splitext(os.path.basename(p))[0] + ".wmf"),
                      lambda p: load_module(p).picture().data(), check)


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
