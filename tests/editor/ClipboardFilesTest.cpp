/*
 * Tests the clipboard helpers that carry whole files between projects. A page file, an icon or
 * background picture, or an animation folder is copied into a block through a MemoryClipboardPort
 * and pasted into a second project. The blocks checked here start with a 1052-byte header holding
 * kind, item count, item size, payload size and name. A page block then carries the file's bytes;
 * an animation block carries a 276-byte item header per frame, each followed by that frame's
 * bytes. Pasted file blocks land in the target's Resource/clipdir folder, and forged or cut blocks
 * must be refused without writing anything.
 */
#include <QImage>
#include <QtEndian>

#include "editor/ClipboardFiles.h"
#include "editor/PageFile.h"
#include "editor/WorkArea.h"
#include "project/AniPackage.h"
#include "project/ProjectFixture.h"
#include "support/Bytes.h"

namespace {

// Two projects in one temporary folder: what is copied from the first is pasted into the second.
class ClipboardFilesTest : public ProjectTest {
protected:
    void SetUp() override
    {
        ProjectTest::SetUp();
        // The first project, named From, is the base fixture's project and the one copied from.
        // ASSERT_NO_FATAL_FAILURE ends SetUp if creating either project failed.
        ASSERT_NO_FATAL_FAILURE(NewProject(QStringLiteral("From")));
        ASSERT_NO_FATAL_FAILURE(NewProject(target, QStringLiteral("Into")));
    }

    // Passed to every copy, so the block records the screen of the project it came from.
    QSize Screen(const CProjectManager& p) const { return QSize(p.screenWidth, p.screenHeight); }

    // A picture file of the size outside both projects.
    QString Picture(const QString& name, int width, int height)
    {
        QImage image(width, height, QImage::Format_RGB32);
        image.fill(qRgb(10, 200, 30));
        const QString path = root + name;
        // A failed save only marks the test failed; the path is still returned and the import
        // using it then fails.
        EXPECT_TRUE(image.save(path, "BMP"));
        return path;
    }

    // The package "ANI000" of the first project with frames of the given sizes.
    CAniPackage& Package(const QList<int>& sizes)
    {
        // NewPackage returns the new id, and the package is found by its key, so the first
        // package, 0, is ANI000.
        const int id = project.animationTable.NewPackage(project.GetResourceContext());
        EXPECT_GE(id, 0);
        CAniPackage* package = project.animationTable.FindPackage(QString::asprintf("ANI%03d", id));
        package->width = 40;
        package->height = 30;
        for (int i = 0; i < sizes.size(); ++i) {
            const QString frame = QStringLiteral("frame%1.bmp").arg(i);
            // Frame i is sizes[i] bytes of the letter 'a' + i. So frame0.bmp holds only 'a' and
            // frame1.bmp only 'b', which lets pasted bytes be matched to their frame.
            WriteFile(PackageFolder(project, *package) + frame, QByteArray(sizes[i], char('a' + i)));
            package->frames << frame;
        }
        // The package stays owned by the project's animation table; a later NewPackage call could
        // make the reference stale.
        return *package;
    }

    QString PackageFolder(const CProjectManager& p, const CAniPackage& package) const
    {
        // The package folder under the animations path, ending in a slash so frame names can be
        // appended.
        return p.GetAnimationsPath() + package.Key() + u'/';
    }

    // Where PasteFileFromClipboard places the files it writes into the target project.
    QString ClipDir() const { return target.GetWorkPath() + QStringLiteral("Resource/clipdir/"); }

    // A file block with the given name over the bytes.
    static QByteArray FileBlock(const QString& name, const QByteArray& bytes)
    {
        ClipBlockHeader header;
        header.kind = int(ClipKind::Icon);
        header.itemCount = 1;
        header.itemSize = int(bytes.size());
        header.name = name;
        // One Icon item over the bytes under any name, so the paste can be given names that a real
        // copy would never produce.
        return MakeClipBlock(header, bytes);
    }

