#pragma once
// What the tests of the multi-loop applications (BPL, FFA, SCD) share: stepping an
// application without the timer, the loops' modes as letters, and the panel checks of the
// screenshot tests.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QImage>
#include <QWidget>
#include <string>
#include <vector>

#include "apps/multi_loop/MultiLoopPid.h"
#include "platform/display/Chart.h"
#include "platform/display/DisplayTest.h"
#include "shell/kestrel.h"
#include "tests/shell/AppSteps.h"
#include "tests/platform/display/PanelCheck.h"

namespace multiloop_test {

using shelltest::StepTo;

// Modes one letter per loop: L AUTO L, R AUTO R, M MANUAL ('!' both flags, never valid).
inline std::string Modes(const cMultiLoopPid& g)
{
    std::string m;
    for (int k = 0; k < g.nLoops; ++k)
        m += g.autoLocal[k] ? (g.autoRemote[k] ? '!' : 'L') : (g.autoRemote[k] ? 'R' : 'M');
    return m;
}

inline void SetModes(cMultiLoopPid& g, const std::string& m)
{
    for (int k = 0; k < g.nLoops && k < static_cast<int>(m.size()); ++k) {
        g.autoLocal[k] = m[k] == 'L';
        g.autoRemote[k] = m[k] == 'R';
    }
}

// The page at the size the panels are laid out for.
inline void ShowAtReferenceSize(PageHandle page)
{
    if (QWidget* w = GetPageWindow(page)) {
        w->resize(1824, 1026);
        QCoreApplication::processEvents();
    }
}

// Renders the page into path.
inline void SaveScreenshot(PageHandle page, const std::string& path)
{
    const QImage image = display_test::RenderPage(page);
    ASSERT_FALSE(image.isNull());
    EXPECT_TRUE(image.save(QString::fromStdString(path)));
}

// Every control exists, has an extent and covers none of the others; no readout's text is
// covered, at both screen sizes.
inline void ExpectNoOverlaps(PanelHandle panel, const std::vector<int>& ids)
{
    display_check::ExpectNoOverlaps(panel, ids);
    display_check::ExpectPageClear(theApp.m_hPage, display_check::StandardRows());
}

// The faceplate's controls and the loop buttons.
inline std::vector<int> FaceplateIds(const cMultiLoopPid& g)
{
    std::vector<int> ids = {g.idPV, g.idSP, g.idOut, g.idKc, g.idTi, g.idTd, g.idTf, g.idMode, g.idDiff};
    for (int k = 0; k < g.nLoops; ++k)
        ids.push_back(g.idLoop[k]);
    return ids;
}

} // namespace multiloop_test
