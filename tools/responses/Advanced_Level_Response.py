"""Step responses of the column bottom level and draw-off flow for advanced level control.

Inputs (in file order):  V2 (draw-off valve, %), Feed (liquid feed, % of span).
Outputs (in file order): L (level, % of span), F (draw-off flow, % of span).

Linear model about the operating point (V2 55, F 45, Feed 35, L 40):

  flow   F = KF / (1 + TF s) * V2                  first order, positive gain
  level  dL/dt = KL * (Feed / (1 + TFEED s) - F)    integrating

so L answers a valve step with -KL * KF * lag_integral(t, TF) and a feed step with
KL * lag_integral(t, TFEED), where lag_integral(t, tau) = t - tau * (1 - exp(-t / tau))
(the integrating shape of make_responses.py).

Signs agree with the controllers: the flow loop's gain is positive (opening V2 raises F);
the level loop's gain is negative (a rising level raises the flow setpoint, and more flow
lowers the level).  The level keeps ramping after the 24 x 10 s window; the last row's
increment is the ramp rate the model carries on with.  The band controller's gain,
-F(N-2) * TS / (L(N-1) - L(N-2)) for a V2 step, comes out as 1 / KL = 2000: the flow change
that alters the level's rate by one unit per second.

Why these numbers.  The application's point is the band controller ("LC by ALC") with its
first-time settings: band 10, horizon 480 s, a wait of 144 s after every correction, and a
feed that wanders with a spread of about 4.2 % of span (noise amplitude 20) and a time
constant of 1200 s.  The controller only plans while the level is within 0.3 x band = 3 units
of a limit, and then looks again 144 s later; the plant must leave it room to do so.

- Hold-up (KL).  The bottom holds 2000 s of full-scale draw-off (KL = 1 / 2000): at the
  normal draw-off of 45 % the band's 20 % of span is about 15 minutes of surge, which is what
  averaging level control is for.  A feed one spread away from the draw-off then moves the
  level 0.3 units in one 144 s wait, a tenth of the 3 units in which the controller plans.
  With a bottom ten times smaller (KL = 0.005) the same feed moved the level the whole
  3 units in one wait, and the level left its band a fifth of the time, by up to 3.5 units.
- Flow (KF, TF).  The flow loop keeps the tuning the application gives it (Kc 1.2, Ti 500 s),
  which is slow for a flow loop: at once it delivers only Kc KF / (1 + Kc KF) of a setpoint
  change and the rest over about Ti (1 + Kc KF) / (Kc KF).  With KF = 3 (the flow meter
  spans a third of what the open valve passes) that is 78 % within seconds and the rest
  over about 640 s, so most of each correction is in place well inside the 144 s wait.
  The lag TF = 15 s keeps the loop, with its derivative action, well damped.
- The level loop's alternative, "LC by PID" (Kc -4, Ti 800 s), stays well damped on this
  bottom (damping ratio about 0.6, period about an hour).

Under this model the band controller keeps the level inside its band about 99 % of the time
over 100,000 s, never more than a fraction of a unit beyond it (a long-run test runs it).
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
from make_responses import fopdt, integrating, response_rows, zero  # noqa: E402

N = 24            # rows: time i * TS after the step, i = 1..N
TS = 10.0         # seconds between rows
SETTLE_ROW = 20   # the flow has settled by then (TF = 15 s)

KF, TF = 3.0, 15.0       # % flow per % valve, flow lag s
KL = 0.0005              # % level per second per unit flow imbalance: 2000 s of full-scale hold-up
TFEED = 30.0             # lag of the feed reaching the bottom, s

PAIRS = [
    # L                                  F
    [integrating(-KL * KF, tau=TF), fopdt(KF, TF)],   # V2
    [integrating(KL, tau=TFEED), zero()],             # Feed
]


def rows():
    """N rows of nIn * nOut = 4 values: inputs in order, the two outputs fastest."""
    return response_rows(N, TS, PAIRS, SETTLE_ROW)
