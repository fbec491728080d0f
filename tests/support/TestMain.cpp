// Test main: a Qt application object (offscreen, no display needed) around the GoogleTest run.
#include <gtest/gtest.h>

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
    TestApplication app(argc, argv);
    InitializeCore();
    return RUN_ALL_TESTS();
}
