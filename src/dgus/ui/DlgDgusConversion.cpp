/*
 * Drives the conversion dialog as a small state machine. OnConversion checks the two folders,
 * creates the work folder under the output folder and starts the extraction run, moving from Idle
 * to Extracting. A 100 ms timer polls the run and mirrors its progress into the bar. On success
 * the timer stops and a message is posted to the dialog, so the import runs later from event()
 * rather than inside the timer slot. OnExtractionDone then imports the work folder on this thread
 * under a wait cursor and ends in Done. Each outcome, including each check that refuses to start,
 * is an output-pane line, and reject stops an active run before closing.
 */
#include "dgus/ui/DlgDgusConversion.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

#include "common/Multilingual.h"
#include "common/OutputLog.h"
#include "dgus/DwImporter.h"
#include "common/WorkFolderLayout.h"
#include "platform/Folders.h"
#include "platform/WindowMessages.h"

namespace {

// Posted to the dialog once the extraction succeeded: the import runs when it is handled.
constexpr int kExtractionDone = 0x50A;
// Polling interval of the extraction run in milliseconds; each tick copies the run's progress into
// the 0 to 100 bar.
constexpr int kTickMs = 100;

// Formats a one-argument message, handing the argument to uiFormat as UTF-8 bytes rather than as a
// QString.
QString Utf8Line(const QString& format, const QString& argument)
{
    return uiFormat(format, qUtf8Printable(argument));
}

bool IsFolder(const QString& path)
{
    // An empty path is refused before QFileInfo is consulted, so an empty edit box never counts as
    // a folder.
    return !path.isEmpty() && QFileInfo(path).isDir();
}

// Whether the folder is the other one or lies inside it, links resolved.
bool IsSameOrInside(const QString& folder, const QString& other)
{
    // canonicalFilePath resolves links and gives an empty string for a path that does not exist,
    // which makes the test false.
    const QString inner = QFileInfo(folder).canonicalFilePath();
    const QString outer = QFileInfo(other).canonicalFilePath();
    if (inner.isEmpty() || outer.isEmpty())
        return false;
    // The slash added to the outer path keeps a sibling with a longer name out: with outer /a/out,
    // the path /a/out2 does not start with /a/out/ and is not inside, while /a/out/sub is.
    return inner == outer || inner.startsWith(WithSlash(outer));
}

QString LibraryPathForMessages()
{
    // When the configured library path is empty, messages name the library file in the program's
    // library folder instead.
    const QString path = GetExtractionLibraryPath();
    return path.isEmpty() ? Folders::LibraryFolder() + QLatin1String(kExtractionLibraryFileName) : path;
}

// The default folder browser: Qt's folder picker opened at the edit's current text, giving an
// empty string on cancel.
QString DefaultBrowse(QWidget* parent, const QString& title, const QString& start)
{
    return QFileDialog::getExistingDirectory(parent, title, start);
}

} // namespace

// Builds the two folder rows, the hidden option, the conversion button and the progress bar on one
// grid, and wires the timer; m_browse starts as the Qt picker and can be replaced through
// SetFolderBrowser.
CDlgDgusConversion::CDlgDgusConversion(CProjectManager& project, CFontLibrary& fonts, QWidget* parent)
    : QDialog(parent)
    , m_project(project)
    , m_fonts(fonts)
    , m_browse(DefaultBrowse)
{
    setObjectName(QStringLiteral("DlgDgusConversion"));
    setModal(true);
    setWindowTitle(ui().strDlgProjectConversion);

    auto* layout = new QGridLayout(this);
    // Each row is label, edit and "..." button in columns 0 to 2; the button's slot captures its
    // own edit, so each browse fills only its row.
    const auto addFolderRow = [&](int row, const QString& label, const QString& name, const QString& buttonName) {
        auto* text = new QLabel(label, this);
        text->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        auto* edit = new QLineEdit(this);
        edit->setObjectName(name);
        edit->setMinimumWidth(250);
        auto* browse = new QPushButton(QStringLiteral("..."), this);
        browse->setObjectName(buttonName);
        // With autoDefault off, pressing Enter in an edit box does not trigger this browse button.
        browse->setAutoDefault(false);
        layout->addWidget(text, row, 0);
        layout->addWidget(edit, row, 1);
        layout->addWidget(browse, row, 2);
        connect(browse, &QPushButton::clicked, this, [this, edit] { BrowseInto(edit); });
        return edit;
    };
    m_sourceEdit = addFolderRow(0, ui().strDlgSourceDirectory, QStringLiteral("sourceEdit"), QStringLiteral("browseSource"));
    m_outputEdit = addFolderRow(1, ui().strDlgOutputDirectory, QStringLiteral("outputEdit"), QStringLiteral("browseOutput"));

    // Kept as the dialog has always had it: hidden, unchecked, read by nothing.
    m_b31Only = new QCheckBox(QStringLiteral("Project-B31 Only ( Default Untick )"), this);
    m_b31Only->setObjectName(QStringLiteral("b31Only"));
    m_b31Only->setVisible(false);
    layout->addWidget(m_b31Only, 2, 1);

    m_conversion = new QPushButton(ui().strDlgConversion, this);
    m_conversion->setObjectName(QStringLiteral("conversionButton"));
    m_conversion->setAutoDefault(false);
    m_conversion->setMinimumSize(174, 50);
    // Spans all three columns of row 3 and is centred there.
    layout->addWidget(m_conversion, 3, 0, 1, 3, Qt::AlignHCenter);
    connect(m_conversion, &QPushButton::clicked, this, &CDlgDgusConversion::OnConversion);

    m_progress = new QProgressBar(this);
    m_progress->setObjectName(QStringLiteral("progressBar"));
    m_progress->setRange(0, 100);
    m_progress->setValue(0);
    m_progress->setTextVisible(false);
    m_progress->setMaximumHeight(12);
    layout->addWidget(m_progress, 4, 0, 1, 3);

    // The timer is created stopped; OnConversion starts it, and OnTimer on success or reject stops
    // it.
    m_timer = new QTimer(this);
    m_timer->setInterval(kTickMs);
    connect(m_timer, &QTimer::timeout, this, &CDlgDgusConversion::OnTimer);
}

