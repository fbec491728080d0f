// The font library: slots, the font configuration file, glyph data and the build's font copies.
#include "FontFolderFixture.h"
#include "support/Bytes.h"

#include "common/OutputLog.h"
#include "platform/WindowMessages.h"

#include <QCoreApplication>
#include <QtEndian>

#include <map>

namespace {

// Default font names the tests compare slots against; Bin adds the extension.
const QString kSong24 = QStringLiteral("24_GB2312_SONG (24x24)");
const QString kSong48 = QStringLiteral("48_GB2312_SONG (48x48)");
const QString kAscii48 = QStringLiteral("48_ASCII_SONG (24x48)");
const QString kAscii24 = QStringLiteral("24_ASCII_SONG (12x24)");
const QString kNewSong32 = QStringLiteral("32_ASCII_NewSong (16x32)");

QString Bin(const QString& name) { return name + QStringLiteral(".bin"); }

// Names of the slots that have a font: id -> {file name, font name}.
std::map<int, std::pair<QString, QString>> AssignedSlots(const CFontLibrary& library)
{
    // Only slots with either name set are kept, so two maps compare only the assigned slots.
    std::map<int, std::pair<QString, QString>> slots;
    for (const FontLibraryInfo& slot : library.Slots())
        if (!slot.fileName.isEmpty() || !slot.fontName.isEmpty())
            slots[slot.id] = {slot.fileName, slot.fontName};
    return slots;
}

// A configuration file of records {id, file name, font name} (count = the records given).
QByteArray ConfigFile(const std::vector<std::tuple<int, QString, QString>>& records)
{
    // A header of kConfigHeaderSize bytes, then one record per entry, all zero-filled, so names
    // shorter than their fields end in zeros.
    QByteArray bytes(CFontLibrary::kConfigHeaderSize + qsizetype(records.size()) * CFontLibrary::kConfigRecordSize, 0);
    const QString magic = QStringLiteral("QVL_EDITOR");
    // The magic is written as UTF-16 little-endian from offset 0, two bytes per character.
    for (int i = 0; i < magic.size(); ++i)
        qToLittleEndian<quint16>(magic[i].unicode(), bytes.data() + 2 * i);
    // The record count is a 16-bit value at offset 20, just after the magic's ten characters.
    qToLittleEndian<quint16>(quint16(records.size()), bytes.data() + 20);
    char* record = bytes.data() + CFontLibrary::kConfigHeaderSize;
    // Each record holds the id at 0, the file name from 2 and the font name from 258: two 256-byte
    // fields after a 2-byte id, which makes the 514 bytes that SavedFileLayout reads.
    for (const auto& [id, file, font] : records) {
        qToLittleEndian<quint16>(quint16(id), record);
        for (int i = 0; i < file.size(); ++i)
            qToLittleEndian<quint16>(file[i].unicode(), record + 2 + 2 * i);
        for (int i = 0; i < font.size(); ++i)
            qToLittleEndian<quint16>(font[i].unicode(), record + 258 + 2 * i);
        record += CFontLibrary::kConfigRecordSize;
    }
    return bytes;
}

// Keeps the code of each CMessageEvent it receives; other events go on to QObject.
class Receiver : public QObject {
public:
    std::vector<int> codes;

protected:
    bool event(QEvent* e) override
    {
        if (e->type() != CMessageEvent::EventType())
            return QObject::event(e);
        codes.push_back(static_cast<CMessageEvent*>(e)->code);
        return true;
    }
};

} // namespace

class FontLibraryTest : public FontFolderTest {};

