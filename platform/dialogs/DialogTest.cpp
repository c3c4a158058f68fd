/*
 * Finds layout faults in a dialog. It takes the dialog's visible direct children, leaving out
 * picture controls and group boxes, and reports each one that leaves the dialog's rectangle and
 * each pair whose geometries intersect. A control is named by its object name or, without one, by
 * its quoted text.
 */
#include "platform/dialogs/DialogTest.h"

#include <QGroupBox>
#include <QWidget>

#include "platform/dialogs/PictureControl.h"

namespace dialog_test {

namespace {

std::string Name(const QWidget* w)
{
    const QString name = w->objectName();
    return (name.isEmpty() ? QStringLiteral("\"%1\"").arg(w->property("text").toString()) : name).toStdString();
}

}  // namespace

std::vector<std::string> LayoutFaults(const QWidget* dialog)
{
    std::vector<const QWidget*> controls;
    for (const QWidget* w : dialog->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (!dynamic_cast<const kestrel::dialogs::PictureControl*>(w) && !qobject_cast<const QGroupBox*>(w) &&
            !w->isHidden())
            controls.push_back(w);
    std::vector<std::string> faults;
    for (size_t i = 0; i < controls.size(); ++i) {
        if (!dialog->rect().contains(controls[i]->geometry()))
            faults.push_back(Name(controls[i]) + " sticks out of the dialog");
        // Starting at i + 1 compares each pair once, so one overlap gives one line, naming the
        // earlier child first.
        for (size_t j = i + 1; j < controls.size(); ++j)
            if (controls[i]->geometry().intersects(controls[j]->geometry()))
                faults.push_back(Name(controls[i]) + " overlaps " + Name(controls[j]));
    }
    return faults;
}

}  // namespace dialog_test
