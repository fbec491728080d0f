// The pages of a project compiled into "Pages.bin" and "Pages2.bin".
#include "project/ProjectFixture.h"

#include "compiler/FWBin.h"
#include "compiler/PageDatabase.h"
#include "compiler/ProjectPagesCompiler.h"
#include "editor/PageFile.h"
#include "editor/WorkArea.h"
#include "project/ImagesTable.h"

namespace {

class ProjectPagesCompilerTest : public ProjectTest {
protected:
    // Built over the fixture's project, which the base fixture has made by the time this member is
    // initialised.
    ProjectPagesCompiler pages{project};

    void SetUp() override
    {
        ProjectTest::SetUp();
        // Each case starts from a fresh project with no pages.
        NewProject();
    }

    // A colour page with the name stored in the page file of its key.
    void StorePage(const QString& name)
    {
        CWorkArea page;
        page.Reset(project.FormatVersion());
        page.pageName = name;
        page.SetBackgroundColor(0x102030);
        // The page file is named by the first six characters of the page name, such as PG0000.
        PageFile::Store(project.GetPagesPath() + name.left(6), page, project.Context());
    }

    // A 40-byte "Pages2.bin" record whose first bytes are the magic word and the page.
    static QByteArray Pages2Record(quint8 magic, quint16 page)
    {
        // Bytes 0 to 2 carry the magic and the fixed EE 28, and the page goes little-endian into
        // bytes 4 and 5; everything else stays zero.
        QByteArray record(PageDatabase::kPages2RecordSize, '\0');
        record[0] = char(magic);
        record[1] = char(0xEE);
        record[2] = char(0x28);
        record[4] = char(page & 0xFF);
        record[5] = char(page >> 8);
        return record;
    }
};

// The walk on one thread and on several.
class ProjectPagesCompilerWorkersTest : public ProjectPagesCompilerTest, public ::testing::WithParamInterface<int> {};

} // namespace

// Every parameterised case runs once with one worker and once with eight.
INSTANTIATE_TEST_SUITE_P(Workers, ProjectPagesCompilerWorkersTest, ::testing::Values(1, 8));

TEST_P(ProjectPagesCompilerWorkersTest, CompilePagesReportsEachPageAndGoesOnAfterMissingAndDamagedFiles)
{
    // NewPage hands out indexes 0, 1 and 2 in order.
    for (int i = 0; i < 3; ++i)
        ASSERT_EQ(project.NewPage(), i);
    StorePage(QStringLiteral("PG0000"));
    // PG0001 has no file; PG0002's file is damaged.
    Write(project.GetPagesPath() + QStringLiteral("PG0002"), QByteArray("\x01\x02", 2));
    // What an earlier build that stopped half-way left behind.
    project.backgroundRefs.push_back({4, QStringLiteral("DP0004")});
    // These leftovers, and the Bit Icon record on page 9, must all be cleared by CompilePages.
    project.pressedIcons.push_back({});
    pages.PageCompiler().AddRecord(9, Pages2Record(0x01, 9), PageDatabase::RecordKind::kBitIcon);

    OutputCapture output;
    pages.CompilePages(GetParam());

    const QStringList lines = output.Texts();
    // One line per page, in page order, even with eight workers.
    ASSERT_EQ(lines.size(), 3) << lines.join(u'\n').toStdString();
    EXPECT_EQ(lines[0], QStringLiteral("PG0000   OK"));
    EXPECT_EQ(lines[1], QStringLiteral("ERROR:Can not findPG0001"));
    EXPECT_TRUE(lines[2].startsWith(QStringLiteral("ERROR:The page PG0002 could not be compiled"))) << lines[2].toStdString();
    // The page without a file left the project; the damaged one is kept for the user to mend.
    EXPECT_EQ(project.pagesTable.Pages().FindByName(QStringLiteral("PG0001")), nullptr);
    EXPECT_NE(project.pagesTable.Pages().FindByName(QStringLiteral("PG0002")), nullptr);
    // PageFlag(0) stays set after compiling and is cleared once the files are written.
    EXPECT_TRUE(pages.PageCompiler().PageFlag(0));
    EXPECT_TRUE(project.backgroundRefs.empty());
    EXPECT_TRUE(project.pressedIcons.empty());

    // No Bit Icon or QR Code: "Pages.bin" only, and the records are freed.
    const QByteArray compiled = pages.PageCompiler().PagesFileBytes();
    pages.WritePagesFiles();
    EXPECT_EQ(Read(ModuleFile(QStringLiteral("Pages.bin"))), compiled);
    // No Pages2.bin is written, which shows the Bit Icon record added before CompilePages was
    // dropped.
    EXPECT_FALSE(Exists(ModuleFile(QStringLiteral("Pages2.bin"))));
    EXPECT_FALSE(pages.PageCompiler().PageFlag(0));
}

