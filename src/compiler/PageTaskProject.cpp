/*
 * Passes a worker page's lookups to the shared project and its background references to the page's
 * log. The page's turn is taken on the first call that touches generated-icon state, and then kept
 * for the rest of the object's life.
 */
#include "compiler/PageTaskProject.h"

#include "compiler/CompiledPageLog.h"
#include "compiler/PageTurns.h"

PageTaskProject::PageTaskProject(PageBuildProject& project, PageTurns& turns, int pageIndex, CompiledPageLog& log)
    : m_project(project), m_turns(turns), m_pageIndex(pageIndex), m_log(log)
{
}

void PageTaskProject::SetModified()
{
    // The turn is entered before the project is marked modified, so this change comes after the
    // earlier pages' changes.
    EnterGeneratedIcons();
    m_project.SetModified();
}

void PageTaskProject::AddReferencedBackground(int number, const QString& key)
{
    m_log.AddReferencedBackground(number, key);
}

int PageTaskProject::TakeGeneratedIconCount()
{
    EnterGeneratedIcons();
    return m_project.TakeGeneratedIconCount();
}

std::vector<__Icon_Press_Info>& PageTaskProject::PressedIcons()
{
    EnterGeneratedIcons();
    return m_project.PressedIcons();
}

std::set<int>& PageTaskProject::WrittenGeneratedIcons()
{
    EnterGeneratedIcons();
    return m_project.WrittenGeneratedIcons();
}

void PageTaskProject::EnterGeneratedIcons()
{
    // Only the first call waits; m_inTurn is never cleared, so later calls return at once.
    if (m_inTurn)
        return;
    m_turns.WaitForTurn(m_pageIndex);
    m_inTurn = true;
}
