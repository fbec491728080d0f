#pragma once
// The VP commands of the resource tree on the string, 16-bit, 32-bit and 64-bit VPs: "New
// VP(Auto)" (the lowest free address of the kind), "New VP(Manual)" (an address the user types in
// the "Alloc VP" dialog, checked and reserved by the rules below), "New Folder" and "Delete". The
// tree label is the only place where a VP's display form and its user-given name appear; the VP
// table keeps the linear texts.
#include <QString>

#include <functional>
#include <optional>

#include "resources/TreeCommandContext.h"

class CAddressFactory;
class CProjectManager;
class CResourceTree;
class CTreeCommands;
class CTreeNode;

// The label of a new VP item of the node kind at the address, in the project's display mode,
// followed by the suffix: "0x%06X" (graphs "0x%06x") in the linear form, the kind's register form
// in the Modbus form (display mode 1).
QString VpItemLabel(const CProjectManager& project, int itemKind, qint32 address, const QString& suffix = {});

// The label of a VP item in the linear form, whose first eight characters name its VP in the VP
// table: the label itself in the linear display form, its register turned back into the address
// in the Modbus form.
QString LinearTextOfLabel(const CProjectManager& project, const CTreeNode& item);

// The VP kind (VpMemory::Kind) that a VP root or folder holds; none for other nodes.
std::optional<int> VpKindOfParent(int parentKind);

// Allocates a VP of parent's kind and inserts its item, sorted, under parent (expanded, the new
// item selected, the project modified). Nothing when parent is no VP root or folder or no
// address is free. The property pane shows its object again in every case.
void AddAutoVP(CResourceTree& tree, CTreeNode* parent, const TreeCommandContext& context);

// A folder "Folder" as the first child of a VP root or folder (expanded, selected). The project
// is marked modified whatever the node.
void NewVpFolderCommand(CResourceTree& tree, CTreeNode& parent, const TreeCommandContext& context);

// Deletes a string or number VP item with its VP table entry, whose address goes back to the
// free pool; a label the table does not know changes nothing. The pane reloads in every case.
void DeleteVpCommand(CResourceTree& tree, CTreeNode& item, const TreeCommandContext& context);

// ---- "Alloc VP": manual allocation ----

// What the dialog shows for a VP kind in a display mode: the fixed prefix before the edit, the
// input range and how many digits the edit takes.
struct ManualVpLayout {
    QString prefix;
    QString inputRange;
    int digits = 4;
};
ManualVpLayout ManualVpLayoutOf(int displayMode, int vpKind);

// The typed text read as hexadecimal up to its first character that is no hexadecimal digit (0
// for an empty text or a leading ".").
quint32 TypedHexValue(const QString& text);

// The preview of a typed text: "VP: 0x%06X" of the linear address, or "Address: 0x%04X" of the
// register in the Modbus form.
QString ManualVpPreview(int displayMode, int vpKind, const QString& typed);

// The range and alignment check of a typed value: passes, or is refused with a message (empty
// for a value out of range, which is refused silently). 0 always passes.
struct ManualVpCheck {
    bool passes = true;
    QString message;
};
ManualVpCheck CheckManualVp(int displayMode, int vpKind, quint32 typed);

// What Ok hands to the command: the reserved linear address and the typed register number (the
// Modbus form only).
struct ManualVpChoice {
    qint32 address = 0;
    quint32 registerNumber = 0;
};

// Takes the address of a typed value (that passed the check) out of the kind's free pool: the
// choice, or the "already exists" message with the pool unchanged.
struct ManualVpReservation {
    std::optional<ManualVpChoice> choice;
    QString message;
};
ManualVpReservation ReserveManualVp(CAddressFactory& factory, int displayMode, int vpKind, quint32 typed);

// Registers a reserved address and inserts its item, sorted, under parent (expanded, selected).
void AddManualVP(CResourceTree& tree, CTreeNode& parent, const ManualVpChoice& choice,
                 const TreeCommandContext& context);

// "New VP(Manual)": on a VP root or folder runs the dialog (given the VP kind; none when it was
// cancelled) and adds the VP it reserved. The pane reloads and the project is marked modified in
// every case, also when no dialog was shown.
using ManualVpDialog = std::function<std::optional<ManualVpChoice>(int vpKind)>;
void NewVpManualCommand(CResourceTree& tree, CTreeNode& parent, const ManualVpDialog& dialog,
                        const TreeCommandContext& context);

// Registers the VP commands that ask the user nothing: New VP(Auto), New Folder, the deletes of
// string, number, bitmap and graph VPs, and Export VP(CSV), whose file is chosen through the
// context's file dialogs. The context must outlive the registration.
void RegisterVpCommands(CTreeCommands& commands, const TreeCommandContext& context);
