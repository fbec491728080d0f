#pragma once
// The animations of a project and the allocator of their ids.
#include <memory>
#include <vector>

#include <QString>
#include <QStringList>

#include "common/OrderedWork.h"
#include "project/AniPackage.h"
#include "project/ArchiveObject.h"
#include "project/SequenceFactory.h"

struct ResourceContext;

class CAnimationTable : public CObject {
    DECLARE_ARCHIVE_CLASS(CAnimationTable)
public:
    static constexpr quint32 kLastPackageId = 999;

    CSequenceFactory packageIds;
    std::vector<std::unique_ptr<CAniPackage>> packages; // in the order of creation

    // A new package "ANI%03d" with its folder; the id, or -1 when no id up to 999 is left or
    // the folder cannot be made (the id is not given back).
    int NewPackage(const ResourceContext& context);
    // The first package whose name is exactly the text; none for an empty text.
    CAniPackage* FindPackage(const QString& name) const;
    // Build step: compiles every package, one output line each, on `workers` threads with the
    // lines in table order. The number of packages not compiled.
    int CompileAll(const ResourceContext& context, int workers = 1) const;
    // The same work as tasks, one per package in table order (see RunTasksInOrder).
    std::vector<BuildTask> CompileTasks(const ResourceContext& context) const;
    // The frame files of the packages that are missing from their folders, as "ANI%03d/frame",
    // in table order (packages with a name that is not a plain name are left to the build).
    QStringList MissingFrameFiles(const ResourceContext& context) const;
    // No packages, counter 0, nothing released.
    void Clear();

    // The package list first, then the allocator.
    void Serialize(CArchive& ar) override;
};
