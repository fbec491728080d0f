/*
 * Holds the project's font slots and the built-in fonts as two lists built from constant tables,
 * plus a third list, m_fontFiles, of their loaded glyph bytes. LoadFontConfig resets both lists,
 * overlays slot names from the project's config file, fills empty default slots, then rebuilds the
 * byte table. SetSlotFont changes one slot and reloads just its entry. A 24x24 Chinese slot drives
 * its 48x48 pair slot, which gets a derived name, the file name "NULL" and the same bytes. Each
 * change to the byte table raises m_generation.
 */
#include "fonts/FontLibrary.h"

#include "common/Multilingual.h"
#include "common/OutputLog.h"
#include "platform/AtomicFile.h"
#include "platform/FileBytes.h"
#include "platform/Folders.h"
#include "platform/Utf16Field.h"
#include "platform/WindowMessages.h"

#include <QtEndian>

namespace {

// A built-in font. GetFontCategory treats ids 3 to 12 as ASCII and 13 to 15 as numbers.
struct FontRow {
    std::uint16_t id;
    std::uint16_t cellWidth;
    std::uint16_t cellHeight;
    const char* typeText;
    const char* fontName;
    const char* fileName; // in the library folders
};

constexpr FontRow kSystemFontRows[] = {
    {3, 6, 8, "6x8 ASCII (FW)", "8 ASCII_Sys", "8_ASCII_Sys.bin"},
    {4, 8, 8, "8x8 ASCII (FW)", "8_ASCII_SysBold", "8_ASCII_SysBold.bin"},
    {5, 8, 16, "8x16 ASCII (FW)", "16_ASCII_Sys", "16_ASCII_Sys.bin"},
    {6, 8, 16, "--x16 ASCII (VW)", "16_ASCII_Sys_ISO", "16_ASCII_Sys_ISO.bin"},
    {7, 8, 16, "--x16 ASCII (VW)", "16_ASCII_SysBold", "16_ASCII_SysBold.bin"},
    {8, 16, 24, "--x24 ASCII (VW)", "24_ASCII_Sys", "24_ASCII_Sys.bin"},
    {9, 16, 24, "--x24 ASCII (VW)", "24_ASCII_SysBold", "24_ASCII_SysBold.bin"},
    {10, 16, 24, "--x24 ASCII (VW)", "24_ASCII_SysComicBold", "24_ASCII_SysComicBold.bin"},
    {11, 16, 32, "--x32 ASCII (VW)", "32_ASCII_Sys", "32_ASCII_Sys.bin"},
    {12, 16, 32, "--x32 ASCII (VW)", "32_ASCII_SysBold", "32_ASCII_SysBold.bin"},
    {13, 36, 48, "--x48 NUM (VW)", "48_NUM_Sys", "48_NUM_Sys.bin"},
    {14, 48, 64, "--x64 NUM (VW)", "64_NUM_Sys", "64_NUM_Sys.bin"},
    {15, 60, 80, "--x80 NUM (VW)", "80_NUM_Sys", "80_NUM_Sys.bin"},
};

// Two slots a row: same cell size and type text, each with its own partner.
struct SlotRow {
    // ResetFontSlots makes one slot per id, so the 29 rows give the 58 slots in row order.
    std::uint16_t ids[2];
    std::uint16_t cellWidth;
    std::uint16_t cellHeight;
    const char* typeText;
    // partners[i] belongs to ids[i]: in the 24x24 GB2312 row, slot 0 takes 51 and slot 19 takes
    // 52.
    std::uint16_t partners[2];
};

constexpr std::uint16_t kNone = CFontLibrary::kNoFont;

// Row order matters, because RebuildFontFileTable walks the slots in this order and each 24x24
// source here comes before its 48x48 pair.
constexpr SlotRow kSlotRows[] = {
    {{31, 32}, 8, 16, "8x16 ASCII+EXT (FW)", {kNone, kNone}},
    {{63, 64}, 9, 18, "9x18 ASCII+EXT (FW)", {kNone, kNone}},
    {{65, 66}, 10, 20, "10x20 ASCII+EXT (FW)", {kNone, kNone}},
    {{51, 52}, 12, 24, "12x24 ASCII+EXT (FW)", {kNone, kNone}},
    {{33, 34}, 16, 24, "16x24 ASCII+EXT (FW)", {kNone, kNone}},
    {{53, 55}, 14, 28, "14x28 ASCII+EXT (FW)", {kNone, kNone}},
    {{35, 36}, 16, 32, "16x32 ASCII+EXT (FW)", {kNone, kNone}},
    {{37, 38}, 24, 48, "24x48 ASCII+EXT (FW)", {kNone, kNone}},
    {{57, 58}, 32, 64, "32x64 ASCII (FW)", {kNone, kNone}},
    {{61, 62}, 36, 72, "36x72 ASCII (FW)", {kNone, kNone}},
    {{59, 60}, 64, 128, "64x128 ASCII (FW)", {kNone, kNone}},
    {{17, 18}, 16, 16, "16x16 GB2312 (FW)", {31, 32}},
    {{69, 70}, 18, 18, "18x18 GB2312 (FW)", {63, 64}},
    {{0, 19}, 24, 24, "24x24 GB2312 (FW)", {51, 52}},
    {{20, 21}, 32, 32, "32x32 GB2312 (FW)", {35, 36}},
    {{1, 22}, 48, 48, "48x48 GB2312 (FW)", {37, 38}},
    {{23, 24}, 16, 16, "16x16 GBK (FW)", {31, 32}},
    {{67, 68}, 18, 18, "18x18 GBK (FW)", {63, 64}},
    {{25, 26}, 24, 24, "24x24 GBK (FW)", {51, 52}},
    {{54, 56}, 28, 28, "28x28 GBK (FW)", {53, 55}},
    {{27, 28}, 32, 32, "32x32 GBK (FW)", {35, 36}},
    {{29, 30}, 48, 48, "48x48 GBK (FW)", {37, 38}},
    {{39, 40}, 24, 32, "24x32 NUM (PVW)", {kNone, kNone}},
    {{41, 42}, 32, 48, "32x48 NUM (PVW)", {kNone, kNone}},
    {{43, 44}, 40, 64, "40x64 NUM (PVW)", {kNone, kNone}},
    {{45, 46}, 48, 80, "48x80 NUM (PVW)", {kNone, kNone}},
    {{16, 47}, 72, 120, "72x120 NUM (PVW)", {kNone, kNone}},
    {{48, 49}, 96, 160, "96x160 NUM (PVW)", {kNone, kNone}},
    {{2, 50}, 120, 200, "120x200 NUM (PVW)", {kNone, kNone}},
};

// A 24x24 Chinese slot and the 48x48 slot that shows its font doubled.
struct PairSlots {
    std::uint16_t source;
    std::uint16_t pair;
};
// PairSourceOf looks these up by pair and PairSlotOf by source.
constexpr PairSlots kPairSlots[] = {{0, 1}, {19, 22}, {25, 29}, {26, 30}};

// The ASCII slot whose glyphs serve the single bytes of a Chinese slot's texts.
struct AsciiPartner {
    std::uint16_t chinese;
    std::uint16_t ascii;
};
// Its entries agree with the partners in kSlotRows, but GetAsciiPartnerName reads this table, not
// partnerId.
constexpr AsciiPartner kAsciiPartners[] = {
    {0, 51},  {25, 51}, {19, 52}, {26, 52}, {1, 37},  {29, 37}, {22, 38}, {30, 38},
    {17, 31}, {23, 31}, {18, 32}, {24, 32}, {20, 35}, {27, 35}, {21, 36}, {28, 36},
    {54, 53}, {56, 55}, {67, 63}, {69, 63}, {68, 64}, {70, 64},
};

// Written as the 10 characters in front of the slot count at byte 20, which makes the header 22
// bytes.
const QString kConfigMagic = QStringLiteral("QVL_EDITOR");
// Each field holds 128 two-byte characters, so a record is the 2-byte id plus two fields, 514
// bytes.
constexpr int kNameFieldBytes = 256;

// ApplyDefaultFonts puts these into slots 0, 37, 51 and 35 when they are empty.
const QString kDefaultChineseFont = QStringLiteral("24_GB2312_SONG (24x24)");
const QString kDefaultLargeAsciiFont = QStringLiteral("48_ASCII_SONG (24x48)");
const QString kDefaultAsciiFont = QStringLiteral("24_ASCII_SONG (12x24)");
const QString kDefaultTallAsciiFont = QStringLiteral("32_ASCII_NewSong (16x32)");

// "%d%s(%dx%d)" with 48, the part of the 24x24 name from its first underscore (the whole name
// without one) up to the first "(" in it (nothing without one), 48 and 48.
QString PairFontName(const QString& fontName)
{
    // Worked example: "24_GB2312_SONG (24x24)" keeps "_GB2312_SONG " from the underscore to the
    // "(" and becomes "48_GB2312_SONG (48x48)".
    const qsizetype underscore = fontName.indexOf(u'_');
    QString middle = underscore >= 0 ? fontName.mid(underscore) : fontName;
    const qsizetype open = middle.indexOf(u'(');
    // Without a "(" the truncate length is 0 and the middle is dropped: "X_Y" gives "48(48x48)".
    middle.truncate(open >= 0 ? open : 0);
    return QStringLiteral("48") + middle + QStringLiteral("(48x48)");
}

// A name field: its characters up to the first NUL, at most 128 of them.
QString ReadNameField(const char* field)
{
    return ReadUtf16Field(field, CFontLibrary::kMaxStoredName);
}

// A name too long for its field is not stored at all (the field stays empty).
void WriteNameField(char* field, const QString& name)
{
    // A longer name leaves the field as zeroed by the caller, so it reads back as empty.
    if (name.size() <= CFontLibrary::kMaxStoredName)
        WriteUtf16Field(field, name, CFontLibrary::kMaxStoredName);
}

} // namespace

