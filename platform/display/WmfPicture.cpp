/*
 * Reads a metafile into a WmfPicture whose drawing operations keep their geometry as fractions of
 * the picture's frame, so one parsed picture can be painted or hit-tested in any target rectangle.
 * WmfPicture::Parse, Load and LoadCached hand the bytes to WmfParser::Run. Its Parse walks the
 * records; Record keeps a drawing state (Dc), a table of created objects and a list of window
 * rectangles, and appends each drawing record as a LogicalOp in logical units. Resolve then maps
 * every op through its window into fractions. Draw paints the ops with a QPainter, and Place turns
 * them into device-space areas and text boxes.
 */
#include "platform/display/WmfPicture.h"

#include <QFile>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <QTransform>
#include <QtMath>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <optional>
#include <unistd.h>

#include "platform/crt/RegularFile.h"
#include "platform/display/FontMap.h"

namespace kestrel::display {

namespace {

// Record functions.
enum : std::uint16_t {
    // The record function numbers that Record switches on; any number not listed falls to its
    // default case and is skipped.
    kEof = 0x0000,
    kSaveDc = 0x001E,
    kRealizePalette = 0x0035,
    kCreatePalette = 0x00F7,
    kSetBkMode = 0x0102,
    kSetMapMode = 0x0103,
    kSetRop2 = 0x0104,
    kSetRelabs = 0x0105,
    kSetPolyFillMode = 0x0106,
    kSetStretchBltMode = 0x0107,
    kSetTextCharExtra = 0x0108,
    kRestoreDc = 0x0127,
    kSelectObject = 0x012D,
    kSetTextAlign = 0x012E,
    kDibCreatePatternBrush = 0x0142,
    kDeleteObject = 0x01F0,
    kCreatePatternBrush = 0x01F9,
    kSetBkColor = 0x0201,
    kSetTextColor = 0x0209,
    kSetTextJustification = 0x020A,
    kSetWindowOrg = 0x020B,
    kSetWindowExt = 0x020C,
    kSetViewportOrg = 0x020D,
    kSetViewportExt = 0x020E,
    kOffsetWindowOrg = 0x020F,
    kOffsetViewportOrg = 0x0211,
    kLineTo = 0x0213,
    kMoveTo = 0x0214,
    kSelectPalette = 0x0234,
    kCreatePenIndirect = 0x02FA,
    kCreateFontIndirect = 0x02FB,
    kCreateBrushIndirect = 0x02FC,
    kPolygon = 0x0324,
    kPolyline = 0x0325,
    kScaleWindowExt = 0x0410,
    kScaleViewportExt = 0x0412,
    kExcludeClipRect = 0x0415,
    kIntersectClipRect = 0x0416,
    kEllipse = 0x0418,
    kRectangle = 0x041B,
    kTextOut = 0x0521,
    kPolyPolygon = 0x0538,
    kEscape = 0x0626,
    kRoundRect = 0x061C,
    kCreateRegion = 0x06FF,
    kArc = 0x0817,
    kPie = 0x081A,
    kChord = 0x0830,
    kExtTextOut = 0x0A32,
};

// Parse compares the file's first 32 bits with this key to tell whether a 22-byte placeable header
// comes before the 18-byte metafile header.
constexpr std::uint32_t kPlaceableKey = 0x9AC6CDD7u;
// The object table never grows past this, whatever count the header declares, so a bogus header
// cannot make Parse allocate a huge table.
constexpr int kMaxObjects = 4096;
// SaveDc records beyond this depth are ignored rather than stored, which keeps a file of repeated
// saves from growing saved_ without bound.
constexpr int kMaxSaveDepth = 256;
// Parse fails once ops_ holds more than this many operations, bounding the memory and drawing time
// one picture can take.
constexpr std::size_t kMaxOps = 500000;

// Bounds-checked little-endian reader over one record's parameters.
class Params {
public:
    // Wraps n bytes at p without copying; p must stay valid while the reader is used, which here
    // means the QByteArray given to WmfParser.
    Params(const unsigned char* p, std::size_t n) : p_(p), n_(n) {}
    std::size_t Size() const { return n_; }
    // Written as bytes <= n_ - off after off <= n_ so the sum off + bytes is never computed and
    // cannot overflow. Example: n_ 10, off 8, bytes 4 gives 4 <= 2, false.
    bool Has(std::size_t off, std::size_t bytes) const { return off <= n_ && bytes <= n_ - off; }
    std::optional<std::int16_t> S16(std::size_t off) const
    {
        if (!Has(off, 2)) return std::nullopt;
        // The low byte comes first; the 16-bit pattern is reinterpreted as signed, so bytes FF FF
        // read as -1.
        return std::int16_t(std::uint16_t(p_[off] | (p_[off + 1] << 8)));
    }
    std::optional<std::uint16_t> U16(std::size_t off) const
    {
        if (!Has(off, 2)) return std::nullopt;
        return std::uint16_t(p_[off] | (p_[off + 1] << 8));
    }
    std::optional<std::uint32_t> U32(std::size_t off) const
    {
        if (!Has(off, 4)) return std::nullopt;
        return std::uint32_t(p_[off]) | (std::uint32_t(p_[off + 1]) << 8) |
               (std::uint32_t(p_[off + 2]) << 16) | (std::uint32_t(p_[off + 3]) << 24);
    }
    const unsigned char* At(std::size_t off) const { return p_ + off; }

private:
    const unsigned char* p_;
    std::size_t n_;
};

// Takes red from the lowest byte, green from the next and blue from the third; the top byte is
// dropped.
QColor FromColorref(std::uint32_t c)
{
    return QColor(int(c & 0xff), int((c >> 8) & 0xff), int((c >> 16) & 0xff));
}

}  // namespace

// Used once per byte array: Run parses and resolves, and the object table, windows, state and ops
// live only inside this parser. d_ points into the caller's QByteArray, which must outlive the
// parser.
class WmfParser {
public:
    explicit WmfParser(const QByteArray& data)
        : d_(reinterpret_cast<const unsigned char*>(data.constData())), n_(std::size_t(data.size()))
    {
    }

