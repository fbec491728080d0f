/*
 * Generates the frames of a dial-and-pointer gauge. Prepare loads the dial and pointer BMPs as
 * 32-bit images and re-centres the pointer so its rotation point sits in the middle of a square
 * canvas. It then builds either the list of pointer angles or, in angle-open mode, the list of
 * sectors, and caches the window position and per-pixel angles that all frames share. RenderFrame
 * starts each frame from the dial and lays over it either the pointer turned by bilinear rotation
 * or the canvas masked to that frame's sector. WriteFrames converts each frame to module words,
 * lets a callback patch them and writes one icon file per id. FrameCount and RenderFrame read the
 * members that Prepare fills.
 */
#include "pictures/TachometerMaker.h"

#include <QImage>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <cstring>

#include "pictures/Rgb565Image.h"
#include "platform/AtomicFile.h"

namespace {

// At most 360 list entries are built, whatever stepCount asks for.
constexpr int kMaxListLength = 360;
constexpr int kMaxPreviewIndex = 359;
constexpr double kPi = 3.1415926; // the radian table's constant
constexpr int kFixedShift = 16;
// This fourth byte marks rotation neighbours that lie inside the source.
constexpr std::uint32_t kOpaque = 0xFF000000u;
// These are the fourth-byte values written into the sector mask; the masked blend takes only
// pixels whose fourth byte is 0.
constexpr std::uint8_t kInsideSector = 0;
constexpr std::uint8_t kOutsideSector = 0xFF;

std::uint32_t LoadPixel(const std::uint8_t* at)
{
    std::uint32_t value;
    // memcpy reads four bytes at any alignment, in native byte order.
    std::memcpy(&value, at, 4);
    return value;
}

void StorePixel(std::uint8_t* at, std::uint32_t value)
{
    std::memcpy(at, &value, 4);
}

// The colour word 0x00BBGGRR as a pixel's four bytes (blue first) with the fourth byte given.
std::uint32_t PixelOfColor(quint32 color, std::uint32_t fourth)
{
    const std::uint32_t r = color & 0xFF, g = (color >> 8) & 0xFF, b = (color >> 16) & 0xFF;
    // For example, red 0x12, green 0x34 and blue 0x56 with a fourth byte of 0xFF give 0xFF123456,
    // which is stored little-endian as the bytes 56 34 12 FF.
    return b | (g << 8) | (r << 16) | (fourth << 24);
}

void FillBgra32(Bgra32Image& image, std::uint32_t pixel)
{
    for (std::size_t i = 0; i < image.data.size(); i += 4)
        StorePixel(image.data.data() + i, pixel);
}

// The bilinear mix of four pixels with 8-bit weights summing to 256, two channels per step.
std::uint32_t MixPixels(std::uint32_t p00, std::uint32_t p10, std::uint32_t p01, std::uint32_t p11,
                        std::uint32_t w00, std::uint32_t w10, std::uint32_t w01, std::uint32_t w11)
{
    constexpr std::uint32_t kLow = 0x00FF00FF;
    // The first and third bytes sit in the low 8 bits of each 16-bit half. Weights summing to 256
    // keep each sum within its half, and the shift by 8 divides by 256.
    const std::uint32_t rb = ((p00 & kLow) * w00 + (p10 & kLow) * w10 + (p01 & kLow) * w01 + (p11 & kLow) * w11) >> 8;
    // Green and the fourth byte are shifted down before weighting and are not shifted back, since
    // the factor of 256 already returns each result to bits 8-15 and 24-31.
    const std::uint32_t ga = ((p00 >> 8) & kLow) * w00 + ((p10 >> 8) & kLow) * w10 + ((p01 >> 8) & kLow) * w01
        + ((p11 >> 8) & kLow) * w11;
    return (rb & kLow) | (ga & ~kLow);
}

// The mixed sample laid over the destination by its own fourth byte.
std::uint32_t OverDestination(std::uint32_t sample, std::uint32_t destination)
{
    const std::uint32_t a = sample >> 24;
    std::uint32_t result = destination & 0xFF000000u;
    for (int shift : {0, 8, 16}) {
        const std::uint32_t s = (sample >> shift) & 0xFF, d = (destination >> shift) & 0xFF;
        // Each channel is weighted by the sample's fourth byte out of 256, and the destination
        // keeps its own fourth byte; for example, s 200, d 100 and a 128 give (25600 + 12700) /
        // 256 = 149.
        result |= (((s * a + d * (255 - a)) / 256) & 0xFF) << shift;
    }
    return result;
}

// One axis of the centred canvas: the side that puts the rotation centre in its middle.
int CanvasSide(int size, int centre)
{
    // For example, size 100 with centre 30 gives (100 - 30) * 2 - 1 = 139, centre 80 gives 161,
    // and centre 50 keeps 100.
    if (centre < size / 2)
        return (size - centre) * 2 - 1;
    if (centre > size / 2)
        return centre * 2 + 1;
    return size;
}

bool SameColour(const std::uint8_t* p, std::uint8_t b, std::uint8_t g, std::uint8_t r)
{
    return p[0] == b && p[1] == g && p[2] == r;
}

std::uint8_t LowerNonZero(std::uint8_t channel)
{
    // In normal mode, the key colour with each nonzero channel lowered by one is skipped as well.
    return channel ? std::uint8_t(channel - 1) : channel;
}

} // namespace

