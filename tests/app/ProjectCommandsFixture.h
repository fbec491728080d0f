#pragma once
// The project commands over the real project object, folder mirror and font library in a
// temporary folder, with answers for the prompts, a tree that writes its file, and the open
// pages of the project fixture.
#include <QDateTime>
#include <QDirIterator>

#include <deque>
#include <thread>

#include "app/EditorIni.h"
#include "app/ProjectCommands.h"
#include "app/ProjectTreePort.h"
#include "FakePrompts.h"
#include "fonts/FontLibrary.h"
#include "platform/Folders.h"
#include "project/FolderMirror.h"
#include "project/ProjectFixture.h"

// The tree: records the calls and writes a small tree file (unless told to fail).
class FakeTree : public IProjectTree {
public:
    QStringList calls;
    std::vector<CategoryRoot> autoVps;
    bool failSave = false;

    void ClearProjectTree() override { calls << QStringLiteral("clear"); }
    void BuildDefaultTree() override { calls << QStringLiteral("default"); }
    bool LoadTreeFromXml(const QString& path) override
    {
        calls << QStringLiteral("load ") + QFileInfo(path).fileName();
        return QFileInfo::exists(path);
    }
    bool SaveTreeToXml(const QString& path) override
    {
        calls << QStringLiteral("save ") + QFileInfo(path).fileName();
        if (failSave)
            return false;
        WriteFile(path, "<tree/>");
        return true;
    }
    void SetProjectRootLabel(const QString& name) override { calls << QStringLiteral("label ") + name; }
    void AddFirstPage() override { calls << QStringLiteral("first page"); }
    void AddAutoVP(CategoryRoot category) override { autoVps.push_back(category); }
};

// Open pages whose stores can fail.
class FailingOpenPages : public FakeOpenPages {
public:
    QStringList failing;
    bool SavePage(const QString& title) override
    {
        FakeOpenPages::SavePage(title);
        return !failing.contains(title);
    }
};

// Every file below a folder with its bytes and modification time.
struct FolderState {
    QMap<QString, QPair<QByteArray, QDateTime>> files;
    bool operator==(const FolderState&) const = default;

    static FolderState Of(const QString& folder)
    {
        FolderState state;
        QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            state.files.insert(path.mid(folder.size()), {ReadFile(path), QFileInfo(path).lastModified()});
        }
        return state;
    }
};

class ProjectCommandsTest : public ProjectTest {
protected:
    void SetUp() override
    {
        ProjectTest::SetUp();
        project.SetOpenPages(&openPages);
        Folders::SetUserConfigFolder(Path(QStringLiteral("config/")));
        Folders::SetUserDataFolder(Path(QStringLiteral("user/")));
        project.SetFontLibrary(&fonts);
        commands.SetOpenPages(&openPages);
        commands.SetPropertyPane(&propertyPane);
        QDir().mkpath(Path(QStringLiteral("projects")));
    }

    void TearDown() override
    {
        commands.WaitForBackgroundSave();
        Folders::SetUserConfigFolder(QString());
        Folders::SetUserDataFolder(QString());
        ProjectTest::TearDown();
    }

    // New Project "name" in root/projects.
    void New(const QString& name = QStringLiteral("Demo"))
    {
        prompts.choice = NewProjectChoice{name, Path(QStringLiteral("projects")), 800, 480};
        commands.NewProject();
    }

    // A project "Demo" saved into root/projects/Demo, still open and not modified.
    void SavedProject()
    {
        New();
        ASSERT_EQ(project.projectOpen, 1);
        project.modified = 1;
        ASSERT_TRUE(commands.Save());
        ASSERT_TRUE(Exists(ProjectFile()));
    }

    QString ProjectFolder() const { return Path(QStringLiteral("projects/Demo")); }
    QString ProjectFile() const { return Path(QStringLiteral("projects/Demo/Demo.qpj")); }
    QString WorkFolder() const { return project.GetWorkPath(); }

    FailingOpenPages openPages;
    FakePrompts prompts;
    FakeTree tree;
    CFontLibrary fonts;
    CFolderMirror mirror{project};
    QString projectPath;
    ProjectCommands commands{project, mirror, fonts, tree, prompts, projectPath};
};