CDlgDgusConversion::~CDlgDgusConversion() = default;

void CDlgDgusConversion::BrowseInto(QLineEdit* edit)
{
    // Only this box changes, and a cancelled browser keeps what it holds.
    const QString folder = m_browse(this, ui().strCtxSelect, edit->text());
    if (!folder.isEmpty())
        edit->setText(folder);
}

void CDlgDgusConversion::OnConversion()
{
    // A click while extracting or importing is ignored; SetState also disables the button in those
    // states.
    if (m_state == State::Extracting || m_state == State::Importing)
        return;
    const QString source = m_sourceEdit->text();
    const QString output = m_outputEdit->text();
    if (!CheckFolders(source, output))
        return;
    // The bar is reset for this run at 1, the same progress StartExtraction records for a fresh
    // run.
    m_progress->setRange(0, 100);
    m_progress->setValue(1);
    m_timer->start();
    // The work folder is created before the run starts, and the paths below are stored only after
    // that succeeds, so a refused run leaves the previous m_source, m_output and m_workFolder in
    // place.
    const QString work = WithSlash(output) + QLatin1String(WorkFolderLayout::kWorkFolderName);
    if (!Folders::CreateFolderPath(work)) {
        WriteOutputLine(ui().strOutCreatingDirectoryFailed);
        return;
    }
    m_source = source;
    // Both stored folders end with a slash, so later code appends file names to them directly.
    m_output = WithSlash(output);
    m_workFolder = WithSlash(work);
    StartExtraction(source);
}

// Checks in order: source exists, output exists, output is neither the source nor inside it; the
// first failure writes its one line and skips the rest.
bool CDlgDgusConversion::CheckFolders(const QString& source, const QString& output)
{
    if (!IsFolder(source)) {
        WriteOutputLine(Utf8Line(ui().strCheckDgusSourceFolderMissingS, source));
        return false;
    }
    if (!IsFolder(output)) {
        WriteOutputLine(Utf8Line(ui().strCheckDgusOutputFolderMissingS, output));
        return false;
    }
    // Nothing may be written into the DGUS project.
    if (IsSameOrInside(output, source)) {
        WriteOutputLine(Utf8Line(ui().strCheckDgusOutputInsideSourceS, output));
        return false;
    }
    return true;
}

// Only Started changes the state; each refusal but Busy writes one line naming the library path,
// and Busy returns silently.
void CDlgDgusConversion::StartExtraction(const QString& source)
{
    switch (m_run.Start(source, m_workFolder)) {
    case ExtractionRun::StartResult::Started:
        // A fresh status is recorded at once, so LastExtraction reports a running run before the
        // first poll.
        m_lastExtraction = ExtractionRun::Status{1, ExtractionRun::State::Running, 1};
        SetState(State::Extracting);
        return;
    case ExtractionRun::StartResult::NoLibrary:
        WriteOutputLine(Utf8Line(ui().strCheckDgusLibraryMissingS, LibraryPathForMessages()));
        return;
    case ExtractionRun::StartResult::NotLoadable:
        WriteOutputLine(Utf8Line(ui().strCheckDgusLibraryNotLoadableS, LibraryPathForMessages()));
        return;
    case ExtractionRun::StartResult::NoEntry:
        WriteOutputLine(Utf8Line(ui().strCheckDgusLibraryNoEntryS, LibraryPathForMessages()));
        return;
    case ExtractionRun::StartResult::Busy:
        return;
    }
}

