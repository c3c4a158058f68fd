#include "platform/dialogs/ExchangeDialog.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "platform/dialogs/NumberEdit.h"
#include "platform/dialogs/PictureControl.h"

namespace kestrel::dialogs {

namespace {
QString IdName(int id) { return QString::number(id); }
}  // namespace

CExchangeDialog::CExchangeDialog(const QString& caption, int cx, int cy)
    : QDialog(nullptr, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                           Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint)
{
    setModal(false);
    setWindowTitle(caption);
    setFont(DialogFont());
    setFixedSize(DluToPixels(cx, cy));
}

bool CExchangeDialog::UpdateData(bool saving)
{
    DataExchange dx(saving);
    DoDataExchange(dx);
    return !dx.Failed();
}

QWidget* CExchangeDialog::Control(int id) const
{
    return findChild<QWidget*>(IdName(id), Qt::FindDirectChildrenOnly);
}

NumberEdit* CExchangeDialog::Edit(int id) const { return dynamic_cast<NumberEdit*>(Control(id)); }

void CExchangeDialog::OnCommand(int id)
{
    if (id == IDOK)
        OnOK();
    else if (id == IDCANCEL)
        OnCancel();
}

void CExchangeDialog::OnOK()
{
    if (UpdateData(true)) EndDialog(QDialog::Accepted);
}

void CExchangeDialog::OnCancel() { EndDialog(QDialog::Rejected); }
void CExchangeDialog::OnClose() { OnCancel(); }

void CExchangeDialog::reject() { OnCancel(); }

void CExchangeDialog::closeEvent(QCloseEvent* event)
{
    // Handled here rather than by QDialog, which would reject() a second time.
    event->ignore();
    OnClose();
}

PictureControl* CExchangeDialog::AddPicture(const QString& resource, const DlgRect& r)
{
    auto* picture = new PictureControl(this, resource);
    picture->setGeometry(DluToPixels(r));
    picture->lower();
    return picture;
}

QGroupBox* CExchangeDialog::AddFrame(const QString& title, const DlgRect& r)
{
    // Above a picture added before it (a frame drawn on the picture), below later controls.
    auto* frame = new QGroupBox(title, this);
    frame->setGeometry(DluToPixels(r));
    return frame;
}

QLabel* CExchangeDialog::AddLabel(const QString& text, int x, int y)
{
    auto* label = new QLabel(text, this);
    label->setAttribute(Qt::WA_TranslucentBackground);
    const QRect cell = DluToPixels({x, y, 0, 8});
    label->setGeometry(cell.x(), cell.y(), QFontMetrics(font()).horizontalAdvance(text) + 2, cell.height());
    return label;
}

NumberEdit* CExchangeDialog::AddNumberEdit(int id, const DlgRect& r)
{
    auto* edit = new NumberEdit(this, id);
    edit->setGeometry(DluToPixels(r));
    return edit;
}

QLineEdit* CExchangeDialog::AddTextField(int id, const DlgRect& r, bool border)
{
    auto* field = new QLineEdit(this);
    field->setObjectName(IdName(id));
    field->setReadOnly(true);
    field->setFrame(border);
    field->setFocusPolicy(Qt::NoFocus);
    field->setGeometry(DluToPixels(r));
    return field;
}

QCheckBox* CExchangeDialog::AddCheck(int id, const DlgRect& r)
{
    auto* box = new QCheckBox(this);
    box->setObjectName(IdName(id));
    box->setGeometry(DluToPixels(r));
    return box;
}

QPushButton* CExchangeDialog::AddButton(int id, const QString& text, const DlgRect& r, bool isDefault)
{
    auto* button = new QPushButton(text, this);
    button->setObjectName(IdName(id));
    button->setGeometry(DluToPixels(r));
    button->setAutoDefault(false);
    button->setDefault(isDefault);
    connect(button, &QPushButton::clicked, this, [this, id] { OnCommand(id); });
    return button;
}

}  // namespace kestrel::dialogs
