// The project's build steps and services: compiling the pages, "Pages2.bin", "syspwd.pwd", the
// background rotation and pruning, the storage estimates, and the page, icon and animation
// services.
#include "ProjectFixture.h"

#include <QImage>

#include "build/FWBin.h"
#include "build/PageDatabase.h"
#include "editor/PageFile.h"
#include "editor/WorkArea.h"
#include "project/ImagesTable.h"
#include "project/NoReference.h"

namespace {

class ProjectBuildTest : public ProjectTest {
protected:
    void SetUp() override
    {
        ProjectTest::SetUp();
        NewProject();
    }

    QString ModuleFile(const QString& name) const { return project.GetModuleOutputPath() + name; }

    // A colour page with the name stored in the page file of its key.
    void StorePage(const QString& name)
    {
        CWorkArea page;
        page.Reset(project.FormatVersion());
        page.pageName = name;
        page.SetBackgroundColor(0x102030);
        PageFile::Store(project.GetPagesPath() + name.left(6), page, project.Context());
    }

    // A 40-byte "Pages2.bin" record whose first bytes are the magic word and the page.
    static QByteArray Pages2Record(quint8 magic, quint16 page)
    {
        QByteArray record(PageDatabase::kPages2RecordSize, '\0');
        record[0] = char(magic);
        record[1] = char(0xEE);
        record[2] = char(0x28);
        record[4] = char(page & 0xFF);
        record[5] = char(page >> 8);
        return record;
    }

    void AddBackground(quint32 id)
    {
        const QString key = CTable::KeyOf(CTable::kBackgroundKeyFormat, id);
        project.backgroundTable.pictures.Append(std::make_unique<CUnit>(id, key + QStringLiteral("-bg"), key + QStringLiteral("-bg")));
    }
};

QByteArray Words(std::initializer_list<quint16> words)
{
    QByteArray bytes;
    for (quint16 word : words) {
        bytes.append(char(word & 0xFF));
        bytes.append(char(word >> 8));
    }
    return bytes;
}

} // namespace

TEST_F(ProjectBuildTest, CompilePagesReportsEachPageAndGoesOnAfterMissingAndDamagedFiles)
{
    for (int i = 0; i < 3; ++i)
        ASSERT_EQ(project.NewPage(), i);
    StorePage(QStringLiteral("PG0000"));
    // PG0001 has no file; PG0002's file is damaged.
    Write(project.GetPagesPath() + QStringLiteral("PG0002"), QByteArray("\x01\x02", 2));
    // What an earlier build that stopped half-way left behind.
    project.backgroundRefs.push_back({4, QStringLiteral("DP0004")});
    project.pressedIcons.push_back({});
    project.PageCompiler().AddRecord(9, Pages2Record(0x01, 9), PageDatabase::RecordKind::kBitIcon);

    OutputCapture output;
    project.CompilePages();

    const QStringList lines = output.Texts();
    ASSERT_EQ(lines.size(), 3) << lines.join(u'\n').toStdString();
    EXPECT_EQ(lines[0], QStringLiteral("PG0000   OK"));
    EXPECT_EQ(lines[1], QStringLiteral("ERROR:Can not findPG0001"));
    EXPECT_TRUE(lines[2].startsWith(QStringLiteral("ERROR:The page PG0002 could not be compiled"))) << lines[2].toStdString();
    // The page without a file left the project; the damaged one is kept for the user to mend.
    EXPECT_EQ(project.pagesTable.Pages().FindByName(QStringLiteral("PG0001")), nullptr);
    EXPECT_NE(project.pagesTable.Pages().FindByName(QStringLiteral("PG0002")), nullptr);
    EXPECT_TRUE(project.PageCompiler().PageFlag(0));
    EXPECT_TRUE(project.backgroundRefs.empty());
    EXPECT_TRUE(project.pressedIcons.empty());

    // No Bit Icon or QR Code: "Pages.bin" only, and the records are freed.
    const QByteArray compiled = project.PageCompiler().PagesFileBytes();
    project.WritePagesFiles();
    EXPECT_EQ(Read(ModuleFile(QStringLiteral("Pages.bin"))), compiled);
    EXPECT_FALSE(Exists(ModuleFile(QStringLiteral("Pages2.bin"))));
    EXPECT_FALSE(project.PageCompiler().PageFlag(0));
}

