/*
 * Draws one line of code-page-936 bytes into a QImage with the module's bitmap fonts. SelectFont
 * fills one or two Sources from the library according to the font's category and records the
 * library's generation. RenderText sets the alignment and clip width, runs a layout pass that sums
 * the text's width to place the cursor, and then runs a draw pass: for each byte or byte pair it
 * points m_glyph at that glyph's rows and plots the set pixels. Both passes share m_glyph, m_ink
 * and m_cursor, so layout must finish before drawing begins. Proportional spacing draws only the
 * inked columns, and 48x48 pair slots draw Chinese glyphs at twice the size.
 */
#include "fonts/FontSimulator.h"

#include "fonts/FontLibrary.h"
#include "fonts/SysFontGlyphs.h"

#include <QColor>

#include <algorithm>

namespace {

// A space has no ink, so MeasureInk gives it its full width instead of measuring it.
constexpr std::uint16_t kSpace = 32;
// Proportional layout measures only ids up to this one. A higher id that is neither a number font
// nor a system font lays out with width 0.
constexpr std::uint16_t kLastSlotId = 70;

bool IsSystemFontId(std::uint16_t id) { return id >= kFirstSysFontId && id <= kLastSysFontId; }
bool IsNumberFontId(std::uint16_t id) { return CFontNumber::TableId(id) != 0; }
// The 48x48 slots that draw their 24x24 pair's glyphs at twice the size.
bool IsDoubledFontId(std::uint16_t id) { return CFontLibrary::PairSourceOf(id) != CFontLibrary::kNoFont; }

// The advance of every byte in fixed spacing for the cell-font slots; 0 for other ids.
int FixedCellAdvance(std::uint16_t id)
{
    struct Row {
        int advance;
        std::initializer_list<std::uint16_t> ids;
    };
    static const Row rows[] = {
        {12, {0, 19, 25, 26, 51, 52}},
        {24, {1, 22, 29, 30, 37, 38}},
        {8, {17, 18, 23, 24, 31, 32}},
        {16, {20, 21, 27, 28, 33, 34, 35, 36}},
        {14, {53, 54, 55, 56}},
        {32, {57, 58}},
        {64, {59, 60}},
        {36, {61, 62}},
        {9, {63, 64, 67, 68, 69, 70}},
        {10, {65, 66}},
    };
    // Each id appears in only one row, so the first match is the only one.
    for (const Row& row : rows)
        if (std::find(row.ids.begin(), row.ids.end(), id) != row.ids.end())
            return row.advance;
    return 0;
}

// The sum of the descriptor widths of the bytes (bytes without a descriptor add nothing).
template <typename Find>
int DescribedWidth(QByteArrayView text, Find find)
{
    int width = 0;
    for (char byte : text)
        if (const GlyphInfo* info = find(std::uint8_t(byte)))
            width += info->width;
    return width;
}

} // namespace

void CFontSimulator::ClearSources()
{
    // Drops the previous font's bytes, so a failed selection leaves nothing to draw. m_category
    // and the ids are not reset here, and every draw path checks for data instead.
    m_ascii = Source();
    m_chinese = Source();
    m_number = Source();
    m_doubled = false;
}

CFontSimulator::Source CFontSimulator::SourceOf(const FontBytes& data, std::uint16_t cellWidth,
                                                std::uint16_t cellHeight)
{
    // Rows are padded to whole bytes: a 12-wide cell has (12 + 7) / 8 = 2 bytes per row.
    return Source{data, cellWidth, cellHeight, std::uint16_t((cellWidth + 7) / 8)};
}

int CFontSimulator::SelectFont(const CFontLibrary& library, const QString& fontName)
{
    ClearSources();
    // Recorded even when the selection fails, so IsCurrent stays true until the library changes.
    m_generation = library.Generation();
    const FontFileData* entry = library.FindFileDataByName(fontName);
    // An empty file counts as no font: m_fontId becomes kNoFontId and the call returns 0.
    if (!entry || entry->Size() == 0) {
        m_fontId = kNoFontId;
        return 0;
    }
    m_fontId = entry->fontId;
    const Source source = SourceOf(entry->data, entry->cellWidth, entry->cellHeight);
    switch (entry->category) {
    case kFontCategoryAscii:
    case kFontCategorySystem:
        // System fonts share the ASCII source, but their glyphs are found through the descriptors
        // that m_systemFontId selects.
        m_ascii = source;
        m_category = entry->category;
        m_systemFontId = entry->fontId;
        break;
    case kFontCategoryGb2312:
    case kFontCategoryGbk: {
        m_chinese = source;
        m_category = entry->category;
        m_doubled = entry->doubled;
        // In a Chinese font, single bytes draw from the slot's ASCII partner. Without a partner
        // name or partner data they draw nothing.
        const QString partner = library.GetAsciiPartnerName(entry->fontId);
        const FontFileData* ascii = partner.isEmpty() ? nullptr : library.FindFileDataByName(partner);
        if (ascii)
            m_ascii = SourceOf(ascii->data, ascii->cellWidth, ascii->cellHeight);
        break;
    }
    case kFontCategoryNumber:
        m_number = source;
        m_category = kFontCategoryNumber;
        // Number glyphs are later looked up under this table id.
        m_numberTableId = CFontNumber::TableId(entry->fontId);
        break;
    default:
        break;
    }
    // Returns 1 even for a category that no case handles.
    return 1;
}

