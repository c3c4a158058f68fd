"""Process picture of the PII application: the compressor. Writes data/PII_01.wmf.

The panel is the PID panel with the compressor's places (see PID.py for the shared parts:
trend strip, controller faceplates, slider captions, tuning box):
  x 711..739, y 410..564   the suction-pressure slider P0 on the suction line (readout below it)
  centre                   compressor K1 with its motor; discharge line to the right
  top right                recycle line from the discharge back to the suction through the recycle
                           valve V1 (slider at x 1514..1541 beside it) and its cooler
  right                    discharge valve V2 (slider at the right edge) to the process
  x 1003..1094, y 41..164  the source switch, stacked, under the title
"""

import _kit as kit
from _kit import X, Y
import PID as pid

NAME = "PII_01.wmf"
INK = pid.INK
GAS = (150, 180, 140)
HOT = (196, 140, 110)


def compressor(w, x1, y1, x2, y2):
    """A compressor: a trapezoid wide at the suction (left) and narrow at the discharge (right)."""
    h = y2 - y1
    w.pen(INK, 3)
    w.brush((196, 204, 216))
    w.polygon([(x1, y1), (x2, y1 + h * 0.28), (x2, y2 - h * 0.28), (x1, y2)])
    w.label((x1 + x2) / 2, (y1 + y2) / 2 - 9, "K1", 16, INK, True, kit.CENTRE)


def build():
    w = kit.page(pid.PAGE)
    w.panel_box(756, 4, 1676, 1022, fill=pid.PLANT)
    w.panel_box(1680, 4, 1820, 1022, fill=pid.STRIP)
    w.label(X(0.61), Y(0.012), "COMPRESSOR", 22, (20, 30, 90), True)
    w.label(X(0.61), Y(0.045), "discharge pressure P and flow F", 15, INK)
    kit.clock_captions(w, 0.926)

    pid.standard_decorations(w, (("PIC 201", "pressure"), ("FIC 202", "flow")), ("P", "F"))

    suction, discharge = 585, 525
    kx1, ky1, kx2, ky2 = 1110, 470, 1260, 640
    # Suction line from the left; the P0 slider sits on it, its readout under it.
    w.pipe([(X(0.41), suction), (kx1, suction)], 12, flow=GAS)
    w.arrow(X(0.41) + 40, suction, 0, 14, INK)
    w.label(770, suction - 44, "SUCTION  P0", 15, INK, True)
    compressor(w, kx1, ky1, kx2, ky2)
    # Motor on the shaft below the compressor.
    w.pen(INK, 4)
    w.polyline([(1185, ky2 - 20), (1185, 668)])
    w.brush((210, 214, 200))
    w.pen(INK, 2)
    w.rect(1150, 668, 1220, 700)
    w.label(1185, 674, "M", 16, INK, True, kit.CENTRE)
    # Discharge line through V2 to the process.
    w.pipe([(kx2, discharge), (1745, discharge), (1745, 780)], 12, flow=HOT)
    w.arrow(1745, 770, 90, 14, INK)
    w.label(1745, 794, "TO PROCESS", 15, INK, True, kit.CENTRE)
    w.valve(1690, discharge, 17)
    w.label(1700, discharge + 22, "V2", 16, INK, True)
    w.label(X(0.975) - 4, Y(0.48) - 26, "V2", 14, INK, True)
    # Pressure and flow transmitters on the discharge, signals to PIC 201 and FIC 202.
    w.bubble(1330, 620, "PT", "201", r=22, line_to=(1330, discharge + 6))
    w.bubble(1600, 620, "FT", "202", r=22, line_to=(1600, discharge + 6))
    # Recycle line: from the discharge up through V1 and the cooler back to the suction.
    # Its leg down to the suction passes right of the faceplates.
    w.pipe([(1495, discharge), (1495, 200), (1030, 200), (1030, suction)], 8, flow=GAS)
    w.arrow(1030, suction - 30, 90, 12, INK)
    w.valve(1495, 380, 16, vertical=True)
    w.label(1508, 396, "V1", 16, INK, True)
    w.exchanger(1030, 400, 26)
    w.label(1064, 392, "cooler", 13, INK)
    w.label(1200, 176, "recycle", 14, INK, True)
    return w


if __name__ == "__main__":
    kit.save(build(), NAME)
