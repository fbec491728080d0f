/*
 * Runs the download window's state machine over the window, the drive source and the image
 * library. OnStartDownload moves kIdle to kRunning and starts a copy. A second press only marks
 * kCancelAsked, and the next OnTick carries the cancel out. m_running is true while the library
 * copies, and m_verifying is true while the verify thread runs. While m_running is set, each tick
 * polls the library, and a final code ends the transfer. A success with Verify ticked starts a
 * worker thread, which posts its progress and its end back to the UI thread through queued calls.
 * The destructor stops that thread and joins it.
 */
#include "compiler/DownloadController.h"

#include <QFileInfo>
#include <QMetaObject>

#include <algorithm>

#include "common/Multilingual.h"
#include "common/OutputLog.h"
#include "compiler/DownloadTexts.h"
#include "compiler/ImageLibrary.h"
#include "compiler/ImageLibraryPort.h"
#include "platform/ImageLibraryContract.h"

namespace {

// The verify's label is the same in both languages, as is the "..." of its pending button.
const QString kVerifyProgress = QStringLiteral("Verify progress");
const QString kPending = QStringLiteral("...");

// Progress values of 100 and above are final codes, except these two, which mean the library is
// still working.
bool IsIntermediate(quint32 progress)
{
    return progress == ImageLibraryContract::kPreparingDrive || progress == ImageLibraryContract::kFlushing;
}

} // namespace

// Drives and library are held as pointers so SetDrives and SetLibrary can swap them later; the
// window reference stays fixed.
DownloadController::DownloadController(DownloadWindow& window, ModuleDriveSource& drives, ImageLibraryPort& library,
    std::function<QString()> outputFolder)
    : m_window(window), m_drives(&drives), m_library(&library), m_outputFolder(std::move(outputFolder))
{
}

DownloadController::~DownloadController()
{
    // The flag is raised before the join so a running verify stops between files instead of
    // finishing, and it then posts nothing to this object.
    m_stopVerify = true;
    JoinVerify();
}

void DownloadController::JoinVerify()
{
    // A thread that never started, or was already joined, is not joinable, so calling this more
    // than once does no harm.
    if (m_verifyThread.joinable())
        m_verifyThread.join();
}

void DownloadController::WaitForVerify()
{
    JoinVerify();
}

// ---- the drive list ----

int DownloadController::CountModuleDrives()
{
    // Each call runs a fresh scan.
    return static_cast<int>(m_drives->Scan().size());
}

void DownloadController::Initialise()
{
    FillList();
}

void DownloadController::FillList()
{
    // The list is rebuilt from a new scan, and the previously chosen text wins back its place. For
    // example, if "B" was chosen at index 1 and the rescan gives A, C, B, index 2 is chosen; if B
    // is gone, index 0 is chosen, or -1 for an empty list. With duplicate texts the last match
    // wins.
    m_entries.clear();
    for (const ModuleDrive& drive : m_drives->Scan())
        m_entries.push_back({QString::fromStdString(ModuleDriveEntryText(drive)), QString::fromStdString(drive.root),
            drive.mode});
    m_chosenIndex = m_entries.empty() ? -1 : 0;
    // The entry the user chose stays chosen while its text is the same.
    for (int i = 0; i < static_cast<int>(m_entries.size()); ++i)
        if (!m_chosenText.isEmpty() && m_entries[static_cast<size_t>(i)].text == m_chosenText)
            m_chosenIndex = i;
    QStringList texts;
    for (const DownloadEntry& entry : m_entries)
        texts << entry.text;
    m_window.ShowEntries(texts, m_chosenIndex);
}

void DownloadController::OnSelectionChanged(int index)
{
    // An index past the end is ignored. An index of -1 clears the choice but keeps m_chosenText,
    // so a later refill can restore it.
    if (index >= static_cast<int>(m_entries.size()))
        return;
    m_chosenIndex = index;
    if (index >= 0)
        m_chosenText = m_entries[static_cast<size_t>(index)].text;
}

// ---- opening ----

void DownloadController::OpenForDownload()
{
    m_state = kIdle;
    // m_inUse is set only when a drive is found; without it ShowIfModulePresent and the tick's
    // work do nothing.
    if (CountModuleDrives() > 0) {
        m_inUse = true;
        ShowIfModulePresent();
    } else {
        WriteOutputLine(ui().strOutQELMARVistraDeviceNotFound);
    }
}

void DownloadController::ShowIfModulePresent()
{
    if (!m_inUse)
        return;
    FillList();
    WriteOutputLine(ui().strOutQELMARVistraDeviceIsConnected);
    m_window.ShowWindow();
    // The bar keeps its current bounds and starts at 0.
    SetProgress(m_barMinimum, m_barMaximum, 0);
}

