#pragma once
// The small modal "Loading..." window shown while a project folder is copied into its working
// copy: it counts the working copy's files every 50 ms and closes when they reach the project
// folder's count, or when the count has not changed for the stall time (a file the copy skipped
// would otherwise keep it open for ever; the output pane then says how many files are missing).
// A folder that is not there closes it at once. It has no buttons and ignores Esc.
#include <QDialog>
#include <QElapsedTimer>
#include <QTimer>

class QProgressBar;

class CDlgLoading : public QDialog {
    Q_OBJECT
public:
    static constexpr int kTickMs = 50;
    static constexpr int kStallMs = 2000;

    // Why the window closed.
    enum class Closing {
        Open,     // not yet
        ByCount,  // the working copy holds the total
        ByStall,  // the count stood still
        NoFolder, // the folder to count is not there
    };

    CDlgLoading(int total, const QString& folder, QWidget* parent = nullptr);

    // The files below a folder that the copy into a working copy copies, recursively, leaving
    // out every subfolder named "Output"; 0 for a path that is no folder.
    static int CountFiles(const QString& folder);

    int Count() const { return m_count; }
    Closing ClosedBy() const { return m_closing; }
    QProgressBar* ProgressBar() const { return m_progress; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void Tick();
    void Close(Closing why);

    int m_total = 0;
    int m_count = -1;
    QString m_folder;
    QProgressBar* m_progress = nullptr;
    QTimer m_timer;
    QElapsedTimer m_sinceChange;
    Closing m_closing = Closing::Open;
};
