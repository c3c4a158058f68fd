#pragma once
// The picture control of a dialog: a background picture (a metafile compiled in as a
// resource, ":/dialogs/DMC_Settings.wmf") scaled into the control's rectangle. The other
// controls lie on top of it. A picture that is missing or malformed leaves the area plain.
// Read as a page's picture is (WmfPicture::Load).
#include <QString>
#include <QWidget>
#include <memory>

namespace kestrel::display {
class WmfPicture;
}

namespace kestrel::dialogs {

class PictureControl : public QWidget {
public:
    PictureControl(QWidget* parent, const QString& resource);
    bool HasPicture() const { return m_pPicture != nullptr; }
    // What it draws (null when plain), for layout checks.
    const display::WmfPicture* Picture() const { return m_pPicture.get(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::shared_ptr<const display::WmfPicture> m_pPicture;
};

}  // namespace kestrel::dialogs
