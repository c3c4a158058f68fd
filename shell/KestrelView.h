#pragma once
// The view of a document: it opens the display page, a top-level window of the chart
// library covering 95 % of the screen, titled with the current application's title.
#include <QRect>
#include <QString>
#include <QWidget>
#include <memory>

#include "platform/display/DisplayTypes.h"
#include "shell/KestrelDoc.h"

class cDisplayPage;

class CKestrelView : public QWidget {
public:
    CKestrelView();
    ~CKestrelView() override;

    void OnInitialUpdate();

    cDisplayPage* m_pPage = nullptr;   // owned
    PageHandle m_hPage = 0;
    QString m_strPageName;
    std::unique_ptr<CKestrelDoc> m_pDoc;

    static int s_nPageCounter;          // names the pages "PAGE0", "PAGE1", ...

protected:
    void resizeEvent(QResizeEvent* e) override;
};

// Page rectangle, frame included, on a screen of cx x cy pixels: 2.5 % in from the top-left,
// 95 % wide and high (made smaller and moved where the available area needs it).
QRect PageRectForScreen(int cx, int cy);
