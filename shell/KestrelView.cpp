#include "shell/KestrelView.h"

#include <QResizeEvent>

#include "platform/display/Chart.h"
#include "platform/display/WindowPlacement.h"
#include "shell/PageGlue.h"
#include "shell/kestrel.h"

int CKestrelView::s_nPageCounter = 0;

QRect PageRectForScreen(int cx, int cy)
{
    return QRect(static_cast<int>(cx * 0.025), static_cast<int>(cy * 0.025), static_cast<int>(cx * 0.95),
                 static_cast<int>(cy * 0.95));
}

CKestrelView::CKestrelView() : m_pDoc(std::make_unique<CKestrelDoc>()) {}

CKestrelView::~CKestrelView()
{
    // The page belongs to this view: it must not outlive the page object it calls back.
    if (m_hPage && IsPageValid(m_hPage)) CloseDisplayPage(m_hPage);
    delete m_pPage;
    theApp.SetAppIndex(0);
}

void CKestrelView::OnInitialUpdate()
{
    m_strPageName = QStringLiteral("PAGE%1").arg(s_nPageCounter++);
    m_pPage = new cDisplayPage;
    QRect screen = kestrel::display::PrimaryScreenGeometry();
    if (screen.isEmpty()) screen = QRect(0, 0, 1024, 768);
    // The page's frame included; it is kept inside the screen's available area.
    const QRect r = PageRectForScreen(screen.width(), screen.height()).translated(screen.topLeft());
    const char* title = theApp.m_pszTitle ? theApp.m_pszTitle : "";
    m_hPage = OpenPage(m_strPageName.toUtf8().constData(), this, title, m_pPage, r.x(), r.y(), r.width(),
                       r.height());
}

void CKestrelView::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    if (m_hPage && IsPageValid(m_hPage))
        if (QWidget* w = GetPageWindow(m_hPage)) w->resize(e->size());
}
