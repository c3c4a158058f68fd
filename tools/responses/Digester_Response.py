"""Step responses of the continuous pulp digester (SPR): pulp quality Kappa and two liquor
temperatures per unit move of the H-factor setpoint signal and of six disturbances.

Inputs (in file order; the manipulated one first):
  FHS  H-factor setpoint signal of the Kappa loop, %. The signal is reverse-scaled: a higher
       signal asks for a milder cook (a lower H-factor target), so Kappa rises with it. The
       loop's positive gain relies on this sign.
  C30  active alkali of the white liquor, g/l (7)
  F01  white-liquor flow to the chip feed, % (9)
  F05  upper cooking circulation flow, % (35)
  F11  wash liquor flow into the bottom, % (46)
  T08  lower cooking circulation temperature, degC (133)
  T12  upper cooking circulation temperature, degC (111)
Outputs (in file order):
  1  Kappa without dead time: the quality the chips reach in the cooking zone
  2  Kappa with dead time: the same, seen at the blow line DEAD_TIME seconds later
  3  T00  top temperature of the digester, degC (145)
  4  T26  extraction liquor temperature, degC (143)

Kappa (undelayed) per unit of each input: two first-order lags in series,
  two_lags(gain, tau1, tau2):  gain * (1 - (tau1 exp(-t/tau1) - tau2 exp(-t/tau2)) / (tau1 - tau2)).
Signs: a milder cook (FHS) and more wash dilution (F11) raise Kappa; more alkali (C30
concentration, F01 white-liquor flow), a stronger upper circulation (F05: liquor spread more
evenly through the chips) and hotter cooking zones (T08, T12) lower it.

The delayed Kappa column is the undelayed column shifted by DEAD_ROWS rows (the transport
from the cooking zone to the blow line, DEAD_TIME = DEAD_ROWS * TS = 10800 s). Because the
shift is whole rows, the model's sub-step impulse coefficients of the delayed output are
exactly those of the undelayed output moved by DEAD_TIME: with no bias the delayed Kappa
repeats the undelayed one DEAD_TIME later.

Temperatures: first-order lags from the circulation temperatures, the white-liquor flow
(cold liquor) and the wash flow; FHS and the alkali do not reach them.

Every undelayed response is written at its final value from SETTLE_ROW on (residuals there
are below 1e-4 of the gain), so the model's last increments are exactly zero, the delayed
Kappa settles inside the 48 * 900 s = 12 h horizon and nothing drifts after the window.
"""

import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from make_responses import fopdt, two_lags, zero, response_rows  # noqa: E402

N = 48            # rows: time i * TS after the step, i = 1..N
TS = 900.0        # seconds between rows
DEAD_ROWS = 12
DEAD_TIME = DEAD_ROWS * TS
SETTLE_ROW = N - DEAD_ROWS - 1   # from here on the undelayed responses are final

# Kappa per unit input: (gain, tau1, tau2).
KAPPA = {
    "FHS": (1.0, 2400.0, 1200.0),
    "C30": (-3.0, 1800.0, 900.0),
    "F01": (-0.6, 2400.0, 1200.0),
    "F05": (-0.2, 2000.0, 1000.0),
    "F11": (0.1, 1500.0, 900.0),
    "T08": (-0.4, 2400.0, 1200.0),
    "T12": (-0.25, 3000.0, 1200.0),
}

# Temperatures per unit input: (gain, tau) or None.
T00 = {"F01": (-0.05, 900.0), "T08": (0.5, 1200.0), "T12": (0.3, 1800.0)}
T26 = {"F11": (-0.05, 900.0), "T08": (0.2, 2400.0), "T12": (0.6, 1200.0)}

INPUTS = ["FHS", "C30", "F01", "F05", "F11", "T08", "T12"]


def lag_or_zero(table, name):
    if name in table:
        gain, tau = table[name]
        return fopdt(gain, tau)
    return zero()


def undelayed_rows():
    pairs = []
    for name in INPUTS:
        gain, t1, t2 = KAPPA[name]
        pairs.append([two_lags(gain, t1, t2), lag_or_zero(T00, name), lag_or_zero(T26, name)])
    return response_rows(N, TS, pairs, settle_row=SETTLE_ROW)


def rows():
    """N rows of 7 inputs x 4 outputs: Kappa, delayed Kappa, T00, T26 (outputs fastest)."""
    base = undelayed_rows()   # per input: Kappa, T00, T26
    out = []
    for i in range(N):
        row = []
        for j in range(len(INPUTS)):
            kappa, t00, t26 = base[i][3 * j:3 * j + 3]
            delayed = base[i - DEAD_ROWS][3 * j] if i >= DEAD_ROWS else 0.0
            row.extend([kappa, delayed, t00, t26])
        out.append(row)
    return out


if __name__ == "__main__":
    from make_responses import format_rows
    sys.stdout.write(format_rows(rows()))