    CProjectManager target;
    MemoryClipboardPort port;
};

TEST_F(ClipboardFilesTest, PageFileBlockCarriesTheFileAndTheScreen)
{
    const QString path = project.GetPagesPath() + QStringLiteral("PG0003");
    WriteFile(path, QByteArray(5000, 'p'));
    ASSERT_EQ(CopyPageFileToClipboard(port, path, Screen(project)), 1);

    const std::optional<ClipBlock> block = GetClipboardBlock(port);
    ASSERT_TRUE(block);
    // 6052 = 1052 header bytes + 5000 file bytes. The header's first 28 bytes must match fixed
    // little-endian words, and everything from byte 1052 on is the page file unchanged.
    EXPECT_EQ(block->bytes.size(), 6052);
    EXPECT_EQ(HexDump(block->bytes.left(28)),
              HexDump(HexBytes("04000000 88130000 1C040000 01000000 88130000 20030000 E0010000")));
    EXPECT_EQ(block->header.name, QStringLiteral("PG0003"));
    EXPECT_EQ(block->bytes.mid(1052), QByteArray(5000, 'p'));

    // Pages fit screens at least as large in both directions.
    EXPECT_TRUE(ClipBlockFitsScreen(block->header, QSize(800, 480)));
    EXPECT_TRUE(ClipBlockFitsScreen(block->header, QSize(800, 600)));
    EXPECT_FALSE(ClipBlockFitsScreen(block->header, QSize(480, 272)));

    // A missing or empty file puts nothing.
    port.Clear();
    // A missing file and an empty file both return 0, and neither writes to the port, which was
    // cleared before.
    EXPECT_EQ(CopyPageFileToClipboard(port, project.GetPagesPath() + QStringLiteral("PG0009"), Screen(project)), 0);
    WriteFile(project.GetPagesPath() + QStringLiteral("PG0004"), QByteArray());
    EXPECT_EQ(CopyPageFileToClipboard(port, project.GetPagesPath() + QStringLiteral("PG0004"), Screen(project)), 0);
    EXPECT_FALSE(port.Get());
}

TEST_F(ClipboardFilesTest, PageIsImportedIntoAnotherProject)
{
    // The first new page gets number 0. An empty page named PG0000 is stored so that a real page
    // file is copied.
    ASSERT_EQ(project.pagesTable.NewPage(), 0);
    CWorkArea page;
    page.pageName = QStringLiteral("PG0000");
    PageFile::Store(project.GetPagesPath() + QStringLiteral("PG0000"), page, project.Context());
    ASSERT_EQ(CopyPageFileToClipboard(port, project.GetPagesPath() + QStringLiteral("PG0000"), Screen(project)), 1);

    const QString pasted = PasteFileFromClipboard(port, target.GetWorkPath());
    // The pasted file keeps the block's name in the target's clipdir and is byte-for-byte the
    // source file.
    EXPECT_EQ(pasted, ClipDir() + QStringLiteral("PG0000"));
    EXPECT_EQ(ReadFile(pasted), ReadFile(project.GetPagesPath() + QStringLiteral("PG0000")));
    // The target needs a page of its own first. ImportPageFile then copies the pasted file into
    // the target's pages folder through the store and returns 1.
    ASSERT_EQ(target.pagesTable.NewPage(), 0);
    ImportedPageStore store(target, target.Context());
    EXPECT_EQ(target.pagesTable.ImportPageFile(pasted, target.GetPagesPath(), store), 1);
}

TEST_F(ClipboardFilesTest, PicturesAreImportedIntoAnotherProject)
{
    // A 20x10 icon and an 800x480 background; an id of 0 or more means the import worked.
    const int icon = project.iconTable.ImportIcon(Picture(QStringLiteral("star.bmp"), 20, 10), project.GetResourceContext());
    const int background =
        project.backgroundTable.ImportBackground(Picture(QStringLiteral("sky.bmp"), 800, 480), project.GetResourceContext());
    ASSERT_GE(icon, 0);
    ASSERT_GE(background, 0);

    // table is a reference, so each case imports into the target project's own table of that kind.
    struct Case {
        ClipKind kind;
        QString file;
        CImagesTable& table;
    };
    const Case cases[] = {
        {ClipKind::Icon, project.GetIconsPath() + project.iconTable.GetFileNameById(quint32(icon)) + QStringLiteral(".bmp"), target.iconTable},
        {ClipKind::Background, project.GetBackgroundsPath() + project.backgroundTable.GetFileNameById(quint32(background)) + QStringLiteral(".bmp"),
         target.backgroundTable},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.kind));
        const QString name = QFileInfo(c.file).fileName();
        // Each picture is copied under its file name, and the block must say the same kind. It is
        // pasted into clipdir under that name and imported by the table of its kind.
        ASSERT_EQ(CopyResourceFileToClipboard(port, c.file, c.kind, name, Screen(project)), 1);
        const std::optional<ClipBlock> block = GetClipboardBlock(port);
        ASSERT_TRUE(block);
        EXPECT_EQ(block->Kind(), c.kind);
        const QString pasted = PasteFileFromClipboard(port, target.GetWorkPath());
        ASSERT_EQ(pasted, ClipDir() + name);
        const int id = c.kind == ClipKind::Icon ? c.table.ImportIcon(pasted, target.GetResourceContext())
                                                : c.table.ImportBackground(pasted, target.GetResourceContext());
        EXPECT_GE(id, 0);
    }
}

