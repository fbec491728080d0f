// The installer's switches of the program: register and unregister the project-file
// association, nothing else.
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "app/FileTypeSwitch.h"
#include "support/Files.h"

namespace {

// Builds a Setup whose icon, data and config folders all sit under the given temporary root. The
// icon bytes come from a callable.
FileAssociation::Setup SetupIn(const QString& root)
{
    FileAssociation::Setup setup;
    // The version number appears in the desktop entry's name, qvl-editor_v463.desktop, in the
    // mimeapps line checked below.
    setup.version = 463;
    setup.title = QStringLiteral("QELMAR QVL Graphics Editor V4.63");
    setup.programPath = QStringLiteral("/usr/bin/qvl-editor");
    setup.iconPng = [] { return QByteArray("png"); };
    // The folders end in a slash because other paths are made by appending to them, as with
    // dataHome + "applications" further down.
    setup.iconFolder = root + QStringLiteral("/data/");
    setup.dataHome = root + QStringLiteral("/xdg-data/");
    setup.configHome = root + QStringLiteral("/xdg-config/");
    return setup;
}

} // namespace

// A switch is taken only when it is the sole argument after the program name. With a project path
// in front of it, the command line is not a switch.
TEST(FileTypeSwitch, OnlyTheTwoSwitchesAreTaken)
{
    EXPECT_TRUE(IsFileTypeSwitch({"qvl-editor", "--register-file-type"}));
    EXPECT_TRUE(IsFileTypeSwitch({"qvl-editor", "--unregister-file-type"}));
    EXPECT_FALSE(IsFileTypeSwitch({"qvl-editor"}));
    EXPECT_FALSE(IsFileTypeSwitch({"qvl-editor", "project.qpj"}));
    EXPECT_FALSE(IsFileTypeSwitch({"qvl-editor", "project.qpj", "--register-file-type"}));
}

TEST(FileTypeSwitch, RegisterMakesTheAssociationAndUnregisterRemovesItsOwnPartsOnly)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const FileAssociation::Setup setup = SetupIn(dir.path());
    QDir().mkpath(setup.configHome);
    // A mimeapps file with an association of its own shows that register adds its line while
    // keeping this one, and that unregister removes only its own line.
    WriteFile(setup.MimeAppsPath(), "[Default Applications]\ntext/plain=gedit.desktop;\n");
    // RunFileTypeSwitch receives a factory that returns a copy of the prepared setup.
    const auto make = [&] { return setup; };

    EXPECT_EQ(RunFileTypeSwitch({"qvl-editor", "--register-file-type"}, make), 0);
    for (const QString& path : {setup.MimePackagePath(), setup.DesktopEntryPath(), setup.IconPath()})
        EXPECT_TRUE(QFileInfo::exists(path)) << path.toStdString();
    // The new association line goes under [Default Applications], ahead of the text/plain line
    // that was already there.
    EXPECT_EQ(ReadFile(setup.MimeAppsPath()),
              QByteArray("[Default Applications]\napplication/x-qvl-editor-project=qvl-editor_v463.desktop;\n"
                         "text/plain=gedit.desktop;\n"));

    EXPECT_EQ(RunFileTypeSwitch({"qvl-editor", "--unregister-file-type"}, make), 0);
    for (const QString& path : {setup.MimePackagePath(), setup.DesktopEntryPath(), setup.IconPath()})
        EXPECT_FALSE(QFileInfo::exists(path)) << path.toStdString();
    EXPECT_EQ(ReadFile(setup.MimeAppsPath()), QByteArray("[Default Applications]\ntext/plain=gedit.desktop;\n"));

    // A data folder that cannot hold the entry: the failure is the exit code.
    QDir(setup.dataHome + QStringLiteral("applications")).removeRecursively();
    WriteFile(setup.dataHome + QStringLiteral("applications"), "not a folder");
    // Register returns 0 when it succeeds and 1 here, where the entry's folder is a plain file.
    EXPECT_EQ(RunFileTypeSwitch({"qvl-editor", "--register-file-type"}, make), 1);
}
