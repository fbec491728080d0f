#pragma once
#include "project/ArchiveObject.h"

// An archivable class without data: a stream that names it yields an empty object.
class CPageTemplate : public CObject {
    DECLARE_ARCHIVE_CLASS(CPageTemplate)
public:
    void Serialize(CArchive&) override {}
};
