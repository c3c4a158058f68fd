"""Process picture of the residence-time practical: a two-stage tracer reactor (R1 down-flow,
R2 up-flow, two stirred compartments each) with its three tracer injection points and the
conductivity cell on the outlet. Laid out to the RTD panel: the trend on the left, the three
INJECT buttons at their nozzles, the clock and RESET/EXIT column on the right, the shell
controls along the bottom. Writes data/RTD_04.wmf."""

import _kit as kit
from _kit import H, W, X, Y, box

NAME = "RTD_04.wmf"
STRIP = (208, 210, 204)
PROCESS = kit.PROCESS
LIQUID = (120, 170, 215)
TRACER = (220, 40, 40)
TEXT = (30, 30, 40)


def text(w, x, y, s, size=13, colour=TEXT, bold=False, align=kit.LEFT):
    kit.text(w, x, y, s, size, colour, bold, align)


def reactor(w, x1, x2, y1, y2, name):
    """A closed vessel with a mid-height baffle and one agitator per compartment."""
    w.pen((40, 50, 60), 3)
    w.brush((200, 206, 214))
    w.round_rect(X(x1), Y(y1), X(x2), Y(y2), 40, 40)
    # baffle with a gap at one side
    mid = (y1 + y2) / 2
    w.pen((40, 50, 60), 4)
    gap = 0.022
    if name == "R1":
        w.move_to(X(x1), Y(mid))
        w.line_to(X(x2 - gap), Y(mid))
    else:
        w.move_to(X(x1 + gap), Y(mid))
        w.line_to(X(x2), Y(mid))
    # agitators: motor on top, shaft, one impeller per compartment
    cx = (x1 + x2) / 2 + 0.012
    w.pen((50, 50, 50), 2)
    w.brush((150, 150, 160))
    w.rect(X(cx) - 14, Y(y1) - 30, X(cx) + 14, Y(y1) - 4)
    w.pen((60, 60, 60), 3)
    w.move_to(X(cx), Y(y1) - 4)
    w.line_to(X(cx), Y(y2) - 30)
    for yy in ((y1 + mid) / 2 + 0.03, (mid + y2) / 2 + 0.03):
        w.pen((60, 60, 60), 2)
        w.brush((170, 170, 180))
        w.polygon([(X(cx) - 34, Y(yy) - 7), (X(cx) + 34, Y(yy) + 7),
                   (X(cx) + 34, Y(yy) - 7), (X(cx) - 34, Y(yy) + 7)])
    text(w, (x1 + x2) / 2 - 0.03, y1 + 0.05, name, 20, (20, 20, 60), True)


def nozzle(w, x, y_from, y_to, number, label_dx=0.012):
    """A tracer line from the INJECT button to its injection point."""
    w.pipe([(X(x), Y(y_from)), (X(x), Y(y_to))], 5, flow=TRACER)
    direction = 90 if y_to > y_from else 270
    w.arrow(X(x), Y(y_to) + (-6 if y_to > y_from else 6), direction, 11, TRACER)
    w.pen((20, 20, 20), 2)
    w.brush((255, 255, 255))
    cy = (y_from + y_to) / 2
    r = 13
    w.ellipse(X(x + label_dx) - r + 10, Y(cy) - r, X(x + label_dx) + r + 10, Y(cy) + r)
    # The digit's baseline under the centre, so that it stands in the middle of its circle.
    text(w, x + label_dx + 10 / W, cy + 5 / H, str(number), 14, TRACER, True,
         kit.wmf.TA_CENTER | kit.wmf.TA_BASELINE)


