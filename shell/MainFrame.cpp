/*
 * Builds the main window: an MDI area holding document views, a toolbar, a status bar with a
 * message pane and lock indicators, menus from a table and keyboard shortcuts. Each command's
 * QActions are recorded in a multimap, so menu items and toolbar buttons share one enable rule
 * (IsCommandEnabled), and they and the shortcuts share one dispatcher (OnCommand). The constructor
 * only makes the tick source; OnCreate builds the bars, then the menus and shortcuts, then starts
 * the ticks, each of which calls RunTimerTick. Closing the window or destroying the frame runs
 * OnDestroy once: ticks stop, documents close, then the display shuts down.
 */
#include "shell/MainFrame.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFileDialog>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QSettings>
#include <QShortcut>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QStyle>
#include <QTimer>
#include <QToolBar>

#include "res/Menus.h"
#include "res/Resource.h"
#include "res/Strings.h"
#include "shell/KestrelView.h"
#include "shell/PageGlue.h"
#include "shell/kestrel.h"

namespace {

// The program's tick source: a QTimer whose timeout calls the callback given at construction;
// Start takes the interval in milliseconds.
class TimerTicks final : public CTickSource {
public:
    explicit TimerTicks(std::function<void()> onTick) { QObject::connect(&m_timer, &QTimer::timeout, std::move(onTick)); }
    void Start(int intervalMs) override { m_timer.start(intervalMs); }
    void Stop() override { m_timer.stop(); }
    bool IsActive() const override { return m_timer.isActive(); }

private:
    QTimer m_timer;
};

// Recent-file list of four entries, kept between runs.
void AddRecentFile(const QString& file)
{
    // The list is read, the file moved to the front, then cut back to four entries.
    QSettings settings("Velox", "Kestrel");
    QStringList files = settings.value("Recent File List").toStringList();
    // Removing first keeps each path once: with [a, b, c] stored, opening b gives [b, a, c] rather
    // than [b, a, b, c].
    files.removeAll(file);
    files.prepend(file);
    while (files.size() > 4) files.removeLast();
    settings.setValue("Recent File List", files);
}

// Cut, Copy, Paste and Print prefer the desktop theme's icon and fall back to a style icon; a
// command not listed here gets a null icon.
QIcon ToolIcon(QStyle* style, int command)
{
    switch (command) {
    case ID_FILE_NEW: return style->standardIcon(QStyle::SP_FileIcon);
    case ID_FILE_OPEN: return style->standardIcon(QStyle::SP_DialogOpenButton);
    case ID_FILE_SAVE: return style->standardIcon(QStyle::SP_DialogSaveButton);
    case ID_EDIT_CUT: return QIcon::fromTheme("edit-cut", style->standardIcon(QStyle::SP_DialogDiscardButton));
    case ID_EDIT_COPY: return QIcon::fromTheme("edit-copy", style->standardIcon(QStyle::SP_FileDialogDetailedView));
    case ID_EDIT_PASTE: return QIcon::fromTheme("edit-paste", style->standardIcon(QStyle::SP_FileDialogContentsView));
    case ID_FILE_PRINT: return QIcon::fromTheme("document-print", style->standardIcon(QStyle::SP_DriveFDIcon));
    case ID_APP_ABOUT: return style->standardIcon(QStyle::SP_MessageBoxQuestion);
    }
    return {};
}

// A command nothing handles is greyed on the toolbar by one rule for every button. The style's
// own disabled drawing keeps an icon's dark lines (the fallbacks standing in for Copy, Paste
// and Print are black-lined) and such a button still looks live; so each tool icon's disabled
// look is a faint grey of its own shape, whatever icon stands in.
QIcon WithGreyedLook(const QIcon& icon)
{
    // A null icon stays null, so a button without an icon gets no greyed pixmaps either.
    if (icon.isNull()) return icon;
    QIcon out;
    // Each of these sizes gets a Normal pixmap and its greyed Disabled twin; a size the icon
    // cannot produce is skipped.
    for (int side : {16, 24, 32, 48}) {
        const QPixmap normal = icon.pixmap(side, QIcon::Normal);
        if (normal.isNull()) continue;
        QImage grey = normal.toImage().convertToFormat(QImage::Format_ARGB32);
        for (int y = 0; y < grey.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(grey.scanLine(y));
            for (int x = 0; x < grey.width(); ++x) {
                // Moves each grey level 65 % of the way to white: black 0 gives 255 - 255*35/100 =
                // 166, grey 128 gives 255 - 127*35/100 = 211, and white stays 255; alpha is kept,
                // so the shape stays.
                const int g = 255 - (255 - qGray(line[x])) * 35 / 100;
                line[x] = qRgba(g, g, g, qAlpha(line[x]));
            }
        }
        // The Normal pixmap is added as well, because out starts empty and would otherwise hold
        // only the disabled look.
        out.addPixmap(normal, QIcon::Normal);
        out.addPixmap(QPixmap::fromImage(grey), QIcon::Disabled);
    }
    return out;
}

// The toolbar button's text, shown as its tooltip; an unlisted command gets an empty text.
const char* ToolTipOf(int command)
{
    switch (command) {
    case ID_FILE_NEW: return "New";
    case ID_FILE_OPEN: return "Open";
    case ID_FILE_SAVE: return "Save";
    case ID_EDIT_CUT: return "Cut";
    case ID_EDIT_COPY: return "Copy";
    case ID_EDIT_PASTE: return "Paste";
    case ID_FILE_PRINT: return "Print";
    case ID_APP_ABOUT: return "About";
    }
    return "";
}

} // namespace

