#pragma once
// Build work spread over several threads with the output of one: the tasks are numbered before
// they start, each writes only what it alone owns, and their output lines are written in task
// order, each task's as soon as it and every task before it have finished.
#include <functional>
#include <vector>

#include <QStringList>

struct TaskOutcome {
    QStringList lines; // output lines, in the order the task made them
    int failures = 0;
    // What the task leaves to the calling thread, run there in task order after its lines.
    std::function<void()> deliver;
};

using BuildTask = std::function<TaskOutcome()>;

// One worker per core.
int DefaultWorkerCount();

// Runs the tasks on `workers` threads (1 or less: one after the other on the calling thread) and
// writes their lines through WriteOutputLine and runs their deliver parts in task order. Returns
// the sum of their failures. An exception from a task stops the tasks not yet started and is
// rethrown here, after the lines of the tasks before it, once every running task has ended.
int RunTasksInOrder(const std::vector<BuildTask>& tasks, int workers);