TEST_F(FontLibraryTest, DefaultFontsOfAProjectWithoutConfiguration)
{
    // Slot 1 has the file "NULL" and the 48x48 name; it uses slot 0's 24x24 data drawn doubled, as
    // checked below.
    const std::map<int, std::pair<QString, QString>> defaults = {
        {0, {Bin(kSong24), kSong24}},      {1, {QStringLiteral("NULL"), kSong48}},
        {37, {Bin(kAscii48), kAscii48}},   {51, {Bin(kAscii24), kAscii24}},
        {35, {Bin(kNewSong32), kNewSong32}},
    };
    // Whether the font files lie in the library or not, the slots are the same; only the glyph
    // data differs.
    for (bool filesPresent : {false, true}) {
        SCOPED_TRACE(filesPresent ? "files present" : "files absent");
        // 8178 cells of 72 bytes, the full size of a 24x24 GB2312 file.
        if (filesPresent)
            WriteFile(programFonts, Bin(kSong24), QByteArray(8178 * 72, '\x5A'));
        // A new receiver each pass, so codes holds only the messages of this load.
        Receiver mainWindow;
        library.SetMessageTarget(&mainWindow);
        library.LoadFontConfig();
        // The message is posted, so it reaches the receiver only once posted events are sent.
        QCoreApplication::sendPostedEvents(&mainWindow);
        // Each load sends exactly one refill message.
        EXPECT_EQ(mainWindow.codes, std::vector<int>{WindowMessage::kRefillFontLists});
        EXPECT_EQ(AssignedSlots(library), defaults);
        EXPECT_EQ(library.Slots().size(), 58u);

        const FontFileData* slot0 = library.FindFileDataById(0);
        const FontFileData* slot1 = library.FindFileDataById(1);
        ASSERT_TRUE(slot0 && slot1);
        // Without the file the slot stays assigned, but with zero bytes of data.
        EXPECT_EQ(slot0->Size(), filesPresent ? 8178u * 72 : 0u);
        // The same pointer, not just equal bytes.
        EXPECT_EQ(slot1->data, slot0->data); // one copy, shared
        EXPECT_TRUE(slot1->doubled);
        // The cell width is the source's 24, not 48, because slot 1 is drawn doubled.
        EXPECT_EQ(slot1->cellWidth, 24);
        EXPECT_EQ(slot1->category, 512);
        EXPECT_EQ(slot1->fontName, kSong48);
        // Besides the 58 slots, FontFiles holds 13 more entries.
        EXPECT_EQ(library.FontFiles().size(), 58u + 13u);
    }
    // LoadFontConfig made the project font folder.
    EXPECT_TRUE(QFileInfo(projectFonts).isDir()); // made when missing
}

TEST_F(FontLibraryTest, StoredSlotsAndTheChineseDefault)
{
    const QString own = QStringLiteral("24_GB2312_KAI (24x24)");
    struct Case {
        const char* what;
        std::vector<std::tuple<int, QString, QString>> records;
        QString slot0, slot37;
    };
    // In the second file slot 0 is empty, so the defaults override slot 37 as well; slot 51,
    // stored in neither file, keeps its default in both cases.
    const Case cases[] = {
        // Slot 0 set: slot 37 keeps its empty record.
        {"slot 0 set", {{0, Bin(own), own}, {37, QString(), QString()}}, own, QString()},
        // Slot 0 empty: slot 37 gets its default whatever it held.
        {"slot 0 empty", {{0, QString(), QString()}, {37, Bin(own), own}}, kSong24, kAscii48},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Overwrites the previous case's file before the same library loads again.
        WriteFile(projectFonts, QStringLiteral("fconfg.qlf"), ConfigFile(c.records));
        library.LoadFontConfig();
        EXPECT_EQ(library.FindSlot(0)->fontName, c.slot0);
        EXPECT_EQ(library.FindSlot(37)->fontName, c.slot37);
        EXPECT_EQ(library.FindSlot(51)->fontName, kAscii24);
    }
}

