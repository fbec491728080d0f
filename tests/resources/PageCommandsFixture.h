#pragma once
// A temporary project with its default tree, fake page windows, an in-memory clipboard and the
// page commands registered, as the tree pane has them.
#include <QFileInfo>

#include "common/OutputLog.h"
#include "editor/ClipboardBlock.h"
#include "editor/PageFile.h"
#include "editor/WorkArea.h"
#include "project/ProjectFixture.h"
#include "resources/DefaultTree.h"
#include "resources/PageCommands.h"
#include "resources/TreeCommands.h"
#include "resources/TreeFixture.h"

// The page windows as the commands see them: what was opened, raised and renamed goes into log.
class FakePageWindows : public FakeOpenPages {
public:
    explicit FakePageWindows(const CProjectManager& project) : m_project(project) {}

    QStringList log;
    bool openFails = false;

    bool RaisePage(const QString& title) override
    {
        if (!open.contains(title))
            return false;
        log << QStringLiteral("raise ") + title;
        return true;
    }
    bool OpenPageFile(const QString& path) override
    {
        log << QStringLiteral("open ") + QFileInfo(path).fileName();
        if (openFails)
            return false;
        open << m_project.pagesTable.Pages().FindByName(QFileInfo(path).fileName())->name;
        return true;
    }
    bool OpenNewPage() override
    {
        log << QStringLiteral("new ") + m_project.lastNewPageName;
        open << m_project.lastNewPageName;
        return true;
    }
    bool RenamePage(const QString& oldTitle, const QString& newTitle) override
    {
        const qsizetype at = open.indexOf(oldTitle);
        if (at < 0)
            return false;
        open[at] = newTitle;
        log << QStringLiteral("rename %1 %2").arg(oldTitle, newTitle);
        return true;
    }

private:
    const CProjectManager& m_project;
};

class PageCommandsTest : public ProjectTest {
protected:
    void SetUp() override
    {
        ProjectTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(NewProject());
        project.SetOpenPages(&windows);
        BuildDefaultTree(tree, project.projectName);
        context.project = &project;
        context.clipboard = &clipboard;
        context.reloadProperties = [this] { ++reloads; };
        RegisterPageCommands(commands, context);
    }

    CTreeNode* PagesRoot() const { return tree.RootHandle(CategoryRoot::Pages); }

    // Runs a command on the node as the tree's selected item.
    void Run(int id, CTreeNode* node)
    {
        tree.Select(node);
        ASSERT_TRUE(commands.Dispatch(id, tree));
    }

    // A page of the pages table with its page file and its item under parent.
    CTreeNode* AddPage(CTreeNode* parent)
    {
        const int id = project.pagesTable.NewPage();
        EXPECT_GE(id, 0);
        const QString key = CPagesTable::PageKey(quint32(id));
        CWorkArea page;
        page.pageName = key;
        PageFile::Store(project.GetPagesPath() + key, page, project.Context());
        return tree.Append(parent, key, NodeKind::kPage, 3);
    }

    // The labels under a node, in order.
    static QStringList ChildLabels(const CTreeNode* node)
    {
        QStringList labels;
        for (const auto& child : node->Children())
            labels << child->Label();
        return labels;
    }

    QString ClipDir() const { return project.GetWorkPath() + QStringLiteral("Resource/clipdir/"); }

    FakePageWindows windows{project};
    CResourceTree tree;
    CTreeCommands commands;
    MemoryClipboardPort clipboard;
    TreeCommandContext context;
    int reloads = 0;
};
