#pragma once
// The welcome dialog: New Project, Open Project and the project history. It opens and creates
// nothing itself: it closes and posts the request to the main window (0x1788 with 1290 or 1226,
// or 0xFB8 after setting the project path for a history pick).
#include <QDialog>
#include <QPointer>

#include <functional>

#include "app/ProjectHistory.h"

class QListWidget;
class QListWidgetItem;
class QPushButton;
class QToolButton;

class CWelcome : public QDialog {
    Q_OBJECT
public:
    static inline const QString kNoneLine = QStringLiteral("None");

    // `mainFrame` receives the requests; `projectPath` is the application's project path.
    CWelcome(QObject* mainFrame, QString& projectPath, QWidget* parent = nullptr);

    QListWidget* HistoryList() const { return m_list; }
    QToolButton* NewButton() const { return m_new; }
    QToolButton* OpenProjectButton() const { return m_openProject; }
    QPushButton* OpenButton() const { return m_open; }
    ProjectHistory& History() { return m_history; }

    // Where "File does not exist!" is shown (tests record it).
    void SetMessageBox(std::function<void(const QString&)> show) { m_showMessage = std::move(show); }

    // The 128 x 64 picture of a button in a language (null for a language other than the two).
    static QPixmap ButtonPicture(const QString& text, int language);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void FillList();
    void OpenSelected();
    void Request(int code);

    QPointer<QObject> m_mainFrame;
    QString& m_projectPath;
    ProjectHistory m_history;
    QListWidget* m_list;
    QToolButton* m_new;
    QToolButton* m_openProject;
    QPushButton* m_open;
    std::function<void(const QString&)> m_showMessage;
};
