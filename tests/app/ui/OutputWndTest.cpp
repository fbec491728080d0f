// The output pane: lines from any thread, the 5000/1000 rule in the list, Clear.
#include <gtest/gtest.h>

#include <QApplication>
#include <QListWidget>
#include <QContextMenuEvent>
#include <QMenu>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

#include <thread>

#include "app/ui/OutputWnd.h"
#include "common/Multilingual.h"

namespace {

QStringList Items(const QListWidget* list)
{
    QStringList items;
    for (int i = 0; i < list->count(); ++i)
        items << list->item(i)->text();
    return items;
}

} // namespace

// Three writers call WriteOutputLine 300 times each: two worker threads and the UI thread itself.
// QTRY_COMPARE keeps processing events while it polls, which lets the worker lines reach the list
// before it compares the row count with 900.
TEST(OutputWnd, LinesFromTheUiThreadAndTwoWorkersAllArriveInOrderPerThread)
{
    COutputWnd pane;
    // Being a constexpr int, the count can be read inside the capture-less lambda without
    // capturing it.
    constexpr int kPerThread = 300;
    auto writer = [](const QString& tag) {
        for (int i = 0; i < kPerThread; ++i)
            WriteOutputLine(QStringLiteral("%1 %2").arg(tag).arg(i));
    };
    // std::thread stores its own copy of the tag argument, so the temporary QString may end before
    // the thread runs.
    std::thread first(writer, QStringLiteral("A"));
    std::thread second(writer, QStringLiteral("B"));
    writer(QStringLiteral("U"));
    // The UI thread waits for the workers while they write: nothing blocks.
    first.join();
    second.join();
    QTRY_COMPARE(pane.List()->count(), 3 * kPerThread);

    const QStringList items = Items(pane.List());
    // Each tag's rows are scanned in list order and must carry 0, 1, 2 and so on in sequence.
    // Lines from different threads may interleave, but one thread's lines never swap places: "> A
    // 0" must come before "> A 1".
    for (const QString& tag : {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("U")}) {
        int next = 0;
        for (const QString& item : items) {
            // The trailing space keeps the prefix "> A " from matching any row whose tag only
            // starts with A.
            if (item.startsWith(QStringLiteral("> ") + tag + u' ')) {
                EXPECT_EQ(item, QStringLiteral("> %1 %2").arg(tag).arg(next++));
            }
        }
        EXPECT_EQ(next, kPerThread) << qPrintable(tag);
    }
    // The current row follows the newest line, so it ends on the last of the 900 rows, index 899.
    EXPECT_EQ(pane.List()->currentRow(), 3 * kPerThread - 1);
    // The log holds the same texts as the list, including the "> " prefix that the pane adds.
    EXPECT_EQ(pane.Log().Lines(), items);
}

// The list may hold 5001 rows. The 5002nd line drops the oldest 1000, leaving 5002 − 1000 = 4002
// rows, the first of which is the line "1000".
TEST(OutputWnd, FiveThousandOneThousandRuleInTheList)
{
    COutputWnd pane;
    for (int i = 0; i < 5000; ++i)
        pane.AppendLine(QString::number(i));
    pane.AppendLine(QStringLiteral("5001st"));
    EXPECT_EQ(pane.List()->count(), 5001);
    pane.AppendLine(QStringLiteral("5002nd"));
    ASSERT_EQ(pane.List()->count(), 4002);
    EXPECT_EQ(pane.List()->item(0)->text(), QStringLiteral("> 1000"));
    EXPECT_EQ(pane.List()->item(4001)->text(), QStringLiteral("> 5002nd"));
    EXPECT_EQ(pane.List()->currentRow(), 4001);
    // The log is trimmed in step with the list.
    EXPECT_EQ(pane.Log().Count(), 4002);
}

