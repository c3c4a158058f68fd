"""Background of DFS's SETTINGS dialog (bitmap 124): the tank networks' settings picture with
the inputs V1, V2 and the levels L1, L2 (tools/dialogs/_tank_settings.py)."""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import _tank_settings  # noqa: E402


def picture():
    return _tank_settings.picture(("V1", "V2", "L1", "L2"))
