// The project-file association in temporary XDG folders, with recording stand-ins for the
// desktop's cache tools on PATH.
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "platform/FileAssociation.h"
#include "support/Files.h"

namespace {

using namespace FileAssociation;

// Checks the project-file association end to end: each test lets CheckAtStartup, Register or
// Unregister work on folders below one temporary root, then compares files, bytes, modification
// times and the tool log to see what was written, deleted or run. CheckAtStartup acts only when
// mimeapps.list names this version's entry as the default, and a repeat start with nothing changed
// rewrites nothing; Register and Unregister touch only this editor's line and files. kIcon is what
// the icon callback returns, so written icons can be compared byte for byte.
const QByteArray kIcon("\x89PNG fake icon", 13);

// Writes the file, making its folders first.
void Put(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    WriteFile(path, bytes);
}

// Each test gets a fresh temporary root; SetUp fills a Setup for version 463 whose folders lie
// below it, saves PATH and installs the tools, and TearDown restores PATH for later tests.
class FileAssociationTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // root ends in a slash so the literal suffixes below join without one.
        root = dir.path() + u'/';
        setup.version = 463;
        setup.title = QStringLiteral("QELMAR QVL Graphics Editor V4.63");
        setup.programPath = QStringLiteral("/opt/qvl/bin/qvl-editor");
        setup.iconPng = [] { return kIcon; };
        setup.iconFolder = root + QStringLiteral("data/qvl-editor/");
        setup.dataHome = root + QStringLiteral("xdg-data/");
        setup.configHome = root + QStringLiteral("xdg-config/");
        // PATH must be saved before InstallTools prepends the script folder, or TearDown would
        // restore the changed value.
        oldPath = qgetenv("PATH");
        InstallTools();
    }

    void TearDown() override { qputenv("PATH", oldPath); }

    // Stand-ins that write their name and argument into a log, first on PATH.
    void InstallTools()
    {
        const QString bin = root + QStringLiteral("bin/");
        QDir().mkpath(bin);
        for (const char* name : {"update-mime-database", "update-desktop-database"}) {
            const QString path = bin + QString::fromUtf8(name);
            // Each script appends one line "name arguments" to tools.log, so ToolRuns lists the
            // tools in the order they ran.
            Put(path, QByteArray("#!/bin/sh\necho \"") + name + " $*\" >> " + ToolLog().toUtf8() + "\n");
            // Owner execute permission lets the shell run the script when found on PATH.
            QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        }
        // Prepending puts these scripts ahead of any real cache tools of the same name.
        qputenv("PATH", (bin + u':' + QString::fromUtf8(oldPath)).toUtf8());
    }

    QString ToolLog() const { return root + QStringLiteral("tools.log"); }
    QStringList ToolRuns() const
    {
        // SkipEmptyParts drops the empty piece after the final newline, leaving one entry per run.
        return QString::fromUtf8(ReadFile(ToolLog())).split(u'\n', Qt::SkipEmptyParts);
    }

    void WriteMimeApps(const QByteArray& text)
    {
        QDir().mkpath(setup.configHome);
        Put(setup.MimeAppsPath(), text);
    }

    // Every file below the temporary root but the tools, with its bytes.
    QMap<QString, QByteArray> Snapshot() const
    {
        QMap<QString, QByteArray> files;
        // Hidden is included so dot-named files count in the comparison too.
        QDirIterator it(root, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            // The scripts are left out but tools.log is kept, so a tool run also changes the
            // snapshot.
            if (!path.startsWith(root + QStringLiteral("bin/")))
                files.insert(path, ReadFile(path));
        }
        return files;
    }

    // Owns the temporary root, which QTemporaryDir removes when the fixture is destroyed.
    QTemporaryDir dir;
    QString root;
    FileAssociation::Setup setup;
    // PATH as it was before SetUp; TearDown writes it back.
    QByteArray oldPath;
};

} // namespace

