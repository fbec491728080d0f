/*
 * Keeps the font maker dialog's decisions as plain functions plus a small state: the mode, the
 * cell size, the "Codepage" tick, the country and the code page. ApplyCodeTables passes the
 * country and code page to the maker, and Total, OutputName and FileMakerType describe the file
 * that generation writes.
 */
#include "fonts/FontMakerForm.h"

#include <array>
#include <utility>

namespace {

// The Chinese counts equal the lengths of CFontMaker::FileCodes: 87 x 94 for GB2312 and 126 x 190
// for GBK.
constexpr int kGb2312Cells = 8178;
constexpr int kGbkCells = 23940;
constexpr int kAsciiCells = 128;
constexpr int kAsciiCodePageCells = 256;

const CharacterSetEntry kAsciiSet{QStringLiteral("ASCII (ANSI/OEM)"), kMakerAscii};
const CharacterSetEntry kGb2312Set{QStringLiteral("GB2312 (Simplified Chinese)"), kMakerGb2312};
const CharacterSetEntry kGb2312TraditionalSet{QStringLiteral("GB2312 (Traditional Chinese)"), kMakerGb2312Traditional};
const CharacterSetEntry kGbkSet{QStringLiteral("GBK (Simplified Chinese)"), kMakerGbk};

} // namespace

FontMakerForm::FontMakerForm(FontMakerMode mode, int cellWidth, int cellHeight)
    : m_mode(mode)
    , m_cellWidth(cellWidth)
    , m_cellHeight(cellHeight)
{
}

std::vector<CharacterSetEntry> FontMakerForm::CharacterSets(FontMakerMode mode)
{
    // GB2312 mode offers only the two GB2312 entries; GBK mode and ASCII mode offer all four.
    switch (mode) {
    case FontMakerMode::kGb2312: return {kGb2312Set, kGb2312TraditionalSet};
    case FontMakerMode::kGbk: return {kAsciiSet, kGb2312Set, kGb2312TraditionalSet, kGbkSet};
    case FontMakerMode::kAscii: break;
    }
    return {kAsciiSet, kGb2312Set, kGb2312TraditionalSet, kGbkSet};
}

int FontMakerForm::InitialMakerType(FontMakerMode mode)
{
    switch (mode) {
    case FontMakerMode::kGb2312: return kMakerGb2312;
    case FontMakerMode::kGbk: return kMakerGbk;
    case FontMakerMode::kAscii: break;
    }
    return kMakerAscii;
}

QString FontMakerForm::InitialFace(FontMakerMode mode, const QStringList& families, const QStringList& chineseFamilies)
{
    // The default face wins in every mode. A Chinese family counts only when it is installed, and
    // families are tried in the order of chineseFamilies.
    if (families.contains(kDefaultFace))
        return kDefaultFace;
    if (mode != FontMakerMode::kAscii) {
        for (const QString& family : chineseFamilies) {
            if (families.contains(family))
                return family;
        }
    }
    if (families.contains(kFallbackFace))
        return kFallbackFace;
    return families.isEmpty() ? QString() : families.first();
}

int FontMakerForm::DefaultSize(int cellHeight)
{
    static constexpr std::array<std::pair<int, int>, 8> kSizes{
        {{16, 10}, {24, 18}, {28, 19}, {32, 20}, {48, 32}, {64, 36}, {72, 50}, {128, 76}}};
    for (const auto& [height, size] : kSizes) {
        if (height == cellHeight)
            return size;
    }
    // Any height not in the table gives 8: 32 gives 20, and 20 gives 8.
    return 8;
}

void FontMakerForm::ApplyCodeTables(CFontMaker& maker, int countryType, const QString& countryName, int selectedCodePage)
{
    m_country = countryName;
    int codePage = 0;
    // Unticked, or with no code page selected, the maker gets code page 0 while m_codePage keeps
    // the last ticked value, which the ASCII output name still uses.
    if (m_codePageTicked && selectedCodePage != 0) {
        codePage = selectedCodePage;
        m_codePage = selectedCodePage;
    }
    maker.SelectCodeTables(countryType, codePage);
}

int FontMakerForm::Total() const
{
    switch (m_mode) {
    case FontMakerMode::kGb2312: return kGb2312Cells;
    case FontMakerMode::kGbk: return kGbkCells;
    case FontMakerMode::kAscii: break;
    }
    // ASCII has 256 cells with "Codepage" ticked and 128 without.
    return m_codePageTicked ? kAsciiCodePageCells : kAsciiCells;
}

QString FontMakerForm::OutputName(const QString& face) const
{
    switch (m_mode) {
    case FontMakerMode::kGb2312: return FontFileName::Chinese(kMakerGb2312, face, m_cellWidth, m_cellHeight);
    case FontMakerMode::kGbk: return FontFileName::Chinese(kMakerGbk, face, m_cellWidth, m_cellHeight);
    case FontMakerMode::kAscii: break;
    }
    return FontFileName::Ascii(m_country, m_codePage, m_cellWidth, m_cellHeight);
}

int FontMakerForm::FileMakerType(int selectedMakerType) const
{
    // Only GB2312 mode can switch to the traditional set; any other selection gives the mode's own
    // type, so GBK mode ignores a selected ASCII entry.
    if (m_mode == FontMakerMode::kGb2312 && selectedMakerType == kMakerGb2312Traditional)
        return kMakerGb2312Traditional;
    return InitialMakerType(m_mode);
}
