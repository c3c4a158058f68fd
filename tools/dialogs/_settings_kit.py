"""The drawing kit of the settings-dialog pictures (TIS, CRA, DMC and the tank networks): the
palette, lines and labels in a dialog's units, plane frames, limit lines, the ratio band and
ramp box of a plane of two inputs, the feasible region, and the step-response graphs whose
numbered points lead to their fields. Most pictures share the 393 x 513 template (picture
control over 7,7 of 379 x 499; bitmap 578 x 827 pixels, frame F, graph places GRAPH_PLACES);
the others pass their own DialogFrame.

    d = new_picture()                       # or new_picture(width, height, frame); picture d.w
    d.line((u1, v1), (u2, v2)); d.label(u, v, "text")
    d.frame((x1, y1, x2, y2)); d.limit_lines([(p, q), ...])
    d.ratio_band(plane)                     # plane(x, y) -> dialog units, 0..100 each way
    d.ramp_box(plane, (60, 60), 20)         # or d.ramp_at(cu, cv, du, dv)
    d.region(corners, (u, v), "FEASIBLE", 10)
    d.graph("title", (x1, y1, x2, y2), field_x, field_tops, response)
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
import wmf  # noqa: E402
from make_dialogs import DialogFrame  # noqa: E402

WIDTH, HEIGHT = 578, 827
F = DialogFrame((7, 7, 379, 499), WIDTH, HEIGHT)

PAPER = (255, 255, 255)
INK = (0, 0, 0)
LIMIT = (210, 0, 0)
BAND = (255, 205, 205)
REGION = (170, 225, 170)
RAMP = (0, 0, 160)
LEADER = (170, 170, 170)
CURVE = (0, 90, 170)
GRAPH_PAPER = (248, 248, 244)

# The four step-response graphs: graph box in dialog units, left edge of the field column, field
# tops. Upper row: the first output by input 1 and 2; lower row: the second output.
GRAPH_PLACES = (
    ((12, 262, 92, 410), 97, (270, 284, 298, 311, 325, 339, 353, 367, 381, 395)),
    ((144, 262, 234, 362), 239, (267, 281, 294, 308, 321, 336, 350, 364, 377, 392)),
    ((12, 418, 145, 506), 150, (369, 383, 396, 410, 423, 438, 452, 466, 479, 494)),
    ((195, 414, 296, 506), 301, (360, 374, 387, 401, 414, 428, 443, 457, 470, 484)),
)


class Drawing:
    def __init__(self, w, frame=F):
        self.w, self.F = w, frame

    def line(self, p, q):
        self.w.move_to(*self.F.pt(*p))
        self.w.line_to(*self.F.pt(*q))

    def label(self, u, v, s, size=11, colour=INK, bold=False):
        self.w.label(*self.F.pt(u, v), s, size, colour, bold)

    def frame(self, box):
        """A plane's frame: a thin black rectangle."""
        self.w.pen(INK, 1)
        self.w.no_brush()
        self.w.rect(*self.F.pt(box[0], box[1]), *self.F.pt(box[2], box[3]))

    def limit_lines(self, segments):
        """Limit lines, each from its field across the plane."""
        self.w.pen(LIMIT, 2)
        for p, q in segments:
            self.line(p, q)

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

    def ramp_at(self, cu, cv, du, dv):
        """The moves allowed in one sample about an operating point cu, cv: a dashed box of
        half width du and half height dv, and the point; the pen stays for the leaders."""
        w = self.w
        w.pen(RAMP, 1, wmf.PS_DASH)
        w.no_brush()
        w.rect(*self.F.pt(cu - du, cv - dv), *self.F.pt(cu + du, cv + dv))
        w.pen(RAMP, 1)
        w.brush(RAMP)
        w.ellipse(*self.F.pt(cu - 1.5, cv - 1.5), *self.F.pt(cu + 1.5, cv + 1.5))

    def ramp_box(self, plane, point, ramp):
        """ramp_at about a point of a plane of 0..100 each way, ramp in the plane's units.
        Returns the point and the box's half width and height, (cu, cv, du, dv)."""
        cu, cv = plane(*point)
        u0, v0 = plane(0, 0)
        u1, v1 = plane(100, 100)
        du, dv = ramp * (u1 - u0) / 100.0, ramp * (v0 - v1) / 100.0
        self.ramp_at(cu, cv, du, dv)
        return cu, cv, du, dv

    def region(self, corners, at, text, size):
        """The feasible steady states: a green polygon, labelled at `at`."""
        self.w.pen((40, 120, 40), 1)
        self.w.brush(REGION)
        self.w.polygon(self.F.pts(corners))
        self.label(at[0], at[1], text, size, (20, 90, 20), True)

    def graph(self, title, bounds, field_x, tops, response, field_middle=7):
        """A step response in a small box: the zero line, the curve through its ten points, then
        each point numbered, with a leader to the middle of its field (left edge field_x, top
        tops[i], middle field_middle below the top). Each number stands by its point where no
        line of the graph, no point and no other number touches it."""
        w = self.w
        x1, y1, x2, y2 = bounds
        w.pen(INK, 1)
        w.brush(GRAPH_PAPER)
        w.rect(*self.F.pt(x1, y1), *self.F.pt(x2, y2))
        lo, hi = min(0.0, min(response)), max(0.0, max(response))
        gx1, gy1, gx2, gy2 = x1 + 6, y1 + 14, x2 - 4, y2 - 6

        def point(i):
            return (gx1 + (i - 1) * (gx2 - gx1) / 9.0, gy2 - (response[i - 1] - lo) * (gy2 - gy1) / (hi - lo))

        points = [point(i) for i in range(1, 11)]
        leaders = [(points[i], (field_x, tops[i] + field_middle)) for i in range(10)]
        w.pen(LEADER, 1, wmf.PS_DOT)
        zero = gy2 + lo * (gy2 - gy1) / (hi - lo)
        self.line((gx1, zero), (gx2, zero))
        w.pen(CURVE, 2)
        w.polyline(self.F.pts(points))
        for (u, v), field in zip(points, leaders):
            w.pen(LEADER, 1)
            self.line((u, v), field[1])
            w.pen(CURVE, 1)
            w.brush(CURVE)
            w.ellipse(*self.F.pt(u - 1.2, v - 1.2), *self.F.pt(u + 1.2, v + 1.2))
        lines = [((gx1, zero), (gx2, zero))] + list(zip(points, points[1:])) + leaders
        room = (x1 + 1, y1 + 1, x2 - 1, y2 - 1)
        title_ink = self.ink(x1 + 2, y1 + 1, title, 11, 0.62)
        # The title over the lines; on a patch of the graph's paper where a leader leaves the box
        # through it.
        if any(_crosses(title_ink, p, q) for p, q in lines):
            self.patch(title_ink)
        self.label(x1 + 2, y1 + 1, title, 11, INK, True)
        taken = [(u - 1.5, v - 1.5, u + 1.5, v + 1.5) for u, v in points] + [title_ink]
        for i, (u, v) in enumerate(points, 1):
            u0, v0, clear = self.clear_spot(u, v, str(i), 9, lines, taken, room)
            if not clear:   # where the leaders crowd
                self.patch(taken[-1])
            self.label(u0, v0, str(i), 9, INK)

    def patch(self, box):
        """A patch of the graph's paper over the lines under a label's ink."""
        self.w.no_pen()
        self.w.brush(GRAPH_PAPER)
        self.w.rect(*self.F.pt(*box[:2]), *self.F.pt(*box[2:]))

    def ink(self, u, v, text, size, em_width=0.56):
        """Where a label at (u, v) marks, in dialog units, with two pixels to spare (a line stays
        clear of the letters at every size the dialog is shown): Arial's digits about 0.56 em
        wide (bold letters wider), from 0.19 to 0.91 em below the top, 1.12 with a descender."""
        px, py = self.F.pt(u, v)
        bottom = 1.12 if any(c in "gjpqy" for c in text) else 0.91
        box = (px - 2, py + 0.19 * size - 2, px + em_width * size * len(text) + 2, py + bottom * size + 2)
        sx, sy = self.F.width / self.F.cx, self.F.height / self.F.cy
        return (u + (box[0] - px) / sx, v + (box[1] - py) / sy, u + (box[2] - px) / sx, v + (box[3] - py) / sy)

    def clear_spot(self, u, v, text, size, lines, taken, room):
        """The place for a label naming the point (u, v): the nearest of the spots round it
        whose ink lies inside room, crosses none of the lines and overlaps nothing taken, and
        True; with none clear, the nearest that overlaps nothing taken, and False. The ink is
        added to taken."""
        l, t, r, b = self.ink(0, 0, text, size)
        width, height = r - l, b - t
        spots = []
        for gap in (1.0, 2.0, 3.5, 5.0, 7.0, 9.0):
            for du, dv in ((-1, -1), (1, -1), (-1, 1), (1, 1), (0, -1), (0, 1), (-1, 0), (1, 0),
                           (-0.5, -1), (0.5, -1), (-0.5, 1), (0.5, 1), (-1, -0.5), (1, -0.5), (-1, 0.5), (1, 0.5)):
                # The ink's box beside the point in that direction, gap away.
                bl = u - width / 2 + du * (width / 2 + gap)
                bt = v - height / 2 + dv * (height / 2 + gap)
                spots.append((bl - l, bt - t))
        free = []
        for su, sv in spots:
            box = self.ink(su, sv, text, size)
            inside = room[0] <= box[0] and room[1] <= box[1] and box[2] <= room[2] and box[3] <= room[3]
            if not inside or any(_overlap(box, o) for o in taken):
                continue
            free.append((su, sv, box))
            if not any(_crosses(box, p, q) for p, q in lines):
                taken.append(box)
                return su, sv, True
        su, sv, box = free[0]
        taken.append(box)
        return su, sv, False


def _overlap(a, b):
    return a[0] < b[2] and b[0] < a[2] and a[1] < b[3] and b[1] < a[3]


def _crosses(box, p, q):
    """Whether the segment p-q passes through the box (Liang-Barsky clipping)."""
    (px, py), (qx, qy) = p, q
    dx, dy = qx - px, qy - py
    t0, t1 = 0.0, 1.0
    for d, e in ((-dx, px - box[0]), (dx, box[2] - px), (-dy, py - box[1]), (dy, box[3] - py)):
        if d == 0:
            if e < 0:
                return False
            continue
        t = e / d
        if d < 0:
            t0 = max(t0, t)
        else:
            t1 = min(t1, t)
        if t0 > t1:
            return False
    return True


def new_picture(width=WIDTH, height=HEIGHT, frame=F):
    """A blank picture on white paper and its Drawing (the picture is its w)."""
    w = wmf.Wmf(width, height)
    w.background(PAPER)
    return Drawing(w, frame)
