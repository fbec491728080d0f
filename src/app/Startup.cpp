/*
 * Runs the core's one-time set-up, which registers the archive classes.
 */
#include "app/Startup.h"

#include "app/ArchiveClasses.h"

void InitializeCore()
{
    RegisterArchiveClasses();
}
