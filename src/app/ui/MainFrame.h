#pragma once
#include <QMainWindow>
#include <QString>

// The editor's main window.
class CMainFrame : public QMainWindow {
    Q_OBJECT
public:
    explicit CMainFrame(QWidget* parent = nullptr);

    // The project file named on the command line, opened once the window is up.
    void SetStartProjectPath(const QString& path) { m_startProjectPath = path; }
    QString StartProjectPath() const { return m_startProjectPath; }

private:
    QString m_startProjectPath;
};
