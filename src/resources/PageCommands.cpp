#include "resources/PageCommands.h"

#include <QFileInfo>
#include <QSize>

#include "common/Multilingual.h"
#include "common/OutputLog.h"
#include "editor/ClipboardBlock.h"
#include "editor/ClipboardFiles.h"
#include "editor/PageImport.h"
#include "platform/Folders.h"
#include "platform/PathComponent.h"
#include "platform/WindowMessages.h"
#include "project/OpenPages.h"
#include "project/ProjectManager.h"
#include "project/Table.h"
#include "project/UserNotifier.h"
#include "resources/NodeKind.h"
#include "resources/ResourceTree.h"
#include "resources/TreeCommands.h"

namespace {

using namespace NodeKind;

QSize ScreenOf(const CProjectManager& project)
{
    return QSize(project.screenWidth, project.screenHeight);
}

void ShowMessage(const CProjectManager& project, const QString& text)
{
    if (IUserNotifier* notifier = project.Notifier())
        notifier->ShowMessage(text);
}

// Steps 2 to 4 of New Page: the page, its item under parent, its window, the item selected.
void AddNewPage(CResourceTree& tree, CTreeNode* parent, CProjectManager& project)
{
    if (project.NewPage() == CPagesTable::kNoPage) {
        WriteOutputLine(ui().strOutPageID0999);
        return;
    }
    CTreeNode* item = tree.InsertSorted(parent, project.lastNewPageName, kPage, NodeImageOf(kPage));
    if (IOpenPages* pages = project.OpenPages())
        pages->OpenNewPage();
    tree.Select(item);
    project.modified = 1;
}

// The page file of the clipboard's page block, imported: the new page's tree label, or empty.
QString ImportPastedPage(CProjectManager& project, const QString& pastedFile)
{
    if (pastedFile.isEmpty() || !QFileInfo(pastedFile).isFile())
        return {};
    return ImportPage(project, pastedFile);
}

} // namespace

QString PageFileOf(const CProjectManager& project, const QString& label)
{
    const QString key = label.left(CTable::kKeyLength);
    if (!IsSinglePathComponent(key))
        return {};
    return PathInFolder(project.GetPagesPath(), key);
}

QString OpenPageTitleOf(const CProjectManager& project, const QString& label)
{
    if (label.isEmpty())
        return {};
    if (IOpenPages* pages = project.OpenPages()) {
        for (const QString& title : pages->OpenPageTitles())
            if (CTable::SameKey(title, label))
                return title;
    }
    return {};
}

void NewPageCommand(CResourceTree& tree, CTreeNode& parent, const TreeCommandContext& context)
{
    CProjectManager& project = *context.project;
    if (project.projectOpen)
        AddNewPage(tree, &parent, project);
    context.ReloadProperties();
}

void AddFirstPage(CResourceTree& tree, const TreeCommandContext& context)
{
    CProjectManager& project = *context.project;
    CTreeNode* pagesRoot = tree.RootHandle(CategoryRoot::Pages);
    // Without the root the page would be in the project but nowhere in the tree.
    if (project.projectOpen && pagesRoot)
        AddNewPage(tree, pagesRoot, project);
}

void NewPageFolderCommand(CResourceTree& tree, CTreeNode& parent, const TreeCommandContext& context)
{
    // The same English text in both languages.
    tree.Insert(&parent, 0, QStringLiteral("Folder"), kPageFolder, NodeImage::kFolder);
    tree.SetExpanded(&parent, true);
    context.project->modified = 1;
}

void CopyPageCommand(const CTreeNode& page, const TreeCommandContext& context)
{
    CProjectManager& project = *context.project;
    const QString path = PageFileOf(project, page.Label());
    if (path.isEmpty() || !context.clipboard)
        return;
    // The file then holds the page as it is shown.
    project.SaveOpenPages(QString());
    const QString workPath = project.GetWorkPath();
    if (CreateClipDir(workPath) && CopyPageFileToClipboard(*context.clipboard, path, ScreenOf(project)))
        WriteOutputLine(ui().strOutCopySuccessful);
}

