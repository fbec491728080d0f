/*
 * Draws the preview of one page element into a page image at module resolution. DrawElement
 * rejects unusable rectangles and cuts the colours to 24 bits. An ElementPainter then renders the
 * element into an image of its own size, filled with its back colour, and chooses the drawing by
 * kind. When the element lacks the text or pictures it needs, a translucent label box is drawn
 * instead. The element image is put on the page opaquely, with a key colour left out, or over the
 * clean background. Helpers convert colours, build the clean background, draw selection frames,
 * turn QR symbols into one-bit bitmaps and size text lines.
 */
#include "editor/ElementDrawing.h"

#include <QFileInfo>
#include <QFont>
#include <QImageReader>
#include <QPainter>

#include <qrencode.h>

#include <algorithm>
#include <climits>
#include <memory>

#include "editor/ElementKind.h"
#include "editor/PageElement.h"
#include "editor/PreviewRoutines.h"
#include "editor/TextPreview.h"
#include "editor/Zoom.h"
#include "fonts/FontLibrary.h"
#include "fonts/FontSimulator.h"
#include "platform/CodePage.h"
#include "platform/Digits.h"
#include "platform/Folders.h"
#include "platform/PathComponent.h"
#include "project/AnimationTable.h"
#include "project/NoReference.h"
#include "project/Table.h"