// ---- start and cancel ----

void DownloadController::OnStartDownload()
{
    m_verify = m_window.VerifyTicked();
    // Without a valid chosen entry, the press does nothing; m_verify is still updated.
    if (m_chosenIndex < 0 || m_chosenIndex >= static_cast<int>(m_entries.size()))
        return;
    if (!QFileInfo(GetImageLibraryPath()).isFile()) {
        m_window.ShowMessage(ui().strDlgErrorLibhalvexSoIsMissing);
        return;
    }
    switch (m_state) {
    case kIdle:
        // The entry is copied, so a later list refill cannot change the drive the copy writes to.
        m_target = m_entries[static_cast<size_t>(m_chosenIndex)];
        // A verify before may have left the bar counting files.
        m_barMinimum = 1;
        m_barMaximum = kProgressMax;
        SetProgress(m_barMinimum, m_barMaximum, 0);
        m_state = kRunning;
        SetLabel(Label::Download);
        SetButton(Button::Downloading, false);
        m_window.EnableVerifyBox(false);
        m_progress = 0;
        m_window.ResetHiddenBar();
        StartImageLibrary();
        return;
    case kRunning:
        m_state = kCancelAsked; // the next tick carries it out
        return;
    case kCancelAsked:
        return;
    }
}

void DownloadController::StartImageLibrary()
{
    const QString output = m_outputFolder();
    // An empty string means the copy started; anything else is the text that says why it did not.
    const QString failure = m_library->StartCopy(output, m_target.root, m_target.mode);
    if (failure.isEmpty()) {
        m_running = true;
        WarnOfSkippedSubfolders(output);
        return;
    }
    // Nothing started: say why and be ready for the next start.
    WriteOutputLine(failure);
    // Returns the bar to 0 of 1..100, sets the label and the Start button, and sets the state back
    // to kIdle.
    ResetDownloadUi(true);
    m_window.EnableVerifyBox(true);
}

// ---- the timer ----

void DownloadController::OnTick()
{
    // The drive check runs on every kTicksPerDriveCheck-th tick: ticks 1 and 2 skip it, and tick 3
    // checks and resets the count. The check is skipped during a copy or a verify, so a module
    // pulled out then is reported by the library's result, not here.
    if (++m_tick >= kTicksPerDriveCheck) {
        if (m_inUse && !m_running && !m_verifying && CountModuleDrives() == 0) {
            OnClose();
            WriteOutputLine(ui().strOutQELMARVistraDeviceIsDisconnected);
            ResetDownloadUi(true);
        }
        m_tick = 0;
    }
    if (!m_inUse || !m_running)
        return;
    if (m_state == kCancelAsked) {
        ResetDownloadUi(true);
        m_library->Cancel(); // its final code is collected at the next start
        m_running = false;
        m_verifying = false;
        m_window.EnableVerifyBox(true);
        return;
    }
    PollLibrary();
}

void DownloadController::PollLibrary()
{
    // std::min clamps final codes and intermediate values to 100, so the bar shows full. For
    // example, 57 shows 57 and returns, while a code such as 666 shows 100 and ends the transfer.
    m_progress = m_library->Progress();
    // The bar shows full for the intermediate states and the final codes.
    SetProgress(m_barMinimum, m_barMaximum, static_cast<int>(std::min<quint32>(m_progress, kProgressMax)));
    if (m_progress < 100 || IsIntermediate(m_progress))
        return;
    FinishTransfer(m_progress);
}

void DownloadController::FinishTransfer(quint32 code)
{
    // The text and the failure detail are read while the library is still loaded, before Unload.
    const QString text = GetDownloadResultText(code);
    const QString detail = code == ImageLibraryContract::kSuccess ? QString() : FailureDetailLine(m_library->FailureDetail());
    m_library->Unload();
    m_running = false;
    if (code == ImageLibraryContract::kSuccess) {
        // With Verify ticked, the button stays disabled on "Verify..." and the state stays
        // kRunning until OnVerifyEnd. m_verifying is set before the thread starts so the tick's
        // drive check leaves the window open.
        ResetDownloadUi(false);
        if (m_verify) {
            m_verifying = true;
            StartVerify();
            return;
        }
        WriteOutputLine(ui().strOutDownloadSuccessfully);
        m_window.EnableVerifyBox(true);
        // Mode 1 reports the download alone.
        m_window.ShowResult({1, true, false});
        return;
    }
    ResetDownloadUi(true);
    m_verifying = false;
    m_window.EnableVerifyBox(true);
    WriteOutputLine(ui().strOutDownloadFailed + text);
    if (!detail.isEmpty())
        WriteOutputLine(detail);
    m_window.ShowResult({1, false, false});
}

