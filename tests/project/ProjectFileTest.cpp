// The project object's file: store, load, the version refusal, the wave table and the reset.
#include "project/ProjectFixture.h"

#include "support/ArchiveBytes.h"
#include "support/Bytes.h"
#include "fonts/FontLibrary.h"
#include "editor/WorkArea.h"
#include "project/Archive.h"

namespace {

// The project file of a new project saved once, moved into a project folder "Demo" beside the
// working copy, which is then deleted: the state after the first save and a close.
class ProjectFileTest : public ProjectTest {
protected:
    // The project folder is read before Reset, and the working copy is copied there before it is
    // deleted. The returned path is the project file in the project folder, which later opens must
    // read.
    QString SaveAndClose(CProjectManager& p)
    {
        p.SaveProjectFile();
        const QString folder = p.GetProjectFolder();
        EXPECT_TRUE(CProjectManager::CopyFolderTree(p.GetWorkPath(), folder));
        p.DeleteWorkFolder();
        p.Reset();
        return folder + QStringLiteral("/Demo.qpj");
    }

    // Rows 1 to 5 of a project file of the given version, then bytes no loader could read.
    static QByteArray HeadOfVersion(qint32 version)
    {
        // Writes rows 1 to 5 for the given version and then three 0xEE bytes. A file built this
        // way can only be handled cleanly if the version check refuses it before anything past the
        // head is read.
        QByteArray bytes;
        CArchive ar(&bytes, CArchive::Mode::Store);
        StoreProjectHead(ar, QStringLiteral("Demo"), version);
        bytes.append(QByteArray(3, '\xEE'));
        return bytes;
    }

