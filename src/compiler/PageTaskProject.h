#pragma once
// The project as one page compiled on a worker thread sees it: the lookups go to the project,
// which the walk leaves unchanged; the backgrounds the page shows go to the page's log; and what
// the generated icons share over the build (the count, the written ids, the pressed looks) is
// reached only in the page's turn, when every earlier page is compiled.
#include "project/PageBuildProject.h"

class CompiledPageLog;
class PageTurns;

class PageTaskProject : public PageBuildProject {
public:
    PageTaskProject(PageBuildProject& project, PageTurns& turns, int pageIndex, CompiledPageLog& log);

    int ScreenWidth() const override { return m_project.ScreenWidth(); }
    int ScreenHeight() const override { return m_project.ScreenHeight(); }
    bool GuiFont() const override { return m_project.GuiFont(); }
    const ElementLimits& Limits() const override { return m_project.Limits(); }
    bool HasPage(const QString& name) const override { return m_project.HasPage(name); }
    bool HasIcon(const QString& name) const override { return m_project.HasIcon(name); }
    bool HasBackground(const QString& name) const override { return m_project.HasBackground(name); }
    QString BackgroundFileName(const QString& name) const override { return m_project.BackgroundFileName(name); }
    QString IconFileName(const QString& name) const override { return m_project.IconFileName(name); }
    bool HasAnimation(const QString& name) const override { return m_project.HasAnimation(name); }
    QSize IconSize(const QString& name) const override { return m_project.IconSize(name); }
    bool HasVp(const QString& vpName) const override { return m_project.HasVp(vpName); }
    int GraphVpLength(const QString& vpName) const override { return m_project.GraphVpLength(vpName); }
    quint16 FindFontIdByName(const QString& fontName) const override { return m_project.FindFontIdByName(fontName); }
    QString IconsFolder() const override { return m_project.IconsFolder(); }
    QString BackgroundsFolder() const override { return m_project.BackgroundsFolder(); }
    QString PagesFolder() const override { return m_project.PagesFolder(); }
    // None: the editor's open pages belong to the UI thread, and the build saved them first.
    const CWorkArea* FindOpenPage(const QString&) const override { return nullptr; }
    void SetModified() override;

    QString ModuleOutputFolder() const override { return m_project.ModuleOutputFolder(); }
    int PageIdByName(const QString& name) const override { return m_project.PageIdByName(name); }
    int IconIdByName(const QString& name) const override { return m_project.IconIdByName(name); }
    int IconIdCounter() const override { return m_project.IconIdCounter(); }
    void AddReferencedBackground(int number, const QString& key) override;

    int TakeGeneratedIconCount() override;
    std::vector<__Icon_Press_Info>& PressedIcons() override;
    std::set<int>& WrittenGeneratedIcons() override;
    void EnterGeneratedIcons() override;

private:
    PageBuildProject& m_project;
    PageTurns& m_turns;
    int m_pageIndex;
    CompiledPageLog& m_log;
    bool m_inTurn = false;
};
