/*
 * Draws one region of a page and turns mouse and wheel input on its controls into per-control
 * callbacks. Control geometry is kept as fractions of the widget and converted to pixels on each
 * use, so layout follows resizes. Fonts are cached for the current size. The panel is built
 * lazily: the first paint posts a zero-delay Build, which runs the region callback and then
 * creates line edits for entry controls. Fire reports whether the widget still exists after a
 * callback, because callbacks may delete it.
 */
#include "platform/display/RegionWidget.h"

#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QTimer>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

#include "platform/display/Chart.h"
#include "platform/display/Panel.h"
#include "platform/display/FontMap.h"
#include "platform/display/Palette.h"
#include "platform/display/Registry.h"
#include "platform/display/SliderMath.h"

namespace kestrel::display {

RegionWidget::RegionWidget(RegionHandle handle, PageHandle page, const QRectF& frac,
                           RegionCallbackObject* callback, QWidget* parent)
    : QWidget(parent), handle_(handle), page_(page), frac_(frac), callback_(callback)
{
    setFocusPolicy(Qt::NoFocus);
    // Qt does not erase the background before paintEvent, so each paint must cover the whole
    // widget itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Move events arrive even with no button held, so the shared mouse position stays current.
    setMouseTracking(true);
}

void RegionWidget::Build()
{
    if (built_) return;
    // Set before the callback runs, so a re-entrant Build during OnBuildPanel returns at once.
    built_ = true;
    QPointer<RegionWidget> self(this);
    Registry& r = Reg();
    // The registry's buildingPage is saved and restored around the callback, so nested builds see
    // the right page and the outer value survives.
    const PageHandle before = r.buildingPage;
    r.buildingPage = page_;
    if (callback_) callback_->OnBuildPanel(handle_, DrawContext(handle_));
    Reg().buildingPage = before;
    // The build callback may have deleted this widget, so members are touched only if it still
    // exists.
    if (!self) return;
    LayoutEntries();
    MarkDirty();
}

void RegionWidget::MarkDirty()
{
    // Cleared again at the start of paintEvent.
    dirty_ = true;
    update();
}

// For example, a widget twice the reference width and half the reference height gives sqrt(2 ×
// 0.5) = 1. The result never drops below 0.05.
double RegionWidget::ScaleFactor() const
{
    // Geometric mean of the two stretches: texts grow and shrink with the page; a box that
    // gets too narrow shrinks its own text to fit.
    return std::max(0.05, std::sqrt((width() / kReferenceWidth) * (height() / kReferenceHeight)));
}

QRectF RegionWidget::Px(const QRectF& f) const
{
    const double w = width(), h = height();
    // For example, fractions (0.5, 0.25, 0.5, 0.5) on a 200×100 widget give the pixel rectangle
    // (100, 25, 100, 50).
    return QRectF(f.x() * w, f.y() * h, f.width() * w, f.height() * h);
}

QRectF RegionWidget::ControlRect(const Control& c) const { return Px(c.frac); }

QRectF RegionWidget::PositionRect(const Control& c, int position) const
{
    const QRectF r = ControlRect(c);
    // A count of zero or less is treated as 1, so the split below never divides by zero.
    const int n = std::max(1, c.positions);
    // Layout 1 splits the control into equal columns and any other layout into equal rows. With
    // width 90 and 3 positions, position 2 starts 60 px in and is 30 px wide.
    if (c.layout == 1) {
        const double w = r.width() / n;
        return QRectF(r.x() + w * position, r.y(), w, r.height());
    }
    const double h = r.height() / n;
    return QRectF(r.x(), r.y() + h * position, r.width(), h);
}

QFont RegionWidget::Font(const FontDef& def) const
{
    // Pixel sizes depend on ScaleFactor, so the whole cache is dropped whenever the widget size
    // changes.
    if (fontsFor_ != size()) {
        fonts_.clear();
        fontsFor_ = size();
    }
    // The face hash, the low 16 bits of the point size and the bold flag are shifted apart and
    // XORed into one cache key.
    const quint64 key = (quint64(qHash(def.face)) << 20) ^ (quint64(def.points & 0xffff) << 1) ^ quint64(def.bold);
    auto it = fonts_.find(key);
    if (it != fonts_.end()) return *it;
    // The scaled pixel size never goes below 4.
    const int px = std::max(4, int(std::lround(def.points * kPixelsPerPoint * ScaleFactor())));
    QFont f = MapFont(def.face, px, def.bold);
    fonts_.insert(key, f);
    return f;
}

void RegionWidget::LayoutEntries()
{
    for (auto& c : panel_.controls) {
        if (c->kind != ControlKind::Entry) continue;
        // The line edit is created only once per entry control, and later calls only refit it.
        if (!c->edit) {
            auto* e = new QLineEdit(this);
            e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            e->setFrame(true);
            const int id = c->id;
            // The lambda captures the id rather than the control, and ApplyEntry looks the control
            // up again when Return is pressed.
            connect(e, &QLineEdit::returnPressed, this, [this, id] { ApplyEntry(id); });
            c->edit = e;
            e->show();
        }
        c->edit->setGeometry(ControlRect(*c).toAlignedRect());
        const QFont f = Font(c->font);
        if (c->edit->font() != f) c->edit->setFont(f);
        // Style sheets are costly to apply: only when the colour changes.
        const QString style = QStringLiteral("QLineEdit { background: white; border: 2px solid %1; padding: 0px 2px; }")
                                  .arg(ToQColor(c->colours[0]).name());
        if (c->edit->styleSheet() != style) c->edit->setStyleSheet(style);
        // Text is refreshed only when the edit lacks focus, so a value being typed is not
        // overwritten.
        if (!c->edit->hasFocus()) c->edit->setText(QString::number(c->value, 'f', c->decimals));
    }
}

void RegionWidget::ApplyEntry(int id)
{
    Control* c = panel_.FindControl(id);
    if (!c || !c->edit) return;
    bool ok = false;
    const double v = c->edit->text().trimmed().toDouble(&ok);
    // Unparsable or non-finite input such as "abc" restores the text of the stored value and fires
    // nothing.
    if (!ok || !std::isfinite(v)) {
        c->edit->setText(QString::number(c->value, 'f', c->decimals));
        return;
    }
    c->value = v;
    c->edit->clearFocus();
    FireValue(id, v);
}

void RegionWidget::paintEvent(QPaintEvent*)
{
    ++paintCount_;
    dirty_ = false;
    // buildPosted_ makes sure only one Build is ever queued, however many paints happen before it
    // runs.
    if (!built_ && !buildPosted_) {
        // The panel is built right after this paint, never inside it.
        buildPosted_ = true;
        QPointer<RegionWidget> self(this);
        QTimer::singleShot(0, this, [self] {
            if (self) self->Build();
        });
    }
    QPainter p(this);
    Render(p);
}

void RegionWidget::resizeEvent(QResizeEvent*)
{
    // The cached background was sized for the old geometry, so it is dropped here.
    background_ = QPixmap();
    LayoutEntries();
    dirty_ = true;
}

// ---- input ----------------------------------------------------------------------------------

Control* RegionWidget::HitTest(QPointF pos)
{
    // The search runs in reverse, so the control added last wins where controls overlap. Entry
    // controls are skipped because their line edits handle their own clicks.
    for (auto it = panel_.controls.rbegin(); it != panel_.controls.rend(); ++it) {
        Control& c = **it;
        if (c.kind == ControlKind::Entry) continue;
        if (ControlRect(c).contains(pos)) return &c;
    }
    return nullptr;
}

int RegionWidget::PositionAt(const Control& c, QPointF pos) const
{
    // Returns -1 when the point is in no position.
    for (int k = 0; k < c.positions; ++k)
        if (PositionRect(c, k).contains(pos)) return k;
    return -1;
}

QRectF RegionWidget::ThumbRect(const Control& c) const
{
    const QRectF r = ControlRect(c);
    const bool horiz = c.Horizontal(width(), height());
    const double t = SliderFraction(c.end1, c.end2, c.value);
    if (horiz) {
        // The thumb is 55% of the track's cross size, clamped between 7 and a quarter of the
        // length, but never under 7. On a 200×20 horizontal track, tw = 11; at t = 0.5 its left
        // edge sits 94.5 px in.
        const double tw = std::clamp(r.height() * 0.55, 7.0, std::max(7.0, r.width() * 0.25));
        return QRectF(r.x() + t * (r.width() - tw), r.y(), tw, r.height());
    }
    const double th = std::clamp(r.width() * 0.55, 7.0, std::max(7.0, r.height() * 0.25));
    return QRectF(r.x(), r.y() + t * (r.height() - th), r.width(), th);
}

double RegionWidget::SliderValueAt(const Control& c, QPointF pos) const
{
    const QRectF r = ControlRect(c);
    const QRectF th = ThumbRect(c);
    double t;
    if (c.Horizontal(width(), height())) {
        // dragOffset_ keeps the grabbed point of the thumb under the cursor. A travel of at least
        // 1 avoids division by zero.
        const double travel = std::max(1.0, r.width() - th.width());
        t = (pos.x() - dragOffset_ - r.x()) / travel;
    } else {
        const double travel = std::max(1.0, r.height() - th.height());
        t = (pos.y() - dragOffset_ - r.y()) / travel;
    }
    // t is clamped to [0, 1] and mapped linearly from end1 to end2, then quantized.
    return SliderQuantize(c.end1, c.end2, c.resolution, c.end1 + std::clamp(t, 0.0, 1.0) * (c.end2 - c.end1));
}

bool RegionWidget::Fire(int id, std::intptr_t value, int previous)
{
    Control* c = panel_.FindControl(id);
    // A missing control or callback counts as success.
    if (!c || !c->callback) return true;
    QPointer<RegionWidget> self(this);
    // The callback is copied first, because the call may remove the control that holds it.
    const PanelCallback cb = c->callback;
    cb(handle_, id, value, previous);
    return !self.isNull();
}

bool RegionWidget::FireValue(int id, double value)
{
    double copy = value;
    // The callback receives the address of a local copy, which is valid only for the duration of
    // the call.
    return Fire(id, reinterpret_cast<std::intptr_t>(&copy), 0);
}

void RegionWidget::MoveSlider(Control& c, double value)
{
    // An unchanged value fires nothing, so drag moves within one quantization step stay silent.
    if (value == c.value) return;
    c.value = value;
    MarkDirty();
    FireValue(c.id, value);
}

void RegionWidget::StoreMouse(QPointF pos)
{
    // Coordinates are truncated to int in the shared chart state.
    Reg().chartState.mouseX = int(pos.x());
    Reg().chartState.mouseY = int(pos.y());
}

void RegionWidget::Press(QMouseEvent* e)
{
    Control* c = HitTest(e->position());
    if (!c) return;
    const int id = c->id;
    switch (c->kind) {
    case ControlKind::Button:
        // buttonKind 1 toggles and reports 1 or 0 on each press. Other buttons report 1 here and
        // report 0 on release through activeId_.
        if (c->buttonKind == 1) {
            c->pressed = !c->pressed;
            MarkDirty();
            Fire(id, c->pressed ? 1 : 0, 0);
        } else {
            c->pressed = true;
            activeId_ = id;
            MarkDirty();
            Fire(id, 1, 0);
        }
        break;
    case ControlKind::Switch: {
        const int pos = PositionAt(*c, e->position());
        // A click between positions is ignored; otherwise the callback gets both the new and the
        // previous position.
        if (pos < 0) break;
        const int previous = c->position;
        c->position = pos;
        MarkDirty();
        Fire(id, pos, previous);
        break;
    }
    case ControlKind::Slider: {
        const QRectF th = ThumbRect(*c);
        const bool horiz = c->Horizontal(width(), height());
        // Grabbing the thumb starts a drag without changing the value.
        if (th.contains(e->position())) {
            dragging_ = true;
            activeId_ = id;
            dragOffset_ = horiz ? e->position().x() - th.x() : e->position().y() - th.y();
            MarkDirty();
            break;
        }
        // A click on the track moves one division towards the click.
        const bool towardEnd2 = horiz ? e->position().x() > th.center().x() : e->position().y() > th.center().y();
        MoveSlider(*c, SliderPage(c->end1, c->end2, c->resolution, c->divisions, c->value, towardEnd2));
        break;
    }
    case ControlKind::Entry:
        break;
    }
}

void RegionWidget::mousePressEvent(QMouseEvent* e)
{
    StoreMouse(e->position());
    // The position is stored for every button, but only the left button acts.
    if (e->button() != Qt::LeftButton) return;
    PanelClick(this);
    Press(e);
}

void RegionWidget::mouseDoubleClickEvent(QMouseEvent* e)
{
    StoreMouse(e->position());
    if (e->button() != Qt::LeftButton) return;
    if (HitTest(e->position())) {
        Press(e);   // a quick second click still operates the control
        return;
    }
    // The dialog runs its own event loop: start it from the main loop, not from inside this
    // region's event, so a page closed meanwhile is never deleted under our feet.
    const RegionHandle h = handle_;
    // The handle is captured by value so the lambda does not depend on this widget.
    QTimer::singleShot(0, [h] { EditChart(h); });
}

void RegionWidget::mouseMoveEvent(QMouseEvent* e)
{
    StoreMouse(e->position());
    if (!dragging_) return;
    Control* c = panel_.FindControl(activeId_);
    // If the control vanished or changed kind during the drag, the drag ends quietly.
    if (!c || c->kind != ControlKind::Slider) {
        dragging_ = false;
        return;
    }
    MoveSlider(*c, SliderValueAt(*c, e->position()));
}

void RegionWidget::mouseReleaseEvent(QMouseEvent* e)
{
    StoreMouse(e->position());
    if (e->button() != Qt::LeftButton) return;
    const int id = activeId_;
    // activeId_ and dragging_ are reset before any lookup, so a release always ends the gesture.
    activeId_ = 0;
    const bool wasDragging = dragging_;
    dragging_ = false;
    Control* c = panel_.FindControl(id);
    if (!c) return;
    if (wasDragging) {
        MarkDirty();
        return;
    }
    // Only a momentary button that is still pressed reports 0 on release.
    if (c->kind == ControlKind::Button && c->buttonKind == 0 && c->pressed) {
        c->pressed = false;
        MarkDirty();
        Fire(id, 0, 0);
    }
}

void RegionWidget::wheelEvent(QWheelEvent* e)
{
    Control* c = HitTest(e->position());
    if (!c || c->kind != ControlKind::Slider) return;
    // One wheel notch is 120 units, so 240 gives two steps. A partial delta gives 0 steps and is
    // ignored.
    const int steps = e->angleDelta().y() / 120;
    if (steps == 0) return;
    // Holding Ctrl moves one division per notch instead of one resolution step.
    const bool page = e->modifiers() & Qt::ControlModifier;
    double v = c->value;
    for (int k = 0; k < std::abs(steps); ++k) {
        // Wheel up raises the value, whichever end holds the larger one.
        const bool towardEnd2 = (steps > 0) == (c->end2 > c->end1);
        v = page ? SliderPage(c->end1, c->end2, c->resolution, c->divisions, v, towardEnd2)
                 : SliderStep(c->end1, c->end2, c->resolution, v, towardEnd2);
    }
    // All notches are applied first and then reported with a single callback.
    MoveSlider(*c, v);
}

// Key events are accepted here so they do not travel to the parent widget.
void RegionWidget::keyPressEvent(QKeyEvent* e) { e->accept(); }
void RegionWidget::keyReleaseEvent(QKeyEvent* e) { e->accept(); }

}  // namespace kestrel::display
