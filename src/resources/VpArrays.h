#pragma once
// Arrays of the resource tree: up to 100 consecutive string, 32-bit or 16-bit VPs, or up to 100
// pages with consecutive ids, made in one step and named with a common name and a two-digit
// running number ("New VP(Array)", "New Page(Array)"). The dialog proposes the first address or
// page id of the lowest gap the whole array fits into; the rules of its edits and of its Ok are
// here, the dialog only shows them.
#include <QString>

#include <functional>
#include <optional>
#include <vector>

#include "resources/TreeCommandContext.h"

class CProjectManager;
class CResourceTree;
class CTreeNode;

namespace VpArray {
// The kinds of array: the VP kinds string, 32-bit and 16-bit (VpMemory::Kind), and pages.
constexpr int kPages = 6;
constexpr int kMaxSize = 100;
constexpr int kDefaultSize = 10;
} // namespace VpArray

// The kind of array that "New VP(Array)" or "New Page(Array)" makes on a node: pages on the Pages
// root and page folders, VPs on string, 32-bit and 16-bit roots and folders; none elsewhere (the
// 64-bit VPs among them).
std::optional<int> ArrayKindOfParent(int parentKind);

// The addresses of the kind's VPs, or the ids of all pages, ascending.
std::vector<qint64> UsedArrayValues(const CProjectManager& project, int arrayKind);

// The first address or page id of the lowest gap of `used` (ascending) that holds `size`
// consecutive entries; after the last used one when no gap does.
qint64 ProposeArrayStart(int arrayKind, const std::vector<qint64>& used, int size);
// The first-address edit's text of an address or page id: "%04d" of a page id, "%06x" of an
// address in the linear form, "%04x" of its register in the Modbus form.
QString ArrayStartText(int arrayKind, int displayMode, qint64 first);

// ---- editing ----

struct ArrayCounts {
    int firstNumber = 0;
    int size = VpArray::kDefaultSize;
};
// The first number changed: the size shrinks so that first number + size stays at most 100.
ArrayCounts CountsForFirstNumber(int firstNumber, int size);
// The size changed: it is kept within 1 to 100, and the first number shrinks so that first
// number + size stays at most 100.
ArrayCounts CountsForSize(int firstNumber, int size);
// A decimal number at the start of a text (0 when it starts with no digit).
int LeadingDecimal(const QString& text);
// How many characters the first-address edit takes: 6 for VP addresses in the linear form, 4 for
// registers and page ids.
int ArrayStartLength(int arrayKind, int displayMode);
// The first-address text after an edit: cut to its length; in the linear form a 32-bit or 16-bit
// text of fewer than two characters becomes "02" or "08", an empty string text "0".
QString NormalizeArrayStartText(int arrayKind, int displayMode, const QString& text);

// ---- Ok ----

// The range and alignment check of a first address (in the linear form its offset from the
// region base, compared unsigned; in the Modbus form the register): the message that refuses it,
// or none. 0 always passes.
std::optional<QString> CheckArrayStart(int arrayKind, int displayMode, quint32 value);
// Whether every entry first + i x step is free and the last one lies in the region.
bool ArrayFits(int arrayKind, const std::vector<qint64>& used, qint64 first, int size);
// Ok's checks of the first-address text in order: the first linear address or page id, or the
// message that refuses the text.
struct ArrayStart {
    std::optional<qint64> first;
    QString message;
};
ArrayStart ReadArrayStart(int arrayKind, int displayMode, const QString& text, int size,
                          const std::vector<qint64>& used);

// ---- creating ----

// What the dialog's Ok hands to the command.
struct ArrayChoice {
    QString name;
    int firstNumber = 0;
    int size = 0;
    qint64 first = 0; // linear address or page id
};
// Makes the array's VPs (an address no longer free is skipped) or pages (each opened in a new
// page window) and their items, sorted under parent, the last one selected; the pane reloads.
void CreateArray(CResourceTree& tree, CTreeNode& parent, int arrayKind, const ArrayChoice& choice,
                 const TreeCommandContext& context);
// "New VP(Array)" and "New Page(Array)": on a node that takes an array runs the dialog (given the
// array kind; none when cancelled) and makes the array. The project is marked modified in every
// case, also when no dialog was shown.
using ArrayDialog = std::function<std::optional<ArrayChoice>(int arrayKind)>;
void NewArrayCommand(CResourceTree& tree, CTreeNode& parent, const ArrayDialog& dialog,
                     const TreeCommandContext& context);
