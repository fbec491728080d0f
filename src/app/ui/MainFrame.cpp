#include "app/ui/MainFrame.h"

CMainFrame::CMainFrame(QWidget* parent)
    : QMainWindow(parent)
{
    setWindowTitle(QStringLiteral("QELMAR QVL Graphics Editor V4.63"));
    resize(1280, 800);
}