int TachometerTransparentMode(const QString& format)
{
    // Any other string, including an empty one, gives normal mode.
    if (format == QLatin1String("Darken"))
        return TachometerSweepInfo::kDarken;
    if (format == QLatin1String("Lighten"))
        return TachometerSweepInfo::kLighten;
    return TachometerSweepInfo::kNormal;
}

CTachometerMaker::CTachometerMaker()
{
    // The table is indexed by whole degrees in RotateBilinear.
    for (std::size_t i = 0; i < m_radians.size(); ++i)
        m_radians[i] = double(i) * kPi / 180.0;
}

// ---- angle lists ----

void CTachometerMaker::BuildSweepAngles(TachometerSweepInfo& info)
{
    info.angles.clear();
    double start = info.startAngle, end = info.endAngle;
    const int n = info.stepCount;
    // Anticlockwise with equal ends gives one angle and step 0, even when stepCount is 0.
    if (info.direction == TachometerSweepInfo::kAnticlockwise && start == end) {
        info.step = 0;
        info.angles.push_back(std::fmod(start, 360.0));
        return;
    }
    if (n == 0) {
        info.step = 0;
        return;
    }
    const bool clockwise = info.direction != TachometerSweepInfo::kAnticlockwise;
    // Sweeps that cross 0 are unwrapped and then wrapped back by fmod. For example, clockwise 300
    // to 60 with n = 4 becomes 300 to 420 with step 30, giving 300, 330, 0, 30 and 60.
    if (clockwise && start > end)
        end += 360;
    if (!clockwise && start < end)
        start += 360;
    info.step = std::abs(end - start) / n;
    // The last step lands on the end angle itself, with no near-duplicate from rounding.
    for (int i = 0; i < kMaxListLength; ++i) {
        // n steps give n + 1 angles; with n of 360 or more, the list stops at 360 entries before
        // reaching the end angle.
        if (i >= n) {
            info.angles.push_back(std::fmod(end, 360.0));
            return;
        }
        const double a = clockwise ? start + i * info.step : start - i * info.step;
        info.angles.push_back(std::fmod(a, 360.0));
    }
}

