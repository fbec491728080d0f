// The icon and background commands of the resource tree: import, folders, preview, delete,
// replace, copy and paste.
#include "ResourceCommandsFixture.h"

#include "editor/ClipboardFiles.h"
#include "platform/PathComponent.h"

using namespace TreeCommand;

namespace {

// A 54-byte BMP start: the 14-byte file header and the 40-byte info header, all zero except two
// fields. The signature goes in bytes 0–1 and the bit count little-endian in bytes 28–29. For
// example, 24 gives byte 28 = 0x18 and byte 29 = 0.
QByteArray BitmapHeaders(QByteArray signature, quint16 bitCount)
{
    QByteArray bytes(54, '\0');
    bytes.replace(0, 2, signature);
    bytes[28] = char(bitCount & 0xFF);
    bytes[29] = char(bitCount >> 8);
    return bytes;
}

} // namespace

// The title is the file name without its last extension. A name with no dot, or only a leading dot
// as in ".hidden", has an empty title. GetPathTitle must agree with SplitFileName in every case.
TEST(PathNames, SplitFileNameGivesTheFileNameAndTheTitle)
{
    const struct {
        const char* path;
        const char* fileName;
        const char* title;
    } cases[] = {
        {"/pictures/sky.png", "sky.png", "sky"}, {"/x/a.b.c", "a.b.c", "a.b"}, {"/x/sky", "sky", ""},
        {"sky.bmp", "sky.bmp", "sky"},           {"/x/.hidden", ".hidden", ""}, {"", "", ""},
    };
    for (const auto& c : cases) {
        const PathName name = SplitFileName(QString::fromUtf8(c.path));
        EXPECT_EQ(name.fileName, QString::fromUtf8(c.fileName)) << c.path;
        EXPECT_EQ(name.title, QString::fromUtf8(c.title)) << c.path;
        EXPECT_EQ(GetPathTitle(QString::fromUtf8(c.path)), QString::fromUtf8(c.title)) << c.path;
    }
}

// Only files with a .bmp suffix, in any letter case, are read. Such a file fails if it is shorter
// than the headers, lacks the "BM" signature, or has a bit count other than 24 or 32. Other
// suffixes pass unread, and a file that cannot be opened passes. Each failure writes exactly one
// error line.
TEST_F(ResourceCommandsTest, OnlyBitmapsOfOtherThan24Or32BitsFailTheFormatCheck)
{
    const QString folder = Sources();
    const struct {
        const char* name;
        QByteArray bytes; // none: the file is not made
        bool passes;
    } cases[] = {
        {"short.bmp", QByteArray(30, 'B'), false}, // shorter than the headers
        {"bm24.bmp", BitmapHeaders("BM", 24), true},
        {"bm32.bmp", BitmapHeaders("BM", 32), true},
        {"bm8.bmp", BitmapHeaders("BM", 8), false},
        {"upper8.BMP", BitmapHeaders("BM", 8), false},
        {"upper24.Bmp", BitmapHeaders("BM", 24), true},
        {"notbm.bmp", BitmapHeaders("XX", 24), false},
        {"any.png", QByteArray("not a picture"), true}, // only bitmaps are looked at
        {"any.jpg", BitmapHeaders("BM", 8), true},
        {"missing.bmp", QByteArray(), true}, // cannot be opened: passes
    };
    for (const auto& c : cases) {
        const QString path = folder + QString::fromLatin1(c.name);
        // An empty byte array means no file is written, which is how "missing.bmp" tests a path
        // that cannot be opened.
        if (!c.bytes.isEmpty())
            Write(path, c.bytes);
        EXPECT_EQ(CheckBitmapFormat(path), c.passes) << c.name;
        // TakeLines after every case, so each case sees only its own line.
        EXPECT_EQ(TakeLines(), c.passes ? QStringList()
                                        : QStringList{"ERROR:File format error,please import 24/32bit picture file!"})
            << c.name;
    }
}