// The hooks' defaults; a replacement must be in place before a frame is constructed, since the
// constructor makes the tick source.
void (*CMainFrame::s_pfnShutdownDisplay)(int) = ShutdownDisplay;
std::unique_ptr<CTickSource> (*CMainFrame::s_pfnMakeTickSource)(std::function<void()>) = MakeTimerTicks;

std::unique_ptr<CTickSource> CMainFrame::MakeTimerTicks(std::function<void()> onTick)
{
    return std::make_unique<TimerTicks>(std::move(onTick));
}

// The tick source is made here but started only in OnCreate; its callback captures this, and the
// frame owns the source through m_pTicks.
CMainFrame::CMainFrame() : m_pTicks(s_pfnMakeTickSource([this] { OnTimer(); }))
{
    setWindowTitle(res::kMainTitle);
}

CMainFrame::~CMainFrame()
{
    // A frame destroyed without a close event still runs the teardown; after closeEvent the flag
    // makes this call skip it.
    if (!m_bDestroyed) OnDestroy();
}

bool CMainFrame::OnCreate()
{
    m_pMdi = new QMdiArea(this);
    setCentralWidget(m_pMdi);
    // With an active child the child-frame menus show; when none is active (w null) the frame
    // menus come back.
    QObject::connect(m_pMdi, &QMdiArea::subWindowActivated, this,
                     [this](QMdiSubWindow* w) { ShowChildMenu(w != nullptr); });
    BuildToolBar();
    BuildStatusBar();
    // Both bars are built before either is checked; on failure the menus, shortcuts and ticks are
    // never set up.
    if (!m_pToolBar) {
        qWarning("Failed to create toolbar");
        return false;
    }
    if (!m_pMessage) {
        qWarning("Failed to create status bar");
        return false;
    }
    BuildMenus();
    BuildAccelerators();
    UpdateCommandStates();
    // Ticks start only after the bars, menus and enable states exist; then no application is
    // selected and File-IO is off with no file inputs or outputs.
    m_pTicks->Start(m_nTimerInterval);
    theApp.m_nApp = 0;
    theApp.m_bFileIO = false;
    theApp.m_nFileInputs = 0;
    theApp.m_nFileOutputs = 0;
    return true;
}

