"""Step responses of the steam boiler: feed-water, fuel and air flows, drum level, steam
pressure and flue-gas oxygen per unit move of the three valves and of the steam flow.

Inputs (in file order):  Vbfw, Vfuel, Vair (valves, %), Fsteam (steam load, % of span).
Outputs (in file order): Fbfw, Ffuel, Fair, Lboiler, Pboiler (all % of span), Ao2 (% O2).

Linear models about the operating point (Fbfw 55, Ffuel 45, Fair 45, L 60, P 70, O2 5):

  flows      F_x = g_x / (1 + tau_x s) * V_x          fast first order, positive gain
  drum level dL/dt = KL * (Fbfw - Fsteam)             integrating, no shrink/swell
  pressure   P = (KP * Ffuel - KS * Fsteam) / (1 + TP s)
  oxygen     O2 = (KA * Fair - KF * Ffuel) / (1 + TO s)

so a valve reaches pressure and oxygen through two lags in series:
  two_lags(t, t1, t2) = 1 - (t1 exp(-t/t1) - t2 exp(-t/t2)) / (t1 - t2).

Signs agree with the controllers, whose gains are all positive: opening a valve raises its
flow; more feed water raises the level; more fuel raises the pressure; more air raises the
oxygen (more fuel lowers it); more steam drawn lowers level and pressure.  Pressure and
oxygen settle well within the 10 x 10 s window; the level keeps ramping after it (the last
row's increment is the ramp rate the model carries on with).
"""

import math

N = 10            # rows: time i * TS after the step, i = 1..N
TS = 10.0         # seconds between rows

TAU_BFW, G_BFW = 4.0, 1.0       # feed-water flow per % valve
TAU_FUEL, G_FUEL = 3.0, 1.0     # fuel flow per % valve
TAU_AIR, G_AIR = 5.0, 1.2       # air flow per % damper
KL = 0.02                        # % level per second per unit flow imbalance
KP, KS, TP = 1.0, 1.0, 20.0      # pressure per unit fuel flow / steam flow, lag s
KA, KF, TO = 0.1, 0.1, 10.0      # % O2 per unit air flow / fuel flow, lag s


def lag(t, tau):
    return 1.0 - math.exp(-t / tau)


def two_lags(t, t1, t2):
    return 1.0 - (t1 * math.exp(-t / t1) - t2 * math.exp(-t / t2)) / (t1 - t2)


def lag_integral(t, tau):
    """Integral of lag(s, tau) from 0 to t: the level's response to a lagged flow step."""
    return t - tau * lag(t, tau)


def responses(t):
    """Step responses at time t: one list of six outputs per input (Vbfw, Vfuel, Vair, Fsteam)."""
    vbfw = [G_BFW * lag(t, TAU_BFW), 0.0, 0.0,
            KL * G_BFW * lag_integral(t, TAU_BFW), 0.0, 0.0]
    vfuel = [0.0, G_FUEL * lag(t, TAU_FUEL), 0.0,
             0.0, KP * G_FUEL * two_lags(t, TAU_FUEL, TP), -KF * G_FUEL * two_lags(t, TAU_FUEL, TO)]
    vair = [0.0, 0.0, G_AIR * lag(t, TAU_AIR),
            0.0, 0.0, KA * G_AIR * two_lags(t, TAU_AIR, TO)]
    fsteam = [0.0, 0.0, 0.0,
              -KL * t, -KS * lag(t, TP), 0.0]
    return [vbfw, vfuel, vair, fsteam]


def rows():
    """N rows of nIn * nOut = 24 values: inputs in order, the six outputs fastest."""
    return [[v for per_input in responses(i * TS) for v in per_input] for i in range(1, N + 1)]


def text():
    return "".join(" ".join("%10.6f" % v for v in row) + "\n" for row in rows())


if __name__ == "__main__":
    import sys
    sys.stdout.write(text())
