#pragma once
// The labels of VP items in the tree's two address display forms. The linear form is "0x%06X" of
// the byte address, the Modbus form a space character, ":" and "0x%04X" of a register value;
// both are 8 characters, followed by the label's suffix (from its 10th character on; a 9th
// character alone is dropped by a conversion).
//
// These rules work by node kind and differ from the VP table's own converters
// (LinearToWordAddressText), which know neither this suffix rule nor the "#" space of the timer
// control registers. Only tree labels change; the VP table keeps the linear texts.
#include <QString>

#include <optional>
#include <unordered_map>

class CResourceTree;
class CTreeNode;

namespace VpLabel {

// The conversion rule of a VP item.
enum class Rule {
    String,       // "0:" a / 2
    N32,          // "1:" (a - 0x20000) / 2, also the timers
    N64,          // "1:" (a - 0x30000) / 2 + 0x8000
    Bitmap,       // "2:" (a - 0x40000) / 2
    Graph,        // "3:" a - 0x60000, not halved
    N16,          // "4:" (a - 0x80000) / 2
    TimerControl, // "#:" a - 0xFF0AF0
    Buffer,       // the whole label: "0x000000-BUFF" / "0:0x0000_BUFF"
};

QString ToModbus(const QString& label, Rule rule);
QString ToLinear(const QString& label, Rule rule);

// The rule of a VP node kind (the tree file's writer goes by kind); none for other kinds.
std::optional<Rule> RuleOfKind(int kind);

} // namespace VpLabel

// Rewrite the labels of the VP items under one category root or VP folder (given with its node
// kind), walking into VP folders; folders and other items keep their labels.
void RelabelVPItemsModbus(CResourceTree& tree, CTreeNode* item, int kind);
void RelabelVPItemsLinear(CResourceTree& tree, CTreeNode* item, int kind);

// The address display mode's walk: each child of the first Variables(VP) item under the project
// root, with its own kind.
void RelabelAllVPItems(CResourceTree& tree, bool toModbus);

// The items that walk converts, each with its rule: what the tree file converts back to the
// linear form when the tree shows the Modbus form. VP items elsewhere keep their labels.
std::unordered_map<const CTreeNode*, VpLabel::Rule> DisplayedVpItems(const CResourceTree& tree);
