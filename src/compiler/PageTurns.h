#pragma once
// The order of the pages compiled on several threads, for the work that must follow it (the
// generated icons): a page waits for its turn until every earlier page has finished.
#include <condition_variable>
#include <mutex>
#include <vector>

class PageTurns {
public:
    explicit PageTurns(int pageCount);

    // Returns once every page before `page` has finished (or the turns are opened).
    void WaitForTurn(int page);
    void Finish(int page);
    // Lets every waiting page go on, in no order: the walk stops early.
    void OpenAll();

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::vector<bool> m_finished;
    int m_firstUnfinished = 0;
    bool m_open = false;
};