TEST_F(FontLibraryTest, SavedFileLayout)
{
    library.LoadFontConfig();
    const QString longName(129, u'L');
    // 129 characters do not fit a 256-byte field of 128 UTF-16 units.
    library.SetSlotFont(20, longName);
    ASSERT_TRUE(library.SaveFontConfig());
    const QByteArray bytes = ReadFile(projectFonts + QStringLiteral("fconfg.qlf"));
    // A 22-byte header plus 58 records of 514 bytes: 22 + 58 × 514 = 29834.
    ASSERT_EQ(bytes.size(), 29834);
    // The header is compared as fixed bytes; the hex dumps make any mismatch readable.
    EXPECT_EQ(HexDump(bytes.left(22)), HexDump(HexBytes("51 00 56 00 4C 00 5F 00 45 00 44 00 49 00 54 00 4F 00 52 00 3A 00")));

    auto record = [&bytes](int index) { return bytes.mid(22 + index * 514, 514); };
    std::vector<int> ids;
    // The 58 ids in file order.
    for (int i = 0; i < 58; ++i)
        ids.push_back(qFromLittleEndian<quint16>(record(i).constData()));
    // Records follow the library's slot order, not the order of ids: 31, 32, 63 and 64 come first
    // and 50 comes last.
    EXPECT_EQ(std::vector<int>(ids.begin(), ids.begin() + 4), (std::vector<int>{31, 32, 63, 64}));
    EXPECT_EQ(ids.back(), 50);

    // Slot 51 (index 6): both names from the start of their fields, the rest zero.
    const QByteArray slot51 = record(6);
    EXPECT_EQ(qFromLittleEndian<quint16>(slot51.constData()), 51);
    EXPECT_EQ(QString::fromUtf16(reinterpret_cast<const char16_t*>(slot51.constData() + 2)), Bin(kAscii24));
    EXPECT_EQ(QString::fromUtf16(reinterpret_cast<const char16_t*>(slot51.constData() + 258)), kAscii24);
    // After the file name's characters, the rest of its 256-byte field is zero.
    EXPECT_EQ(slot51.mid(2 + 2 * Bin(kAscii24).size()).left(256 - 2 * Bin(kAscii24).size()),
              QByteArray(256 - 2 * Bin(kAscii24).size(), 0));

    // A name of 129 characters is stored as a zero field.
    const int slot20 = int(std::find(ids.begin(), ids.end(), 20) - ids.begin());
    // The file name, longName plus ".bin", is longer still, so both 256-byte fields are zero.
    EXPECT_EQ(record(slot20).mid(2), QByteArray(512, 0));
}

TEST_F(FontLibraryTest, SaveThenLoadKeepsEverySlot)
{
    library.LoadFontConfig();
    // 128 UTF-16 units fill exactly 256 bytes, so loading must stop at the end of the field rather
    // than at a terminator.
    const QString full(128, u'F'); // fills its field without a terminator
    library.SetSlotFont(19, kSong24);
    library.SetSlotFont(56, QStringLiteral("28_GBK_HEI (28x28)"));
    library.FindSlot(2)->fileName = full;
    library.FindSlot(2)->fontName = full;
    // Because slot 0 is set, the cleared slot 37 stays empty after the reload instead of taking
    // its default.
    library.FindSlot(37)->fileName.clear(); // removed in the font setting dialog
    library.FindSlot(37)->fontName.clear();
    const auto before = AssignedSlots(library);
    ASSERT_TRUE(library.SaveFontConfig());

    // A second library on the same folder reads the saved file.
    CFontLibrary reopened;
    reopened.SetProjectFontFolder(projectFonts);
    reopened.LoadFontConfig();
    EXPECT_EQ(AssignedSlots(reopened), before);
    EXPECT_EQ(reopened.FindSlot(2)->fontName, full);
    // Slot 22 was given "NULL" as the pair of slot 19, and it keeps that value through the save
    // and load.
    EXPECT_EQ(reopened.FindSlot(22)->fileName, QStringLiteral("NULL"));
}

