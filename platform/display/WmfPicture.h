#pragma once
// Windows metafile (WMF) reader: parses the common record set once into a display list in
// picture fractions (0..1 of the picture frame) and draws it into any rectangle. Files are
// checked record by record (lengths, counts, object indices); a malformed file is rejected
// whole and draws nothing.
#include <QByteArray>
#include <QColor>
#include <QPainterPath>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <memory>
#include <vector>

class QPainter;

namespace kestrel::display {

class WmfPicture {
public:
    struct Pen {
        int style = 0;          // 0 solid .. 4 dash-dot-dot, 5 none
        double width = 0.0;     // fraction of the frame width; 0 = one pixel
        QColor color = Qt::black;
    };
    struct Brush {
        int style = 0;          // 0 solid, 1 none, 2 hatched
        int hatch = 0;
        QColor color = Qt::white;
    };
    struct Font {
        double height = 0.02;   // em height, fraction of the frame height
        int weight = 400;
        bool italic = false;
        bool underline = false;
        bool strikeOut = false;
        double escapement = 0;  // degrees, counter-clockwise
        QString face = QStringLiteral("Arial");
    };
    enum class OpType { Polyline, Polygon, PolyPolygon, Rect, RoundRect, Ellipse, Arc, Pie, Chord, Text };
    struct Op {
        OpType type = OpType::Polyline;
        std::vector<QPointF> pts;       // polylines, polygons; arcs: start, end
        std::vector<int> counts;        // poly-polygon point counts
        QRectF rect;                    // shapes; text: clip/opaque rectangle
        QPointF corner;                 // round rect corner size
        Pen pen;
        Brush brush;
        bool winding = false;
        // text
        Font font;
        QString text;
        int align = 0;
        QColor textColor = Qt::black;
        bool opaque = false;            // background filled behind the text
        QColor bkColor = Qt::white;
        bool clipped = false;
        bool hasRect = false;
    };

    // Parses a file's bytes; null with a reason in error when it is malformed.
    static std::shared_ptr<const WmfPicture> Parse(const QByteArray& data, QString* error = nullptr);
    // Reads and parses a file (compiled in, ":/...", or a regular file: a pipe or a folder at
    // the name counts as missing and is never waited on); null when missing, unreadable or malformed.
    static std::shared_ptr<const WmfPicture> Load(const QString& path, QString* error = nullptr);
    // Load through a cache keyed by path, size and modification time.
    static std::shared_ptr<const WmfPicture> LoadCached(const QString& path);

    void Draw(QPainter& painter, const QRectF& target) const;
    // What Draw puts where in target, in drawing order (for layout checks): each text's ink
    // (clipped as drawn) with its text, and each shape with an empty text.
    struct Placed {
        QString text;
        QRectF extent;         // a text's ink; a shape's bounds: all its fill and stroke mark
        QPainterPath fill;     // a shape: the area its brush fills
        QPainterPath stroke;   // a shape: the band its pen's line covers (a dashed line as whole)
        QPainterPath glyphs;   // a text: the outlines of its letters as drawn
    };
    std::vector<Placed> Place(const QRectF& target) const;
    const std::vector<Op>& Ops() const { return ops_; }

    static constexpr qint64 kMaxFileBytes = 16 * 1024 * 1024;

private:
    std::vector<Op> ops_;
    friend class WmfParser;
};

}  // namespace kestrel::display
