#pragma once
// Storing an archivable object into bytes and loading it back, for format tests.
#include <QByteArray>
#include <QString>

#include "project/Archive.h"

QByteArray StoreObject(CObject& object, int formatVersion = ArchiveContext::kCurrentFormatVersion);
// Loads the bytes into the object and expects every byte to be read.
void LoadWholeObject(QByteArray bytes, CObject& object, int formatVersion = ArchiveContext::kCurrentFormatVersion);

// The head of a page file as the page model stores it: the page's name, then a white colour
// background with no picture, no automatic jump, no linked page and the title shown. Tests that
// write page files field by field start with it.
void StorePageHead(CArchive& ar, QString name);

// How many id allocators a page file of the format version holds.
int PageAllocatorCount(int formatVersion);

// The first rows of a project file: the project's name, an 800 x 480 screen, no password, then
// the project settings of the format version.
void StoreProjectHead(CArchive& ar, QString name, int formatVersion);
