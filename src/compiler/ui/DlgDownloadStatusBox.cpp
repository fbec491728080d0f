/*
 * Paints the download result box by hand. paintEvent draws one or two result pictures at the lefts
 * that PictureLefts gives, each with its text centred under it. ResultPicture paints the green
 * tick disc or the red cross disc into a transparent 40-pixel image. The box size and the OK
 * button's place are fixed in the constructor.
 */
#include "compiler/ui/DlgDownloadStatusBox.h"

#include <QPainter>
#include <QPainterPath>
#include <QPushButton>

#include "common/Multilingual.h"

namespace {

constexpr int kWidth = 280;
constexpr int kHeight = 150;
constexpr int kButtonWidth = 80;
constexpr int kButtonHeight = 26;
constexpr int kButtonBottomGap = 12;
const QColor kSuccessColour(0x2E, 0xA0, 0x43);
const QColor kFailureColour(0xD9, 0x30, 0x25);

} // namespace

CDlgDownloadStatusBox::CDlgDownloadStatusBox(const DownloadResult& result, const QString& caption, QWidget* parent)
    : QDialog(parent), m_result(result), m_ok(new QPushButton(ui().strDlgOk, this))
{
    setWindowTitle(caption);
    setFixedSize(kWidth, kHeight);
    // Centred near the bottom: x = (280 - 80) / 2 = 100 and y = 150 - 26 - 12 = 112.
    m_ok->setGeometry((kWidth - kButtonWidth) / 2, kHeight - kButtonHeight - kButtonBottomGap, kButtonWidth,
        kButtonHeight);
    m_ok->setDefault(true);
    // OK only accepts, and the box keeps nothing beyond the result it was given.
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
}

QList<int> CDlgDownloadStatusBox::PictureLefts() const
{
    const int w = frameGeometry().width();
    // Mode 2 places two pictures symmetrically about the middle with 80 pixels between them. With
    // a frame width of 280 the lefts are 60 and 180; a single picture's left would be 120.
    if (m_result.mode == 2)
        return {w / 2 - 80, w / 2 + 40};
    return {w / 2 - kPictureSize / 2};
}

QImage CDlgDownloadStatusBox::ResultPicture(bool success)
{
    QImage picture(kPictureSize, kPictureSize, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(success ? kSuccessColour : kFailureColour);
    // Inset by one pixel so the antialiased edge is not cut at the image border.
    painter.drawEllipse(QRectF(1, 1, kPictureSize - 2, kPictureSize - 2));
    QPen mark(Qt::white, 5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    painter.setPen(mark);
    painter.setBrush(Qt::NoBrush);
    if (success) {
        QPainterPath tick;
        tick.moveTo(11, 21);
        tick.lineTo(17, 28);
        tick.lineTo(30, 13);
        painter.drawPath(tick);
    } else {
        painter.drawLine(QPointF(13, 13), QPointF(27, 27));
        painter.drawLine(QPointF(27, 13), QPointF(13, 27));
    }
    return picture;
}

void CDlgDownloadStatusBox::DrawResult(QPainter& painter, int left, const QString& text, bool success)
{
    painter.drawImage(QPoint(left, kPictureTop), ResultPicture(success));
    const QFontMetrics metrics(font());
    // Centres the text under the picture, with its middle at left + 20.
    const int textLeft = left + kPictureSize / 2 - metrics.horizontalAdvance(text) / 2;
    // drawText takes a baseline, so the ascent is added to put the top of the text at kTextTop.
    painter.drawText(QPoint(textLeft, kTextTop + metrics.ascent()), text);
}

void CDlgDownloadStatusBox::paintEvent(QPaintEvent* event)
{
    QDialog::paintEvent(event);
    QPainter painter(this);
    painter.setFont(font());
    painter.setPen(palette().color(QPalette::WindowText));
    const UiTexts& t = ui();
    const QList<int> lefts = PictureLefts();
    auto outcome = [&t](bool success) { return success ? t.strDlgSuccess : t.strDlgFaild; };
    // lefts has a second entry only when the mode is 2, which is the same condition as the second
    // draw.
    DrawResult(painter, lefts[0], t.strDlgDownload + outcome(m_result.downloadSuccess), m_result.downloadSuccess);
    if (m_result.mode == 2)
        DrawResult(painter, lefts[1], t.strDlgVerify + outcome(m_result.verifySuccess), m_result.verifySuccess);
}