TEST_F(FontLibraryTest, DamagedConfigurationFiles)
{
    const QString own = QStringLiteral("16_GB2312_OWN (16x16)");
    // Dropping the last 10 bytes leaves the second record incomplete.
    QByteArray goodThenCut = ConfigFile({{17, Bin(own), own}, {18, Bin(own), own}});
    goodThenCut.chop(10);
    QByteArray moreCountedThanStored = ConfigFile({{17, Bin(own), own}});
    // The header claims 58 records although only one follows.
    qToLittleEndian<quint16>(58, moreCountedThanStored.data() + 20);
    // Each case gives the bytes to write and the names expected for slots 17 and 18. In the last
    // case id 5 is no slot, and the record after it is still read.
    const struct {
        const char* what;
        QByteArray bytes;
        QString slot17, slot18;
    } cases[] = {
        {"shorter than the header", QByteArray(21, 'Q'), QString(), QString()},
        {"last record cut short", goodThenCut, own, QString()},
        {"count beyond the records", moreCountedThanStored, own, QString()},
        {"id of no slot", ConfigFile({{5, Bin(own), own}, {17, Bin(own), own}}), own, QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        WriteFile(projectFonts, QStringLiteral("fconfg.qlf"), c.bytes);
        library.LoadFontConfig();
        EXPECT_EQ(library.FindSlot(17)->fontName, c.slot17);
        EXPECT_EQ(library.FindSlot(18)->fontName, c.slot18);
        // Whatever the damage, slot 0 falls back to its default and the lookup of built-in names
        // still works.
        EXPECT_EQ(library.FindSlot(0)->fontName, kSong24);
        EXPECT_EQ(library.FindFontIdByName(QStringLiteral("8 ASCII_Sys")), 3);
    }
}

TEST_F(FontLibraryTest, FileNamesFromTheConfigurationNameNoOtherFolder)
{
    // A font file outside the font folders, named through a path in the configuration.
    WriteFile(root, QStringLiteral("secret.bin"), QByteArray(8178 * 32, 'S'));
    const QString name = QStringLiteral("16_GB2312_X (16x16)");
    // Slot 17 names it through a relative path that climbs out of the folder, and slot 18 through
    // an absolute path.
    WriteFile(projectFonts, QStringLiteral("fconfg.qlf"),
              ConfigFile({{17, QStringLiteral("../../../secret.bin"), name}, {18, root + QStringLiteral("secret.bin"), name}}));
    library.LoadFontConfig();
    EXPECT_EQ(library.FindSlot(17)->fileName, QStringLiteral("../../../secret.bin")); // named...
    EXPECT_EQ(library.FindFileDataById(17)->Size(), 0u);                            // ...without data
    EXPECT_EQ(library.FindFileDataById(18)->Size(), 0u);
    // Nothing is copied to the output folder.
    EXPECT_EQ(library.CopyFontsToOutput(outputFonts), 0);
}

TEST_F(FontLibraryTest, FontFilesAreFoundInProgramUserAndProjectFoldersInThatOrder)
{
    const QString a = QStringLiteral("16_ASCII_A (8x16)"), b = QStringLiteral("16_ASCII_B (8x16)"),
                  c = QStringLiteral("16_ASCII_C (8x16)"), d = QStringLiteral("16_ASCII_D (8x16)");
    // a lies in the program and user folders, b in the user and project folders, and c only in the
    // project folder, so each case shows which folder is searched first.
    WriteFile(programFonts, Bin(a), "program");
    WriteFile(userFonts, Bin(a), "user");
    WriteFile(userFonts, Bin(b), "user");
    WriteFile(projectFonts, Bin(b), "project");
    WriteFile(projectFonts, Bin(c), "project");
    // This file differs from d's name in letter case, size marker and extension, and it is still
    // found.
    WriteFile(projectFonts, QStringLiteral("16_ascii_d (8X16).BIN"), "copied from Windows");
    library.LoadFontConfig();
    const std::pair<QString, const char*> cases[] = {
        {a, "program"}, {b, "user"}, {c, "project"}, {d, "copied from Windows"}};
    // The four names go to slots 31 to 34.
    std::uint16_t id = 31;
    for (const auto& [name, expected] : cases) {
        SCOPED_TRACE(qPrintable(name));
        const std::uint64_t generation = library.Generation();
        ASSERT_TRUE(library.SetSlotFont(id, name));
        // Each assignment raises Generation.
        EXPECT_GT(library.Generation(), generation);
        const FontFileData* entry = library.FindFileDataById(id);
        ASSERT_TRUE(entry && entry->data);
        // The bytes read show which folder the file was taken from.
        EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(entry->data->data()), qsizetype(entry->data->size())),
                  QByteArray(expected));
        // Lookup by font name gives the same entry as lookup by id.
        EXPECT_EQ(library.FindFileDataByName(name), entry);
        ++id;
    }
}

TEST_F(FontLibraryTest, BuiltInFontsComeFromTheLibraryFolders)
{
    // Built-in files carry no size in parentheses, and the lookup name below has a space where the
    // file name has an underscore.
    WriteFile(programFonts, QStringLiteral("8_ASCII_Sys.bin"), QByteArray(1024, 1));
    WriteFile(userFonts, QStringLiteral("80_NUM_Sys.bin"), QByteArray(59 * 800, 2));
    WriteFile(projectFonts, QStringLiteral("16_ASCII_Sys.bin"), QByteArray(2048, 3)); // never from a project
    library.LoadFontConfig();
    const FontFileData* sys3 = library.FindFileDataByName(QStringLiteral("8 ASCII_Sys"));
    ASSERT_TRUE(sys3);
    EXPECT_EQ(sys3->fontId, 3);
    EXPECT_EQ(sys3->category, 257);
    EXPECT_EQ(sys3->Size(), 1024u);
    // The user folder also serves built-in fonts: id 15 gets the 59 × 800 bytes.
    EXPECT_EQ(library.FindFileDataById(15)->Size(), 59u * 800);
    // Id 5 is expected to have no data.
    EXPECT_EQ(library.FindFileDataById(5)->Size(), 0u);
}