namespace {

constexpr int kDefaultCellHeight = 16;
constexpr int kLabelFontHeight = 24;
// Side in pixels of each square handle of the selection frame.
constexpr int kHandleSize = 5;
// Largest sweep (the value minus the minimum) for which a tachometer dial is drawn.
constexpr int kMaxSweepIndex = 359;
// Arm length in pixels of the plus that marks a tachometer's rotation centre; 2 gives a 5 by 5
// plus.
constexpr int kCentreMarkArm = 2;

QRect ToQRect(const PixelRect& r)
{
    return QRect(r.left, r.top, r.Width(), r.Height());
}

// The number at the start of a text as the C library reads it: blanks, a sign, digits.
qint64 TextInteger(const QString& text)
{
    QStringView rest = QStringView(text).trimmed();
    bool negative = false;
    if (!rest.isEmpty() && (rest[0] == u'-' || rest[0] == u'+')) {
        negative = rest[0] == u'-';
        rest = rest.mid(1);
    }
    // The sign is taken off before this call and put back afterwards. The limit is one above
    // INT_MAX, so that a negated result can still reach INT_MIN.
    const qint64 value = LeadingDigits(rest, qint64(INT_MAX) + 1);
    return negative ? -value : value;
}

int ClampedInt(qint64 value)
{
    // Saturates instead of wrapping: 3000000000 gives INT_MAX.
    return int(std::clamp<qint64>(value, INT_MIN, INT_MAX));
}

bool IsNone(const QString& name)
{
    return name == kNoReference;
}

// The id of the icon whose name has the name's key; -1 when there is none.
qint64 IconId(const DrawingContext& context, const QString& iconName)
{
    // Without an icon table, or for a name it does not know, the result is -1. A found id is
    // widened to 64 bits, so -1 never collides with a quint32 id.
    const CUnit* icon = context.icons ? context.icons->FindByName(iconName) : nullptr;
    return icon ? qint64(icon->id) : -1;
}

QSize IconSizeById(const DrawingContext& context, qint64 id)
{
    // A negative id, a missing table or a file name with folder parts gives an empty QSize.
    // RectOfSize clamps that to zero width and height, so nothing is put on the page.
    const CUnit* icon = context.icons && id >= 0 ? context.icons->FindById(quint32(id)) : nullptr;
    if (!icon || !IsSinglePathComponent(icon->fileName))
        return {};
    return QImageReader(PathInFolder(context.iconsFolder, icon->fileName + QStringLiteral(".bmp"))).size();
}

void DrawIcon(const DrawingContext& context, QImage& target, qint64 id)
{
    // Ids that do not fit the drawer's quint32 are ignored. x starts at 0, and whatever the drawer
    // leaves in it is not used.
    if (!context.icons || id < 0 || id > UINT_MAX)
        return;
    TableIconDrawer drawer(*context.icons, context.iconsFolder);
    int x = 0;
    drawer.DrawIconById(target, quint32(id), x, false, true);
}

// ---- putting the element image on the page image ----

// The part of a destination rectangle that lies on the target, with the matching source offset.
struct BlitArea {
    QRect target;
    QPoint source;
};

BlitArea Clip(const QImage& target, const QRect& destination)
{
    // Worked case: destination (-3, 2, 10x10) on a 100x100 target gives the visible rectangle (0,
    // 2, 7x10) and the source offset (3, 0).
    const QRect visible = destination.intersected(target.rect());
    return {visible, visible.topLeft() - destination.topLeft()};
}

void OpaqueBlit(QImage& page, const QImage& image, const QRect& destination)
{
    const BlitArea area = Clip(page, destination);
    for (int y = 0; y < area.target.height(); ++y) {
        // Both images are read and written through QRgb pointers, so they are expected to hold
        // 32-bit pixels, as Format_RGB32 does.
        const QRgb* from = reinterpret_cast<const QRgb*>(image.constScanLine(area.source.y() + y)) + area.source.x();
        QRgb* to = reinterpret_cast<QRgb*>(page.scanLine(area.target.top() + y)) + area.target.left();
        std::copy(from, from + area.target.width(), to);
    }
}

// Pixels equal to the key colour (compared exactly) are left out.
void TransparentBlit(QImage& page, const QImage& image, const QRect& destination, quint32 keyColor)
{
    // The key and each pixel are masked to 24 bits, so the alpha byte that Format_RGB32 keeps at
    // 0xFF never affects the comparison.
    const QRgb key = ToQRgb(keyColor) & 0xFFFFFF;
    const BlitArea area = Clip(page, destination);
    for (int y = 0; y < area.target.height(); ++y) {
        const QRgb* from = reinterpret_cast<const QRgb*>(image.constScanLine(area.source.y() + y)) + area.source.x();
        QRgb* to = reinterpret_cast<QRgb*>(page.scanLine(area.target.top() + y)) + area.target.left();
        for (int x = 0; x < area.target.width(); ++x)
            if ((from[x] & 0xFFFFFF) != key)
                to[x] = from[x];
    }
}

// dst = (alpha x src + (255 - alpha) x dst) / 255 for each of red, green and blue.
void AlphaBlend(QImage& page, const QImage& image, const QRect& destination, int alpha)
{
    // Integer division truncates. With alpha 48, a white source over black gives 48 x 255 / 255 =
    // 48.
    const auto mix = [alpha](int s, int d) { return (alpha * s + (255 - alpha) * d) / 255; };
    const BlitArea area = Clip(page, destination);
    for (int y = 0; y < area.target.height(); ++y) {
        const QRgb* from = reinterpret_cast<const QRgb*>(image.constScanLine(area.source.y() + y)) + area.source.x();
        QRgb* to = reinterpret_cast<QRgb*>(page.scanLine(area.target.top() + y)) + area.target.left();
        for (int x = 0; x < area.target.width(); ++x)
            to[x] = qRgb(mix(qRed(from[x]), qRed(to[x])), mix(qGreen(from[x]), qGreen(to[x])),
                         mix(qBlue(from[x]), qBlue(to[x])));
    }
}

// The one element being drawn, with its image and the page it goes on.
class ElementPainter {
public:
    ElementPainter(CPageElement& element, QImage& page, const QImage& clean, const DrawingContext& context,
                   CFontSimulator* simulator)
        : e(element), page(page), clean(clean), context(context), simulator(simulator),
          image(element.pageRect.Width(), element.pageRect.Height(), QImage::Format_RGB32)
    {
        // The image starts in the back colour. Whatever a drawing leaves untouched shows that
        // colour, or is dropped as the key in transparent mode.
        image.fill(ToQRgb(e.backColor));
    }

