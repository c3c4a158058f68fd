#include "platform/display/WindowPlacement.h"

#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <utility>

#if defined(KESTREL_WITH_XCB) && QT_CONFIG(xcb)
#include <xcb/xcb.h>
#define KESTREL_SKIP_TASKBAR 1
#endif

namespace kestrel::display {

namespace {

constexpr char kKnownFrame[] = "kestrelKnownFrame";     // the last frame the window manager gave
constexpr char kPlacedFrame[] = "kestrelPlacedFrame";   // the frame the window was placed with

std::optional<PlacementEnvironment>& Environment()
{
    static std::optional<PlacementEnvironment> environment;
    return environment;
}

// The frame the window manager reports for w now, none before it has framed w.
QMargins ReportedFrame(const QWidget& w)
{
    const QWindow* window = w.windowHandle();
    return window ? window->frameMargins() : QMargins();
}

// The last frame any window was given: a window shown for the first time gets the same.
std::optional<QMargins>& LastKnownFrame()
{
    static std::optional<QMargins> frame;
    return frame;
}

QPointer<QWidget>& Owner()
{
    static QPointer<QWidget> owner;
    return owner;
}

// Windows a closed owner handed on, with whether they were on the screen.
std::vector<std::pair<QPointer<QWidget>, bool>>& Waiting()
{
    static auto* waiting = new std::vector<std::pair<QPointer<QWidget>, bool>>;
    return *waiting;
}

// Places its window again when the window manager's frame turns out other than the one it
// was placed with. Events after the window is mapped tell that the frame may be known.
class Placer final : public QObject {
public:
    Placer(QWidget* w, std::function<void()> place) : QObject(w), m_w(w), m_place(std::move(place))
    {
        setObjectName(QStringLiteral("kestrelPlacer"));
        w->installEventFilter(this);
        // A taskbar that comes, goes or moves changes the area: a window on the screen is placed again.
        for (QScreen* screen : QGuiApplication::screens()) Follow(screen);
        connect(qGuiApp, &QGuiApplication::screenAdded, this, [this](QScreen* screen) { Follow(screen); });
    }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (watched != m_w) return false;
        switch (e->type()) {
        case QEvent::Show:
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::Paint:
        case QEvent::UpdateRequest:
        case QEvent::WindowActivate:
        case QEvent::ActivationChange:
        case QEvent::PlatformSurface: Check(); break;
        default: break;
        }
        return false;
    }

private:
    void Follow(QScreen* screen)
    {
        connect(screen, &QScreen::availableGeometryChanged, this, [this] { Check(true); });
    }

    // areaChanged: placed again though the frame is the one it was placed with.
    void Check(bool areaChanged = false)
    {
        if (m_queued || !m_w->isVisible()) return;
        const QMargins frame = FrameOf(*m_w);
        if (!areaChanged && m_w->property(kPlacedFrame).value<QMargins>() == frame) return;
        // Not from inside the event (a paint): the next turn of the event loop.
        m_queued = true;
        QMetaObject::invokeMethod(
            this,
            [this] {
                m_queued = false;
                if (!m_w->isVisible() || (m_w->windowState() & (Qt::WindowMaximized | Qt::WindowMinimized |
                                                                 Qt::WindowFullScreen)))
                    return;
                m_place();
            },
            Qt::QueuedConnection);
    }

    QWidget* m_w;
    std::function<void()> m_place;
    bool m_queued = false;
};

#ifdef KESTREL_SKIP_TASKBAR
xcb_atom_t Atom(xcb_connection_t* c, const char* name)
{
    xcb_intern_atom_reply_t* reply =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return atom;
}
#endif

// Asks the window manager to leave the window out of the taskbar (taskbars do not all leave
// out a window owned by another). Set on the unmapped window: Qt merges its own states in.
void SkipTaskbar(QWidget* w)
{
#ifdef KESTREL_SKIP_TASKBAR
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t* c = x11 ? x11->connection() : nullptr;
    if (!c || w->isVisible()) return;
    const auto window = static_cast<xcb_window_t>(w->winId());
    const xcb_atom_t state = Atom(c, "_NET_WM_STATE"), skip = Atom(c, "_NET_WM_STATE_SKIP_TASKBAR");
    if (state == xcb_atom_t(XCB_ATOM_NONE) || skip == xcb_atom_t(XCB_ATOM_NONE)) return;
    xcb_change_property(c, XCB_PROP_MODE_APPEND, window, state, XCB_ATOM_ATOM, 32, 1, &skip);
    xcb_flush(c);
#else
    (void)w;
#endif
}

}  // namespace

