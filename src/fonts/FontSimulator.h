#pragma once
// Draws one line of an element's text with the module's bitmap fonts, pixel by pixel, the way the
// module shows it. Texts arrive as bytes of code page 936: single bytes select ASCII glyphs, and
// in GB2312 and GBK fonts byte pairs select Chinese glyphs (single bytes then come from the
// Chinese slot's ASCII partner). The glyph data is shared with the font library, so a slot that
// gets another font never pulls the bytes from under a simulator; the simulator keeps drawing the
// font it selected until its owner selects again (see CFontLibrary::Generation).
#include "fonts/FontFiles.h"
#include "fonts/FontNumber.h"
#include "fonts/GlyphInfo.h"

#include <QByteArrayView>
#include <QImage>
#include <QString>

#include <cstdint>

class CFontLibrary;

// Left and top inside, right and bottom outside.
struct TextRect {
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t right = 0;
    std::int32_t bottom = 0;
};

class CFontSimulator {
public:
    static constexpr std::uint16_t kNoFontId = 255;

    // Alignments as the simulator keeps them.
    enum Alignment : std::uint16_t { kLeft = 1, kRight = 2, kCentre = 3 };

    // The colour of every set pixel, 0x00BBGGRR; the owner sets it before drawing.
    std::uint32_t textColor = 0;

    // Selects the font the library holds under that exact name: 1 when it has glyph data, else 0
    // (texts then draw nothing).
    int SelectFont(const CFontLibrary& library, const QString& fontName);

    // Draws the text at the top of the target: alignment code 0 "Left", 1 "Center", 2 "Right",
    // 3 to 5 their multi-line forms (drawn as one line); the rectangle bounds the rows (its
    // height) and the columns (its width).
    void RenderText(QByteArrayView text, const TextRect& rect, std::uint16_t alignmentCode, QImage& target,
                    bool proportional);

    std::uint16_t FontId() const { return m_fontId; }
    int Category() const { return m_category; }
    bool Doubled() const { return m_doubled; }
    // The x of the next glyph after the last RenderText.
    std::int32_t Cursor() const { return m_cursor; }
    // The library's generation when the font was selected, and whether the library's glyph data
    // has changed since: owners then select their font again.
    std::uint64_t Generation() const { return m_generation; }
    bool IsCurrent(const CFontLibrary& library) const;

private:
    struct Source {
        FontBytes data;
        std::uint16_t cellWidth = 0;
        std::uint16_t cellHeight = 0;
        std::uint16_t bytesPerRow = 0;

        std::uint32_t Size() const { return data ? std::uint32_t(data->size()) : 0; }
        bool HasData() const { return Size() != 0; }
    };

    void ClearSources();
    static Source SourceOf(const FontBytes& data, std::uint16_t cellWidth, std::uint16_t cellHeight);
    // Points the glyph under work at rows of a source; false when they do not lie wholly inside.
    bool SetGlyph(const Source& source, std::uint64_t offset, std::uint16_t rows, std::uint16_t width,
                  std::uint16_t bytesPerRow, std::uint16_t code);
    bool SetDescribedGlyph(const Source& source, const GlyphInfo* info);
    bool SetAsciiCell(std::uint8_t byte);
    bool SetChineseCell(std::uint64_t index, std::uint16_t code);

    // Walks the text of a cell font (256, 512, 768) and calls onGlyph(chinese) for every glyph
    // that has data, with the glyph under work set.
    template <typename OnGlyph>
    void WalkCellText(QByteArrayView text, OnGlyph onGlyph);

    void LayoutFixed(QByteArrayView text);
    void LayoutProportional(QByteArrayView text);
    void PlaceCursor(QByteArrayView text, int textWidth);
    std::uint16_t MeasureTextProportional(QByteArrayView text, bool doubled);
    void MeasureInk();

    void DrawCellText(QByteArrayView text);
    void DrawGlyph(bool doubled);
    void DrawGlyphFixed();
    void DrawGlyphFixed2x();
    void DrawGlyphProportional();
    void DrawGlyphProportional2x();
    void DrawColumns(int firstColumn, int endColumn, int x0, int scale);
    std::uint16_t ProportionalAdvance() const;
    void Plot(int x, int y);

    GlyphBitmapRecord m_glyph;
    GlyphInk m_ink;
    CFontNumber m_numberInk;
    bool m_proportional = false;
    Source m_ascii;
    Source m_chinese;
    Source m_number;
    std::uint16_t m_alignment = kLeft;
    std::int32_t m_cursor = 0;
    std::uint16_t m_clipWidth = 0;
    std::uint16_t m_fontId = kNoFontId;
    bool m_doubled = false;
    int m_category = kFontCategoryAscii;
    std::uint16_t m_numberTableId = 0;
    std::uint16_t m_systemFontId = 0;
    TextRect m_rect;
    std::uint64_t m_generation = 0;
    QImage* m_target = nullptr;
};
