#include "resources/VpLabels.h"

#include "project/AddressText.h"
#include "project/VpMemory.h"
#include "resources/NodeKind.h"
#include "resources/ResourceTree.h"

namespace {

using VpLabel::Rule;

// word = (address - base) / divisor + offset; address = factor * word + back. Unsigned 32-bit
// arithmetic throughout, as the labels are read as unsigned numbers.
struct Mapping {
    Rule rule;
    char space;
    quint32 base;
    quint32 divisor;
    quint32 offset;
    quint32 factor;
    quint32 back;
};

constexpr Mapping kMappings[] = {
    {Rule::String, '0', 0x000000, 2, 0, 2, 0x000000},
    {Rule::N32, '1', 0x020000, 2, 0, 2, 0x020000},
    {Rule::N64, '1', 0x030000, 2, 0x8000, 2, 0x020000},
    {Rule::Bitmap, '2', 0x040000, 2, 0, 2, 0x040000},
    {Rule::Graph, '3', 0x060000, 1, 0, 1, 0x060000},
    {Rule::N16, '4', 0x080000, 2, 0, 2, 0x080000},
    {Rule::TimerControl, '#', 0xFF0AF0, 1, 0, 1, 0xFF0AF0},
};

const Mapping& MappingOf(Rule rule)
{
    for (const Mapping& m : kMappings) {
        if (m.rule == rule)
            return m;
    }
    return kMappings[0];
}

constexpr int kSuffixStart = VpMemory::kKeyLength; // the 9th character
constexpr int kShortestWithSuffix = 10;

QString SuffixOf(const QString& label)
{
    return label.size() >= kShortestWithSuffix ? label.mid(kSuffixStart) : QString();
}

quint32 LinearAddressOf(const Mapping& m, quint32 word)
{
    return (m.factor * word + m.back) & 0xFFFFFF;
}

// "<space>:0x" and four characters.
bool IsModbusForm(const QString& label)
{
    return label.size() >= VpMemory::kKeyLength && label[1] == u':' &&
           QStringView(label).mid(2, 2).compare(u"0x", Qt::CaseInsensitive) == 0;
}

const QString kBufferModbus = QStringLiteral("0:0x0000_BUFF");

// What the walk does with the children of an item of a given kind.
struct WalkStep {
    std::optional<Rule> rule; // the rule of a converted child
    bool converts;            // whether the child is converted
    bool walksInto;           // whether the walk goes on below the child
};

WalkStep StepFor(int parentKind, int childKind)
{
    using namespace NodeKind;
    switch (parentKind) {
    case kN32Root:
    case kN32Folder:
        if (childKind == kN32Vp || IsTimer(childKind))
            return {Rule::N32, true, false};
        return {std::nullopt, false, childKind == kN32Folder};
    case kN64Root:
    case kN64Folder:
        if (childKind == kN64Vp)
            return {Rule::N64, true, false};
        return {std::nullopt, false, childKind == kN64Folder};
    case kStringRoot:
    case kStringFolder:
        if (childKind == kStringVp)
            return {Rule::String, true, false};
        if (childKind == kBufferVp)
            return {Rule::Buffer, true, false};
        return {std::nullopt, false, childKind == kStringFolder};
    case kN16Root:
    case kN16Folder:
        if (childKind == kN16Vp)
            return {Rule::N16, true, false};
        return {std::nullopt, false, childKind == kN16Folder};
    case kSystemRegistersRoot:
        return {Rule::TimerControl, true, false};
    case kBitmapRoot:
        return {Rule::Bitmap, true, false};
    case kGraphRoot:
        return {Rule::Graph, true, false};
    default:
        return {std::nullopt, false, false};
    }
}

// Calls visit(item, rule) for every VP item below `item` (of `kind`) that the display converts.
template <class Visit>
void ForEachConverted(CTreeNode* item, int kind, const Visit& visit)
{
    if (!item)
        return;
    for (int row = 0; row < item->ChildCount(); ++row) {
        CTreeNode* child = item->Child(row);
        const WalkStep step = StepFor(kind, child->Kind());
        if (step.converts && step.rule)
            visit(child, *step.rule);
        else if (step.walksInto)
            ForEachConverted(child, child->Kind(), visit);
    }
}

// The same for the whole tree: the children of the first Variables(VP) item under the project
// root, each with its own kind.
template <class Visit>
void ForEachDisplayed(const CResourceTree& tree, const Visit& visit)
{
    CTreeNode* root = tree.FirstRoot();
    CTreeNode* variables = root ? root->FirstChildOfKind(NodeKind::kVariablesRoot) : nullptr;
    if (!variables)
        return;
    for (int row = 0; row < variables->ChildCount(); ++row) {
        CTreeNode* child = variables->Child(row);
        ForEachConverted(child, child->Kind(), visit);
    }
}

QString Converted(const QString& label, Rule rule, bool toModbus)
{
    return toModbus ? VpLabel::ToModbus(label, rule) : VpLabel::ToLinear(label, rule);
}

void Walk(CResourceTree& tree, CTreeNode* item, int kind, bool toModbus)
{
    ForEachConverted(item, kind,
                     [&](CTreeNode* child, Rule rule) { tree.SetLabel(child, Converted(child->Label(), rule, toModbus)); });
}

} // namespace

