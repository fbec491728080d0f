#include "support/ArchiveBytes.h"

#include <gtest/gtest.h>

QByteArray StoreObject(CObject& object, int formatVersion)
{
    QByteArray bytes;
    CArchive ar(&bytes, CArchive::Mode::Store, ArchiveContext{formatVersion});
    object.Serialize(ar);
    return bytes;
}

void LoadWholeObject(QByteArray bytes, CObject& object, int formatVersion)
{
    CArchive ar(&bytes, CArchive::Mode::Load, ArchiveContext{formatVersion});
    object.Serialize(ar);
    EXPECT_EQ(ar.BytesLeft(), 0) << object.ClassName() << " at version " << formatVersion;
}