void CDlgDgusConversion::OnTimer()
{
    // Only an extracting dialog polls the run.
    if (m_state != State::Extracting)
        return;
    m_lastExtraction = m_run.Poll();
    m_progress->setValue(m_lastExtraction.progress);
    switch (m_lastExtraction.state) {
    case ExtractionRun::State::Running:
    // Idle is treated like Running: polling goes on until the run reports Succeeded or Failed.
    case ExtractionRun::State::Idle:
        return;
    case ExtractionRun::State::Succeeded:
        ReportExtractLog();
        WriteOutputLine(ui().strOutAnalysisSuccessfully);
        // The state stays Extracting until the import starts: the timer does nothing more.
        m_timer->stop();
        // The import is deferred to this posted message, handled by event() after the timer slot
        // has returned.
        PostWindowMessage(this, kExtractionDone);
        return;
    case ExtractionRun::State::Failed:
        ReportExtractLog();
        WriteOutputLine(ui().strOutConversionFailed);
        // Failed returns straight to Idle, which enables the button again.
        SetState(State::Idle);
        return;
    }
}

void CDlgDgusConversion::ReportExtractLog() const
{
    // The extraction's log lies in the work folder; a missing or unreadable log adds no lines.
    QFile log(m_workFolder + QLatin1String(WorkFolderLayout::kExtractLog));
    if (!log.open(QIODevice::ReadOnly))
        return;
    // Lines are split on LF and a trailing CR dropped, so both line endings work; only lines
    // starting ERROR: or WARNING: reach the pane, e.g. "WARNING: x\r" is written as "WARNING: x".
    const QList<QByteArray> lines = log.readAll().split('\n');
    for (QByteArray line : lines) {
        if (line.endsWith('\r'))
            line.chop(1);
        if (line.startsWith("ERROR:") || line.startsWith("WARNING:"))
            WriteOutputLine(QString::fromUtf8(line));
    }
}

bool CDlgDgusConversion::event(QEvent* event)
{
    // Only a message event carrying this dialog's code is taken here; every other event, other
    // message codes included, goes to QDialog.
    if (event->type() == CMessageEvent::EventType() && static_cast<CMessageEvent*>(event)->code == kExtractionDone) {
        OnExtractionDone();
        return true;
    }
    return QDialog::event(event);
}

void CDlgDgusConversion::OnExtractionDone()
{
    // The message acts only while the dialog is still Extracting; in any other state it is
    // ignored.
    if (m_state != State::Extracting)
        return;
    // Like a failed extraction, a run whose import fails ends with the failure line.
    if (!IsFolder(m_workFolder)) {
        WriteOutputLine(Utf8Line(ui().strCheckDgusWorkFolderGoneS, WithoutSlash(m_workFolder)));
        WriteOutputLine(ui().strOutConversionFailed);
        SetState(State::Idle);
        return;
    }
    // Importing disables the button for the duration of the synchronous import below.
    SetState(State::Importing);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The importer is given the DGUS source folder and reads the extracted work folder into the
    // output folder, all on this thread, so the UI waits under the override cursor.
    DwImporter importer(m_project, m_fonts, m_source);
    const DwImporter::Result result = importer.Import(m_workFolder, m_output);
    // The cursor is restored before the result line is written, whether the import succeeded or
    // not.
    QApplication::restoreOverrideCursor();
    WriteOutputLine(result == DwImporter::Result::Imported ? ui().strOutConversionFinish : ui().strOutConversionFailed);
    // Done is set whatever the import result, so the button is enabled for another run.
    SetState(State::Done);
}

void CDlgDgusConversion::SetState(State state)
{
    m_state = state;
    // Another run may start from Idle and Done only.
    m_conversion->setEnabled(state == State::Idle || state == State::Done);
}

// Closing stops the timer first so no poll runs afterwards, then stops an active extraction and
// records its final status for LastExtraction.
void CDlgDgusConversion::reject()
{
    m_timer->stop();
    if (m_run.IsActive()) {
        m_run.Stop();
        m_lastExtraction = m_run.Poll();
    }
    QDialog::reject();
}
