#pragma once
// Every font a project can use, known by a 16-bit font id: the module's 13 built-in fonts (ids 3
// to 15) and 58 font slots (ids 0 to 2 and 16 to 70) with fixed cell sizes, to which the project
// assigns font files. The library reads and writes the project's font configuration
// "fconfg.qlf", keeps the glyph data of every font in memory for drawing, and copies the assigned
// font files into the build output.
#include "fonts/FontFiles.h"

#include <QString>

#include <cstdint>
#include <vector>

class QObject;

// A built-in font or a slot.
struct FontLibraryInfo {
    std::uint16_t id = 0;
    std::uint16_t partnerId = 0xFFFF; // the ASCII slot of a Chinese slot; 0xFFFF for none
    std::uint16_t cellWidth = 0;
    std::uint16_t cellHeight = 0;
    QString fileName; // font name + ".bin"; "NULL" in a 48x48 pair slot; empty without a font
    QString fontName; // empty without a font
    QString typeText; // "8x16 ASCII+EXT (FW)"...
};

// The loaded glyph data of one slot or built-in font.
struct FontFileData {
    FontBytes data; // none when the file could not be read
    std::uint16_t cellWidth = 0;
    std::uint16_t cellHeight = 0;
    std::uint16_t fontId = 0;
    std::uint16_t category = 0;
    bool doubled = false; // a 48x48 slot drawn from its 24x24 pair's glyphs at twice the size
    QString fontName;

    std::uint32_t Size() const { return data ? std::uint32_t(data->size()) : 0; }
};

class CFontLibrary {
public:
    static constexpr std::uint16_t kNoFont = 0xFFFF;
    static constexpr int kSlotCount = 58;
    static constexpr int kSystemFontCount = 13;
    static constexpr int kMaxStoredName = 128;
    static constexpr int kConfigHeaderSize = 22;
    static constexpr int kConfigRecordSize = 514;
    static inline const QString kConfigFileName = QStringLiteral("fconfg.qlf");
    static inline const QString kPairFileName = QStringLiteral("NULL");

    CFontLibrary();

    // Where the main window wants to hear that the font lists changed (window message 0x518).
    void SetMessageTarget(QObject* target) { m_messageTarget = target; }
    // The project's font folder (the working copy's "Resource/Font/"); empty without a project.
    void SetProjectFontFolder(const QString& folder) { m_projectFontFolder = folder; }
    QString ProjectFontFolder() const { return m_projectFontFolder; }

    void LoadSystemFonts();
    void ResetFontSlots();

    const std::vector<FontLibraryInfo>& SystemFonts() const { return m_systemFonts; }
    const std::vector<FontLibraryInfo>& Slots() const { return m_slots; }
    const std::vector<FontFileData>& FontFiles() const { return m_fontFiles; }

    // The file of a built-in font ("8_ASCII_Sys.bin" for id 3); empty for other ids.
    static QString SystemFontFileName(std::uint16_t fontId);
    // 256 ASCII, 512 GB2312, 768 GBK, 1024 number; 0 for ids above 70.
    static int GetFontCategory(unsigned fontId);
    // The 24x24 slot whose font a 48x48 slot shows doubled; kNoFont for other ids.
    static std::uint16_t PairSourceOf(std::uint16_t fontId);
    // The 48x48 slot of a 24x24 Chinese slot; kNoFont for other ids.
    static std::uint16_t PairSlotOf(std::uint16_t fontId);

    // Built-in fonts first, then slots; exact comparison. kNoFont when no font has the name.
    std::uint16_t FindFontIdByName(const QString& fontName) const;
    FontLibraryInfo* FindSlot(std::uint16_t fontId);
    const FontLibraryInfo* FindSlot(std::uint16_t fontId) const;
    bool IsFontAssigned(const QString& fontName) const;
    // Assigns a font to a slot (a 24x24 Chinese slot's 48x48 pair follows) and loads its file.
    // False, changing nothing, when no slot has the id.
    bool SetSlotFont(std::uint16_t fontId, const QString& fontName);
    // The font name of the ASCII partner slot of a Chinese slot; empty for other ids.
    QString GetAsciiPartnerName(std::uint16_t fontId) const;

    // Rebuilds both lists from the project's "fconfg.qlf" and the defaults, tells the main window
    // and reloads the glyph data.
    void LoadFontConfig();
    // Writes "fconfg.qlf" from the slot list; false when there is no project font folder or the
    // file cannot be written.
    bool SaveFontConfig() const;

    void RebuildFontFileTable();
    void LoadSlotFontFile(std::uint16_t fontId, const QString& fontName, const QString& pairFontName);
    const FontFileData* FindFileDataById(std::uint16_t fontId) const;
    const FontFileData* FindFileDataByName(const QString& fontName) const;
    // Grows whenever glyph data of the table changes: drawers holding older data select their
    // fonts again.
    std::uint64_t Generation() const { return m_generation; }

    // Build step: empties the output font folder and copies each assigned slot's file there as
    // "f%04d.bin". A copy that fails writes a warning line and the others go on. Returns the
    // number of files copied; nothing happens for an empty path.
    int CopyFontsToOutput(const QString& outputFontFolder) const;

    // The path of a slot's font file: the library folders first, then the project font folder;
    // empty when none holds it or the name is not a plain file name.
    QString FindFontFile(const QString& fileName) const;

    // The bytes of "fconfg.qlf" for the slot list, and the slot names a file's bytes give.
    QByteArray ConfigBytes() const;
    void ReadConfigBytes(const QByteArray& bytes);

private:
    QString CreatedProjectFontFolder() const;
    void ApplyDefaultFonts();
    FontFileData* FindFileEntry(std::uint16_t fontId);

    std::vector<FontLibraryInfo> m_systemFonts;
    std::vector<FontLibraryInfo> m_slots;
    std::vector<FontFileData> m_fontFiles;
    std::uint64_t m_generation = 0;
    QString m_projectFontFolder;
    QObject* m_messageTarget = nullptr;
};