    // A populated project: VPs of every kind, pages, pictures, an animation, settings.
    void Populate(CProjectManager& p)
    {
        // Adds one address of each VP kind, a graph block, two pages, an icon, a background and an
        // animation package, so a round trip covers every table.
        p.password = QStringLiteral("s3cret");
        p.config.baudRate = 115200;
        p.config.startPage = QStringLiteral("PG0001.QVL");
        p.iniFlags.addressDisplayMode = 1;
        p.addressTable.NewN16Address();
        p.addressTable.NewN32Address();
        p.addressTable.NewN64Address();
        p.addressTable.NewStrAddress();
        p.addressTable.NewBitmapAddress(20, 10);
        p.addressTable.Factory().AllocGraphBlock(50);
        p.pagesTable.NewPage();
        p.pagesTable.AddPageWithId(7, QStringLiteral("Menu"));
        p.iconTable.pictures.Append(std::make_unique<CUnit>(0, QStringLiteral("DI0000-ok"), QStringLiteral("DI0000-ok")));
        p.iconTable.pictureIds.NextId();
        p.backgroundTable.pictures.Append(std::make_unique<CUnit>(3, QStringLiteral("DP0003-sky"), QStringLiteral("DP0003-sky")));
        ASSERT_EQ(p.animationTable.NewPackage(p.GetResourceContext()), 0);
    }
};

// A new project's first save writes the project file, Config.ini and a 12-byte wave file.
TEST_F(ProjectFileTest, NewProjectWritesTwelveByteWaveFile)
{
    NewProject();
    project.SaveProjectFile();
    EXPECT_EQ(HexDump(Read(project.GetWorkPath() + "Resource/Wave/waves.data")),
              HexDump(HexBytes("01000000 00000000 00000000")));
    EXPECT_TRUE(Exists(project.GetWorkPath() + "Demo.qpj"));
    EXPECT_TRUE(Exists(project.GetWorkPath() + "Resource/Config.ini"));
}

TEST_F(ProjectFileTest, StoreLoadStoreGivesIdenticalBytes)
{
    NewProject();
    Populate(project);
    // A wave table with content of its own: an allocator that has handed out ids.
    CWaveInfo waves;
    waves.version = 3;
    waves.waveIds.NextId();
    waves.waveIds.NextId();
    waves.waveIds.ReleaseId(0);
    ASSERT_TRUE(waves.StoreFile(project.GetWavePath()));
    project.waveTable.LoadFile(project.GetWavePath());
    project.SaveProjectFile();
    const QByteArray firstFile = Read(project.GetWorkPath() + "Demo.qpj");
    const QByteArray firstWaves = Read(project.GetWorkPath() + "Resource/Wave/waves.data");
    // The password is kept as plain UTF-16 text.
    EXPECT_TRUE(firstFile.contains(QByteArray::fromRawData(reinterpret_cast<const char*>(u"s3cret"), 12)));

    const QString file = SaveAndClose(project);
    CProjectManager reopened;
    reopened.SetNotifier(&notifier);
    // OpenProject returns 1 on success. The reopened project is then checked field by field before
    // it is saved again.
    ASSERT_EQ(reopened.OpenProject(file), 1);
    EXPECT_EQ(reopened.projectOpen, 1);
    EXPECT_EQ(reopened.projectName, "Demo");
    EXPECT_EQ(reopened.password, "s3cret");
    EXPECT_EQ(reopened.iniFlags.addressDisplayMode, 1);
    EXPECT_EQ(reopened.pagesTable.Pages().Entries().size(), 2u);
    EXPECT_EQ(reopened.animationTable.packages.size(), 1u);
    EXPECT_EQ(reopened.waveTable.version, 3);
    // Saving the reopened project must reproduce both files byte for byte, which proves nothing
    // was lost or reordered by the load.
    reopened.SaveProjectFile();
    EXPECT_EQ(HexDump(Read(reopened.GetWorkPath() + "Demo.qpj")), HexDump(firstFile));
    EXPECT_EQ(HexDump(Read(reopened.GetWorkPath() + "Resource/Wave/waves.data")), HexDump(firstWaves));
    reopened.DeleteWorkFolder();
    EXPECT_TRUE(notifier.messages.isEmpty());
}

TEST_F(ProjectFileTest, VersionTable)
{
    struct Case {
        qint32 version;
        const char* message; // empty: loads
    };
    // Only 432 loads. Each newer version is refused with its own message, and the messages are
    // compared word for word.
    const Case cases[] = {
        {432, ""},
        {433, "Please open this project with software version 4.33 and above"},
        {2017463, "Please open this project with software version 2017 V4.63 and above"},
        {2017109, "Please open this project with software version 20171.9 and above"},
    };
    NewProject();
    const QString file = SaveAndClose(project);
    const QByteArray current = Read(file);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        // The 432 case needs the real saved file, because HeadOfVersion's junk tail could not be
        // loaded.
        Write(file, c.version == 432 ? current : HeadOfVersion(c.version));
        notifier.messages.clear();
        const int opened = project.OpenProject(file);
        if (*c.message == 0) {
            EXPECT_EQ(opened, 1);
            EXPECT_EQ(project.projectOpen, 1);
            EXPECT_TRUE(notifier.messages.isEmpty());
            project.DeleteWorkFolder();
            project.Reset();
            continue;
        }
        EXPECT_EQ(opened, 0);
        EXPECT_EQ(project.projectOpen, 0);
        EXPECT_EQ(notifier.messages, QStringList{QString::fromUtf8(c.message)});
        // The failed open leaves no working copy behind and an empty project.
        EXPECT_FALSE(Exists(Path("Demo_0.tmp")));
        EXPECT_TRUE(project.projectName.isEmpty());
    }
}

TEST_F(ProjectFileTest, RefusedFileLeavesTablesAndWavesAlone)
{
    NewProject();
    project.pagesTable.NewPage();
    project.waveTable.version = 9;
    Write(project.GetWavePath() + "waves.data", HexBytes("05000000 00000000 00000000"));
    const QString path = project.GetWorkPath() + "Newer.qpj";
    Write(path, HeadOfVersion(433));
    // Loads the refused head straight into the open project without going through OpenProject. The
    // refusal must leave the existing pages, the buffer VP and the in-memory wave table as they
    // were, even though waves.data on disk holds another version.
    ArchiveFile::Load(path, project.Context(), [this](CArchive& ar) { project.Serialize(ar); });
    EXPECT_FALSE(project.LoadOk());
    EXPECT_EQ(project.projectOpen, 0);
    EXPECT_EQ(project.pagesTable.Pages().Entries().size(), 1u);
    EXPECT_EQ(project.addressTable.StrAddresses().size(), 1u); // the buffer VP
    EXPECT_EQ(project.waveTable.version, 9);
    EXPECT_EQ(notifier.messages.size(), 1);
}

