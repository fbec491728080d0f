#include <QApplication>

#include "app/Startup.h"
#include "app/ui/MainFrame.h"

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("qvl-editor"));
    QApplication::setOrganizationName(QStringLiteral("QELMAR"));
    InitializeCore();

    CMainFrame frame;
    const QStringList args = QApplication::arguments();
    if (args.size() > 1)
        frame.SetStartProjectPath(args.at(1));
    frame.show();
    return app.exec();
}