void CTachometerMaker::BuildSectorAngles(TachometerSweepInfo& info)
{
    info.sectors.clear();
    const double start = info.startAngle, end = info.endAngle;
    const int n = info.stepCount;
    const bool clockwise = info.direction != TachometerSweepInfo::kAnticlockwise;
    if (!clockwise && start == end) {
        info.step = 0;
        info.sectors.push_back({start, start});
        return;
    }
    if (n == 0) {
        info.step = 0;
        return;
    }
    if (clockwise) {
        // Each clockwise sector pairs the swept-to angle with the start angle, one step further
        // each time. For example, start 300, end 60 and n = 4 give (330, 300), (0, 300), (30, 300)
        // and (60, 300).
        const double far = end < start ? end + 360 : end;
        info.step = (far - start) / n;
        for (int j = 1; j < kMaxListLength; ++j) {
            if (j >= n) {
                info.sectors.push_back({end, start});
                return;
            }
            info.sectors.push_back({std::fmod(start + j * info.step, 360.0), start});
        }
        return;
    }
    // Anticlockwise, the start is unwrapped above the end, and each sector pairs the start with
    // the angle swept down to.
    const double from = start < end ? start + 360 : start;
    info.step = (from - end) / n;
    for (int j = 1; j < kMaxListLength; ++j) {
        if (j >= n) {
            info.sectors.push_back({start, end});
            return;
        }
        info.sectors.push_back({start, std::fmod(from - j * info.step, 360.0)});
    }
}

// ---- picture steps ----

Bgra32Image CTachometerMaker::CenterOnRotationPoint(const Bgra32Image& pointer, int centreX, int centreY,
                                                    quint32 keyColor)
{
    const int w = pointer.width, h = pointer.height;
    if (pointer.IsNull())
        return {};
    // A pointer whose rotation point is already at its middle is used as it is.
    if (centreX == w / 2 && centreY == h / 2)
        return pointer;
    const int side = std::max(CanvasSide(w, centreX), CanvasSide(h, centreY));
    Bgra32Image canvas = MakeBgra32Image(side, side);
    // Canvas pixels that the pointer does not cover hold the pointer key colour with a fourth byte
    // of 0xFF.
    FillBgra32(canvas, PixelOfColor(keyColor, 0xFF));
    // Pointer stored row r shows screen row h - 1 - r; screen row centreY lands on the centre.
    const int columnOffset = side / 2 - centreX;
    // For example, a 40 x 40 pointer centred at (20, 10) gets side 59, columnOffset 29 - 20 = 9
    // and rowOffset 29 + 10 - 39 = 0.
    const int rowOffset = side / 2 + centreY - (h - 1);
    // Only the columns that land on the canvas are copied, so each row is a single memcpy.
    const int x0 = std::max(0, -columnOffset), x1 = std::min(w, side - columnOffset);
    if (x0 >= x1)
        return canvas;
    for (int row = 0; row < h; ++row) {
        const int canvasRow = row + rowOffset;
        if (canvasRow < 0 || canvasRow >= side)
            continue;
        std::memcpy(canvas.Pixel(x0 + columnOffset, canvasRow), pointer.Pixel(x0, row), std::size_t(x1 - x0) * 4);
    }
    return canvas;
}

