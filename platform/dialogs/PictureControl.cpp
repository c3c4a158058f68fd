#include "platform/dialogs/PictureControl.h"

#include <QFile>
#include <QPainter>

#include "platform/display/WmfPicture.h"

namespace kestrel::dialogs {

namespace {

std::shared_ptr<const display::WmfPicture> LoadResource(const QString& resource)
{
    QFile file(resource);
    if (!file.open(QIODevice::ReadOnly)) return nullptr;
    return display::WmfPicture::Parse(file.read(display::WmfPicture::kMaxFileBytes));
}

}  // namespace

PictureControl::PictureControl(QWidget* parent, const QString& resource)
    : QWidget(parent), m_pPicture(LoadResource(resource))
{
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
