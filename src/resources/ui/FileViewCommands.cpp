// The tree pane's commands that ask the user something first (a file, a number, a warning, the
// Animation Property dialog) and then hand the answer to the headless command.
#include "resources/ui/FileView.h"

#include "project/ProjectManager.h"
#include "resources/AnimationCommands.h"
#include "resources/PictureCommands.h"
#include "resources/SetIdCommands.h"
#include "resources/TreeFileDialogs.h"
#include "resources/ui/AniProperty.h"
#include "resources/ui/DlgInputNumber.h"
#include "resources/ui/DlgTips.h"
#include "resources/ui/ImageView.h"

// A QPointer reads as null once the window is destroyed, so Preview then shows nothing.
void CFileView::SetImageView(CImageView* view)
{
    m_imageView = view;
}

void CFileView::SetFileDialogs(ITreeFileDialogs* dialogs)
{
    // A null argument restores the desktop dialogs owned by this pane.
    m_commandContext.fileDialogs = dialogs ? dialogs : m_desktopFileDialogs.get();
}

void CFileView::RegisterAskingCommands()
{
    using namespace TreeCommand;
    // Each picture kind has four command ids: import, replace, preview and set ID.
    const struct {
        PictureKind kind;
        int import, replace, preview, setId;
    } pictureCommands[] = {
        {PictureKind::Icon, kImportIcon, kReplaceIcon, kPreviewIcon, kSetIconId},
        {PictureKind::Background, kImportBackground, kReplaceBackground, kPreviewBackground, kSetBackgroundId},
    };
    for (const auto& c : pictureCommands) {
        const PictureKind kind = c.kind;
        // kind is captured by value. fileDialogs is read when the command runs, so a later
        // SetFileDialogs still applies to these handlers.
        m_commands.Register(c.import, [this, kind](CResourceTree& tree, CTreeNode& node) {
            ImportPicturesCommand(tree, node, kind, m_commandContext.fileDialogs->ChoosePictures(), m_commandContext);
        });
        m_commands.Register(c.replace, [this, kind](CResourceTree&, CTreeNode& node) {
            ReplacePictureCommand(node, kind, m_commandContext.fileDialogs->ChoosePicture(), m_commandContext);
        });
        m_commands.Register(c.preview, [this](CResourceTree&, CTreeNode& node) { Preview(node); });
        m_commands.Register(c.setId, [this, kind](CResourceTree& tree, CTreeNode& node) {
            // Icons never show the warning.
            if (const std::optional<int> id = AskNewId(node, kPictureIdMaximum, kind == PictureKind::Background))
                SetPictureIdCommand(tree, node, kind, *id, m_commandContext);
        });
    }
    // Page ids always ask for the warning, which appears only while the warning flag is on.
    m_commands.Register(kSetPageId, [this](CResourceTree& tree, CTreeNode& node) {
        if (const std::optional<int> id = AskNewId(node, kPageIdMaximum, true))
            SetPageIdCommand(tree, node, *id, m_commandContext);
    });
    m_commands.Register(kAnimationProperty, [this](CResourceTree&, CTreeNode& node) { EditAnimation(node); });
}

void CFileView::Preview(const CTreeNode& node)
{
    // An empty path or a missing preview window shows nothing.
    const QString path = PicturePreviewPath(node, m_project);
    if (!path.isEmpty() && m_imageView)
        m_imageView->ShowImage(path, node.Label());
}

std::optional<int> CFileView::AskNewId(const CTreeNode& node, int maximum, bool warn)
{
    // Rejecting the warning ends the command before the number box opens.
    if (warn && m_commandContext.IdChangeWarningOn()) {
        CDlgTips tips(m_commandContext.idChangeWarning, this);
        if (tips.exec() != QDialog::Accepted)
            return std::nullopt;
    }
    // The number box starts at the id taken from the node's label and is limited to maximum;
    // rejecting it returns no id.
    CDlgInputNumber input(IdOfLabel(node.Label()), maximum, this);
    if (input.exec() != QDialog::Accepted)
        return std::nullopt;
    return input.Number();
}

void CFileView::EditAnimation(const CTreeNode& node)
{
    // An item without an animation package opens no dialog.
    CAniPackage* package = PackageOfItem(node, m_project);
    if (!package)
        return;
    CAniProperty dialog(*package, m_project, *m_commandContext.fileDialogs, this);
    // Only an accepted dialog makes the property pane reload; a cancelled one changes nothing
    // shown.
    if (dialog.exec() == QDialog::Accepted)
        m_commandContext.ReloadProperties();
}
