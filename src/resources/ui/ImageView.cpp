/*
 * Loads one picture per ShowImage call, sizes the window to the picture, and paintEvent draws the
 * picture unscaled at the top-left corner.
 */
#include "resources/ui/ImageView.h"

#include <QFileInfo>
#include <QPainter>

#include "common/Multilingual.h"
#include "resources/ui/TreeImages.h"

namespace {
// The tree's background-picture image stands for the window's own icon.
constexpr int kWindowIconImage = 6;
} // namespace

CImageView::CImageView(QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("ImageView"));
    setWindowIcon(TreeIcon(kWindowIconImage));
    setModal(false);
    // The window stays hidden until the first ShowImage.
    hide();
}

void CImageView::ShowImage(const QString& path, const QString& label)
{
    setWindowTitle(ui().strDlgPreview + u':' + label);
    show();
    // The old picture and path are cleared first, so a missing or unreadable file leaves nothing
    // to paint. m_path is set whenever the file exists, even if loading it fails.
    m_path.clear();
    m_picture = QImage();
    if (QFileInfo(path).isFile()) {
        m_path = path;
        if (m_picture.load(path))
            resize(m_picture.width() + kExtraWidth, m_picture.height() + kExtraHeight);
    }
    update();
}

void CImageView::paintEvent(QPaintEvent* event)
{
    QDialog::paintEvent(event);
    // With no picture loaded, only the dialog's own background is drawn.
    if (m_picture.isNull())
        return;
    QPainter painter(this);
    painter.drawImage(QPoint(0, 0), m_picture);
}