bool CFontSimulator::IsCurrent(const CFontLibrary& library) const
{
    return m_generation == library.Generation();
}

bool CFontSimulator::SetGlyph(const Source& source, std::uint64_t offset, std::uint16_t rows, std::uint16_t width,
                              std::uint16_t bytesPerRow, std::uint16_t code)
{
    // The bounds are checked in 64 bits. For example, a 16x16 ASCII cell for byte 255 ends at 255
    // * 32 + 32 = 8192 bytes.
    if (!source.data || offset + std::uint64_t(rows) * bytesPerRow > source.Size())
        return false;
    // m_glyph points into the source's bytes, so it stays usable only while that source holds
    // them.
    m_glyph = GlyphBitmapRecord{code, bytesPerRow, rows, width, source.data->data() + offset};
    return true;
}

bool CFontSimulator::SetDescribedGlyph(const Source& source, const GlyphInfo* info)
{
    return info
           && SetGlyph(source, info->offset, info->height, info->width, std::uint16_t(info->bytesPerRow), info->code);
}

bool CFontSimulator::SetAsciiCell(std::uint8_t byte)
{
    const Source& s = m_ascii;
    // ASCII cells are laid out by byte value, so every byte has a cell.
    return SetGlyph(s, std::uint64_t(byte) * s.bytesPerRow * s.cellHeight, s.cellHeight, s.cellWidth, s.bytesPerRow,
                    byte);
}

bool CFontSimulator::SetChineseCell(std::uint64_t index, std::uint16_t code)
{
    const Source& s = m_chinese;
    return SetGlyph(s, index * s.cellHeight * s.bytesPerRow, s.cellHeight, s.cellWidth, s.bytesPerRow, code);
}

template <typename OnGlyph>
void CFontSimulator::WalkCellText(QByteArrayView text, OnGlyph onGlyph)
{
    if (m_category == kFontCategoryAscii) {
        for (char byte : text)
            if (SetAsciiCell(std::uint8_t(byte)))
                onGlyph(false);
        return;
    }
    if (m_category != kFontCategoryGb2312 && m_category != kFontCategoryGbk)
        return;
    const bool gbk = m_category == kFontCategoryGbk;
    // Bytes below the first lead byte are drawn as single-byte glyphs.
    const int firstLead = gbk ? 0x81 : 0xA1;
    const int firstTrail = gbk ? 0x40 : 0xA1;
    for (qsizetype i = 0; i < text.size();) {
        const int lead = std::uint8_t(text[i]);
        if (lead < firstLead) {
            if (SetAsciiCell(std::uint8_t(lead)))
                onGlyph(false);
            ++i;
            continue;
        }
        if (i + 1 >= text.size())
            break; // a lead byte without its trail byte
        const int trail = std::uint8_t(text[i + 1]);
        if (trail < firstTrail) {
            ++i; // the lead byte alone is dropped
            continue;
        }
        // A GBK row holds 190 cells because trail 0x7F is skipped: lead 0x81 with trail 0x80 gives
        // 0x80 - 0x41 = 63. A GB2312 row holds 94 cells: B0 A1 gives 15 * 94 = 1410.
        const std::uint64_t index = gbk ? std::uint64_t(lead - 0x81) * 190 + (trail < 0x7F ? trail - 0x40 : trail - 0x41)
                                        : std::uint64_t(lead - 0xA1) * 94 + (trail - 0xA1);
        // A pair whose cell lies outside the file is skipped but still uses up both bytes.
        if (SetChineseCell(index, std::uint16_t(lead * 256 + trail)))
            onGlyph(true);
        i += 2;
    }
}