QAction* CMainFrame::MakeAction(int command, const QString& text)
{
    // A command placed both in a menu and on the toolbar gets two entries in m_actions, hence the
    // multimap. The status tip comes from the string table and reaches the message pane through
    // event().
    auto* a = new QAction(text, this);
    a->setData(command);
    if (const char* prompt = res::LoadString(command)) a->setStatusTip(prompt);
    QObject::connect(a, &QAction::triggered, this, [this, command] { OnCommand(command); });
    m_actions.emplace(command, a);
    return a;
}

void CMainFrame::BuildMenus()
{
    // Walks a menu table up to its kEnd entry: kPopup opens a new top-level menu, and items and
    // separators go into it until kEndPopup; entries outside a popup are dropped.
    auto build = [this](const res::MenuEntry* e, std::vector<QMenu*>& menus) {
        QMenu* current = nullptr;
        for (; e->kind != res::kEnd; ++e) {
            switch (e->kind) {
            case res::kPopup:
                current = menuBar()->addMenu(QString::fromUtf8(e->pszText));
                if (e->bGrayed) current->setEnabled(false);
                // Enable states are refreshed each time a drop-down opens, so they follow the
                // active child window and the application table.
                QObject::connect(current, &QMenu::aboutToShow, this, [this] { UpdateCommandStates(); });
                menus.push_back(current);
                break;
            case res::kEndPopup: current = nullptr; break;
            case res::kSeparator:
                if (current) current->addSeparator();
                break;
            case res::kItem: {
                if (!current) break;
                // An item with command 0 gets a plain action that is not recorded in m_actions, so
                // no command rule ever enables or dispatches it.
                QAction* a = e->nCommand ? MakeAction(e->nCommand, QString::fromUtf8(e->pszText))
                                         : new QAction(QString::fromUtf8(e->pszText), this);
                if (e->bGrayed) {
                    a->setEnabled(false);
                    // The property keeps UpdateCommandStates from enabling again an item the table
                    // greys.
                    a->setProperty("grayed", true);
                }
                current->addAction(a);
                break;
            }
            case res::kEnd: break;
            }
        }
    };
    build(res::kMainMenu, m_frameMenus);
    build(res::kChildMenu, m_childMenus);
    // The toolbar and status-bar toggles start checked because both bars start visible.
    for (QAction* a : Actions(ID_VIEW_TOOLBAR)) {
        a->setCheckable(true);
        a->setChecked(true);
    }
    for (QAction* a : Actions(ID_VIEW_STATUS_BAR)) {
        a->setCheckable(true);
        a->setChecked(true);
    }
    ShowChildMenu(false);
}

void CMainFrame::ShowChildMenu(bool child)
{
    for (QMenu* m : m_frameMenus) m->menuAction()->setVisible(!child);
    for (QMenu* m : m_childMenus) m->menuAction()->setVisible(child);
}

std::vector<QMenu*> CMainFrame::VisibleMenus() const
{
    std::vector<QMenu*> menus;
    for (QMenu* m : m_frameMenus)
        if (m->menuAction()->isVisible()) menus.push_back(m);
    for (QMenu* m : m_childMenus)
        if (m->menuAction()->isVisible()) menus.push_back(m);
    return menus;
}

void CMainFrame::BuildToolBar()
{
    m_pToolBar = new QToolBar(this);
    m_pToolBar->setObjectName("toolbar");
    m_pToolBar->setMovable(false);
    addToolBar(Qt::TopToolBarArea, m_pToolBar);
    // The button table ends at a negative entry; an entry of 0 adds a separator.
    for (const int* c = res::kToolbarButtons; *c >= 0; ++c) {
        if (*c == 0) {
            m_pToolBar->addSeparator();
            continue;
        }
        QAction* a = MakeAction(*c, ToolTipOf(*c));
        a->setIcon(WithGreyedLook(ToolIcon(style(), *c)));
        m_pToolBar->addAction(a);
    }
}

