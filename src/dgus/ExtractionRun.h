#pragma once
// The program side of the DGUS extraction library: finds and loads "libvorcast.so", starts it on
// a DGUS project folder and a work folder, polls its two integers and unloads it once it has
// stored its final code. The integers live in a heap block this object owns, so that they
// outlive a dialog that closes during a run.
#include <QString>

#include <chrono>
#include <memory>

class QLibrary;

inline constexpr char kExtractionLibraryFileName[] = "libvorcast.so";

// Folders::LibraryFolder() + "libvorcast.so" when that file exists, else empty.
QString GetExtractionLibraryPath();

class ExtractionRun {
public:
    enum class StartResult { Started, NoLibrary, NotLoadable, NoEntry, Busy };
    enum class State { Idle, Running, Succeeded, Failed };
    struct Status {
        int progress = 0; // for the progress bar, 0 to 100
        State state = State::Idle;
        int code = 0;     // the progress integer as last read
    };

    // An empty path means GetExtractionLibraryPath() at each start.
    explicit ExtractionRun(QString libraryPath = QString());
    ~ExtractionRun();
    ExtractionRun(const ExtractionRun&) = delete;
    ExtractionRun& operator=(const ExtractionRun&) = delete;

    StartResult Start(const QString& sourceFolder, const QString& workFolder);
    // Reads the progress; at the first value of 100 or more (compared without sign) the run
    // ends, Succeeded for 100 and Failed for any other, and the library is unloaded.
    Status Poll();
    // Asks the worker to stop (running := 0), waits up to `wait` for its final code and unloads.
    // When the wait runs out the library stays loaded and the integers stay allocated (the
    // worker may still write them); false then.
    bool Stop(std::chrono::milliseconds wait = std::chrono::milliseconds(5000));

    bool IsActive() const { return m_active; }

private:
    struct Shared;
    void Unload();

    QString m_libraryPath;
    std::unique_ptr<QLibrary> m_library;
    Shared* m_shared = nullptr;
    bool m_active = false;
    Status m_last;
};
