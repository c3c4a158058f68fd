"""Regenerates the step-response files the applications read (plant data in data/).

    python3 tools/make_responses.py                   # every tools/responses/<stem>.py -> data/<stem>.txt
    python3 tools/make_responses.py Tank_Response     # only that one
    python3 tools/make_responses.py --check           # compare with the files in data/, write nothing

File format (read by the step-response model): a flat sequence of decimal numbers separated by
white space, no header, no count, no comment. Order: for row i = 1..N (time i * Ts after a unit
step at time 0), for input j = 1..nIn, for output k = 1..nOut (fastest): the response of output k
to a unit step of input j, in the output's engineering units per engineering unit of the input.
The model reads them with "%f", so each value carries single precision. Conventionally one row
per line. The documentation of each plant (inputs, outputs, model, signs) is the docstring of
its module; the data file cannot hold it.

A module tools/responses/<stem>.py provides either
    rows()  -> N lists of nIn * nOut numbers, inputs in order, outputs fastest, or
    text()  -> the whole file content.
A module that sets TARGET writes data/<TARGET> ("Dynamic_Matrix.dat") instead of data/<stem>.txt.
Modules that start with "_" are not files. The shapes below are shared by the modules:

    from make_responses import fopdt, integrating, second_order, two_lags, response_rows
    rows = response_rows(N=24, Ts=10.0, pairs=[[f11, f12], [f21, f22]], settle_row=20)

where pairs[j][k] is a function of t giving output k's response to a unit step of input j.
"""

import math
import os
import sys

from generated import load_module, modules, regenerate

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)
MODULES = os.path.join(HERE, "responses")
DATA = os.path.join(ROOT, "data")


# ---- shapes: unit-step responses as functions of time t (seconds after the step) ----------

def fopdt(gain, tau, dead=0.0):
    """First order plus dead time: gain * (1 - exp(-(t - dead) / tau)) after the dead time."""
    def f(t):
        if t <= dead:
            return 0.0
        return gain * (1.0 - math.exp(-(t - dead) / tau)) if tau > 0 else gain
    f.final = gain
    return f


def integrating(rate, dead=0.0, tau=0.0):
    """Integrating process: ramps at `rate` per second after the dead time, reached through a
    first-order lag tau (0: at once). It never settles; the model carries the last row's
    increment on as the ramp rate."""
    def f(t):
        s = t - dead
        if s <= 0:
            return 0.0
        if tau <= 0:
            return rate * s
        return rate * (s - tau * (1.0 - math.exp(-s / tau)))
    f.final = None
    return f


def two_lags(gain, tau1, tau2, dead=0.0):
    """Two first-order lags in series (overdamped second order) after a dead time."""
    def f(t):
        s = t - dead
        if s <= 0:
            return 0.0
        if abs(tau1 - tau2) < 1e-9:
            return gain * (1.0 - (1.0 + s / tau1) * math.exp(-s / tau1))
        return gain * (1.0 - (tau1 * math.exp(-s / tau1) - tau2 * math.exp(-s / tau2)) / (tau1 - tau2))
    f.final = gain
    return f


def second_order(gain, wn, zeta, dead=0.0):
    """Second order with natural frequency wn (rad/s) and damping zeta after a dead time."""
    def f(t):
        s = t - dead
        if s <= 0:
            return 0.0
        if zeta < 1.0:
            wd = wn * math.sqrt(1.0 - zeta * zeta)
            phi = math.acos(zeta)
            return gain * (1.0 - math.exp(-zeta * wn * s) * math.sin(wd * s + phi) / math.sqrt(1.0 - zeta * zeta))
        if zeta == 1.0:
            return gain * (1.0 - (1.0 + wn * s) * math.exp(-wn * s))
        r = math.sqrt(zeta * zeta - 1.0)
        return two_lags(gain, 1.0 / (wn * (zeta - r)), 1.0 / (wn * (zeta + r)))(s)
    f.final = gain
    return f


def zero():
    """No response."""
    f = lambda t: 0.0
    f.final = 0.0
    return f


def response_rows(N, Ts, pairs, settle_row=None):
    """N rows of step responses at t = i * Ts (i = 1..N); pairs[j][k] is output k's response to
    input j. From settle_row on, every response that settles is written at its final value, so
    the model's last increment is exactly zero and it keeps no drift after its window."""
    rows = []
    for i in range(1, N + 1):
        row = []
        for per_input in pairs:
            for f in per_input:
                final = getattr(f, "final", None)
                if settle_row is not None and i >= settle_row and final is not None:
                    row.append(final)
                else:
                    row.append(f(i * Ts))
        rows.append(row)
    return rows


def format_rows(rows):
    """The file text: one row per line, numbers with six decimals."""
    return "".join(" ".join("%11.6f" % v for v in row) + "\n" for row in rows)


# ---- the generator --------------------------------------------------------------------------

def content(module):
    if hasattr(module, "text"):
        return module.text()
    return format_rows(module.rows())


def target(path):
    """data/<TARGET> of the module, or data/<stem>.txt."""
    stem = os.path.splitext(os.path.basename(path))[0]
    return os.path.join(DATA, getattr(load_module(path), "TARGET", stem + ".txt"))


def main(args):
    sys.path.insert(0, HERE)
    paths, check = modules(MODULES, args)
    return regenerate(paths, target, lambda p: content(load_module(p)), check)


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
