/*
 * Draws a dialog's background metafile, which is loaded once when the control is built. It is
 * antialiased and scaled to the control's whole rectangle. With no picture, nothing is painted.
 */
#include "platform/dialogs/PictureControl.h"

#include <QPainter>

#include "platform/display/WmfPicture.h"

namespace kestrel::dialogs {

PictureControl::PictureControl(QWidget* parent, const QString& resource)
    : QWidget(parent), m_pPicture(display::WmfPicture::Load(resource))
{
    // Mouse events pass through to whatever lies beneath the picture.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void PictureControl::paintEvent(QPaintEvent*)
{
    if (!m_pPicture) return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    m_pPicture->Draw(painter, QRectF(rect()));
}

}  // namespace kestrel::dialogs
