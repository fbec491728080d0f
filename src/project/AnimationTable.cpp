#include "project/AnimationTable.h"

#include <QFileInfo>

#include "platform/Folders.h"
#include "project/Archive.h"
#include "project/ResourceContext.h"
#include "project/ResourceMessages.h"

namespace {

QString CompileLine(const CAniPackage& package, CAniPackage::CompileResult result)
{
    using Result = CAniPackage::CompileResult;
    switch (result) {
    case Result::Compiled: return ResourceMessages::CompiledOk(package.name);
    case Result::NoFrames: return ResourceMessages::NoFrames(package.name);
    case Result::TooManyFrames: return ResourceMessages::TooManyFrames(package.name);
    case Result::InvalidName: return ResourceMessages::InvalidFileName(package.FirstInvalidName());
    case Result::Failed: break;
    }
    return ResourceMessages::ConversionFailed(package.name);
}

} // namespace

int CAnimationTable::NewPackage(const ResourceContext& context)
{
    const quint32 id = packageIds.NextId();
    if (id == CSequenceFactory::kNoId || id > kLastPackageId)
        return -1;
    auto package = std::make_unique<CAniPackage>();
    package->id = qint32(id);
    package->name = QString::asprintf("ANI%03d", int(id));
    const QString folder = ResourceContext::InFolder(context.animationsFolder, package->Key());
    Folders::CreateFolderPath(folder);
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
        if (package->name == name)
            return package.get();
    }
    return nullptr;
}

void CAnimationTable::CompileAll(const ResourceContext& context) const
{
    for (const auto& package : packages)
        context.Output(CompileLine(*package, package->Compile(context)));
}

void CAnimationTable::Clear()
{
    packages.clear();
    packageIds.Reset();
}

void CAnimationTable::Serialize(CArchive& ar)
{
    ar.IoObjectList(packages);
    packageIds.Serialize(ar);
}
