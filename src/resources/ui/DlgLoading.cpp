#include "resources/ui/DlgLoading.h"

#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

CDlgLoading::CDlgLoading(int total, const QString& folder, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
    , m_total(total)
    , m_folder(folder)
{
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Loading..."), this));
    m_progress = new QProgressBar(this);
    m_progress->setRange(0, total & 0xFFFF);
    m_progress->setTextVisible(false);
    layout->addWidget(m_progress);
    setFixedWidth(430);

    connect(&m_timer, &QTimer::timeout, this, &CDlgLoading::Tick);
    if (QFileInfo(folder).isDir()) {
        m_sinceChange.start();
        m_timer.start(kTickMs);
    }
}

int CDlgLoading::CountFiles(const QString& folder)
{
    const QDir dir(folder);
    if (!QFileInfo(folder).isDir())
        return 0;
    int count = 0;
    const QFileInfoList entries = dir.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    for (const QFileInfo& entry : entries) {
        if (entry.isDir() && !entry.isSymLink()) {
            if (entry.fileName() != QLatin1String("Output"))
                count += CountFiles(entry.filePath());
        } else {
            ++count;
        }
    }
    return count;
}

void CDlgLoading::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void CDlgLoading::Tick()
{
    const int count = CountFiles(m_folder);
    if (count != m_count) {
        m_count = count;
        m_sinceChange.restart();
    }
    m_progress->setValue(qMin(count, m_progress->maximum()));
    if (quint32(count) >= quint32(m_total) || m_sinceChange.elapsed() >= kStallMs) {
        m_timer.stop();
        accept();
    }
}
