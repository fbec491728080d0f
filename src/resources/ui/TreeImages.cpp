/*
 * Paints every node picture with QPainter into one 24-bit strip, which is built once, and cuts
 * single cells out of it for icons. Pictures maps each strip index to a drawing routine. MakeStrip
 * runs each routine clipped and translated into its own cell, over a background of the transparent
 * key colour. TreeImageCell then makes key-coloured pixels fully transparent, and TreeIcon wraps
 * that cell in a QIcon.
 */
#include "resources/ui/TreeImages.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include <array>
#include <functional>

#include "resources/NodeKind.h"

namespace {

constexpr int kCell = NodeImage::kSize;

// Colours of the pictures.
const QColor kYellow(0xF0, 0xC8, 0x40);
const QColor kDarkYellow(0xA0, 0x78, 0x10);
const QColor kBlack(0x20, 0x20, 0x20);
const QColor kWhite(0xFF, 0xFF, 0xFF);
const QColor kBlue(0x20, 0x50, 0xB0);
const QColor kGreen(0x20, 0x90, 0x30);
const QColor kRed(0xD0, 0x20, 0x20);
const QColor kGrey(0x70, 0x70, 0x70);
const QColor kPurple(0x80, 0x30, 0xA0);
const QColor kTeal(0x10, 0x80, 0x80);
const QColor kBrown(0x90, 0x50, 0x20);

// A 3 x 5 pixel font for the badges: each glyph is five rows of three bits.
int GlyphRows(QChar c, std::array<int, 5>& rows)
{
    // A linear search of a fixed table that returns the glyph width, 3, for a known character, and
    // 0 otherwise, leaving rows untouched in that case.
    static const struct {
        char c;
        std::array<int, 5> rows;
    } kGlyphs[] = {
        {'0', {7, 5, 5, 5, 7}}, {'1', {2, 6, 2, 2, 7}}, {'2', {7, 1, 7, 4, 7}}, {'3', {7, 1, 3, 1, 7}},
        {'4', {5, 5, 7, 1, 1}}, {'5', {7, 4, 7, 1, 7}}, {'6', {7, 4, 7, 5, 7}}, {'7', {7, 1, 1, 2, 2}},
        {'8', {7, 5, 7, 5, 7}}, {'9', {7, 5, 7, 1, 7}}, {'B', {6, 5, 6, 5, 6}}, {'E', {7, 4, 6, 4, 7}},
        {'F', {7, 4, 6, 4, 4}}, {'G', {7, 4, 5, 5, 7}}, {'I', {7, 2, 2, 2, 7}}, {'N', {5, 7, 7, 7, 5}},
        {'P', {6, 5, 6, 4, 4}}, {'R', {6, 5, 6, 5, 5}}, {'S', {7, 4, 7, 1, 7}}, {'T', {7, 2, 2, 2, 2}},
        {'V', {5, 5, 5, 5, 2}},
    };
    for (const auto& glyph : kGlyphs) {
        if (QChar(glyph.c) == c) {
            rows = glyph.rows;
            return 3;
        }
    }
    return 0;
}

void DrawSmallText(QPainter& p, const QString& text, int top, const QColor& colour)
{
    // Each glyph takes 3 columns plus a blank one, so n characters span 4n - 1 pixels, centred in
    // the cell; for "N32" in a 15-pixel cell the width is 11, so the glyphs start at x 2, 6 and
    // 10.
    const int width = int(text.size()) * 4 - 1;
    int x = (kCell - width) / 2;
    for (QChar c : text) {
        std::array<int, 5> rows{};
        if (GlyphRows(c, rows)) {
            for (int row = 0; row < 5; ++row) {
                for (int bit = 0; bit < 3; ++bit) {
                    // 4 >> bit tests bit 2, then 1, then 0, so the high bit of a row is its
                    // leftmost pixel; a row value of 4 lights only the left column.
                    if (rows[size_t(row)] & (4 >> bit))
                        p.fillRect(x + bit, top + row, 1, 1, colour);
                }
            }
        }
        x += 4;
    }
}

void Frame(QPainter& p, const QRect& r, const QColor& line, const QColor& fill)
{
    p.fillRect(r, fill);
    p.setPen(line);
    // The outline is shrunk by one because an outlined QRect of width w covers w + 1 pixels, which
    // would put the right and bottom lines outside r.
    p.drawRect(r.adjusted(0, 0, -1, -1));
}

void Badge(QPainter& p, const QString& text, const QColor& colour, bool filled)
{
    // The frame spans the cell's full width over rows 3 to 11; a filled badge shows white text on
    // the colour, and an open one shows coloured text on white.
    Frame(p, QRect(0, 3, 15, 9), colour, filled ? colour : kWhite);
    // The glyph rows 5 to 9 sit inside the frame, with one clear row above and one below.
    DrawSmallText(p, text, 5, filled ? kWhite : colour);
}

void Folder(QPainter& p)
{
    Frame(p, QRect(1, 3, 6, 3), kDarkYellow, kYellow);
    Frame(p, QRect(1, 5, 13, 8), kDarkYellow, kYellow);
    p.fillRect(3, 7, 11, 6, kDarkYellow.lighter(150));
}

void Document(QPainter& p, bool lines)
{
    Frame(p, QRect(3, 1, 10, 13), kGrey, kWhite);
    if (lines) {
        for (int y = 4; y <= 10; y += 2)
            p.fillRect(5, y, 6, 1, kBlue);
    }
}

void PageList(QPainter& p, bool filled)
{
    Frame(p, QRect(2, 1, 11, 13), kBlue, filled ? kBlue : kWhite);
    for (int y = 4; y <= 10; y += 3)
        p.fillRect(4, y, 7, 1, filled ? kWhite : kBlue);
}

void Spade(QPainter& p, bool filled)
{
    // A pointed top over two round lobes, on a short stem.
    QPainterPath path;
    path.moveTo(7.5, 1);
    path.cubicTo(10, 4, 14, 6, 13, 9);
    path.cubicTo(12, 11, 9, 11, 8, 9);
    path.lineTo(9.5, 13.5);
    path.lineTo(5.5, 13.5);
    path.lineTo(7, 9);
    path.cubicTo(6, 11, 3, 11, 2, 9);
    path.cubicTo(1, 6, 5, 4, 7.5, 1);
    path.closeSubpath();
    // Sets a brush as well as a pen; MakeStrip's save and restore keep both from reaching the next
    // cell.
    p.setPen(kBlack);
    p.setBrush(filled ? QBrush(kBlack) : QBrush(kWhite));
    p.drawPath(path);
}

void Picture(QPainter& p, bool filled)
{
    Frame(p, QRect(1, 2, 13, 11), kTeal, filled ? kTeal : kWhite);
    for (int y = 4; y <= 10; y += 2)
        p.fillRect(2, y, 11, 1, filled ? kWhite : kTeal);
}

void FilmStrip(QPainter& p, bool filled)
{
    Frame(p, QRect(2, 0, 11, 15), kBlack, filled ? kBlack : kWhite);
    // Sprocket holes at rows 1, 4, 7, 10 and 13, down both edges.
    for (int y = 1; y < 15; y += 3) {
        p.fillRect(3, y, 1, 1, filled ? kWhite : kBlack);
        p.fillRect(11, y, 1, 1, filled ? kWhite : kBlack);
    }
    p.fillRect(5, 3, 5, 4, filled ? kWhite : kGrey);
    p.fillRect(5, 8, 5, 4, filled ? kWhite : kGrey);
}

void BitmapSymbol(QPainter& p, bool filled)
{
    Frame(p, QRect(1, 1, 13, 13), kPurple, filled ? kPurple : kWhite);
    const QColor dot = filled ? kWhite : kPurple;
    // Uses every other row, with the starting column alternating (row 3 starts at 4, row 5 at 3,
    // row 7 at 4), which staggers the dots.
    for (int y = 3; y < 12; y += 2) {
        for (int x = 3 + (y / 2) % 2; x < 12; x += 2)
            p.fillRect(x, y, 1, 1, dot);
    }
}

void Curve(QPainter& p, bool filled)
{
    Frame(p, QRect(1, 1, 13, 13), kGreen, filled ? kGreen : kWhite);
    p.setPen(filled ? kWhite : kGreen);
    const QPoint points[] = {{2, 10}, {4, 6}, {6, 4}, {8, 8}, {10, 10}, {12, 3}};
    p.drawPolyline(points, 6);
}

void UsbPlug(QPainter& p, const QColor& colour, bool struck)
{
    p.fillRect(5, 1, 5, 5, kWhite);
    p.setPen(colour);
    p.drawRect(5, 1, 4, 4);
    p.fillRect(3, 6, 9, 6, colour);
    p.fillRect(6, 12, 3, 3, colour);
    // The struck variant adds a 2-pixel red diagonal across the plug.
    if (struck) {
        p.setPen(QPen(kRed, 2));
        p.drawLine(1, 13, 13, 1);
    }
}

void Padlock(QPainter& p, const QColor& colour, bool open)
{
    p.setPen(QPen(colour, 2));
    // Qt's arc angles are in sixteenths of a degree, so this draws a half ellipse as the shackle.
    p.drawArc(QRect(4, 1, 7, 8), open ? 0 : 0, 180 * 16);
    if (!open)
        p.drawLine(10, 5, 10, 7);
    p.drawLine(4, 5, 4, 7);
    p.fillRect(2, 7, 11, 7, colour);
    p.fillRect(7, 9, 1, 3, kBlack);
}

void Clock(QPainter& p, int number)
{
    p.setPen(kBlack);
    p.setBrush(kWhite);
    p.drawEllipse(QRect(0, 0, 14, 14));
    // Clock 0 draws hands; any other number is printed on the face in the small font.
    if (number == 0) {
        p.drawLine(7, 7, 7, 3);
        p.drawLine(7, 7, 10, 7);
    } else {
        DrawSmallText(p, QString::number(number), 5, kBlack);
    }
}

// The picture of each index, in strip order.
using Painter = std::function<void(QPainter&)>;

std::array<Painter, NodeImage::kCount> Pictures()
{
    std::array<Painter, NodeImage::kCount> pictures{};
    pictures[0] = [](QPainter& p) { Folder(p); };
    pictures[1] = [](QPainter& p) { Document(p, false); };
    pictures[2] = [](QPainter& p) { PageList(p, true); };
    pictures[3] = [](QPainter& p) { PageList(p, false); };
    pictures[4] = [](QPainter& p) { Spade(p, true); };
    pictures[5] = [](QPainter& p) { Spade(p, false); };
    pictures[6] = [](QPainter& p) { Picture(p, true); };
    pictures[7] = [](QPainter& p) { Picture(p, false); };
    pictures[8] = [](QPainter& p) { FilmStrip(p, true); };
    pictures[9] = [](QPainter& p) { FilmStrip(p, false); };
    pictures[10] = [](QPainter& p) { Badge(p, QStringLiteral("VP"), kBlue, true); };
    pictures[11] = [](QPainter& p) { Badge(p, QStringLiteral("N32"), kBlue, true); };
    pictures[12] = [](QPainter& p) { Badge(p, QStringLiteral("N32"), kBlue, false); };
    pictures[13] = [](QPainter& p) { Badge(p, QStringLiteral("N64"), kTeal, true); };
    pictures[14] = [](QPainter& p) { Badge(p, QStringLiteral("N64"), kTeal, false); };
    pictures[15] = [](QPainter& p) { Badge(p, QStringLiteral("STR"), kBrown, true); };
    pictures[16] = [](QPainter& p) { Badge(p, QStringLiteral("STR"), kBrown, false); };
    pictures[17] = [](QPainter& p) { BitmapSymbol(p, true); };
    pictures[18] = [](QPainter& p) { BitmapSymbol(p, false); };
    pictures[19] = [](QPainter& p) { Curve(p, true); };
    pictures[20] = [](QPainter& p) { Curve(p, false); };
    pictures[21] = [](QPainter& p) { UsbPlug(p, kGreen, false); };
    pictures[22] = [](QPainter& p) { UsbPlug(p, kGrey, true); };
    pictures[23] = [](QPainter& p) { Padlock(p, kRed, false); };
    pictures[24] = [](QPainter& p) { Padlock(p, kGreen, true); };
    pictures[25] = [](QPainter& p) { Badge(p, QStringLiteral("F"), kPurple, true); };
    pictures[26] = [](QPainter& p) { Badge(p, QStringLiteral("F"), kPurple, false); };
    pictures[27] = [](QPainter& p) { Badge(p, QStringLiteral("N16"), kGreen, true); };
    pictures[28] = [](QPainter& p) { Badge(p, QStringLiteral("N16"), kGreen, false); };
    pictures[29] = [](QPainter& p) { Document(p, true); };
    pictures[30] = [](QPainter& p) { Badge(p, QStringLiteral("BIN"), kGrey, true); };
    pictures[31] = [](QPainter& p) { Badge(p, QStringLiteral("REG"), kRed, true); };
    // Indexes 32 to 39 are clocks 0 to 7, and each lambda captures its own clock number by value.
    for (int clock = 0; clock <= 7; ++clock)
        pictures[size_t(32 + clock)] = [clock](QPainter& p) { Clock(p, clock); };
    pictures[40] = [](QPainter& p) { Badge(p, QStringLiteral("REG"), kRed, false); };
    return pictures;
}

QImage MakeStrip()
{
    QImage strip(kCell * NodeImage::kCount, kCell, QImage::Format_RGB888);
    // The whole strip starts as the key colour, so anything a picture leaves unpainted becomes
    // transparent in TreeImageCell.
    strip.fill(QColor::fromRgb(kTreeImageTransparent));
    QPainter painter(&strip);
    // Without antialiasing, every painted pixel is exactly a pen or brush colour; blended edge
    // pixels would neither match the key nor be cleared.
    painter.setRenderHint(QPainter::Antialiasing, false);
    const auto pictures = Pictures();
    for (int index = 0; index < NodeImage::kCount; ++index) {
        // save and restore keep each picture's pen, brush, clip and translation from carrying into
        // the next picture.
        painter.save();
        // The clip is set before the translation, so it is in strip coordinates, and it stops a
        // picture that overruns its cell from drawing into its neighbours.
        painter.setClipRect(index * kCell, 0, kCell, kCell);
        painter.translate(index * kCell, 0);
        pictures[size_t(index)](painter);
        painter.restore();
    }
    return strip;
}

} // namespace

const QImage& TreeImageStrip()
{
    // Built on the first call and reused afterwards; C++ initialises a function-local static only
    // once.
    static const QImage strip = MakeStrip();
    return strip;
}

QImage TreeImageCell(int index)
{
    if (index < 0 || index >= NodeImage::kCount)
        return {};
    // Index 3, for example, copies columns 45 to 59; the conversion to ARGB32 makes every pixel
    // opaque before the key pixels are cleared.
    QImage cell = TreeImageStrip().copy(index * kCell, 0, kCell, kCell).convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < cell.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(cell.scanLine(y));
        for (int x = 0; x < cell.width(); ++x) {
            // The mask ignores the alpha byte, so only the RGB value is compared with the key, and
            // matching pixels become 0, which is fully transparent.
            if ((line[x] & 0xFFFFFF) == kTreeImageTransparent)
                line[x] = 0;
        }
    }
    return cell;
}

QIcon TreeIcon(int index)
{
    if (index < 0 || index >= NodeImage::kCount)
        return {};
    return QIcon(QPixmap::fromImage(TreeImageCell(index)));
}
