// The project's build steps and services: "syspwd.pwd", the
// background rotation and pruning, the storage estimates, and the page, icon and animation
// services.
#include "ProjectFixture.h"

#include <QImage>

#include "compiler/FWBin.h"
#include "compiler/PageDatabase.h"
#include "editor/PageFile.h"
#include "editor/WorkArea.h"
#include "project/ImagesTable.h"
#include "project/NoReference.h"

namespace {

// Runs the base fixture's setup first and then NewProject, so every test in this file starts from
// a newly created project.
class ProjectBuildTest : public ProjectTest {
protected:
    void SetUp() override
    {
        ProjectTest::SetUp();
        NewProject();
    }
};

// Packs 16-bit words low byte first. For example 0xA0A1 gives the byte 0xA1 (word & 0xFF) followed
// by 0xA0 (word >> 8), which is the layout the background files are compared in.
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

// Each case stores a password, writes "syspwd.pwd" and compares the whole file with the expected
// text. An output capture is opened around each write so the check below sees anything the write
// sends to the output pane.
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
    // The file is removed first, so the Exists check proves that an empty password writes no file
    // at all, rather than seeing the file the loop left behind.
    QFile::remove(path);
    project.password.clear();
    project.WritePasswordFile();
    EXPECT_FALSE(Exists(path));
}

// The six words are read as a grid of the screen's size. For 2x3 this is A B / C D / E F. Turning
// it counter-clockwise makes the right column B D F the first row and A C E the second. Clockwise
// gives E C A then F D B. For 3x2, flipped only reverses the word order.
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
        // The flipped cases are selected only by this value of headerWord.
        project.config.headerWord = c.flipped ? 0x01000000u : 0u;
        // RotateBackgroundImages changes the file in place, so the unrotated picture is written
        // again before every case.
        Write(path, picture);
        project.RotateBackgroundImages();
        EXPECT_EQ(Read(path), c.expected) << c.width << "x" << c.height << " flipped " << c.flipped;
    }
}

// A 2x3 screen needs six words, and this file holds three. The mismatched file must stay byte for
// byte as it was and give exactly one error line naming the file. Background 1 has no file, and it
// must add no second line.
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

// Only DP0001 is referenced, so pruning deletes DP0000.bin and keeps DP0001.bin. The reference
// list is emptied once it has been used.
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

// Each project size counts 2048-byte units, and the expected numbers fit one unit per started 2048
// bytes of each file plus one per started 64 files. One file gives 1+1=2 units (4096), 65 files
// give 65+2=67, and Pages.bin of 2049 bytes gives 2+1=3. GetFolderStorageSize instead sums the
// byte sizes of the files directly in the folder.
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
    // The 5000 bytes in the subfolder appear in neither total, so only the 65 one-byte files
    // count: 65 units-based entries and 65 bytes.
    Write(fonts + QStringLiteral("sub/big.bin"), QByteArray(5000, 'x'));
    EXPECT_EQ(project.GetFontOutputSize(), 67u * 2048u);
    EXPECT_EQ(GetFolderStorageSize(fonts), 65u);

    Write(ModuleFile(QStringLiteral("Pages.bin")), QByteArray(2049, 'x'));
    EXPECT_EQ(project.GetModuleOutputSize(), 3u * 2048u);
    EXPECT_EQ(GetFolderStorageSize(project.GetModuleOutputPath()), 2049u);

    // A path that is a file, or that does not exist, counts as an empty folder.
    EXPECT_EQ(GetFolderStorageSize(ModuleFile(QStringLiteral("Pages.bin"))), 0u);
    EXPECT_EQ(GetFolderStorageSize(root + QStringLiteral("missing")), 0u);
    EXPECT_EQ(GetIconPixelLimit(800 * 480), 131072u);
}

// NewPage returns the new id and records its name. Once 999 is taken the next id would be 1000,
// which is refused with -1. The refusal leaves lastNewPageName at its previous value and adds no
// entry.
TEST_F(ProjectBuildTest, NewPageNamesTheLastNewPageAndStopsAt999)
{
    EXPECT_EQ(project.NewPage(), 0);
    EXPECT_EQ(project.lastNewPageName, QStringLiteral("PG0000"));
    project.pagesTable.PageIds().UseGivenId(999); // the allocator hands out 1000 next
    EXPECT_EQ(project.NewPage(), -1);
    EXPECT_EQ(project.lastNewPageName, QStringLiteral("PG0000"));
    EXPECT_EQ(project.pagesTable.Pages().Entries().size(), 1u);
}

// An empty name and an unknown package both return 0 and change nothing. A known package returns
// 1, loses its folder and its table entry, and gives its id back to the allocator.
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

// Two icons share id 7. Any name starting with "DI0007" resolves to the first one appended,
// whatever its suffix. The size is read from that icon's picture file, and an unknown key gives
// 0x0.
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

// A title saves only the page it names. An empty title saves every open page, in the order they
// are open.
TEST_F(ProjectBuildTest, SaveOpenPagesSavesAllOrTheOneNamed)
{
    pages.open = QStringList{QStringLiteral("PG0000"), QStringLiteral("PG0001-Menu"), QStringLiteral("PG0002")};
    project.SaveOpenPages(QStringLiteral("PG0001-Menu"));
    EXPECT_EQ(pages.saved, QStringList{QStringLiteral("PG0001-Menu")});
    pages.saved.clear();
    EXPECT_TRUE(project.SaveOpenPages(QString()));
    EXPECT_EQ(pages.saved, pages.open);
}

TEST_F(ProjectBuildTest, SaveOpenPagesSaysWhenAPageWasNotStored)
{
    // The second page cannot be stored: the others are still saved, and the answer is false.
    class OneFailing : public FakeOpenPages {
    public:
        // Records the save through the base class, so failing.saved still lists every page, and
        // then reports failure for PG0001-Menu only.
        bool SavePage(const QString& title) override
        {
            FakeOpenPages::SavePage(title);
            return title != QStringLiteral("PG0001-Menu");
        }
    } failing;
    failing.open = QStringList{QStringLiteral("PG0000"), QStringLiteral("PG0001-Menu"), QStringLiteral("PG0002")};
    project.SetOpenPages(&failing);
    // A failing page does not stop the others from being saved, but the overall answer is false. A
    // named save answers for that one page alone.
    EXPECT_FALSE(project.SaveOpenPages(QString()));
    EXPECT_EQ(failing.saved, failing.open);
    EXPECT_FALSE(project.SaveOpenPages(QStringLiteral("PG0001-Menu")));
    EXPECT_TRUE(project.SaveOpenPages(QStringLiteral("PG0002")));
    // The local fake goes out of scope at the end of the test, so the project is pointed back at
    // the fixture's pages.
    project.SetOpenPages(&pages);
}