void CTachometerMaker::RotateBilinear(Bgra32Image& window, int windowColumn, int windowRow, const Bgra32Image& source,
                                      double angle) const
{
    if (window.IsNull() || source.IsNull())
        return;
    // The angle is cut to whole degrees; outside -360 to 360 the pointer is not turned.
    const int degrees = int(angle); // whole degrees, toward zero
    double radians = 0;
    if (degrees >= 0 && degrees <= 360)
        radians = m_radians[std::size_t(degrees)];
    else if (degrees < 0 && degrees >= -360)
        radians = -m_radians[std::size_t(-degrees)];
    // Cosine and sine are held in 16.16 fixed point; for example, 90 degrees gives a cosine that
    // rounds to 0 and a sine of 65536.
    const qint64 cosFixed = std::llround(std::cos(radians) * (1 << kFixedShift));
    const qint64 sinFixed = std::llround(std::sin(radians) * (1 << kFixedShift));
    const int sw = source.width, sh = source.height;
    const int cx = sw / 2, cy = sh / 2;

    for (int wy = 0; wy < window.height; ++wy) {
        const qint64 dy = qint64(windowRow + wy) - cy;
        const qint64 dx0 = qint64(windowColumn) - cx;
        // This is an inverse mapping: each window row's first pixel is mapped back into source
        // coordinates around the source's centre, and each step to the right adds (cos, sin).
        qint64 sx = (qint64(cx) << kFixedShift) + dx0 * cosFixed - dy * sinFixed;
        qint64 sy = (qint64(cy) << kFixedShift) + dx0 * sinFixed + dy * cosFixed;
        std::uint8_t* out = window.Pixel(0, wy);
        for (int wx = 0; wx < window.width; ++wx, sx += cosFixed, sy += sinFixed, out += 4) {
            const qint64 ix = sx >> kFixedShift, iy = sy >> kFixedShift;
            if (ix < -1 || iy < -1 || ix >= sw || iy >= sh)
                continue; // the whole neighbourhood lies outside the source
            // fx and fy are the top 8 fraction bits, and w00 is derived so that the four weights
            // always sum to 256.
            const std::uint32_t fx = std::uint32_t((sx >> 8) & 0xFF), fy = std::uint32_t((sy >> 8) & 0xFF);
            const std::uint32_t w11 = fx * fy / 256, w10 = fx - w11, w01 = fy - w11, w00 = 256 - w10 - w01 - w11;
            const int x0 = int(ix), y0 = int(iy);
            // When all four neighbours are inside, the plain mix replaces the window pixel, fourth
            // byte included.
            if (x0 >= 0 && y0 >= 0 && x0 + 1 < sw && y0 + 1 < sh) {
                const std::uint8_t* p = source.Pixel(x0, y0);
                const std::uint8_t* q = source.Pixel(x0, y0 + 1);
                StorePixel(out, MixPixels(LoadPixel(p), LoadPixel(p + 4), LoadPixel(q), LoadPixel(q + 4), w00, w10,
                                          w01, w11));
                continue;
            }
            // The turned picture's edge: neighbours outside take the nearest edge pixel, clear.
            auto neighbour = [&](int x, int y) {
                const bool inside = x >= 0 && y >= 0 && x < sw && y < sh;
                const std::uint32_t p = LoadPixel(source.Pixel(std::clamp(x, 0, sw - 1), std::clamp(y, 0, sh - 1)));
                return (p & 0x00FFFFFFu) | (inside ? kOpaque : 0u);
            };
            const std::uint32_t sample = MixPixels(neighbour(x0, y0), neighbour(x0 + 1, y0), neighbour(x0, y0 + 1),
                                                   neighbour(x0 + 1, y0 + 1), w00, w10, w01, w11);
            // Edge samples are blended over what the window already holds, by how much of the mix
            // came from inside the source.
            StorePixel(out, OverDestination(sample, LoadPixel(out)));
        }
    }
}

void CTachometerMaker::BlendLayerBgra32(Bgra32Image& picture, const Bgra32Image& layer, quint32 keyColor, int mode,
                                        bool maskedOnly)
{
    // A layer of another size, or an empty picture, leaves the picture unchanged.
    if (picture.width != layer.width || picture.height != layer.height || picture.IsNull())
        return;
    // The key colour is 0x00BBGGRR, so its third byte is compared with byte 0 of a pixel.
    const std::uint8_t kb = std::uint8_t(keyColor >> 16), kg = std::uint8_t(keyColor >> 8), kr = std::uint8_t(keyColor);
    const std::uint8_t nb = LowerNonZero(kb), ng = LowerNonZero(kg), nr = LowerNonZero(kr);
    for (std::size_t i = 0; i < picture.data.size(); i += 4) {
        const std::uint8_t* l = layer.data.data() + i;
        std::uint8_t* p = picture.data.data() + i;
        // In masked mode, only pixels whose fourth byte is 0, meaning inside the sector, are
        // blended.
        if (maskedOnly && l[3] != 0)
            continue;
        switch (mode) {
        case TachometerSweepInfo::kLighten:
            // Lighten and darken work on all four bytes channel by channel and do not look at the
            // key colour.
            for (int c = 0; c < 4; ++c)
                p[c] = std::max(p[c], l[c]);
            break;
        case TachometerSweepInfo::kDarken:
            for (int c = 0; c < 4; ++c)
                p[c] = std::min(p[c], l[c]);
            break;
        default:
            // Normal mode copies every layer pixel that is neither the key colour nor the lowered
            // key colour.
            if (!SameColour(l, kb, kg, kr) && !SameColour(l, nb, ng, nr))
                std::memcpy(p, l, 4);
            break;
        }
    }
}

