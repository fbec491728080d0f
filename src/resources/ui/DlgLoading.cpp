/*
 * Shows a frameless modal progress dialog while files appear in a folder. Every kTickMs the timer
 * counts the files, moves the bar and may close the dialog, recording the reason in m_closing. It
 * closes when the folder is gone, when the count reaches the total, or when the count has not
 * changed for kStallMs, a stall that is also written to the output log.
 */
#include "resources/ui/DlgLoading.h"

#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

#include "common/Multilingual.h"
#include "common/OutputLog.h"
#include "project/ProjectManager.h"

CDlgLoading::CDlgLoading(int total, const QString& folder, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
    , m_total(total)
    , m_folder(folder)
{
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Loading..."), this));
    m_progress = new QProgressBar(this);
    // A negative total is clamped to a range of 0 to 0.
    m_progress->setRange(0, qMax(total, 0));
    m_progress->setTextVisible(false);
    layout->addWidget(m_progress);
    setFixedWidth(430);

    connect(&m_timer, &QTimer::timeout, this, &CDlgLoading::Tick);
    m_sinceChange.start();
    m_timer.start(kTickMs);
}

int CDlgLoading::CountFiles(const QString& folder)
{
    return CProjectManager::CountFolderTreeFiles(folder);
}

void CDlgLoading::keyPressEvent(QKeyEvent* event)
{
    // Esc is swallowed, so the user cannot close the dialog before loading ends.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void CDlgLoading::Tick()
{
    if (!QFileInfo(m_folder).isDir()) {
        Close(Closing::NoFolder);
        return;
    }
    const int count = CountFiles(m_folder);
    if (count != m_count) {
        m_count = count;
        // The stall clock restarts only when the count changes; an unchanged count keeps it
        // running toward kStallMs.
        m_sinceChange.restart();
    }
    // The bar is capped at its maximum when more files appear than expected.
    m_progress->setValue(qMin(count, m_progress->maximum()));
    if (quint32(count) >= quint32(m_total)) {
        Close(Closing::ByCount);
    } else if (m_sinceChange.elapsed() >= kStallMs) {
        WriteOutputLine(uiFormat(ui().strCheckWorkingCopyIncomplete, count, m_total));
        Close(Closing::ByStall);
    }
}

void CDlgLoading::Close(Closing why)
{
    // The timer stops before accept, so no tick runs after the dialog closed.
    m_timer.stop();
    m_closing = why;
    accept();
}
