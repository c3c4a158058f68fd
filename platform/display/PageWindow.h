#pragma once
// A page: a top-level window without a close button holding chart regions laid out in page
// fractions above a status bar. Its first paint posts the page object's slot 0. Created at a client rectangle; the
// shell places it by its outer rectangle, frame included, inside the available area of its
// screen (PlaceOuter, WindowPlacement.h). The dialogs it owns outlive it.
#include <QWidget>
#include <vector>

#include "platform/display/DisplayTypes.h"

class QLabel;
class QStatusBar;

namespace kestrel::display {

class PageWindow : public QWidget {
    Q_OBJECT
public:
    PageWindow(PageHandle handle, PageCallbackObject* callback);
    ~PageWindow() override;

    // Places the window so that its frame covers `outer`, made smaller and moved as far as
    // needed to lie inside the available area; placed again once the real frame is known and
    // when the area changes, from where it then is (a page the user moved or resized stays
    // there, moved inside the new area only as far as it must).
    void PlaceOuter(const QRect& outer);

    PageHandle Handle() const { return handle_; }
    // Runs the page object's slot 0 once (never inside a paint event).
    void Create();
    bool Created() const { return created_; }
    void AddRegion(RegionHandle region) { regions_.push_back(region); }
    const std::vector<RegionHandle>& Regions() const { return regions_; }
    // Lays the regions out over the page above the status bar.
    void LayoutRegions();
    // The status bar's message area (the prompts), at its left; empty clears it.
    void SetStatusText(const QString& text);
    QString StatusText() const;
    // The state pane at the bar's right: a standing state apart from the prompts; empty
    // clears and hides it.
    void SetStateText(const QString& text);
    QString StateText() const;
    QWidget* StatusBar() const;
    // The page is closing (ClosePage): it may close, and calls its page object no more.
    void AllowClose() { closeAllowed_ = true; }

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;
    void closeEvent(QCloseEvent*) override;
    void keyPressEvent(QKeyEvent*) override;
    void keyReleaseEvent(QKeyEvent*) override;

private:
    void PlaceFrameAt(const QRect& outer);

    PageHandle handle_;
    PageCallbackObject* callback_;
    bool created_ = false;
    bool createPosted_ = false;
    bool closeAllowed_ = false;
    std::vector<RegionHandle> regions_;
    QStatusBar* status_;
    QLabel* statusText_;
    QLabel* stateText_;
    QMargins placedFrame_;
};

}  // namespace kestrel::display