CFontLibrary::CFontLibrary()
{
    // Only the two lists are built here. The byte table stays empty until LoadFontConfig or
    // RebuildFontFileTable runs.
    LoadSystemFonts();
    ResetFontSlots();
}

void CFontLibrary::LoadSystemFonts()
{
    // Clearing first makes repeated loads replace the list rather than append to it.
    m_systemFonts.clear();
    for (const FontRow& row : kSystemFontRows) {
        m_systemFonts.push_back(FontLibraryInfo{row.id, kNoFont, row.cellWidth, row.cellHeight, QString(),
                                                QString::fromLatin1(row.fontName), QString::fromLatin1(row.typeText)});
    }
}

void CFontLibrary::ResetFontSlots()
{
    m_slots.clear();
    for (const SlotRow& row : kSlotRows) {
        for (int i = 0; i < 2; ++i) {
            // Slots start with no file or font name; ReadConfigBytes and ApplyDefaultFonts fill
            // them.
            m_slots.push_back(FontLibraryInfo{row.ids[i], row.partners[i], row.cellWidth, row.cellHeight, QString(),
                                              QString(), QString::fromLatin1(row.typeText)});
        }
    }
}

QString CFontLibrary::SystemFontFileName(std::uint16_t fontId)
{
    for (const FontRow& row : kSystemFontRows)
        if (row.id == fontId)
            return QString::fromLatin1(row.fileName);
    return {};
}

