#pragma once
// The standard library fonts that DGUS font sizes map onto, with the flags the element
// conversions set when they give an element one of them, and their registration into the fixed
// slots of the font library after the pages are converted.
#include <QString>

#include <array>
#include <cstdint>
#include <functional>

class CFontLibrary;

struct DwStdFont {
    QString name;
    int used = 0;
};

class DwStandardFonts {
public:
    static constexpr int kCount = 19;
    // Registers a font into a slot; the default calls CFontLibrary::SetSlotFont.
    using RegisterStandardFont = std::function<bool(std::uint16_t slot, const QString& name)>;

    DwStandardFonts() { InitStandardFonts(); }

    // The 19 names, every used flag cleared.
    void InitStandardFonts();
    DwStdFont& operator[](int entry) { return m_fonts[std::size_t(entry)]; }
    const DwStdFont& operator[](int entry) const { return m_fonts[std::size_t(entry)]; }
    void MarkUsed(int entry) { m_fonts[std::size_t(entry)].used = 1; }

    // Every used font into its slot; each Chinese font brings its ASCII partner when that is
    // not used itself; the 48x48 Chinese font comes through the 24x24 one's slot. Entries 16 to
    // 18 are never registered.
    void RegisterFonts(CFontLibrary& library) const;
    void RegisterFonts(const RegisterStandardFont& registerStandardFont) const;

private:
    std::array<DwStdFont, kCount> m_fonts;
};