TEST_F(ProjectBuildTest, ABuildKeepsTheBackgroundsItsPagesShowAndDeletesTheOthers)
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
    page.SetBackgroundImage(QStringLiteral("DP0001-bg"), project);
    ASSERT_EQ(page.backgroundIsPicture, 1);
    PageFile::Store(project.GetPagesPath() + QStringLiteral("PG0000"), page, project.Context());

    project.CompilePages();
    project.DeleteUnusedBackgrounds();

    EXPECT_FALSE(Exists(ModuleFile(QStringLiteral("DP0000.bin"))));
    EXPECT_TRUE(Exists(ModuleFile(QStringLiteral("DP0001.bin"))));
}

TEST_F(ProjectBuildTest, CompilePagesWithoutAWorkingCopySaysTheOutputPathIsMissing)
{
    CProjectManager empty;
    OutputCapture output;
    empty.CompilePages();
    EXPECT_EQ(output.Texts(), QStringList{QStringLiteral("ERROR:Output path is not exist!")});
}

TEST_F(ProjectBuildTest, Pages2HoldsBitIconsThenQrCodesAndReplacesAnOlderFile)
{
    using PageDatabase::RecordKind::kBitIcon;
    using PageDatabase::RecordKind::kQrCode;
    Write(ModuleFile(QStringLiteral("Pages2.bin")), QByteArray(400, 'x'));
    CFWBin& compiler = project.PageCompiler();
    ASSERT_EQ(compiler.AddRecord(1, Pages2Record(0x02, 1), kQrCode), 1);
    ASSERT_EQ(compiler.AddRecord(3, Pages2Record(0x01, 3), kBitIcon), 1);
    ASSERT_EQ(compiler.AddRecord(3, Pages2Record(0x01, 3), kBitIcon), 1);

    project.WritePagesFiles();

    const QByteArray bytes = Read(ModuleFile(QStringLiteral("Pages2.bin")));
    ASSERT_EQ(bytes.size(), 120);
    const QByteArray bitIcon = QByteArray::fromHex("01EE28000300");
    const QByteArray qrCode = QByteArray::fromHex("02EE28000100");
    EXPECT_EQ(bytes.mid(0, 6), bitIcon);
    EXPECT_EQ(bytes.mid(40, 6), bitIcon);
    EXPECT_EQ(bytes.mid(80, 6), qrCode);
    EXPECT_TRUE(compiler.Pages2FileBytes().isEmpty());
}

TEST_F(ProjectBuildTest, PasswordFileHoldsTheSha1OfTheCodePage936Password)
{
    const struct {
        QString password;
        QByteArray file;
    } cases[] = {
        {QStringLiteral("abc"), "a9993e364706816aba3e25717850c26c9cd0d89d"},
        {QStringLiteral("123456"), "7c4a8d09ca3762af61e59520943dc26494f8941b"},
        {QStringLiteral("密码"), "8cdbe84e176f93e25a0d05a03f2ac69f213d0ad2"},
    };
    const QString path = ModuleFile(QStringLiteral("syspwd.pwd"));
    for (const auto& c : cases) {
        project.password = c.password;
        OutputCapture output;
        project.WritePasswordFile();
        EXPECT_EQ(Read(path), c.file) << c.file.constData();
        // The password never reaches the output pane.
        EXPECT_TRUE(output.Texts().isEmpty());
    }
    QFile::remove(path);
    project.password.clear();
    project.WritePasswordFile();
    EXPECT_FALSE(Exists(path));
}

