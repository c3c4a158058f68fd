"""Drawing shared by the DMC-family SETTINGS pictures (TIS, CRA): lines and labels in the
template's dialog units, the ratio band and ramp box of a plane of two inputs, and a
step-response graph whose numbered points lead to their edit fields.

    from _dmc_settings import Drawing
    d = Drawing(w, F)                       # F: the dialog's DialogFrame
    d.line((u1, v1), (u2, v2)); d.label(u, v, "text")
    d.ratio_band(plane)                     # plane(x, y) -> dialog units, 0..100 each way
    d.ramp_box(plane, (60, 60), 20)
    d.graph("title", (x1, y1, x2, y2), field_x, field_tops, response)
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
import wmf  # noqa: E402

INK = (0, 0, 0)
LIMIT = (210, 0, 0)
BAND = (255, 205, 205)
RAMP = (0, 0, 160)
LEADER = (170, 170, 170)
CURVE = (0, 90, 170)


class Drawing:
    def __init__(self, w, frame):
        self.w, self.F = w, frame

    def line(self, p, q):
        self.w.move_to(*self.F.pt(*p))
        self.w.line_to(*self.F.pt(*q))

    def label(self, u, v, s, size=11, colour=INK, bold=False):
        self.w.label(*self.F.pt(u, v), s, size, colour, bold)

    def ratio_band(self, plane):
        """The two inputs within 50 of each other: a strip about the dotted line of equal
        shares, edged by two limit lines."""
        w = self.w
        band = [plane(0, 0), plane(50, 0), plane(100, 50), plane(100, 100), plane(50, 100), plane(0, 50)]
        w.no_pen()
        w.brush(BAND)
        w.polygon(self.F.pts(band))
        w.pen(LIMIT, 1)
        self.line(plane(50, 0), plane(100, 50))
        self.line(plane(0, 50), plane(50, 100))
        w.pen(INK, 1, wmf.PS_DOT)
        self.line(plane(0, 0), plane(100, 100))

    def ramp_box(self, plane, point, ramp):
        """The moves allowed in one sample about an operating point: a dashed box and the
        point. Returns the point and the box's half width and height, (cu, cv, du, dv)."""
        w = self.w
        cu, cv = plane(*point)
        u0, v0 = plane(0, 0)
        u1, v1 = plane(100, 100)
        du, dv = ramp * (u1 - u0) / 100.0, ramp * (v0 - v1) / 100.0
        w.pen(RAMP, 1, wmf.PS_DASH)
        w.no_brush()
        w.rect(*self.F.pt(cu - du, cv - dv), *self.F.pt(cu + du, cv + dv))
        w.pen(RAMP, 1)
        w.brush(RAMP)
        w.ellipse(*self.F.pt(cu - 1.5, cv - 1.5), *self.F.pt(cu + 1.5, cv + 1.5))
        return cu, cv, du, dv

    def graph(self, title, bounds, field_x, tops, response):
        """A step response in a small box: the curve through its ten points, each numbered,
        with a leader to the middle of its field (left edge field_x, top tops[i])."""
        w = self.w
        x1, y1, x2, y2 = bounds
        w.pen(INK, 1)
        w.brush((248, 248, 244))
        w.rect(*self.F.pt(x1, y1), *self.F.pt(x2, y2))
        self.label(x1 + 2, y1 + 1, title, 11, INK, True)
        lo, hi = min(0.0, min(response)), max(response)
        gx1, gy1, gx2, gy2 = x1 + 6, y1 + 14, x2 - 4, y2 - 6

        def point(i):
            return (gx1 + (i - 1) * (gx2 - gx1) / 9.0, gy2 - (response[i - 1] - lo) * (gy2 - gy1) / (hi - lo))

        # Zero line, the curve, then each numbered point with its leader to its field.
        w.pen(LEADER, 1, wmf.PS_DOT)
        zero = gy2 + lo * (gy2 - gy1) / (hi - lo)
        self.line((gx1, zero), (gx2, zero))
        w.pen(CURVE, 2)
        w.polyline(self.F.pts([point(i) for i in range(1, 11)]))
        for i in range(1, 11):
            u, v = point(i)
            w.pen(LEADER, 1)
            self.line((u, v), (field_x, tops[i - 1] + 7))
            w.pen(CURVE, 1)
            w.brush(CURVE)
            w.ellipse(*self.F.pt(u - 1.2, v - 1.2), *self.F.pt(u + 1.2, v + 1.2))
            self.label(u - 3, v - 9, str(i), 9, INK)