int CTachometerMaker::PolarAngle(double dx, double dy)
{
    const double radius = std::hypot(dx, dy);
    if (radius == 0)
        return 0;
    // The angle is measured from the +y axis toward +x, with dx < 0 mirrored. For example, (1, 0)
    // gives 90, (0, -1) gives 180, and (-1, 0) gives 270.
    double degrees = std::acos(std::clamp(dy / radius, -1.0, 1.0)) * 180.0 / std::numbers::pi;
    if (dx < 0)
        degrees = 360.0 - degrees;
    // The result is rounded to whole degrees, so 359.6 wraps to 0.
    const int whole = int(degrees + 0.5);
    return whole >= 360 ? whole - 360 : whole;
}

std::vector<std::uint16_t> CTachometerMaker::Bgra32ToModulePixels(const Bgra32Image& image)
{
    std::vector<std::uint16_t> words(std::size_t(image.width) * image.height);
    std::uint16_t* out = words.data();
    // Rows are read from the last stored row upward, in line with the flip noted in
    // CenterOnRotationPoint.
    for (int row = image.height - 1; row >= 0; --row) {
        const std::uint8_t* p = image.Pixel(0, row);
        for (int x = 0; x < image.width; ++x, p += 4)
            *out++ = ColorToPixelWord(std::uint32_t(p[2]) | (std::uint32_t(p[1]) << 8) | (std::uint32_t(p[0]) << 16));
    }
    return words;
}

bool CTachometerMaker::WriteFrameFile(const QString& folder, int id, int width, int height,
                                      const std::vector<std::uint16_t>& words)
{
    constexpr int kHeaderSize = 6;
    QByteArray bytes(kHeaderSize + qsizetype(words.size()) * 2, Qt::Uninitialized);
    auto* out = reinterpret_cast<std::uint8_t*>(bytes.data());
    *out++ = std::uint8_t(width >> 8);
    *out++ = std::uint8_t(width & 0xFF);
    *out++ = std::uint8_t(height >> 8);
    *out++ = std::uint8_t(height & 0xFF);
    *out++ = 0;
    *out++ = 1; // one frame
    for (std::uint16_t word : words) {
        *out++ = std::uint8_t(word & 0xFF);
        *out++ = std::uint8_t(word >> 8);
    }
    // The name is DI followed by the id padded to four digits. It is appended to the folder with
    // no separator, so the folder must end in one.
    const QString name = QStringLiteral("DI%1.bin").arg(id, 4, 10, QLatin1Char('0'));
    return WriteRegenerableFile(folder + name, bytes);
}

// ---- generation ----

