#include "support/TestProjects.h"

#include <gtest/gtest.h>

#include "project/ProjectManager.h"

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
