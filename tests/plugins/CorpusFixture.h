#pragma once
// The real DGUS sample projects, read in place (never written), and running the built
// extraction library through its C call.
#include <QByteArray>
#include <QDir>
#include <QFileInfo>
#include <QString>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "dgus/ExtractionRun.h"

inline const QString kMarlin = QStringLiteral("marlin-dgus-480x272");
inline const QString kKlipper = QStringLiteral("t5l-klipper-480x272");

// The folder of the sample projects: QVL_DGUS_CORPUS_DIR from the environment, else the one the
// build was configured with (beside the checkout). They are not part of the repository.
inline QString CorpusFolder()
{
    const QString fromEnvironment = qEnvironmentVariable("QVL_DGUS_CORPUS_DIR");
    return fromEnvironment.isEmpty() ? QStringLiteral(QVL_DGUS_CORPUS_DIR) : fromEnvironment;
}

inline bool CorpusPresent()
{
    return QFileInfo(QDir(CorpusFolder()).filePath(kMarlin)).isDir()
        && QFileInfo(QDir(CorpusFolder()).filePath(kKlipper)).isDir();
}

inline std::string CorpusMissingMessage()
{
    return "the DGUS sample projects are not in " + CorpusFolder().toStdString()
        + "; to run this test, set QVL_DGUS_CORPUS_DIR to the folder that holds "
        + kMarlin.toStdString() + " and " + kKlipper.toStdString()
        + " (in the environment, or as a CMake cache entry)";
}

// The first statement of a test that reads the sample projects: skips it, saying why, when
// they are missing.
#define QVL_SKIP_WITHOUT_CORPUS()                                                                  \
    do {                                                                                           \
        if (!CorpusPresent())                                                                      \
            GTEST_SKIP() << CorpusMissingMessage();                                                \
    } while (0)

// The folder of a sample project; fails the test, naming the path, when it is missing.
inline QString CorpusProject(const QString& name)
{
    const QString path = QDir(CorpusFolder()).filePath(name);
    EXPECT_TRUE(QFileInfo(path).isDir()) << "the DGUS corpus is missing: " << path.toStdString();
    return path;
}

inline QString CorpusFile(const QString& project, const QString& dwinSetFile)
{
    return CorpusProject(project) + QStringLiteral("/DWIN_SET/") + dwinSetFile;
}

inline QByteArray CorpusBytes(const QString& project, const QString& dwinSetFile)
{
    QFile file(CorpusFile(project, dwinSetFile));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << dwinSetFile.toStdString();
    return file.readAll();
}

inline QString BuiltLibrary()
{
    return QStringLiteral(QVL_BUILD_LIB_DIR "/libvorcast.so");
}

struct LibraryRun {
    int code = 0;
    std::vector<int> progress; // every distinct value seen before the final code
};

// Runs the built library through the program side and waits for its final code.
inline LibraryRun RunLibrary(const QString& dgusFolder, const QString& workFolder)
{
    LibraryRun result;
    ExtractionRun run(BuiltLibrary());
    EXPECT_EQ(run.Start(dgusFolder, workFolder), ExtractionRun::StartResult::Started);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    while (std::chrono::steady_clock::now() < deadline) {
        const ExtractionRun::Status status = run.Poll();
        if (status.state != ExtractionRun::State::Running) {
            result.code = status.code;
            return result;
        }
        if (result.progress.empty() || result.progress.back() != status.code)
            result.progress.push_back(status.code);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ADD_FAILURE() << "the extraction did not end";
    return result;
}
