"""Step responses of the four-tank rig of MED for its DMC: data/Dynamic_Matrix.dat.

The rig (levels L1..L4 and valve positions X1..X4 in per cent, flows in per cent of level per
second; p_i = X_i / 100 the valve openings; C and H the rig's constants below):
    F1 = p1 C1 sqrt(H1)                      supply through valve 1 into tank 1
    F2 = p2 C2 sqrt(L2 + H2)                 tank 2 through valve 2 into tank 3
    F3 = p3 C3 sqrt|L3 - L4 + H3| sign(..)   valve 3 between tanks 3 and 4, either way
    F4 = p4 C4 sqrt(L4 + H4)                 tank 4 through valve 4 out of the rig
    F5 = C5 sqrt|L1 - L2 + H5| sign(..)      open pipe between tanks 1 and 2, either way
    F6 = C6 sqrt(L1 + H6)                    open pipe from tank 1 into tank 4
    dL1 = F1 - F5 - F6, dL2 = F5 - F2, dL3 = F2 - F3, dL4 = F3 + F6 - F4
integrated in Euler steps of 1 s, levels limited to 0..100, a two-way pipe whose flow would
reverse within a step bringing its tanks to the pipe's balance point.

Operating point: MED's default setpoints L = 40, 30, 80, 30, with the valve positions that hold
them (from the flow balance: F5 and F6 from the levels, then F1 = F5 + F6, F2 = F5, F3 = F2,
F4 = F3 + F6, each solved for its valve).

Responses: each valve in turn stepped by 1 % at time 0, the four levels k x 5 s later (k = 1..10,
MED's DMC period) minus those of the same run without the step, per per cent of valve. Valve 1
raises level 1 (and the others after it); valves 2 to 4 lower the level of their own tank.

File order: sample k = 1..10, valve j = 1..4, level i = 1..4 (fastest), one sample per line.
"""

import math

TARGET = "Dynamic_Matrix.dat"

C = (0.123, 0.187, 0.0632, 0.202, 0.122, 0.09)
H = (200.0, 3.629, 4.25, 2.268, -4.6, 0.0)
SETPOINTS = (40.0, 30.0, 80.0, 30.0)
PERIOD = 5.0      # s, MED's DMC sample
SAMPLES = 10
STEP = 1.0        # per cent of valve


def sign(x):
    return (x > 0) - (x < 0)


def rig_step(L, X, h=1.0):
    """One Euler step of h seconds; returns the new levels."""
    p = [x / 100.0 for x in X]
    d12 = L[0] - L[1] + H[4]
    d34 = L[2] - L[3] + H[2]
    s12, s34 = sign(d12), sign(d34)
    F1 = p[0] * C[0] * math.sqrt(max(0.0, H[0]))
    F2 = p[1] * C[1] * math.sqrt(max(0.0, L[1] + H[1]))
    F3 = p[2] * C[2] * math.sqrt(abs(d34)) * s34
    F4 = p[3] * C[3] * math.sqrt(max(0.0, L[3] + H[3]))
    F5 = C[4] * math.sqrt(abs(d12)) * s12
    F6 = C[5] * math.sqrt(max(0.0, L[0] + H[5]))
    rate = (F1 - F5 - F6, F5 - F2, F2 - F3, F3 + F6 - F4)
    L = [min(100.0, max(0.0, L[i] + rate[i] * h)) for i in range(4)]
    for a, b, s, head in ((0, 1, s12, H[4]), (2, 3, s34, H[2])):
        d = L[a] - L[b] + head
        if (s > 0 and d < 0) or (s < 0 and d > 0):
            L[a] -= d / 2.0
            L[b] += d / 2.0
    return L


def holding_valves(L):
    """Valve positions (per cent) at which the levels L stand still."""
    F5 = C[4] * math.sqrt(abs(L[0] - L[1] + H[4])) * sign(L[0] - L[1] + H[4])
    F6 = C[5] * math.sqrt(L[0] + H[5])
    F1, F2 = F5 + F6, F5
    F3 = F2
    F4 = F3 + F6
    return [100.0 * F1 / (C[0] * math.sqrt(H[0])),
            100.0 * F2 / (C[1] * math.sqrt(L[1] + H[1])),
            100.0 * F3 / (C[2] * math.sqrt(abs(L[2] - L[3] + H[2]))),
            100.0 * F4 / (C[3] * math.sqrt(L[3] + H[3]))]


def run(L, X, seconds):
    """Levels after each second of a run at fixed valves."""
    out = []
    for _ in range(int(seconds)):
        L = rig_step(L, X)
        out.append(L)
    return out


def rows():
    X0 = holding_valves(SETPOINTS)
    seconds = PERIOD * SAMPLES
    base = run(list(SETPOINTS), X0, seconds)
    stepped = []
    for j in range(4):
        X = list(X0)
        X[j] += STEP
        stepped.append(run(list(SETPOINTS), X, seconds))
    table = []
    for k in range(1, SAMPLES + 1):
        t = int(k * PERIOD) - 1
        table.append([(stepped[j][t][i] - base[t][i]) / STEP for j in range(4) for i in range(4)])
    return table