    // Returns null and copies the failure text into error when the records cannot be read; Resolve
    // runs only on a successful parse, so a picture returned here always has all its ops mapped.
    std::shared_ptr<const WmfPicture> Run(QString* error)
    {
        auto pic = std::make_shared<WmfPicture>();
        if (!Parse(*pic)) {
            if (error) *error = error_;
            return nullptr;
        }
        Resolve(*pic);
        return pic;
    }

private:
    // One drawing record as recorded: op already carries the pen, brush, font and text settings,
    // while pts, rect, corner, penWidth and fontHeight stay in logical units until Resolve divides
    // them by the window's extent.
    struct LogicalOp {
        WmfPicture::Op op;
        // logical geometry, resolved into fractions once the frame is known
        std::vector<QPointF> pts;
        QRectF rect;
        QPointF corner;
        double penWidth = 0;
        double fontHeight = 0;
        int window = -1;   // index into windows_, -1 = frame fallback
    };
    // A logical window: org is the logical point that maps to the frame's top-left and ext the
    // logical size of the frame. ext is never zero in either axis, because zero extents and zero
    // scale factors are rejected before a Window is made.
    struct Window {
        QPointF org;
        QPointF ext;
    };
    // An entry of the object table; kind None marks a free slot that AddObject may fill and that
    // SelectObject refuses.
    struct Object {
        enum Kind { None, Pen, Brush, Font, Other } kind = None;
        WmfPicture::Pen pen;
        double penWidth = 0;
        WmfPicture::Brush brush;
        WmfPicture::Font font;
        double fontHeight = 0;   // logical em height
    };
    // The drawing state that records change and drawing records read. window is the index of the
    // last window made while hasWindow was set, or -1 when the file has set no window extent yet.
    struct Dc {
        WmfPicture::Pen pen;
        double penWidth = 0;
        WmfPicture::Brush brush;
        WmfPicture::Font font;
        double fontHeight = 0;   // logical; 0 = default
        QPointF org{0, 0};
        QPointF ext{1, 1};
        bool hasWindow = false;
        int window = -1;
        QColor textColor = Qt::black;
        QColor bkColor = Qt::white;
        bool opaque = true;
        int align = 0;
        bool winding = false;
        QPointF cur{0, 0};
    };

    // Stores the reason and returns false, so every failing branch can return Fail(...) directly;
    // Run passes this text back to the caller.
    bool Fail(const char* why)
    {
        error_ = QString::fromLatin1(why);
        return false;
    }

    // Reads the headers, then walks the records until the end-of-file record; each record's size
    // counts 16-bit words and includes its own 6-byte header. The picture argument is not written
    // here; the ops are kept in ops_ for Resolve.
    bool Parse(WmfPicture& pic)
    {
        (void)pic;
        std::size_t pos = 0;
        Params file(d_, n_);
        // A placeable file has 22 bytes before the metafile header; its bounding box, read from
        // offsets 6 to 12, becomes the fallback window in Resolve.
        if (auto key = file.U32(0); key && *key == kPlaceableKey) {
            if (n_ < 22) return Fail("truncated placeable header");
            const auto l = *file.S16(6), t = *file.S16(8), r = *file.S16(10), b = *file.S16(12);
            // A box with zero width or zero height is not kept, so the fallback window never
            // divides by a zero extent.
            if (r != l && b != t) {
                bbox_ = QRectF(QPointF(l, t), QPointF(r, b));
                hasBbox_ = true;
            }
            pos = 22;
        }
        // The metafile header is 18 bytes: type at 0, header size in words at 2 (9 words, the 18
        // bytes), and the object count at 10.
        Params hdr(d_ + pos, n_ - pos);
        const auto type = hdr.U16(0), headerSize = hdr.U16(2), objects = hdr.U16(10);
        if (!type || !headerSize || !objects || !hdr.Has(0, 18)) return Fail("truncated header");
        if ((*type != 1 && *type != 2) || *headerSize != 9) return Fail("not a metafile");
        // Every slot starts free; AddObject fills the lowest free one, so records refer to objects
        // by slot index.
        objects_.assign(std::min<int>(*objects, kMaxObjects), Object{});
        pos += 18;

        dc_ = Dc{};
        bool sawEof = false;
        while (pos < n_) {
            Params rec(d_ + pos, n_ - pos);
            const auto size = rec.U32(0);
            const auto fn = rec.U16(4);
            if (!size || !fn) return Fail("truncated record header");
            if (*size < 3) return Fail("record shorter than its header");
            // Computed in 64 bits so a huge word count cannot wrap. Example: size 10 needs 20
            // bytes from pos; with 16 bytes left the record fails.
            if (std::uint64_t(*size) * 2 > n_ - pos) return Fail("record runs past the end of the file");
            const std::size_t bytes = std::size_t(*size) * 2;
            if (*fn == kEof) {
                sawEof = true;
                break;
            }
            // The parameters start after the 4-byte size and 2-byte function, hence the 6 bytes
            // skipped; a failed record ends the whole parse.
            if (!Record(*fn, Params(d_ + pos + 6, bytes - 6))) return false;
            if (ops_.size() > kMaxOps) return Fail("too many drawing records");
            pos += bytes;
        }
        // A file that runs out without its end-of-file record is refused, even when every record
        // before was read.
        if (!sawEof) return Fail("no end-of-file record");
        return true;
    }

