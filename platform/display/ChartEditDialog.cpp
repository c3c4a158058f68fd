#include "platform/display/ChartEditDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPixmap>
#include <QScrollArea>
#include <QVBoxLayout>

#include "platform/display/Palette.h"
#include "platform/display/Registry.h"

namespace kestrel::display {

namespace {

QIcon Swatch(int index)
{
    QPixmap pm(18, 12);
    pm.fill(PaletteColor(index));
    return QIcon(pm);
}

}  // namespace

bool RunChartEditDialog(const Panel& panel, ChartEdit* edit)
{
    QDialog dlg;
    dlg.setObjectName(QStringLiteral("ChartEditDialog"));
    dlg.setWindowTitle(QStringLiteral("Edit chart"));
    auto* layout = new QVBoxLayout(&dlg);

    auto* axes = new QGroupBox(QStringLiteral("Value axis"));
    auto* form = new QFormLayout(axes);
    auto* yMin = new QDoubleSpinBox;
    auto* yMax = new QDoubleSpinBox;
    for (auto* s : {yMin, yMax}) {
        s->setRange(-1e9, 1e9);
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
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dlg, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dlg, &QDialog::reject);
    layout->addWidget(buttons);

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
    if (edit.yMax != edit.yMin) {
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