int CFontLibrary::GetFontCategory(unsigned fontId)
{
    // The ids are grouped by hand: 53 falls through to ASCII, 54 is GBK, 69 is GB2312, and 71 and
    // above are none.
    if (fontId > 70)
        return kFontCategoryNone;
    if (fontId <= 1 || (fontId >= 17 && fontId <= 22) || fontId == 69 || fontId == 70)
        return kFontCategoryGb2312;
    if (fontId == 2 || (fontId >= 13 && fontId <= 16) || (fontId >= 39 && fontId <= 50))
        return kFontCategoryNumber;
    if ((fontId >= 23 && fontId <= 30) || fontId == 54 || fontId == 56 || fontId == 67 || fontId == 68)
        return kFontCategoryGbk;
    return kFontCategoryAscii;
}

std::uint16_t CFontLibrary::PairSourceOf(std::uint16_t fontId)
{
    for (const PairSlots& p : kPairSlots)
        if (p.pair == fontId)
            return p.source;
    return kNoFont;
}

std::uint16_t CFontLibrary::PairSlotOf(std::uint16_t fontId)
{
    for (const PairSlots& p : kPairSlots)
        if (p.source == fontId)
            return p.pair;
    return kNoFont;
}

std::uint16_t CFontLibrary::FindFontIdByName(const QString& fontName) const
{
    // Built-in fonts are searched first, so a slot whose name equals a built-in font's name is
    // never returned here.
    for (const auto* list : {&m_systemFonts, &m_slots})
        for (const FontLibraryInfo& font : *list)
            if (font.fontName == fontName)
                return font.id;
    return kNoFont;
}