    // Draws by kind.
    void Draw();

private:
    QRect Rect() const { return ToQRect(e.pageRect); }
    QRect RectOfSize(QSize size) const
    {
        // A missing icon has no size: nothing is put on the page.
        return QRect(e.pageRect.left, e.pageRect.top, std::clamp(size.width(), 0, image.width()),
                     std::clamp(size.height(), 0, image.height()));
    }
    void LabelBox() { DrawLabelBox(e, page); }
    // Opaque, or without the pixels of the key colour.
    void Blit(const QRect& destination, quint32 keyColor)
    {
        // transparent == -1 selects keyed mode; every other value puts the image on the page
        // opaquely.
        if (e.transparent == -1)
            TransparentBlit(page, image, destination, keyColor);
        else
            OpaqueBlit(page, image, destination);
    }
    // The same, with the bare page background under a transparent picture.
    void RestoringBlit(const QRect& destination)
    {
        if (e.transparent == -1) {
            // The bare background goes down first. Without it, keyed-out pixels would show
            // whatever the page image held there before, not the page background.
            OpaqueBlit(page, clean.copy(destination), destination);
            TransparentBlit(page, image, destination, e.backColor);
        } else {
            OpaqueBlit(page, image, destination);
        }
    }

    void Text();
    void PopupWindow();
    void Animation();
    void StaticIcon();
    void IndexedIcon();
    void BitIcon();
    void DecimalIcon();
    void ProgressBar();
    void QrCode();
    void Tachometer();

