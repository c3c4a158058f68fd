"""Process picture of the advanced level control (ALC): the bottom of a distillation column
whose liquid feed wanders, the draw-off pump, flow meter and valve V2 of the flow loop (FC,
loop 2), and the level controller (LC, loop 1) that sets the flow setpoint either by PID or by
the band controller, which lets the level swing between Lmin and Lmax and moves the flow only
when the level heads for a limit. Writes data/ALC_01.wmf.

The panel has no text of its own: every slider is named here, at its rectangle (page fractions
of the ALC panel; X() and Y() place the drawing on the same fractions of the 1824 x 1026 page).
"""

import _kit as kit
from _kit import CENTRE, INK, RIGHT, SETPOINT, X, Y, name_above, name_below, signal, text

NAME = "ALC_01.wmf"

CONTROLS = (236, 226, 226)
VAPOUR = (200, 120, 90)
LIQUID = (90, 140, 200)
FEED = (110, 160, 110)
BAND = (40, 40, 170)


def build():
    w = kit.page()
    # Trend strip (the chart library draws the chart), the controls, the process, the right column.
    kit.two_loop_areas(w, CONTROLS)

    # ---- titles ----
    text(w, 0.548, 0.015, "ADVANCED LEVEL CONTROL", 20, INK, True)
    text(w, 0.548, 0.052, "column bottom level by band controller", 13, (60, 60, 80))

    # ---- setpoint and measurement sliders with their readouts ----
    name_below(w, (0.33, 0.01, 0.345, 0.25), "Lsp", 11, SETPOINT)
    name_below(w, (0.35, 0.01, 0.365, 0.25), "L", 11)
    # Under the flow sliders sits the level-control selector: their names go on top.
    text(w, 0.3375, 0.272, "Fsp", 11, SETPOINT, True, CENTRE)
    text(w, 0.3575, 0.272, "F", 11, INK, True, CENTRE)
    text(w, 0.412, 0.055, "Lsp", 11, SETPOINT, True, CENTRE)
    text(w, 0.482, 0.055, "L", 11, INK, True, CENTRE)
    text(w, 0.412, 0.22, "Fsp", 11, SETPOINT, True, CENTRE)
    text(w, 0.482, 0.22, "F", 11, INK, True, CENTRE)
    text(w, 0.447, 0.012, "level", 11, INK, False, CENTRE)
    text(w, 0.447, 0.177, "draw-off flow", 11, INK, False, CENTRE)

    # ---- band controller and loop 1 tunings, loop 2 tunings ----
    text(w, 0.39, 0.33, "LOOP 1   L by V1", 12, INK, True)
    for x1, x2, name in ((0.39, 0.41, "band"), (0.42, 0.44, "hor. s"), (0.45, 0.47, "Kc"),
                         (0.48, 0.5, "Ti"), (0.51, 0.53, "Td")):
        name_above(w, (x1, 0.375, x2, 0.555), name, 11, BAND if x1 < 0.445 else INK)
    name_above(w, (0.45, 0.625, 0.505, 0.65), "Tf", 11)
    text(w, 0.41, 0.67, "LOOP 2   F by V2", 12, INK, True)
    for x1, name in ((0.42, "Kc"), (0.46, "Ti"), (0.5, "Td")):
        name_above(w, (x1, 0.715, x1 + 0.03, 0.895), name, 12)
    name_above(w, (0.45, 0.965, 0.505, 0.99), "Tf", 11)

    # ---- the column bottom ----
    cx1, cx2, top, bottom = 0.58, 0.64, 0.10, 0.60
    lmax, lsp, lmin = 0.40, 0.46, 0.52
    w.pen((40, 50, 60), 3)
    w.brush((200, 206, 214))
    w.round_rect(X(cx1), Y(top), X(cx2), Y(bottom), X(cx2 - cx1), 60)
    w.pen((90, 100, 110), 2)
    for k in range(5):
        y = top + 0.05 + k * 0.045
        x_from, x_to = (X(cx1) + 14, X(cx2)) if k % 2 == 0 else (X(cx1), X(cx2) - 14)
        w.move_to(x_from, Y(y))
        w.line_to(x_to, Y(y))
    # The band the level may swing in.
    for y, name, colour in ((lmax, "Lmax", BAND), (lsp, "Lsp", SETPOINT), (lmin, "Lmin", BAND)):
        w.pen(colour, 2, kit.DASH)
        w.move_to(X(cx1) - 10, Y(y))
        w.line_to(X(cx2) + 10, Y(y))
        text(w, cx1 - 0.008, y - 0.01, name, 11, colour, True, RIGHT)
    text(w, (cx1 + cx2) / 2, 0.30, "C2", 18, (20, 20, 60), True, CENTRE)

    # Vapour up to the column above.
    w.pipe([(X(0.61), Y(top)), (X(0.61), Y(0.085)), (X(0.70), Y(0.085))], 8, flow=VAPOUR)
    w.arrow(X(0.70), Y(0.085), 0, 11, INK)
    text(w, 0.712, 0.072, "to the upper column", 11)

    # Liquid feed, with its wandering disturbance, from the trays above.
    text(w, 0.797, 0.065, "Feed", 12, FEED, True, RIGHT)
    text(w, 0.835, 0.095, "noise", 11, FEED, True)
    w.pipe([(X(0.8075), Y(0.255)), (X(0.8075), Y(0.28)), (X(cx2), Y(0.28))], 8, flow=FEED)
    w.arrow(X(cx2) + 8, Y(0.28), 180, 12, INK)
    w.pen(FEED, 2)
    w.polyline([(X(0.70) + 6 * k, Y(0.255) + (5 if k % 2 else -5)) for k in range(12)])
    text(w, 0.70, 0.215, "Feed = base + noise", 11, FEED, True)
    text(w, 0.875, 0.115, "SOURCE", 11, INK, True, CENTRE)

    # Draw-off: pump, flow meter, valve V2.
    line_y = 0.53
    w.pipe([(X(0.61), Y(bottom)), (X(0.61), Y(0.64)), (X(0.66), Y(0.64)), (X(0.66), Y(line_y)),
            (X(0.915), Y(line_y))], 8, flow=LIQUID)
    w.pump(X(0.68), Y(line_y), 15)
    w.pen((30, 30, 30), 2)
    w.brush((250, 240, 190))
    w.rect(X(0.765), Y(line_y) - 12, X(0.78), Y(line_y) + 12)
    w.valve(X(0.90), Y(line_y), 12)
    w.arrow(X(0.912), Y(line_y), 0, 10, INK)
    text(w, 0.84, 0.545, "draw-off", 11)
    name_above(w, (0.893, 0.28, 0.908, 0.48), "V2", 13)

    # ---- instruments ----
    # Level loop: LT on the bottom, LC by ALC or PID; its output V1 is the flow setpoint.
    w.bubble(X(0.70), Y(0.44), "LC", "1", r=22, line_to=(X(cx2), Y(0.44)))
    signal(w, [(0.70, 0.462), (0.70, 0.60)])
    text(w, 0.706, 0.583, "V1 = Fsp", 12, SETPOINT, True)   # right of the signal line into the slider
    text(w, 0.745, 0.65, "LC output, flow setpoint", 10, SETPOINT)
    # Flow loop: FT on the line, FC moving V2.
    w.bubble(X(0.80), Y(0.44), "FC", "2", r=22, line_to=(X(0.7725), Y(line_y) - 12))
    signal(w, [(0.80, 0.603), (0.80, 0.462)])
    signal(w, [(0.822, 0.44), (0.86, 0.44), (0.86, 0.47), (0.90, 0.47), (0.90, 0.497)])
    text(w, 0.88, 0.58, "V2", 11, INK, True, CENTRE)

    # ---- bottom strip and right column ----
    kit.shell_slider_names(w, 0.166)
    kit.clock_captions(w, 0.921)
    return w


if __name__ == "__main__":
    kit.save(build(), NAME)
