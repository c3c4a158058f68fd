#pragma once
// The main frame: menus, toolbar, status bar, the MDI area holding the documents'
// views, and timer 10 driving the real-time loop.
#include <QMainWindow>
#include <functional>
#include <map>
#include <memory>
#include <vector>

class QAction;
class QLabel;
class QMdiArea;
class QMenu;
class QToolBar;
class CKestrelView;

// What runs the real-time loop's ticks: once started, the tick every interval. The program's
// is a QTimer; the test harness puts in one that never fires, so that its own ticks, on its
// fake clock, are the only ones (tests/shell/ShellHarness.h).
class CTickSource {
public:
    virtual ~CTickSource() = default;
    virtual void Start(int intervalMs) = 0;
    virtual void Stop() = 0;
    virtual bool IsActive() const = 0;
};

class CMainFrame : public QMainWindow {
public:
    CMainFrame();
    ~CMainFrame() override;

    bool OnCreate();                     // bars, menus, timer; false when a bar fails
    void OnTimer();
    void OnCommand(int command);         // menu, toolbar and accelerator commands
    bool IsCommandEnabled(int command) const;

    CKestrelView* NewDocument();         // a document with its child frame and view
    void CloseAllDocuments();
    int DocumentCount() const;
    CKestrelView* LastView() const;      // the view opened last, or null
    bool IsTimerActive() const { return m_pTicks->IsActive(); }
    QMdiArea* MdiArea() const { return m_pMdi; }
    QToolBar* ToolBar() const { return m_pToolBar; }
    QLabel* MessagePane() const { return m_pMessage; }
    // The actions of a command, in menus and toolbar.
    std::vector<QAction*> Actions(int command) const;
    // The drop-downs of the menu set in use (frame or child-frame menu).
    std::vector<QMenu*> VisibleMenus() const;
    void UpdateCommandStates();

    // The display shutdown of OnDestroy; replaceable so tests can watch the order.
    static void (*s_pfnShutdownDisplay)(int flag);
    // Makes the source of the frame's ticks, which calls onTick; read when a frame is made.
    // The program's is MakeTimerTicks: a QTimer.
    static std::unique_ptr<CTickSource> (*s_pfnMakeTickSource)(std::function<void()> onTick);
    static std::unique_ptr<CTickSource> MakeTimerTicks(std::function<void()> onTick);

    int m_nTimerInterval = 200;

protected:
    bool event(QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void OnDestroy();
    void BuildMenus();
    void BuildToolBar();
    void BuildStatusBar();
    void BuildAccelerators();
    void ShowChildMenu(bool child);
    void OnFileOpen();
    QAction* MakeAction(int command, const QString& text);

    std::unique_ptr<CTickSource> m_pTicks;
    QMdiArea* m_pMdi = nullptr;
    QToolBar* m_pToolBar = nullptr;
    QLabel* m_pMessage = nullptr;
    std::vector<QMenu*> m_frameMenus, m_childMenus;
    std::multimap<int, QAction*> m_actions;
    bool m_bDestroyed = false;
};
