#pragma once
// A chart region: one widget that draws its picture, trend chart, readouts and controls and
// handles the mouse for its controls. Set operations and data pushes only mark it for repaint.
#include <QFont>
#include <QHash>
#include <QPixmap>
#include <QWidget>

#include "platform/display/DisplayTest.h"
#include "platform/display/DisplayTypes.h"
#include "platform/display/PanelModel.h"

namespace kestrel::display {

class DataSet;

class RegionWidget : public QWidget {
    Q_OBJECT
public:
    RegionWidget(RegionHandle handle, PageHandle page, const QRectF& frac,
                 RegionCallbackObject* callback, QWidget* parent);

    RegionHandle Handle() const { return handle_; }
    PageHandle Page() const { return page_; }
    const QRectF& Frac() const { return frac_; }
    Panel& PanelData() { return panel_; }
    bool Built() const { return built_; }
    int PaintCount() const { return paintCount_; }
    bool Dirty() const { return dirty_; }

    // Runs the callback object's slot 0 once (never from inside a paint event).
    void Build();
    void MarkDirty();
    void PictureChanged() { background_ = QPixmap(); MarkDirty(); }
    // Draws the whole region as a paint does.
    void Render(QPainter& p);

    // Pixel geometry of a page-fraction rectangle in this region.
    QRectF Px(const QRectF& frac) const;
    QRectF ControlRect(const Control& c) const;
    QRectF PositionRect(const Control& c, int position) const;
    QFont Font(const FontDef& def) const;
    // The box, font and text of a button's label (position 0) or a switch position's label, as
    // painted: grown to fill the control when its face is below kGrowLabelsBelowPoints, and
    // shrunk to fit, never cut: a smaller size, in a tall box its words on two lines, and where
    // that is not enough to read, a condensed face. The box leaves out a selected switch
    // position's notch; the text holds its line break.
    struct LabelLayout {
        QRectF box;
        QFont font;
        QString text;
    };
    LabelLayout LabelFit(const Control& c, int position) const;
    QRectF LabelBox(const Control& c, int position) const;
    QRectF ThumbRectOf(const Control& c) const { return ThumbRect(c); }
    double ScaleFactor() const;

    // The clock of day (seconds, not wrapped) of the trend's newest sample, from the clock
    // labels attached to a series; null (seconds untouched) when there are none.
    const ClockLabels* NewestSampleClock(double& seconds) const;

    // While set, every render lists what it draws there (test hooks only).
    void RecordPainting(std::vector<display_test::PaintedItem>* record) { record_ = record; }

    void LayoutEntries();
    void ApplyEntry(int id);

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;
    void mousePressEvent(QMouseEvent*) override;
    void mouseMoveEvent(QMouseEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;
    void mouseDoubleClickEvent(QMouseEvent*) override;
    void wheelEvent(QWheelEvent*) override;
    void keyPressEvent(QKeyEvent*) override;
    void keyReleaseEvent(QKeyEvent*) override;

private:
    void PaintBackground(QPainter& p);
    void PaintChart(QPainter& p);
    void PaintSeries(QPainter& p, const Series& s, const QRectF& plot);
    void PaintValueColumn(QPainter& p, const Readout& r);
    void PaintLegend(QPainter& p, const Legend& l);
    // The sunken box of a list with one row per channel of d (value column, legend), with the
    // font set to fit its rows. Returns the row height; 0 when there is nothing to list.
    double PaintListBox(QPainter& p, const QRectF& frac, const FontDef& font, const DataSet* d, QRect& R);
    void PaintReadout(QPainter& p, const Readout& r);
    void PaintButton(QPainter& p, const Control& c);
    void PaintSwitch(QPainter& p, const Control& c);
    void PaintSlider(QPainter& p, const Control& c);
    // A switch position's face, inside the switch's rim.
    QRect SwitchCell(const Control& c, int position) const;
    // LabelFit's measuring, behind its cache: out holds the label's box, its face's font and
    // its text.
    LabelLayout LabelFitUncached(const Control& c, QFont f, LabelLayout out, const QRect& face, bool rim) const;
    // Notes a box, or a text drawn in box with flags, into the record (when one is kept).
    void Note(display_test::PaintedItem::Kind kind, int id, const QRectF& box);
    void NoteText(display_test::PaintedItem::Kind kind, int id, const QRectF& box, const QPainter& p,
                  const QRectF& textBox, int flags, const QString& text);

    Control* HitTest(QPointF pos);
    int PositionAt(const Control& c, QPointF pos) const;
    QRectF ThumbRect(const Control& c) const;
    double SliderValueAt(const Control& c, QPointF pos) const;
    void Press(QMouseEvent* e);
    // Calls a control's callback; false when the region went away meanwhile.
    bool Fire(int id, std::intptr_t value, int previous);
    // The same for a slider's or entry's value, which callbacks receive as a pointer to a double.
    bool FireValue(int id, double value);
    // The user moved slider c to value: redrawn and reported, unless the value is unchanged.
    void MoveSlider(Control& c, double value);
    void StoreMouse(QPointF pos);

    RegionHandle handle_;
    PageHandle page_;
    QRectF frac_;
    RegionCallbackObject* callback_;
    Panel panel_;
    bool built_ = false;
    bool buildPosted_ = false;
    bool dirty_ = true;
    int paintCount_ = 0;
    QPixmap background_;
    mutable QHash<quint64, QFont> fonts_;
    // Label layouts by what decides them (text, face, box, cell): a repaint measures no text.
    mutable QHash<QString, LabelLayout> labelFits_;
    mutable QSize fontsFor_;
    int activeId_ = 0;          // control under a held mouse button
    double dragOffset_ = 0;     // thumb grab offset along the track
    bool dragging_ = false;
    std::vector<display_test::PaintedItem>* record_ = nullptr;
};

}  // namespace kestrel::display
