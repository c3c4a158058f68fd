"""Step responses of the dosing tank (PID application) and of the training plant's two tanks
(SCD application), which read the same file.

Inputs (in file order):  1 V1, 2 V2, 3 disturbance (all % of span).
Outputs (in file order): 1, 2 (% of span).

    PID:  V1 dosing valve, V2 outlet valve, F feed   ->  A concentration, L level
    SCD:  V1 transfer valve, V2 heating valve, L3    ->  L1 level of tank 1, L2 level of tank 2

24 rows, 10 s apart (240 s). Linear models about the operating point:

    output 1 (A / L1) : first order plus dead time, settled by row 20 (held at its gain after)
        V1  +2.0, tau 30 s, dead time 10 s   opening V1 raises A (dosing) and L1 (transfer in)
        V2   0                                the outlet and the heater leave output 1 alone
        F   -0.5, tau 30 s, dead time 10 s   more feed dilutes A
    output 2 (L / L2) : integrating, ramp rates in % per second per % of input
        V1  -0.0004, through a 20 s lag     V1 draws on tank 2 in the training plant
        V2  -0.0020, through a 10 s lag     opening the outlet lowers the level
        F   +0.0010, through a 10 s lag     more feed raises the level

Signs agree with the controllers: PID loop 1 (A by V1, Kc +0.8) and SCD loop 10 (L1 by V1,
Kc +0.5) need output 1 to rise with V1; PID loop 2 (L by V2, Kc -40) needs output 2 to fall
with V2; SCD loops 13 and 15 (L2 by V1 and by the flow that V1 passes, Kc -0.5) need output 2
to fall with V1. The level keeps ramping after the window: the model carries the last row's
increment on as the ramp rate. With the PID tunings both loops settle without sustained
oscillation: a 10 % step of Asp is within 1 % after about 200 s, a 10 % step of Lsp (which drives
V2 to its limit for a while) within 0.3 % after about 150 s, and a feed step from 35 to 50 % is
corrected by both valves.
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
from make_responses import fopdt, integrating, response_rows, zero  # noqa: E402

N = 24
TS = 10.0
SETTLE_ROW = 20

PAIRS = [
    # output 1                          output 2
    [fopdt(2.0, 30.0, 10.0), integrating(-0.0004, tau=20.0)],    # V1
    [zero(), integrating(-0.002, tau=10.0)],                    # V2
    [fopdt(-0.5, 30.0, 10.0), integrating(0.0010, tau=10.0)],    # disturbance
]


def rows():
    return response_rows(N, TS, PAIRS, SETTLE_ROW)