// Ids are given in order only to files that are taken. The over-wide picture is refused silently
// and uses no id, so alpha gets 1. The palette bitmap ends the command, so "after.png" is never
// reached.
TEST_F(ResourceCommandsTest, ImportTakesTheFilesInOrderSkipsRefusedOnesAndStopsAtAPaletteBitmap)
{
    const QStringList paths = {
        Picture("zeta.png", 40, 30),
        Picture("huge.png", 900, 20), // wider than the screen: refused without a line
        Picture("alpha.jpg", 20, 20),
        Picture("Upper.BMP", 10, 10),
        Picture("noext", 12, 12),
        PalettePicture("palette.bmp", 10, 10), // stops the command
        Picture("after.png", 10, 10),
    };
    // Collapsed first so that the later Expanded checks can tell whether the command expanded it.
    tree.SetExpanded(IconsRoot(), false);
    ImportPicturesCommand(tree, *IconsRoot(), PictureKind::Icon, paths, context);

    // "noext" has an empty title, so its label ends in a bare dash.
    EXPECT_EQ(ChildLabels(IconsRoot()), (QStringList{"DI0000-zeta", "DI0001-alpha", "DI0002-Upper", "DI0003-"}));
    for (const auto& item : IconsRoot()->Children()) {
        EXPECT_EQ(item->Kind(), NodeKind::kIcon);
        // Image 5 is the icon item picture.
        EXPECT_EQ(item->Image(), 5);
    }
    // Each picture is stored as a .bmp under its label, whatever format its source had.
    for (const char* stored : {"DI0000-zeta.bmp", "DI0001-alpha.bmp", "DI0002-Upper.bmp", "DI0003-.bmp"})
        EXPECT_TRUE(Exists(project.GetIconsPath() + QLatin1String(stored))) << stored;
    EXPECT_EQ(project.iconTable.pictures.Entries().size(), 4u);
    // Icons write no success lines; the palette bitmap's format error is the only line.
    EXPECT_EQ(TakeLines(), QStringList{"ERROR:File format error,please import 24/32bit picture file!"});
    EXPECT_EQ(project.modified, 1);
    // Stopped: the root is neither expanded nor the pane refreshed.
    EXPECT_FALSE(IconsRoot()->Expanded());
    EXPECT_EQ(reloads, 0);

    // Importing the skipped file alone runs to the end: the root is expanded, the pane is
    // refreshed once, and the id continues at 4.
    ImportPicturesCommand(tree, *IconsRoot(), PictureKind::Icon, {paths.last()}, context);
    EXPECT_TRUE(IconsRoot()->Expanded());
    EXPECT_EQ(reloads, 1);
    EXPECT_EQ(IconsRoot()->Child(4)->Label(), QStringLiteral("DI0004-after"));
}

// The new background takes id 12, after the existing 11, and is labelled "DP" plus the id in four
// digits, a dash and the source's title. It goes last in the folder it was imported into, with
// item image 7. Its entry's name and fileName both lack the .bmp suffix. The success line names
// it, and the folder is expanded.
TEST_F(ResourceCommandsTest, ABackgroundIsNamedByItsIdAndTitleAndSortedIntoItsFolder)
{
    CTreeNode* folder = tree.Append(BackgroundsRoot(), QStringLiteral("Folder"), NodeKind::kBackgroundFolder, 0);
    AddPicture(PictureKind::Background, 11, QStringLiteral("zzz.png"), folder);
    ImportPicturesCommand(tree, *folder, PictureKind::Background, {Picture("sky.png", 800, 480)}, context);

    EXPECT_EQ(ChildLabels(folder), (QStringList{"DP0011-zzz", "DP0012-sky"}));
    EXPECT_EQ(folder->Child(1)->Kind(), NodeKind::kBackground);
    EXPECT_EQ(folder->Child(1)->Image(), 7);
    const CUnit* entry = project.backgroundTable.pictures.FindById(12);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->name, QStringLiteral("DP0012-sky"));
    EXPECT_EQ(entry->fileName, QStringLiteral("DP0012-sky"));
    EXPECT_TRUE(Exists(project.GetBackgroundsPath() + QStringLiteral("DP0012-sky.bmp")));
    EXPECT_EQ(TakeLines(), QStringList{"SUCCESS:Import DP0012-sky OK"});
    EXPECT_TRUE(folder->Expanded());
}

