"""Small writer of Windows metafiles (WMF) for the process pictures of the panels.

A picture script builds one `Wmf` in logical units (by default 1824 x 1026, the page size of
a 1920 x 1080 screen; the panel scales the picture to the page), draws with pens, brushes and
fonts, and saves it:

    import wmf
    w = wmf.Wmf(1824, 1026)
    w.background((236, 236, 228))
    w.tank(800, 200, 180, 320, label="T1")
    w.pipe([(890, 520), (890, 640), (1200, 640)], width=10)
    w.valve(1040, 640, label="V1")
    w.bubble(1200, 560, "LC", "101")
    w.label(820, 160, "FEED TANK", size=18, bold=True)
    w.save("data/DEMO.wmf")

Picture scripts live in tools/pictures/<APP>.py and draw with the shared kit
tools/pictures/_kit.py (page fractions, palette, labels, signal lines, common symbols); each
writes its data/<NAME>.wmf when run (`python3 tools/pictures/demo.py`), and
`python3 tools/make_pictures.py` writes or checks them all.
Coordinates are logical units, x to the right and y down, colours (r, g, b) tuples.

Low-level calls map one to one onto metafile records (pen, brush, font, move_to, line_to,
polyline, polygon, polypolygon, rect, round_rect, ellipse, arc, pie, chord, text_out,
ext_text_out, text_colour, text_align, bk_mode, bk_colour, save_dc, restore_dc, window_org,
window_ext, map_mode, select, delete). Pens, brushes and fonts set through `pen`, `brush`
and `font` are created, selected and the one they replace deleted, so the object table stays
small. The convenience shapes (tank, vessel, pipe, valve, pump, bubble, label, arrow,
exchanger, panel_box) are built from those records.
"""

import math
import struct

# Text alignment flags.
TA_LEFT, TA_RIGHT, TA_CENTER = 0, 2, 6
TA_TOP, TA_BOTTOM, TA_BASELINE = 0, 8, 24
# Background modes.
TRANSPARENT, OPAQUE = 1, 2
# Pen styles.
PS_SOLID, PS_DASH, PS_DOT, PS_DASHDOT, PS_DASHDOTDOT, PS_NULL = 0, 1, 2, 3, 4, 5
# Brush styles.
BS_SOLID, BS_NULL, BS_HATCHED = 0, 1, 2
# Mapping modes.
MM_TEXT, MM_ANISOTROPIC = 1, 8


def colorref(c):
    """(r, g, b) or an int 0x00BBGGRR -> COLORREF int."""
    if isinstance(c, int):
        return c & 0xFFFFFF
    r, g, b = c
    return (int(r) & 255) | ((int(g) & 255) << 8) | ((int(b) & 255) << 16)


def _s16(v):
    v = int(round(v))
    return max(-32768, min(32767, v))


def shade(c, f):
    """Colour c lightened (f > 0) or darkened (f < 0) by fraction f."""
    r, g, b = c
    if f >= 0:
        return tuple(int(x + (255 - x) * f) for x in (r, g, b))
    return tuple(int(x * (1 + f)) for x in (r, g, b))


def text_width(text, size, bold=False):
    """A generous estimate of a text's width in Arial (Liberation Sans) at size: capitals about
    0.72 em (bold 0.78), lower case and digits 0.56, narrow and wide letters their own."""
    narrow, wide = "iljtfI.:,;'| ", "mwMW"
    em = 0.0
    for c in text:
        if c in narrow:
            em += 0.30
        elif c in wide:
            em += 0.95
        elif c.isupper():
            em += 0.78 if bold else 0.72
        else:
            em += 0.60 if bold else 0.56
    return em * size


def _inside(radius, half_width, depth):
    """Whether the corners (+-half_width, depth) of a text's ink lie within radius of the centre."""
    return half_width * half_width + depth * depth < radius * radius