FontLibraryInfo* CFontLibrary::FindSlot(std::uint16_t fontId)
{
    // The non-const overload reuses the const search; the cast only gives back the constness this
    // object already has.
    return const_cast<FontLibraryInfo*>(std::as_const(*this).FindSlot(fontId));
}

const FontLibraryInfo* CFontLibrary::FindSlot(std::uint16_t fontId) const
{
    // kNoFont is rejected here so callers can pass PairSlotOf's result without checking it.
    if (fontId == kNoFont)
        return nullptr;
    for (const FontLibraryInfo& slot : m_slots)
        if (slot.id == fontId)
            return &slot;
    return nullptr;
}

bool CFontLibrary::IsFontAssigned(const QString& fontName) const
{
    // An empty name would match every unassigned slot, so it counts as not assigned.
    if (fontName.isEmpty())
        return false;
    for (const FontLibraryInfo& slot : m_slots)
        if (slot.fontName == fontName)
            return true;
    return false;
}

bool CFontLibrary::SetSlotFont(std::uint16_t fontId, const QString& fontName)
{
    FontLibraryInfo* slot = FindSlot(fontId);
    if (!slot)
        return false;
    // The file name is the font name plus ".bin"; whether that file exists is not checked here.
    slot->fileName = fontName + QStringLiteral(".bin");
    slot->fontName = fontName;
    QString pairName;
    // Only the four 24x24 sources have a pair. Setting slot 0 to "24_GB2312_SONG (24x24)" gives
    // slot 1 the name "48_GB2312_SONG (48x48)" and the file "NULL".
    if (FontLibraryInfo* pair = FindSlot(PairSlotOf(fontId))) {
        pairName = PairFontName(fontName);
        pair->fileName = kPairFileName;
        pair->fontName = pairName;
    }
    // This changes only the slot's entry and its pair's entry in the byte table. Without an entry
    // nothing is loaded, and a later RebuildFontFileTable reads the file.
    LoadSlotFontFile(fontId, fontName, pairName);
    return true;
}

QString CFontLibrary::GetAsciiPartnerName(std::uint16_t fontId) const
{
    for (const AsciiPartner& p : kAsciiPartners) {
        if (p.chinese == fontId) {
            const FontLibraryInfo* slot = FindSlot(p.ascii);
            return slot ? slot->fontName : QString();
        }
    }
    return {};
}

QString CFontLibrary::CreatedProjectFontFolder() const
{
    // The folder is created on demand. Empty means there is no project or the folder could not be
    // made, and callers then skip the file.
    if (m_projectFontFolder.isEmpty() || !Folders::CreateFolderPath(m_projectFontFolder))
        return {};
    return WithSlash(m_projectFontFolder);
}

void CFontLibrary::LoadFontConfig()
{
    LoadSystemFonts();
    ResetFontSlots();
    // A missing or unreadable config leaves every slot empty, and the defaults then fill the usual
    // four.
    const QString folder = CreatedProjectFontFolder();
    QByteArray config;
    if (!folder.isEmpty() && ReadFileBytes(folder + kConfigFileName, config))
        ReadConfigBytes(config);
    // The defaults go in before the rebuild so the table reads their files too.
    ApplyDefaultFonts();
    PostWindowMessage(m_messageTarget, WindowMessage::kRefillFontLists);
    RebuildFontFileTable();
}