    // Applies one record to the drawing state or appends one operation. Points in these records
    // store y before x, so coordinates are read from the later offset for x: SetWindowOrg with
    // bytes giving 20 then 10 sets the origin to (10, 20).
    bool Record(std::uint16_t fn, const Params& p)
    {
        auto need = [&](std::size_t bytes) { return p.Has(0, bytes); };
        switch (fn) {
        case kSetWindowOrg:
            if (!need(4)) return Fail("short window origin");
            // Only the origin changes; NewWindow then records a new window, but only once an
            // extent has been set.
            dc_.org = QPointF(*p.S16(2), *p.S16(0));
            NewWindow();
            return true;
        case kSetWindowExt: {
            if (!need(4)) return Fail("short window extent");
            const double y = *p.S16(0), x = *p.S16(2);
            if (x == 0 || y == 0) return true;   // Windows ignores a zero extent
            dc_.ext = QPointF(x, y);
            dc_.hasWindow = true;
            NewWindow();
            return true;
        }
        case kOffsetWindowOrg:
            if (!need(4)) return Fail("short window offset");
            dc_.org += QPointF(*p.S16(2), *p.S16(0));
            NewWindow();
            return true;
        case kScaleWindowExt: {
            if (!need(8)) return Fail("short window scale");
            const double yDen = *p.S16(0), yNum = *p.S16(2), xDen = *p.S16(4), xNum = *p.S16(6);
            if (xDen == 0 || yDen == 0 || xNum == 0 || yNum == 0) return true;
            // Scales the current extent by two fractions. Example: extent (1000, 500) scaled by
            // 1/2 in x and 3/1 in y becomes (500, 1500).
            dc_.ext = QPointF(dc_.ext.x() * xNum / xDen, dc_.ext.y() * yNum / yDen);
            NewWindow();
            return true;
        }
        case kSetMapMode:
        case kSetRop2:
        case kSetRelabs:
        case kSetStretchBltMode:
        case kSetTextCharExtra:
        case kSetTextJustification:
        case kSetViewportOrg:
        case kSetViewportExt:
        case kOffsetViewportOrg:
        case kScaleViewportExt:
        case kEscape:
        case kRealizePalette:
        case kSelectPalette:
        case kExcludeClipRect:
        case kIntersectClipRect:
            return true;   // no effect on a picture drawn into a given rectangle
        case kSetBkMode:
            if (!need(2)) return Fail("short background mode");
            dc_.opaque = (*p.U16(0) == 2);
            return true;
        case kSetBkColor:
            if (!need(4)) return Fail("short background colour");
            dc_.bkColor = FromColorref(*p.U32(0));
            return true;
        case kSetTextColor:
            if (!need(4)) return Fail("short text colour");
            dc_.textColor = FromColorref(*p.U32(0));
            return true;
        case kSetTextAlign:
            if (!need(2)) return Fail("short text alignment");
            dc_.align = *p.U16(0);
            return true;
        case kSetPolyFillMode:
            if (!need(2)) return Fail("short fill mode");
            dc_.winding = (*p.U16(0) == 2);
            return true;
        case kSaveDc:
            // The state is copied, so a later RestoreDc gets back this exact pen, brush, font,
            // window and current position.
            if (int(saved_.size()) < kMaxSaveDepth) saved_.push_back(dc_);
            return true;
        case kRestoreDc: {
            if (!need(2)) return Fail("short restore");
            const int n = *p.S16(0);
            // A negative count is relative to the top: -1 restores the last saved state and pops
            // it. A positive count is absolute: 1 restores the first saved state and drops all
            // saved after it. An index out of range leaves everything unchanged.
            int index = n < 0 ? int(saved_.size()) + n : n - 1;
            if (index >= 0 && index < int(saved_.size())) {
                dc_ = saved_[std::size_t(index)];
                saved_.resize(std::size_t(index));
            }
            return true;
        }
        case kCreatePenIndirect: {
            if (!need(10)) return Fail("short pen");
            Object o;
            o.kind = Object::Pen;
            // Only the low four bits of the style are kept; QtPenStyle and AreaOf read 5 as no
            // pen.
            o.pen.style = *p.U16(0) & 0x0f;
            o.penWidth = std::abs(double(*p.S16(2)));
            // The width is taken as its absolute value and stays in logical units until Resolve
            // divides it by the window's x extent.
            o.pen.color = FromColorref(*p.U32(6));
            return AddObject(o);
        }
        case kCreateBrushIndirect: {
            if (!need(8)) return Fail("short brush");
            Object o;
            o.kind = Object::Brush;
            o.brush.style = *p.U16(0);
            o.brush.color = FromColorref(*p.U32(2));
            o.brush.hatch = *p.U16(6);
            // Styles 0 to 2 are what QtBrush draws (solid, none, hatched); anything above is drawn
            // solid in the brush's colour.
            if (o.brush.style > 2) o.brush.style = 0;   // pattern brushes fall back to solid
            return AddObject(o);
        }
        case kCreateFontIndirect: {
            if (!need(18)) return Fail("short font");
            Object o;
            o.kind = Object::Font;
            const int h = *p.S16(0);
            // A negative height is already an em height; a positive cell height is scaled down.
            // Example: -100 gives 100, 100 gives 87.
            o.fontHeight = h < 0 ? -h : h * 0.87;   // cell height to em height
            o.font.escapement = *p.S16(4) / 10.0;
            o.font.weight = *p.S16(8);
            o.font.italic = *p.At(10) != 0;
            o.font.underline = *p.At(11) != 0;
            o.font.strikeOut = *p.At(12) != 0;
            // The face name starts at offset 18 and ends at the first zero byte, the record's end
            // or 32 bytes, whichever comes first.
            std::size_t len = 0;
            while (18 + len < p.Size() && len < 32 && p.At(18)[len] != 0) ++len;
            if (len > 0)
                o.font.face = QString::fromLatin1(reinterpret_cast<const char*>(p.At(18)), qsizetype(len));
            return AddObject(o);
        }
        case kCreatePalette:
        case kCreatePatternBrush:
        case kDibCreatePatternBrush:
        case kCreateRegion: {
            Object o;
            // These records only take a slot so later indices stay in step; pattern brushes become
            // a grey solid brush, the other kinds have no effect when selected.
            o.kind = fn == kCreatePatternBrush || fn == kDibCreatePatternBrush ? Object::Brush : Object::Other;
            o.brush.color = QColor(128, 128, 128);
            return AddObject(o);
        }
        case kSelectObject: {
            if (!need(2)) return Fail("short select");
            const int i = *p.U16(0);
            // Selecting a free or deleted slot fails the whole parse rather than drawing with a
            // stale object.
            if (i >= int(objects_.size()) || objects_[std::size_t(i)].kind == Object::None)
                return Fail("select of an object that does not exist");
            const Object& o = objects_[std::size_t(i)];
            if (o.kind == Object::Pen) {
                dc_.pen = o.pen;
                dc_.penWidth = o.penWidth;
            } else if (o.kind == Object::Brush) {
                dc_.brush = o.brush;
            } else if (o.kind == Object::Font) {
                dc_.font = o.font;
                dc_.fontHeight = o.fontHeight;
            }
            return true;
        }
        case kDeleteObject: {
            if (!need(2)) return Fail("short delete");
            const int i = *p.U16(0);
            if (i >= int(objects_.size())) return Fail("delete of an object index out of range");
            // The slot becomes free, so the next create record fills it again.
            objects_[std::size_t(i)] = Object{};
            return true;
        }
        case kMoveTo:
            if (!need(4)) return Fail("short move");
            dc_.cur = QPointF(*p.S16(2), *p.S16(0));
            return true;
        case kLineTo: {
            if (!need(4)) return Fail("short line");
            const QPointF to(*p.S16(2), *p.S16(0));
            // The line starts at the current position and leaves the current position at its end,
            // so consecutive LineTo records chain.
            LogicalOp op = Shape(WmfPicture::OpType::Polyline);
            op.pts = {dc_.cur, to};
            dc_.cur = to;
            Push(std::move(op));
            return true;
        }
        case kPolyline:
        case kPolygon: {
            const auto count = p.S16(0);
            if (!count || *count < 0) return Fail("bad point count");
            // The count was checked non-negative, so the product cannot wrap; each point is 4
            // bytes, x then y.
            if (!p.Has(2, std::size_t(*count) * 4)) return Fail("points run past the record");
            LogicalOp op = Shape(fn == kPolygon ? WmfPicture::OpType::Polygon : WmfPicture::OpType::Polyline);
            op.pts.reserve(std::size_t(*count));
            for (int k = 0; k < *count; ++k)
                op.pts.emplace_back(*p.S16(2 + 4 * std::size_t(k)), *p.S16(4 + 4 * std::size_t(k)));
            if (op.pts.size() >= 2) Push(std::move(op));
            return true;
        }
        case kPolyPolygon: {
            const auto polys = p.U16(0);
            if (!polys) return Fail("short poly-polygon");
            // The polygon counts are checked before they are read, and the points after them are
            // checked against their sum.
            if (!p.Has(2, std::size_t(*polys) * 2)) return Fail("polygon counts run past the record");
            LogicalOp op = Shape(WmfPicture::OpType::PolyPolygon);
            std::size_t total = 0;
            for (std::size_t k = 0; k < *polys; ++k) {
                const int c = *p.U16(2 + 2 * k);
                op.op.counts.push_back(c);
                total += std::size_t(c);
            }
            const std::size_t base = 2 + 2 * std::size_t(*polys);
            if (!p.Has(base, total * 4)) return Fail("points run past the record");
            op.pts.reserve(total);
            for (std::size_t k = 0; k < total; ++k)
                op.pts.emplace_back(*p.S16(base + 4 * k), *p.S16(base + 4 * k + 2));
            if (total > 0) Push(std::move(op));
            return true;
        }
        case kRectangle:
        case kEllipse: {
            if (!need(8)) return Fail("short rectangle");
            LogicalOp op = Shape(fn == kRectangle ? WmfPicture::OpType::Rect : WmfPicture::OpType::Ellipse);
            // The record stores bottom, right, top, left, so the rectangle runs from (left, top)
            // to (right, bottom).
            op.rect = QRectF(QPointF(*p.S16(6), *p.S16(4)), QPointF(*p.S16(2), *p.S16(0)));
            Push(std::move(op));
            return true;
        }
        case kRoundRect: {
            if (!need(12)) return Fail("short round rectangle");
            LogicalOp op = Shape(WmfPicture::OpType::RoundRect);
            op.corner = QPointF(*p.S16(2), *p.S16(0));
            op.rect = QRectF(QPointF(*p.S16(10), *p.S16(8)), QPointF(*p.S16(6), *p.S16(4)));
            Push(std::move(op));
            return true;
        }
        case kArc:
        case kPie:
        case kChord: {
            if (!need(16)) return Fail("short arc");
            LogicalOp op = Shape(fn == kArc ? WmfPicture::OpType::Arc
                                            : fn == kPie ? WmfPicture::OpType::Pie : WmfPicture::OpType::Chord);
            op.pts = {QPointF(*p.S16(6), *p.S16(4)), QPointF(*p.S16(2), *p.S16(0))};
            op.rect = QRectF(QPointF(*p.S16(14), *p.S16(12)), QPointF(*p.S16(10), *p.S16(8)));
            Push(std::move(op));
            return true;
        }
        case kTextOut: {
            const auto len = p.S16(0);
            if (!len || *len < 0) return Fail("bad text length");
            // The string is padded to an even length and its y and x follow it. Example: length 5
            // pads to 6, so y is read at 8 and x at 10.
            const std::size_t padded = (std::size_t(*len) + 1) & ~std::size_t(1);
            if (!p.Has(2, padded + 4)) return Fail("text runs past the record");
            const QString text = QString::fromLatin1(reinterpret_cast<const char*>(p.At(2)), *len);
            const QPointF at(*p.S16(2 + padded + 2), *p.S16(2 + padded));
            Text(at, text, nullptr, false, false);
            return true;
        }
        case kExtTextOut: {
            if (!need(8)) return Fail("short extended text");
            const QPointF at(*p.S16(2), *p.S16(0));
            const int len = *p.S16(4);
            const int opts = *p.U16(6);
            if (len < 0) return Fail("bad text length");
            std::size_t off = 8;
            QRectF clip;
            // Either option bit brings an 8-byte rectangle after the fixed fields; the 0x0002 bit
            // is passed on as opaque and the 0x0004 bit as clipped.
            const bool hasRect = (opts & 0x0006) != 0;
            if (hasRect) {
                if (!p.Has(off, 8)) return Fail("short text rectangle");
                clip = QRectF(QPointF(*p.S16(off), *p.S16(off + 2)), QPointF(*p.S16(off + 4), *p.S16(off + 6)));
                off += 8;
            }
            if (!p.Has(off, std::size_t(len))) return Fail("text runs past the record");
            const QString text = QString::fromLatin1(reinterpret_cast<const char*>(p.At(off)), len);
            Text(at, text, hasRect ? &clip : nullptr, (opts & 0x0002) != 0, (opts & 0x0004) != 0);
            return true;
        }
        default:
            return true;   // records without effect on the picture (bitmaps and the like)
        }
    }

