"""Step responses of the fired process heater (FFA): fuel flow, air flow, process outlet
temperature and fuel pressure per unit move of the fuel valve, the air damper and the process
flow through the heater.

Inputs (in file order):  Vfuel (fuel valve, %), Vair (air damper, %), Fproc (process flow, load,
                         % of span).
Outputs (in file order): Ffuel, Fair, Tproc, Pfuel (all % of span).

10 rows, 10 s apart (100 s). Linear models about the operating point (Vfuel 40, Vair 30,
Fproc 55 -> Ffuel 45, Fair 45, Tproc 60, Pfuel 70):

  fuel flow     Ffuel = 1.0 / (1 + 3 s) * Vfuel               fast first order
  air flow      Fair  = 1.2 / (1 + 5 s) * Vair                fast first order
  fuel pressure Pfuel = 1.5 / (1 + 2 s) * Vfuel               burner pressure behind the valve
  temperature   Tproc = 0.8 * Ffuel - 0.05 * Fair - 0.5 * Fproc through the furnace lag of 15 s
                (the fuel and the air reach it through their own flow lags as well)

Signs agree with the controllers, whose gains are all positive: opening the fuel valve raises
the fuel flow and the fuel pressure (so the pressure loop opens the valve when the pressure
falls below its minimum, and the high select lets it override the flow loop); opening the
damper raises the air flow; more fuel heats the process, more process flow and, a little,
more excess air cool it. Every response settles within the window; from row 9 on each one is
written at its final value, so the model keeps no drift after its window.
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
from make_responses import fopdt, response_rows, two_lags, zero  # noqa: E402

N = 10
TS = 10.0
SETTLE_ROW = 9

TAU_FUEL, G_FUEL = 3.0, 1.0      # fuel flow per % valve
TAU_AIR, G_AIR = 5.0, 1.2        # air flow per % damper
TAU_P, G_P = 2.0, 1.5            # fuel pressure per % valve
TAU_T = 15.0                     # furnace and process lag, s
K_FUEL, K_AIR, K_PROC = 0.8, -0.05, -0.5   # temperature per unit fuel flow, air flow, process flow

PAIRS = [
    # Ffuel                     Fair                      Tproc                                         Pfuel
    [fopdt(G_FUEL, TAU_FUEL), zero(), two_lags(K_FUEL * G_FUEL, TAU_FUEL, TAU_T), fopdt(G_P, TAU_P)],   # Vfuel
    [zero(), fopdt(G_AIR, TAU_AIR), two_lags(K_AIR * G_AIR, TAU_AIR, TAU_T), zero()],                 # Vair
    [zero(), zero(), fopdt(K_PROC, TAU_T), zero()],                                                    # Fproc
]


def rows():
    return response_rows(N, TS, PAIRS, SETTLE_ROW)
