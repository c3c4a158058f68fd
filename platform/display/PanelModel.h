#pragma once
// What a chart region holds: its picture, trend chart frame, series, scales, readouts, legend
// boxes and controls. Geometry is kept in region fractions and laid out on every paint.
#include <QColor>
#include <QFont>
#include <QSize>
#include <QPointer>
#include <QRectF>
#include <QString>
#include <memory>
#include <vector>

#include "platform/display/DisplayTypes.h"

class QLineEdit;

namespace kestrel::display {

class WmfPicture;

struct FontDef {
    QString face = QStringLiteral("Arial");
    int points = 9;
    bool bold = false;
};

enum class ControlKind { Button, Switch, Slider, Entry };

struct Control {
    int id = 0;
    ControlKind kind = ControlKind::Button;
    PanelCallback callback = nullptr;
    QRectF frac;
    FontDef font;
    // Button
    int buttonKind = 0;       // 0 push, 1 toggle
    bool lamp = false;        // created with n = 3
    QString label;
    bool pressed = false;
    // Switch (and the button's face colour in colours[0])
    int positions = 1;
    int layout = 0;           // 1 side by side, 0 stacked
    std::vector<QString> labels;
    std::vector<COLORREF> colours{0};
    COLORREF created = 0;     // the colour every position had at creation
    int position = 0;
    // Slider and entry
    double end1 = 0, end2 = 1, resolution = 0, divisions = 0, value = 0;
    int decimals = 2;
    QPointer<QLineEdit> edit;

    bool horizontal = true;   // fixed at creation from the rectangle's shape

    bool Horizontal(double /*regionW*/ = 0, double /*regionH*/ = 0) const { return horizontal; }
};

struct Readout {
    int id = 0;
    DataSetHandle set = 0;
    int index = 0;
    QRectF frac;
    int cls = 0;              // 1 measured, 2 output, 4 setpoint, 0 none
    int style = 7;
    int width = 6;
    int decimals = 2;
    int series = 0;
    int frame = 3;
    FontDef font;
    // Font fitted to the box, kept while the box keeps its size.
    mutable QFont fitted;
    mutable QSize fitFor;
    mutable int fitChars = 0;
};

struct Series {
    int id = 0;
    DataSetHandle set = 0;
    double interval = 1.0;
    std::vector<int> styles, widths, colours;
    std::vector<char> visible;
    int labels = 0;           // attached clock labels
};

struct Scale {
    int id = 0;
    bool time = false;
    double tick = 10.0;
    int decimals = 0;
    bool shown = true;
    FontDef font;
};

struct ClockLabels {
    int id = 0;
    int scale = 0;
    int secondsOfDay = 0;     // clock at the build
    int series = 0;
    std::int64_t pushesAtAttach = 0;
    FontDef font;
};

struct Legend {
    int id = 0;
    QRectF frac;
    int series = 0;
    FontDef font;
};

struct ChartFrame {
    bool present = false;     // a plot area was set
    QRectF plot{0.032, 0.01, 0.288, 0.84};
    double xMin = 0, yMin = 0, xMax = 100, yMax = 100;
    double xOrigin = 0, yOrigin = 0;   // ticks lie at origin + k tick
    bool boundsSet = false;
    bool grid = true;
    int gridColour = 15;
    int frameColour = 8;
    int timeScale = 0, valueScale = 0;
    bool chartCreated = false;
};

struct Panel {
    int nextId = 1;
    std::vector<std::unique_ptr<Control>> controls;
    std::vector<Readout> readouts;
    std::vector<Series> series;
    std::vector<Scale> scales;
    std::vector<ClockLabels> clockLabels;
    std::vector<Legend> legends;
    ChartFrame chart;
    std::shared_ptr<const WmfPicture> picture;
    QRectF pictureFrac{0, 0, 1, 1};
    std::vector<DataSetHandle> sets;   // sets shown here

    int NewId() { int id = nextId++; if (nextId > 0x7fff) nextId = 1; return id; }
    Control* FindControl(int id);
    Series* FindSeries(int id);
    Scale* FindScale(int id);
    ClockLabels* FindLabels(int id);
    // A new time or value scale in font; the first of its kind becomes the chart's. Returns its id.
    int AddScale(bool time, double tick, const FontDef& font);
    void Clear();
};

}  // namespace kestrel::display
