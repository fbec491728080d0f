#include "app/ArchiveClasses.h"

void RegisterArchiveClasses()
{
    // Each archivable class adds one line here, for example:
    // ClassRegistry::Instance().Register<CAddress>();
}
