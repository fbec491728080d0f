#include "app/ArchiveClasses.h"

#include "project/Address.h"
#include "project/AddressFactory.h"
#include "project/AddressTable.h"
#include "project/ClassRegistry.h"
#include "project/ProjectConfig.h"
#include "project/QLMemoryAlloc.h"
#include "project/SequenceFactory.h"
#include "project/Table.h"
#include "project/Unit.h"

void RegisterArchiveClasses()
{
    ClassRegistry& registry = ClassRegistry::Instance();
    registry.Register<CSequenceFactory>();
    registry.Register<CUnit>();
    registry.Register<CTable>();
    registry.Register<CProjectConfig>();
    registry.Register<CAddress>();
    registry.Register<CQLMemoryAlloc>();
    registry.Register<CAddressFactory>();
    registry.Register<CAddressTable>();
}