bool CTachometerMaker::Prepare(TachometerSweepInfo& info, const QString& dialPath, const QString& pointerPath)
{
    Bgra32Image pointer;
    if (dialPath.isEmpty() || pointerPath.isEmpty() || !LoadBmpAsBgra32(dialPath, m_dial)
        || !LoadBmpAsBgra32(pointerPath, pointer))
        return false;
    // The frame size is recorded before the size check, so the caller's info holds it even when
    // the dial does not match.
    info.frameWidth = pointer.width;
    info.frameHeight = pointer.height;
    if (m_dial.width != pointer.width || m_dial.height != pointer.height)
        return false;
    const auto centreTooFar = [](int centre) {
        return centre < -TachometerSweepInfo::kMaxCentre || centre > TachometerSweepInfo::kMaxCentre;
    };
    // Centres beyond kMaxCentre in either direction are refused, which bounds the canvas side.
    if (centreTooFar(info.centreX) || centreTooFar(info.centreY))
        return false;
    m_canvas = CenterOnRotationPoint(pointer, info.centreX, info.centreY, info.pointerKeyColor);
    if (info.mode == TachometerSweepInfo::kAngleOpenMode)
        BuildSectorAngles(info);
    else
        BuildSweepAngles(info);
    // FrameCount, RenderFrame and WriteFrames read m_info, so it takes the lists only after they
    // are built.
    m_info = info;
    if (FrameCount() == 0)
        return false;

    const int fw = info.frameWidth, fh = info.frameHeight;
    // For example, a 40 x 40 pointer centred at (20, 10) on a 59-pixel canvas gives window column
    // 29 - 20 = 9 and row 29 + 10 + 0 - 40 = -1.
    m_windowColumn = m_canvas.width / 2 - info.centreX;
    m_windowRow = m_canvas.height / 2 + info.centreY + fh % 2 - fh;
    if (info.mode != TachometerSweepInfo::kAngleOpenMode)
        return true;
    // The sector mask compares each window pixel's angle around the canvas centre; it is the
    // same for every frame.
    m_windowAngles.resize(std::size_t(fw) * fh);
    for (int wy = 0; wy < fh; ++wy)
        for (int wx = 0; wx < fw; ++wx)
            m_windowAngles[std::size_t(wy) * fw + wx] = std::int16_t(
                PolarAngle(m_windowColumn + wx - m_canvas.width / 2, m_windowRow + wy - m_canvas.height / 2));
    return true;
}

int CTachometerMaker::FrameCount() const
{
    if (m_info.mode == TachometerSweepInfo::kAngleOpenMode)
        return m_info.sectors.empty() ? 0 : int(m_info.sectors.size()) + 1;
    return int(m_info.angles.size());
}

void CTachometerMaker::RenderFrame(int index, Bgra32Image& frame)
{
    // Each frame starts as a full copy of the dial.
    frame = m_dial;
    Bgra32Image window = MakeBgra32Image(m_info.frameWidth, m_info.frameHeight);
    const std::uint32_t key = PixelOfColor(m_info.pointerKeyColor, 0xFF);
    if (m_info.mode != TachometerSweepInfo::kAngleOpenMode) {
        // Areas the turned pointer does not reach keep the key colour.
        FillBgra32(window, key);
        RotateBilinear(window, m_windowColumn, m_windowRow, m_canvas, m_info.angles[std::size_t(index)]);
        BlendLayerBgra32(frame, window, m_info.pointerKeyColor, m_info.transparentMode);
        return;
    }
    if (index == 0)
        return; // the dial alone
    const SectorAngles sector = m_info.sectors[std::size_t(index - 1)];
    for (int wy = 0; wy < window.height; ++wy) {
        const int row = m_windowRow + wy;
        for (int wx = 0; wx < window.width; ++wx) {
            const int column = m_windowColumn + wx;
            std::uint8_t* out = window.Pixel(wx, wy);
            const bool onCanvas = column >= 0 && row >= 0 && column < m_canvas.width && row < m_canvas.height;
            StorePixel(out, onCanvas ? LoadPixel(m_canvas.Pixel(column, row)) : key);
            const double angle = m_windowAngles[std::size_t(wy) * window.width + wx];
            // A sector with lower above upper wraps through 0; for example, lower 330 and upper 30
            // take the angles from 330 to 359 and from 0 to 30.
            const bool inside = sector.lower <= sector.upper ? sector.lower <= angle && angle <= sector.upper
                                                             : angle >= sector.lower || angle <= sector.upper;
            // The fourth byte is overwritten as the mask: 0 inside the sector and 0xFF outside.
            out[3] = inside ? kInsideSector : kOutsideSector;
        }
    }
    BlendLayerBgra32(frame, window, m_info.pointerKeyColor, m_info.transparentMode, true);
}