TEST_F(ResourceCommandsTest, OfSeveralBackgroundsOneThatCannotBeWrittenIsNamedAndTheOthersStay)
{
    const QStringList paths = {Picture("a.png", 800, 480), Picture("b.png", 800, 480), Picture("c.png", 800, 480)};
    // A folder stands where the second picture's file would go.
    const QString folder = project.GetBackgroundsPath();
    // A directory at the path where "b" would be saved makes its write fail.
    ASSERT_TRUE(QDir().mkpath(folder + QStringLiteral("DP0001-b.bmp")));
    ImportPicturesCommand(tree, *BackgroundsRoot(), PictureKind::Background, paths, context);

    // The id that "b" could not use is given to "c", so the stored ids stay without a gap.
    EXPECT_EQ(ChildLabels(BackgroundsRoot()), (QStringList{"DP0000-a", "DP0001-c"}));
    const QStringList lines = TakeLines();
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines[0], QStringLiteral("SUCCESS:Import DP0000-a OK"));
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("ERROR:DP0001-b is not imported, its file can not be written: ")))
        << qPrintable(lines[1]);
    EXPECT_EQ(lines[2], QStringLiteral("SUCCESS:Import DP0001-c OK"));
    QStringList names;
    for (const auto& entry : project.backgroundTable.pictures.Entries())
        names << entry->name;
    EXPECT_EQ(names, (QStringList{"DP0000-a", "DP0001-c"}));
    // The blocking directory is left in place, listed with a trailing slash.
    EXPECT_EQ(Entries(folder), (QStringList{"DP0000-a.bmp", "DP0001-b.bmp/", "DP0001-c.bmp"}));
    EXPECT_EQ(project.modified, 1);

    // A pasted copy that cannot be written is named too, before the paste's own line.
    Run(kCopyBackground, BackgroundsRoot()->Child(0));
    TakeLines();
    ASSERT_TRUE(QDir().mkpath(folder + QStringLiteral("DP0002-DP0000-a.bmp")));
    Run(kPasteBackground, BackgroundsRoot());
    const QStringList pasteLines = TakeLines();
    ASSERT_EQ(pasteLines.size(), 2);
    EXPECT_TRUE(pasteLines[0].startsWith(QStringLiteral("ERROR:DP0002-DP0000-a is not imported, its file can not be written: ")))
        << qPrintable(pasteLines[0]);
    // The named write failure comes first, then the paste's own failure line. Nothing is added to
    // the tree or the table.
    EXPECT_EQ(pasteLines[1], QStringLiteral("ERROR:Paste background image failed!"));
    EXPECT_EQ(ChildLabels(BackgroundsRoot()), (QStringList{"DP0000-a", "DP0001-c"}));
    EXPECT_EQ(project.backgroundTable.pictures.Entries().size(), 2u);
}

// For both kinds a picture item already exists, yet the new folder still goes to child 0, labelled
// "Folder" with image 0, and the root is expanded. Only the background folder becomes the
// selection; after a new icon folder the root stays selected.
TEST_F(ResourceCommandsTest, NewFolderGoesFirstAndOnlyABackgroundFolderIsSelected)
{
    for (PictureKind kind : {PictureKind::Icon, PictureKind::Background}) {
        CTreeNode* root = kind == PictureKind::Icon ? IconsRoot() : BackgroundsRoot();
        AddPicture(kind, 0, QStringLiteral("a.png"));
        project.modified = 0;
        Run(kind == PictureKind::Icon ? kNewIconFolder : kNewBackgroundFolder, root);
        const CTreeNode* folder = root->Child(0);
        EXPECT_EQ(folder->Label(), QStringLiteral("Folder"));
        EXPECT_EQ(folder->Kind(), PictureCategoryOf(kind).folderKind);
        EXPECT_EQ(folder->Image(), 0);
        EXPECT_TRUE(root->Expanded());
        EXPECT_EQ(tree.Selected(), kind == PictureKind::Icon ? root : folder);
        EXPECT_EQ(project.modified, 1);
    }
}