TEST_F(ClipboardFilesTest, AnimationFramesTravelInPlayOrder)
{
    CAniPackage& package = Package({2406, 2400});
    ASSERT_EQ(CopyAnimationFolderToClipboard(port, PackageFolder(project, package), package.name,
                                             project.animationTable, Screen(project)),
              1);
    const std::optional<ClipBlock> block = GetClipboardBlock(port);
    ASSERT_TRUE(block);
    // The payload is two 276-byte item headers (552) plus the frame bytes 2406 + 2400 (4806), and
    // the item size is the header length 276.
    EXPECT_EQ(block->header.payloadSize, 552 + 4806);
    EXPECT_EQ(block->header.itemCount, 2);
    EXPECT_EQ(block->header.itemSize, 276);
    EXPECT_EQ(block->header.name, QStringLiteral("ANI000"));
    // The first item header records the frame's size at 260 and 276 at 264, which is where its
    // bytes begin after the header. The package's width and height sit at 268 and 272.
    const QByteArray first = block->bytes.mid(1052, 276);
    EXPECT_EQ(qFromLittleEndian<qint32>(first.constData() + 260), 2406);
    EXPECT_EQ(qFromLittleEndian<qint32>(first.constData() + 264), 276);
    EXPECT_EQ(qFromLittleEndian<qint32>(first.constData() + 268), 40);
    EXPECT_EQ(qFromLittleEndian<qint32>(first.constData() + 272), 30);

    // The target gets a package of its own, and its current frame list seeds what the paste fills
    // in.
    const int id = target.animationTable.NewPackage(target.GetResourceContext());
    CAniPackage* into = target.animationTable.FindPackage(QString::asprintf("ANI%03d", id));
    PastedAnimation pasted;
    pasted.frames = into->frames;
    // Frames are written in play order under their original names, and name, width and height come
    // from the block.
    ASSERT_EQ(PasteAnimationFolderFromClipboard(port, PackageFolder(target, *into), pasted), 1);
    EXPECT_EQ(pasted.frames, (QStringList{QStringLiteral("frame0.bmp"), QStringLiteral("frame1.bmp")}));
    EXPECT_EQ(pasted.name, QStringLiteral("ANI000"));
    EXPECT_EQ(pasted.width, 40);
    EXPECT_EQ(pasted.height, 30);
    EXPECT_EQ(ReadFile(PackageFolder(target, *into) + QStringLiteral("frame0.bmp")), QByteArray(2406, 'a'));
    EXPECT_EQ(ReadFile(PackageFolder(target, *into) + QStringLiteral("frame1.bmp")), QByteArray(2400, 'b'));
}

