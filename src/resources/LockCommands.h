#pragma once
// The USB access lock and the font choice of the resource tree. The lock's node shows a closed
// lock while the project has a password (which the build turns into the module's password file)
// and an open one while it has none. The password is secret: nothing here writes it anywhere.
// An old project's tree may hold a font root, whose first child shows the chosen font.
#include <QString>

#include <optional>

#include "resources/TreeCommandContext.h"

class CResourceTree;
class CTreeCommands;
class CTreeNode;

// Set Password, after the password dialog ended with OK: the project takes the password, the
// lock shows it and the project is modified.
void SetPasswordCommand(CResourceTree& tree, CTreeNode& lock, const QString& password,
                        const TreeCommandContext& context);
// Delete Password: the project's password is emptied, the lock shows it and the project is
// modified. It asks nothing.
void DeletePasswordCommand(CResourceTree& tree, CTreeNode& lock, const TreeCommandContext& context);
// Select Font, after the font dialog ended: with a font (its name), the project takes it as its
// font selection, the root's first child shows it and "Setting font:" with it goes to the output.
// A cancelled dialog (nullopt) or one that ended without a font (an empty text) changes nothing.
void SelectFontCommand(CResourceTree& tree, CTreeNode& fontRoot, const std::optional<QString>& font,
                       const TreeCommandContext& context);

// Registers Delete Password; Set Password and Select Font ask first, so the windows that run
// their dialogs register them. The context must outlive the registration.
void RegisterLockCommands(CTreeCommands& commands, const TreeCommandContext& context);
