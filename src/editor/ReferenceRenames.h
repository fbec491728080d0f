#pragma once
// Renames across all pages, after the resource itself got its new id: every reference with the
// old six-character key gets the new name, in open pages in memory (the next save writes them)
// and in the other page files on disk (only those that changed). A page file that cannot be
// loaded or stored is reported and the walk goes on.
#include <QString>

#include "fonts/FontSettingHost.h"

class CProjectManager;

void RenameIconReferences(CProjectManager& project, const QString& oldKey, const QString& newName);
// Also a page background with the key; the page becomes a colour page when the new picture file
// is missing.
void RenameBackgroundReferences(CProjectManager& project, const QString& oldKey, const QString& newName);
// Also the pages' own names, their linked pages and the module's start page.
void RenamePageReferences(CProjectManager& project, const QString& oldKey, const QString& newName);

// A font of the font setting got a new name: every element with the old font name takes the new
// one, on every page. A page file that cannot be read or stored is reported; the others follow.
void ReplaceFontInPages(CProjectManager& project, const QString& oldFont, const QString& newFont);

// Which page first uses a font (open pages first, then the page files), or which page file
// could not be read to tell.
FontPageUse FindFontUse(CProjectManager& project, const QString& fontName);
