/*
 * Keeps one handler per command id in a map: Register adds, replaces or, given an empty handler,
 * erases it, and Dispatch runs a copy of it on the selected item.
 */
#include "resources/TreeCommands.h"

#include "resources/ResourceTree.h"

void CTreeCommands::Register(int id, Handler handler)
{
    if (handler)
        m_handlers[id] = std::move(handler);
    else
        m_handlers.erase(id);
}

bool CTreeCommands::Dispatch(int id, CResourceTree& tree) const
{
    CTreeNode* selected = tree.Selected();
    const auto it = m_handlers.find(id);
    if (!selected || it == m_handlers.end())
        return false;
    // The handler may change the registrations; run a copy.
    const Handler handler = it->second;
    handler(tree, *selected);
    return true;
}