int CTachometerMaker::WriteFrames(const FrameIdSource& nextId, const FrameFinish& finish)
{
    int first = -1;
    Bgra32Image frame;
    for (int index = 0; index < FrameCount(); ++index) {
        RenderFrame(index, frame);
        std::vector<std::uint16_t> words = Bgra32ToModulePixels(frame);
        // The callback sees the words before they are written and may change them in place.
        if (finish)
            finish(words);
        const int id = nextId ? nextId() : -1;
        // A negative id or a failed write ends the run; frames already written stay, and the first
        // id is still returned.
        if (id < 0 || !WriteFrameFile(m_info.outputFolder, id, frame.width, frame.height, words))
            break;
        if (first < 0)
            first = id;
    }
    // Returns -1 when no frame was written.
    return first;
}

int CTachometerMaker::GenerateFrames(TachometerSweepInfo& info, const QString& dialPath, const QString& pointerPath,
                                     const FrameIdSource& nextId)
{
    if (!Prepare(info, dialPath, pointerPath))
        return -1;
    return WriteFrames(nextId, {});
}

int CTachometerMaker::GenerateFramesOnBackground(TachometerSweepInfo& info, const QString& dialPath,
                                                 const QString& pointerPath, const PixelRect& elementRect,
                                                 const Rgb565Image* background, quint32 pageColor,
                                                 quint32 dialKeyColor, const FrameIdSource& nextId)
{
    if (!Prepare(info, dialPath, pointerPath))
        return -1;
    const std::uint16_t keyWord = ColorToPixelWord(dialKeyColor);
    const std::uint16_t pageWord = ColorToPixelWord(pageColor);
    // The background is used only when its data holds width * height words.
    const bool withBackground = background && !background->IsNull()
        && background->data.size() >= std::size_t(background->width) * background->height * 2;
    const int width = info.frameWidth;
    return WriteFrames(nextId, [&](std::vector<std::uint16_t>& words) {
        for (std::size_t i = 0; i < words.size(); ++i) {
            if (words[i] != keyWord)
                continue;
            // Frame word i is at (i % width, i / width), top row first, offset onto the screen by
            // the element rectangle.
            const int x = elementRect.left + int(i % std::size_t(width));
            const int y = elementRect.top + int(i / std::size_t(width));
            if (withBackground && x >= 0 && y >= 0 && x < background->width && y < background->height) {
                const std::uint8_t* at = background->data.data() + (std::size_t(y) * background->width + x) * 2;
                // Key pixels take the background word at the same screen spot; off the background,
                // or without one, they take the page colour word.
                words[i] = std::uint16_t(at[0] | (at[1] << 8));
            } else {
                words[i] = pageWord;
            }
        }
    });
}

// ---- preview ----

int CTachometerMaker::DrawPreview(QImage* target, TachometerSweepInfo& info, int index, const QString& dialPath,
                                  const QString& pointerPath)
{
    // A preview index above 359 is refused, and Prepare runs on every call, reloading both
    // pictures.
    if (!target || index < 0 || index > kMaxPreviewIndex || !Prepare(info, dialPath, pointerPath))
        return -1;
    // An index past the last frame shows the last frame.
    index = std::min(index, FrameCount() - 1);
    Bgra32Image frame;
    RenderFrame(index, frame);
    if (info.previewTransparent) {
        Bgra32Image page, under;
        const PixelRect& r = info.elementRect;
        // The cropped page under the element is passed only when both the load and the crop
        // succeed; otherwise the call gets no picture and the page colour instead.
        if (LoadBmpAsBgra32(info.pageBackgroundPath, page)
            && CropBgra32ToScreen(page, under, r.left, r.top, r.left + frame.width, r.top + frame.height))
            ReplaceKeyColorBgra32(&under, frame, info.dialKeyColor, 0, 0);
        else
            ReplaceKeyColorBgra32(nullptr, frame, info.dialKeyColor, info.pageColor, 1);
    }
    // Returns the index that was drawn, which may be lower than the one asked for, or -1.
    return DrawBgra32Image(target, frame, info.previewX, info.previewY) ? index : -1;
}
