#pragma once
// The popup menu of each node kind: its items in order with their command ids, texts in the
// current UI language, separators and greying. Kinds without a menu get none.
#include <QString>

#include <optional>
#include <vector>

class CTreeNode;

struct TreeMenuItem {
    int id;
    QString text;
    bool enabled;
    bool separatorBefore; // a separator stands between this item and the one before
};

struct TreeMenu {
    int resource; // the menu of the kind's category (312 to 318, 368)
    int popup;    // the popup of that menu
    std::vector<TreeMenuItem> items;
};

// The menu of the node; none while no project is open and for kinds without a menu. The lock
// offers Set Password without a password and Delete Password with one.
std::optional<TreeMenu> PopupMenuFor(const CTreeNode& node, bool projectOpen, bool hasPassword);