    CPageElement& e;
    QImage& page;
    const QImage& clean;
    const DrawingContext& context;
    CFontSimulator* simulator;
    QImage image;
};

void ElementPainter::Draw()
{
    using namespace ElementKind;
    switch (e.kind) {
    case kStringVariable:
    case kStaticString:
    case kNumberVariable:
        // Text kinds with no text show the label box so that they stay visible and selectable.
        e.text.isEmpty() ? LabelBox() : Text();
        break;
    case kRealTimeClock:
    case kTimer:
        Text();
        break;
    case kPopupTitle:
        // A title whose noTitle is nonzero draws nothing at all, not even a label box.
        if (e.noTitle == 0)
            Text();
        break;
    case kPopupWindow:
        IsNone(e.targetPage) ? LabelBox() : PopupWindow();
        break;
    case kAnimation:
        IsNone(e.iconName) ? LabelBox() : Animation();
        break;
    case kStaticIcon:
        e.stateFlag == 0 ? LabelBox() : StaticIcon();
        break;
    case kIndexedIcon:
        IsNone(e.iconName) ? LabelBox() : IndexedIcon();
        break;
    case kDecimalIcon:
        IsNone(e.iconName) ? LabelBox() : DecimalIcon();
        break;
    case kBitIcon:
        // A Bit Icon needs only one of its two icons; a Tachometer (below) needs both.
        IsNone(e.iconName) && IsNone(e.iconName2) ? LabelBox() : BitIcon();
        break;
    case kProgressBar:
        ProgressBar();
        break;
    case kQrCode:
        e.text.isEmpty() ? LabelBox() : QrCode();
        break;
    case kTachometer:
        IsNone(e.iconName) || IsNone(e.iconName2) ? LabelBox() : Tachometer();
        break;
    default: // keys, bitmaps, graphs, draw pads and anything unknown
        LabelBox();
        break;
    }
}

void ElementPainter::Text()
{
    quint32 key = e.backColor;
    // Worked case: back and fore colours both 0x000000 would key out the text itself. The key
    // becomes 0xFFFFFF, the image is refilled white, and only the white is dropped.
    if (e.transparent == -1 && e.backColor == e.foreColor) {
        // Text in the background colour would vanish with its key: key on the inverse instead.
        key = e.backColor ^ 0xFFFFFF;
        image.fill(ToQRgb(key));
    }
    // Without a simulator only the background fill is put on the page.
    if (simulator)
        DrawTextPreview(e, *simulator, image, context.now);
    Blit(Rect(), key);
}

void ElementPainter::PopupWindow()
{
    // The window shows a region of its target page's background picture, which lives in the
    // backgrounds folder; a path from elsewhere is not read.
    const QString fileName = QFileInfo(QString(e.picturePath).replace(u'\\', u'/')).fileName();
    const QString path = IsSinglePathComponent(fileName) ? PathInFolder(context.backgroundsFolder, fileName) : QString();
    // maxValue and minValue serve as the x and y of the region taken from the target picture. With
    // 100, 50 and a 200x80 element, the region runs from (100, 50) to (300, 130).
    DrawPictureRegion(image, e.maxValue, e.minValue, e.maxValue + image.width(), e.minValue + image.height(), path,
                      e.backColor);
    OpaqueBlit(page, image, Rect());
}

void ElementPainter::Animation()
{
    if (!context.animations)
        return;
    // The folder name is the icon name cut to the table's key length. No match ends the loop, so
    // each matching package with a readable first frame draws over the ones before it.
    const QString key = e.iconName.left(CTable::kKeyLength);
    for (const auto& package : context.animations->packages) {
        if (!CTable::SameKey(package->name, e.iconName) || package->frames.isEmpty())
            continue;
        const QString frame = package->frames.first();
        if (!IsSinglePathComponent(key) || !IsSinglePathComponent(frame))
            continue;
        const QString path = context.animationsFolder + key + u'/' + frame;
        if (!QFileInfo(path).isFile())
            continue;
        switch (DrawPictureFile(image, path, 0)) {
        case PreviewResult::Drawn: Blit(Rect(), e.backColor); break;
        case PreviewResult::NotBuilt: LabelBox(); break;
        case PreviewResult::Missing: break;
        }
    }
}

void ElementPainter::StaticIcon()
{
    DrawIcon(context, image, IconId(context, e.iconName));
    RestoringBlit(Rect());
}

void ElementPainter::IndexedIcon()
{
    // The value is clamped to [min, max(min, max)], so an inverted range collapses to the minimum.
    // With min 0, max 9 and text "12", the value is 9, and the text is rewritten to match.
    e.previewValue = ClampedInt(std::clamp<qint64>(TextInteger(e.text), e.minValue, std::max(e.minValue, e.maxValue)));
    e.text = QString::number(e.previewValue);
    const qint64 first = IconId(context, e.iconName);
    // Icons are consecutive from the named one. With the first icon id 20, min 0 and value 3, id
    // 23 is drawn. A missing first icon keeps -1, which draws nothing.
    const qint64 id = first < 0 ? -1 : first - e.minValue + e.previewValue;
    DrawIcon(context, image, id);
    RestoringBlit(RectOfSize(IconSizeById(context, id)));
}

void ElementPainter::BitIcon()
{
    e.previewValue = ClampedInt(TextInteger(e.text));
    // Value 0 draws the second icon and value 1 the first; any other value asks for id 0.
    const qint64 id = e.previewValue == 0   ? IconId(context, e.iconName2)
                      : e.previewValue == 1 ? IconId(context, e.iconName)
                                            : 0;
    DrawIcon(context, image, id);
    RestoringBlit(RectOfSize(IconSizeById(context, id)));
}

void ElementPainter::DecimalIcon()
{
    // Without an icon table the back-colour fill is still put on the page over the clean
    // background.
    if (context.icons) {
        TableIconDrawer drawer(*context.icons, context.iconsFolder);
        DrawDecimalIcons(e, image, e.align, drawer);
    }
    RestoringBlit(Rect());
}

void ElementPainter::ProgressBar()
{
    const qint64 value = TextInteger(e.text);
    e.previewValue = ClampedInt(value);
    // With min 0, max 100 and text "150", the preview shows 100 and the text becomes "100".
    // In-range values keep their text.
    if (value < e.minValue || value > e.maxValue) {
        e.previewValue = e.maxValue;
        e.text = QString::number(e.previewValue);
    }
    // The element image starts as a copy of the page under the element, not the back-colour fill,
    // so the bar is drawn over what is already there.
    OpaqueBlit(image, page.copy(Rect()), image.rect());
    DrawProgressBarRecord record;
    record.maximum = e.maxValue;
    record.minimum = e.minValue;
    record.value = e.previewValue;
    record.stepWidth = e.param1;
    record.gapWidth = e.param2;
    record.mode = e.mode;
    record.color1 = e.barColor1;
    record.color2 = e.barColor2;
    record.gapColor = e.gapColor;
    record.pageColor = context.pageColor;
    record.elementRect = e.pageRect;
    record.pageBackgroundPath = context.pageBackgroundPath;
    record.iconPath = IconPicturePath(context, e.iconName);
    switch (DrawProgressBarPreview(image, image.rect(), record)) {
    // The gap colour doubles as the key, so gaps drop out in transparent mode.
    case PreviewResult::Drawn: Blit(Rect(), e.gapColor); break;
    case PreviewResult::NotBuilt: LabelBox(); break;
    case PreviewResult::Missing: break;
    }
}

void ElementPainter::QrCode()
{
    // param1 is the module count: 45 gives version 7 with a byte limit of 154.
    const QrVersion version = QrVersionOfModules(e.param1);
    const QByteArray bytes = QrPreviewBytes(e.text, version.byteLimit);
    // The QR preview is drawn straight onto the page, not through the element image: white first,
    // then the dark modules in black.
    QPainter(&page).fillRect(Rect(), Qt::white);
    // QRcode_free releases the symbol on every return path.
    const std::unique_ptr<QRcode, void (*)(QRcode*)> symbol(
        QRcode_encodeString(bytes.constData(), version.version, QR_ECLEVEL_L, QR_MODE_8, 1), QRcode_free);
    if (!symbol)
        return;
    // e.mode is passed as the number of pixels per module.
    const std::optional<OneBitBitmap> bitmap = QrToBitmap(symbol->width, symbol->data, e.mode);
    if (!bitmap)
        return;
    // The picture from the element's top-left corner, cut to the element and the page.
    const QRect area = Rect()
                           .intersected(QRect(e.pageRect.left, e.pageRect.top, bitmap->width, bitmap->height))
                           .intersected(page.rect());
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (!bitmap->IsWhite(x - e.pageRect.left, y - e.pageRect.top))
                page.setPixel(x, y, qRgb(0, 0, 0));
}

void ElementPainter::Tachometer()
{
    // The 64-bit bounds clamp the value, and the inverted-range case collapses to the minimum as
    // with indexed icons. With min 0, max 270 and text "90", the sweep is 90.
    const qint64 value = std::clamp<qint64>(TextInteger(e.text), e.minValue64, std::max(e.minValue64, e.maxValue64));
    e.previewValue = ClampedInt(value);
    e.text = QString::number(value);
    // The sweep is computed unsigned, so even a minimum near the lowest 64-bit value cannot
    // overflow.
    const quint64 sweep = quint64(value) - quint64(e.minValue64); // value >= minimum: exact, no overflow
    if (sweep <= quint64(kMaxSweepIndex)) {
        TachometerSweepInfo record;
        record.mode = e.reportMode;
        // spacing 0 selects anticlockwise; any other value selects clockwise.
        record.direction = e.spacing == 0 ? TachometerSweepInfo::kAnticlockwise : TachometerSweepInfo::kClockwise;
        record.startAngle = quint16(e.minValue);
        record.endAngle = quint16(e.maxValue);
        // The step count keeps only the low 16 bits of the range.
        record.stepCount = quint16(quint64(e.maxValue64) - quint64(e.minValue64));
        record.transparentMode = TachometerTransparentMode(e.format);
        record.pointerKeyColor = e.foreColor;
        record.frameWidth = image.width();
        record.frameHeight = image.height();
        record.centreX = e.param1;
        record.centreY = e.param2;
        record.elementRect = e.pageRect;
        record.pageColor = context.pageColor;
        record.pageBackgroundPath = context.pageBackgroundPath;
        record.dialKeyColor = e.backColor;
        const PreviewResult result = DrawTachometerDial(image, record, int(sweep), IconPicturePath(context, e.iconName),
                                                        IconPicturePath(context, e.iconName2));
        // NotBuilt shows the label box and skips the centre mark. Drawn and Missing both go on to
        // mark the centre and put the image on the page.
        if (result == PreviewResult::NotBuilt) {
            LabelBox();
            return;
        }
    }
    // The rotation centre: a plus in the inverse of the colour under it.
    const QPoint centre(e.param1, e.param2);
    if (image.rect().contains(centre)) {
        // The centre is in element-local coordinates. Arm points that fall off the image are
        // skipped, so a centre at the image's edge gives a partial plus.
        const QRgb mark = image.pixel(centre) ^ 0xFFFFFF;
        for (int d = -kCentreMarkArm; d <= kCentreMarkArm; ++d) {
            for (const QPoint p : {centre + QPoint(d, 0), centre + QPoint(0, d)})
                if (image.rect().contains(p))
                    image.setPixel(p, mark);
        }
    }
    RestoringBlit(Rect());
}

} // namespace

