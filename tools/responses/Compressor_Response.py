"""Step responses of the compressor (PII application): discharge pressure and delivered flow
per unit move of the two valves and of the suction pressure.

Inputs (in file order):  1 V1 recycle valve, 2 V2 discharge valve, 3 P0 suction pressure (% of span).
Outputs (in file order): 1 P discharge pressure, 2 F delivered flow (% of span).

24 rows, 5 s apart (120 s). First order plus dead time for every pair, settled by row 20
(written at the gain from there on, so the model keeps no drift after its window):

                 P                              F
    V1     -1.0, tau 8 s, dead 2 s        -0.8, tau 8 s, dead 2 s
    V2     -0.8, tau 6 s, dead 1 s        +1.2, tau 6 s, dead 1 s
    P0     +0.8, tau 10 s, dead 2 s       +0.5, tau 10 s, dead 2 s

Opening the recycle valve returns gas to the suction: the discharge pressure and the flow to the
process fall. Opening the discharge valve raises the flow and lets the pressure fall. A higher
suction pressure raises both. Signs agree with the controllers: loop 1 (P by V1, Kc -1.0) needs P
to fall with V1, loop 2 (F by V2, Kc +0.5) needs F to rise with V2. Each valve acts on both outputs
about as strongly as on its own (relative gain of the pressure loop 1.2 / 1.84 = 0.65), so a
pressure setpoint step moves V1 and, through the flow, V2 as well.
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
from make_responses import fopdt, response_rows  # noqa: E402

N = 24
TS = 5.0
SETTLE_ROW = 20

PAIRS = [
    # P                        F
    [fopdt(-1.0, 8.0, 2.0), fopdt(-0.8, 8.0, 2.0)],     # V1
    [fopdt(-0.8, 6.0, 1.0), fopdt(1.2, 6.0, 1.0)],      # V2
    [fopdt(0.8, 10.0, 2.0), fopdt(0.5, 10.0, 2.0)],     # P0
]


def rows():
    return response_rows(N, TS, PAIRS, SETTLE_ROW)
