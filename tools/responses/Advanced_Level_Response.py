"""Step responses of the column bottom level and draw-off flow for advanced level control.

Inputs (in file order):  V2 (draw-off valve, %), Feed (liquid feed, % of span).
Outputs (in file order): L (level, % of span), F (draw-off flow, % of span).

Linear model about the operating point (V2 55, F 45, Feed 35, L 40):

  flow   F = KF / (1 + TF s) * V2                  fast first order, positive gain
  level  dL/dt = KL * (Feed / (1 + TFEED s) - F)    integrating

so L answers a valve step with -KL * KF * lag_integral(t, TF) and a feed step with
KL * lag_integral(t, TFEED), where lag_integral(t, tau) = t - tau * (1 - exp(-t / tau)).

Signs agree with the controllers: the flow loop's gain is positive (opening V2 raises F);
the level loop's gain is negative (a rising level raises the flow setpoint, and more flow
lowers the level).  The level keeps ramping after the 24 x 10 s window; the last row's
increment is the ramp rate the model carries on with.  The band controller's gain,
-F(N-2) * TS / (L(N-1) - L(N-2)) for a V2 step, comes out as 1 / KL = 200: the flow change
that alters the level's rate by one unit per second.
"""

import math

N = 24            # rows: time i * TS after the step, i = 1..N
TS = 10.0         # seconds between rows

KF, TF = 1.5, 15.0       # % flow per % valve, flow lag s
KL = 0.005               # % level per second per unit flow imbalance
TFEED = 30.0             # lag of the feed reaching the bottom, s


def lag(t, tau):
    return 1.0 - math.exp(-t / tau)


def lag_integral(t, tau):
    """Integral of lag(s, tau) from 0 to t: the level's response to a lagged flow step."""
    return t - tau * lag(t, tau)


def responses(t):
    """Step responses at time t: one list of two outputs (L, F) per input (V2, Feed)."""
    v2 = [-KL * KF * lag_integral(t, TF), KF * lag(t, TF)]
    feed = [KL * lag_integral(t, TFEED), 0.0]
    return [v2, feed]


def rows():
    """N rows of nIn * nOut = 4 values: inputs in order, the two outputs fastest."""
    return [[v for per_input in responses(i * TS) for v in per_input] for i in range(1, N + 1)]


def text():
    return "".join(" ".join("%10.6f" % v for v in row) + "\n" for row in rows())


if __name__ == "__main__":
    import sys
    sys.stdout.write(text())
