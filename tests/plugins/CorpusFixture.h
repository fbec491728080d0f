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
#include <thread>
#include <vector>

#include "dgus/ExtractionRun.h"

inline const QString kMarlin = QStringLiteral("marlin-dgus-480x272");
inline const QString kKlipper = QStringLiteral("t5l-klipper-480x272");

// The folder of a sample project; fails the test, naming the path, when the corpus is missing.
inline QString CorpusProject(const QString& name)
{
    const QString path = QDir(QStringLiteral(QVL_DGUS_CORPUS_DIR)).filePath(name);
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