QRgb ToQRgb(quint32 bgr)
{
    // The low byte is red: 0x0000FF gives pure red. Bits above 23 are ignored.
    return qRgb(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
}

quint32 ToBgr(QRgb rgb)
{
    // The inverse of ToQRgb; alpha is dropped.
    return quint32(qRed(rgb)) | (quint32(qGreen(rgb)) << 8) | (quint32(qBlue(rgb)) << 16);
}

QImage MakeCleanBackground(const DrawingContext& context)
{
    // The image is at least 1x1, so a zero screen size still yields a usable image.
    QImage image(std::max(context.screenWidth, 1), std::max(context.screenHeight, 1), QImage::Format_RGB32);
    image.fill(ToQRgb(context.pageColor));
    if (!context.pageBackgroundPath.isEmpty() && QFileInfo(context.pageBackgroundPath).isFile()) {
        const QImage picture(context.pageBackgroundPath);
        if (!picture.isNull()) {
            QPainter painter(&image);
            // With Source composition the picture's pixels replace the colour outright. A picture
            // larger than the screen is clipped.
            painter.setCompositionMode(QPainter::CompositionMode_Source);
            painter.drawImage(0, 0, picture);
        }
    }
    return image;
}

bool IsDrawableRect(const PixelRect& rect, int screenWidth, int screenHeight)
{
    // Sizes are computed in 64 bits so extreme coordinates cannot overflow. Left 10 with right 10
    // gives width 0, which cannot be drawn.
    const qint64 width = qint64(rect.right) - rect.left;
    const qint64 height = qint64(rect.bottom) - rect.top;
    return width > 0 && height > 0 && width <= screenWidth && height <= screenHeight;
}

int DrawElement(CPageElement& element, QImage& pageImage, const QImage& clean, const DrawingContext& context,
                CFontSimulator* simulator)
{
    if (pageImage.isNull() || !IsDrawableRect(element.pageRect, context.screenWidth, context.screenHeight))
        return 0;
    // The masks are stored back in the element, so later key comparisons and fills ignore the top
    // byte.
    element.backColor &= 0xFFFFFF;
    element.foreColor &= 0xFFFFFF;
    element.gapColor &= 0xFFFFFF;
    ElementPainter(element, pageImage, clean, context, simulator).Draw();
    // The frame is drawn after the element so that it lies on top.
    if (element.selected)
        DrawSelectionFrame(pageImage, element.pageRect);
    return 1;
}

QString IconPicturePath(const DrawingContext& context, const QString& iconName)
{
    const CUnit* icon = context.icons ? context.icons->FindByName(iconName) : nullptr;
    if (!icon || !IsSinglePathComponent(icon->fileName))
        return {};
    return PathInFolder(context.iconsFolder, icon->fileName + QStringLiteral(".bmp"));
}

bool FitToPictureForDrawing(CPageElement& element, const PageProject& project, float zoom)
{
    using namespace ElementKind;
    switch (element.kind) {
    case kStaticIcon:
    case kTachometer:
        // Other kinds need no fitting and always count as fitted.
        return element.RefitToIcon(project, zoom) == 1;
    case kDecimalIcon:
        return element.FitToIconHeight(project, zoom) == 1;
    default:
        return true;
    }
}

void DrawLabelBox(const CPageElement& element, QImage& pageImage)
{
    QImage box(element.pageRect.Width(), element.pageRect.Height(), QImage::Format_RGB32);
    // The outline colour fills the box. The text is drawn with an opaque white background behind
    // the glyphs so that it stays readable after blending.
    box.fill(ToQRgb(element.outlineColor));
    {
        QPainter painter(&box);
        QFont font(QStringLiteral("Arial"));
        font.setPixelSize(kLabelFontHeight);
        font.setWeight(QFont::Normal);
        font.setStyleHint(QFont::SansSerif);
        painter.setFont(font);
        painter.setBackgroundMode(Qt::OpaqueMode);
        painter.setBackground(Qt::white);
        painter.setPen(Qt::black);
        painter.drawText(box.rect(), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                         element.label.isEmpty() ? element.text : element.label);
    }
    AlphaBlend(pageImage, box, ToQRect(element.pageRect), kLabelBoxAlpha);
}

void DrawSelectionFrame(QImage& pageImage, const PixelRect& pageRect)
{
    // The frame sits one pixel inside the element. A 1-pixel pen draws a rectangle one pixel wider
    // and taller than its QRect, hence the shrink on the next drawRect.
    const QRect frame = ToQRect(pageRect).adjusted(1, 1, -1, -1);
    if (frame.width() <= 0 || frame.height() <= 0)
        return;
    QPainter painter(&pageImage);
    painter.setPen(QColor::fromRgb(kSelectionFrameColor));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(frame.adjusted(0, 0, -1, -1));
    // Handles at the corners and the middles of the sides, outside the frame.
    const int s = kHandleSize;
    // For a frame with left 11 and right 48, the handle columns start at 6, 27 and 49. The middle
    // cell of the 3 by 3 grid is skipped, leaving eight handles.
    const int xs[] = {frame.left() - s, frame.center().x() - s / 2, frame.right() + 1};
    const int ys[] = {frame.top() - s, frame.center().y() - s / 2, frame.bottom() + 1};
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column)
            if (row != 1 || column != 1)
                painter.fillRect(QRect(xs[column], ys[row], s, s), QColor::fromRgb(kSelectionFrameColor));
}