TEST_F(FontLibraryTest, SetSlotFontNamesThePairSlot)
{
    // Each case gives the slot, the name, the expected result, the pair slot (-1 for none) and the
    // pair's expected font name.
    struct Case {
        int id;
        QString name;
        bool result;
        int pair;
        QString pairName;
    };
    // 19 pairs with 22, 25 with 29, 26 with 30 and 0 with 1. In the pair name 24 becomes 48 in
    // both places and the "(b)" after the size is dropped, while a name without a size gives
    // "48(48x48)". Slot 17 has no pair, and ids 3, 15, 71 and 0xFFFF are refused.
    const Case cases[] = {
        {19, kSong24, true, 22, kSong48},
        {25, QStringLiteral("SONG"), true, 29, QStringLiteral("48(48x48)")},
        {26, QStringLiteral("24_GBK_HEI"), true, 30, QStringLiteral("48(48x48)")},
        {0, QStringLiteral("24_GB2312_A (24x24) (b)"), true, 1, QStringLiteral("48_GB2312_A (48x48)")},
        {17, QStringLiteral("16_GB2312_X (16x16)"), true, -1, QString()},
        {3, QStringLiteral("X"), false, -1, QString()},
        {15, QStringLiteral("X"), false, -1, QString()},
        {71, QStringLiteral("X"), false, -1, QString()},
        {0xFFFF, QStringLiteral("X"), false, -1, QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // The library was never loaded here and each case builds on the ones before, so the
        // snapshot is taken per case.
        const auto before = AssignedSlots(library);
        EXPECT_EQ(library.SetSlotFont(std::uint16_t(c.id), c.name), c.result);
        // A refused call changes no slot.
        if (!c.result) {
            EXPECT_EQ(AssignedSlots(library), before);
            continue;
        }
        // The file name is the given name plus ".bin", even for a bare "SONG".
        EXPECT_EQ(library.FindSlot(std::uint16_t(c.id))->fileName, c.name + QStringLiteral(".bin"));
        if (c.pair >= 0) {
            EXPECT_EQ(library.FindSlot(std::uint16_t(c.pair))->fileName, QStringLiteral("NULL"));
            EXPECT_EQ(library.FindSlot(std::uint16_t(c.pair))->fontName, c.pairName);
        }
    }
}

TEST_F(FontLibraryTest, LookupsByNameIdAndCategory)
{
    library.LoadFontConfig();
    EXPECT_EQ(library.FindFontIdByName(QStringLiteral("8 ASCII_Sys")), 3);
    // The name with an underscore is not a font name, so 0xFFFF comes back for "not found".
    EXPECT_EQ(library.FindFontIdByName(QStringLiteral("8_ASCII_Sys")), 0xFFFF);
    // An empty name finds the first slot without a font, and 31 is the first slot in the list.
    EXPECT_EQ(library.FindFontIdByName(QString()), 31); // the first slot without a font
    EXPECT_EQ(library.FindFontIdByName(kSong48), 1);
    EXPECT_TRUE(library.IsFontAssigned(kSong24));
    EXPECT_FALSE(library.IsFontAssigned(QString()));
    // Built-in fonts do not count as assigned.
    EXPECT_FALSE(library.IsFontAssigned(QStringLiteral("8 ASCII_Sys")));
    EXPECT_EQ(library.FindSlot(0xFFFF), nullptr);
    // Built-in ids have no slot.
    EXPECT_EQ(library.FindSlot(3), nullptr);

    EXPECT_EQ(library.GetAsciiPartnerName(0), kAscii24);  // slot 51
    EXPECT_EQ(library.GetAsciiPartnerName(1), kAscii48);  // slot 37
    EXPECT_EQ(library.GetAsciiPartnerName(19), QString()); // slot 52 is empty
    // Slot 51 has no ASCII partner of its own.
    EXPECT_EQ(library.GetAsciiPartnerName(51), QString());

    // Ids use the same numbers as parsed file names (256 ASCII, 512 GB2312, 768 GBK, 1024 NUM),
    // and ids outside the table give 0.
    const std::pair<int, int> categories[] = {{0, 512},  {1, 512},    {2, 1024},  {3, 256},   {12, 256}, {13, 1024},
                                              {16, 1024}, {22, 512},  {23, 768},  {30, 768},  {31, 256}, {39, 1024},
                                              {50, 1024}, {53, 256},  {54, 768},  {56, 768},  {66, 256}, {67, 768},
                                              {69, 512},  {70, 512},  {71, 0},    {0xFFFF, 0}};
    for (auto [id, category] : categories)
        EXPECT_EQ(CFontLibrary::GetFontCategory(unsigned(id)), category) << id;

    // The partner ids of the slot list agree with the partner names.
    for (const FontLibraryInfo& slot : library.Slots()) {
        if (slot.partnerId == CFontLibrary::kNoFont)
            continue;
        // Each partner slot gets a name of its own, "P" plus its id, so a wrong partner would show
        // up as a wrong name.
        library.SetSlotFont(slot.partnerId, QStringLiteral("P%1").arg(slot.partnerId));
        EXPECT_EQ(library.GetAsciiPartnerName(slot.id), QStringLiteral("P%1").arg(slot.partnerId)) << slot.id;
    }
}

TEST_F(FontLibraryTest, CopyFontsToOutput)
{
    const QString gbk = QStringLiteral("24_GB2312_PROJECT (24x24)");
    WriteFile(programFonts, Bin(kAscii24), "ascii 24");
    WriteFile(programFonts, Bin(kSong24), "song 24");
    WriteFile(projectFonts, Bin(gbk), "only in the project");
    // A leftover copy that must not remain after the copy.
    WriteFile(outputFonts, QStringLiteral("f0099.bin"), "stale");
    library.LoadFontConfig();
    // Slot 19's font lies only in the project folder.
    library.SetSlotFont(19, gbk);

    OutputCapture output;
    // Three copies, for slots 0, 19 and 51; slot 1, whose file is "NULL", gets none.
    EXPECT_EQ(library.CopyFontsToOutput(outputFonts), 3);
    EXPECT_TRUE(output.Texts().isEmpty()); // missing sources (slots 35, 37) are skipped
    QStringList files = QDir(outputFonts).entryList(QDir::Files, QDir::Name);
    // Each copy is named f plus the four-digit slot id; f0099 is gone, so the folder holds only
    // this run's copies.
    EXPECT_EQ(files, (QStringList{QStringLiteral("f0000.bin"), QStringLiteral("f0019.bin"), QStringLiteral("f0051.bin")}));
    EXPECT_EQ(ReadFile(outputFonts + QStringLiteral("f0019.bin")), QByteArray("only in the project"));
    EXPECT_EQ(ReadFile(outputFonts + QStringLiteral("f0000.bin")), QByteArray("song 24"));
}

TEST_F(FontLibraryTest, FailedFontCopiesAreReportedOneByOne)
{
    WriteFile(programFonts, Bin(kAscii24), "ascii 24");
    WriteFile(programFonts, Bin(kSong24), "song 24");
    library.LoadFontConfig();
    // "Output" is a file, so the output font folder cannot be made.
    WriteFile(root + QStringLiteral("work/"), QStringLiteral("Output"), "not a folder");

    OutputCapture output;
    // No copy succeeds.
    EXPECT_EQ(library.CopyFontsToOutput(outputFonts), 0);
    const QStringList lines = output.Texts();
    // One warning for each font that has a source, rather than one for the whole folder.
    ASSERT_EQ(lines.size(), 2);
    // The prefix may be in either language.
    for (const QString& line : lines)
        EXPECT_TRUE(line.startsWith(QStringLiteral("WARNING:")) || line.startsWith(QStringLiteral("警告:"))) << qPrintable(line);
    // The reports follow the slot list order, in which slot 51 comes before slot 0.
    EXPECT_TRUE(lines[0].endsWith(Bin(kAscii24)));
    EXPECT_TRUE(lines[1].endsWith(Bin(kSong24)));
}

TEST_F(FontLibraryTest, NoProjectFolderMeansDefaultsAndNoFile)
{
    // An empty project font folder.
    library.SetProjectFontFolder(QString());
    library.LoadFontConfig();
    // The defaults still load.
    EXPECT_EQ(library.FindSlot(0)->fontName, kSong24);
    // With nowhere to write, saving fails.
    EXPECT_FALSE(library.SaveFontConfig());
}
