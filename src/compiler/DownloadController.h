#pragma once
// The download window's logic without its widgets: the module drives found, the start and the
// cancel of a copy onto the chosen drive, the 500 ms poll of the image library, the check that
// the module is still plugged in, the close rules and the byte-for-byte verify that may follow a
// copy. The window forwards its clicks, keys, selection and timer ticks here and shows what it is
// told through DownloadWindow.
#include <QObject>
#include <QString>
#include <QStringList>

#include <atomic>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

#include "compiler/ModuleVerify.h"
#include "platform/ModuleDrives.h"

class ImageLibraryPort;

// One entry of the drive list: its text, and the drive it stands for.
struct DownloadEntry {
    QString text;
    QString root; // the mount point
    int mode = 2; // the image library's mode for the drive's capacity class
};

// What the result box shows: mode 1 the download alone, mode 2 the download and the verify.
struct DownloadResult {
    int mode = 1;
    bool downloadSuccess = false;
    bool verifySuccess = false;
};

// The module drives plugged in now, sorted by entry text.
class ModuleDriveSource {
public:
    virtual ~ModuleDriveSource() = default;
    virtual std::vector<ModuleDrive> Scan() = 0;
};

// The drives the system shows (sysfs and the mount table).
class SystemModuleDrives : public ModuleDriveSource {
public:
    std::vector<ModuleDrive> Scan() override { return ScanModuleDrives(DefaultModuleDriveScanInputs()); }
};

// The window as the controller drives it; every call comes on the UI thread.
class DownloadWindow {
public:
    virtual ~DownloadWindow() = default;
    virtual void ShowWindow() = 0;
    // Hides the window and makes the main window the active one.
    virtual void HideWindow() = 0;
    virtual void StopTimer() = 0;
    virtual void ShowEntries(const QStringList& texts, int selected) = 0;
    virtual void ShowProgress(int minimum, int maximum, int value) = 0;
    virtual void ShowLabel(const QString& text) = 0;
    virtual void ShowButton(const QString& text, bool enabled) = 0;
    virtual void FocusButton() = 0;
    virtual void EnableVerifyBox(bool enabled) = 0;
    virtual bool VerifyTicked() const = 0;
    // The hidden second bar, set to 0 at each start.
    virtual void ResetHiddenBar() = 0;
    // A message box with an OK button.
    virtual void ShowMessage(const QString& text) = 0;
    virtual void ShowResult(const DownloadResult& result) = 0;
};

class DownloadController : public QObject {
    Q_OBJECT
public:
    enum State { kCancelAsked = 0, kIdle = 2, kRunning = 3 };
    static constexpr int kProgressMax = 100;
    static constexpr int kTicksPerDriveCheck = 3;

    // `outputFolder` gives the working copy's "Output" folder when a copy starts.
    DownloadController(DownloadWindow& window, ModuleDriveSource& drives, ImageLibraryPort& library,
        std::function<QString()> outputFolder);
    ~DownloadController() override; // stops a verify between two files and waits for it

    void SetLibrary(ImageLibraryPort& library) { m_library = &library; }
    void SetDrives(ModuleDriveSource& drives) { m_drives = &drives; }

    // Fills the list once when the window is made: entry 0 chosen.
    void Initialise();
    // Called once the window's timer runs: shows the window when a module drive is plugged in,
    // else writes "ERROR:QELMAR Vistra device not found!" and leaves it hidden.
    void OpenForDownload();
    void ShowIfModulePresent();
    // The Start button or the Enter key: starts a copy when idle, asks for a cancel while one runs.
    void OnStartDownload();
    // Timer 1, every 500 ms.
    void OnTick();
    // The close box or the Escape key.
    void OnClose();
    void OnSelectionChanged(int index);
    // Shows the texts of the current state again (after a language switch).
    void Relabel();

    State CurrentState() const { return m_state; }
    bool InUse() const { return m_inUse; }
    bool Running() const { return m_running; }
    bool Verifying() const { return m_verifying; }
    int TickCount() const { return m_tick; }
    int ChosenIndex() const { return m_chosenIndex; }
    const std::vector<DownloadEntry>& Entries() const { return m_entries; }
    // Tests: waits for a verify thread to end (its end is still queued to the UI thread).
    void WaitForVerify();

private:
    enum class Label { Download, Verify };
    enum class Button { Start, Downloading, VerifyPending };

    int CountModuleDrives();
    void FillList();
    void StartImageLibrary();
    void PollLibrary();
    void FinishTransfer(quint32 code);
    // After a transfer (`afterTransfer`) or after a success (a verify may follow).
    void ResetDownloadUi(bool afterTransfer);
    void ResetToIdle();
    void StartVerify();
    void OnVerifyProgress(int k, int n);
    void OnVerifyEnd(bool passed);
    void SetLabel(Label label);
    void SetButton(Button button, bool enabled);
    void SetProgress(int minimum, int maximum, int value);
    void JoinVerify();

    DownloadWindow& m_window;
    ModuleDriveSource* m_drives;
    ImageLibraryPort* m_library;
    std::function<QString()> m_outputFolder;

    std::vector<DownloadEntry> m_entries;
    int m_chosenIndex = -1;
    QString m_chosenText;
    State m_state = kIdle;
    bool m_inUse = false;
    int m_tick = 0;
    bool m_running = false;   // the library works on a copy
    bool m_verify = false;    // the Verify box when Start was pressed
    bool m_verifying = false; // a verify runs
    quint32 m_progress = 0;   // the last progress read
    DownloadEntry m_target;   // the drive of the copy under way
    Label m_label = Label::Download;
    Button m_button = Button::Start;
    bool m_buttonEnabled = true;
    int m_barMinimum = 1, m_barMaximum = kProgressMax;

    std::thread m_verifyThread;
    std::atomic<bool> m_stopVerify{false};
};