TEST_F(FileAssociationTest, WithoutThisVersionAsTheDefaultNothingIsWritten)
{
    struct Case {
        const char* what;
        const char* mimeApps; // nullptr: no file
    };
    // A default counts only inside [Default Applications] and only when this version's entry comes
    // first; listed after other.desktop it is not the default.
    const Case cases[] = {
        {"no mimeapps.list", nullptr},
        {"no line of the type", "[Default Applications]\ntext/plain=gedit.desktop;\n"},
        {"the type in another group", "[Added Associations]\napplication/x-qvl-editor-project=qvl-editor_v463.desktop;\n"},
        {"another version", "[Default Applications]\napplication/x-qvl-editor-project=qvl-editor_v470.desktop;\n"},
        {"another program", "[Default Applications]\napplication/x-qvl-editor-project=other.desktop;qvl-editor_v463.desktop;\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Clearing the config home lets each case start from its own mimeapps.list, or none at
        // all.
        QDir(setup.configHome).removeRecursively();
        if (c.mimeApps)
            WriteMimeApps(c.mimeApps);
        // Another version's entry stays byte for byte.
        Put(setup.dataHome + QStringLiteral("applications/qvl-editor_v470.desktop"), "[Desktop Entry]\nX-Old=1\n");
        // The snapshot is taken after the v470 entry is placed, so equality shows the check wrote,
        // removed and ran nothing.
        const auto before = Snapshot();
        EXPECT_FALSE(CheckAtStartup(setup));
        EXPECT_EQ(Snapshot(), before);
        EXPECT_TRUE(ToolRuns().isEmpty());
    }
}

TEST_F(FileAssociationTest, ThisVersionAsTheDefaultIsRewrittenCompletely)
{
    WriteMimeApps("[Default Applications]\napplication/x-qvl-editor-project=qvl-editor_v463.desktop;\ntext/plain=gedit.desktop;\n");
    // The stale entry has another Exec, an extra key and an action group, all of which must go.
    Put(setup.DesktopEntryPath(), "[Desktop Entry]\nType=Application\nExec=/old/place %f\nX-Extra=1\n\n"
                                        "[Desktop Action edit]\nExec=/old/place --edit\n");
    const QByteArray mimeAppsBefore = ReadFile(setup.MimeAppsPath());

    EXPECT_TRUE(CheckAtStartup(setup));

    // The rewritten entry holds only the generated keys, with the program path quoted and the icon
    // at setup.IconPath().
    EXPECT_EQ(QString::fromUtf8(ReadFile(setup.DesktopEntryPath())),
              QStringLiteral("[Desktop Entry]\nType=Application\nName=QELMAR QVL Graphics Editor V4.63\n"
                             "Exec=\"/opt/qvl/bin/qvl-editor\" %f\nIcon=%1\n"
                             "MimeType=application/x-qvl-editor-project;\nTerminal=false\n")
                  .arg(setup.IconPath()));
    EXPECT_TRUE(ReadFile(setup.MimePackagePath()).contains("<glob pattern=\"*.qpj\"/>"));
    EXPECT_TRUE(ReadFile(setup.MimePackagePath()).contains("type=\"application/x-qvl-editor-project\""));
    EXPECT_EQ(ReadFile(setup.IconPath()), kIcon);
    // mimeapps.list stays as it was because it already names this version.
    EXPECT_EQ(ReadFile(setup.MimeAppsPath()), mimeAppsBefore);
    // Each cache is refreshed once, mime first, with the matching folder below the data home as
    // argument.
    EXPECT_EQ(ToolRuns(), (QStringList{QStringLiteral("update-mime-database ") + setup.dataHome + QStringLiteral("mime"),
                                       QStringLiteral("update-desktop-database ") + setup.dataHome + QStringLiteral("applications")}));

    // A second start with nothing moved writes nothing and runs no tool.
    QFile::remove(ToolLog());
    const auto before = Snapshot();
    // The modification time catches a rewrite of identical bytes, which the snapshot alone would
    // miss.
    const QDateTime written = QFileInfo(setup.DesktopEntryPath()).lastModified();
    EXPECT_TRUE(CheckAtStartup(setup));
    EXPECT_EQ(Snapshot(), before);
    EXPECT_EQ(QFileInfo(setup.DesktopEntryPath()).lastModified(), written);
    EXPECT_TRUE(ToolRuns().isEmpty());

    // The program moved: the entry follows.
    setup.programPath = QStringLiteral("/home/me/new place/qvl-editor");
    EXPECT_TRUE(CheckAtStartup(setup));
    EXPECT_TRUE(ReadFile(setup.DesktopEntryPath()).contains("Exec=\"/home/me/new place/qvl-editor\" %f\n"));
    // The log was cleared before the second start, which ran nothing, so these two runs come from
    // the move.
    EXPECT_EQ(ToolRuns().size(), 2);
}

TEST_F(FileAssociationTest, ExecQuotesThePathByTheDesktopEntryRules)
{
    struct Case {
        const char* path;
        const char* exec;
    };
    const Case cases[] = {
        {"/usr/bin/qvl-editor", R"("/usr/bin/qvl-editor" %f)"},
        {"/home/me/my apps/qvl-editor", R"("/home/me/my apps/qvl-editor" %f)"},
        {"/home/me/say \"hi\"/qvl-editor", R"("/home/me/say \\"hi\\"/qvl-editor" %f)"},
        {"/opt/$HOME/`x`/100%/a\\b", R"("/opt/\\$HOME/\\`x\\`/100%%/a\\\\b" %f)"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ExecValue(QString::fromUtf8(c.path)), QString::fromUtf8(c.exec)) << c.path;
}

TEST_F(FileAssociationTest, TheCheckCompletesWithoutTheTools)
{
    // PATH names a folder that does not exist, so neither tool can be found, yet the entry and the
    // MIME package are still written.
    qputenv("PATH", root.toUtf8() + "empty");
    // The default lacks its trailing semicolon and still names this version.
    WriteMimeApps("[Default Applications]\napplication/x-qvl-editor-project=qvl-editor_v463.desktop\n");
    EXPECT_TRUE(CheckAtStartup(setup));
    EXPECT_TRUE(QFileInfo::exists(setup.DesktopEntryPath()));
    EXPECT_TRUE(QFileInfo::exists(setup.MimePackagePath()));
}

TEST_F(FileAssociationTest, RegisterAndUnregisterTouchOnlyThisEditorsFilesAndLine)
{
    WriteMimeApps("[Added Associations]\nimage/png=viewer.desktop;\n\n[Default Applications]\ntext/plain=gedit.desktop;\n");
    EXPECT_TRUE(Register(setup));
    EXPECT_TRUE(QFileInfo::exists(setup.DesktopEntryPath()));
    EXPECT_TRUE(QFileInfo::exists(setup.MimePackagePath()));
    EXPECT_EQ(ReadFile(setup.IconPath()), kIcon);
    // Register adds its line at the top of the existing [Default Applications] group and keeps the
    // other group and the blank line as they were.
    EXPECT_EQ(QString::fromUtf8(ReadFile(setup.MimeAppsPath())),
              QStringLiteral("[Added Associations]\nimage/png=viewer.desktop;\n\n[Default Applications]\n"
                             "application/x-qvl-editor-project=qvl-editor_v463.desktop;\ntext/plain=gedit.desktop;\n"));

    // Another version's entry must survive, since Unregister deletes only this version's entry,
    // package and icon.
    const QString other = setup.dataHome + QStringLiteral("applications/qvl-editor_v470.desktop");
    Put(other, "[Desktop Entry]\n");
    EXPECT_TRUE(Unregister(setup));
    EXPECT_FALSE(QFileInfo::exists(setup.DesktopEntryPath()));
    EXPECT_FALSE(QFileInfo::exists(setup.MimePackagePath()));
    EXPECT_FALSE(QFileInfo::exists(setup.IconPath()));
    EXPECT_TRUE(QFileInfo::exists(other));
    EXPECT_EQ(QString::fromUtf8(ReadFile(setup.MimeAppsPath())),
              QStringLiteral("[Added Associations]\nimage/png=viewer.desktop;\n\n[Default Applications]\n"
                             "text/plain=gedit.desktop;\n"));

    // A default naming another program survives the removal.
    WriteMimeApps("[Default Applications]\napplication/x-qvl-editor-project=other.desktop;\n");
    EXPECT_TRUE(Unregister(setup));
    EXPECT_TRUE(ReadFile(setup.MimeAppsPath()).contains("other.desktop"));
}

TEST_F(FileAssociationTest, RegisterOnEmptyFoldersMakesEverything)
{
    // With no folders at all, Register creates mimeapps.list holding only the group and its line,
    // and both tools run.
    EXPECT_TRUE(Register(setup));
    EXPECT_EQ(QString::fromUtf8(ReadFile(setup.MimeAppsPath())),
              QStringLiteral("[Default Applications]\napplication/x-qvl-editor-project=qvl-editor_v463.desktop;\n"));
    EXPECT_TRUE(QFileInfo::exists(setup.DesktopEntryPath()));
    EXPECT_EQ(ToolRuns().size(), 2);
}

TEST_F(FileAssociationTest, AnUnwritableApplicationsFolderLeavesNoPartialFile)
{
    WriteMimeApps("[Default Applications]\napplication/x-qvl-editor-project=qvl-editor_v463.desktop;\n");
    // "applications" is a file: nothing can be written below it.
    Put(setup.dataHome + QStringLiteral("applications"), "not a folder");
    EXPECT_TRUE(CheckAtStartup(setup)); // silent: the registration ran and failed
    // Register reports the failure that CheckAtStartup kept quiet.
    EXPECT_FALSE(Register(setup));
    EXPECT_EQ(ReadFile(setup.dataHome + QStringLiteral("applications")), QByteArray("not a folder"));
    // Only the blocking file remains in the data home, so no half-written or temporary file was
    // left beside it.
    const QStringList leftovers = QDir(setup.dataHome).entryList(QDir::Files | QDir::Hidden);
    EXPECT_EQ(leftovers, QStringList{QStringLiteral("applications")});
}
