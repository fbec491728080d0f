// Starting, polling and stopping the extraction library, with a stand-in library whose
// behaviour the DGUS folder text chooses.
#include "dgus/ExtractionRun.h"

#include <dlfcn.h>

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <thread>

#include "platform/Folders.h"
#include "support/Files.h"

namespace {

// The stub library's path is fixed when the tests are built.
const QString kStub = QStringLiteral(QVL_EXTRACTION_STUB_PATH);

bool IsLoaded(const QString& path)
{
    // RTLD_NOLOAD returns a handle only if the library is already mapped and never loads it. The
    // dlclose drops the reference that call added, so the check leaves the load count unchanged.
    void* handle = dlopen(path.toUtf8().constData(), RTLD_NOW | RTLD_NOLOAD);
    if (handle)
        dlclose(handle);
    return handle != nullptr;
}

int StubCallCount()
{
    // Returns -1 when the stub is not loaded or lacks the Stub_CallCount export; otherwise it
    // returns how many times the stub was called.
    void* handle = dlopen(kStub.toUtf8().constData(), RTLD_NOW | RTLD_NOLOAD);
    if (!handle)
        return -1;
    const auto count = reinterpret_cast<int (*)()>(dlsym(handle, "Stub_CallCount"));
    const int calls = count ? count() : -1;
    dlclose(handle);
    return calls;
}

ExtractionRun::Status PollUntilDone(ExtractionRun& run)
{
    ExtractionRun::Status status;
    // Polls up to 2000 times with 2 ms sleeps until the state leaves Running. While running,
    // progress must stay within 1 to 99, because the final-code cases expect exactly 100 once the
    // run ends.
    for (int i = 0; i < 2000; ++i) {
        status = run.Poll();
        if (status.state != ExtractionRun::State::Running)
            break;
        EXPECT_GE(status.progress, 1);
        EXPECT_LE(status.progress, 99);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return status;
}

} // namespace

TEST(ExtractionRun, FinalCodesEndTheRunAndUnload)
{
    struct Case {
        const char* source;
        ExtractionRun::State state;
    };
    // The source text chooses the stub's final code. Only 100 ends in Succeeded; 150 and the
    // negative code fail just like 444, 555 and 777.
    const Case cases[] = {{"code:100", ExtractionRun::State::Succeeded}, {"code:444", ExtractionRun::State::Failed},
        {"code:555", ExtractionRun::State::Failed}, {"code:777", ExtractionRun::State::Failed},
        {"code:150", ExtractionRun::State::Failed}, {"code:-5", ExtractionRun::State::Failed}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source);
        ExtractionRun run(kStub);
        ASSERT_EQ(run.Start(QString::fromLatin1(c.source), QStringLiteral("/tmp/none")), ExtractionRun::StartResult::Started);
        const ExtractionRun::Status status = PollUntilDone(run);
        EXPECT_EQ(status.state, c.state);
        EXPECT_EQ(status.progress, 100);
        // Once a final code arrives, the run is no longer active and the library is unloaded.
        EXPECT_FALSE(run.IsActive());
        EXPECT_FALSE(IsLoaded(kStub));
    }
}

TEST(ExtractionRun, ProgressAndASecondStart)
{
    ExtractionRun run(kStub);
    ASSERT_EQ(run.Start(QStringLiteral("wait"), QStringLiteral("/tmp/none")), ExtractionRun::StartResult::Started);
    ExtractionRun::Status status;
    // Stops once progress reads 50, or after 1000 polls.
    for (int i = 0; i < 1000 && status.progress != 50; ++i) {
        status = run.Poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(status.progress, 50);
    EXPECT_EQ(status.state, ExtractionRun::State::Running);
    // A second Start while the first is running returns Busy and does not call into the stub
    // again, as the call count of 1 confirms.
    EXPECT_EQ(run.Start(QStringLiteral("wait"), QStringLiteral("/tmp/none")), ExtractionRun::StartResult::Busy);
    EXPECT_EQ(StubCallCount(), 1);

    // Stop: running becomes 0, the stub ends with 777 and the library goes.
    EXPECT_TRUE(run.Stop(std::chrono::milliseconds(5000)));
    EXPECT_EQ(run.Poll().code, 777);
    EXPECT_EQ(run.Poll().state, ExtractionRun::State::Failed);
    EXPECT_FALSE(IsLoaded(kStub));
}

TEST(ExtractionRun, LibrariesThatCannotRun)
{
    QTemporaryDir dir;
    // The start results tell apart a missing file, a file that dlopen rejects, and a loadable
    // library that lacks the entry export.
    EXPECT_EQ(ExtractionRun(dir.filePath(QStringLiteral("missing.so"))).Start(dir.path(), dir.path()),
              ExtractionRun::StartResult::NoLibrary);
    const QString junk = dir.filePath(QStringLiteral("junk.so"));
    WriteFile(junk, QByteArray("not a library"));
    EXPECT_EQ(ExtractionRun(junk).Start(dir.path(), dir.path()), ExtractionRun::StartResult::NotLoadable);
    // A real shared library without the export.
    void* libc = dlopen("libm.so.6", RTLD_NOW);
    ASSERT_NE(libc, nullptr);
    Dl_info info{};
    // dladdr on cos yields the real file path of the loaded libm, so the test does not depend on
    // where that library sits on disk.
    ASSERT_NE(dladdr(dlsym(libc, "cos"), &info), 0);
    EXPECT_EQ(ExtractionRun(QString::fromUtf8(info.dli_fname)).Start(dir.path(), dir.path()), ExtractionRun::StartResult::NoEntry);
    dlclose(libc);

    // Without an installed library the path is empty.
    Folders::SetLibraryFolder(dir.path());
    // The path stays empty until libvorcast.so exists in the library folder. Any content counts,
    // as the one-byte file shows. The empty QString set afterwards resets the folder for later
    // tests.
    EXPECT_TRUE(GetExtractionLibraryPath().isEmpty());
    WriteFile(dir.filePath(QStringLiteral("libvorcast.so")), QByteArray("x"));
    EXPECT_EQ(GetExtractionLibraryPath(), dir.path() + QStringLiteral("/libvorcast.so"));
    Folders::SetLibraryFolder(QString());
}

TEST(ExtractionRun, AWorkerThatIgnoresStopKeepsItsLibrary)
{
    // Destroying a run mid-way waits for the worker's final code, then unloads.
    {
        ExtractionRun run(kStub);
        ASSERT_EQ(run.Start(QStringLiteral("ignore"), QStringLiteral("/tmp/none")), ExtractionRun::StartResult::Started);
    }
    EXPECT_FALSE(IsLoaded(kStub));
    // A stop that gives up keeps the library and the integers for the worker.
    ExtractionRun run(kStub);
    ASSERT_EQ(run.Start(QStringLiteral("ignore"), QStringLiteral("/tmp/none")), ExtractionRun::StartResult::Started);
    // A 50 ms stop gives up against the ignoring worker and returns false, yet the run reports
    // inactive. The library remains loaded after the wait, so the worker can still finish.
    EXPECT_FALSE(run.Stop(std::chrono::milliseconds(50)));
    EXPECT_FALSE(run.IsActive());
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_TRUE(IsLoaded(kStub));
}
