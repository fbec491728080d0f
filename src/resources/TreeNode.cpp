/*
 * Two lookups on the node tree: a scan of the direct children by kind, and a walk up the parent
 * links.
 */
#include "resources/TreeNode.h"

CTreeNode* CTreeNode::FirstChildOfKind(int kind) const
{
    for (const auto& child : m_children) {
        if (child->m_kind == kind)
            return child.get();
    }
    return nullptr;
}

bool CTreeNode::IsWithin(const CTreeNode* ancestor) const
{
    // The walk starts at this node, so a node counts as within itself.
    for (const CTreeNode* node = this; node; node = node->m_parent) {
        if (node == ancestor)
            return true;
    }
    return false;
}
