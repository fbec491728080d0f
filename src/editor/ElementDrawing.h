#pragma once
// How each element kind draws its preview into the page image. The page image is at module
// resolution (the project's screen size); every element draws at its pageRect through an image
// of its own size and is then put on the page image opaquely, with a key colour, or over the
// bare page background ("restoring"). Zoom only enters through the canvas that shows the image.
#include <QByteArray>
#include <QDateTime>
#include <QImage>
#include <QString>

#include <optional>

#include "pictures/PixelRect.h"

class CAnimationTable;
class CFontLibrary;
class CFontSimulator;
class CPageElement;
class CTable;
class PageProject;

// What element drawing reads of its project and page.
struct DrawingContext {
    int screenWidth = 0;
    int screenHeight = 0;
    const CTable* icons = nullptr;
    QString iconsFolder;                    // ends with "/"
    const CAnimationTable* animations = nullptr;
    QString animationsFolder;               // ends with "/"
    QString backgroundsFolder;              // ends with "/"
    quint32 pageColor = 0xFFFFFF;           // 0x00BBGGRR
    QString pageBackgroundPath;             // the page's picture; empty for a colour page
    QDateTime now = QDateTime::currentDateTime(); // what clocks and timers show
};

// 0x00BBGGRR and the image pixel value, both ways.
QRgb ToQRgb(quint32 bgr);
quint32 ToBgr(QRgb rgb);

// The bare page background at screen size: the page colour, with the page's picture (when its
// file can be read) laid over it at (0, 0) in its own size.
QImage MakeCleanBackground(const DrawingContext& context);

// Whether an element rectangle can be drawn: not empty, not inverted, not larger than the screen.
bool IsDrawableRect(const PixelRect& rect, int screenWidth, int screenHeight);

// Draws the element's preview into the page image, and its selection frame when it is
// selected. `clean` is MakeCleanBackground of the page; `simulator` draws the text kinds (none:
// their text is left out). 1 drawn; 0 when there is no page image or the rectangle cannot be
// drawn.
int DrawElement(CPageElement& element, QImage& pageImage, const QImage& clean, const DrawingContext& context,
                CFontSimulator* simulator);

// The kinds that size themselves to their pictures before they are drawn: a Static Icon and a
// Tachometer take their icon's size (RefitToIcon), a Decimal Icon its icon's height
// (FitToIconHeight); a missing picture clears the picture name and the found flag. Runs before
// painting (never while painting), and keeps screenRect on pageRect at the zoom. False when the
// picture is missing.
bool FitToPictureForDrawing(CPageElement& element, const PageProject& project, float zoom);

// The path of the picture of the icon whose name has the name's key; empty when the table has
// none or its file name is not a plain file name.
QString IconPicturePath(const DrawingContext& context, const QString& iconName);

// The label box: the element's rectangle in its outline colour with its label (or its text) in
// the corner, blended onto the page image at 48/255.
void DrawLabelBox(const CPageElement& element, QImage& pageImage);
constexpr int kLabelBoxAlpha = 48;
// The frame of a selected element: a line on pageRect shrunk by one pixel, with eight handles
// outside it.
void DrawSelectionFrame(QImage& pageImage, const PixelRect& pageRect);
constexpr QRgb kSelectionFrameColor = 0xFF000000;

// ---- QR Code ----
struct QrVersion {
    int version = 7;
    int byteLimit = 154;
};
// The version a module count gives ((modules - 17) / 4) and its byte limit; other versions
// than 3, 5, 7, 14 and 23 draw as version 7.
QrVersion QrVersionOfModules(int modules);
// The element's text in code page 936, cut to the version's byte limit (on a character
// boundary).
QByteArray QrPreviewBytes(const QString& text, int byteLimit);

// A one-bit picture: rows of bytesPerRow bytes (padded to 32 bits), bit 7 of byte k is pixel
// column 8k; a set bit is white.
struct OneBitBitmap {
    int width = 0;
    int height = 0;
    int bytesPerRow = 0;
    QByteArray bits;
    bool IsWhite(int x, int y) const;
};
// The largest QR picture side drawn; larger scales or symbols draw nothing.
constexpr int kMaxQrSide = 4096;
// The symbol of width x width modules (`modules` row by row, a module dark when its lowest bit
// is set) at `scale` pixels per module with one module of white border; none for a size that
// is not plausible.
std::optional<OneBitBitmap> QrToBitmap(int width, const unsigned char* modules, int scale);

// ---- text line ----
// The cell height of the font named: the project's font slots first, then the built-in fonts;
// 16 when neither knows the name.
int FontCellHeight(const CFontLibrary* library, const QString& fontName);
// The element's canvas rectangle cut to one text line of the cell height at the zoom and kept
// on the zoomed screen; kinds without a text line get screenRect unchanged.
PixelRect GetTextLineRect(const CPageElement& element, int cellHeight, float zoom, int screenHeight);