TEST(OutputWnd, ALongLineIsShownWholeAndTheListScrollsToItsEnd)
{
    COutputWnd pane;
    // The narrow window keeps the long line several viewport widths wide.
    pane.resize(300, 150);
    pane.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&pane));
    COutputList* list = pane.List();
    QScrollBar* bar = list->horizontalScrollBar();
    const QString longText = QStringLiteral("ERROR:") + QStringLiteral("/a/folder/of/a/dgus/project").repeated(20);
    const int longWidth = list->fontMetrics().horizontalAdvance(QStringLiteral("> ") + longText);
    // The scrolling checks below only mean something if the line is far wider than the view.
    ASSERT_GT(longWidth, 4 * list->viewport()->width());

    // Shorter lines after the long one leave it whole.
    pane.AppendLine(longText);
    for (int i = 0; i < 3; ++i)
        pane.AppendLine(QStringLiteral("short %1").arg(i));
    // Processing events lets the list lay out its rows before their rectangles are measured.
    QCoreApplication::processEvents();
    const QModelIndex first = list->model()->index(0, 0);
    EXPECT_EQ(list->textElideMode(), Qt::ElideNone);
    // A row rectangle at least as wide as the full text shows the line is neither elided nor
    // clipped to the viewport.
    EXPECT_GT(list->visualRect(first).width(), longWidth);
    EXPECT_EQ(list->currentRow(), 3);
    // Scrolling to the maximum must bring the long line's right end into view, which bounds the
    // scroll range by the widest row.
    bar->setValue(bar->maximum());
    const QRect scrolled = list->visualRect(first);
    EXPECT_LE(scrolled.right(), list->viewport()->width());
    EXPECT_LE(scrolled.left() + longWidth, list->viewport()->width()); // the line's end is in view

    // When the 5000-line rule drops the long line, the width follows the widest line left.
    for (int i = 0; i < 5000; ++i)
        pane.AppendLine(QStringLiteral("line %1").arg(i));
    QCoreApplication::processEvents();
    // 4 + 5000 = 5004 lines are written. On the 5002nd, 1000 rows are dropped, leaving 4002; the
    // last two lines make 4004.
    ASSERT_EQ(list->count(), 4004); // 5004 lines, the 1000 oldest dropped
    // With the long line gone, every row fits the viewport, so the horizontal range shrinks to 0.
    EXPECT_EQ(bar->maximum(), 0);
    EXPECT_LT(list->visualRect(first).width(), longWidth);

    // Clear forgets it too.
    pane.AppendLine(longText);
    // The long line is added and then cleared, so only "short" remains to set the width.
    pane.Clear();
    pane.AppendLine(QStringLiteral("short"));
    QCoreApplication::processEvents();
    EXPECT_EQ(bar->maximum(), 0);
}

TEST(OutputWnd, EmptyTextClearAndRelabel)
{
    // The language is filled before the pane is built, so the pane takes its English title at
    // construction.
    CMultilingual::FillAll(kLanguageEnglish);
    COutputWnd pane;
    EXPECT_EQ(pane.windowTitle(), QStringLiteral("Prompt Output"));
    // A null string still makes a row holding only the "> " prefix.
    pane.AppendLine(QString());
    EXPECT_EQ(Items(pane.List()), QStringList{QStringLiteral("> ")});
    pane.AppendLine(QStringLiteral("x"));
    pane.Clear();
    EXPECT_EQ(pane.List()->count(), 0);
    pane.AppendLine(QStringLiteral("after"));
    // After Clear, numbering of the current row starts again at 0.
    EXPECT_EQ(pane.List()->currentRow(), 0);

    CMultilingual::FillAll(kLanguageChinese);
    // Relabel only changes texts; it neither restores the cleared rows nor adds any.
    pane.Relabel();
    EXPECT_EQ(pane.List()->count(), 0);
    EXPECT_EQ(pane.windowTitle(), QStringLiteral("输出(提示)"));
}

TEST(OutputWnd, LinesWrittenAfterThePaneIsGoneAreDropped)
{
    {
        COutputWnd pane;
        // The worker writes while the pane still exists, but the line is only delivered when
        // events are processed, which here happens after the pane is destroyed.
        std::thread worker([] { WriteOutputLine(QStringLiteral("late")); });
        worker.join();
    } // the queued line dies with the pane
    QCoreApplication::processEvents();
    // Writing with no pane must neither crash nor touch freed memory; the test passes simply by
    // getting this far.
    WriteOutputLine(QStringLiteral("no pane"));
    SUCCEED();
}

TEST(OutputWnd, ClearFromTheContextMenu)
{
    CMultilingual::FillAll(kLanguageEnglish);
    COutputWnd pane;
    pane.show();
    pane.AppendLine(QStringLiteral("one"));
    pane.AppendLine(QStringLiteral("two"));
    QString shown;
    // The zero timer fires inside the menu's own event loop. It reads and triggers the first
    // action, then closes the menu so that sendEvent can return.
    QTimer::singleShot(0, [&] {
        if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            shown = menu->actions().value(0)->text();
            menu->actions().value(0)->trigger();
            menu->close();
        }
    });
    // sendEvent delivers synchronously, so the checks that follow see the result of the menu
    // choice.
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5), pane.List()->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(pane.List()->viewport(), &event);
    EXPECT_EQ(shown, QStringLiteral("Clear"));
    EXPECT_EQ(pane.List()->count(), 0);
    pane.AppendLine(QStringLiteral("next"));
    EXPECT_EQ(pane.List()->currentRow(), 0);
    // FillAll changes language state that outlives this pane, so it is switched to Chinese before
    // the test leaves.
    CMultilingual::FillAll(kLanguageChinese);
}