TEST_F(ProjectBuildTest, BackgroundsTurnForPortraitAndFlippedScreens)
{
    const quint16 A = 0xA0A1, B = 0xB0B1, C = 0xC0C1, D = 0xD0D1, E = 0xE0E1, F = 0xF0F1;
    const QByteArray picture = Words({A, B, C, D, E, F});
    const struct {
        int width, height;
        bool flipped;
        QByteArray expected;
    } cases[] = {
        {3, 2, false, picture},                    // landscape: untouched
        {3, 2, true, Words({F, E, D, C, B, A})},   // flipped landscape: 180
        {2, 3, false, Words({B, D, F, A, C, E})},  // portrait: 90, counter-clockwise
        {2, 3, true, Words({E, C, A, F, D, B})},   // flipped portrait: 270, clockwise
    };
    AddBackground(0);
    const QString path = ModuleFile(QStringLiteral("DP0000.bin"));
    for (const auto& c : cases) {
        project.screenWidth = c.width;
        project.screenHeight = c.height;
        project.config.headerWord = c.flipped ? 0x01000000u : 0u;
        Write(path, picture);
        project.RotateBackgroundImages();
        EXPECT_EQ(Read(path), c.expected) << c.width << "x" << c.height << " flipped " << c.flipped;
    }
}

TEST_F(ProjectBuildTest, ABackgroundFileOfAnotherSizeIsReportedAndLeftAlone)
{
    project.screenWidth = 2;
    project.screenHeight = 3;
    AddBackground(0);
    AddBackground(1); // no converted file: skipped without a word
    const QByteArray shortFile = Words({1, 2, 3});
    Write(ModuleFile(QStringLiteral("DP0000.bin")), shortFile);

    OutputCapture output;
    project.RotateBackgroundImages();

    EXPECT_EQ(Read(ModuleFile(QStringLiteral("DP0000.bin"))), shortFile);
    ASSERT_EQ(output.Texts().size(), 1);
    EXPECT_TRUE(output.Texts()[0].startsWith(QStringLiteral("ERROR:The background file"))) << output.Texts()[0].toStdString();
    EXPECT_TRUE(output.Texts()[0].contains(QStringLiteral("DP0000.bin")));
}

TEST_F(ProjectBuildTest, UnusedBackgroundsAreDeletedAndTheReferencesEmptied)
{
    AddBackground(0);
    AddBackground(1);
    Write(ModuleFile(QStringLiteral("DP0000.bin")), "x");
    Write(ModuleFile(QStringLiteral("DP0001.bin")), "x");
    project.AddReferencedBackground(1, QStringLiteral("DP0001"));

    project.DeleteUnusedBackgrounds();

    EXPECT_FALSE(Exists(ModuleFile(QStringLiteral("DP0000.bin"))));
    EXPECT_TRUE(Exists(ModuleFile(QStringLiteral("DP0001.bin"))));
    EXPECT_TRUE(project.backgroundRefs.empty());
}

TEST_F(ProjectBuildTest, StorageEstimatesCountUnitsAndDirectorySpace)
{
    const QString fonts = project.GetFontOutputPath();
    EXPECT_EQ(project.GetFontOutputSize(), 0u);
    EXPECT_EQ(GetFolderStorageSize(fonts), 0u);

    Write(fonts + QStringLiteral("f0000.bin"), "x");
    EXPECT_EQ(project.GetFontOutputSize(), 4096u);

    for (int i = 1; i < 65; ++i)
        Write(fonts + QString::asprintf("f%04d.bin", i), "x");
    // A subfolder does not count.
    QDir().mkpath(fonts + QStringLiteral("sub"));
    Write(fonts + QStringLiteral("sub/big.bin"), QByteArray(5000, 'x'));
    EXPECT_EQ(project.GetFontOutputSize(), 67u * 2048u);
    EXPECT_EQ(GetFolderStorageSize(fonts), 65u);

    Write(ModuleFile(QStringLiteral("Pages.bin")), QByteArray(2049, 'x'));
    EXPECT_EQ(project.GetModuleOutputSize(), 3u * 2048u);
    EXPECT_EQ(GetFolderStorageSize(project.GetModuleOutputPath()), 2049u);

    EXPECT_EQ(GetFolderStorageSize(ModuleFile(QStringLiteral("Pages.bin"))), 0u);
    EXPECT_EQ(GetFolderStorageSize(root + QStringLiteral("missing")), 0u);
    EXPECT_EQ(GetIconPixelLimit(800 * 480), 131072u);
}

