#pragma once
// Output lines ("SUCCESS:...", "WARNING:...", "ERROR:...") from any thread. Core code calls
// WriteOutputLine; the main window installs the sink that shows the lines in its output pane, and
// tests install an OutputCapture.
#include <mutex>

#include <QStringList>

class IOutputSink {
public:
    virtual ~IOutputSink() = default;
    // Called on the writer's thread; must be safe to call from several threads at once and must
    // not write output lines itself.
    virtual void AppendLine(const QString& text) = 0;
};

// Sends one line to the calling thread's redirect when it has one, else to the installed sink
// (none installed: the line is dropped).
void WriteOutputLine(const QString& text);
// Installs `sink` (null: none) and returns the one it replaces. Waits for writes in progress.
IOutputSink* SetOutputSink(IOutputSink* sink);

// For its lifetime, takes every line written on the thread that made it, in place of the sink:
// work done off the build thread keeps its lines this way and hands them on in order. The
// innermost redirect of a thread takes the lines.
class ThreadOutputRedirect {
public:
    explicit ThreadOutputRedirect(IOutputSink& target);
    ~ThreadOutputRedirect();
    ThreadOutputRedirect(const ThreadOutputRedirect&) = delete;
    ThreadOutputRedirect& operator=(const ThreadOutputRedirect&) = delete;

private:
    IOutputSink* previous_;
};

// The line a build step writes for a file or an animation it compiled: the name, then "   OK".
QString CompiledLine(const QString& name);
// The ERROR line of a picture, frame, font or file an import could not write: its name and why.
QString NotImportedLine(const QString& name, const QString& reason);

// The output pane's lines: each line is "> " + text; an append that finds more than 5000 lines
// first drops the 1000 oldest. Safe to use from several threads.
class OutputLog {
public:
    static constexpr int kMaxLines = 5000;
    static constexpr int kDropLines = 1000;

    // Appends "> " + text and returns the index of the new line, which becomes the selected one.
    int AppendLine(const QString& text);
    void Clear();
    QStringList Lines() const;
    int Count() const;
    // The index of the newest line, -1 when empty.
    int SelectedIndex() const;

private:
    mutable std::mutex mutex_;
    QStringList lines_;
};

// Installs itself as the sink for its lifetime and keeps every line written meanwhile.
class OutputCapture : public IOutputSink {
public:
    OutputCapture();
    ~OutputCapture() override;
    OutputCapture(const OutputCapture&) = delete;
    OutputCapture& operator=(const OutputCapture&) = delete;

    void AppendLine(const QString& text) override;
    // The texts as written (without the "> " marker).
    QStringList Texts() const;

private:
    IOutputSink* previous_ = nullptr;
    mutable std::mutex mutex_;
    QStringList texts_;
};
