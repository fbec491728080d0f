#pragma once
// Glyph sources with chosen black boxes, for the placement and file rules.
#include "fonts/GlyphSource.h"

#include <functional>
#include <string>
#include <vector>

// A glyph drawn as rows of '#' (ink) and '.' (paper).
inline GlyphBitmap GlyphFromArt(const std::vector<std::string>& rows, int originY)
{
    GlyphBitmap glyph;
    glyph.Reset(rows.empty() ? 0 : int(rows[0].size()), int(rows.size()), originY);
    for (int y = 0; y < glyph.height; ++y) {
        for (int x = 0; x < glyph.width; ++x) {
            if (rows[y][x] == '#')
                glyph.SetPixel(x, y);
        }
    }
    return glyph;
}

// Renders through a function of the code; the function returns false for "no glyph".
class StubGlyphSource final : public GlyphSource {
public:
    using Renderer = std::function<bool(char16_t, GlyphBitmap&)>;
    StubGlyphSource(FontMetrics metrics, Renderer render)
        : m_metrics(metrics), m_render(std::move(render))
    {
    }
    FontMetrics Metrics() const override { return m_metrics; }
    bool RenderGlyph(char16_t code, const GlyphTransform& transform, GlyphBitmap& glyph) override
    {
        lastTransform = transform;
        return m_render(code, glyph);
    }
    GlyphTransform lastTransform;

private:
    FontMetrics m_metrics;
    Renderer m_render;
};

// One 16-pixel row whose bits are the character itself, on the font's top row: a cell made
// from it names the character it shows in its first two bytes.
inline bool CodeBitsGlyph(char16_t code, GlyphBitmap& glyph)
{
    glyph.Reset(16, 1, 16);
    glyph.bits[0] = std::uint8_t(code >> 8);
    glyph.bits[1] = std::uint8_t(code & 0xFF);
    return true;
}