// A preview path is given only for an icon or background item whose label's id has an entry; it is
// the entry's file in that kind's folder. Any other item gives an empty string.
TEST_F(ResourceCommandsTest, PreviewLooksUpTheStoredPictureOfAPictureItemOnly)
{
    CTreeNode* icon = AddPicture(PictureKind::Icon, 2, QStringLiteral("arrow.png"));
    CTreeNode* background = AddPicture(PictureKind::Background, 5, QStringLiteral("sky.png"));
    CTreeNode* unknown = tree.Append(IconsRoot(), QStringLiteral("DI0009-gone"), NodeKind::kIcon, 5);
    CTreeNode* page = AddPage(PagesRoot());

    EXPECT_EQ(PicturePreviewPath(*icon, project), project.GetIconsPath() + QStringLiteral("DI0002-arrow.bmp"));
    EXPECT_EQ(PicturePreviewPath(*background, project),
              project.GetBackgroundsPath() + QStringLiteral("DP0005-sky.bmp"));
    EXPECT_EQ(PicturePreviewPath(*unknown, project), QString());
    EXPECT_EQ(PicturePreviewPath(*page, project), QString());
    // A stored name from a damaged project file never leaves the folder.
    project.iconTable.pictures.FindById(2)->fileName = QStringLiteral("../../x");
    EXPECT_EQ(PicturePreviewPath(*icon, project), QString());
}

TEST_F(ResourceCommandsTest, DeleteRemovesEntryFileAndItemAndOnlyABackgroundIsReported)
{
    CTreeNode* icon = AddPicture(PictureKind::Icon, 2, QStringLiteral("arrow.png"));
    CTreeNode* background = AddPicture(PictureKind::Background, 3, QStringLiteral("sky.png"));
    // A compiled file named by the id alone, so the background delete can be seen to remove it
    // too.
    Write(project.GetModuleOutputPath() + QStringLiteral("DP0003.bin"), "compiled");

    // Deleting an icon writes no line, removes the entry and its file, releases the id, and leaves
    // the page backgrounds unreloaded.
    Run(kDeleteIcon, icon);
    EXPECT_EQ(TakeLines(), QStringList());
    EXPECT_FALSE(IconsRoot()->HasChildren());
    EXPECT_EQ(project.iconTable.pictures.FindById(2), nullptr);
    EXPECT_TRUE(project.iconTable.pictureIds.IsReleased(2));
    EXPECT_FALSE(Exists(project.GetIconsPath() + QStringLiteral("DI0002-arrow.bmp")));
    EXPECT_EQ(reloading.backgroundReloads, 0);
    EXPECT_EQ(project.modified, 1);

    // Deleting a background writes a success line, with no space before the label. It also removes
    // the compiled file and reloads the open pages' backgrounds once. Each of the two deletes
    // refreshed the pane once.
    Run(kDeleteBackground, background);
    EXPECT_EQ(TakeLines(), QStringList{"SUCCESS:DeletedDP0003-sky"});
    EXPECT_FALSE(BackgroundsRoot()->HasChildren());
    EXPECT_FALSE(Exists(project.GetBackgroundsPath() + QStringLiteral("DP0003-sky.bmp")));
    EXPECT_FALSE(Exists(project.GetModuleOutputPath() + QStringLiteral("DP0003.bin")));
    EXPECT_EQ(reloading.backgroundReloads, 1);
    EXPECT_EQ(reloads, 2);

    // An item whose label matches no entry still goes.
    CTreeNode* stale = tree.Append(IconsRoot(), QStringLiteral("DI0044-stale"), NodeKind::kIcon, 5);
    project.modified = 0;
    Run(kDeleteIcon, stale);
    EXPECT_FALSE(IconsRoot()->HasChildren());
    EXPECT_EQ(project.modified, 1);
}