    // Fills the lowest free slot; when none is free the parse fails, so a file cannot create more
    // objects than its header declared, capped at kMaxObjects.
    bool AddObject(const Object& o)
    {
        for (auto& slot : objects_) {
            if (slot.kind == Object::None) {
                slot = o;
                return true;
            }
        }
        return Fail("more objects than the header declares");
    }

    // Each change of origin or extent appends a new window rather than changing the old one,
    // because ops recorded earlier keep their window index and must keep their mapping.
    void NewWindow()
    {
        if (!dc_.hasWindow) return;
        windows_.push_back(Window{dc_.org, dc_.ext});
        dc_.window = int(windows_.size()) - 1;
    }

    // Copies the current pen, brush, fill mode and window into a new op; callers fill in the
    // geometry.
    LogicalOp Shape(WmfPicture::OpType type)
    {
        LogicalOp op;
        op.op.type = type;
        op.op.pen = dc_.pen;
        op.op.brush = dc_.brush;
        op.op.winding = dc_.winding;
        op.penWidth = dc_.penWidth;
        op.window = dc_.window;
        return op;
    }

    void Text(QPointF at, const QString& text, const QRectF* rect, bool opaque, bool clipped)
    {
        LogicalOp op = Shape(WmfPicture::OpType::Text);
        // With the low alignment bit set the text is placed at the current position, and the
        // position in the record is ignored.
        if (dc_.align & 1) at = dc_.cur;   // update current position
        op.pts = {at};
        op.op.font = dc_.font;
        op.fontHeight = dc_.fontHeight;
        op.op.text = text;
        op.op.align = dc_.align;
        op.op.textColor = dc_.textColor;
        op.op.bkColor = dc_.bkColor;
        // The state's opaque background mode applies only to text without a rectangle; with one,
        // only the record's own option makes it opaque.
        op.op.opaque = dc_.opaque && !rect;
        if (rect) {
            op.rect = *rect;
            op.op.hasRect = true;
            op.op.clipped = clipped;
            if (opaque) op.op.opaque = true;
        }
        Push(std::move(op));
    }