void CMainFrame::BuildStatusBar()
{
    // The message pane stretches over the free width; event() replaces its text with status tips.
    m_pMessage = new QLabel(res::LoadString(AFX_IDS_IDLEMESSAGE), this);
    statusBar()->addWidget(m_pMessage, 1);
    for (int id : {ID_INDICATOR_CAPS, ID_INDICATOR_NUM, ID_INDICATOR_SCRL}) {
        auto* indicator = new QLabel(res::LoadString(id), this);
        indicator->setObjectName(res::LoadString(id));
        indicator->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        indicator->setEnabled(false);   // the lock states are not known here: shown dimmed
        statusBar()->addPermanentWidget(indicator);
    }
}

void CMainFrame::BuildAccelerators()
{
    // The table ends at an entry with a null key. Shortcuts are not actions, so they test
    // IsCommandEnabled themselves before dispatching; without that test, a command greyed in the
    // menus would still run from the keyboard.
    for (const res::Accelerator* k = res::kAccelerators; k->pszKey; ++k) {
        auto* s = new QShortcut(QKeySequence(QString::fromLatin1(k->pszKey)), this);
        s->setContext(Qt::WindowShortcut);
        int command = k->nCommand;
        QObject::connect(s, &QShortcut::activated, this, [this, command] {
            if (IsCommandEnabled(command)) OnCommand(command);
        });
    }
}

std::vector<QAction*> CMainFrame::Actions(int command) const
{
    std::vector<QAction*> result;
    auto range = m_actions.equal_range(command);
    for (auto it = range.first; it != range.second; ++it) result.push_back(it->second);
    return result;
}

bool CMainFrame::IsCommandEnabled(int command) const
{
    // A nonzero index marks an application command, which is enabled only while the application
    // table has a row for that index.
    if (int index = AppIndexOfCommand(command)) return FindAppRow(index) != nullptr;
    switch (command) {
    case ID_FILE_NEW:
    case ID_FILE_OPEN:
    case ID_APP_EXIT:
    case ID_APP_ABOUT:
    case ID_FILEIO_ON:
    case ID_FILEIO_OFF:
    case ID_VIEW_TOOLBAR:
    case ID_VIEW_STATUS_BAR:
    case ID_WINDOW_CASCADE:
    case ID_WINDOW_TILE_HORZ:
    case ID_WINDOW_ARRANGE: return true;
    // Close needs an active child window.
    case ID_FILE_CLOSE: return m_pMdi && m_pMdi->activeSubWindow() != nullptr;
    }
    return false;   // no handler: Save, Cut, Copy, Paste, Undo, Print, New Window, panes
}

void CMainFrame::UpdateCommandStates()
{
    // Items greyed by the menu table stay disabled; every other action follows IsCommandEnabled.
    for (auto& [command, action] : m_actions)
        if (!action->property("grayed").toBool()) action->setEnabled(IsCommandEnabled(command));
}

void CMainFrame::OnCommand(int command)
{
    // An application command selects that application and returns without the refresh below.
    if (int index = AppIndexOfCommand(command)) {
        theApp.SelectApplication(index);
        return;
    }
    switch (command) {
    case ID_FILEIO_ON: theApp.m_bFileIO = true; break;
    case ID_FILEIO_OFF: theApp.m_bFileIO = false; break;
    case ID_APP_ABOUT: theApp.OnAppAbout(); break;
    case ID_FILE_NEW: NewDocument(); break;
    case ID_FILE_OPEN: OnFileOpen(); break;
    case ID_FILE_CLOSE:
        // Deleting the sub-window destroys its view; the view closes its page, and its document
        // gives the board handles back.
        if (QMdiSubWindow* w = m_pMdi->activeSubWindow()) delete w;
        break;
    case ID_APP_EXIT: close(); break;
    case ID_VIEW_TOOLBAR: m_pToolBar->setVisible(!m_pToolBar->isVisible()); break;
    case ID_VIEW_STATUS_BAR: statusBar()->setVisible(!statusBar()->isVisible()); break;
    case ID_WINDOW_CASCADE: m_pMdi->cascadeSubWindows(); break;
    case ID_WINDOW_TILE_HORZ: m_pMdi->tileSubWindows(); break;
    case ID_WINDOW_ARRANGE: break;   // no iconic child frames to arrange
    }
    // A toggle or a closed window changes what is enabled, so every action is refreshed after
    // dispatch.
    UpdateCommandStates();
}

