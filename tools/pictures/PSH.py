"""Process picture of the stock preparation (PSH): four fibre-stock chests pumped through
flow valves and consistency meters into the blend header, the blend analyser (consistency,
flow and fibre fractions with their limits), the machine chest with its level loop, the
dilution water and the outlet consistency loop in front of the paper machine.
Writes data/PSH_03.wmf.

The panel puts its sliders, readouts and lamps over this picture at fixed page fractions;
the helpers X() and Y() place the drawing on the same fractions of the 1824 x 1026 page.
"""

import _kit as kit
from _kit import INK, X, Y, signal

NAME = "PSH_03.wmf"

STOCK = (150, 120, 80)       # fibre stock in the lines
BLEND = (120, 150, 90)
WATER = (70, 140, 210)


def build():
    w = kit.page()
    # Trend strip (the chart library draws the chart itself) and the process area. The
    # divider runs between the legend box (to 0.406) and the demand readout (from 0.41).
    w.panel_box(4, 4, X(0.4063), kit.H - 4, fill=kit.STRIP)
    w.panel_box(X(0.4078), 4, kit.W - 4, kit.H - 4, fill=kit.PROCESS)

    # Title.
    w.label(X(0.43), Y(0.015), "PAPER MACHINE STOCK PREPARATION", 22, INK, True)
    w.label(X(0.43), Y(0.05), "constraint pusher for the fibre stocks", 15, (60, 60, 80))
    # The optimiser mode switch and its UNCONV lamp (beside the title) share one box in the strip.
    kit.frame(w, 0.326, 0.103, 0.407, 0.236)
    w.label(X(0.33), Y(0.114), "OPTIMISER", 11, INK, True)

    # ---- four stock chests, each pumped through a flow valve and a consistency meter ----
    header_x = 0.765
    for k in range(4):
        dy = 0.19 * k
        pipe_y = 0.215 + dy
        # Chest under its maximum-consistency slider.
        w.label(X(0.43), Y(0.115 + dy), "Cmax%d" % (k + 1), 11, INK, True)
        w.tank(X(0.435), Y(0.165 + dy), X(0.06), Y(0.09), label="STOCK %d" % (k + 1))
        # Line from the chest to the blend header.
        w.pipe([(X(0.495), Y(pipe_y)), (X(header_x), Y(pipe_y))], 7, flow=STOCK)
        w.pump(X(0.525), Y(pipe_y), 11)
        w.valve(X(0.575), Y(pipe_y), 9)
        w.label(X(0.597), Y(pipe_y + 0.008), "F%d" % (k + 1), 12, INK, True)   # clear of the pipe
        # Consistency meter on the line, its readouts and setpoint above.
        w.bubble(X(0.735), Y(pipe_y), "CC", "%d" % (k + 1), r=14, line_to=(X(0.735), Y(0.16 + dy)))
        w.label(X(0.563), Y(0.122 + dy), "C%dsp" % (k + 1), 11, (120, 40, 120), True)
        w.label(X(0.575), Y(0.14 + dy), "C%d" % (k + 1), 11, INK, True)

    # ---- blend header down to the machine chest ----
    w.pipe([(X(header_x), Y(0.215)), (X(header_x), Y(0.83)), (X(0.79), Y(0.83))], 11, flow=BLEND)
    w.arrow(X(0.79), Y(0.83), 0, 12, INK)

    # Optimiser weights.
    kit.frame(w, 0.778, 0.165, 0.993, 0.42)
    w.label(X(0.785), Y(0.167), "OPTIMISER WEIGHTS", 11, INK, True)
    weights = [(0.195, "w1  r1 error"), (0.23, "w2  r2 error"), (0.265, "w3  r3 error"),
               (0.295, "w4  c error"), (0.33, "w5  C1..C4 sp"), (0.365, "w6  f error"),
               (0.40, "w7  level weight")]
    for y, text in weights:
        w.label(X(0.889), Y(y - 0.008), text, 10, (60, 40, 20))

    # Blend analyser: consistency, flow and the three fibre fractions with limits.
    kit.frame(w, 0.772, 0.545, 0.994, 0.77)
    w.label(X(0.776), Y(0.548), "BLEND", 11, INK, True)
    for x, text in [(0.7975, "c"), (0.84, "f"), (0.8925, "r1"), (0.9375, "r2"), (0.9805, "r3")]:
        w.label(X(x), Y(0.568), text, 12, INK, True, kit.CENTRE)
    signal(w, [(header_x, 0.75), (0.775, 0.75)])

    # ---- machine chest with its level loop ----
    w.tank(X(0.79), Y(0.795), X(0.115), Y(0.145), label="MACHINE CHEST")
    w.bubble(X(0.935), Y(0.82), "LC", "1", r=14, line_to=(X(0.905), Y(0.82)))
    w.label(X(0.965), Y(0.803), "Lsp", 11, INK, True)

    # ---- outlet to the paper machine, dilution water and the consistency loop ----
    w.pipe([(X(0.80), Y(0.94)), (X(0.80), Y(0.955)), (X(0.545), Y(0.955))], 9, flow=BLEND)
    w.arrow(X(0.545), Y(0.955), 180, 12, INK)
    w.pipe([(X(0.775), Y(0.979)), (X(0.70), Y(0.979)), (X(0.70), Y(0.955))], 6, flow=WATER)
    w.valve(X(0.745), Y(0.979), 8)
    w.label(X(0.78), Y(0.972), "DILUTION WATER", 10, (20, 60, 120), True)
    w.bubble(X(0.64), Y(0.955), "CT", "2", r=14)
    signal(w, [(0.64, 0.94), (0.64, 0.875)])
    signal(w, [(0.625, 0.955), (0.555, 0.88)])
    w.label(X(0.557), Y(0.822), "Csp", 11, INK, True)
    w.label(X(0.557), Y(0.857), "C", 11, INK, True)
    # The paper machine takes the demand F.
    w.vessel(X(0.497), Y(0.93), X(0.045), Y(0.062), body=(200, 200, 206))
    w.label(X(0.52), Y(0.938), "PM", 12, INK, True, kit.CENTRE)
    w.label(X(0.592), Y(0.96), "F", 11, INK, True)

    # Demand generator: base and noise amplitude, labelled upwards between their sliders.
    w.font(11, True, escapement=900)
    w.text_colour(INK)
    w.text_align(kit.LEFT)
    w.text_out(X(0.436), Y(0.955), "DEMAND base")
    w.font(11, False, escapement=900)
    w.text_colour((20, 110, 40))
    w.text_out(X(0.452), Y(0.955), "noise")

    # Loop tunings. The consistency loop's heading sits in the gap between F4's LO/HI lamp
    # (down to 0.865) and its tuning readouts (from 0.885).
    w.label(X(0.643), Y(0.8675), "CONSISTENCY LOOP", 10, INK, True)
    w.label(X(0.808), Y(0.96), "LEVEL LOOP", 10, INK, True)
    kit.clock_captions(w, 0.921)
    kit.shell_slider_names(w, 0.226)
    return w


if __name__ == "__main__":
    kit.save(build(), NAME)
