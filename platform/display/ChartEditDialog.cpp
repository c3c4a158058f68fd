#include "platform/display/ChartEditDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>
#include <utility>

#include "platform/display/Palette.h"
#include "platform/display/Registry.h"
#include "platform/display/WindowPlacement.h"
#include "platform/messages/DialogMessage.h"
#include "platform/messages/NumberRange.h"

namespace kestrel::display {

namespace {

QIcon Swatch(int index)
{
    QPixmap pm(18, 12);
    pm.fill(PaletteColor(index));
    return QIcon(pm);
}

// The value axis's ends as the user types them: any number within ±1e9, Bottom below Top.
constexpr dialogs::NumberRange kAxisRange{-1e9, 1e9};

QString AxisNumber(double v) { return QString::number(v, 'g', 15); }

// A spin box puts its last number back in place of a field left empty or half typed when it
// loses the focus or its window stops being the active one (a message box over it): this one
// keeps what was typed, so the refusal of it is said over the text it refuses.
class AxisBox : public QDoubleSpinBox {
protected:
    void focusOutEvent(QFocusEvent* e) override
    {
        KeepingTheText([&] { QDoubleSpinBox::focusOutEvent(e); });
    }
    void changeEvent(QEvent* e) override
    {
        KeepingTheText([&] { QDoubleSpinBox::changeEvent(e); });
    }

private:
    template <class Base>
    void KeepingTheText(Base base)
    {
        if (hasAcceptableInput()) {
            base();
            return;
        }
        const QString typed = lineEdit()->text();
        base();
        if (lineEdit()->text() != typed) lineEdit()->setText(typed);
    }
};

// The refusal of what the two fields hold, or an empty text when they are taken; *field is the
// one the user is sent back to.
QString AxisRefusal(QDoubleSpinBox* bottom, QDoubleSpinBox* top, QDoubleSpinBox** field)
{
    // A spin box takes no letters, but it can be left empty or holding a sign alone.
    for (const auto& [box, name] : {std::pair{bottom, "Bottom"}, std::pair{top, "Top"}})
        if (!box->hasAcceptableInput()) {
            *field = box;
            return QString::fromStdString(dialogs::RefusalMessage(name, kAxisRange));
        }
    if (bottom->value() >= top->value()) {
        *field = bottom;
        return QStringLiteral("Please enter a number below \"Top\" (%1) for \"Bottom\" (%2).")
            .arg(AxisNumber(top->value()), AxisNumber(bottom->value()));
    }
    return {};
}

// OK and Enter take the dialog only with a value axis the chart can draw (Bottom below Top);
// otherwise one message says why, and the dialog stays open with what was typed, the field to
// mend focused and selected whole. Enter is caught before the spin box sees it: the spin box
// would put its last number back in place of an empty or half-typed field.
class AxisCheck : public QObject {
public:
    AxisCheck(QDialog* dlg, QDoubleSpinBox* bottom, QDoubleSpinBox* top)
        : QObject(dlg), dlg_(dlg), bottom_(bottom), top_(top)
    {
        bottom_->installEventFilter(this);
        top_->installEventFilter(this);
    }

