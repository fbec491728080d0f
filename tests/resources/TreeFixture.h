#pragma once
// Helpers of the resource tree tests: a readable listing of a tree and a tree file built from
// nodes.
#include <gtest/gtest.h>

#include <QString>
#include <QStringList>

#include <vector>

#include "common/Multilingual.h"
#include "common/Printers.h"
#include "resources/ResourceTree.h"
#include "resources/TreeFile.h"

// One line per node, indented two blanks per level: "label [kind/image]", "*" after a bold
// node and "+" after an expanded one.
inline void ListNode(const CTreeNode& node, int depth, QStringList& lines)
{
    QString line = QString(depth * 2, u' ') + QStringLiteral("%1 [%2/%3]").arg(node.Label()).arg(node.Kind()).arg(node.Image());
    if (node.Bold())
        line += u'*';
    if (node.Expanded())
        line += u'+';
    lines << line;
    for (const auto& child : node.Children())
        ListNode(*child, depth + 1, lines);
}

inline QStringList ListTree(const CResourceTree& tree)
{
    QStringList lines;
    for (int row = 0; row < tree.TopLevelCount(); ++row)
        ListNode(*tree.TopLevel(row), 0, lines);
    return lines;
}

// Only labels and nesting, without kinds, images and states.
inline QStringList ListLabels(const CResourceTree& tree)
{
    QStringList lines;
    for (QString line : ListTree(tree))
        lines << line.left(line.lastIndexOf(QLatin1String(" [")));
    return lines;
}

inline TreeFileNode N(const QString& name, int type, std::vector<TreeFileNode> children = {})
{
    return TreeFileNode{name, type, std::move(children)};
}

// English UI texts during each test, the default language afterwards.
class TreeTest : public ::testing::Test {
protected:
    void SetUp() override { CMultilingual::FillAll(kLanguageEnglish); }
    void TearDown() override { CMultilingual::FillAll(kLanguageChinese); }
};
