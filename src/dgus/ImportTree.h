#pragma once
// The project-tree file of an imported project: the tree a new project gets, with the imported
// pages, backgrounds, icons, animations and 16-bit VPs under their category roots.
#include <QString>
#include <QStringList>

class CProjectManager;
class CResourceTree;

// Builds the tree of the project named projectName: the pages, backgrounds and icons in table
// order, the animation packages in the order given and the 16-bit VPs in list order.
void BuildImportTree(CResourceTree& tree, const CProjectManager& project, const QStringList& animationPackages);

// Writes that tree as the project-tree file at path; false when it could not be written.
bool WriteImportTree(const CProjectManager& project, const QStringList& animationPackages, const QString& path);
