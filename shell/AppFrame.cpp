// The application object's frame side: start-up, selection of an application, opening
// and closing its view, the About box, dialog colours and message boxes.
#include <QScreen>
#include <QApplication>
#include <QMessageBox>
#include <QPalette>
#include <QStatusTipEvent>

#include "platform/dialogs/ChartEditor.h"
#include "platform/messages/DialogMessage.h"
#include "platform/display/Chart.h"
#include "platform/display/WindowPlacement.h"
#include "plant/ui/ElementDialogHook.h"
#include "res/Resource.h"
#include "res/Strings.h"
#include "shell/AboutDlg.h"
#include "shell/MainFrame.h"
#include "shell/PageGlue.h"
#include "shell/DataFileReport.h"
#include "shell/kestrel.h"

namespace {

void QtMessageBox(const char* text)
{
    QWidget* parent = MessageOwner();
    QMessageBox box(QMessageBox::NoIcon, res::kMessageCaption, QString::fromLocal8Bit(text), QMessageBox::Ok,
                    parent);
    box.exec();
}

// Maximised; the geometry is set first so the frame also fills the screen where no
// window manager acts on the maximise request.
void ShowFrameMaximised(QWidget* frame)
{
    if (QScreen* screen = frame->screen()) frame->setGeometry(screen->availableGeometry());
    frame->showMaximized();
}

} // namespace

bool CKestrelApp::InitInstance()
{
    QApplication::setQuitOnLastWindowClosed(false);
    if (!GetMessageBoxHandler()) SetMessageBoxHandler(QtMessageBox);
    // Dialogs say what is wrong with a field through the program's message boxes; element
    // windows and the chart editor open once a QApplication exists.
    kestrel::dialogs::SetDialogMessageHandler(KMessageBox);
    kestrel::plant_ui::RegisterElementDialogs();
    kestrel::dialogs::RegisterChartEditor();
    SetDialogBkColor(RGB(192, 192, 192), RGB(0, 0, 0));
    auto* frame = new CMainFrame;
    if (!frame->OnCreate()) {
        delete frame;
        return false;
    }
    m_pMainWnd = frame;
    ShowFrameMaximised(frame);
    return true;
}

void CKestrelApp::ExitInstance()
{
    delete m_pMainWnd;
    m_pMainWnd = nullptr;
    if (GetMessageBoxHandler() == QtMessageBox) SetMessageBoxHandler(nullptr);
}

void CKestrelApp::SetDialogBkColor(COLORREF background, COLORREF text)
{
    m_crDialogBk = background;
    m_crDialogText = text;
    if (!qApp) return;
    QPalette pal = QApplication::palette();
    QColor bk(GetRValue(background), GetGValue(background), GetBValue(background));
    QColor fg(GetRValue(text), GetGValue(text), GetBValue(text));
    pal.setColor(QPalette::Window, bk);
    pal.setColor(QPalette::WindowText, fg);
    QApplication::setPalette(pal, "QDialog");
}

void CKestrelApp::SelectApplication(int index)
{
    const AppRow* r = FindAppRow(index);
    if (!r) return;
    m_pszTitle = r->Title(r->pObject);
    m_nApp = index;
    m_bRunning = false;
    CloseApplicationWindows();   // nothing of an earlier run stays open
    ShowPrompt(nullptr);         // nor anything an earlier application said
    ForgetReportedDataFiles();
    StartApp(false, true);
    OpenApplicationView();
}

void CKestrelApp::OpenApplicationView()
{
    SetDialogBkColor(RGB(221, 221, 221), RGB(0, 0, 0));
    if (!m_pMainWnd) return;
    m_pMainWnd->NewDocument();
    m_pMainWnd->hide();
}

void CKestrelApp::StopApplication()
{
    CloseApplicationWindows();
    CloseDisplayPage(m_hPage);
    kestrel::display::ForgetWaitingWindows();   // closed above: no later page shows them
    if (!m_pMainWnd) return;
    m_pMainWnd->CloseAllDocuments();
    ShowFrameMaximised(m_pMainWnd);
}

void CKestrelApp::OnAppAbout()
{
    CAboutDlg dlg(m_pMainWnd);
    dlg.exec();
}

void CKestrelApp::ShowPrompt(const char* text)
{
    m_strPrompt = text ? text : "";
    ShowPromptOnPage();
    if (!m_pMainWnd) return;
    QStatusTipEvent tip(QString::fromLocal8Bit(m_strPrompt.c_str()));
    QApplication::sendEvent(m_pMainWnd, &tip);
}

void CKestrelApp::ShowPromptOnPage()
{
    // The page's bar reads as the main frame's prompt line does, "Ready" when nothing is said.
    if (m_hPage && IsPageValid(m_hPage))
        SetPageStatusText(m_hPage, m_strPrompt.empty() ? res::LoadString(AFX_IDS_IDLEMESSAGE) : m_strPrompt.c_str());
}
