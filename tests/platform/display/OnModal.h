#pragma once
// Acts on the modal dialog a user's act opens: looks once the event in hand is done, again and
// again (no clock involved), until a dialog is the active modal widget, then hands it to act,
// which ends it. What is still posted goes with the object.
//
//   OnModal editor([&](QDialog* dlg) { title = dlg->windowTitle(); dlg->reject(); });
//   QTest::mouseDClick(region, Qt::LeftButton, Qt::NoModifier, point);
//   for (int i = 0; i < 10000 && !editor.Seen(); ++i) QCoreApplication::processEvents();
#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <functional>
#include <utility>

class OnModal {
public:
    explicit OnModal(std::function<void(QDialog*)> act) : act_(std::move(act)) { Look(); }
    bool Seen() const { return seen_; }

private:
    void Look()
    {
        QTimer::singleShot(0, &looking_, [this] {
            auto* dlg = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!dlg) {
                Look();
                return;
            }
            seen_ = true;
            act_(dlg);
        });
    }

    QObject looking_;
    std::function<void(QDialog*)> act_;
    bool seen_ = false;
};