TEST_F(ProjectFileTest, DamagedProjectFileFailsOpenCleanly)
{
    NewProject();
    Populate(project);
    const QString file = SaveAndClose(project);
    const QByteArray whole = Read(file);
    // Cutting the last 5 bytes makes the load fail part way through. The open must report one
    // message, leave no working copy and no tables behind, and not write to the project folder.
    Write(file, whole.left(whole.size() - 5));
    EXPECT_EQ(project.OpenProject(file), 0);
    EXPECT_EQ(project.projectOpen, 0);
    EXPECT_FALSE(Exists(Path("Demo_0.tmp")));
    EXPECT_TRUE(project.pagesTable.Pages().Entries().empty());
    ASSERT_EQ(notifier.messages.size(), 1);
    EXPECT_EQ(notifier.messages[0], "The project file Demo.qpj can not be loaded, it may be damaged!");
    // The project folder is as it was.
    EXPECT_EQ(Read(file).size(), whole.size() - 5);
}

TEST_F(ProjectFileTest, UnreadableWaveFileIsWrittenBackUnchanged)
{
    NewProject();
    // An object record of a class this editor does not know.
    QByteArray foreign = HexBytes("01000000 02000000 0000 0100 FFFF 0000 0800") + QByteArray("CWaveObj") + HexBytes("01020304");
    const QString file = SaveAndClose(project);
    Write(Path("Demo/Resource/Wave/waves.data"), foreign);
    ASSERT_EQ(project.OpenProject(file), 1);
    EXPECT_EQ(project.waveTable.KeptBytes(), foreign);
    project.SaveProjectFile();
    EXPECT_EQ(HexDump(Read(project.GetWavePath() + "waves.data")), HexDump(foreign));
    project.DeleteWorkFolder();
}

TEST_F(ProjectFileTest, ProjectNameThatIsNotAFileNameFallsBackToTheFolderName)
{
    // Encodes a string exactly as the project file stores its first field, so the name can be
    // swapped while the rest of the file stays as saved.
    const auto text = [](QString s) {
        QByteArray bytes;
        CArchive ar(&bytes, CArchive::Mode::Store);
        ar.Io(s);
        return bytes;
    };
    NewProject();
    const QString file = SaveAndClose(project);
    const QByteArray rest = Read(file).mid(text(QStringLiteral("Demo")).size());
    // Names that would climb out of the folder, hold a path separator, be a dot name or be empty
    // are all replaced by the folder's name, "Demo".
    for (const char* name : {"../evil", "a/b", "a\\b", "..", ".", ""}) {
        SCOPED_TRACE(name);
        Write(file, text(QString::fromUtf8(name)) + rest);
        ASSERT_EQ(project.OpenProject(file), 1);
        EXPECT_EQ(project.projectName, "Demo");
        project.DeleteWorkFolder();
        project.Reset();
    }
}

TEST_F(ProjectFileTest, PagesSeeTheProjectsTables)
{
    NewProject();
    Populate(project);
    CFontLibrary fonts;
    fonts.LoadSystemFonts();
    project.SetFontLibrary(&fonts);
    // Lookups through the page interface match on the six-character key, so "PG0007-anything"
    // finds page 7. Icons and backgrounds are separate tables, so DP0003 is not an icon.
    const PageProject& pageProject = project;
    EXPECT_TRUE(pageProject.HasPage(QStringLiteral("PG0007-anything")));
    EXPECT_FALSE(pageProject.HasPage(QStringLiteral("PG0003")));
    EXPECT_TRUE(pageProject.HasIcon(QStringLiteral("DI0000")));
    EXPECT_FALSE(pageProject.HasIcon(QStringLiteral("DP0003")));
    EXPECT_TRUE(pageProject.HasBackground(QStringLiteral("DP0003-x")));
    EXPECT_EQ(pageProject.BackgroundFileName(QStringLiteral("DP0003")), "DP0003-sky");
    EXPECT_TRUE(pageProject.HasAnimation(QStringLiteral("ANI000")));
    EXPECT_FALSE(pageProject.HasAnimation(QString()));
    EXPECT_TRUE(pageProject.HasVp(QStringLiteral("0x080000")));
    EXPECT_TRUE(pageProject.HasVp(QStringLiteral("0x02FFE0_Timer0")));
    EXPECT_FALSE(pageProject.HasVp(QStringLiteral("0x080002")));
    // The icon exists, but no picture file was saved for it, so its size is 0x0.
    EXPECT_EQ(pageProject.IconSize(QStringLiteral("DI0000")), QSize(0, 0)); // no picture file
    EXPECT_EQ(pageProject.IconsFolder(), project.GetWorkPath() + "Resource/Icons/");
    EXPECT_EQ(pageProject.IconFileName(QStringLiteral("DI0000-x")), project.iconTable.GetFileName(QStringLiteral("DI0000")));
    EXPECT_TRUE(pageProject.IconFileName(QStringLiteral("DI0099")).isEmpty());
    EXPECT_EQ(pageProject.PagesFolder(), project.GetPagesPath());
    // Open pages are found by their six-character key.
    CWorkArea open;
    pages.open = QStringList{QStringLiteral("PG0002"), QStringLiteral("PG0007-menu")};
    pages.pageData.insert(QStringLiteral("PG0007-menu"), &open);
    EXPECT_EQ(pageProject.FindOpenPage(QStringLiteral("PG0007-other")), &open);
    EXPECT_EQ(pageProject.FindOpenPage(QStringLiteral("PG0005")), nullptr);
    EXPECT_EQ(pageProject.FindOpenPage(QString()), nullptr);
    EXPECT_EQ(pageProject.FindFontIdByName(fonts.SystemFonts().front().fontName), fonts.SystemFonts().front().id);
    EXPECT_EQ(pageProject.FindFontIdByName(QStringLiteral("no such font")), PageProject::kNoFont);
    project.SetModified();
    EXPECT_EQ(project.modified, 1);
    // GraphVpLength matches only the full name of a graph VP and returns -1 for anything else.
    project.addressTable.GraphAddresses().push_back(
        std::make_unique<CAddress>(0x060000, QStringLiteral("0x060000_(array=20)"), 20));
    EXPECT_EQ(pageProject.GraphVpLength(QStringLiteral("0x060000_(array=20)")), 20);
    EXPECT_EQ(pageProject.GraphVpLength(QStringLiteral("0x060010")), -1);
}

