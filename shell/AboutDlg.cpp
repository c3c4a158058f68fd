/*
 * Builds the About box from the texts in the string table: an icon on the left, the version and
 * description lines stacked on the right, and an OK button that closes the dialog through accept.
 */
#include "shell/AboutDlg.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QStyle>
#include <QVBoxLayout>

#include "res/Strings.h"

CAboutDlg::CAboutDlg(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(res::kAboutCaption);
    auto* icon = new QLabel(this);
    icon->setPixmap(style()->standardIcon(QStyle::SP_ComputerIcon).pixmap(32, 32));
    auto* text = new QVBoxLayout;
    text->addWidget(new QLabel(res::kAboutVersion, this));
    text->addWidget(new QLabel(res::kAboutDescription, this));
    auto* row = new QHBoxLayout;
    row->addWidget(icon, 0, Qt::AlignTop);
    // A stretch of 1 lets the text column take all the extra width, so the icon stays at its own
    // size.
    row->addLayout(text, 1);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    // Giving the layout this dialog as parent installs it as the dialog's top layout, which then
    // takes in the nested row layout.
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addWidget(buttons);
}
