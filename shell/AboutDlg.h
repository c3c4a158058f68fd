#pragma once
// The About box: program icon, version line, one-line description and OK.
#include <QDialog>

class CAboutDlg : public QDialog {
public:
    explicit CAboutDlg(QWidget* parent = nullptr);
};