// ---- QR Code ----

QrVersion QrVersionOfModules(int modules)
{
    struct Entry {
        int version;
        int limit;
    };
    static constexpr Entry kLimits[] = {{3, 53}, {5, 106}, {7, 154}, {14, 458}, {23, 1091}};
    // Integer division maps several counts to one version: 45 and 46 both give 7. Counts 29, 37,
    // 73 and 109 give 3, 5, 14 and 23.
    const int version = (modules - 17) / 4;
    for (const Entry& entry : kLimits)
        if (entry.version == version)
            return {entry.version, entry.limit};
    return {};
}

QByteArray QrPreviewBytes(const QString& text, int byteLimit)
{
    const QByteArray bytes = CodePage::FromUnicode(text);
    // Text whose length plus one fits the limit is returned whole.
    if (bytes.size() + 1 <= byteLimit)
        return bytes;
    // Cut at the limit, never inside a double-byte character.
    qsizetype end = 0;
    while (end < bytes.size()) {
        // A byte of 0x81 or more that has a following byte starts a two-byte character. With limit
        // 5 and bytes "ab" followed by two such characters (6 bytes), the cut is after 4 bytes.
        const qsizetype step = quint8(bytes[end]) >= 0x81 && end + 1 < bytes.size() ? 2 : 1;
        if (end + step > byteLimit)
            break;
        end += step;
    }
    return bytes.left(end);
}

