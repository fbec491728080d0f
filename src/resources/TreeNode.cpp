#include "resources/TreeNode.h"

int CTreeNode::Row() const
{
    if (!m_parent)
        return 0;
    const auto& siblings = m_parent->m_children;
    for (size_t i = 0; i < siblings.size(); ++i) {
        if (siblings[i].get() == this)
            return int(i);
    }
    return 0;
}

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
    for (const CTreeNode* node = this; node; node = node->m_parent) {
        if (node == ancestor)
            return true;
    }
    return false;
}
