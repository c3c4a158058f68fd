#include "platform/dialogs/ExchangeDialog.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QFontMetrics>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <algorithm>
#include <cmath>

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
    m_natural = DluToPixels(cx, cy);
    setFixedSize(m_natural);
}

namespace {
constexpr char kNaturalGeometry[] = "kestrelNaturalGeometry";
constexpr char kNaturalFont[] = "kestrelNaturalFont";

QFont ScaledFont(QFont font, double scale)
{
    if (font.pixelSize() > 0)
        font.setPixelSize(std::max(1, static_cast<int>(std::lround(font.pixelSize() * scale))));
    else if (font.pointSizeF() > 0)
        font.setPointSizeF(font.pointSizeF() * scale);
    return font;
}

QRect AvailableArea(const QWidget& w)
{
    const QScreen* screen = w.screen() ? w.screen() : QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}
}  // namespace

void CExchangeDialog::FitInto(const QRect& available)
{
    if (available.isEmpty()) return;
    const double scale = FitScale(m_natural, available.size());
    if (scale != m_scale) {
        // Every control from its place as laid out, so fitting again never compounds.
        for (QWidget* w : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
            if (!w->property(kNaturalGeometry).isValid()) {
                w->setProperty(kNaturalGeometry, w->geometry());
                w->setProperty(kNaturalFont, w->font());
            }
            w->setGeometry(ScaleRect(w->property(kNaturalGeometry).toRect(), scale));
            QFont font = ScaledFont(w->property(kNaturalFont).value<QFont>(), scale);
            // Small sizes draw relatively wider: a static text is narrowed to keep to its place.
            if (const auto* label = qobject_cast<const QLabel*>(w); label && scale < 1.0) {
                const int need = QFontMetrics(font).horizontalAdvance(label->text()) + 2;
                if (need > w->width()) font.setStretch(std::max(70, 100 * w->width() / need));
            }
            w->setFont(font);
        }
        setFixedSize(ScaleRect(QRect(QPoint(0, 0), m_natural), scale).size());
        m_scale = scale;
    }
    if (isVisible()) KeepInside(available);
}

void CExchangeDialog::KeepInside(const QRect& available)
{
    const QRect frame = frameGeometry();
    if (available.contains(frame)) return;
    const int x = std::clamp(frame.x(), available.left(), std::max(available.left(), available.right() + 1 - frame.width()));
    const int y = std::clamp(frame.y(), available.top(), std::max(available.top(), available.bottom() + 1 - frame.height()));
    move(x, y);
}

void CExchangeDialog::setVisible(bool visible)
{
    if (!visible) {
        QDialog::setVisible(false);
        return;
    }
    const QRect area = AvailableArea(*this);
    FitInto(area);
    QDialog::setVisible(true);
    if (!area.isEmpty()) KeepInside(area);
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
