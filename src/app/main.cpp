#include <QApplication>

#include "app/Startup.h"
#include "app/ui/Application.h"

int main(int argc, char** argv)
{
    QApplication qtApp(argc, argv);
    QApplication::setApplicationName(QStringLiteral("qvl-editor"));
    QApplication::setOrganizationName(QStringLiteral("QELMAR"));
    InitializeCore();

    CKDSPDemoApp app;
    if (!app.InitInstance(QApplication::arguments()))
        return 1;
    const int result = qtApp.exec();
    app.ExitInstance();
    return result;
}
