"""Step responses of the partitioned fractionator under dynamic matrix control (DMC).

Inputs (in file order):  R (reflux, 0..100), Q (reboiler heat duty, 0..30), F (feed, 0..100),
                         and a fourth input of zeros (read by the model, not used).
Outputs (in file order): dTA, dTB (temperature differences across the upper section A and
                         the lower section B, 0..100).

Each input reaches each output as first order plus dead time (tools/make_responses.fopdt),
sampled every Ts = 600 s, 24 rows, written at the final value from row 20 on so that the
model has settled inside its window:

               R (per unit)          Q (per unit)          F (per unit)
    dTA   -0.35, 1200 s, 300 s    +1.2, 1200 s, 300 s   +0.25, 1800 s, 600 s
    dTB   -0.20, 1800 s, 600 s    +2.0, 1800 s, 600 s   +0.40, 2100 s, 600 s

    (gain, time constant, dead time)

Signs: more reflux cools both sections (both differences fall), more heat and more feed load
them (both rise). Q moves on a span of 30 against R's 100, so its gains per unit are several
times R's. The steady-state gain of R and Q, [[-0.35, 1.2], [-0.2, 2.0]], is well conditioned
(the sections answer R and Q in different proportions). Each section answers R and Q with
the same lag, so a combined move reaches it as one first-order response; the default DMC tunings (weights 1,
move suppressions 0.05 and 2.0, one move ahead) bring a setpoint step of a few units home in a
few 600 s samples; the design point R 68.369, Q 14.2 (dTA 19.7955, dTB 41.6461, F 61.476)
lies inside the MV limits 20..85 and 4.153..17.654 with room both ways.
"""

from make_responses import fopdt, response_rows, zero

N = 24
TS = 600.0
SETTLE_ROW = 20

#        dTA                      dTB
PAIRS = [
    [fopdt(-0.35, 1200.0, 300.0), fopdt(-0.20, 1800.0, 600.0)],   # R
    [fopdt(1.2, 1200.0, 300.0), fopdt(2.0, 1800.0, 600.0)],       # Q
    [fopdt(0.25, 1800.0, 600.0), fopdt(0.40, 2100.0, 600.0)],     # F
    [zero(), zero()],                                             # not used
]


def rows():
    return response_rows(N, TS, PAIRS, SETTLE_ROW)