    void Push(LogicalOp&& op) { ops_.push_back(std::move(op)); }

    // Maps every operation's logical geometry into fractions of the picture frame.
    void Resolve(WmfPicture& pic)
    {
        // The window used by ops made before any window extent: the placeable bounding box, else
        // the first window, else the logical bounds of those ops, else the unit window.
        Window fallback{QPointF(0, 0), QPointF(1, 1)};
        if (hasBbox_) {
            fallback = Window{bbox_.topLeft(), QPointF(bbox_.width(), bbox_.height())};
        } else {
            QRectF bounds;
            for (const auto& op : ops_) {
                if (op.window >= 0) continue;
                for (const auto& pt : op.pts) bounds |= QRectF(pt, QSizeF(1, 1));
                if (!op.rect.isNull()) bounds |= op.rect.normalized();
            }
            // The bounds computed above are used only when the file made no windows at all.
            if (!windows_.empty()) fallback = windows_.front();
            else if (bounds.width() > 0 && bounds.height() > 0)
                fallback = Window{bounds.topLeft(), QPointF(bounds.width(), bounds.height())};
        }
        pic.ops_.reserve(ops_.size());
        for (auto& lop : ops_) {
            const Window w = lop.window >= 0 ? windows_[std::size_t(lop.window)] : fallback;
            // Maps a logical point to a fraction of the frame. Example: origin (0, 0), extent
            // (1000, 500), point (250, 100) maps to (0.25, 0.2); a negative extent flips that
            // axis.
            auto map = [&](QPointF pt) {
                return QPointF((pt.x() - w.org.x()) / w.ext.x(), (pt.y() - w.org.y()) / w.ext.y());
            };
            WmfPicture::Op op = std::move(lop.op);
            op.pts.reserve(lop.pts.size());
            for (const auto& pt : lop.pts) op.pts.push_back(map(pt));
            if (!lop.rect.isNull()) op.rect = QRectF(map(lop.rect.topLeft()), map(lop.rect.bottomRight())).normalized();
            // Radii, pen width and font height are sizes, so they are kept positive even when an
            // extent is negative.
            op.corner = QPointF(std::abs(lop.corner.x() / w.ext.x()), std::abs(lop.corner.y() / w.ext.y()));
            op.pen.width = std::abs(lop.penWidth / w.ext.x());
            // Text without a selected font gets a height of one sixtieth of the window's height;
            // after the division this becomes the fraction 1/60.
            const double fh = lop.fontHeight > 0 ? lop.fontHeight : std::abs(w.ext.y()) / 60.0;
            op.font.height = std::abs(fh / w.ext.y());
            // When exactly one axis is flipped the rotation direction reverses, so the escapement
            // angle changes sign.
            if ((w.ext.y() > 0) != (w.ext.x() > 0)) op.font.escapement = -op.font.escapement;
            pic.ops_.push_back(std::move(op));
        }
    }

