#pragma once
// Renames across all pages, after the resource itself got its new id: every reference with the
// old six-character key gets the new name, in open pages in memory (the next save writes them)
// and in the other page files on disk (only those that changed). A page file that cannot be
// loaded or stored is reported and the walk goes on.
#include <QString>

class CProjectManager;

void RenameIconReferences(CProjectManager& project, const QString& oldKey, const QString& newName);
// Also a page background with the key; the page becomes a colour page when the new picture file
// is missing.
void RenameBackgroundReferences(CProjectManager& project, const QString& oldKey, const QString& newName);
// Also the pages' own names, their linked pages and the module's start page.
void RenamePageReferences(CProjectManager& project, const QString& oldKey, const QString& newName);
