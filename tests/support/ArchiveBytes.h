#pragma once
// Storing an archivable object into bytes and loading it back, for format tests.
#include <QByteArray>

#include "project/Archive.h"

QByteArray StoreObject(CObject& object, int formatVersion = ArchiveContext::kCurrentFormatVersion);
// Loads the bytes into the object and expects every byte to be read.
void LoadWholeObject(QByteArray bytes, CObject& object, int formatVersion = ArchiveContext::kCurrentFormatVersion);