    const unsigned char* d_;
    std::size_t n_;
    QString error_;
    QRectF bbox_;
    bool hasBbox_ = false;
    std::vector<Object> objects_;
    std::vector<Window> windows_;
    Dc dc_;
    std::vector<Dc> saved_;
    std::vector<LogicalOp> ops_;
};

// Refuses data over kMaxFileBytes before parsing; the returned picture does not point into data.
std::shared_ptr<const WmfPicture> WmfPicture::Parse(const QByteArray& data, QString* error)
{
    if (data.size() > kMaxFileBytes) {
        if (error) *error = QStringLiteral("file too large");
        return nullptr;
    }
    return WmfParser(data).Run(error);
}

std::shared_ptr<const WmfPicture> WmfPicture::Load(const QString& path, QString* error)
{
    // A picture compiled in (":/...") is in memory. One in a folder is opened only when it is
    // a regular file: a pipe at its name would hold the page, or the application's start, for
    // good; it counts as missing.
    QFile f;
    if (path.startsWith(u':')) {
        f.setFileName(path);
        if (!f.open(QIODevice::ReadOnly)) f.setFileName(QString());
    } else if (const int fd = crt::OpenRegularDescriptor(QFile::encodeName(path).constData()); fd >= 0) {
        if (!f.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) ::close(fd);
    }
    if (!f.isOpen()) {
        if (error) *error = QStringLiteral("cannot open ") + path;
        return nullptr;
    }
    // Checked before readAll, so an oversized file is never read into memory.
    if (f.size() > kMaxFileBytes) {
        if (error) *error = QStringLiteral("file too large");
        return nullptr;
    }
    return Parse(f.readAll(), error);
}

// Keeps one parsed picture per absolute path in a static table, reused while the file's size and
// modification time are unchanged. A failed load is stored too, so the same broken file is not
// parsed again until it changes; a missing file returns null without touching the table.
std::shared_ptr<const WmfPicture> WmfPicture::LoadCached(const QString& path)
{
    struct Entry {
        qint64 size = -1;
        QDateTime modified;
        std::shared_ptr<const WmfPicture> picture;
    };
    static QHash<QString, Entry> cache;
    const QFileInfo info(path);
    if (!info.exists()) return nullptr;
    const QString key = info.absoluteFilePath();
    auto it = cache.find(key);
    // Size and time together stand for the file's content; a change to either reloads it.
    if (it != cache.end() && it->size == info.size() && it->modified == info.lastModified())
        return it->picture;
    Entry e{info.size(), info.lastModified(), Load(path)};
    cache.insert(key, e);
    return e.picture;
}

namespace {

// Maps the pen style kept by the parser to a Qt pen style; unknown values draw solid.
Qt::PenStyle QtPenStyle(int style)
{
    switch (style) {
    case 1: return Qt::DashLine;
    case 2: return Qt::DotLine;
    case 3: return Qt::DashDotLine;
    case 4: return Qt::DashDotDotLine;
    case 5: return Qt::NoPen;
    default: return Qt::SolidLine;
    }
}

QBrush QtBrush(const WmfPicture::Brush& b)
{
    // Style 1 fills nothing and style 2 hatches; a hatch index outside 0 to 5 falls back to the
    // first pattern, so the table is never read out of range.
    if (b.style == 1) return Qt::NoBrush;
    if (b.style == 2) {
        static const Qt::BrushStyle hatch[] = {Qt::HorPattern, Qt::VerPattern, Qt::FDiagPattern,
                                               Qt::BDiagPattern, Qt::CrossPattern, Qt::DiagCrossPattern};
        return QBrush(b.color, hatch[b.hatch >= 0 && b.hatch < 6 ? b.hatch : 0]);
    }
    return QBrush(b.color);
}

// Start angle and span (degrees, counter-clockwise) of an arc from its radial points.
void ArcAngles(const QRectF& r, QPointF a, QPointF b, double* start, double* span)
{
    const QPointF c = r.center();
    // Dividing by width and height places the points on the ellipse as if it were a circle, and
    // the floor avoids dividing by zero for a flat rectangle.
    const double w = std::max(r.width(), 1e-9), h = std::max(r.height(), 1e-9);
    // The y difference is negated because device y grows downward while Qt counts angles
    // counter-clockwise from three o'clock.
    const double a0 = std::atan2(-(a.y() - c.y()) / h, (a.x() - c.x()) / w) * 180.0 / M_PI;
    const double a1 = std::atan2(-(b.y() - c.y()) / h, (b.x() - c.x()) / w) * 180.0 / M_PI;
    // The span is kept in (0, 360], running counter-clockwise from the first point to the second.
    // Example: start 0 and end 90 give span 90; start 90 and end 0 give -90, which becomes 270;
    // equal points give a full 360.
    double s = a1 - a0;
    while (s <= 0) s += 360.0;
    *start = a0;
    *span = s;
}

// A text op as drawn into a target: its font and where its baseline starts, relative to the
// op's reference point (before the escapement's rotation).
struct TextPlacement {
    // The font from MapFont at the op's pixel height, with the op's italic, underline and
    // strike-out.
    QFont font;
    // Where the baseline starts relative to the reference point, before any rotation.
    QPointF offset;
    // The text's advance width in the placed font, used for centring, right alignment and the
    // opaque background box.
    double width = 0;
};

// H is the target's height in device pixels; the op's font height is a fraction of it, rounded and
// at least 1 pixel. Example: 0.05 of a 300-pixel target gives 15 pixels.
TextPlacement PlaceText(const WmfPicture::Op& op, double H)
{
    TextPlacement t;
    // A weight of 600 or more asks MapFont for bold.
    t.font = MapFont(op.font.face, std::max(1, int(std::lround(op.font.height * H))), op.font.weight >= 600);
    t.font.setItalic(op.font.italic);
    t.font.setUnderline(op.font.underline);
    t.font.setStrikeOut(op.font.strikeOut);
    const QFontMetricsF fm(t.font);
    t.width = fm.horizontalAdvance(op.text);
    // The horizontal bits give 6 to centre the text on the point, 2 to end it there, anything else
    // to start it there. The vertical bits give 24 for the baseline on the point, 8 for the bottom
    // on the point, anything else for the top.
    const int h = op.align & 6, v = op.align & 24;
    if (h == 6) t.offset.setX(-t.width / 2);
    else if (h == 2) t.offset.setX(-t.width);
    if (v == 24) t.offset.setY(0);
    else if (v == 8) t.offset.setY(-fm.descent());
    else t.offset.setY(fm.ascent());
    return t;
}

// The area a shape's brush fills and the band its pen strokes, in device pixels.
struct ShapeArea {
    QPainterPath fill;
    QPainterPath stroke;
};

// Builds the shape's outline in device pixels: dev maps points, r is the op's rectangle already
// mapped, and target gives the scale for radii and pen width. Text ops give empty areas.
ShapeArea AreaOf(const WmfPicture::Op& op, const std::function<QPointF(QPointF)>& dev, const QRectF& r,
                 QSizeF target)
{
    QPainterPath path;
    bool closed = true;
    switch (op.type) {
    case WmfPicture::OpType::Polyline:
    case WmfPicture::OpType::Polygon:
    case WmfPicture::OpType::PolyPolygon: {
        path.setFillRule(op.winding ? Qt::WindingFill : Qt::OddEvenFill);
        closed = op.type != WmfPicture::OpType::Polyline;
        std::size_t k = 0;
        const std::vector<int> whole{int(op.pts.size())};
        // A plain polygon or polyline is treated as one sub-path holding all its points, so one
        // loop serves all three kinds.
        for (int c : op.type == WmfPicture::OpType::PolyPolygon ? op.counts : whole) {
            if (c <= 0) continue;
            path.moveTo(dev(op.pts[k]));
            for (int j = 1; j < c; ++j) path.lineTo(dev(op.pts[k + std::size_t(j)]));
            if (closed) path.closeSubpath();
            k += std::size_t(c);
        }
        break;
    }
    case WmfPicture::OpType::Rect: path.addRect(r); break;
    case WmfPicture::OpType::RoundRect:
        // The corner is a fraction of the frame's width and height, halved to give Qt's radius.
        path.addRoundedRect(r, op.corner.x() * target.width() / 2, op.corner.y() * target.height() / 2);
        break;
    case WmfPicture::OpType::Ellipse: path.addEllipse(r); break;
    case WmfPicture::OpType::Arc:
    case WmfPicture::OpType::Pie:
    case WmfPicture::OpType::Chord: {
        double start = 0, span = 360;
        if (op.pts.size() == 2) ArcAngles(r, dev(op.pts[0]), dev(op.pts[1]), &start, &span);
        closed = op.type != WmfPicture::OpType::Arc;
        if (op.type == WmfPicture::OpType::Pie) path.moveTo(r.center());
        else path.arcMoveTo(r, start);
        path.arcTo(r, start, span);
        if (closed) path.closeSubpath();
        break;
    }
    case WmfPicture::OpType::Text: break;
    }
    ShapeArea out;
    // Lines, arcs and shapes drawn with no brush fill nothing, so only their stroke counts.
    if (closed && op.brush.style != 1) out.fill = path;
    // The stroke's width follows Draw's pen, at least 1 device pixel, and so do its cap and join
    // choices.
    if (op.pen.style != 5 && !path.isEmpty()) {
        // As Draw strokes it, but solid: a dashed line lies across what it crosses all the same.
        const double pw = std::max(1.0, op.pen.width * target.width());
        QPainterPathStroker stroker;
        stroker.setWidth(pw);
        stroker.setCapStyle(pw > 1.5 ? Qt::RoundCap : Qt::SquareCap);
        stroker.setJoinStyle(pw > 1.5 ? Qt::RoundJoin : Qt::MiterJoin);
        out.stroke = stroker.createStroke(path);
    }
    return out;
}

}  // namespace

// Returns the areas the picture covers when drawn into target, in op order: for shapes, a bounding
// box with fill and stroke paths; for text, its ink box and glyph outlines, preceded by a
// background entry when its rectangle is opaque. Shapes that cover nothing are left out.
std::vector<WmfPicture::Placed> WmfPicture::Place(const QRectF& target) const
{
    const double W = target.width(), H = target.height();
    const std::function<QPointF(QPointF)> dev = [&](QPointF p) {
        return QPointF(target.x() + p.x() * W, target.y() + p.y() * H);
    };
    auto devRect = [&](const QRectF& r) { return QRectF(dev(r.topLeft()), dev(r.bottomRight())).normalized(); };
    std::vector<Placed> out;
    for (const Op& op : ops_) {
        if (op.type != OpType::Text) {
            const ShapeArea area = AreaOf(op, dev, devRect(op.rect), target.size());
            // The bounding box is the union of the fill and stroke boxes, so a thick outline
            // counts beyond the fill.
            if (!area.fill.isEmpty() || !area.stroke.isEmpty())
                out.push_back({QString(), area.fill.boundingRect() | area.stroke.boundingRect(), area.fill,
                               area.stroke, QPainterPath()});
            continue;
        }
        if (op.pts.empty() || op.text.isEmpty()) continue;
        const TextPlacement t = PlaceText(op, H);
        // The tight box of the drawn ink is moved to the baseline offset, then rotated about the
        // reference point the same way Draw rotates the painter.
        QRectF ink = QFontMetricsF(t.font).tightBoundingRect(op.text).translated(t.offset);
        QTransform at;
        at.translate(dev(op.pts[0]).x(), dev(op.pts[0]).y());
        if (op.font.escapement != 0) at.rotate(-op.font.escapement);
        ink = at.mapRect(ink);
        QPainterPath glyphs;
        glyphs.addText(t.offset, t.font, op.text);
        glyphs = at.map(glyphs);
        // A clipped text keeps only the part inside its rectangle, in both its box and its glyphs.
        if (op.hasRect && op.clipped) {
            ink &= devRect(op.rect);
            QPainterPath clip;
            clip.addRect(devRect(op.rect));
            glyphs = glyphs.intersected(clip);
        }
        if (op.hasRect && op.opaque) {
            QPainterPath back;
            back.addRect(devRect(op.rect));
            out.push_back({QString(), back.boundingRect(), back, QPainterPath(), QPainterPath()});
        }
        out.push_back({op.text, ink, QPainterPath(), QPainterPath(), glyphs});
    }
    return out;
}

// Paints every op into target within the painter's current clip; save and restore leave the
// painter's state as the caller set it.
void WmfPicture::Draw(QPainter& painter, const QRectF& target) const
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    // Intersecting keeps any clip the caller had, and stops shapes from spilling outside target.
    painter.setClipRect(target, Qt::IntersectClip);
    const double W = target.width(), H = target.height();
    auto dev = [&](QPointF p) { return QPointF(target.x() + p.x() * W, target.y() + p.y() * H); };
    auto devRect = [&](const QRectF& r) { return QRectF(dev(r.topLeft()), dev(r.bottomRight())).normalized(); };
    std::vector<QPointF> buf;
    for (const Op& op : ops_) {
        QPen pen(op.pen.color);
        pen.setStyle(QtPenStyle(op.pen.style));
        // The pen width is a fraction of the frame's width; a width under one device pixel is
        // drawn as one pixel, and wide pens get round ends and joins.
        const double pw = op.pen.width * W;
        pen.setWidthF(pw < 1.0 ? 1.0 : pw);
        pen.setCapStyle(pw > 1.5 ? Qt::RoundCap : Qt::SquareCap);
        pen.setJoinStyle(pw > 1.5 ? Qt::RoundJoin : Qt::MiterJoin);
        switch (op.type) {
        case OpType::Polyline:
        case OpType::Polygon: {
            buf.clear();
            for (const auto& p : op.pts) buf.push_back(dev(p));
            painter.setPen(pen);
            if (op.type == OpType::Polyline) {
                painter.setBrush(Qt::NoBrush);
                painter.drawPolyline(buf.data(), int(buf.size()));
            } else {
                painter.setBrush(QtBrush(op.brush));
                painter.drawPolygon(buf.data(), int(buf.size()), op.winding ? Qt::WindingFill : Qt::OddEvenFill);
            }
            break;
        }
        case OpType::PolyPolygon: {
            QPainterPath path;
            path.setFillRule(op.winding ? Qt::WindingFill : Qt::OddEvenFill);
            std::size_t k = 0;
            for (int c : op.counts) {
                if (c <= 0) continue;
                path.moveTo(dev(op.pts[k]));
                for (int j = 1; j < c; ++j) path.lineTo(dev(op.pts[k + std::size_t(j)]));
                path.closeSubpath();
                k += std::size_t(c);
            }
            painter.setPen(pen);
            painter.setBrush(QtBrush(op.brush));
            painter.drawPath(path);
            break;
        }
        case OpType::Rect:
        case OpType::RoundRect:
        case OpType::Ellipse: {
            // Windows excludes the right and bottom edges of filled shapes.
            QRectF r = devRect(op.rect);
            painter.setPen(pen);
            painter.setBrush(QtBrush(op.brush));
            if (op.type == OpType::Rect) painter.drawRect(r);
            else if (op.type == OpType::Ellipse) painter.drawEllipse(r);
            else painter.drawRoundedRect(r, op.corner.x() * W / 2, op.corner.y() * H / 2);
            break;
        }
        case OpType::Arc:
        case OpType::Pie:
        case OpType::Chord: {
            const QRectF r = devRect(op.rect);
            double start = 0, span = 360;
            if (op.pts.size() == 2) ArcAngles(r, dev(op.pts[0]), dev(op.pts[1]), &start, &span);
            painter.setPen(pen);
            // Qt takes angles in sixteenths of a degree. Example: a span of 90 degrees becomes
            // 1440.
            const int a = int(std::lround(start * 16)), s = int(std::lround(span * 16));
            if (op.type == OpType::Arc) {
                painter.setBrush(Qt::NoBrush);
                painter.drawArc(r, a, s);
            } else {
                painter.setBrush(QtBrush(op.brush));
                if (op.type == OpType::Pie) painter.drawPie(r, a, s);
                else painter.drawChord(r, a, s);
            }
            break;
        }
        case OpType::Text: {
            if (op.pts.empty()) break;
            const TextPlacement t = PlaceText(op, H);
            const QFontMetricsF fm(t.font);
            const double tw = t.width, dx = t.offset.x(), dy = t.offset.y();
            const QPointF at = dev(op.pts[0]);
            // Saved per text so its clip, translation and rotation do not reach the ops drawn
            // after it.
            painter.save();
            if (op.hasRect) {
                const QRectF r = devRect(op.rect);
                if (op.opaque) painter.fillRect(r, op.bkColor);
                if (op.clipped) painter.setClipRect(r, Qt::IntersectClip);
            }
            painter.translate(at);
            if (op.font.escapement != 0) painter.rotate(-op.font.escapement);
            // Text without a rectangle gets a background box from its advance width and full line
            // height, drawn in the rotated frame so it turns with the text.
            if (op.opaque && !op.hasRect)
                painter.fillRect(QRectF(dx, dy - fm.ascent(), tw, fm.height()), op.bkColor);
            painter.setFont(t.font);
            painter.setPen(op.textColor);
            painter.drawText(QPointF(dx, dy), op.text);
            painter.restore();
            break;
        }
        }
    }
    painter.restore();
}

}  // namespace kestrel::display
