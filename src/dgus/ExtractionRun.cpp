/*
 * Drives the DGUS extraction library from the program side. Start loads the library and resolves
 * its start entry. It hands that entry the two folder paths and the addresses of two ints in a
 * heap Shared block. Poll reads the progress int until it holds a final code, then unloads. Stop
 * sets running to 0 and waits for a final code. If none comes in time, the library and block move
 * to a process-wide list and are never freed, and m_shared becomes null so the destructor's delete
 * does nothing.
 */
#include "dgus/ExtractionRun.h"

#include <QFile>
#include <QFileInfo>
#include <QLibrary>

#include <atomic>
#include <thread>
#include <utility>
#include <vector>

#include "platform/ExtractionLibraryContract.h"
#include "platform/Folders.h"

// The library writes these plain ints through raw pointers. The program side reads and writes them
// only through std::atomic_ref, and alignas meets the alignment that atomic_ref requires.
struct ExtractionRun::Shared {
    alignas(std::atomic_ref<int>::required_alignment) int running = 0;
    alignas(std::atomic_ref<int>::required_alignment) int progress = 0;

    std::atomic_ref<int> Running() { return std::atomic_ref<int>(running); }
    std::atomic_ref<int> Progress() { return std::atomic_ref<int>(progress); }
};

namespace {

// Libraries and integer blocks given up while a worker may still use them. Kept reachable for
// the life of the process: never unloaded, never freed.
std::vector<std::pair<QLibrary*, void*>>& Abandoned()
{
    // The list is allocated on the heap and never deleted, so it is not destroyed at process exit
    // while an abandoned worker may still be running.
    static auto* abandoned = new std::vector<std::pair<QLibrary*, void*>>;
    return *abandoned;
}

bool IsFinalCode(int value)
{
    // The comparison is unsigned, so a negative code counts as final: -1 becomes a huge unsigned
    // value, while 0 to 99 stay in progress.
    return unsigned(value) >= unsigned(kExtractionSucceeded);
}

} // namespace

QString GetExtractionLibraryPath()
{
    const QString path = Folders::LibraryFolder() + QString::fromLatin1(kExtractionLibraryFileName);
    return QFileInfo(path).isFile() ? path : QString();
}

ExtractionRun::ExtractionRun(QString libraryPath) : m_libraryPath(std::move(libraryPath)) {}

ExtractionRun::~ExtractionRun()
{
    Stop();
    delete m_shared;
}

ExtractionRun::StartResult ExtractionRun::Start(const QString& sourceFolder, const QString& workFolder)
{
    if (m_active)
        return StartResult::Busy;
    // An empty stored path is looked up again at each start, so a library installed later is
    // found.
    const QString path = m_libraryPath.isEmpty() ? GetExtractionLibraryPath() : m_libraryPath;
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return StartResult::NoLibrary;
    auto library = std::make_unique<QLibrary>(QFileInfo(path).absoluteFilePath());
    if (!library->load())
        return StartResult::NotLoadable;
    const auto start = reinterpret_cast<StartDwinExtractionFn>(library->resolve(kStartDwinExtractionName));
    if (!start) {
        // A library without the entry is unloaded here and freed with its unique_ptr, so no state
        // changes.
        library->unload();
        return StartResult::NoEntry;
    }
    // This replaces the block of a run that ended normally. After an abandon, m_shared is already
    // null.
    delete m_shared;
    m_shared = new Shared;
    // Both ints are set to 1 before the worker starts, so a Poll that runs before the first write
    // sees a run in progress, not a final code.
    m_shared->Running().store(1);
    m_shared->Progress().store(1);
    m_library = std::move(library);
    m_active = true;
    m_last = Status{1, State::Running, 1};
    // The encoded byte arrays live until Start returns, which covers the call to start.
    const QByteArray source = QFile::encodeName(sourceFolder);
    const QByteArray work = QFile::encodeName(WithSlash(workFolder));
    start(source.constData(), work.constData(), &m_shared->running, &m_shared->progress);
    return StartResult::Started;
}

ExtractionRun::Status ExtractionRun::Poll()
{
    if (!m_active)
        return m_last;
    const int value = m_shared->Progress().load();
    m_last.code = value;
    if (!IsFinalCode(value)) {
        m_last.progress = std::clamp(value, 0, 100);
        m_last.state = State::Running;
        return m_last;
    }
    // Running is cleared before the unload, so the worker is told to stop even after it has
    // reported its end.
    m_shared->Running().store(0);
    Unload();
    m_last.progress = 100;
    // Only kExtractionSucceeded means success; any other final code, for example -1, gives Failed.
    m_last.state = value == kExtractionSucceeded ? State::Succeeded : State::Failed;
    return m_last;
}

bool ExtractionRun::Stop(std::chrono::milliseconds wait)
{
    if (!m_active)
        return true;
    m_shared->Running().store(0);
    const auto deadline = std::chrono::steady_clock::now() + wait;
    for (;;) {
        // The progress int is checked every 5 ms. On a final code, Poll unloads the library and
        // sets the final state.
        if (IsFinalCode(m_shared->Progress().load())) {
            Poll();
            return true;
        }
        if (std::chrono::steady_clock::now() >= deadline)
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // The worker may still write the integers and run code of the library: keep both.
    Abandoned().emplace_back(m_library.release(), m_shared);
    m_shared = nullptr;
    m_active = false;
    // m_last.code keeps the last value read, and progress keeps its last value too.
    m_last.state = State::Failed;
    return false;
}

void ExtractionRun::Unload()
{
    if (m_library)
        m_library->unload();
    // m_shared is not freed here. It stays until the next Start or the destructor, while Poll
    // keeps returning m_last.
    m_library.reset();
    m_active = false;
}