class Wmf:
    def __init__(self, width=1824, height=1026, inch=96, placeable=True):
        self.width = int(width)
        self.height = int(height)
        self.inch = inch
        self.placeable = placeable
        self.records = []
        self.slots = []          # object table: True while a slot is in use
        self.max_objects = 0
        self.current = {"pen": None, "brush": None, "font": None}
        self.map_mode(MM_ANISOTROPIC)
        self.window_org(0, 0)
        self.window_ext(self.width, self.height)
        self.bk_mode(TRANSPARENT)

    # ---- records -----------------------------------------------------------------------
    def record(self, function, payload=b""):
        if len(payload) % 2:
            payload += b"\0"
        size = 3 + len(payload) // 2
        self.records.append(struct.pack("<IH", size, function) + payload)

    def _words(self, *vals):
        return struct.pack("<%dh" % len(vals), *[_s16(v) for v in vals])

    def _new_object(self):
        for i, used in enumerate(self.slots):
            if not used:
                self.slots[i] = True
                return i
        self.slots.append(True)
        self.max_objects = max(self.max_objects, len(self.slots))
        return len(self.slots) - 1

    def select(self, index):
        self.record(0x012D, struct.pack("<H", index))

    def delete(self, index):
        self.record(0x01F0, struct.pack("<H", index))
        self.slots[index] = False

    def create_pen(self, colour, width=1, style=PS_SOLID):
        self.record(0x02FA, struct.pack("<Hhhi", style, _s16(width), 0, colorref(colour)))
        return self._new_object()

    def create_brush(self, colour, style=BS_SOLID, hatch=0):
        self.record(0x02FC, struct.pack("<HIH", style, colorref(colour), hatch))
        return self._new_object()

    def create_font(self, height, bold=False, face="Arial", escapement=0, italic=False):
        name = face.encode("latin-1")[:31] + b"\0"
        payload = struct.pack("<hhhhhBBBBBBBB", -_s16(height), 0, _s16(escapement),
                              _s16(escapement), 700 if bold else 400, 1 if italic else 0,
                              0, 0, 0, 0, 0, 0, 0) + name
        self.record(0x02FB, payload)
        return self._new_object()

    def _replace(self, kind, index):
        self.select(index)
        old = self.current[kind]
        if old is not None:
            self.delete(old)
        self.current[kind] = index

    def pen(self, colour=(0, 0, 0), width=1, style=PS_SOLID):
        self._replace("pen", self.create_pen(colour, width, style))

    def no_pen(self):
        self.pen((0, 0, 0), 1, PS_NULL)

    def brush(self, colour=(255, 255, 255), style=BS_SOLID, hatch=0):
        self._replace("brush", self.create_brush(colour, style, hatch))

    def no_brush(self):
        self.brush((0, 0, 0), BS_NULL)

    def font(self, height, bold=False, face="Arial", escapement=0, italic=False):
        self._replace("font", self.create_font(height, bold, face, escapement, italic))

    def map_mode(self, mode):
        self.record(0x0103, struct.pack("<H", mode))

    def window_org(self, x, y):
        self.record(0x020B, self._words(y, x))

    def window_ext(self, x, y):
        self.record(0x020C, self._words(y, x))

    def bk_mode(self, mode):
        self.record(0x0102, struct.pack("<H", mode))

    def bk_colour(self, colour):
        self.record(0x0201, struct.pack("<I", colorref(colour)))

    def text_colour(self, colour):
        self.record(0x0209, struct.pack("<I", colorref(colour)))

    def text_align(self, flags):
        self.record(0x012E, struct.pack("<H", flags))

    def poly_fill_mode(self, mode):
        self.record(0x0106, struct.pack("<H", mode))

    def save_dc(self):
        self.record(0x001E)

    def restore_dc(self, n=-1):
        self.record(0x0127, self._words(n))

    def move_to(self, x, y):
        self.record(0x0214, self._words(y, x))

    def line_to(self, x, y):
        self.record(0x0213, self._words(y, x))

    def _points(self, pts):
        return b"".join(self._words(x, y) for x, y in pts)

    def polyline(self, pts):
        self.record(0x0325, struct.pack("<h", len(pts)) + self._points(pts))

    def polygon(self, pts):
        self.record(0x0324, struct.pack("<h", len(pts)) + self._points(pts))

    def polypolygon(self, polys):
        payload = struct.pack("<H", len(polys)) + b"".join(struct.pack("<H", len(p)) for p in polys)
        payload += b"".join(self._points(p) for p in polys)
        self.record(0x0538, payload)

    def rect(self, x1, y1, x2, y2):
        self.record(0x041B, self._words(y2, x2, y1, x1))

    def round_rect(self, x1, y1, x2, y2, rw, rh):
        self.record(0x061C, self._words(rh, rw, y2, x2, y1, x1))

    def ellipse(self, x1, y1, x2, y2):
        self.record(0x0418, self._words(y2, x2, y1, x1))

    def _arc_like(self, fn, x1, y1, x2, y2, xs, ys, xe, ye):
        self.record(fn, self._words(ye, xe, ys, xs, y2, x2, y1, x1))

    def arc(self, x1, y1, x2, y2, xs, ys, xe, ye):
        """Counter-clockwise arc of the ellipse in the box, from the radial to (xs, ys) to (xe, ye)."""
        self._arc_like(0x0817, x1, y1, x2, y2, xs, ys, xe, ye)

    def pie(self, x1, y1, x2, y2, xs, ys, xe, ye):
        self._arc_like(0x081A, x1, y1, x2, y2, xs, ys, xe, ye)

    def chord(self, x1, y1, x2, y2, xs, ys, xe, ye):
        self._arc_like(0x0830, x1, y1, x2, y2, xs, ys, xe, ye)

    def text_out(self, x, y, text):
        s = text.encode("latin-1", "replace")
        payload = struct.pack("<h", len(s)) + s + (b"\0" if len(s) % 2 else b"") + self._words(y, x)
        self.record(0x0521, payload)

    def ext_text_out(self, x, y, text, clip=None, opaque=False):
        s = text.encode("latin-1", "replace")
        opts = (0x0004 if clip else 0) | (0x0002 if opaque and clip else 0)
        payload = self._words(y, x) + struct.pack("<hH", len(s), opts)
        if clip:
            payload += self._words(*clip)
        payload += s + (b"\0" if len(s) % 2 else b"")
        self.record(0x0A32, payload)

    # ---- file ------------------------------------------------------------------------------
    def data(self):
        body = b"".join(self.records) + struct.pack("<IH", 3, 0)
        max_record = max(len(r) // 2 for r in self.records + [b"\0" * 6])
        header = struct.pack("<HHHIHIH", 1, 9, 0x0300, (18 + len(body)) // 2,
                             max(self.max_objects, 1), max_record, 0)
        out = header + body
        if self.placeable:
            words = struct.pack("<IHhhhhHI", 0x9AC6CDD7, 0, 0, 0, self.width, self.height,
                                self.inch, 0)
            checksum = 0
            for (w,) in struct.iter_unpack("<H", words):
                checksum ^= w
            out = words + struct.pack("<H", checksum) + out
        return out

    def save(self, path):
        with open(path, "wb") as f:
            f.write(self.data())

    # ---- convenience shapes -----------------------------------------------------------------
    def background(self, colour):
        self.no_pen()
        self.brush(colour)
        self.rect(0, 0, self.width + 1, self.height + 1)

    def label(self, x, y, text, size=14, colour=(0, 0, 0), bold=False, align=TA_LEFT | TA_TOP):
        self.font(size, bold)
        self.text_colour(colour)
        self.bk_mode(TRANSPARENT)
        self.text_align(align)
        self.text_out(x, y, text)

    def panel_box(self, x1, y1, x2, y2, fill=(214, 214, 206), title=None):
        """A recessed panel area with a light and a dark edge, optionally titled."""
        self.pen(shade(fill, -0.35), 2)
        self.brush(fill)
        self.rect(x1, y1, x2, y2)
        self.pen(shade(fill, 0.6), 2)
        self.polyline([(x1 + 2, y2 - 2), (x2 - 2, y2 - 2), (x2 - 2, y1 + 2)])
        if title:
            self.label(x1 + 8, y1 + 4, title, 13, (40, 40, 60), True)

    def tank(self, x, y, w, h, label=None, body=(190, 200, 210), outline=(40, 50, 60)):
        """Open-top rectangular tank at (x, y) of w x h, drawn empty: a picture is still, and a
        liquid drawn in it would contradict the live level beside it."""
        self.pen(outline, 3)
        self.brush(body)
        self.rect(x, y, x + w, y + h)
        self.pen(shade(body, 0.5), 2)
        self.move_to(x + 5, y + 4)
        self.line_to(x + 5, y + h - 5)
        if label:
            self.label(x + w / 2, y + 6, label, 14, (20, 20, 40), True, TA_CENTER | TA_TOP)

    def vessel(self, x, y, w, h, label=None, body=(200, 206, 214), outline=(40, 50, 60)):
        """Closed vertical vessel (column) with domed heads."""
        r = w / 2
        self.pen(outline, 3)
        self.brush(body)
        self.round_rect(x, y, x + w, y + h, w, min(w, h / 3))
        self.pen(shade(body, 0.55), 3)
        self.move_to(x + w * 0.2, y + r * 0.5)
        self.line_to(x + w * 0.2, y + h - r * 0.5)
        if label:
            self.label(x + w / 2, y + h / 2 - 8, label, 14, (20, 20, 40), True,
                       TA_CENTER | TA_TOP)

    def pipe(self, pts, width=8, colour=(110, 120, 130), flow=None):
        """A pipe along pts: a dark body with a light core; flow colour tints the core."""
        self.pen(shade(colour, -0.45), width + 4)
        self.polyline(pts)
        self.pen(flow if flow else colour, width)
        self.polyline(pts)
        self.pen(shade(flow if flow else colour, 0.45), max(1, width // 3))
        self.polyline(pts)

    def arrow(self, x, y, direction=0, size=12, colour=(40, 40, 40)):
        """A filled arrow head at (x, y) pointing along direction (degrees, 0 = right, 90 = down)."""
        a = math.radians(direction)
        tip = (x + size * math.cos(a), y + size * math.sin(a))
        left = (x + size * math.cos(a + 2.5), y + size * math.sin(a + 2.5))
        right = (x + size * math.cos(a - 2.5), y + size * math.sin(a - 2.5))
        self.pen(colour, 1)
        self.brush(colour)
        self.polygon([tip, left, right])

    def valve(self, x, y, size=16, vertical=False, label=None, colour=(230, 230, 230),
              outline=(30, 30, 30)):
        """A control valve (bow tie with actuator) centred at (x, y)."""
        s = size
        self.pen(outline, 2)
        self.brush(colour)
        if vertical:
            self.polygon([(x - s, y - s), (x + s, y - s), (x - s, y + s), (x + s, y + s)])
            self.move_to(x, y)
            self.line_to(x - s * 1.6, y)
            self.pie(x - s * 2.6, y - s * 0.8, x - s * 1.0, y + s * 0.8,
                     x - s * 1.8, y - s, x - s * 1.8, y + s)
        else:
            self.polygon([(x - s, y - s), (x - s, y + s), (x + s, y - s), (x + s, y + s)])
            self.move_to(x, y)
            self.line_to(x, y - s * 1.6)
            self.pie(x - s * 0.8, y - s * 2.6, x + s * 0.8, y - s * 1.0,
                     x + s, y - s * 1.8, x - s, y - s * 1.8)
        if label:
            self.label(x + s + 4, y + 2, label, 12, (20, 20, 20))

    def pump(self, x, y, r=20, colour=(200, 210, 230), outline=(30, 30, 30)):
        """A centrifugal pump: a circle with a discharge triangle."""
        self.pen(outline, 2)
        self.brush(colour)
        self.ellipse(x - r, y - r, x + r, y + r)
        self.brush(shade(colour, -0.3))
        self.polygon([(x - r * 0.5, y - r * 0.6), (x - r * 0.5, y + r * 0.6), (x + r * 0.7, y)])

    def bubble(self, x, y, function, tag="", r=22, line_to=None, colour=(255, 255, 255), letters=None):
        """An instrument bubble (ISA circle) with function letters over the tag number; letters
        sets the function letters' largest size (0.7 r by default), the tag's is 0.6 r; each is
        made smaller until its ink's corners stand clear of the circle's edge."""
        if line_to:
            self.pen((60, 60, 60), 1, PS_DASH)
            self.move_to(x, y)
            self.line_to(*line_to)
        self.pen((20, 20, 20), 2)
        self.brush(colour)
        self.ellipse(x - r, y - r, x + r, y + r)
        self.move_to(x - r, y)
        self.line_to(x + r, y)
        room = r - 1 - 1.5          # inside the pen's band, with a unit and a half to spare
        size = letters or int(r * 0.7)
        # Over the line: the baseline a descent (0.21 em) above y - 2, capitals 0.73 em high.
        while size > 5 and not _inside(room, text_width(function, size, True) / 2, -2 - 0.94 * size):
            size -= 1
        self.label(x, y - 2, function, size, (0, 0, 0), True, TA_CENTER | TA_BOTTOM)
        if tag:
            # Under the line: from y + 2 the baseline 0.905 em down, a descender 0.21 em more.
            size = int(r * 0.6)
            depth = 2 + (1.12 if any(c in "gjpqy" for c in tag) else 0.905) * size
            while size > 5 and not _inside(room, text_width(tag, size, False) / 2, depth):
                size -= 1
                depth = 2 + (1.12 if any(c in "gjpqy" for c in tag) else 0.905) * size
            self.label(x, y + 2, tag, size, (0, 0, 0), False, TA_CENTER | TA_TOP)

    def exchanger(self, x, y, r=26, colour=(225, 225, 200), outline=(30, 30, 30)):
        """A heat exchanger symbol: a circle crossed by a zig-zag coil."""
        self.pen(outline, 2)
        self.brush(colour)
        self.ellipse(x - r, y - r, x + r, y + r)
        self.pen((180, 40, 40), 2)
        self.polyline([(x - r, y), (x - r / 2, y - r / 2), (x, y + r / 2), (x + r / 2, y - r / 2),
                       (x + r, y)])
