#pragma once
// A project for page compiler tests: the page project fake with the build's lookups, lists and
// generated-icon count.
#include <QHash>
#include <QString>

#include <utility>
#include <vector>

#include "editor/FakePageProject.h"
#include "project/PageBuildProject.h"

class FakeBuildProject : public BasicFakePageProject<PageBuildProject> {
public:
    QString moduleFolder = QStringLiteral("/qpnl/");
    QHash<QString, int> pageIds; // six-character key -> id
    QHash<QString, int> iconIds; // six-character key -> id
    int iconCounter = 0;
    int generatedCount = 0;
    std::vector<__Icon_Press_Info> pressedIcons;
    std::vector<std::pair<int, QString>> referencedBackgrounds;

    QString ModuleOutputFolder() const override { return moduleFolder; }
    int PageIdByName(const QString& name) const override { return pageIds.value(name.left(6), kNoId); }
    int IconIdByName(const QString& name) const override { return iconIds.value(name.left(6), kNoId); }
    int IconIdCounter() const override { return iconCounter; }
    int TakeGeneratedIconCount() override { return generatedCount++; }
    std::vector<__Icon_Press_Info>& PressedIcons() override { return pressedIcons; }
    void AddReferencedBackground(int number, const QString& key) override
    {
        referencedBackgrounds.emplace_back(number, key);
    }
};
