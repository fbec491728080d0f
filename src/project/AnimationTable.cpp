/*
 * Owns the project's animation packages and their id sequence. A new package gets the next id, the
 * name "ANI%03d" and a folder. A build turns each package into a task that compiles it and reports
 * its lines and a failure count. Clear and Serialize handle the package list and the id sequence
 * together, so the sequence is stored and reset along with the packages.
 */
#include "project/AnimationTable.h"

#include <QFileInfo>

#include "common/Multilingual.h"
#include "common/OutputLog.h"
#include "platform/Folders.h"
#include "project/Archive.h"
#include "project/ResourceContext.h"

namespace {

QString CompileLine(const CAniPackage& package, CAniPackage::CompileResult result)
{
    using Result = CAniPackage::CompileResult;
    const QByteArray name = package.name.toUtf8();
    switch (result) {
    // The Failed case breaks out of the switch and gets the conversion-failed message below.
    case Result::Compiled: return CompiledLine(package.name);
    case Result::NoFrames: return uiFormat(ui().strCheckSHasNoFrames, name.constData());
    case Result::TooManyFrames: return uiFormat(ui().strCheckSHasMoreThan255Frames, name.constData());
    case Result::InvalidName: return ui().strCheckInvalidFileName + package.FirstInvalidName();
    case Result::Failed: break;
    }
    return uiFormat(ui().strCheckSConversionFailed, name.constData());
}

} // namespace

int CAnimationTable::NewPackage(const ResourceContext& context)
{
    const quint32 id = packageIds.NextId();
    // An exhausted sequence (kNoId) or an id past kLastPackageId gives -1, and no package is
    // added.
    if (id == CSequenceFactory::kNoId || id > kLastPackageId)
        return -1;
    auto package = std::make_unique<CAniPackage>();
    package->id = qint32(id);
    package->name = QString::asprintf("ANI%03d", int(id));
    const QString folder = PathInFolder(context.animationsFolder, package->Key());
    Folders::CreateFolderPath(folder);
    // The folder must be a directory after the create call, whether it was just made or already
    // existed; otherwise no package is added.
    if (!QFileInfo(folder).isDir())
        return -1;
    packages.push_back(std::move(package));
    return int(id);
}

CAniPackage* CAnimationTable::FindPackage(const QString& name) const
{
    if (name.isEmpty())
        return nullptr;
    for (const auto& package : packages) {
        // The whole name is compared exactly, not just the six-character key.
        if (package->name == name)
            return package.get();
    }
    return nullptr;
}

std::vector<BuildTask> CAnimationTable::CompileTasks(const ResourceContext& context) const
{
    std::vector<BuildTask> tasks;
    for (const auto& package : packages) {
        // Each task holds a raw pointer to its package and its own copy of the context, so the
        // table must keep its packages alive until the tasks have run.
        tasks.push_back([package = package.get(), context] {
            TaskOutcome outcome;
            const auto result = package->Compile(context, &outcome.lines);
            outcome.lines << CompileLine(*package, result);
            // Any result other than Compiled counts as exactly one failure.
            outcome.failures = result == CAniPackage::CompileResult::Compiled ? 0 : 1;
            return outcome;
        });
    }
    return tasks;
}

int CAnimationTable::CompileAll(const ResourceContext& context, int workers) const
{
    return RunTasksInOrder(CompileTasks(context), workers);
}

QStringList CAnimationTable::MissingFrameFiles(const ResourceContext& context) const
{
    QStringList missing;
    for (const auto& package : packages) {
        // Packages with an invalid name are skipped, so no path is built from that name; Compile
        // reports them instead.
        if (!package->FirstInvalidName().isEmpty())
            continue;
        const QString folder = PathInFolder(context.animationsFolder, package->Key());
        for (const QString& frame : package->frames) {
            if (!QFileInfo::exists(PathInFolder(folder, frame)))
                missing << package->Key() + u'/' + frame;
        }
    }
    return missing;
}

void CAnimationTable::Clear()
{
    packages.clear();
    packageIds.Reset();
}

void CAnimationTable::Serialize(CArchive& ar)
{
    // Packages come before the id sequence in the stored format.
    ar.IoObjectList(packages);
    packageIds.Serialize(ar);
}