TEST_F(ClipboardFilesTest, EmptyPackageIsAHeaderAlone)
{
    CAniPackage& package = Package({});
    ASSERT_EQ(CopyAnimationFolderToClipboard(port, PackageFolder(project, package), package.name,
                                             project.animationTable, Screen(project)),
              1);
    // The header alone, 1052 bytes, plus the one byte the port holds beyond the block.
    ASSERT_EQ(port.Get()->size(), 1052 + 1);
    // This folder does not exist yet; pasting an empty package still creates it.
    const QString folder = root + QStringLiteral("new/ANI009/");
    PastedAnimation pasted;
    ASSERT_EQ(PasteAnimationFolderFromClipboard(port, folder, pasted), 1);
    EXPECT_TRUE(QFileInfo(folder).isDir());
    EXPECT_TRUE(pasted.frames.isEmpty());

    // A folder that does not exist, or a package the table lacks, puts nothing.
    port.Clear();
    // A missing folder returns 65535 and puts nothing.
    EXPECT_EQ(CopyAnimationFolderToClipboard(port, root + QStringLiteral("none/"), package.name,
                                             project.animationTable, Screen(project)),
              65535);
    WriteFile(PackageFolder(project, package) + QStringLiteral("x.bmp"));
    // The folder now has a file, but ANI077 is not in the table, so the copy is still refused with
    // 65535.
    EXPECT_EQ(CopyAnimationFolderToClipboard(port, PackageFolder(project, package), QStringLiteral("ANI077"),
                                             project.animationTable, Screen(project)),
              65535);
    EXPECT_FALSE(port.Get());
}

TEST_F(ClipboardFilesTest, EmptyClipboardPastesNothing)
{
    EXPECT_EQ(PasteFileFromClipboard(port, target.GetWorkPath()), QString());
    EXPECT_TRUE(Entries(ClipDir()).isEmpty());
    PastedAnimation pasted;
    // With nothing on the clipboard both pastes write nothing: the file paste returns an empty
    // string and the animation paste returns 0.
    EXPECT_EQ(PasteAnimationFolderFromClipboard(port, root + QStringLiteral("a/"), pasted), 0);
}

TEST_F(ClipboardFilesTest, NamesThatAreNoPlainFileNameAreRefused)
{
    // Names that climb to a parent, contain either slash, are empty or are "..".
    for (const QString& name : {QStringLiteral("../x"), QStringLiteral("a/b"), QString(), QStringLiteral(".."),
                                QStringLiteral("a\\b")}) {
        SCOPED_TRACE(name.toStdString());
        // As a file block's name.
        port.Put(FileBlock(name, "bytes"));
        OutputCapture lines;
        // Each name is refused with an empty path and one output line; nothing enters clipdir, and
        // "../x" must not land in Resource/x.
        EXPECT_EQ(PasteFileFromClipboard(port, target.GetWorkPath()), QString());
        EXPECT_EQ(lines.Texts().size(), 1);
        EXPECT_TRUE(Entries(ClipDir()).isEmpty());
        // Resource/x is where "../x" would resolve from clipdir.
        EXPECT_FALSE(QFileInfo::exists(target.GetWorkPath() + QStringLiteral("Resource/x")));

        // As a frame's name, after a good frame: nothing is written at all.
        CAniPackage& package = Package({10, 12});
        package.frames[1] = name;
        // Each iteration makes a new package. The second frame's file is moved away, so under the
        // bad name it is not found and is copied with no bytes.
        QFile::rename(PackageFolder(project, package) + QStringLiteral("frame1.bmp"),
                      PackageFolder(project, package) + QStringLiteral("renamed"));
        ASSERT_EQ(CopyAnimationFolderToClipboard(port, PackageFolder(project, package), package.name,
                                                 project.animationTable, Screen(project)),
                  1);
        // The frame cannot be read under that name; carry its bytes anyway, as a hostile block would.
        QByteArray block = port.Get()->chopped(1);
        // The second item header starts after the 1052-byte block header, the first 276-byte item
        // header and the first frame's 10 bytes.
        const qint64 second = 1052 + 276 + 10;
        // The second frame is given 12 bytes: its size at 260 and the bytes inserted after its
        // header.
        qToLittleEndian<qint32>(12, block.data() + second + 260);
        block.insert(second + 276, QByteArray(12, 'z'));
        // The payload size at offset 4 grows by the same 12, so the forged block stays consistent
        // and only the name is wrong.
        qToLittleEndian<qint32>(qFromLittleEndian<qint32>(block.constData() + 4) + 12, block.data() + 4);
        port.Put(block);
        const QString folder = root + QStringLiteral("paste/inner/");
        PastedAnimation pasted;
        // The whole paste fails, and the good first frame is not left behind: the folder is empty,
        // or never made.
        EXPECT_EQ(PasteAnimationFolderFromClipboard(port, folder, pasted), 0);
        EXPECT_TRUE(Entries(folder).isEmpty());
        // At most the inner folder itself may exist under paste.
        EXPECT_TRUE(Entries(root + QStringLiteral("paste/")).filter(QStringLiteral("inner")).size() <= 1);
        EXPECT_TRUE(pasted.frames.isEmpty());
    }
}

