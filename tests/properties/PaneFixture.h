#pragma once
// Shared pieces of the property pane tests: readable Qt strings, the UI language for a test,
// a recorder of a grid's notifications, and a pane over one open page of a project.
#include <gtest/gtest.h>

#include <QSignalSpy>

#include <vector>

#include "common/ElementLimits.h"
#include "common/Multilingual.h"
#include "common/OutputLog.h"
#include "common/Printers.h"
#include "editor/ElementKind.h"
#include "editor/PageElement.h"
#include "editor/WorkArea.h"
#include "project/ProjectManager.h"
#include "properties/ElementHost.h"
#include "properties/PropGrid.h"
#include "properties/PropertiesPane.h"

// Sets the UI language for the test's lifetime.
class LanguageScope {
public:
    explicit LanguageScope(int language) : m_previous(CMultilingual::CurrentLanguage()) { CMultilingual::FillAll(language); }
    ~LanguageScope() { CMultilingual::FillAll(m_previous); }

private:
    int m_previous;
};

// Records what a grid reports to its owner: the rows and their values at the time.
struct ChangeLog {
    std::vector<std::pair<PropItem*, QVariant>> calls;
    explicit ChangeLog(PropGrid& grid)
    {
        QObject::connect(&grid, &PropGrid::propertyChanged, &grid,
                         [this](PropItem* item) { calls.emplace_back(item, item->value()); });
    }
};

// A data-only element host that also counts redraws.
class CountingElementHost : public DataOnlyElementHost {
public:
    int redraws = 0;
    void RedrawArea(CPageElement&) override { ++redraws; }
};

// An 800 x 480 project with one open page and the pane over it, in English.
class PaneFixture : public ::testing::Test {
protected:
    LanguageScope english{kLanguageEnglish};
    CProjectManager project;
    ElementLimits limits;
    CWorkArea page;
    CountingElementHost host;
    PropertiesPane pane{limits};
    OutputCapture output;

    void SetUp() override
    {
        project.screenWidth = 800;
        project.screenHeight = 480;
        project.SetElementLimits(&limits);
        page.pageName = QStringLiteral("PG0001-Main");
        host.pages.push_back(&page);
        pane.SetProject(&project);
        pane.SetElementHost(&host);
    }

    // An element of the kind on the page, its id taken from the page's allocator.
    CPageElement* AddElement(int kind, PixelRect rect = {100, 50, 200, 90})
    {
        auto element = std::make_unique<CPageElement>();
        element->kind = kind;
        element->id = int(page.elements.AllocatorOfKind(kind) ? page.elements.AllocatorOfKind(kind)->NextId() : 0);
        element->pageRect = rect;
        element->screenRect = rect;
        element->SetKindDefaults();
        return page.elements.Append(std::move(element));
    }

    PropItem* Row(int grid, int group, int row) { return pane.grid(grid)->group(group)->sub(row); }
};