bool OneBitBitmap::IsWhite(int x, int y) const
{
    // With x 10, y 2 and 4 bytes per row, the pixel is bit 5 of byte 9.
    const qsizetype index = qsizetype(y) * bytesPerRow + x / 8;
    return (quint8(bits[index]) >> (7 - x % 8)) & 1;
}

std::optional<OneBitBitmap> QrToBitmap(int width, const unsigned char* modules, int scale)
{
    // The side is checked in 64 bits before any allocation, so a huge width times scale is
    // rejected, not wrapped.
    if (!modules || width <= 0 || scale <= 0 || qint64(width + 2) * scale > kMaxQrSide)
        return std::nullopt;
    OneBitBitmap bitmap;
    // The border is one module on each side: width 29 at scale 2 gives a 62-pixel side and 8 bytes
    // per row.
    bitmap.width = bitmap.height = (width + 2) * scale;
    bitmap.bytesPerRow = (bitmap.width + 31) / 32 * 4;
    // The bitmap starts all white. Each dark module clears its scale x scale block, shifted one
    // module in for the border.
    bitmap.bits = QByteArray(qsizetype(bitmap.bytesPerRow) * bitmap.height, char(0xFF));
    for (int row = 0; row < width; ++row) {
        for (int column = 0; column < width; ++column) {
            if (!(modules[qsizetype(row) * width + column] & 1))
                continue;
            for (int dy = 0; dy < scale; ++dy) {
                const int y = (row + 1) * scale + dy;
                for (int dx = 0; dx < scale; ++dx) {
                    const int x = (column + 1) * scale + dx;
                    bitmap.bits[qsizetype(y) * bitmap.bytesPerRow + x / 8] &= char(~(0x80 >> (x % 8)));
                }
            }
        }
    }
    return bitmap;
}