TEST_F(ClipboardFilesTest, DamagedAnimationBlocksWriteNothing)
{
    CAniPackage& package = Package({300, 200});
    ASSERT_EQ(CopyAnimationFolderToClipboard(port, PackageFolder(project, package), package.name,
                                             project.animationTable, Screen(project)),
              1);
    // The block as copied, without the port's trailing byte.
    const QByteArray good = port.Get()->chopped(1);
    const QString folder = root + QStringLiteral("paste/");

    // Every cut of the block.
    for (qsizetype length = 0; length < good.size(); ++length) {
        // Every shorter prefix of the block, down to zero bytes, must be refused with 0.
        port.Put(good.left(length));
        OutputCapture lines;
        PastedAnimation pasted;
        ASSERT_EQ(PasteAnimationFolderFromClipboard(port, folder, pasted), 0) << length;
    }
    // Item sizes and offsets that point outside the block, and an item count past the payload.
    struct Case {
        const char* what;
        qint64 offset;
        qint32 value;
    };
    // Offsets 1052 + 260 and 1052 + 264 are the first frame's size and data offset, 1052 is the
    // start of its item header, and 12 is the item count in the block header.
    const Case cases[] = {
        {"file size", 1052 + 260, 100000},   {"negative file size", 1052 + 260, -5},
        {"data offset", 1052 + 264, 900},    {"item header size", 1052, 3},
        {"item count", 12, 3},               {"huge item count", 12, 0x7FFFFFFF},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QByteArray block = good;
        qToLittleEndian<qint32>(c.value, block.data() + c.offset);
        port.Put(block);
        OutputCapture lines;
        PastedAnimation pasted;
        EXPECT_EQ(PasteAnimationFolderFromClipboard(port, folder, pasted), 0);
        // Each refusal writes exactly one line.
        EXPECT_EQ(lines.Texts().size(), 1);
    }
    // No cut and no case left a file behind.
    EXPECT_TRUE(Entries(folder).isEmpty());
}

TEST_F(ClipboardFilesTest, FailedFrameWriteRemovesTheFramesBeforeIt)
{
    CAniPackage& package = Package({30, 40});
    ASSERT_EQ(CopyAnimationFolderToClipboard(port, PackageFolder(project, package), package.name,
                                             project.animationTable, Screen(project)),
              1);
    const QString folder = root + QStringLiteral("paste/");
    // A folder with the second frame's name makes that frame's write fail after frame0.bmp was
    // written.
    ASSERT_TRUE(QDir().mkpath(folder + QStringLiteral("frame1.bmp"))); // a folder in the way
    OutputCapture lines;
    PastedAnimation pasted;
    EXPECT_EQ(PasteAnimationFolderFromClipboard(port, folder, pasted), 0);
    // Only the blocking folder remains, so the frame written before it was removed.
    EXPECT_EQ(Entries(folder), QStringList{QStringLiteral("frame1.bmp/")});
    EXPECT_TRUE(pasted.frames.isEmpty());
}

TEST(ClipboardFolderHelpers, CountAndSizes)
{
    QTemporaryDir tmp;
    const QString folder = tmp.path() + u'/';
    WriteFile(folder + QStringLiteral("a"), QByteArray(3, 'x'));
    WriteFile(folder + QStringLiteral("b"), QByteArray(5, 'x'));
    QDir().mkpath(folder + QStringLiteral("sub"));
    // The subfolder is not counted; only the two files are.
    EXPECT_EQ(CountFolderFiles(folder), 2);
    EXPECT_EQ(QueryFileSize(folder + QStringLiteral("b")), 5u);
    EXPECT_EQ(QueryFileSize(folder + QStringLiteral("none")), 0u);
    // A missing frame adds 0, so 3 + 5 + 0 = 8.
    EXPECT_EQ(SumFrameFileSizes(folder, {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("none")}), 8u);
    // A missing folder gives 0 whatever frame names are asked for.
    EXPECT_EQ(SumFrameFileSizes(folder + QStringLiteral("none/"), {QStringLiteral("a")}), 0u);
}

} // namespace
