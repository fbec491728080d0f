/*
 * Records which pages have finished and the lowest page that has not; a waiter for page p is
 * released when that index reaches p, or when OpenAll is called.
 */
#include "compiler/PageTurns.h"

PageTurns::PageTurns(int pageCount)
    : m_finished(std::size_t(pageCount > 0 ? pageCount : 0), false)
{
}

void PageTurns::WaitForTurn(int page)
{
    std::unique_lock lock(m_mutex);
    // Example: with pages 0 and 2 finished, m_firstUnfinished is 1, so page 1 goes on while page 2
    // waits. A page at or beyond the count can only leave through OpenAll.
    m_changed.wait(lock, [&] { return m_open || m_firstUnfinished >= page; });
}

void PageTurns::Finish(int page)
{
    {
        std::lock_guard lock(m_mutex);
        // Out-of-range pages change nothing and wake no one.
        if (page < 0 || std::size_t(page) >= m_finished.size())
            return;
        m_finished[std::size_t(page)] = true;
        // Skips a run of finished pages: if pages 0 and 2 are done and page 1 now finishes, the
        // index moves from 1 to 3.
        while (std::size_t(m_firstUnfinished) < m_finished.size() && m_finished[std::size_t(m_firstUnfinished)])
            ++m_firstUnfinished;
    }
    m_changed.notify_all();
}

void PageTurns::OpenAll()
{
    {
        std::lock_guard lock(m_mutex);
        m_open = true;
    }
    m_changed.notify_all();
}
