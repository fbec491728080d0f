/*
 * Creates a project through the manager, and makes working-copy lock files that are either held by
 * this process or left behind by a child that ended without releasing its lock.
 */
#include "support/TestProjects.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>

#include "platform/HolderLock.h"
#include "project/ProjectManager.h"
#include "support/ChildProcess.h"

void CreateTestProject(CProjectManager& project, const QString& parentFolder, const QString& name)
{
    project.Reset();
    project.projectName = name;
    project.workFolderName = name + QStringLiteral("_0.tmp");
    project.parentFolder = parentFolder;
    project.screenWidth = 800;
    project.screenHeight = 480;
    ASSERT_EQ(project.CreateNewProject(), 1);
    project.config.formatVersion = CProjectManager::kCurrentFormatVersion;
}

std::unique_ptr<HolderLock> HoldWorkingCopy(const QString& folder)
{
    const QString path = CProjectManager::WorkingCopyLockPath(folder);
    // The lock file's folder is created first so that Take can make the file in it.
    QDir().mkpath(QFileInfo(path).absolutePath());
    std::unique_ptr<HolderLock> lock = HolderLock::Take(path);
    EXPECT_TRUE(lock) << path.toStdString();
    return lock;
}

void LeaveWorkingCopyBehind(const QString& folder)
{
    const QString path = CProjectManager::WorkingCopyLockPath(folder);
    QDir().mkpath(QFileInfo(path).absolutePath());
    // A child process takes the lock and ends without giving it back.
    EXPECT_EQ(ExitCodeOfChild([&] { return HolderLock::Take(path).release() ? 0 : 1; }), 0);
    EXPECT_TRUE(QFileInfo::exists(path));
}
