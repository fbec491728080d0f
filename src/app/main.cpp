#include <QApplication>

#include "common/EditorState.h"
#include "common/Multilingual.h"
#include "app/Startup.h"
#include "app/ui/MainFrame.h"

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("qvl-editor"));
    QApplication::setOrganizationName(QStringLiteral("QELMAR"));
    InitializeCore();

    // The editor's own settings of the last run ("data.bin"), written back at exit.
    EditorState editorState = EditorState::Load(EditorStatePath());
    CMultilingual::FillAll(editorState.language);

    CMainFrame frame;
    const QStringList args = QApplication::arguments();
    if (args.size() > 1)
        frame.SetStartProjectPath(args.at(1));
    frame.show();
    const int result = app.exec();

    editorState.Save(EditorStatePath());
    return result;
}
