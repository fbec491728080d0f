/*
 * Changes the id of a picture or page item, which is the four digits after the label's
 * two-character prefix, and keeps table, tree and references in step. An id shown by an item is
 * refused with a message. An id that the table holds but no item shows is cleared by deleting that
 * orphan entry, and the change is retried. Once the table accepts, the item is replaced by a
 * relabelled one at its sorted place, and references to the old key are renamed to the new label.
 */
#include "resources/SetIdCommands.h"

#include <QFile>
#include <QFileInfo>

#include <limits>

#include "common/Multilingual.h"
#include "common/OutputLog.h"
#include "editor/ReferenceRenames.h"
#include "platform/Digits.h"
#include "platform/Folders.h"
#include "platform/PathComponent.h"
#include "project/ProjectManager.h"
#include "project/Table.h"
#include "project/UserNotifier.h"
#include "resources/ResourceTree.h"

namespace {

using namespace NodeKind;

// The id is read from index 2 for four characters: "DP0042-..." gives 42.
constexpr int kIdDigitsStart = 2;
constexpr int kIdDigits = 4;

// The id is held by an item the user sees: the ERROR line and the same text in a message box.
void ReportIdInUse(const CProjectManager& project, int id)
{
    const QString text = uiFormat(ui().strOutSettingFailedIDDHasBeenExisted, id);
    WriteOutputLine(text);
    // The message box appears only when the project has a notifier.
    if (IUserNotifier* notifier = project.Notifier())
        notifier->ShowMessage(text);
}

// The item takes its new label: a new item in its place among its siblings, selected when the
// old one was.
void Relabel(CResourceTree& tree, CTreeNode& item, const QString& label)
{
    // An item without a parent keeps its label unchanged.
    CTreeNode* parent = item.Parent();
    if (!parent)
        return;
    const int kind = item.Kind();
    // Read before Remove, which clears the selection when it pointed at the item.
    const bool selected = tree.Selected() == &item;
    // Removing and reinserting moves the item to its sorted place, rather than renaming it in
    // place. The new item starts without children.
    tree.Remove(&item);
    CTreeNode* renamed = tree.InsertSorted(parent, label, kind, NodeImageOf(kind));
    if (selected)
        tree.Select(renamed);
}

// Makes the new id free for the picture table: true when it is reserved (or held by no entry),
// with `reservedHere` telling whether this call took it.
bool MakeRoomForPicture(CResourceTree& tree, CProjectManager& project, const PictureCategory& category, int newId,
                        bool& reservedHere)
{
    CImagesTable& table = project.*category.table;
    // Each pass either ends or deletes one orphan entry holding newId, and then tries the
    // reservation again.
    for (;;) {
        // A result of zero from ReserveId is taken as this call reserving the id.
        if (table.pictureIds.ReserveId(quint32(newId)) == 0) {
            reservedHere = true;
            return true;
        }
        if (!table.pictures.FindById(quint32(newId)))
            return true; // counted as used but nobody's: it stays taken
        // The id belongs to an item under the category's root handle; folders are searched
        // recursively.
        if (FindItemById(tree.RootHandle(category.root), newId)) {
            ReportIdInUse(project, newId);
            return false;
        }
        // Deleting the entry that no item shows frees the id. A failed delete ends the command.
        if (!(table.*category.deleteById)(quint32(newId), project.GetResourceContext()))
            return false;
    }
}

// Deletes a page entry that no item shows, with its page file and id.
void DeleteOrphanPage(CProjectManager& project, const CUnit& entry)
{
    // The id is copied and used before RemoveById, because entry refers into the table that
    // RemoveById changes.
    const quint32 id = entry.id;
    project.pagesTable.PageIds().ReleaseId(id);
    // A file name that is not a single path component leaves the disk alone; the entry is still
    // removed.
    if (IsSinglePathComponent(entry.fileName)) {
        const QString file = PathInFolder(project.GetPagesPath(), entry.fileName);
        if (QFileInfo::exists(file))
            QFile::remove(file);
    }
    project.pagesTable.Pages().RemoveById(id);
}

} // namespace

