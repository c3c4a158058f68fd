"""Demo process picture: a dosing tank with feed and outlet valves, a pump, a mixing vessel
and level and flow instruments, right of the trend area. Writes data/DEMO.wmf."""

import _kit as kit

NAME = "DEMO.wmf"


def build():
    w = kit.page()
    # Trend area and control strip on the left.
    w.panel_box(10, 4, 752, 1022, fill=(208, 210, 204))
    # Process area.
    w.panel_box(760, 4, 1670, 1022, fill=(236, 238, 232), title="DOSING TANK  -  DEMO")
    w.panel_box(1676, 4, 1820, 1022, fill=(208, 210, 204))

    feed = (70, 140, 210)
    # Feed line into the tank through valve V1.
    w.pipe([(790, 250), (1010, 250), (1010, 300)], 10, flow=feed)
    w.arrow(790, 250, 180, 14, (40, 60, 90))
    w.valve(900, 250, 16, label="V1")
    w.bubble(900, 160, "FC", "101", line_to=(900, 222))
    # Dosing tank.
    w.tank(940, 300, 220, 380, label="T1")
    w.bubble(1210, 420, "LC", "102", line_to=(1160, 420))
    # Outlet: pipe down to the pump, then to the mixer through V2.
    w.pipe([(1050, 680), (1050, 700), (1206, 700)], 10, flow=feed)
    w.pump(1230, 700, 24)
    w.pipe([(1254, 700), (1420, 700)], 10, flow=feed)
    w.valve(1330, 700, 16, label="V2")
    w.bubble(1330, 610, "FT", "103", line_to=(1330, 684))
    # Mixing vessel; product leaves at the top through a cooler.
    w.vessel(1420, 400, 120, 340, label="MIX")
    w.pipe([(1540, 460), (1660, 460)], 10, colour=(120, 120, 120))
    w.exchanger(1600, 460, 24)
    w.arrow(1660, 460, 0, 14, (40, 40, 40))
    w.label(1560, 420, "product", 14, (30, 30, 30))
    # Dosing drum and its line into the vessel.
    w.tank(1250, 300, 90, 120, label="D1")
    w.pipe([(1295, 420), (1295, 560), (1420, 560)], 6, flow=(210, 120, 60))
    w.valve(1370, 560, 11, label="V3")
    w.label(795, 222, "feed", 14, (30, 30, 30))
    # Key: a framed note with a few plain shapes.
    w.pen((0, 0, 0), 1)
    w.brush((255, 255, 255))
    w.round_rect(790, 950, 1030, 1010, 20, 20)
    w.label(910, 970, "F = flow  L = level", 14, (20, 20, 80), False, kit.CENTRE)
    w.pen((90, 90, 90), 2)
    w.arc(1050, 950, 1110, 1010, 1110, 980, 1050, 980)
    w.brush((150, 160, 175))
    w.polypolygon([[(1130, 952), (1190, 952), (1190, 1008), (1130, 1008)],
                   [(1145, 967), (1175, 967), (1175, 993), (1145, 993)]])
    return w


if __name__ == "__main__":
    kit.save(build(), NAME)
