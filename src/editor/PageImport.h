#pragma once
#include <QString>

class CProjectManager;

// Copies the page file into the project under a new page id: the tree name
// "PG%04d-@<file name>", or empty when it could not be imported.
QString ImportPage(CProjectManager& project, const QString& pageFilePath);
