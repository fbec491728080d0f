#pragma once
// The DGUS conversion dialog: the user picks a DGUS project folder and an output folder;
// "Conversion" runs the extraction library into the work folder "TMP" of the output folder,
// polls it every 100 ms, and on success imports the work folder as the project "Project_CSV"
// beside it. Every result is an output-pane line. Closed with the close box or Esc, which stops
// a running extraction.
#include <QDialog>

#include <functional>

#include "dgus/ExtractionRun.h"

class CFontLibrary;
class CProjectManager;
class QCheckBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTimer;

class CDlgDgusConversion : public QDialog {
    Q_OBJECT
public:
    enum class State { Idle, Extracting, Importing, Done };
    // Asks for a folder: (parent, title, start folder) → the folder, empty when cancelled.
    using FolderBrowser = std::function<QString(QWidget*, const QString&, const QString&)>;

    CDlgDgusConversion(CProjectManager& project, CFontLibrary& fonts, QWidget* parent = nullptr);
    ~CDlgDgusConversion() override;

    State CurrentState() const { return m_state; }
    // The extraction as last polled (its final code once it ended).
    ExtractionRun::Status LastExtraction() const { return m_lastExtraction; }
    void SetFolderBrowser(FolderBrowser browser) { m_browse = std::move(browser); }

    void reject() override;

protected:
    bool event(QEvent* event) override;

private:
    void BrowseInto(QLineEdit* edit);
    void OnConversion();
    bool CheckFolders(const QString& source, const QString& output);
    void StartExtraction(const QString& source);
    void OnTimer();
    void OnExtractionDone();
    void ReportExtractLog() const;
    void SetState(State state);

    CProjectManager& m_project;
    CFontLibrary& m_fonts;
    ExtractionRun m_run;
    ExtractionRun::Status m_lastExtraction;
    State m_state = State::Idle;
    QString m_source;
    QString m_output;     // ends with "/"
    QString m_workFolder; // ends with "/"
    FolderBrowser m_browse;

    QLineEdit* m_sourceEdit;
    QLineEdit* m_outputEdit;
    QCheckBox* m_b31Only;
    QPushButton* m_conversion;
    QProgressBar* m_progress;
    QTimer* m_timer;
};
