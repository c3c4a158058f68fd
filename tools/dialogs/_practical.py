"""What the practicals' SETTINGS pictures share: an input plane with its limit lines and ratio
band, a bar or plane of the outputs and leaders (their step-response graphs are the settings
kit's). Everything is drawn in the template's dialog units."""

import wmf

PAPER = (255, 255, 255)
INK = (0, 0, 0)
LIMIT = (210, 0, 0)
BAND = (255, 205, 205)
GREY = (150, 150, 150)


def line(w, F, p, q):
    w.move_to(*F.pt(*p))
    w.line_to(*F.pt(*q))


def plane(w, F, box, xname, yname, band=True, band_width=20, left_inset=8, xname_at=None,
          yname_at=None, bottom_inset=8):
    """A plane with limit lines 8 units inside its frame (the left one `left_inset`, the bottom
    one `bottom_inset`) and, optionally, a ratio band `band_width` units wide each side of the
    dotted diagonal. The across name sits under the frame's right end unless `xname_at` places
    it, the up name over its left end unless `yname_at` does."""
    x1, y1, x2, y2 = box
    b = band_width
    w.pen(INK, 1)
    w.no_brush()
    w.rect(*F.pt(x1, y1), *F.pt(x2, y2))
    if band:
        w.no_pen()
        w.brush(BAND)
        w.polygon(F.pts([(x1, y2 - b), (x2 - b, y1), (x2, y1), (x2, y1 + b), (x1 + b, y2), (x1, y2)]))
        w.pen(LIMIT, 1)
        line(w, F, (x1, y2 - b), (x2 - b, y1))
        line(w, F, (x1 + b, y2), (x2, y1 + b))
        w.pen(INK, 1, wmf.PS_DOT)
        line(w, F, (x1, y2), (x2, y1))
    w.pen(LIMIT, 2)
    line(w, F, (x1 + left_inset, y1), (x1 + left_inset, y2))
    line(w, F, (x2 - 8, y1), (x2 - 8, y2))
    line(w, F, (x1, y1 + 8), (x2, y1 + 8))
    line(w, F, (x1, y2 - bottom_inset), (x2, y2 - bottom_inset))
    w.label(*F.pt(*(xname_at or (x2 - 14, y2 + 2))), xname, 12, INK, True)
    w.label(*F.pt(*(yname_at or (x1 + 2, y1 - 12))), yname, 12, INK, True)


def clear_under_label(w, F, x, y, text):
    """Paper under a label the dialog lays over the picture at (x, y), over its 8-unit cell and
    a generous width (4.2 units a character), drawn after the lines so that none of them runs
    into the label's letters: a line passing there stops short of it on both sides."""
    w.no_pen()
    w.brush(PAPER)
    w.rect(*F.pt(x - 1.5, y - 1), *F.pt(x + 4.2 * len(text) + 1, y + 9))


def leader(w, F, p, q):
    w.pen(GREY, 1, wmf.PS_DOT)
    line(w, F, p, q)
