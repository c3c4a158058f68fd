"""Background of HHO's and MTM's SETTINGS dialog (bitmap 129): the tank networks' settings
picture with the inputs VS1, VS2 and the levels C2, C3 (tools/dialogs/_tank_settings.py)."""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import _tank_settings  # noqa: E402


def picture():
    return _tank_settings.picture(("VS1", "VS2", "C2", "C3"))