bool FrameKnown(const QWidget& w)
{
    if (Environment()) return Environment()->framed;
    return !ReportedFrame(w).isNull();
}

QMargins FrameOf(const QWidget& w)
{
    if (Environment() && !Environment()->framed) return kFrameAllowance;
    if (Environment()) return Environment()->frame;
    const QMargins reported = ReportedFrame(w);
    if (!reported.isNull()) {
        // Kept: a window shown again, or another window, is not framed yet when it is placed.
        if (w.property(kKnownFrame).value<QMargins>() != reported)
            const_cast<QWidget&>(w).setProperty(kKnownFrame, QVariant::fromValue(reported));
        LastKnownFrame() = reported;
        return reported;
    }
    if (const QVariant known = w.property(kKnownFrame); known.isValid()) return known.value<QMargins>();
    return LastKnownFrame().value_or(kFrameAllowance);
}

QRect AvailableAreaOf(const QWidget& w)
{
    if (Environment()) return Environment()->available;
    const QScreen* screen = w.screen() ? w.screen() : QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

QRect PrimaryScreenGeometry()
{
    if (Environment()) return Environment()->screen;
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry() : QRect();
}

QRect ClientInside(const QRect& client, const QMargins& frame, const QRect& available)
{
    if (available.isEmpty()) return client;
    const QRect outer = client.marginsAdded(frame);
    const int x = std::clamp(outer.x(), available.left(), std::max(available.left(), available.right() + 1 - outer.width()));
    const int y = std::clamp(outer.y(), available.top(), std::max(available.top(), available.bottom() + 1 - outer.height()));
    return client.translated(x - outer.x(), y - outer.y());
}

QRect OuterInside(const QRect& outer, const QRect& available)
{
    if (available.isEmpty()) return outer;
    const QRect r(outer.topLeft(), outer.size().boundedTo(available.size()));
    return ClientInside(r, QMargins(), available);
}

void SetPlacementEnvironment(std::optional<PlacementEnvironment> environment)
{
    Environment() = std::move(environment);
}

void KeepPlaced(QWidget* w, std::function<void()> place)
{
    if (!w || w->findChild<Placer*>(QStringLiteral("kestrelPlacer"), Qt::FindDirectChildrenOnly)) return;
    new Placer(w, std::move(place));
}

void PlacedWith(QWidget* w, const QMargins& frame)
{
    if (w) w->setProperty(kPlacedFrame, QVariant::fromValue(frame));
}

void SetDialogOwner(QWidget* owner)
{
    Owner() = owner;
    if (!owner) return;
    auto waiting = std::move(Waiting());
    Waiting().clear();
    for (auto& [w, shown] : waiting) {
        if (!w) continue;
        w->setParent(owner, w->windowFlags());
        if (shown) {
            SkipTaskbar(w);
            w->show();
        }
    }
}

QWidget* DialogOwner() { return Owner().data(); }

void AdoptByOwner(QWidget* w)
{
    QWidget* owner = Owner().data();
    if (!w || !owner || w == owner || !w->isWindow() || w->isVisible()) return;
    if (w->parentWidget() != owner) w->setParent(owner, w->windowFlags());
    SkipTaskbar(w);
}

void ReleaseOwnedWindows(QWidget* owner)
{
    if (!owner) return;
    for (QWidget* w : owner->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (!w->isWindow()) continue;
        const bool shown = w->isVisible();
        w->setParent(nullptr, w->windowFlags());   // off the screen, not deleted with the owner
        Waiting().emplace_back(w, shown);
    }
    if (Owner() == owner) Owner() = nullptr;
}

std::vector<QWidget*> OwnedWindows()
{
    std::vector<QWidget*> out;
    if (QWidget* owner = Owner().data())
        for (QWidget* w : owner->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
            if (w->isWindow()) out.push_back(w);
    for (auto& [w, shown] : Waiting())
        if (w) out.push_back(w.data());
    return out;
}

void ForgetWaitingWindows() { Waiting().clear(); }

}  // namespace kestrel::display