void PastePageCommand(CResourceTree& tree, CTreeNode& parent, const TreeCommandContext& context)
{
    CProjectManager& project = *context.project;
    if (!context.clipboard)
        return;
    const QString workPath = project.GetWorkPath();
    const std::optional<ClipBlock> block = GetClipboardBlock(*context.clipboard);
    // A page from a larger screen is not pasted.
    if (block && block->Kind() == ClipKind::Page && ClipBlockFitsScreen(block->header, ScreenOf(project))) {
        // Empty when the block's name is not a plain file name or the file cannot be written.
        const QString pasted = PasteFileFromClipboard(*context.clipboard, workPath);
        const QString label = ImportPastedPage(project, pasted);
        if (label.isEmpty()) {
            WriteOutputLine(ui().strOutPastePageFailed);
        } else {
            tree.InsertSorted(&parent, label, kPage, NodeImageOf(kPage));
            tree.SetExpanded(&parent, true);
            context.ReloadProperties();
            project.modified = 1;
        }
    }
    if (!workPath.isEmpty())
        CProjectManager::EmptyFolder(GetClipDirPath(workPath));
}

void DeletePageCommand(CResourceTree& tree, CTreeNode& page, const TreeCommandContext& context)
{
    CProjectManager& project = *context.project;
    const QString label = page.Label();
    // The open pages are saved and the page's own window, found by its key, is closed. An empty
    // name would close every page window.
    QString title = OpenPageTitleOf(project, label);
    if (title.isEmpty())
        title = label;
    if (!title.isEmpty())
        project.ClosePageWindows(title);
    if (!label.isEmpty())
        project.pagesTable.DeletePage(label, project.GetPagesPath());
    tree.Remove(&page);
    SendWindowMessage(project.PropertyPane(), WindowMessage::kShowProperties, 0, 0);
    project.modified = 1;
}

void DeleteFolderCommand(CResourceTree& tree, CTreeNode& folder, const TreeCommandContext& context)
{
    // Folders are only in the tree: nothing in the project changes.
    if (folder.HasChildren()) {
        WriteOutputLine(ui().strOutPleaseFirstToDeleteChildrenFiles);
        return;
    }
    tree.Remove(&folder);
    context.project->modified = 1;
}

void OpenPageCommand(const CTreeNode& page, const TreeCommandContext& context)
{
    const CProjectManager& project = *context.project;
    const QString label = page.Label();
    IOpenPages* pages = project.OpenPages();
    if (const QString title = OpenPageTitleOf(project, label); pages && !title.isEmpty() && pages->RaisePage(title))
        return;
    const QString path = PageFileOf(project, label);
    if (path.isEmpty() || !QFileInfo(path).isFile()) {
        ShowMessage(project, ui().strDlgThisPageIsNotExist);
        return;
    }
    // A page that cannot be opened keeps its item: the page is still in the project, and the
    // document layer has told the user why it did not open.
    if (pages)
        pages->OpenPageFile(path);
}

void RegisterPageCommands(CTreeCommands& commands, const TreeCommandContext& context)
{
    using namespace TreeCommand;
    const TreeCommandContext* c = &context;
    commands.Register(kNewPage, [c](CResourceTree& tree, CTreeNode& node) { NewPageCommand(tree, node, *c); });
    commands.Register(kNewPageFolder, [c](CResourceTree& tree, CTreeNode& node) { NewPageFolderCommand(tree, node, *c); });
    commands.Register(kCopyPage, [c](CResourceTree&, CTreeNode& node) { CopyPageCommand(node, *c); });
    commands.Register(kPastePage, [c](CResourceTree& tree, CTreeNode& node) { PastePageCommand(tree, node, *c); });
    commands.Register(kDeletePage, [c](CResourceTree& tree, CTreeNode& node) { DeletePageCommand(tree, node, *c); });
    commands.Register(kOpenPage, [c](CResourceTree&, CTreeNode& node) { OpenPageCommand(node, *c); });
    for (int id : {kDeletePageFolder, kDeleteIconFolder, kDeleteBackgroundFolder, kDeleteVpFolder})
        commands.Register(id, [c](CResourceTree& tree, CTreeNode& node) { DeleteFolderCommand(tree, node, *c); });
}
