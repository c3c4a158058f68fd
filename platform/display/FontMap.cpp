/*
 * Turns a panel's font face name and pixel size into a QFont. Known Windows face names are matched
 * after trimming and lowering case, and pick a Liberation family. Any other name falls back to
 * Liberation Sans.
 */
#include "platform/display/FontMap.h"

#include <QHash>

namespace kestrel::display {

QFont MapFont(const QString& face, int pixelSize, bool bold)
{
    static const QHash<QString, QString> map = {
        {QStringLiteral("arial"), QStringLiteral("Liberation Sans")},
        {QStringLiteral("helvetica"), QStringLiteral("Liberation Sans")},
        {QStringLiteral("ms sans serif"), QStringLiteral("Liberation Sans")},
        {QStringLiteral("system"), QStringLiteral("Liberation Sans")},
        {QStringLiteral("times new roman"), QStringLiteral("Liberation Serif")},
        {QStringLiteral("courier new"), QStringLiteral("Liberation Mono")},
        {QStringLiteral("courier"), QStringLiteral("Liberation Mono")},
    };
    const QString family = map.value(face.trimmed().toLower(), QStringLiteral("Liberation Sans"));
    QFont f(family);
    // setPixelSize does not take sizes below 1, so a size of 0 or less becomes 1 pixel.
    f.setPixelSize(pixelSize < 1 ? 1 : pixelSize);
    f.setBold(bold);
    f.setStyleHint(QFont::SansSerif);
    return f;
}

}  // namespace kestrel::display
