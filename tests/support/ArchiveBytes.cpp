/*
 * Round-trips archivable objects through CArchive at a given format version, and writes the fixed
 * heads of page and project files field by field, for tests that build or compare file bytes.
 */
#include "support/ArchiveBytes.h"

#include <gtest/gtest.h>

#include "project/ProjectConfig.h"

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
    // Bytes left over mean the object read fewer bytes than it was given for that version; the
    // message names the class and the version.
    EXPECT_EQ(ar.BytesLeft(), 0) << object.ClassName() << " at version " << formatVersion;
}

void StorePageHead(CArchive& ar, QString name)
{
    QString none = QStringLiteral("None");
    qint32 zero = 0, white = 0xFFFFFF;
    ar.Io(name);
    ar.Io(zero);
    ar.Io(white);
    ar.Io(none);
    ar.Io(zero);
    ar.Io(none);
    ar.Io(zero);
}

int PageAllocatorCount(int formatVersion)
{
    // E.g. 290 gives 11 allocators; each bound is the first version with the next count.
    return formatVersion < 283 ? 10 : formatVersion < 300 ? 11 : formatVersion < 324 ? 14 : formatVersion < 431 ? 18 : 20;
}

void StoreProjectHead(CArchive& ar, QString name, int formatVersion)
{
    QString password;
    qint32 width = 800, height = 480;
    ar.Io(name);
    ar.Io(width);
    ar.Io(height);
    ar.Io(password);
    CProjectConfig config;
    config.formatVersion = formatVersion;
    config.Serialize(ar);
}
