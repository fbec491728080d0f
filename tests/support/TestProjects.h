#pragma once
// Projects for tests, made in a temporary folder.
#include <QString>

#include <memory>

#include "platform/HolderLock.h"

class CProjectManager;

// Resets the project and creates the 800 x 480 project `name` (working copy "<name>_0.tmp") in the
// parent folder, with the format version in force as the New command sets it. Fails the test when
// the project cannot be created; call it inside ASSERT_NO_FATAL_FAILURE.
void CreateTestProject(CProjectManager& project, const QString& parentFolder,
                       const QString& name = QStringLiteral("Demo"));

// Makes the folder a working copy that a running editor holds (this process), for as long as the
// returned lock lives.
std::unique_ptr<HolderLock> HoldWorkingCopy(const QString& folder);

// Makes the folder a working copy whose editor has ended without closing it: its lock file names
// a process that no longer runs.
void LeaveWorkingCopyBehind(const QString& folder);