def build():
    w = kit.page()
    # trend area, process area, right column, bottom strip
    box(w, 0.004, 0.004, 0.448, 0.874, STRIP)
    box(w, 0.452, 0.004, 0.914, 0.874, PROCESS,
        "RESIDENCE TIME DISTRIBUTION  -  TRACER REACTOR")
    box(w, 0.918, 0.004, 0.998, 0.996, STRIP)
    box(w, 0.004, 0.880, 0.914, 0.996, STRIP)

    feed = LIQUID
    # Feed line along the top into R1.
    w.pipe([(X(0.462), Y(0.165)), (X(0.63), Y(0.165)), (X(0.63), Y(0.22))], 12, flow=feed)
    w.arrow(X(0.47), Y(0.165), 0, 14, (40, 60, 90))
    text(w, 0.462, 0.13, "feed", 14)
    w.valve(X(0.53), Y(0.165), 13)
    w.bubble(X(0.53), Y(0.245), "FI", "", r=18, line_to=(X(0.53), Y(0.18)))

    # The two stages.
    reactor(w, 0.585, 0.675, 0.22, 0.60, "R1")
    reactor(w, 0.700, 0.790, 0.22, 0.60, "R2")
    # R1 (down-flow) to R2 (up-flow) near the bottom.
    w.pipe([(X(0.675), Y(0.565)), (X(0.700), Y(0.565))], 12, flow=feed)
    # R2 top to the conductivity cell and the drain.
    w.pipe([(X(0.745), Y(0.22)), (X(0.745), Y(0.165)), (X(0.865), Y(0.165)),
            (X(0.865), Y(0.62))], 12, flow=feed)
    w.arrow(X(0.865), Y(0.625), 90, 14, (40, 60, 90))
    text(w, 0.845, 0.64, "to drain", 14)
    # Conductivity cell with its transmitter.
    w.pen((30, 30, 30), 2)
    w.brush((250, 240, 190))
    w.rect(X(0.855), Y(0.33), X(0.875), Y(0.40))
    w.pen((30, 30, 30), 2)
    for yy in (0.345, 0.385):
        w.move_to(X(0.858), Y(yy))
        w.line_to(X(0.872), Y(yy))
    w.bubble(X(0.895), Y(0.29), "CT", "Cond", r=20, line_to=(X(0.875), Y(0.365)), letters=12)
    text(w, 0.835, 0.43, "conductivity", 13, TEXT, False, kit.CENTRE)
    text(w, 0.835, 0.452, "cell", 13, TEXT, False, kit.CENTRE)

    # Tracer injection points: 1 feed line, 2 lower stage of R1, 3 inlet stage of R2.
    nozzle(w, 0.61, 0.12, 0.158, 1, 0.018)
    nozzle(w, 0.598, 0.725, 0.60, 2, -0.034)
    nozzle(w, 0.72, 0.725, 0.60, 3, 0.01)
    text(w, 0.70, 0.082, "TRACER", 13, TRACER, True)

    # Note on what each point sees.
    w.pen((120, 120, 120), 1)
    w.brush((250, 250, 246))
    w.rect(X(0.462), Y(0.78), X(0.905), Y(0.866))
    notes = [
        "1  feed line:        delay 20 s, 4 compartments of 25 s   (mean 120 s)",
        "2  R1 lower stage:   delay 14 s, 3 compartments of 25 s   (mean 89 s)",
        "3  R2 inlet stage:   delay 10 s, 2 compartments of 25 s   (mean 60 s)",
    ]
    for i, s in enumerate(notes):
        text(w, 0.468, 0.786 + i * 0.026, s, 13, TEXT)
    text(w, 0.80, 0.786, "pulse: 80 % for 10 s", 13, TRACER, True)
    text(w, 0.80, 0.812, "one button press,", 12, TEXT)
    text(w, 0.80, 0.834, "one pulse", 12, TEXT)

    # Bottom strip: names of the shell sliders.
    kit.shell_slider_names(w, 0.224, TEXT)
    text(w, 0.60, 0.905, "MEASUREMENT SOURCE", 12, TEXT, True, kit.CENTRE)
    # Right column: clock captions.
    kit.clock_captions(w, 0.921, TEXT)
    return w


if __name__ == "__main__":
    kit.save(build(), NAME)
