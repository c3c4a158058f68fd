#include "platform/display/PageWindow.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QStatusBar>
#include <QTimer>
#include <algorithm>

#include "platform/display/Registry.h"
#include "platform/display/RegionWidget.h"
#include "platform/display/WindowPlacement.h"

namespace kestrel::display {

PageWindow::PageWindow(PageHandle handle, PageCallbackObject* callback)
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint),
      handle_(handle), callback_(callback), status_(new QStatusBar(this)), statusText_(new QLabel(status_)),
      stateText_(new QLabel(status_))
{
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
    // A standing pane, as a main window's first one: what the program says there stays until
    // it says otherwise (a temporary message would go at the next status tip).
    statusText_->setObjectName(QStringLiteral("pageStatus"));
    status_->addWidget(statusText_, 1);
    // One writer a pane: a state the program keeps showing has a pane of its own, so a prompt
    // and the state never write over each other.
    stateText_->setObjectName(QStringLiteral("pageState"));
    stateText_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    stateText_->hide();
    status_->addPermanentWidget(stateText_);
}

PageWindow::~PageWindow()
{
    // The dialogs it owns are not deleted with it: the next page takes them, or the shell ends them.
    ReleaseOwnedWindows(this);
}

void PageWindow::PlaceOuter(const QRect& outer)
{
    PlaceFrameAt(outer);
    // Placed again (the real frame, another available area): from where the page is now, as
    // the user may have moved or resized it since; the frame it was placed with gives its outer.
    KeepPlaced(this, [this] { PlaceFrameAt(geometry().marginsAdded(placedFrame_)); });
}

void PageWindow::PlaceFrameAt(const QRect& outer)
{
    const QMargins frame = FrameOf(*this);
    const QRect area = AvailableAreaOf(*this);
    const QRect inside = area.isEmpty() ? outer : OuterInside(outer, area);
    QRect client = inside.marginsRemoved(frame);
    client.setSize(client.size().expandedTo(QSize(1, 1)));
    setGeometry(client);
    placedFrame_ = frame;
    PlacedWith(this, frame);
}

void PageWindow::Create()
{
    // A page closed before its first paint's call came round calls its page object no more:
    // the object goes with the page (the view that owns both deletes it next).
    if (created_ || closeAllowed_) return;
    created_ = true;
    if (callback_) callback_->OnCreate(handle_);
}

void PageWindow::LayoutRegions()
{
    const int statusHeight = std::min(status_->sizeHint().height(), height());
    status_->setGeometry(0, height() - statusHeight, width(), statusHeight);
    const double w = width(), h = height() - statusHeight;
    for (RegionHandle r : regions_) {
        RegionWidget* region = FindRegion(r);
        if (!region) continue;
        const QRectF f = region->Frac();
        const QRect g(QPoint(int(std::lround(f.left() * w)), int(std::lround(f.top() * h))),
                      QPoint(int(std::lround(f.right() * w)) - 1, int(std::lround(f.bottom() * h)) - 1));
        region->setGeometry(g);
    }
}

void PageWindow::SetStatusText(const QString& text)
{
    if (statusText_->text() != text) statusText_->setText(text);
}

QString PageWindow::StatusText() const { return statusText_->text(); }

void PageWindow::SetStateText(const QString& text)
{
    if (stateText_->text() == text) return;
    stateText_->setText(text);
    stateText_->setVisible(!text.isEmpty());
}

QString PageWindow::StateText() const { return stateText_->text(); }

QWidget* PageWindow::StatusBar() const { return status_; }

void PageWindow::paintEvent(QPaintEvent* e)
{
    if (!created_ && !createPosted_) {
        createPosted_ = true;
        QPointer<PageWindow> self(this);
        QTimer::singleShot(0, this, [self] {
            if (self) self->Create();
        });
    }
    QPainter p(this);
    p.fillRect(e->rect(), QColor(212, 214, 208));
}

void PageWindow::resizeEvent(QResizeEvent*) { LayoutRegions(); }

void PageWindow::closeEvent(QCloseEvent* e)
{
    // The page closes only through ClosePage.
    if (closeAllowed_) e->accept();
    else e->ignore();
}

void PageWindow::keyPressEvent(QKeyEvent* e) { e->accept(); }
void PageWindow::keyReleaseEvent(QKeyEvent* e) { e->accept(); }

}  // namespace kestrel::display
