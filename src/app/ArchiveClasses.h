#pragma once
// Enters every archivable class of the program into the archive's class registry.
// The list is explicit so that no start-up order of static objects matters.
void RegisterArchiveClasses();
