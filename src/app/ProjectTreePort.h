#pragma once
// The resource tree as the project commands use it.
#include <QString>

#include "resources/NodeKind.h"

class IProjectTree {
public:
    virtual ~IProjectTree() = default;
    // The single root "No Project".
    virtual void ClearProjectTree() = 0;
    // The default tree of a new project (the address display mode becomes linear).
    virtual void BuildDefaultTree() = 0;
    // False, with an ERROR line, when the file cannot be read.
    virtual bool LoadTreeFromXml(const QString& path) = 0;
    // False, with an ERROR line, when the file cannot be written.
    virtual bool SaveTreeToXml(const QString& path) = 0;
    virtual void SetProjectRootLabel(const QString& projectName) = 0;
    // The first page of a new project, opened in its window.
    virtual void AddFirstPage() = 0;
    // A VP under the category root, as the tree's "New VP(Auto)" makes it.
    virtual void AddAutoVP(CategoryRoot category) = 0;
};
