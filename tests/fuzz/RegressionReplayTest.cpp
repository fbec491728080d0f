// Every input that once made a loader fail is kept under tests/fuzz/regressions/<loader>/ and
// replayed here through the same loader checks the fuzz targets run.
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>

#include "fuzz/loaders/Loaders.h"
#include "support/Files.h"

TEST(RegressionReplay, EveryKeptInputHoldsItsLoadersInvariants)
{
    const QDir regressions(QStringLiteral(QVL_FUZZ_REGRESSIONS_DIR));
    ASSERT_TRUE(regressions.exists());
    int replayed = 0;
    for (const QFileInfo& folder : regressions.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
        const FuzzLoaders::Loader* loader = FuzzLoaders::Find(folder.fileName().toUtf8());
        EXPECT_TRUE(loader) << "no loader for the folder " << folder.fileName().toStdString();
        if (!loader)
            continue;
        for (const QFileInfo& file : QDir(folder.filePath()).entryInfoList(QDir::Files, QDir::Name)) {
            SCOPED_TRACE(folder.fileName().toStdString() + "/" + file.fileName().toStdString());
            const QByteArray input = ReadFile(file.filePath());
            try {
                loader->run(input);
            } catch (const FuzzLoaders::LoaderFault& fault) {
                ADD_FAILURE() << fault.what();
            }
            ++replayed;
        }
    }
    EXPECT_GT(replayed, 0);
}

// What the project's own writers make, the fuzzers' seeds, holds every loader's invariants.
TEST(RegressionReplay, SeedsHoldTheirLoadersInvariants)
{
    for (const FuzzLoaders::Loader& loader : FuzzLoaders::All()) {
        int n = 0;
        for (const QByteArray& seed : loader.seeds()) {
            SCOPED_TRACE(std::string(loader.name) + " seed " + std::to_string(n++));
            EXPECT_FALSE(seed.isEmpty());
            try {
                loader.run(seed);
            } catch (const FuzzLoaders::LoaderFault& fault) {
                ADD_FAILURE() << fault.what();
            }
        }
    }
}