// Reset keeps the editor settings: the ini flags, the kind filter, the build flag, the wave table
// and the folder paths. It clears the project's content and state: names, password, tables,
// pressed icons, background references, config and the work path.
TEST_F(ProjectFileTest, ResetKeepsEditorSettingsAndWaves)
{
    NewProject();
    Populate(project);
    project.iniFlags = {1, 0, 0};
    project.kindFilter = 105;
    project.kindFilterMode = 0;
    project.buildRunning = 1;
    project.modified = 1;
    project.currentTool = 101;
    project.waveTable.version = 7;
    project.projectFolderPath = QStringLiteral("/p");
    project.workFolderPath = QStringLiteral("/w");
    project.pressedIcons.push_back({1, QStringLiteral("DI0001"), QRect(0, 0, 5, 5)});
    project.backgroundRefs.push_back({3, QStringLiteral("DP0003")});
    project.Reset();

    EXPECT_EQ(project.iniFlags.addressDisplayMode, 1);
    EXPECT_EQ(project.iniFlags.keyboardFlag, 0);
    EXPECT_EQ(project.iniFlags.fontFlag, 0);
    EXPECT_EQ(project.kindFilter, 105);
    EXPECT_EQ(project.kindFilterMode, 0);
    EXPECT_EQ(project.buildRunning, 1);
    EXPECT_EQ(project.waveTable.version, 7);
    EXPECT_EQ(project.projectFolderPath, "/p");
    EXPECT_EQ(project.workFolderPath, "/w");

    EXPECT_EQ(project.modified, 0);
    EXPECT_EQ(project.projectOpen, 0);
    EXPECT_EQ(project.currentTool, 0);
    EXPECT_TRUE(project.projectName.isEmpty());
    EXPECT_TRUE(project.workFolderName.isEmpty());
    EXPECT_TRUE(project.password.isEmpty());
    EXPECT_EQ(project.screenWidth, 0);
    EXPECT_TRUE(project.addressTable.StrAddresses().empty());
    EXPECT_TRUE(project.pagesTable.Pages().Entries().empty());
    EXPECT_TRUE(project.iconTable.pictures.Entries().empty());
    EXPECT_TRUE(project.backgroundTable.pictures.Entries().empty());
    EXPECT_TRUE(project.animationTable.packages.empty());
    EXPECT_TRUE(project.pressedIcons.empty());
    EXPECT_TRUE(project.backgroundRefs.empty());
    EXPECT_EQ(project.config.baudRate, CProjectConfig().baudRate);
    EXPECT_TRUE(project.GetWorkPath().isEmpty());
    // The test does not rely on Reset to remove the working copy, so it is deleted here.
    CProjectManager::DeleteFolder(Path("Demo_0.tmp"));
}

} // namespace
