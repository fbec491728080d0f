#pragma once
// The "Prompt Output" pane at the bottom of the main window: one list of the editor's report
// lines ("> " + text), the newest selected. Lines written from any thread through
// WriteOutputLine arrive here: the pane installs a sink that queues them to the UI thread.
#include <QDockWidget>
#include <QListWidget>

#include <deque>
#include <memory>

#include "common/OutputLog.h"

class QTabWidget;

// The list of lines, with its "Clear" context menu. Every line is shown whole: all lines share
// the widest line's width, so the list scrolls sideways to the end of the longest one.
class COutputList : public QListWidget {
    Q_OBJECT
public:
    explicit COutputList(QWidget* parent = nullptr);

    // Adds the line at the end, selects it and scrolls to it.
    void AppendLine(const QString& line);
    void DropOldest(int count);
    void ClearLines();

Q_SIGNALS:
    void clearRequested();

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    class LineDelegate;

    QSize Measure(const QString& line) const;
    // The shared size: the largest of the lines' sizes.
    void FitLineSize();

    LineDelegate* m_delegate;
    std::deque<QSize> m_lineSizes; // one per line, in row order
};

class COutputWnd : public QDockWidget {
    Q_OBJECT
public:
    explicit COutputWnd(QWidget* parent = nullptr);
    ~COutputWnd() override;

    // Appends "> " + text and selects it; an append that finds more than 5000 lines first drops
    // the 1000 oldest. UI thread only; other threads write through WriteOutputLine.
    void AppendLine(const QString& text);
    void Clear();
    // Title and tab in the current language; every line is deleted.
    void Relabel();

    const OutputLog& Log() const { return m_log; }
    COutputList* List() const { return m_list; }
    QTabWidget* Tabs() const { return m_tabs; }

private:
    class Sink;

    OutputLog m_log;
    QTabWidget* m_tabs = nullptr;
    COutputList* m_list = nullptr;
    std::unique_ptr<Sink> m_sink;
    IOutputSink* m_previousSink = nullptr;
};