int IdOfLabel(const QString& label)
{
    // Reads the four characters after the prefix, capped at 9999: "DI0123-x" gives 123.
    return int(LeadingDigits(QStringView(label).mid(kIdDigitsStart, kIdDigits), 9999));
}

bool FindItemById(const CTreeNode* item, int id)
{
    if (!item)
        return false;
    // Descends only into page, icon and background folders; items of any other kind, and their
    // children, are not searched.
    for (const auto& child : item->Children()) {
        switch (child->Kind()) {
        case kPageFolder:
        case kIconFolder:
        case kBackgroundFolder:
            if (FindItemById(child.get(), id))
                return true;
            break;
        case kPage:
        case kIcon:
        case kBackground:
            if (IdOfLabel(child->Label()) == id)
                return true;
            break;
        default:
            break;
        }
    }
    return false;
}

int TypedId(const QString& text)
{
    // The cap at the largest int keeps the conversion to int from overflowing on a long run of
    // digits.
    return int(LeadingDigits(text, std::numeric_limits<int>::max()));
}

QString NewIdRefusal(int typed, int current, int maximum)
{
    // Typing the current id is refused as an id that already exists.
    if (typed == current)
        return uiFormat(ui().strDlgErrorIDDHasBeenExisted, typed);
    // The message shows maximum + 1 as the exclusive bound: a maximum of 9999 shows 10000.
    if (typed > maximum)
        return uiFormat(ui().strDlgIDValueMustBeLessThanD, maximum + 1);
    return {};
}

bool SetPictureIdCommand(CResourceTree& tree, CTreeNode& item, PictureKind kind, int newId,
                         const TreeCommandContext& context)
{
    CProjectManager& project = *context.project;
    const PictureCategory& category = PictureCategoryOf(kind);
    const QString oldLabel = item.Label();
    // The old id comes from the label, not from the table.
    const int oldId = IdOfLabel(oldLabel);
    bool reservedHere = false;
    if (!MakeRoomForPicture(tree, project, category, newId, reservedHere))
        return false;
    CImagesTable& table = project.*category.table;
    if (!(table.*category.setId)(quint32(oldId), quint32(newId), project.GetResourceContext())) {
        // Nothing changes: an id this command took goes back.
        if (reservedHere)
            table.pictureIds.ReleaseId(quint32(newId));
        return false;
    }
    // The new key replaces the first kKeyLength characters and keeps the rest; with a
    // six-character key, "DI0007-@logo" moved to id 12 becomes "DI0012-@logo".
    const QString newLabel = CTable::KeyOf(category.keyFormat, quint32(newId)) + oldLabel.mid(CTable::kKeyLength);
    Relabel(tree, item, newLabel);
    // References are renamed from the old key to the whole new label, after the tree has changed.
    category.renameReferences(project, CTable::KeyOf(category.keyFormat, quint32(oldId)), newLabel);
    context.ReloadProperties();
    project.modified = 1;
    return true;
}

bool SetPageIdCommand(CResourceTree& tree, CTreeNode& page, int newId, const TreeCommandContext& context)
{
    CProjectManager& project = *context.project;
    const QString oldLabel = page.Label();
    const int oldId = IdOfLabel(oldLabel);
    // Repeats until the pages table accepts; each failed try either ends the command or deletes
    // one orphan page entry holding newId.
    while (!project.pagesTable.SetPageId(quint32(oldId), quint32(newId), project.GetPagesPath())) {
        if (FindItemById(tree.RootHandle(CategoryRoot::Pages), newId)) {
            ReportIdInUse(project, newId);
            return false;
        }
        const CUnit* orphan = project.pagesTable.Pages().FindById(quint32(newId));
        // A failure with no entry at newId has some other cause and ends the command.
        if (!orphan)
            return false;
        DeleteOrphanPage(project, *orphan);
    }
    const QString newLabel = CPagesTable::PageKey(quint32(newId)) + oldLabel.mid(CTable::kKeyLength);
    Relabel(tree, page, newLabel);
    // Pages use the pages table's own key for the new label and for the old key whose references
    // are renamed.
    RenamePageReferences(project, CPagesTable::PageKey(quint32(oldId)), newLabel);
    context.ReloadProperties();
    project.modified = 1;
    return true;
}