void CFontSimulator::RenderText(QByteArrayView text, const TextRect& rect, std::uint16_t alignmentCode,
                                QImage& target, bool proportional)
{
    m_proportional = proportional;
    // Codes 1 and 4 centre, 2 and 5 align right, and any other value, including values above 5,
    // aligns left.
    m_alignment = (alignmentCode == 1 || alignmentCode == 4) ? kCentre
                  : (alignmentCode == 2 || alignmentCode == 5) ? kRight
                                                                : kLeft;
    // The module keeps the width in 16 bits; the difference is taken in 64 so that any stored
    // rectangle wraps the way the module's does instead of overflowing.
    m_clipWidth = std::uint16_t(std::int64_t(rect.right) - rect.left);
    m_rect = rect;
    m_target = &target;
    // Layout runs first because drawing starts at the m_cursor it places.
    if (proportional)
        LayoutProportional(text);
    else
        LayoutFixed(text);

    switch (m_category) {
    case kFontCategoryNumber:
        // A byte with no descriptor, or with rows outside the file, is neither drawn nor advanced
        // past.
        for (char byte : text)
            if (SetDescribedGlyph(m_number, CFontNumber::FindNumberGlyph(m_numberTableId, std::uint8_t(byte))))
                m_proportional ? DrawGlyphProportional() : DrawGlyphFixed();
        break;
    case kFontCategorySystem:
        for (char byte : text)
            if (SetDescribedGlyph(m_ascii, FindSysFontGlyph(m_systemFontId, std::uint8_t(byte))))
                DrawGlyphFixed();
        break;
    case kFontCategoryAscii:
    case kFontCategoryGb2312:
    case kFontCategoryGbk:
        DrawCellText(text);
        break;
    default:
        break;
    }
    // Cleared so that Plot draws nothing outside a RenderText call.
    m_target = nullptr;
}

void CFontSimulator::PlaceCursor(QByteArrayView text, int textWidth)
{
    // An empty text leaves the previous cursor unchanged.
    if (text.isEmpty())
        return;
    m_cursor = 0;
    // A text wider than the clip gives a negative start: right-aligned 120 in a width of 100
    // starts at -20, centred at -10, and columns left of 0 are clipped.
    const int width = std::uint16_t(textWidth);
    if (m_alignment == kCentre)
        m_cursor = (int(m_clipWidth) - width) / 2;
    else if (m_alignment == kRight)
        m_cursor = int(m_clipWidth) - width;
}

void CFontSimulator::LayoutFixed(QByteArrayView text)
{
    int width = 0;
    if (IsNumberFontId(m_fontId))
        width = DescribedWidth(text, [this](std::uint8_t b) { return CFontNumber::FindNumberGlyph(m_fontId, b); });
    else if (IsSystemFontId(m_fontId))
        width = DescribedWidth(text, [this](std::uint8_t b) { return FindSysFontGlyph(m_fontId, b); });
    else
        width = FixedCellAdvance(m_fontId) * int(text.size());
    PlaceCursor(text, width);
}

void CFontSimulator::LayoutProportional(QByteArrayView text)
{
    int width = 0;
    if (IsSystemFontId(m_fontId)) {
        width = DescribedWidth(text, [this](std::uint8_t b) { return FindSysFontGlyph(m_fontId, b); });
    } else if (IsNumberFontId(m_fontId)) {
        for (char byte : text) {
            if (!m_number.HasData()
                || !SetDescribedGlyph(m_number, CFontNumber::FindNumberGlyph(m_fontId, std::uint8_t(byte))))
                continue;
            m_numberInk.MeasureNumberInk(&m_glyph);
            // A glyph whose ink fills its width adds no gap column; ink 20 of a 24-wide glyph adds
            // 21.
            width += m_numberInk.inkedWidth + (m_numberInk.inkedWidth != m_glyph.width ? 1 : 0);
        }
    } else if (m_fontId <= kLastSlotId) {
        width = MeasureTextProportional(text, IsDoubledFontId(m_fontId));
    }
    PlaceCursor(text, width);
}

std::uint16_t CFontSimulator::MeasureTextProportional(QByteArrayView text, bool doubled)
{
    std::uint16_t sum = 0;
    std::uint16_t count = 0;
    // Nothing is measured for a Chinese font without Chinese data.
    if (m_category == kFontCategoryAscii || m_chinese.HasData()) {
        WalkCellText(text, [&](bool chinese) {
            MeasureInk();
            sum = std::uint16_t(sum + (chinese && doubled ? 2 * m_ink.width : m_ink.width));
            ++count;
        });
    }
    // The result is n ink widths plus n - 1 one-column gaps; inks 5, 6 and 7 give 20.
    return std::uint16_t(sum + count - 1);
}

