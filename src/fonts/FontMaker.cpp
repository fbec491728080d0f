/*
 * Turns codes of a character set into bitmap cells and module font files. CodeToUnicode maps a
 * code to a UTF-16 character through the selected code table for ASCII or code page 936 for GB2312
 * and GBK, with an optional traditional form. RasterizeGlyph renders that character from the glyph
 * source, PlaceInEmBox copies the bitmap into an em box, and PlaceInCell shifts the em box into
 * the fixed-size cell. MakeCell chains the three steps, and WriteFontFile repeats them for every
 * code of FileCodes, streaming the cells through an atomic writer. The glyph, em box and cell are
 * member buffers reused for each code, so one maker makes one cell at a time.
 */
#include "fonts/FontMaker.h"

#include "platform/AtomicFile.h"
#include "platform/CodePage.h"
#include "platform/IcuConverter.h"

#include <unicode/translit.h>
#include <unicode/unistr.h>

#include <algorithm>

namespace {

// Marks "no character": CodeToUnicode returns it, RasterizeGlyph refuses it and ShowsGlyph treats
// it as blank.
constexpr char16_t kNone = 0xFFFF;
// The first GB2312 code after the symbol rows.
constexpr std::uint16_t kFirstHanzi = 0xB0A1;
// Cells are gathered until a chunk holds at least 64 KiB before a write; with 16x32 cells of 64
// bytes, that is one write per 1024 cells.
constexpr qsizetype kWriteChunkSize = 0x10000;

char16_t SingleCharacter(const QString& text)
{
    // Empty text, or text of several UTF-16 units such as a surrogate pair, gives no character.
    if (text.size() != 1)
        return kNone;
    char16_t ch = text.at(0).unicode();
    // The converter's substitutes for bytes it cannot decode.
    return ch == 0xFFFD || ch == 0x001A ? kNone : ch;
}

// The character of a two-byte code in code page 936; none when the bytes are not one character.
char16_t DecodeCp936(std::uint16_t code)
{
    // The lead byte comes first: code 0xB0A1 gives the bytes B0 then A1.
    const char bytes[2] = {char(code >> 8), char(code & 0xFF)};
    return SingleCharacter(CodePage::ToUnicode(QByteArrayView(bytes, 2)));
}

bool EncodesInCp936(char16_t ch)
{
    const QString text(QChar{ch});
    // A character counts only when encoding and decoding give it back unchanged, so a character
    // the encoder substitutes fails.
    return CodePage::ToUnicode(CodePage::FromUnicode(text)) == text;
}

// Code page 950 and back; none when the character has no code in it.
char16_t RoundTripCp950(char16_t ch)
{
    // Each thread opens the converter once. The stop callbacks make an unmapped character an error
    // instead of a substitute, and a failed open leaves a null converter, so every later call on
    // that thread gives none.
    thread_local IcuConverterPtr converter = [] {
        UErrorCode status = U_ZERO_ERROR;
        IcuConverterPtr c(ucnv_open("windows-950-2000", &status));
        if (U_FAILURE(status))
            return IcuConverterPtr();
        ucnv_setFromUCallBack(c.get(), UCNV_FROM_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
        ucnv_setToUCallBack(c.get(), UCNV_TO_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
        return U_FAILURE(status) ? IcuConverterPtr() : std::move(c);
    }();
    if (!converter)
        return kNone;
    // The converter is reset before each direction so that no state left by an earlier conversion
    // carries over.
    ucnv_reset(converter.get());
    char bytes[8];
    UErrorCode status = U_ZERO_ERROR;
    const UChar in[1] = {ch};
    const int32_t n = ucnv_fromUChars(converter.get(), bytes, sizeof bytes, in, 1, &status);
    if (U_FAILURE(status) || n <= 0)
        return kNone;
    UChar out[4];
    status = U_ZERO_ERROR;
    ucnv_reset(converter.get());
    const int32_t m = ucnv_toUChars(converter.get(), out, 4, bytes, n, &status);
    // The decoded text must be exactly one unit, otherwise the round trip gives none.
    return U_FAILURE(status) || m != 1 ? kNone : char16_t(out[0]);
}

// The traditional form of a simplified character as a code page 936 text would hold it, taken
// through code page 950 where that gives a character; the character itself when it has none.
char16_t TraditionalForm(char16_t simplified)
{
    // Each thread creates the transliterator once; if creation fails, every character keeps its
    // simplified form.
    thread_local std::unique_ptr<icu::Transliterator> hansToHant = [] {
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<icu::Transliterator> t(
            icu::Transliterator::createInstance("Hans-Hant", UTRANS_FORWARD, status));
        return U_FAILURE(status) ? nullptr : std::move(t);
    }();
    if (!hansToHant)
        return simplified;
    icu::UnicodeString text(static_cast<UChar>(simplified));
    hansToHant->transliterate(text);
    // A result of several units, or one that code page 936 cannot hold, keeps the simplified
    // character.
    if (text.length() != 1 || !EncodesInCp936(text.charAt(0)))
        return simplified;
    const char16_t traditional = text.charAt(0);
    const char16_t roundTrip = RoundTripCp950(traditional);
    // The code page 950 round trip takes over only when it gives a character of 0xFF or above;
    // otherwise the transliterated form stands.
    return roundTrip != kNone && roundTrip >= 0xFF ? roundTrip : traditional;
}

void AddRange(std::vector<std::uint16_t>& codes, int lead, int firstTrail, int lastTrail)
{
    // The trail range is inclusive: lead 0xA1 with trails 0xA1 to 0xFE appends the 94 codes 0xA1A1
    // to 0xA1FE.
    for (int trail = firstTrail; trail <= lastTrail; ++trail)
        codes.push_back(std::uint16_t(lead << 8 | trail));
}

// The eight em-row pixels from column x on; columns before 0 or past the row are blank.
std::uint8_t EmEightFrom(const std::uint8_t* row, int rowBytes, int x)
{
    if (x <= -8)
        return 0;
    // For x from -7 to -1 the first byte is shifted right, so the -x columns before the row come
    // out blank.
    if (x < 0)
        return std::uint8_t(row[0] >> -x);
    // Byte i supplies the high bits and byte i + 1 the low bits: x = 11 gives i = 1, s = 3 and
    // (row[1] << 3) | (row[2] >> 5), cut to eight bits. Bytes past rowBytes read as 0.
    const int i = x >> 3;
    const int s = x & 7;
    const unsigned hi = i < rowBytes ? row[i] : 0u;
    if (s == 0)
        return std::uint8_t(hi);
    const unsigned lo = i + 1 < rowBytes ? row[i + 1] : 0u;
    return std::uint8_t((hi << s) | (lo >> (8 - s)));
}

// The bits of cell byte d that lie in the columns first to last.
std::uint8_t ColumnMask(int d, int first, int last)
{
    const int from = std::max(first - d * 8, 0);
    const int to = std::min(last - d * 8, 7);
    // Example: d = 1, first = 5, last = 12 gives from 0, to 4 and mask 0xF8, the bits of columns 8
    // to 12.
    return std::uint8_t((0xFF >> from) & (0xFF << (7 - to)));
}

// Empties an em box or a cell for the next glyph but keeps its memory, so that making a font
// does not allocate and free the same buffers for every code.
template <typename Buffer>
void EmptyKeepingMemory(Buffer& buffer)
{
    // Clearing keeps the vector's capacity, and resetting the struct returns every other field to
    // its default.
    std::vector<std::uint8_t> bits = std::move(buffer.bits);
    bits.clear();
    buffer = Buffer();
    buffer.bits = std::move(bits);
}

std::int32_t ScaleFactor(double scale)
{
    // The factor is 16.16 fixed point, truncated: a scale of 1.08 gives 70778.88, so 70778.
    return std::int32_t(scale * 65536.0);
}

} // namespace

CFontMaker::CFontMaker() = default;
CFontMaker::~CFontMaker() = default;

bool CFontMaker::RecreateFont(bool italic, bool bold)
{
    // The style is stored in settings.font, so later opens keep it; a failed open leaves no
    // source, and RasterizeGlyph fails until a font is set.
    settings.font.italic = italic;
    settings.font.bold = bold;
    m_source = FreeTypeGlyphSource::Open(settings.font);
    return m_source != nullptr;
}

void CFontMaker::SetGlyphSource(std::unique_ptr<GlyphSource> source)
{
    m_source = std::move(source);
}

void CFontMaker::SelectCodeTables(int countryType, int codePage)
{
    settings.codeTable = CodeTables::Select(countryType, codePage);
}

char16_t CFontMaker::CodeToUnicode(std::uint16_t code) const
{
    switch (settings.makerType) {
    case kMakerAscii:
        // Only codes up to 0xFF index the table; any higher code has no character.
        return code <= 0xFF ? settings.codeTable.chars[code] : kNone;
    case kMakerGb2312:
    case kMakerGbk:
        return DecodeCp936(code);
    case kMakerGb2312Traditional: {
        const char16_t simplified = DecodeCp936(code);
        // Symbol rows below kFirstHanzi, and codes that do not decode, keep the plain code page
        // 936 character.
        if (code < kFirstHanzi || simplified == kNone)
            return simplified;
        return TraditionalForm(simplified);
    }
    default:
        return kNone;
    }
}

GlyphTransform CFontMaker::Transform() const
{
    return {ScaleFactor(settings.xScale), ScaleFactor(settings.yScale)};
}

bool CFontMaker::RasterizeGlyph(char16_t code)
{
    // The old glyph is dropped first, so after any failure m_hasGlyph is false and PlaceInEmBox
    // gives no em box.
    m_hasGlyph = false;
    m_glyph.Reset(0, 0, 0);
    if (!m_source || code == kNone || !m_source->RenderGlyph(code, Transform(), m_glyph))
        return false;
    // The bitmap must have a positive size, rows wide enough for its width, enough bytes and no
    // more than kWorkBufferSize; otherwise it counts as not rendered and no metrics are taken.
    const std::size_t glyphBytes = std::size_t(m_glyph.rowBytes) * std::size_t(std::max(0, m_glyph.height));
    if (m_glyph.width <= 0 || m_glyph.height <= 0 || m_glyph.rowBytes < (m_glyph.width + 7) / 8
        || m_glyph.bits.size() < glyphBytes || glyphBytes > kWorkBufferSize)
        return false;
    m_metrics = m_source->Metrics();
    m_hasGlyph = true;
    return true;
}

bool CFontMaker::PlaceInEmBox()
{
    EmptyKeepingMemory(m_emBox);
    if (!m_hasGlyph)
        return false;
    // The font height times the y scale, rounded up: height 20 gives 20 rows at scale 1.0 and 40
    // at 1.08. A scale that makes rows 0 or negative fails.
    const int rows = m_metrics.height * int(settings.yScale + 0.9999);
    // The width is rounded up to a multiple of 16 bits, given in bytes: widths 1 to 16 give 2
    // bytes and 17 gives 4.
    const int rowBytes = ((m_glyph.width + 15) / 8) & ~1;
    if (rows <= 0 || std::size_t(rows) * std::size_t(rowBytes) > kWorkBufferSize)
        return false;
    m_emBox.rows = rows;
    m_emBox.rowBytes = rowBytes;
    m_emBox.rowBits = m_glyph.width;
    m_emBox.bits.assign(std::size_t(rows) * rowBytes, 0);
    // The glyph's top row goes ascent - originY rows down, clamped into the box: ascent 16 with
    // originY 12 starts it at row 4.
    CopyGlyphIntoEmBox(std::clamp(m_metrics.ascent - m_glyph.originY, 0, rows));
    return true;
}

// Black-box row r goes to em row top + r; rows below the em box are cut off.
void CFontMaker::CopyGlyphIntoEmBox(int top)
{
    // Glyph rows past the em box's end are dropped. Only the bytes the width needs are copied, so
    // the padding of each em row stays 0.
    const int rows = std::min(m_glyph.height, m_emBox.rows - top);
    const int bytes = (m_glyph.width + 7) / 8;
    for (int r = 0; r < rows; ++r) {
        const auto source = m_glyph.bits.begin() + std::ptrdiff_t(r) * m_glyph.rowBytes;
        std::copy(source, source + bytes, m_emBox.bits.begin() + std::ptrdiff_t(top + r) * m_emBox.rowBytes);
    }
}

void CFontMaker::ClearCell()
{
    m_cell.width = settings.cellWidth;
    m_cell.rows = settings.cellHeight;
    m_cell.bytesPerRow = (settings.cellWidth + 7) / 8;
    // Inverted paper is all ones, so ink is drawn by clearing bits.
    m_cell.bits.assign(std::size_t(m_cell.rows) * m_cell.bytesPerRow, settings.invert ? 0xFF : 0x00);
}

bool CFontMaker::PlaceInCell()
{
    EmptyKeepingMemory(m_cell);
    if (m_emBox.rows == 0 || settings.cellWidth < 0 || settings.cellHeight < 0
        || std::size_t(settings.cellHeight) * ((settings.cellWidth + 7) / 8) > kWorkBufferSize)
        return false;
    FontMakerSettings& s = settings;
    // Centring and bottoming write their offsets back into settings: a cell 16 wide with a glyph
    // 10 wide gives x offset 3.
    if (s.centred)
        s.xOffset = (s.cellWidth - m_glyph.width) / 2;
    if (s.bottomed) {
        // Example: cell height 32, glyph height 20 and ascent - originY = 4 give 8. The glyph then
        // fills em rows 4 to 23, and those land on cell rows 12 to 31.
        s.bottomBase = s.cellHeight - m_glyph.height - std::max(0, m_metrics.ascent - m_glyph.originY);
        s.yOffset = s.bottomBase + s.yShift;
    }
    ClearCell();
    // An em box that starts below the cell leaves the cell blank, and this still counts as
    // success.
    if (s.yOffset >= s.cellHeight)
        return true;

    // Em row e lands on cell row e + y offset, em column c on cell column c + x offset: each em
    // row is shifted into its cell row a byte at a time, clipped to the columns both hold.
    const int firstEmRow = std::max(0, -s.yOffset);
    const int lastEmRow = std::min(m_emBox.rows, s.cellHeight - s.yOffset) - 1;
    const int firstX = std::max(0, s.xOffset);
    // The last cell column that both the em box and the cell hold: em width 10, cell width 16 and
    // x offset 3 give columns 3 to 12; with x offset -2 they give 0 to 7.
    const int lastX = std::min(m_emBox.rowBits, s.cellWidth - s.xOffset) - 1 + s.xOffset;
    if (lastX < firstX)
        return true;
    for (int e = firstEmRow; e <= lastEmRow; ++e) {
        const std::uint8_t* em = m_emBox.bits.data() + std::size_t(e) * m_emBox.rowBytes;
        std::uint8_t* row = m_cell.bits.data() + std::size_t(e + s.yOffset) * m_cell.bytesPerRow;
        for (int d = firstX / 8; d <= lastX / 8; ++d) {
            // The first bit of cell byte d shows em column d * 8 - x offset. The mask keeps only
            // columns firstX to lastX, so em padding and bits past the cell never land.
            const std::uint8_t ink = EmEightFrom(em, m_emBox.rowBytes, d * 8 - s.xOffset) & ColumnMask(d, firstX, lastX);
            if (s.invert)
                row[d] &= std::uint8_t(~ink);
            else
                row[d] |= ink;
        }
    }
    return true;
}

bool CFontMaker::MakeCell(std::uint16_t code)
{
    // Emptying the em box first means a failed code leaves no em box from the code before; the &&
    // stops at the first failing step.
    EmptyKeepingMemory(m_emBox);
    return RasterizeGlyph(CodeToUnicode(code)) && PlaceInEmBox() && PlaceInCell();
}

QImage CFontMaker::DrawPreview() const
{
    // A failed cell step empties the cell bits, so this gives a null image.
    if (m_cell.bits.empty())
        return {};
    QImage image(m_cell.width, m_cell.rows, QImage::Format_RGB32);
    for (int r = 0; r < m_cell.rows; ++r) {
        const std::uint8_t* row = m_cell.bits.data() + std::size_t(r) * m_cell.bytesPerRow;
        for (int c = 0; c < m_cell.width; ++c)
            image.setPixel(c, r, (row[c / 8] & (0x80 >> (c % 8))) ? 0xFFFFFFFFu : 0xFF000000u);
    }
    return image;
}

bool CFontMaker::ShowsGlyph(std::uint16_t code) const
{
    // Chinese types always try the glyph; ASCII leaves control codes, space and codes without a
    // character blank.
    if (settings.makerType != kMakerAscii)
        return true;
    const char16_t ch = CodeToUnicode(code);
    return ch > 0x20 && ch != kNone;
}

std::size_t CFontMaker::FileCellBytes() const
{
    // Negative sizes count as 0; a 16x32 cell takes 2 x 32 = 64 bytes. Blank cells have the same
    // size, so a cell's offset in the file is its index times this.
    return std::size_t(std::max(0, settings.cellHeight)) * std::size_t((std::max(0, settings.cellWidth) + 7) / 8);
}

void CFontMaker::MakeFileCell(std::uint16_t code, std::uint8_t* out)
{
    const std::size_t bytes = FileCellBytes();
    if (ShowsGlyph(code) && MakeCell(code))
        std::copy_n(m_cell.bits.data(), bytes, out);
    else
        std::fill_n(out, bytes, std::uint8_t(0));
}

bool CFontMaker::WriteFontFile(const QString& path)
{
    if (path.isEmpty())
        return false;
    // The file is complete only through Commit after the last chunk; every early return skips
    // Commit.
    AtomicFileWriter file(path);
    if (!file.IsOpen())
        return false;
    const std::size_t cellBytes = FileCellBytes();
    QByteArray chunk;
    auto writeChunk = [&file, &chunk] {
        const bool ok = file.Write(chunk);
        // The chunk is emptied whether or not the write succeeded.
        chunk.clear();
        return ok;
    };
    const CodeTables::CodeTable& table = settings.codeTable;
    // firstCode and lastCode of the table only limit the ASCII range.
    for (std::uint16_t code : FileCodes(settings.makerType, table.firstCode, table.lastCode)) {
        const qsizetype at = chunk.size();
        chunk.resize(at + qsizetype(cellBytes));
        // Each cell is made straight into the tail the resize just added to the chunk.
        MakeFileCell(code, reinterpret_cast<std::uint8_t*>(chunk.data() + at));
        if (chunk.size() >= kWriteChunkSize && !writeChunk())
            return false;
        // The count is progress only: it includes cells that are still buffered and not yet
        // written.
        cellsWritten.fetch_add(1, std::memory_order_relaxed);
    }
    // The last, partial chunk is written before the commit.
    return writeChunk() && file.Commit();
}

std::vector<std::uint16_t> CFontMaker::FileCodes(int makerType, int firstCode, int lastCode)
{
    std::vector<std::uint16_t> codes;
    switch (makerType) {
    case kMakerAscii:
        // The range is clipped to 0 to 255; if firstCode is greater than lastCode, there are no
        // codes.
        for (int code = std::max(0, firstCode); code <= std::min(0xFF, lastCode); ++code)
            codes.push_back(std::uint16_t(code));
        break;
    case kMakerGb2312:
    case kMakerGb2312Traditional:
        // 87 leads times 94 trails give the 8178 GB2312 codes.
        for (int lead = 0xA1; lead <= 0xF7; ++lead)
            AddRange(codes, lead, 0xA1, 0xFE);
        break;
    case kMakerGbk:
        // 126 leads times 190 trails (0x7F skipped) give the 23940 GBK codes.
        for (int lead = 0x81; lead <= 0xFE; ++lead) {
            AddRange(codes, lead, 0x40, 0x7E);
            AddRange(codes, lead, 0x80, 0xFE);
        }
        break;
    default:
        break;
    }
    return codes;
}

namespace FontFileName {

QString Ascii(const QString& country, int codePage, int cellWidth, int cellHeight)
{
    // Example: "USA", 437, 16, 32 give "32_ASCII_USA_CP437 (16x32)". The country is not passed
    // through SafeFaceName.
    return QStringLiteral("%1_ASCII_%2_CP%3 (%4x%5)")
        .arg(QString::number(cellHeight), country, QString::number(codePage), QString::number(cellWidth),
             QString::number(cellHeight));
}

QString Chinese(int makerType, const QString& face, int cellWidth, int cellHeight)
{
    // Every type other than GBK, the traditional one included, uses the GB2312 pattern.
    const QString pattern = makerType == kMakerGbk ? QStringLiteral("%1_GBK_%2 (%3x%4)")
                                                   : QStringLiteral("%1_GB2312_%2 (%3x%4)");
    return pattern.arg(QString::number(cellHeight), SafeFaceName(face), QString::number(cellWidth),
                       QString::number(cellHeight));
}

QString SafeFaceName(const QString& face)
{
    QString safe = face;
    for (QChar& ch : safe) {
        // Only these three characters are replaced; others, "(" among them, stay.
        if (ch == u'/' || ch == u'\\' || ch == QChar(0))
            ch = u'_';
    }
    return safe;
}

} // namespace FontFileName
