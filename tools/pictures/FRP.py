"""Process picture of the frequency-response practical: three tanks in series fed through a
sine-driven inlet valve, the level controller of the last tank with its loop-break switch, the
setpoint generator and the valve generator. Laid out to the FRP panel: the trend on the left,
the setpoint generator's sliders beside it, the controller's tuning sliders above the tanks,
the valve generator and its preset switch in the right column. Writes data/FRP_02.wmf."""

import _kit as kit
from _kit import X, Y, box

NAME = "FRP_02.wmf"
STRIP = (208, 210, 204)
PROCESS = kit.PROCESS
GEN = (222, 230, 222)
LIQUID = (70, 130, 200)
SIGNAL = (60, 60, 140)
TEXT = (30, 30, 40)


def text(w, x, y, s, size=13, colour=TEXT, bold=False, align=kit.LEFT):
    kit.text(w, x, y, s, size, colour, bold, align)


def centred(w, x, y, s, size=12, colour=TEXT, bold=True):
    text(w, x, y, s, size, colour, bold, kit.CENTRE)


def signal(w, pts):
    kit.signal(w, pts, SIGNAL, 2)


def build():
    w = kit.page()
    box(w, 0.004, 0.004, 0.320, 0.876, STRIP)                      # trend
    box(w, 0.324, 0.040, 0.512, 0.655, GEN, "SETPOINT GENERATOR")
    box(w, 0.516, 0.004, 0.888, 0.876, PROCESS, "THREE TANKS IN SERIES")
    box(w, 0.892, 0.004, 0.998, 0.996, STRIP)                      # clock, run buttons
    box(w, 0.894, 0.425, 0.994, 0.752, GEN)
    text(w, 0.944, 0.428, "VALVE GENERATOR", 11, TEXT, True, kit.CENTRE)
    box(w, 0.004, 0.880, 0.420, 0.996, STRIP)                      # shell sliders

    # Setpoint generator: preset switch, LevelSP readout, slider captions.
    text(w, 0.400, 0.108, "FREQUENCY", 11, TEXT, True)
    text(w, 0.400, 0.128, "presets", 11, TEXT)
    text(w, 0.400, 0.170, "SP = A sin(2 pi f t) + B", 11, TEXT)
    text(w, 0.418, 0.298, "LevelSP", 12, (200, 40, 0), True)
    for x, s in ((0.353, "f Hz"), (0.387, "A"), (0.421, "B"), (0.455, "SP"), (0.489, "seen")):
        centred(w, x, 0.628, s, 11)

    # Level controller faceplate.
    box(w, 0.600, 0.088, 0.742, 0.432, (226, 226, 236))
    text(w, 0.671, 0.092, "LC  level controller", 11, TEXT, True, kit.CENTRE)
    for x, s in ((0.633, "Kc"), (0.673, "Ti s"), (0.713, "Td s")):
        centred(w, x, 0.368, s, 11)
    text(w, 0.6035, 0.398, "Tf", 11, TEXT, True)

    # Tanks.
    for x, name in ((0.785, "T1"), (0.675, "T2"), (0.565, "T3")):
        w.tank(X(x), Y(0.50), X(0.07), Y(0.30), label=name)
    centred(w, 0.618, 0.805, "h3", 12)   # right of T3's outflow
    centred(w, 0.710, 0.805, "h2", 12)
    centred(w, 0.820, 0.805, "h1", 12)
    # Connections T1 -> T2 -> T3 and the outflow of T3.
    w.pipe([(X(0.785), Y(0.78)), (X(0.745), Y(0.78))], 8, flow=LIQUID)
    w.pipe([(X(0.675), Y(0.78)), (X(0.635), Y(0.78))], 8, flow=LIQUID)
    w.pipe([(X(0.600), Y(0.80)), (X(0.600), Y(0.845)), (X(0.700), Y(0.845))], 8, flow=LIQUID)
    w.arrow(X(0.704), Y(0.845), 0, 12, (40, 60, 90))
    text(w, 0.712, 0.835, "q3 = 0.05 h3", 12)
    text(w, 0.770, 0.835, "q = 0.05 (h - h next)", 12)
    # Feed through the sine-driven valve into T1.
    w.pipe([(X(0.886), Y(0.36)), (X(0.820), Y(0.36)), (X(0.820), Y(0.50))], 10, flow=LIQUID)
    w.arrow(X(0.884), Y(0.36), 180, 12, (40, 60, 90))
    text(w, 0.852, 0.375, "feed", 12)
    w.valve(X(0.850), Y(0.36), 15)
    text(w, 0.776, 0.274, "VALVE %", 11, TEXT, True, kit.CENTRE)   # under its readout
    text(w, 0.825, 0.405, "0.07 x Valve", 11)

    # Level transmitter on T3, its readout and the feedback line through the loop break.
    w.bubble(X(0.537), Y(0.650), "LT", "", r=18, line_to=(X(0.565), Y(0.650)))
    centred(w, 0.480, 0.755, "LEVEL", 12)
    signal(w, [(0.537, 0.632), (0.537, 0.50)])
    signal(w, [(0.537, 0.45), (0.537, 0.300), (0.600, 0.300)])
    text(w, 0.548, 0.287, "PV", 12, SIGNAL, True)
    text(w, 0.541, 0.425, "BREAK", 11, (200, 0, 0), True)   # right of the feedback line
    signal(w, [(0.505, 0.475), (0.522, 0.475)])          # LevelSeen into the break
    # Setpoint into the controller, controller output to the valve.
    signal(w, [(0.512, 0.200), (0.600, 0.200)])
    text(w, 0.548, 0.187, "SP", 12, SIGNAL, True)
    signal(w, [(0.742, 0.250), (0.850, 0.250), (0.850, 0.318)])
    # Valve generator drives the valve in MANUAL.
    signal(w, [(0.905, 0.425), (0.905, 0.290), (0.850, 0.290)])
    text(w, 0.853, 0.296, "MAN", 10, SIGNAL, True)

    # Valve generator captions and the presets heading.
    for x, s in ((0.908, "f Hz"), (0.942, "A"), (0.976, "B")):
        centred(w, x, 0.728, s, 11)
    text(w, 0.944, 0.790, "VALVE f presets", 11, TEXT, True, kit.CENTRE)

    # Shell slider captions.
    kit.shell_slider_names(w, 0.224, TEXT)
    kit.clock_captions(w, 0.926, TEXT)   # near their boxes, as on the other pages
    return w


if __name__ == "__main__":
    kit.save(build(), NAME)
