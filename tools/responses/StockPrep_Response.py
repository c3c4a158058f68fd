"""Step responses of the paper-machine stock preparation: chest level L (%) and outlet
consistency C (%) per unit step of the blend flow f and of the dilution water Fdil
(flows in units per minute).  Row i holds, for time i * 20 s after the step:

    L per f,  C per f,  L per Fdil,  C per Fdil

The values come from linearising the machine-chest balance about its steady operating point
(demand F = 80, blend consistency c = 3, outlet consistency C = 2, so the chest consistency
is 3, the chest stock leaving is out = F * C / c = 53.3 and the dilution water 26.7):

    dL/dt = (f - out) / 2      per minute, out = F - Fdil
        a unit step of f, or of Fdil (which takes the same amount off the chest outflow),
        ramps the level by 1/120 % per second: the chest integrates.
    C lags Cin = out * cChest / F with the 48 s time constant of the outlet mixing
        (weight 10/480 per one-second sub-step):
        a unit step of Fdil lowers Cin at once by cChest / F = 3 / 80, so
        C per Fdil = -(3 / 80) * (1 - exp(-t / 48));
        at steady state the blend enters at the chest consistency, so f alone does not
        move C (C per f = 0).

The slow drift of the chest consistency (time constant 600 * L / out, about 800 s) lies
beyond the 24 x 20 s window and is left out.
"""

import math

N = 24              # rows: time i * TS after the step, i = 1..N
TS = 20.0           # seconds between rows
LEVEL_RATE = 1.0 / 120.0   # % per second per unit flow: (1/60 per minute) / 2
C_CHEST = 3.0       # chest consistency at the operating point
DEMAND = 80.0       # machine demand at the operating point
TAU_C = 48.0        # outlet-consistency time constant, s


def rows():
    """N rows of nIn * nOut = 4 values (input f then Fdil; outputs L then C)."""
    table = []
    for i in range(1, N + 1):
        t = i * TS
        level = LEVEL_RATE * t
        cons_dil = -(C_CHEST / DEMAND) * (1.0 - math.exp(-t / TAU_C))
        table.append([level, 0.0, level, cons_dil])
    return table


def text():
    return "".join(" ".join("%10.6f" % v for v in row) + "\n" for row in rows())


if __name__ == "__main__":
    import sys
    sys.stdout.write(text())
