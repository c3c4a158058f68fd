"""Step responses of the tracer reactor: outlet conductivity Cond per unit tracer feed at
each of the three injection points (inputs 1, 2, 3 in the order of the INJECT buttons).

Each path from an injection point to the conductivity cell is a plug-flow delay followed by
a chain of equal stirred tanks, so its residence-time distribution is a delayed gamma density
and its unit-step response is K * F(t) with the cumulative distribution

    F(t) = 0                                         for t <= delay
    F(t) = 1 - exp(-x) * sum_{k<tanks} x**k / k!     with x = (t - delay) / tau

The cell sees the whole outlet flow, so a steady tracer feed raises Cond by the same final
gain K wherever it enters.  The reactor tail is over inside the 24 x 20 s window (what is
left of it at 460 s, below 3e-5 of K, is cut): the last two rows are written as exactly K.
The step-response model keeps applying the last increment (row N - row N-1) to moves that
have left its window; with that increment zero the output comes back to its baseline after a
pulse, and the area under the response to a pulse of tracer mass M is M * K (the tracer
balance).

The reactor has two stages, R1 (down-flow) and R2 (up-flow), of two stirred compartments
of 25 s each; the feed line holds 6 s of plug flow, the transfer line 4 s and the outlet line
to the cell 10 s.

  point 1  feed line above R1:   20 s delay, 4 compartments (mean 120 s)
  point 2  lower stage of R1:    14 s delay, 3 compartments (mean  89 s)
  point 3  inlet stage of R2:    10 s delay, 2 compartments (mean  60 s)
"""

import math

N = 24            # rows: time i * TS after the step, i = 1..N
TS = 20.0         # seconds between rows
GAIN = 3.0        # Cond units per unit of injection, at steady state
STAGE = 25.0      # residence time of one compartment, s
FEED_LINE, TRANSFER_LINE, OUTLET_LINE = 6.0, 4.0, 10.0   # plug-flow delays, s

# (delay s, number of compartments, compartment time constant s) per injection point
POINTS = [
    (FEED_LINE + TRANSFER_LINE + OUTLET_LINE, 4, STAGE),
    (TRANSFER_LINE + OUTLET_LINE, 3, STAGE),
    (OUTLET_LINE, 2, STAGE),
]


def cumulative(t, delay, tanks, tau):
    """Fraction of the tracer that has left the reactor by time t (tanks in series)."""
    if t <= delay:
        return 0.0
    x = (t - delay) / tau
    term, total = 1.0, 0.0
    for k in range(tanks):
        if k:
            term *= x / k
        total += term
    return 1.0 - math.exp(-x) * total


def rows():
    """N rows of nIn * nOut = 3 values: row i holds Cond's step response to inputs 1, 2, 3."""
    table = []
    for i in range(1, N + 1):
        t = i * TS
        table.append([GAIN * cumulative(t, *p) for p in POINTS])
    table[-2] = [GAIN] * len(POINTS)      # settled: the window holds the whole response
    table[-1] = [GAIN] * len(POINTS)
    return table


def text():
    return "".join(" ".join("%10.6f" % v for v in row) + "\n" for row in rows())


if __name__ == "__main__":
    import sys
    sys.stdout.write(text())
