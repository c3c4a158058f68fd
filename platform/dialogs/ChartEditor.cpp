#include "platform/dialogs/ChartEditor.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QPixmap>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>
#include <algorithm>
#include <string>
#include <vector>

#include "platform/dialogs/DataExchange.h"
#include "platform/dialogs/NumberEdit.h"
#include "platform/display/AxisSteps.h"
#include "platform/display/Palette.h"
#include "platform/display/Registry.h"
#include "platform/display/WindowPlacement.h"

namespace kestrel::dialogs {

namespace {

QIcon Swatch(int index)
{
    QPixmap pm(18, 12);
    pm.fill(display::PaletteColor(index));
    return QIcon(pm);
}

// A number in a message, as the range words write theirs.
std::string Words(double v) { return QString::number(v, 'g', 15).toStdString(); }

// The axis's finest step in a message, as its labels write it ("0.001", "100000").
std::string StepWords(double step)
{
    return QString::number(step, 'f', display::axis_detail::DecimalsOf(step)).toStdString();
}

// OK and Enter take the dialog only with two numbers within range and a value axis the chart
// can draw and label (Bottom below Top, and two labels that differ from one to the other: the
// axis's finest step depends on the ends); otherwise one message says why, and the dialog
// stays open with what was typed, the field to mend focused and selected whole. The ends are read as every
// dialog reads its fields: a field not typed into gives back the number it was given.
class AxisCheck : public QObject {
public:
    AxisCheck(QDialog* dlg, NumberEdit* bottom, NumberEdit* top, double yMin, double yMax)
        : QObject(dlg), dlg_(dlg), bottom_(bottom), top_(top), yMin_(yMin), yMax_(yMax)
    {
        bottom_->installEventFilter(this);
        top_->installEventFilter(this);
    }

    double Bottom() const { return yMin_; }
    double Top() const { return yMax_; }

    void TryAccept()
    {
        DataExchange dx(true);
        if (dx.Number(bottom_, yMin_, "Bottom", kAxisEndRange) && dx.Number(top_, yMax_, "Top", kAxisEndRange) &&
            yMin_ >= yMax_)
            dx.Refuse(bottom_, "Please enter a number below \"Top\" (" + Words(yMax_) + ") for \"Bottom\" (" +
                                   Words(yMin_) + ").");
        else if (!dx.Failed() && !display::AxisReadable(yMin_, yMax_))
            dx.Refuse(top_, "Please enter \"Bottom\" and \"Top\" further apart: at these ends the value axis "
                            "labels steps of " +
                                StepWords(display::LeastAxisStep(yMin_, yMax_)) +
                                " at the finest, and needs two labels from one to the other.");
        if (!dx.Failed()) {
            dlg_->accept();
            return;
        }
        dx.SayRefusal();
    }

protected:
    // Enter in a field is OK's, whichever button is the default.
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (e->type() == QEvent::KeyPress && (watched == bottom_ || watched == top_)) {
            const int key = static_cast<QKeyEvent*>(e)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                TryAccept();
                return true;
            }
        }
        return QObject::eventFilter(watched, e);
    }

private:
    QDialog* dlg_;
    NumberEdit* bottom_;
    NumberEdit* top_;
    double yMin_, yMax_;   // as last read (what was typed, once taken)
};

}  // namespace

bool RunChartEditor(const display::Panel& panel, display::ChartEdit* edit, QWidget* page)
{
    // A window of the page (in front of it, no taskbar entry of its own), enabled though the
    // page under it is disabled while it is open.
    QDialog dlg(page);
    dlg.setEnabled(true);
    if (page && page == display::DialogOwner()) display::AdoptByOwner(&dlg);
    dlg.setObjectName(QStringLiteral("ChartEditDialog"));
    dlg.setWindowTitle(QStringLiteral("Edit chart"));
    auto* layout = new QVBoxLayout(&dlg);

    auto* axes = new QGroupBox(QStringLiteral("Value axis"));
    auto* form = new QFormLayout(axes);
    auto* yMin = new NumberEdit(axes, 1);
    auto* yMax = new NumberEdit(axes, 2);
    yMin->setObjectName(QStringLiteral("yMin"));
    yMax->setObjectName(QStringLiteral("yMax"));
    yMin->ShowNumber(panel.chart.yMin);
    yMax->ShowNumber(panel.chart.yMax);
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
        const display::DataSet* d = display::FindSet(s.set);
        const int n = int(s.colours.size());
        for (int c = 0; c < n; ++c) {
            QString name = d ? d->Label(c) : QString();
            if (name.isEmpty()) name = QStringLiteral("channel %1").arg(c + 1);
            auto* show = new QCheckBox(name);
            show->setObjectName(QStringLiteral("show%1").arg(line));
            show->setChecked(s.visible[std::size_t(c)] != 0);
            auto* colour = new QComboBox;
            colour->setObjectName(QStringLiteral("colour%1").arg(line));
            for (int k = 0; k < display::kPaletteSize; ++k) colour->addItem(Swatch(k), QString::number(k));
            colour->setCurrentIndex(((s.colours[std::size_t(c)] % display::kPaletteSize) + display::kPaletteSize) %
                                    display::kPaletteSize);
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
    auto* check = new AxisCheck(&dlg, yMin, yMax, panel.chart.yMin, panel.chart.yMax);
    QObject::connect(buttons, &QDialogButtonBox::accepted, check, &AxisCheck::TryAccept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dlg, &QDialog::reject);
    // A click on a button leaves the focus in the field, so a refusal sends the user back to
    // where the typing was; Tab still reaches them.
    for (QAbstractButton* b : buttons->buttons()) b->setFocusPolicy(Qt::TabFocus);
    layout->addWidget(buttons);

    // The field the editor opens in is selected whole: what is typed replaces its number.
    yMin->setFocus(Qt::OtherFocusReason);
    yMin->selectAll();

    if (dlg.exec() != QDialog::Accepted || !edit) return false;
    // OK and Enter have just read the fields; a dialog the program accepts itself takes them as
    // they read (ApplyChartEdit leaves an axis upside down untaken).
    edit->yMin = check->Bottom();
    edit->yMax = check->Top();
    yMin->ReadNumber(&edit->yMin);
    yMax->ReadNumber(&edit->yMax);
    edit->grid = grid->isChecked();
    edit->channels.clear();
    for (const Row& r : rows)
        edit->channels.push_back({r.series, r.channel, r.show->isChecked(), r.colour->currentIndex()});
    return true;
}

void RegisterChartEditor() { display::SetChartEditor(RunChartEditor); }

}  // namespace kestrel::dialogs
