#include "app/ArchiveClasses.h"

#include "project/AniPackage.h"
#include "project/AnimationTable.h"
#include "project/ClassRegistry.h"
#include "project/ImagesTable.h"
#include "project/SequenceFactory.h"
#include "project/Table.h"
#include "project/Unit.h"

void RegisterArchiveClasses()
{
    ClassRegistry& registry = ClassRegistry::Instance();
    registry.Register<CSequenceFactory>();
    registry.Register<CUnit>();
    registry.Register<CTable>();
    registry.Register<CImagesTable>();
    registry.Register<CAnimationTable>();
    registry.Register<CAniPackage>();
}