void CFontLibrary::ReadConfigBytes(const QByteArray& bytes)
{
    // A file shorter than the header has no count, so the slots keep their reset state.
    if (bytes.size() < kConfigHeaderSize)
        return;
    // The slot count is a little-endian 16-bit value at byte 20, right after the magic.
    const int count = qFromLittleEndian<quint16>(bytes.constData() + 20);
    for (int i = 0; i < count; ++i) {
        // Record i starts at 22 + i*514; for example, record 2 starts at 1050.
        const qsizetype at = kConfigHeaderSize + qsizetype(i) * kConfigRecordSize;
        if (at + kConfigRecordSize > bytes.size())
            break; // every later record is cut short too
        const char* record = bytes.constData() + at;
        // Records are matched by id, so their order does not matter. An id with no slot is
        // skipped, and a repeated id keeps the last record's names.
        FontLibraryInfo* slot = FindSlot(qFromLittleEndian<quint16>(record));
        if (!slot)
            continue;
        slot->fileName = ReadNameField(record + 2);
        // The file name field sits at record offset 2 and the font name field at 258.
        slot->fontName = ReadNameField(record + 2 + kNameFieldBytes);
    }
}

void CFontLibrary::ApplyDefaultFonts()
{
    // When slot 0 has no font, slot 37 also gets its default, even if 37 already has a font.
    const FontLibraryInfo* chinese = FindSlot(0);
    if (chinese && chinese->fontName.isEmpty()) {
        SetSlotFont(0, kDefaultChineseFont);
        SetSlotFont(37, kDefaultLargeAsciiFont);
    }
    const FontLibraryInfo* ascii = FindSlot(51);
    if (ascii && ascii->fontName.isEmpty())
        SetSlotFont(51, kDefaultAsciiFont);
    const FontLibraryInfo* tall = FindSlot(35);
    if (tall && tall->fontName.isEmpty())
        SetSlotFont(35, kDefaultTallAsciiFont);
}

QByteArray CFontLibrary::ConfigBytes() const
{
    // Every slot gets a record in slot order, including slots without a font, whose name fields
    // stay zero; the count written at byte 20 is the slot list's size.
    QByteArray bytes(kConfigHeaderSize + qsizetype(m_slots.size()) * kConfigRecordSize, '\0');
    char* out = bytes.data();
    WriteUtf16Field(out, kConfigMagic, int(kConfigMagic.size()));
    qToLittleEndian<quint16>(quint16(m_slots.size()), out + 20);
    char* record = out + kConfigHeaderSize;
    for (const FontLibraryInfo& slot : m_slots) {
        qToLittleEndian<quint16>(slot.id, record);
        WriteNameField(record + 2, slot.fileName);
        WriteNameField(record + 2 + kNameFieldBytes, slot.fontName);
        record += kConfigRecordSize;
    }
    return bytes;
}

bool CFontLibrary::SaveFontConfig() const
{
    const QString folder = CreatedProjectFontFolder();
    if (folder.isEmpty())
        return false;
    return WriteFileAtomically(folder + kConfigFileName, ConfigBytes());
}

QString CFontLibrary::FindFontFile(const QString& fileName) const
{
    // The library folders win over the project folder when both hold the name.
    const QString path = FontFolders::FindInLibrary(fileName);
    return path.isEmpty() ? FontFolders::FindInFolder(m_projectFontFolder, fileName) : path;
}

