#pragma once
// What the font maker dialog decides without its widgets: the set-up by mode, the default size
// for a cell height, the limits of size, scale and shift, the code tables from the country and
// the code page, and the name and cell count of the file a generation writes.
#include "fonts/FontMaker.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

// The mode the font setting gives the maker.
enum class FontMakerMode : int { kAscii = 1, kGb2312 = 2, kGbk = 3 };

struct CharacterSetEntry {
    QString text;
    int makerType;
};

class FontMakerForm {
public:
    static constexpr int kMaxSize = 256;
    static constexpr int kScaleLimit = 10;
    static constexpr int kShiftLimit = 256;
    static constexpr int kFirstRecreatedSize = 8; // smaller sizes change no font
    static inline const QString kDefaultFace = QStringLiteral("宋体");
    static inline const QString kFallbackFace = QStringLiteral("Times New Roman");
    static inline const QString kChineseLanguage = QStringLiteral("zh-cn");

    FontMakerForm(FontMakerMode mode, int cellWidth, int cellHeight);

    FontMakerMode Mode() const { return m_mode; }
    int CellWidth() const { return m_cellWidth; }
    int CellHeight() const { return m_cellHeight; }

    // The character sets the list offers in the mode, and the one selected at first.
    static std::vector<CharacterSetEntry> CharacterSets(FontMakerMode mode);
    static int InitialMakerType(FontMakerMode mode);
    // Whether the mode lets the user change the character set, the country and "Codepage".
    static bool CharacterSetEditable(FontMakerMode mode) { return mode == FontMakerMode::kAscii; }
    static bool CountryEditable(FontMakerMode mode) { return mode == FontMakerMode::kAscii; }

    // The face the dialog starts with among the installed families: "宋体"; else, for the Chinese
    // modes, the first family that covers Simplified Chinese; else "Times New Roman"; else the
    // first family.
    static QString InitialFace(FontMakerMode mode, const QStringList& families, const QStringList& chineseFamilies);

    // The size the dialog starts with for a cell height.
    static int DefaultSize(int cellHeight);
    // A typed size brought into 0 to 256.
    static int ClampSize(int size) { return std::clamp(size, 0, kMaxSize); }
    // Whether a size changes the font (8 and more).
    static bool RecreatesFont(int size) { return size >= kFirstRecreatedSize; }
    // A typed scale value brought into -10 to 10, the scale it stands for, and its 16.16 factor.
    static int ClampScale(int value) { return std::clamp(value, -kScaleLimit, kScaleLimit); }
    static double ScaleOf(int value) { return 1.0 + CFontMaker::kScaleStep * ClampScale(value); }
    static std::int32_t FactorOf(double scale) { return std::int32_t(scale * 65536.0); }
    // Whether a typed shift is taken (its magnitude at most 256).
    static bool ShiftTaken(int value) { return value >= -kShiftLimit && value <= kShiftLimit; }

    // "Codepage" and the selected country and code page; the code page (437 at first) is
    // remembered while "Codepage" is unticked.
    bool CodePageTicked() const { return m_codePageTicked; }
    void SetCodePageTicked(bool ticked) { m_codePageTicked = ticked; }
    int CodePage() const { return m_codePage; }
    const QString& Country() const { return m_country; }
    // Takes the selected country and code page (0 for none) into the maker's code tables.
    void ApplyCodeTables(CFontMaker& maker, int countryType, const QString& countryName, int selectedCodePage);

    // Cells in the file of the mode: 128 or, with "Codepage", 256 for ASCII; 8178 GB2312; 23940 GBK.
    int Total() const;
    // The generated font's name (the file name without ".bin") for the face.
    QString OutputName(const QString& face) const;
    // The maker type of the file: the mode's; the traditional GB2312 entry where it is selected.
    int FileMakerType(int selectedMakerType) const;

private:
    FontMakerMode m_mode;
    int m_cellWidth;
    int m_cellHeight;
    bool m_codePageTicked = false;
    int m_codePage = 437;
    QString m_country = QStringLiteral("USA");
};
