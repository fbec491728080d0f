#include "app/ui/OutputWnd.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QPointer>
#include <QTabWidget>
#include <QThread>

#include "common/Multilingual.h"

// Hands every line to the pane on the UI thread: at once when written there, else queued. It
// never waits for the UI thread, so a worker that writes while the UI thread waits for it
// cannot deadlock.
class COutputWnd::Sink : public IOutputSink {
public:
    explicit Sink(COutputWnd* pane)
        : m_pane(pane)
    {
    }

    void AppendLine(const QString& text) override
    {
        if (QThread::currentThread() == m_pane->thread()) {
            m_pane->AppendLine(text);
            return;
        }
        // Queued to the pane itself: a pane destroyed before delivery drops the call.
        QPointer<COutputWnd> pane = m_pane;
        QMetaObject::invokeMethod(
            m_pane, [pane, text] {
                if (pane)
                    pane->AppendLine(text);
            },
            Qt::QueuedConnection);
    }

private:
    COutputWnd* m_pane;
};

COutputList::COutputList(QWidget* parent)
    : QListWidget(parent)
{
    setUniformItemSizes(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
}

void COutputList::contextMenuEvent(QContextMenuEvent* event)
{
    QMenu menu(this);
    QAction* clear = menu.addAction(ui().strCtxClear);
    connect(clear, &QAction::triggered, this, &COutputList::clearRequested);
    menu.exec(event->globalPos());
}

COutputWnd::COutputWnd(QWidget* parent)
    : QDockWidget(parent)
{
    setObjectName(QStringLiteral("OutputPane"));
    m_tabs = new QTabWidget(this);
    m_tabs->setDocumentMode(true);
    m_list = new COutputList(m_tabs);
    m_tabs->addTab(m_list, QString());
    setWidget(m_tabs);
    connect(m_list, &COutputList::clearRequested, this, &COutputWnd::Clear);
    Relabel();

    m_sink = std::make_unique<Sink>(this);
    m_previousSink = SetOutputSink(m_sink.get());
}

COutputWnd::~COutputWnd()
{
    // Waits for a write in progress on another thread; later writes no longer reach the pane.
    SetOutputSink(m_previousSink);
}

void COutputWnd::AppendLine(const QString& text)
{
    const int before = m_log.Count();
    const int index = m_log.AppendLine(text);
    const int dropped = before - index;
    if (dropped > 0)
        m_list->model()->removeRows(0, dropped);
    m_list->addItem(m_log.Lines().at(index));
    m_list->setCurrentRow(index);
    m_list->scrollToItem(m_list->item(index));
}

void COutputWnd::Clear()
{
    m_log.Clear();
    m_list->clear();
}

void COutputWnd::Relabel()
{
    setWindowTitle(ui().strOutPromptOutput);
    m_tabs->setTabText(0, ui().strOutPromptOutput);
    Clear();
}
