#pragma once
// Glyphs of an installed outline font, rendered monochrome by FreeType.
#include "fonts/FontFaces.h"
#include "fonts/GlyphSource.h"

#include <QFile>
#include <QString>

#include <cstdint>
#include <memory>

// Which font to open, in the terms of the font maker's settings.
struct FontDescription {
    QString face;      // a family name as FontFaces::Families() lists it
    int height = 0;    // > 0: the font's height (ascent + descent) in pixels; < 0: the em size
    bool italic = false;
    bool bold = false;
};

// The font description height of a point size given in tenths of a point, at a fixed 96 DPI
// (never the screen's, so that font files do not depend on the machine): an em size.
int PointSizeToHeight(int tenthsOfPoint);

// A face file mapped read-only into memory once, so that the sources of one font on several
// threads open their faces from the same bytes instead of each mapping and reading the file.
class FaceFileBytes {
public:
    // Null when the file cannot be opened or mapped.
    static std::shared_ptr<const FaceFileBytes> Map(const QString& path);

    const std::uint8_t* Data() const { return m_data; }
    qint64 Size() const { return m_size; }

private:
    QFile m_file;
    const std::uint8_t* m_data = nullptr;
    qint64 m_size = 0;
};

class FreeTypeGlyphSource final : public GlyphSource {
public:
    // Opens the installed face that fontconfig matches for the description; null when the
    // family is not installed, the file cannot be read or the height is 0.
    static std::unique_ptr<FreeTypeGlyphSource> Open(const FontDescription& font);
    // The same for the face file that matching the description gave before: workers that render
    // one font side by side open it without asking fontconfig again.
    // With the file's bytes mapped before, the face is read from them instead of the file.
    static std::unique_ptr<FreeTypeGlyphSource> Open(const FontDescription& font, const FontFaces::FaceFile& file,
                                                     std::shared_ptr<const FaceFileBytes> bytes = nullptr);
    ~FreeTypeGlyphSource() override;

    FontMetrics Metrics() const override { return m_metrics; }
    bool RenderGlyph(char16_t code, const GlyphTransform& transform, GlyphBitmap& glyph) override;

private:
    struct Face;
    explicit FreeTypeGlyphSource(std::unique_ptr<Face> face);

    std::unique_ptr<Face> m_face;
    FontMetrics m_metrics;
};