// ---- closing ----

void DownloadController::OnClose()
{
    if (m_state == kRunning) {
        // While a copy runs with the module still present, closing is refused. Once the progress
        // reaches 100 or more, a final code or an intermediate value, the close goes on.
        if (CountModuleDrives() > 0 && m_progress < 100) {
            m_window.ShowMessage(ui().strDlgDownloadingPleaseDontCloseTheWindow);
            return;
        }
        ResetDownloadUi(true);
    }
    if (m_running) {
        // No module to write to any more: the library is not left writing unobserved.
        m_library->Cancel();
        m_running = false;
        ResetDownloadUi(true);
        m_window.EnableVerifyBox(true);
    }
    // A verify thread still running is not stopped here; only the destructor raises its stop flag.
    m_window.StopTimer();
    m_inUse = false;
    m_verifying = false;
    m_window.HideWindow();
}

// ---- the window's texts ----

void DownloadController::ResetDownloadUi(bool afterTransfer)
{
    if (afterTransfer) {
        m_barMinimum = 1;
        m_barMaximum = kProgressMax;
        SetProgress(m_barMinimum, m_barMaximum, 0);
        ResetToIdle();
        return;
    }
    // After a success with a verify to follow, the button shows the pending verify instead of
    // going idle.
    if (m_verify) {
        SetButton(Button::VerifyPending, false); // stays running until the verify ends
        return;
    }
    ResetToIdle();
}

void DownloadController::ResetToIdle()
{
    SetLabel(Label::Download);
    SetButton(Button::Start, true);
    m_state = kIdle;
    m_window.FocusButton();
}

void DownloadController::SetLabel(Label label)
{
    m_label = label;
    m_window.ShowLabel(label == Label::Verify ? kVerifyProgress : ui().strDlgDownloadProgress);
}

void DownloadController::SetButton(Button button, bool enabled)
{
    m_button = button;
    m_buttonEnabled = enabled;
    const UiTexts& t = ui();
    // Any other button value shows the verify label with "...".
    const QString text = button == Button::Start ? t.strDlgStartDownload
        : button == Button::Downloading           ? t.strDlgDownloading
                                                  : t.strDlgVerify + kPending;
    m_window.ShowButton(text, enabled);
}

void DownloadController::SetProgress(int minimum, int maximum, int value)
{
    m_window.ShowProgress(minimum, maximum, value);
}

void DownloadController::Relabel()
{
    // Reapplies the stored label and button through ui(), so the texts come out in the current
    // language.
    SetLabel(m_label);
    SetButton(m_button, m_buttonEnabled);
}

// ---- the verify ----

void DownloadController::StartVerify()
{
    // The old thread is joined before the flag is cleared, so it cannot miss a stop raised for it.
    JoinVerify(); // a verify before this one has ended already
    m_stopVerify = false;
    const QString output = m_outputFolder();
    const QString root = m_target.root;
    // The output folder and the root are copied on the UI thread, so the worker reads no members
    // that a new start could change.
    m_verifyThread = std::thread([this, output, root] {
        // The callback runs on the worker; each step is queued to the UI thread, where
        // OnVerifyProgress updates the widgets.
        const ModuleVerifyResult result = VerifyModuleFiles(output, root, [this](int k, int n) {
            QMetaObject::invokeMethod(this, [this, k, n] { OnVerifyProgress(k, n); }, Qt::QueuedConnection);
        }, &m_stopVerify);
        if (m_stopVerify)
            return; // the window goes: nothing is shown
        const bool passed = result.passed;
        QMetaObject::invokeMethod(this, [this, passed] { OnVerifyEnd(passed); }, Qt::QueuedConnection);
    });
}

void DownloadController::OnVerifyProgress(int k, int n)
{
    // The first report (k == 0) switches the label and sets the bar to count files. For example, n
    // = 40 gives 1..40. A max of at least 1 keeps the range valid when there are no files.
    if (k == 0) {
        SetLabel(Label::Verify);
        m_barMinimum = 1;
        m_barMaximum = std::max(n, 1);
    }
    SetProgress(m_barMinimum, m_barMaximum, k);
}

void DownloadController::OnVerifyEnd(bool passed)
{
    // The thread has posted this call as its last step, so the join only waits for it to return.
    JoinVerify();
    if (!passed)
        WriteOutputLine(ui().strOutTheVistraDeviceIsUnpluggedAndDataVerificationIsNotSuccessful);
    // Mode 2 shows both results; the download part is true, because a verify starts only after a
    // success.
    m_window.ShowResult({2, true, passed});
    SetButton(Button::Start, true);
    m_state = kIdle;
    m_verifying = false;
    m_window.EnableVerifyBox(true);
}
