#pragma once
// The download window: the module drives plugged in, the Start button, the Verify box and the
// progress of a copy onto the chosen drive and of its verify. One window is made hidden with the
// main window and lives as long as it; closing only hides it. Its logic is DownloadController;
// the window shows what that decides and forwards clicks, keys, the selection and its timer.
#include <QDialog>
#include <QPointer>

#include <memory>

#include "compiler/DownloadController.h"

class CDlgDownloadStatusBox;
class ImageLibraryPort;
class QCheckBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QMessageBox;
class QProgressBar;
class QPushButton;
class QTimer;

class CDlgUsb : public QDialog, public DownloadWindow {
    Q_OBJECT
public:
    static constexpr int kTimerMs = 500;

    // `outputFolder` gives the working copy's "Output" folder; `caption` is the program's title
    // for the message and result boxes.
    CDlgUsb(std::function<QString()> outputFolder, const QString& caption, QWidget* parent = nullptr);
    ~CDlgUsb() override;

    // Starts timer 1 and opens the window for a download.
    void StartDownload();
    // Focuses the Start button when the window is shown; false when it is hidden.
    bool FocusStartIfShown();
    // The caption and the control texts in the current language.
    void Relabel();

    DownloadController& Controller() { return *m_controller; }
    QListWidget* DriveList() const { return m_list; }
    QPushButton* StartButton() const { return m_start; }
    QCheckBox* VerifyBox() const { return m_verifyBox; }
    QCheckBox* RestartBox() const { return m_restart; }
    QCheckBox* SyncClockBox() const { return m_syncClock; }
    QProgressBar* ProgressBar() const { return m_progress; }
    QProgressBar* HiddenBar() const { return m_hiddenBar; }
    QLabel* ProgressLabel() const { return m_label; }
    QGroupBox* DevicesGroup() const { return m_devicesGroup; }
    QGroupBox* DownloadGroup() const { return m_downloadGroup; }
    QGroupBox* CommandsGroup() const { return m_commandsGroup; }
    QTimer* Timer() const { return m_timer; }
    // The last result or message box shown (null once closed).
    CDlgDownloadStatusBox* ResultBox() const;
    QMessageBox* MessageBox() const;

    // DownloadWindow
    void ShowWindow() override;
    void HideWindow() override;
    void StopTimer() override;
    void ShowEntries(const QStringList& texts, int selected) override;
    void ShowProgress(int minimum, int maximum, int value) override;
    void ShowLabel(const QString& text) override;
    void ShowButton(const QString& text, bool enabled) override;
    void FocusButton() override;
    void EnableVerifyBox(bool enabled) override;
    bool VerifyTicked() const override;
    void ResetHiddenBar() override;
    void ShowMessage(const QString& text) override;
    void ShowResult(const DownloadResult& result) override;

public Q_SLOTS:
    // Escape and the close box run the close rules only.
    void reject() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildLayout();
    // The parent of the boxes: the main window, which stays when this window hides.
    QWidget* BoxParent();

    QString m_caption;
    QGroupBox* m_devicesGroup;
    QListWidget* m_list;
    QGroupBox* m_downloadGroup;
    QGroupBox* m_commandsGroup;
    QCheckBox* m_restart;
    QCheckBox* m_syncClock;
    QCheckBox* m_verifyBox;
    QPushButton* m_start;
    QProgressBar* m_progress;
    QProgressBar* m_hiddenBar;
    QLabel* m_label;
    QTimer* m_timer;
    QPointer<CDlgDownloadStatusBox> m_resultBox;
    QPointer<QMessageBox> m_messageBox;
    SystemModuleDrives m_systemDrives;
    std::unique_ptr<ImageLibraryPort> m_library;
    std::unique_ptr<DownloadController> m_controller;
};
