#pragma once
// The screenshot tests' page handling: the application's page at the reference size, and the
// rendered page saved as a PNG into the build folder (KESTREL_SHOT_DIR) for a look.
#include <QCoreApplication>
#include <QString>
#include <QWidget>
#include <gtest/gtest.h>
#include <string>

#include "platform/display/Chart.h"
#include "platform/display/DisplayTest.h"
#include "shell/kestrel.h"

inline void ShowPageAtReferenceSize()
{
    if (QWidget* page = GetPageWindow(theApp.m_hPage)) {
        page->resize(1824, 1026);
        QCoreApplication::processEvents();
    }
}

inline void SavePageShot(const char* file)
{
    const QImage image = display_test::RenderPage(theApp.m_hPage);
    ASSERT_FALSE(image.isNull());
    const std::string name = std::string(KESTREL_SHOT_DIR) + "/" + file;
    EXPECT_TRUE(image.save(QString::fromStdString(name)));
}
