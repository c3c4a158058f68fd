/*
 * Builds a dialog from controls placed in dialog units, scales it to fit its screen, places its
 * window and routes button clicks and data exchange. Every Add method creates a direct child whose
 * object name is its id, which is how Control and Edit find it again. Showing the dialog runs
 * Place, which calls Fit before it positions the window. Fit stores each control's unscaled
 * geometry and font on the control itself, so every later fit starts from those values. UpdateData
 * runs the subclass's DoDataExchange, then lets go each number field, then calls ValuesRead, and
 * only then reports a refusal.
 */
#include "platform/dialogs/ExchangeDialog.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>
#include <cmath>

#include "platform/dialogs/NumberEdit.h"
#include "platform/dialogs/PictureControl.h"
#include "platform/display/WindowPlacement.h"

namespace kestrel::dialogs {

namespace {
// The id in decimal, for example 121 becomes "121"; the Add methods and Control must agree on
// this.
QString IdName(int id) { return QString::number(id); }
}  // namespace

CExchangeDialog::CExchangeDialog(const QString& caption, int cx, int cy)
    // A dialog window: the window manager keeps it in front of its owner and out of the taskbar.
    : QDialog(nullptr, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                           Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint)
{
    setModal(false);
    setWindowTitle(caption);
    setFont(DialogFont());
    // For example, 200 by 100 units comes to 300 by 162.5 pixels before DluToPixels rounds it; Fit
    // scales from this size, not from the current one.
    m_natural = DluToPixels(cx, cy);
    setFixedSize(m_natural);
}

namespace {
// Property keys for a control's geometry and font before any scaling, recorded by the first Fit
// that changes the scale.
constexpr char kNaturalGeometry[] = "kestrelNaturalGeometry";
constexpr char kNaturalFont[] = "kestrelNaturalFont";

// A pixel-sized font is rounded and kept at 1 or more (11 px at 0.8 gives 9); a point-sized font
// scales without rounding; a font with neither size comes back unchanged.
QFont ScaledFont(QFont font, double scale)
{
    if (font.pixelSize() > 0)
        font.setPixelSize(std::max(1, static_cast<int>(std::lround(font.pixelSize() * scale))));
    else if (font.pointSizeF() > 0)
        font.setPointSizeF(font.pointSizeF() * scale);
    return font;
}

}  // namespace

void CExchangeDialog::FitInto(const QRect& available)
{
    const QMargins frame = display::FrameOf(*this);
    Fit(available, frame);
    // A hidden dialog is only rescaled here; Place positions it when it is shown.
    if (isVisible() && !available.isEmpty()) {
        const QRect client = display::ClientInside(geometry(), frame, available);
        if (client != geometry()) setGeometry(client);
    }
}

void CExchangeDialog::Fit(const QRect& available, const QMargins& frame)
{
    if (available.isEmpty()) return;
    const double scale = FitScale(m_natural, available.size(), frame);
    // This covers the first fit at scale 1, so an unscaled dialog records no properties, and
    // repeated calls from KeepPlaced cost nothing.
    if (scale == m_scale) return;
    // Every control from its place as laid out, so fitting again never compounds.
    for (QWidget* w : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        // Child windows, such as other dialogs parented to this one, keep their own size.
        if (w->isWindow()) continue;
        if (!w->property(kNaturalGeometry).isValid()) {
            w->setProperty(kNaturalGeometry, w->geometry());
            w->setProperty(kNaturalFont, w->font());
        }
        w->setGeometry(ScaleRect(w->property(kNaturalGeometry).toRect(), scale));
        QFont font = ScaledFont(w->property(kNaturalFont).value<QFont>(), scale);
        // Small sizes draw relatively wider: a static text is narrowed to keep to its place.
        if (const auto* label = qobject_cast<const QLabel*>(w); label && scale < 1.0) {
            const int need = QFontMetrics(font).horizontalAdvance(label->text()) + 2;
            // For example, a label 60 pixels wide that needs 80 gets a stretch of 100 * 60 / 80 =
            // 75; it is never narrowed below 70.
            if (need > w->width()) font.setStretch(std::max(70, 100 * w->width() / need));
        }
        w->setFont(font);
    }
    // Scaled like the controls' rectangles, so the edges of controls along the border still meet
    // it.
    setFixedSize(ScaleRect(QRect(QPoint(0, 0), m_natural), scale).size());
    m_scale = scale;
}

void CExchangeDialog::Place()
{
    const QMargins frame = display::FrameOf(*this);
    const QRect area = display::AvailableAreaOf(*this);
    Fit(area, frame);
    QRect client(QPoint(), size());
    // A visible window keeps its place; a hidden one that was placed before returns to where it
    // was; otherwise it is centred.
    if (isVisible()) {
        client.moveTopLeft(geometry().topLeft());
    } else if (m_bPlaced) {
        client.moveTopLeft(m_clientPos);
    } else {
        // Centred, frame included, over the owner or else the area.
        const QWidget* owner = parentWidget() ? parentWidget()->window() : nullptr;
        const QRect over = owner && owner->isVisible() ? owner->geometry().marginsAdded(display::FrameOf(*owner)) : area;
        QRect outer = client.marginsAdded(frame);
        // With nothing to centre over, the outer rectangle is moved so that its top-left corner is
        // at the origin.
        outer.moveCenter(over.isEmpty() ? QPoint(outer.width() / 2, outer.height() / 2) : over.center());
        client = outer.marginsRemoved(frame);
    }
    // Whichever case chose the position, the window with its frame is then moved inside the area.
    client = display::ClientInside(client, frame, area);
    // By the client area: the window manager puts the frame around it.
    setGeometry(client);
    m_clientPos = client.topLeft();
    m_bPlaced = true;
    display::PlacedWith(this, frame);
}

void CExchangeDialog::setVisible(bool visible)
{
    if (!visible) {
        // Recorded before hiding, so that Place puts it back here when it is shown again.
        if (isVisible()) m_clientPos = geometry().topLeft();   // shown again, it is where it was
        QDialog::setVisible(false);
        return;
    }
    if (isVisible()) {
        QDialog::setVisible(true);
        return;
    }
    // The owner is set before Place, so that the first placement centres the dialog over it.
    display::AdoptByOwner(this);
    Place();
    QDialog::setVisible(true);
    // After this, a frame or area change runs Place again on the window that is shown.
    display::KeepPlaced(this, [this] { Place(); });
}

bool CExchangeDialog::UpdateData(bool saving)
{
    DataExchange dx(saving);
    DoDataExchange(dx);
    if (saving) {
        // (NumberEdit has no meta-object of its own: findChildren would take every line edit.)
        for (QLineEdit* edit : findChildren<QLineEdit*>(QString(), Qt::FindDirectChildrenOnly))
            if (auto* field = dynamic_cast<NumberEdit*>(edit)) field->LetGo();
        ValuesRead();
        dx.SayRefusal();
    }
    return !dx.Failed();
}

QWidget* CExchangeDialog::Control(int id) const
{
    return findChild<QWidget*>(IdName(id), Qt::FindDirectChildrenOnly);
}

NumberEdit* CExchangeDialog::Edit(int id) const { return dynamic_cast<NumberEdit*>(Control(id)); }

void CExchangeDialog::OnCommand(int id)
{
    // Other ids do nothing here; a subclass handles them before delegating.
    if (id == IDOK)
        OnOK();
    else if (id == IDCANCEL)
        OnCancel();
}

void CExchangeDialog::OnOK()
{
    // When a field fails to read, the dialog stays open and UpdateData has reported the refusal.
    if (UpdateData(true)) EndDialog(QDialog::Accepted);
}

void CExchangeDialog::OnCancel() { EndDialog(QDialog::Rejected); }
void CExchangeDialog::OnClose() { OnCancel(); }

void CExchangeDialog::reject() { OnCancel(); }

void CExchangeDialog::closeEvent(QCloseEvent* event)
{
    // Handled here rather than by QDialog, which would reject() a second time.
    event->ignore();
    // OnClose is virtual; by default it cancels.
    OnClose();
}

PictureControl* CExchangeDialog::AddPicture(const QString& resource, const DlgRect& r)
{
    auto* picture = new PictureControl(this, resource);
    picture->setGeometry(DluToPixels(r));
    // Moved below every sibling that already exists.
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
    // Measured with the dialog's font, which the label inherits; the 2 spare pixels match the need
    // that Fit computes for labels.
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
    // Without this, a button that has the focus would become the default and take the Enter key.
    button->setAutoDefault(false);
    button->setDefault(isDefault);
    // Every click goes through the virtual OnCommand with its id, so a subclass can handle or pass
    // on each command.
    connect(button, &QPushButton::clicked, this, [this, id] { OnCommand(id); });
    return button;
}

}  // namespace kestrel::dialogs