void CFontSimulator::MeasureInk()
{
    // Without data, the previous ink measures are kept.
    if (!m_glyph.data)
        return;
    if (m_glyph.code == kSpace)
        m_ink = GlyphInk{0, m_glyph.width, m_glyph.width};
    else
        m_ink = MeasureGlyphInk(m_glyph);
}

void CFontSimulator::DrawCellText(QByteArrayView text)
{
    const bool chineseFont = m_category == kFontCategoryGb2312 || m_category == kFontCategoryGbk;
    // A Chinese font without Chinese data draws nothing, not even its single-byte glyphs.
    if (chineseFont ? !m_chinese.HasData() : !m_ascii.HasData())
        return;
    WalkCellText(text, [this](bool chinese) { DrawGlyph(chinese && m_doubled); });
}

void CFontSimulator::DrawGlyph(bool doubled)
{
    if (m_proportional)
        doubled ? DrawGlyphProportional2x() : DrawGlyphProportional();
    else
        doubled ? DrawGlyphFixed2x() : DrawGlyphFixed();
}

std::uint16_t CFontSimulator::ProportionalAdvance() const
{
    // One blank column follows a glyph that has unused columns; a glyph whose ink fills its width
    // joins the next one directly.
    return m_ink.width != m_glyph.width ? 1 : 0;
}

void CFontSimulator::DrawGlyphFixed()
{
    // A glyph that lies left of the image is not drawn but still advances the cursor.
    if (m_cursor + m_glyph.width >= 0)
        DrawColumns(0, m_glyph.width, m_cursor, 1);
    m_cursor += m_glyph.width;
}

void CFontSimulator::DrawGlyphFixed2x()
{
    if (m_cursor + 2 * m_glyph.width >= 0)
        DrawColumns(0, m_glyph.width, m_cursor, 2);
    m_cursor += 2 * m_glyph.width;
}

void CFontSimulator::DrawGlyphProportional()
{
    MeasureInk();
    // Drawing starts at the first inked column, so leading blank columns take no space; the skip
    // test still uses the full glyph width.
    if (m_cursor + m_glyph.width >= 0)
        DrawColumns(m_ink.first, m_ink.end, m_cursor, 1);
    m_cursor += m_ink.width + ProportionalAdvance();
}

void CFontSimulator::DrawGlyphProportional2x()
{
    MeasureInk();
    if (m_cursor + 2 * m_glyph.width >= 0)
        DrawColumns(m_ink.first, m_ink.end, m_cursor, 2);
    m_cursor += 2 * m_ink.width + ProportionalAdvance();
}

// Draws the glyph's columns from firstColumn up to endColumn (never past its width), column
// firstColumn at x0, each pixel a scale x scale block. Doubled glyphs draw at most the
// rectangle's height, and in a rectangle higher than the doubled glyph its last pixel row is
// left out.
void CFontSimulator::DrawColumns(int firstColumn, int endColumn, int x0, int scale)
{
    // The height wraps like the clip width: a 64-bit difference cut to 16 bits.
    const int height = std::uint16_t(std::int64_t(m_rect.bottom) - m_rect.top);
    int rows = std::min<int>(m_glyph.rows, height);
    if (scale == 2) {
        // For example, a 24-row glyph in a 60-high rectangle gives doubledRows 47, so 23 glyph
        // rows and 46 pixel rows; in a 30-high rectangle it gives 15 glyph rows.
        const int doubledRows = height > 2 * m_glyph.rows ? 2 * m_glyph.rows - 1 : height;
        rows = std::max(0, doubledRows) / 2; // glyph row r is drawn while 2r + 1 < doubledRows
    }
    // Clamped so reading never passes the glyph's width or its row bytes.
    endColumn = std::min({endColumn, int(m_glyph.width), m_glyph.bytesPerRow * 8});
    for (int row = 0; row < rows; ++row) {
        for (int column = firstColumn; column < endColumn; ++column) {
            if (!m_glyph.Pixel(column, row))
                continue;
            const int x = x0 + scale * (column - firstColumn);
            // x counts from the image's column 0; rect.left plays no part, and only the
            // rectangle's width clips.
            if (x < 0 || x >= m_clipWidth)
                continue;
            for (int dy = 0; dy < scale; ++dy)
                for (int dx = 0; dx < scale; ++dx)
                    Plot(x + dx, scale * row + dy);
        }
    }
}

void CFontSimulator::Plot(int x, int y)
{
    if (!m_target || x < 0 || y < 0 || x >= m_target->width() || y >= m_target->height())
        return;
    // The low byte is red, so a textColor of 0x0000FF draws pure red.
    m_target->setPixelColor(x, y, QColor(textColor & 0xFF, (textColor >> 8) & 0xFF, (textColor >> 16) & 0xFF));
}