// Each case gives an item, its kind, a source file, the lines expected and how often backgrounds
// are reloaded. An icon of 600x400 is refused, and so is a 100x100 background. An empty source
// means the choice was cancelled: it writes nothing and changes nothing. The project is marked
// exactly when the pictures are reloaded.
TEST_F(ResourceCommandsTest, ReplaceReloadsTheOpenPagesOnlyWhenThePictureWasReplaced)
{
    const CTreeNode* icon = AddPicture(PictureKind::Icon, 1, QStringLiteral("arrow.png"));
    const CTreeNode* background = AddPicture(PictureKind::Background, 1, QStringLiteral("sky.png"));
    const struct {
        const CTreeNode* item;
        PictureKind kind;
        QString source;
        QStringList lines;
        int reloads;
    } cases[] = {
        {icon, PictureKind::Icon, Picture("new.png", 30, 20), {"SUCCESS:Replace succeed!"}, 1},
        {icon, PictureKind::Icon, Picture("wide.png", 600, 400), {"ERROR:Replace Icon Failed!"}, 0},
        {background, PictureKind::Background, Picture("sea.png", 600, 400), {"SUCCESS:Replace succeed!"}, 1},
        {background, PictureKind::Background, Picture("tiny.png", 100, 100),
         {"ERROR:DP0001-sky too small,Replace failed!"}, 0},
        {icon, PictureKind::Icon, QString(), {}, 0}, // the choice was cancelled
    };
    for (const auto& c : cases) {
        // Reset before each case so the counts belong to that case alone.
        reloading.backgroundReloads = 0;
        project.modified = 0;
        ReplacePictureCommand(*c.item, c.kind, c.source, context);
        EXPECT_EQ(TakeLines(), c.lines) << qPrintable(c.source);
        EXPECT_EQ(reloading.backgroundReloads, c.reloads) << qPrintable(c.source);
        EXPECT_EQ(project.modified, c.reloads) << qPrintable(c.source);
    }
    // The icon file holds the last accepted replacement. The background stays 800x480, although
    // the accepted replacement was 600x400.
    EXPECT_EQ(QImage(project.GetIconsPath() + QStringLiteral("DI0001-arrow.bmp")).size(), QSize(30, 20));
    EXPECT_EQ(QImage(project.GetBackgroundsPath() + QStringLiteral("DP0001-sky.bmp")).size(), QSize(800, 480));
}

TEST_F(ResourceCommandsTest, ACopiedBackgroundPastesAsANewPictureNamedAfterTheCopy)
{
    // Sky has id 3 and first has id 0, so the paste below takes id 4, not the free 1 or 2.
    CTreeNode* sky = AddPicture(PictureKind::Background, 3, QStringLiteral("sky.png"));
    AddPicture(PictureKind::Background, 0, QStringLiteral("first.png"));
    Run(kCopyBackground, sky);
    EXPECT_EQ(TakeLines(), QStringList{"SUCCESS:Copy successful!"});

    project.modified = 0;
    Run(kPasteBackground, BackgroundsRoot());
    // The tree label puts "@" before the copied label, while the entry name has no "@". The stored
    // file is a byte-for-byte copy of the source, and the clipboard folder is emptied after the
    // paste.
    EXPECT_EQ(ChildLabels(BackgroundsRoot()), (QStringList{"DP0003-sky", "DP0000-first", "DP0004-@DP0003-sky"}));
    const CUnit* entry = project.backgroundTable.pictures.FindById(4);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->name, QStringLiteral("DP0004-DP0003-sky"));
    EXPECT_EQ(ReadFile(project.GetBackgroundsPath() + QStringLiteral("DP0004-DP0003-sky.bmp")),
              ReadFile(project.GetBackgroundsPath() + QStringLiteral("DP0003-sky.bmp")));
    EXPECT_TRUE(BackgroundsRoot()->Expanded());
    EXPECT_EQ(project.modified, 1);
    EXPECT_EQ(Entries(ClipDir()), QStringList());

    // An icon copied and pasted into an icon folder.
    CTreeNode* arrow = AddPicture(PictureKind::Icon, 7, QStringLiteral("arrow.png"));
    // Pasting into an icon folder puts the copy inside that folder, with the next icon id, 8.
    CTreeNode* folder = tree.Append(IconsRoot(), QStringLiteral("Folder"), NodeKind::kIconFolder, 0);
    Run(kCopyIcon, arrow);
    Run(kPasteIcon, folder);
    EXPECT_EQ(ChildLabels(folder), QStringList{"DI0008-@DI0007-arrow"});
}

