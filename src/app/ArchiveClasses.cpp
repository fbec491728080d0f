#include "app/ArchiveClasses.h"

#include "project/ClassRegistry.h"
#include "project/SequenceFactory.h"
#include "project/Table.h"
#include "project/Unit.h"

void RegisterArchiveClasses()
{
    ClassRegistry& registry = ClassRegistry::Instance();
    registry.Register<CSequenceFactory>();
    registry.Register<CUnit>();
    registry.Register<CTable>();
}
