// Test main: a Qt application object (offscreen, no display needed) around the GoogleTest run.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "app/Startup.h"

#ifdef QVL_TEST_WIDGETS
#include <QApplication>
using TestApplication = QApplication;
#else
#include <QGuiApplication>
using TestApplication = QGuiApplication;
#endif

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // No test reaches the user's own desktop settings (the project-file association).
    QTemporaryDir home;
    qputenv("XDG_DATA_HOME", (home.path() + QStringLiteral("/data")).toUtf8());
    qputenv("XDG_CONFIG_HOME", (home.path() + QStringLiteral("/config")).toUtf8());
    TestApplication app(argc, argv);
    InitializeCore();
    return RUN_ALL_TESTS();
}
