#include <QApplication>

#include "app/FileTypeSwitch.h"
#include "app/Startup.h"
#include "app/ui/Application.h"

namespace {

// The association switches need no display: without one, Qt draws offscreen.
void DrawOffscreenWithoutDisplay(int argc, char** argv)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    if (IsFileTypeSwitch(arguments) && qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

} // namespace

int main(int argc, char** argv)
{
    DrawOffscreenWithoutDisplay(argc, argv);
    QApplication qtApp(argc, argv);
    QApplication::setApplicationName(QStringLiteral("qvl-editor"));
    QApplication::setOrganizationName(QStringLiteral("QELMAR"));
    InitializeCore();

    // Taken before the start-up, so that they are never taken for a project path.
    const QStringList arguments = QApplication::arguments();
    if (IsFileTypeSwitch(arguments))
        return RunFileTypeSwitch(arguments, &CKDSPDemoApp::FileAssociationSetup);

    CKDSPDemoApp app;
    if (!app.InitInstance(arguments))
        return 1;
    const int result = qtApp.exec();
    app.ExitInstance();
    return result;
}
