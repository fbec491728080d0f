#pragma once
#include <QString>

#include <set>
#include <vector>

#include "project/IconPressInfo.h"
#include "project/PageProject.h"

// What the page compiler and the build-time icon makers take from the project during a build,
// beyond what every page reads: the module output folder, the ids behind page and icon names,
// and the lists and the generated-icon count that a build fills. The project object serves the
// build thread; a page compiled on a worker thread sees it through a stand-in that keeps the
// page to its own data and its turn.
class PageBuildProject : public PageProject {
public:
    static constexpr int kNoId = -1;

    // The folder of the compiled module files ("Output/QPNL/"), ending with "/".
    virtual QString ModuleOutputFolder() const = 0;
    // The id of the page (icon) whose name has the name's six-character key; kNoId when none
    // does, also for "None" and an empty name.
    virtual int PageIdByName(const QString& name) const = 0;
    virtual int IconIdByName(const QString& name) const = 0;
    // The icon table's next-id counter: generated icons are numbered above it.
    virtual int IconIdCounter() const = 0;
    // The count of icons generated in this build: returns it and counts one more.
    virtual int TakeGeneratedIconCount() = 0;
    // The pressed-look icons generated in this build.
    virtual std::vector<__Icon_Press_Info>& PressedIcons() = 0;
    // A compiled page shows the background with this number and six-character key.
    virtual void AddReferencedBackground(int number, const QString& key) = 0;

    // The generated icon ids written in this build, kept by the icon makers: a build starts it
    // again with its first generated icon.
    virtual std::set<int>& WrittenGeneratedIcons() { return m_writtenGeneratedIcons; }

    // Called by the icon makers before they look into the output folder or take an id. Where
    // pages are compiled on several threads, it waits until every earlier page is compiled, so
    // that icons are generated and numbered in page order.
    virtual void EnterGeneratedIcons() {}

private:
    std::set<int> m_writtenGeneratedIcons;
};
