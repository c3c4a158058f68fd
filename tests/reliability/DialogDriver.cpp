/*
 * Drives exchange dialogs from tests through Qt. It finds visible top-level dialogs and lists the
 * number fields a user could type into, each with a readable name. It types text with simulated
 * keys and clicks buttons by caption. It also reports the first number field showing a value that
 * is not a finite number. Field ids come from each field's objectName parsed as an int. Names come
 * from the settings table, from the model view's row names, or else from the nearest text to the
 * field's left.
 */
#include "DialogDriver.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <cmath>

#include "plant/ui/DlgModelView.h"
#include "platform/dialogs/ExchangeDialog.h"
#include "platform/dialogs/NumberEdit.h"
#include "platform/dialogs/SettingsDialog.h"

namespace reliability {

using kestrel::dialogs::CSettingsDialog;
using kestrel::dialogs::NumberEdit;
using kestrel::plant_ui::CDlgModelView;

namespace {

// What a value that is not a number is shown as ("nan", "-inf", "----").
bool NotANumberText(const QString& t)
{
    // These are substring tests on lowercased text, so "Infinity", "-inf" and any run of "--" all
    // count.
    const QString l = t.toLower();
    return l.contains(QLatin1String("nan")) || l.contains(QLatin1String("inf")) || l.contains(QLatin1String("--"));
}

// The dialog's number fields. NumberEdit has no meta-object of its own: findChildren<NumberEdit*>
// would give every line edit, the name fields too.
std::vector<const NumberEdit*> NumberFields(const CExchangeDialog& dialog)
{
    std::vector<const NumberEdit*> fields;
    // Every line edit is found and only those that really are NumberEdit are kept.
    for (const QLineEdit* e : dialog.findChildren<QLineEdit*>())
        if (const auto* field = dynamic_cast<const NumberEdit*>(e)) fields.push_back(field);
    return fields;
}

bool Typeable(const NumberEdit* e) { return e->isVisible() && e->isEnabled() && !e->isReadOnly(); }

// The text nearest left of the field on its line: a label or a read-only text field.
QString TextLeftOf(const CExchangeDialog& dialog, const QWidget* field)
{
    const QRect f = field->geometry();
    QString best;
    int bestRight = -1;
    auto consider = [&](const QWidget* w, const QString& text) {
        const QRect r = w->geometry();
        // A candidate must be visible and non-blank, and must end at or left of the field's left
        // edge.
        if (text.trimmed().isEmpty() || !w->isVisible() || r.right() > f.left()) return;
        // Its vertical centre must lie within the field's top and bottom, which puts it on the
        // same line.
        if (r.center().y() < f.top() || r.center().y() > f.bottom()) return;
        // The rightmost candidate is the nearest one; on a tie the first found is kept, and labels
        // are checked before read-only edits.
        if (r.right() > bestRight) {
            bestRight = r.right();
            best = text.trimmed();
        }
    };
    for (const QLabel* l : dialog.findChildren<QLabel*>()) consider(l, l->text());
    for (const QLineEdit* e : dialog.findChildren<QLineEdit*>())
        if (e->isReadOnly()) consider(e, e->text());
    return best;
}

}  // namespace

std::vector<CExchangeDialog*> OpenDialogs()
{
    std::vector<CExchangeDialog*> out;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* d = dynamic_cast<CExchangeDialog*>(w); d && d->isVisible()) out.push_back(d);
    return out;
}

std::vector<DialogField> TypeableFields(const CExchangeDialog& dialog)
{
    std::vector<DialogField> out;
    const auto* settings = dynamic_cast<const CSettingsDialog*>(&dialog);
    const auto* modelView = dynamic_cast<const CDlgModelView*>(&dialog);
    for (const NumberEdit* e : NumberFields(dialog)) {
        if (!Typeable(e)) continue;
        DialogField f;
        // A non-numeric objectName gives id 0.
        f.id = e->objectName().toInt();
        if (settings)
            for (const auto& s : settings->Table().fields)
                if (s.id == f.id) f.name = QString::fromUtf8(s.name);
        if (modelView)
            for (int r = 1; r <= CDlgModelView::kRows; ++r)
                if (CDlgModelView::ValueId(r) == f.id) f.name = QString::fromUtf8(modelView->RowNames[r]);
        if (f.name.isEmpty()) f.name = TextLeftOf(dialog, e);
        out.push_back(f);
    }
    return out;
}

void TypeInto(CExchangeDialog& dialog, int id, const QString& text)
{
    // If the control is missing or is not a line edit, nothing is typed.
    auto* e = qobject_cast<QLineEdit*>(dialog.Control(id));
    if (!e) return;
    e->setFocus();
    // Selecting everything first makes the typing replace the old text; empty text sends one
    // Backspace, which clears the selection.
    e->selectAll();
    if (text.isEmpty())
        QTest::keyClick(e, Qt::Key_Backspace);
    else
        QTest::keyClicks(e, text);
}

bool ClickButton(CExchangeDialog& dialog, const QString& text)
{
    // The first visible, enabled button whose text matches exactly is clicked; false means none
    // was found.
    for (QPushButton* b : dialog.findChildren<QPushButton*>())
        if (b->text() == text && b->isVisible() && b->isEnabled()) {
            QTest::mouseClick(b, Qt::LeftButton);
            return true;
        }
    return false;
}

std::string ShownNumbersProblem(const CExchangeDialog& dialog, int except)
{
    for (const NumberEdit* e : NumberFields(dialog)) {
        // The except id lets a caller skip the field it is typing into, whose text may not yet
        // parse.
        if (!e->isVisible() || e->objectName().toInt() == except) continue;
        const QString t = e->text().trimmed();
        if (t.isEmpty()) continue;
        bool ok = false;
        const double v = t.toDouble(&ok);
        // A name shown in a number field (the model view's title rows) is not a value.
        const bool name = !ok && t[0].isLetter() && !NotANumberText(t);
        if (!name && (!ok || !std::isfinite(v)))
            return dialog.windowTitle().toStdString() + " field " + e->objectName().toStdString() + " (" +
                   TextLeftOf(dialog, e).toStdString() + ") shows \"" + t.toStdString() + "\"";
    }
    // An empty string means every shown value parsed as a finite number or was a name.
    return {};
}

}  // namespace reliability