TEST_F(ProjectBuildTest, NewPageNamesTheLastNewPageAndStopsAt999)
{
    EXPECT_EQ(project.NewPage(), 0);
    EXPECT_EQ(project.lastNewPageName, QStringLiteral("PG0000"));
    project.pagesTable.PageIds().UseGivenId(999); // the allocator hands out 1000 next
    EXPECT_EQ(project.NewPage(), -1);
    EXPECT_EQ(project.lastNewPageName, QStringLiteral("PG0000"));
    EXPECT_EQ(project.pagesTable.Pages().Entries().size(), 1u);
}

TEST_F(ProjectBuildTest, ImportPageCopiesThePageInUnderANewId)
{
    ASSERT_EQ(project.NewPage(), 0);
    const QString outside = root + QStringLiteral("elsewhere/Main page");
    QDir().mkpath(root + QStringLiteral("elsewhere"));
    CWorkArea page;
    page.pageName = QStringLiteral("PG0042");
    PageFile::Store(outside, page, project.Context());

    EXPECT_EQ(project.ImportPage(outside), QStringLiteral("PG0001-@Main page"));
    CWorkArea imported;
    PageFile::Load(project.GetPagesPath() + QStringLiteral("PG0001"), imported, project.Context());
    EXPECT_TRUE(imported.pageName.startsWith(QStringLiteral("PG0001-@")));

    EXPECT_EQ(project.ImportPage(root + QStringLiteral("elsewhere/none")), QString());
}

TEST_F(ProjectBuildTest, DeleteAnimationRemovesPackageFolderAndId)
{
    const ResourceContext context = project.GetResourceContext();
    ASSERT_EQ(project.animationTable.NewPackage(context), 0);
    ASSERT_EQ(project.animationTable.NewPackage(context), 1);
    const QString folder = project.GetAnimationsPath() + QStringLiteral("ANI000");
    Write(folder + QStringLiteral("/frame.bmp"), "x");

    EXPECT_EQ(project.DeleteAnimation(QString()), 0);
    EXPECT_EQ(project.DeleteAnimation(QStringLiteral("ANI007")), 0);
    EXPECT_EQ(project.DeleteAnimation(QStringLiteral("ANI000")), 1);

    EXPECT_FALSE(Exists(folder));
    ASSERT_EQ(project.animationTable.packages.size(), 1u);
    EXPECT_EQ(project.animationTable.packages[0]->name, QStringLiteral("ANI001"));
    EXPECT_EQ(project.animationTable.NewPackage(context), 0); // the id is free again
}

TEST_F(ProjectBuildTest, IconFileNamesAndSizesComeFromTheFirstIconWithTheKey)
{
    project.iconTable.pictures.Append(std::make_unique<CUnit>(7, QStringLiteral("DI0007-first"), QStringLiteral("DI0007-first")));
    project.iconTable.pictures.Append(std::make_unique<CUnit>(7, QStringLiteral("DI0007-second"), QStringLiteral("DI0007-second")));
    QImage image(5, 3, QImage::Format_RGB32);
    image.fill(Qt::red);
    ASSERT_TRUE(image.save(project.GetIconsPath() + QStringLiteral("DI0007-first.bmp"), "BMP"));

    EXPECT_EQ(project.GetIconFileName(QStringLiteral("DI0007-anything")), QStringLiteral("DI0007-first.bmp"));
    EXPECT_EQ(project.GetIconFileName(kNoReference), QString());
    EXPECT_EQ(project.GetIconFileName(QString()), QString());
    EXPECT_EQ(project.GetIconFileName(QStringLiteral("DI0008")), QString());
    EXPECT_EQ(project.GetIconSize(QStringLiteral("DI0007")), QSize(5, 3));
    EXPECT_EQ(project.GetIconSize(QStringLiteral("DI0008")), QSize(0, 0));
}

TEST_F(ProjectBuildTest, SaveOpenPagesSavesAllOrTheOneNamed)
{
    pages.open = QStringList{QStringLiteral("PG0000"), QStringLiteral("PG0001-Menu"), QStringLiteral("PG0002")};
    project.SaveOpenPages(QStringLiteral("PG0001-Menu"));
    EXPECT_EQ(pages.saved, QStringList{QStringLiteral("PG0001-Menu")});
    pages.saved.clear();
    project.SaveOpenPages(QString());
    EXPECT_EQ(pages.saved, pages.open);
}