// Each case fills the clipboard with a block the paste must refuse: nothing at all, the other
// picture kind, a page, or a name that climbs out of the folder. Each refused paste adds no item,
// leaves the project unmarked and empties the clipboard folder.
TEST_F(ResourceCommandsTest, PasteOfAnyOtherBlockDoesNothingButEmptyTheClipboardFolder)
{
    const QSize screen(800, 480);
    const QString picture = Picture("p.png", 10, 10);
    const QString pageFile = Sources() + QStringLiteral("PG0000");
    Write(pageFile, "page");
    const struct {
        const char* what;
        std::function<void()> put;
        int pasteCommand;
    } cases[] = {
        {"nothing", [&] { clipboard.Clear(); }, kPasteIcon},
        {"a background on the icons", [&] { CopyResourceFileToClipboard(clipboard, picture, ClipKind::Background, "b.bmp", screen); }, kPasteIcon},
        {"an icon on the backgrounds", [&] { CopyResourceFileToClipboard(clipboard, picture, ClipKind::Icon, "i.bmp", screen); }, kPasteBackground},
        {"a page", [&] { CopyPageFileToClipboard(clipboard, pageFile, screen); }, kPasteBackground},
        {"a hostile name", [&] { CopyResourceFileToClipboard(clipboard, picture, ClipKind::Icon, "../../evil.bmp", screen); }, kPasteIcon},
    };
    for (const auto& c : cases) {
        c.put();
        // A stray file written after the clipboard is filled, so the test also shows that a
        // refused paste empties the folder.
        Write(ClipDir() + QStringLiteral("left.bmp"), "left over");
        Run(c.pasteCommand, c.pasteCommand == kPasteIcon ? IconsRoot() : BackgroundsRoot());
        EXPECT_FALSE(IconsRoot()->HasChildren()) << c.what;
        EXPECT_FALSE(BackgroundsRoot()->HasChildren()) << c.what;
        EXPECT_EQ(Entries(ClipDir()), QStringList()) << c.what;
        EXPECT_EQ(project.modified, 0) << c.what;
    }
    // The climbing name is written neither into the work folder nor into its Resource folder.
    EXPECT_FALSE(Exists(project.GetWorkPath() + QStringLiteral("evil.bmp")));
    EXPECT_FALSE(Exists(project.GetWorkPath() + QStringLiteral("Resource/evil.bmp")));
}

TEST_F(ResourceCommandsTest, APastedPictureTheTableRefusesIsReportedByItsKind)
{
    const QString tooLarge = Picture("large.png", 800, 480); // above the icon pixel limit
    const QString tooSmall = Picture("small.png", 100, 100); // below half the screen
    CopyResourceFileToClipboard(clipboard, tooLarge, ClipKind::Icon, "DI0001-large.bmp", QSize(800, 480));
    Run(kPasteIcon, IconsRoot());
    EXPECT_EQ(TakeLines(), QStringList{"ERROR:Paste icon failed!"});
    CopyResourceFileToClipboard(clipboard, tooSmall, ClipKind::Background, "DP0001-small.bmp", QSize(800, 480));
    Run(kPasteBackground, BackgroundsRoot());
    // The table's own refusal names the picture as the paste would have labelled it, by the new id
    // 0 plus the copied name. The paste's failure line follows.
    EXPECT_EQ(TakeLines(), (QStringList{"ERROR:DP0000-DP0001-small too small", "ERROR:Paste background image failed!"}));
    EXPECT_FALSE(IconsRoot()->HasChildren());
    EXPECT_FALSE(BackgroundsRoot()->HasChildren());
    EXPECT_EQ(Entries(ClipDir()), QStringList());
}