namespace VpLabel {

QString ToModbus(const QString& label, Rule rule)
{
    if (rule == Rule::Buffer)
        return kBufferModbus;
    const Mapping& m = MappingOf(rule);
    const QStringView key = QStringView(label).left(VpMemory::kKeyLength);
    const quint32 address = AddressText::ReadHex(key);
    const quint32 word = ((address - m.base) / m.divisor + m.offset) & 0xFFFF;
    // An address the register form cannot hold (outside the rule's range, odd where words are
    // halved, or no address at all) keeps its linear form, so that showing it and storing it
    // back give the label the file had.
    if (AddressText::Linear(LinearAddressOf(m, word)).compare(key, Qt::CaseInsensitive) != 0)
        return label;
    return QString::asprintf("%c:0x%04X", m.space, word) + SuffixOf(label);
}

QString ToLinear(const QString& label, Rule rule)
{
    if (rule == Rule::Buffer)
        return QString::fromLatin1(VpMemory::kBufferText);
    if (!IsModbusForm(label))
        return label; // kept in its linear form by the display
    const Mapping& m = MappingOf(rule);
    const quint32 word = AddressText::ReadHex(QStringView(label).mid(2, VpMemory::kKeyLength - 2));
    return AddressText::Linear(LinearAddressOf(m, word)) + SuffixOf(label); // six digits
}

std::optional<Rule> RuleOfKind(int kind)
{
    using namespace NodeKind;
    if (kind == kN32Vp || IsTimer(kind))
        return Rule::N32;
    switch (kind) {
    case kN64Vp:
        return Rule::N64;
    case kStringVp:
        return Rule::String;
    case kN16Vp:
        return Rule::N16;
    case kBitmapVp:
        return Rule::Bitmap;
    case kGraphVp:
        return Rule::Graph;
    case kTimerControl:
        return Rule::TimerControl;
    case kBufferVp:
        return Rule::Buffer;
    default:
        return std::nullopt;
    }
}

} // namespace VpLabel

void RelabelVPItemsModbus(CResourceTree& tree, CTreeNode* item, int kind)
{
    Walk(tree, item, kind, true);
}

void RelabelVPItemsLinear(CResourceTree& tree, CTreeNode* item, int kind)
{
    Walk(tree, item, kind, false);
}

void RelabelAllVPItems(CResourceTree& tree, bool toModbus)
{
    ForEachDisplayed(tree,
                     [&](CTreeNode* item, Rule rule) { tree.SetLabel(item, Converted(item->Label(), rule, toModbus)); });
}

std::unordered_map<const CTreeNode*, VpLabel::Rule> DisplayedVpItems(const CResourceTree& tree)
{
    std::unordered_map<const CTreeNode*, Rule> items;
    ForEachDisplayed(tree, [&](const CTreeNode* item, Rule rule) { items.emplace(item, rule); });
    return items;
}