TEST_F(ProjectPagesCompilerTest, ABuildKeepsTheBackgroundsItsPagesShowAndDeletesTheOthers)
{
    AddBackground(0);
    AddBackground(1);
    Write(project.GetBackgroundsPath() + QStringLiteral("DP0001-bg.bmp"), "x");
    Write(ModuleFile(QStringLiteral("DP0000.bin")), "x");
    Write(ModuleFile(QStringLiteral("DP0001.bin")), "x");
    ASSERT_EQ(project.NewPage(), 0);
    CWorkArea page;
    page.Reset(project.FormatVersion());
    page.pageName = QStringLiteral("PG0000");
    // Only DP0001 is shown by a page, so after the build DP0000.bin is deleted and DP0001.bin
    // kept.
    page.SetBackgroundImage(QStringLiteral("DP0001-bg"), project);
    ASSERT_EQ(page.backgroundIsPicture, 1);
    PageFile::Store(project.GetPagesPath() + QStringLiteral("PG0000"), page, project.Context());

    pages.CompilePages();
    project.DeleteUnusedBackgrounds();

    EXPECT_FALSE(Exists(ModuleFile(QStringLiteral("DP0000.bin"))));
    EXPECT_TRUE(Exists(ModuleFile(QStringLiteral("DP0001.bin"))));
}

TEST_F(ProjectPagesCompilerTest, CompilePagesWithoutAWorkingCopySaysTheOutputPathIsMissing)
{
    CProjectManager empty;
    OutputCapture output;
    // A project manager with no working copy stops at one ERROR line.
    ProjectPagesCompiler(empty).CompilePages();
    EXPECT_EQ(output.Texts(), QStringList{QStringLiteral("ERROR:Output path is not exist!")});
}

TEST_F(ProjectPagesCompilerTest, Pages2HoldsBitIconsThenQrCodesAndReplacesAnOlderFile)
{
    using PageDatabase::RecordKind::kBitIcon;
    using PageDatabase::RecordKind::kQrCode;
    // An older 400-byte file that the write must replace, not append to.
    Write(ModuleFile(QStringLiteral("Pages2.bin")), QByteArray(400, 'x'));
    CFWBin& compiler = pages.PageCompiler();
    // AddRecord returns 1 each time, and the two identical Bit Icon records are both kept.
    ASSERT_EQ(compiler.AddRecord(1, Pages2Record(0x02, 1), kQrCode), 1);
    ASSERT_EQ(compiler.AddRecord(3, Pages2Record(0x01, 3), kBitIcon), 1);
    ASSERT_EQ(compiler.AddRecord(3, Pages2Record(0x01, 3), kBitIcon), 1);

    pages.WritePagesFiles();

    const QByteArray bytes = Read(ModuleFile(QStringLiteral("Pages2.bin")));
    // Three records: the Bit Icons first, then the QR Code added before them.
    ASSERT_EQ(bytes.size(), 120);
    const QByteArray bitIcon = QByteArray::fromHex("01EE28000300");
    const QByteArray qrCode = QByteArray::fromHex("02EE28000100");
    EXPECT_EQ(bytes.mid(0, 6), bitIcon);
    EXPECT_EQ(bytes.mid(40, 6), bitIcon);
    EXPECT_EQ(bytes.mid(80, 6), qrCode);
    // Writing the files frees the Pages2 records.
    EXPECT_TRUE(compiler.Pages2FileBytes().isEmpty());
}