// ---- text line ----

int FontCellHeight(const CFontLibrary* library, const QString& fontName)
{
    // Font slots are searched before system fonts, and the first exact name match wins. A null
    // library or an empty name gives the default height.
    if (library && !fontName.isEmpty()) {
        for (const auto* list : {&library->Slots(), &library->SystemFonts()})
            for (const FontLibraryInfo& font : *list)
                if (font.fontName == fontName)
                    return font.cellHeight;
    }
    return kDefaultCellHeight;
}

PixelRect GetTextLineRect(const CPageElement& element, int cellHeight, float zoom, int screenHeight)
{
    using namespace ElementKind;
    const int kind = element.kind;
    // The range test depends on the ElementKind order from kStringVariable to kRealTimeClock.
    const bool textLine = (kind >= kStringVariable && kind <= kRealTimeClock) || kind == kPopupTitle ||
                          kind == kPopupWindow || kind == kTimer;
    PixelRect r = element.screenRect;
    if (!textLine)
        return r;
    // Cell height 16 at zoom 1.5 gives a 24-pixel line.
    r.bottom = r.top + int(float(cellHeight) * zoom);
    const int zoomedHeight = int(float(screenHeight) * zoom);
    // The line is moved up, keeping its height, when it would pass the zoomed screen. Screen
    // height 272 at zoom 1.5 gives 408, so top 400 and bottom 424 become 384 and 408.
    if (r.bottom > zoomedHeight) {
        r.top -= r.bottom - zoomedHeight;
        r.bottom = zoomedHeight;
    }
    return r;
}
