/*
 * Enters twenty archivable classes of the project model and the editor into the one shared
 * ClassRegistry instance, one Register call per class, when RegisterArchiveClasses is called. The
 * file holds no other logic; the whole set of registered classes is just this list.
 */
#include "app/ArchiveClasses.h"

#include "editor/ElementTable.h"
#include "editor/PageElement.h"
#include "editor/WorkArea.h"
#include "project/Address.h"
#include "project/AddressFactory.h"
#include "project/AddressTable.h"
#include "project/AniPackage.h"
#include "project/AnimationTable.h"
#include "project/ClassRegistry.h"
#include "project/ImagesTable.h"
#include "project/PageEvent.h"
#include "project/PageTemplate.h"
#include "project/PageVPManager.h"
#include "project/PagesTable.h"
#include "project/ProjectConfig.h"
#include "project/ProjectManager.h"
#include "project/QLMemoryAlloc.h"
#include "project/SequenceFactory.h"
#include "project/Table.h"
#include "project/Unit.h"
#include "project/VPElement.h"

void RegisterArchiveClasses()
{
    // Each archivable class needs its own line below, because nothing else in this file enters a
    // class. The calls run in the order written, from CSequenceFactory to CWorkArea.
    ClassRegistry& registry = ClassRegistry::Instance();
    registry.Register<CSequenceFactory>();
    registry.Register<CUnit>();
    registry.Register<CTable>();
    registry.Register<CProjectConfig>();
    registry.Register<CAddress>();
    registry.Register<CQLMemoryAlloc>();
    registry.Register<CAddressFactory>();
    registry.Register<CAddressTable>();
    registry.Register<CPageEvent>();
    registry.Register<CVPElement>();
    registry.Register<CPageVPManager>();
    registry.Register<CPageTemplate>();
    registry.Register<CPagesTable>();
    registry.Register<CImagesTable>();
    registry.Register<CAnimationTable>();
    registry.Register<CAniPackage>();
    registry.Register<CProjectManager>();
    registry.Register<CPageElement>();
    registry.Register<CElementTable>();
    registry.Register<CWorkArea>();
}
