"""Step responses of the column pressure for valve-position control.

Inputs (in file order):  V2 (pressure valve, %), R (reboiler duty, % of span).
Output:                  P (column pressure, % of span).

Linear model about the operating point (V2 55, R 35, P 45), first order with dead time:

  P = (KV * exp(-THV s) * V2 + KR * exp(-THR s) * R) / (1 + TAU s)

Signs agree with the controllers, whose gains are both negative: opening the pressure valve
lowers the pressure (KV < 0), so the pressure loop opens V2 when P rises; a higher pressure
setpoint therefore closes V2, and the valve-position loop raises the setpoint when the valve
opens beyond its target.  More reboiler duty raises the pressure.  With the loop gains of the
application (pressure loop -1.0 x KV = 0.8) the cascade settles within about 2000 s.

The lag settles well within the 24 x 10 s window; the last two rows are written at the
steady-state gain so that the model's tail (the last row's increment) adds no drift.
"""

import math

N = 24            # rows: time i * TS after the step, i = 1..N
TS = 10.0         # seconds between rows

KV, THV = -0.8, 10.0     # % pressure per % valve, dead time s
KR, THR = 0.6, 20.0      # % pressure per % duty, dead time s
TAU = 40.0               # pressure lag, s


def lag(t, dead, tau):
    return 0.0 if t <= dead else 1.0 - math.exp(-(t - dead) / tau)


def responses(i):
    """Step responses at row i: one list of outputs per input (V2, R)."""
    if i >= N - 1:
        return [[KV], [KR]]
    t = i * TS
    return [[KV * lag(t, THV, TAU)], [KR * lag(t, THR, TAU)]]


def rows():
    """N rows of nIn * nOut = 2 values: inputs in order."""
    return [[v for per_input in responses(i) for v in per_input] for i in range(1, N + 1)]


def text():
    return "".join(" ".join("%10.6f" % v for v in row) + "\n" for row in rows())


if __name__ == "__main__":
    import sys
    sys.stdout.write(text())
