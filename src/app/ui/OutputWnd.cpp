#include "app/ui/OutputWnd.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QPointer>
#include <QStyledItemDelegate>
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

// All lines share one size, the largest any line needs, so no line is cut short and the list
// scrolls sideways to the end of the longest. Each line is measured once, when it arrives; with
// uniform item sizes a layout asks for this one size instead of measuring every line, so appends
// stay fast with thousands of lines.
class COutputList::LineDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override { return lineSize; }

    QSize lineSize;
};

COutputList::COutputList(QWidget* parent)
    : QListWidget(parent)
    , m_delegate(new LineDelegate(this))
{
    setItemDelegate(m_delegate);
    setUniformItemSizes(true);
    setTextElideMode(Qt::ElideNone);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
}

void COutputList::AppendLine(const QString& line)
{
    m_lineSizes.push_back(Measure(line));
    m_delegate->lineSize = m_delegate->lineSize.expandedTo(m_lineSizes.back());
    addItem(line);
    const int row = count() - 1;
    setCurrentRow(row);
    scrollToItem(item(row));
}

void COutputList::DropOldest(int count)
{
    model()->removeRows(0, count);
    m_lineSizes.erase(m_lineSizes.begin(), m_lineSizes.begin() + count);
    FitLineSize();
}

void COutputList::ClearLines()
{
    clear();
    m_lineSizes.clear();
    FitLineSize();
}

// The size the item's delegate would give the line.
QSize COutputList::Measure(const QString& line) const
{
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    option.text = m_delegate->displayText(line, locale());
    option.features |= QStyleOptionViewItem::HasDisplay;
    return style()->sizeFromContents(QStyle::CT_ItemViewItem, &option, QSize(), this);
}

void COutputList::FitLineSize()
{
    QSize size;
    for (const QSize& line : m_lineSizes)
        size = size.expandedTo(line);
    m_delegate->lineSize = size;
    scheduleDelayedItemsLayout();
}

void COutputList::changeEvent(QEvent* event)
{
    QListWidget::changeEvent(event);
    if (event->type() != QEvent::FontChange && event->type() != QEvent::StyleChange)
        return;
    for (int row = 0; row < count(); ++row)
        m_lineSizes[static_cast<size_t>(row)] = Measure(item(row)->text());
    FitLineSize();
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
        m_list->DropOldest(dropped);
    m_list->AppendLine(m_log.Lines().at(index));
}

void COutputWnd::Clear()
{
    m_log.Clear();
    m_list->ClearLines();
}

void COutputWnd::Relabel()
{
    setWindowTitle(ui().strOutPromptOutput);
    m_tabs->setTabText(0, ui().strOutPromptOutput);
    Clear();
}
