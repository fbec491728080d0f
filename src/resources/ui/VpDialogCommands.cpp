/*
 * Registers the tree commands that need a dialog. Each handler gives the headless command a
 * callback that builds the dialog over the given parent, runs it modally and returns the user's
 * answer. The handlers capture only a pointer to the context and the parent widget, so both must
 * outlive the registrations.
 */
#include "resources/ui/VpDialogCommands.h"

#include "project/ProjectManager.h"
#include "resources/BlockVpCommands.h"
#include "resources/TreeCommandContext.h"
#include "resources/TreeCommands.h"
#include "resources/VpArrays.h"
#include "resources/VpCommands.h"
#include "resources/ui/DlgAllocImage.h"
#include "resources/ui/DlgGraphAlloc.h"
#include "resources/ui/DlgManualAllocVP.h"
#include "resources/ui/DlgNewVpArray.h"

void RegisterVpDialogCommands(CTreeCommands& commands, const TreeCommandContext& context, QWidget* dialogParent)
{
    using namespace TreeCommand;
    // A pointer, so each lambda refers to the caller's context instead of copying it.
    const TreeCommandContext* c = &context;
    QWidget* parent = dialogParent;
    commands.Register(kNewVpManual, [c, parent](CResourceTree& tree, CTreeNode& node) {
        CProjectManager& project = *c->project;
        NewVpManualCommand(
            tree, node,
            [&](int vpKind) {
                CDlgManualAllocVP dialog(project.iniFlags.addressDisplayMode, vpKind, project.addressTable.Factory(),
                                         parent);
                dialog.exec();
                return dialog.Choice();
            },
            *c);
    });
    // One handler serves both array commands; the array kind reaches the dialog through the
    // callback's argument, not through the registration.
    const auto newArray = [c, parent](CResourceTree& tree, CTreeNode& node) {
        CProjectManager& project = *c->project;
        NewArrayCommand(
            tree, node,
            [&](int arrayKind) {
                CDlgNewVpArray dialog(arrayKind, project.iniFlags.addressDisplayMode,
                                      UsedArrayValues(project, arrayKind), parent);
                dialog.exec();
                return dialog.Choice();
            },
            *c);
    };
    commands.Register(kNewVpArray, newArray);
    commands.Register(kNewPageArray, newArray);
    commands.Register(kNewBitmapVp, [c, parent](CResourceTree& tree, CTreeNode& node) {
        // The project is only read here, hence the const reference.
        const CProjectManager& project = *c->project;
        NewBitmapVpCommand(
            tree, node,
            [&](BitmapSize preset) -> std::optional<BitmapSize> {
                CDlgAllocImage dialog(preset, project.screenWidth, project.screenHeight, parent);
                // Anything but Accepted hands the command std::nullopt rather than a size.
                if (dialog.exec() != QDialog::Accepted)
                    return std::nullopt;
                return dialog.Size();
            },
            *c);
    });
    commands.Register(kNewGraphVp, [c, parent](CResourceTree& tree, CTreeNode& node) {
        const CProjectManager& project = *c->project;
        NewGraphVpCommand(
            tree, node,
            [&](int presetWidth) -> std::optional<int> {
                CDlgGraphAlloc dialog(presetWidth, project.screenWidth, parent);
                // Same pattern with a width: std::nullopt unless the dialog is accepted.
                if (dialog.exec() != QDialog::Accepted)
                    return std::nullopt;
                return dialog.Width();
            },
            *c);
    });
}