    void TryAccept()
    {
        QDoubleSpinBox* field = nullptr;
        const QString refusal = AxisRefusal(bottom_, top_, &field);
        if (refusal.isEmpty()) {
            dlg_->accept();
            return;
        }
        dialogs::DialogMessage(refusal.toUtf8().constData());
        field->setFocus(Qt::OtherFocusReason);
        field->selectAll();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (e->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(e)->key();
            if ((key == Qt::Key_Return || key == Qt::Key_Enter) && (watched == bottom_ || watched == top_)) {
                TryAccept();
                return true;
            }
        }
        return QObject::eventFilter(watched, e);
    }

private:
    QDialog* dlg_;
    QDoubleSpinBox* bottom_;
    QDoubleSpinBox* top_;
};

}  // namespace

bool RunChartEditDialog(const Panel& panel, ChartEdit* edit, QWidget* page)
{
    // A window of the page (in front of it, no taskbar entry of its own), enabled though the
    // page under it is disabled while it is open.
    QDialog dlg(page);
    dlg.setEnabled(true);
    if (page && page == DialogOwner()) AdoptByOwner(&dlg);
    dlg.setObjectName(QStringLiteral("ChartEditDialog"));
    dlg.setWindowTitle(QStringLiteral("Edit chart"));
    auto* layout = new QVBoxLayout(&dlg);

    auto* axes = new QGroupBox(QStringLiteral("Value axis"));
    auto* form = new QFormLayout(axes);
    QDoubleSpinBox* yMin = new AxisBox;
    QDoubleSpinBox* yMax = new AxisBox;
    for (auto* s : {yMin, yMax}) {
        s->setRange(kAxisRange.minimum, kAxisRange.maximum);
        s->setDecimals(3);
    }
    yMin->setObjectName(QStringLiteral("yMin"));
    yMax->setObjectName(QStringLiteral("yMax"));
    yMin->setValue(panel.chart.yMin);
    yMax->setValue(panel.chart.yMax);
    form->addRow(QStringLiteral("Bottom"), yMin);
    form->addRow(QStringLiteral("Top"), yMax);
    auto* grid = new QCheckBox(QStringLiteral("Grid"));
    grid->setObjectName(QStringLiteral("grid"));
    grid->setChecked(panel.chart.grid);
    form->addRow(grid);
    layout->addWidget(axes);

    struct Row {
        int series;
        int channel;
        QCheckBox* show;
        QComboBox* colour;
    };
    std::vector<Row> rows;
    auto* box = new QGroupBox(QStringLiteral("Series"));
    auto* g = new QGridLayout(box);
    int line = 0;
    for (const auto& s : panel.series) {
        const DataSet* d = FindSet(s.set);
        const int n = int(s.colours.size());
        for (int c = 0; c < n; ++c) {
            QString name = d ? d->Label(c) : QString();
            if (name.isEmpty()) name = QStringLiteral("channel %1").arg(c + 1);
            auto* show = new QCheckBox(name);
            show->setObjectName(QStringLiteral("show%1").arg(line));
            show->setChecked(s.visible[std::size_t(c)] != 0);
            auto* colour = new QComboBox;
            colour->setObjectName(QStringLiteral("colour%1").arg(line));
            for (int k = 0; k < kPaletteSize; ++k) colour->addItem(Swatch(k), QString::number(k));
            colour->setCurrentIndex(((s.colours[std::size_t(c)] % kPaletteSize) + kPaletteSize) % kPaletteSize);
            g->addWidget(show, line, 0);
            g->addWidget(colour, line, 1);
            rows.push_back({s.id, c, show, colour});
            ++line;
        }
    }
    auto* scroll = new QScrollArea;
    scroll->setWidget(box);
    scroll->setWidgetResizable(true);
    scroll->setMinimumHeight(std::min(420, 40 + line * 30));
    layout->addWidget(scroll);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    auto* check = new AxisCheck(&dlg, yMin, yMax);
    QObject::connect(buttons, &QDialogButtonBox::accepted, check, &AxisCheck::TryAccept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dlg, &QDialog::reject);
    // A click on a button leaves the focus where it is, so a field left empty is judged as it
    // reads, not as the spin box puts it back on losing the focus; Tab still reaches them.
    for (QAbstractButton* b : buttons->buttons()) b->setFocusPolicy(Qt::TabFocus);
    layout->addWidget(buttons);

    // The field the editor opens in is selected whole: what is typed replaces its number.
    yMin->setFocus(Qt::OtherFocusReason);
    yMin->selectAll();

    if (dlg.exec() != QDialog::Accepted || !edit) return false;
    edit->yMin = yMin->value();
    edit->yMax = yMax->value();
    edit->grid = grid->isChecked();
    edit->channels.clear();
    for (const Row& r : rows)
        edit->channels.push_back({r.series, r.channel, r.show->isChecked(), r.colour->currentIndex()});
    return true;
}

void ApplyChartEdit(Panel& panel, const ChartEdit& edit)
{
    if (edit.yMin < edit.yMax) {   // an axis upside down or of no height is never drawn
        panel.chart.yMin = edit.yMin;
        panel.chart.yMax = edit.yMax;
        panel.chart.boundsSet = true;
    }
    panel.chart.grid = edit.grid;
    for (const auto& c : edit.channels) {
        Series* s = panel.FindSeries(c.series);
        if (!s || c.channel < 0 || c.channel >= int(s->colours.size())) continue;
        s->visible[std::size_t(c.channel)] = c.visible ? 1 : 0;
        s->colours[std::size_t(c.channel)] = c.colour;
    }
}

}  // namespace kestrel::display