void CMainFrame::OnFileOpen()
{
    // Any file opens into an empty document: the document reads nothing.
    QString file = QFileDialog::getOpenFileName(this, "Open");
    // An empty name means the dialog was cancelled: no recent-file entry and no document.
    if (file.isEmpty()) return;
    AddRecentFile(file);
    NewDocument();
}

CKestrelView* CMainFrame::NewDocument()
{
    // The view is added and shown before OnInitialUpdate opens its page.
    auto* view = new CKestrelView;
    QMdiSubWindow* child = m_pMdi->addSubWindow(view);
    child->setAttribute(Qt::WA_DeleteOnClose);
    // The counter is read before OnInitialUpdate increments it: for the first document it is 0, so
    // the title is "Kestrel1" and the page is then named "PAGE0".
    child->setWindowTitle(QStringLiteral("Kestrel%1").arg(CKestrelView::s_nPageCounter + 1));
    child->show();
    view->OnInitialUpdate();
    UpdateCommandStates();
    return view;
}

void CMainFrame::CloseAllDocuments()
{
    // The loop walks the list returned by subWindowList, so deleting each window does not disturb
    // it.
    for (QMdiSubWindow* w : m_pMdi->subWindowList()) delete w;
    // No child remains to be activated, so the frame menus are brought back here.
    ShowChildMenu(false);
    UpdateCommandStates();
}

int CMainFrame::DocumentCount() const { return m_pMdi ? static_cast<int>(m_pMdi->subWindowList().size()) : 0; }

CKestrelView* CMainFrame::LastView() const
{
    if (!m_pMdi) return nullptr;
    // In creation order the last entry is the newest window; the cast gives null when its widget
    // is not a view.
    auto list = m_pMdi->subWindowList(QMdiArea::CreationOrder);
    return list.isEmpty() ? nullptr : dynamic_cast<CKestrelView*>(list.last()->widget());
}

// Each tick of the tick source runs one pass of the real-time loop.
void CMainFrame::OnTimer() { RunTimerTick(); }

bool CMainFrame::event(QEvent* e)
{
    // The message pane shows the prompt of the command under the mouse, else "Ready".
    if (e->type() == QEvent::StatusTip && m_pMessage) {
        // An empty tip means the mouse left a command, so the idle text is shown again.
        QString tip = static_cast<QStatusTipEvent*>(e)->tip();
        m_pMessage->setText(tip.isEmpty() ? QString(res::LoadString(AFX_IDS_IDLEMESSAGE)) : tip);
        return true;
    }
    return QMainWindow::event(e);
}

void CMainFrame::closeEvent(QCloseEvent* e)
{
    // The close is accepted and the teardown runs before the event loop is told to quit; the
    // destructor later finds m_bDestroyed set.
    e->accept();
    OnDestroy();
    QApplication::quit();
}

void CMainFrame::OnDestroy()
{
    // Both closeEvent and the destructor call here, so the flag lets the teardown run once.
    if (m_bDestroyed) return;
    m_bDestroyed = true;
    // Ticks stop before the documents close, and the display shuts down last, with flag 1, after
    // each view has closed its page.
    m_pTicks->Stop();
    if (m_pMdi) CloseAllDocuments();
    s_pfnShutdownDisplay(1);
}