void CFontLibrary::RebuildFontFileTable()
{
    m_fontFiles.clear();
    for (const FontLibraryInfo& slot : m_slots) {
        // A doubled 48x48 slot takes its 24x24 source's cell size and bytes; every other slot is
        // its own source.
        const std::uint16_t sourceId = PairSourceOf(slot.id);
        const FontLibraryInfo* source = sourceId == kNoFont ? &slot : FindSlot(sourceId);
        FontFileData entry;
        entry.fontId = slot.id;
        entry.category = std::uint16_t(GetFontCategory(slot.id));
        entry.doubled = sourceId != kNoFont;
        entry.fontName = slot.fontName;
        if (source) {
            entry.cellWidth = source->cellWidth;
            entry.cellHeight = source->cellHeight;
            // Each 24x24 source comes before its 48x48 pair in m_slots, so the pair finds the
            // source's entry already pushed and shares its bytes instead of reading the file
            // again.
            const FontFileData* loaded = entry.doubled ? FindFileDataById(sourceId) : nullptr;
            if (loaded)
                entry.data = loaded->data; // the pair shows the same file
            else if (!source->fileName.isEmpty())
                entry.data = ReadWholeFile(FindFontFile(source->fileName));
        }
        m_fontFiles.push_back(std::move(entry));
    }
    // Built-in fonts follow the slots. They are read from the library folders only, never the
    // project folder, and all get the system category.
    for (const FontLibraryInfo& font : m_systemFonts) {
        FontFileData entry;
        entry.data = ReadWholeFile(FontFolders::FindInLibrary(SystemFontFileName(font.id)));
        entry.cellWidth = font.cellWidth;
        entry.cellHeight = font.cellHeight;
        entry.fontId = font.id;
        entry.category = kFontCategorySystem;
        entry.fontName = font.fontName;
        m_fontFiles.push_back(std::move(entry));
    }
    // Raised once per rebuild so drawers holding bytes from the old table select their fonts
    // again.
    ++m_generation;
}

FontFileData* CFontLibrary::FindFileEntry(std::uint16_t fontId)
{
    for (FontFileData& entry : m_fontFiles)
        if (entry.fontId == fontId)
            return &entry;
    return nullptr;
}

void CFontLibrary::LoadSlotFontFile(std::uint16_t fontId, const QString& fontName, const QString& pairFontName)
{
    FontFileData* entry = FindFileEntry(fontId);
    const FontLibraryInfo* slot = FindSlot(fontId);
    // With no table built yet there is no entry, and the load is skipped.
    if (!entry || !slot)
        return;
    // The file is read from the slot's stored file name, which SetSlotFont has just set.
    const FontBytes data = ReadWholeFile(FindFontFile(slot->fileName));
    entry->data = data;
    entry->fontName = fontName;
    // The pair entry gets the same shared bytes and the derived name.
    if (FindSlot(PairSlotOf(fontId))) {
        if (FontFileData* pair = FindFileEntry(PairSlotOf(fontId))) {
            pair->data = data;
            pair->fontName = pairFontName;
        }
    }
    ++m_generation;
}

const FontFileData* CFontLibrary::FindFileDataById(std::uint16_t fontId) const
{
    for (const FontFileData& entry : m_fontFiles)
        if (entry.fontId == fontId)
            return &entry;
    return nullptr;
}

const FontFileData* CFontLibrary::FindFileDataByName(const QString& fontName) const
{
    for (const FontFileData& entry : m_fontFiles)
        if (entry.fontName == fontName)
            return &entry;
    return nullptr;
}

int CFontLibrary::CopyFontsToOutput(const QString& outputFontFolder) const
{
    if (outputFontFolder.isEmpty())
        return 0; // never empty a folder the caller did not name
    const QString folder = WithSlash(outputFontFolder);
    Folders::CreateFolderPath(folder);
    // The folder is emptied before copying so files of slots that are no longer assigned do not
    // stay in the output.
    RemoveFolderContents(folder);
    int copied = 0;
    for (const FontLibraryInfo& slot : m_slots) {
        // Pair slots hold "NULL" and have no file of their own to copy.
        if (slot.fileName.isEmpty() || slot.fileName == kPairFileName)
            continue;
        const QString source = FindFontFile(slot.fileName);
        if (source.isEmpty())
            continue;
        // Files are named by slot id with four digits: slot 19 becomes "f0019.bin".
        const QString target = folder + QString::asprintf("f%04d.bin", int(slot.id));
        // A font found in no folder is skipped silently above; only a failed copy is logged.
        if (CopyRegenerableFile(source, target))
            ++copied;
        else
            WriteOutputLine(ui().strCheckFontCopyFailed + slot.fileName);
    }
    return copied;
}
