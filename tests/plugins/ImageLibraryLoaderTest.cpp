// The program's side of the library contract, with a stub library that replays a progress script.
#include "HalvexTestSupport.h"
#include "common/Multilingual.h"
#include "compiler/DownloadTexts.h"
#include "compiler/ImageLibrary.h"
#include "platform/Folders.h"
#include "platform/ImageLibraryContract.h"
#include "support/Files.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

using namespace halvex_test;

namespace {

// Each test gets English texts, a temporary output holding a QPNL folder, and an empty drive
// folder. TearDown clears the library folder and the stub's environment variables.
class ImageLibraryLoaderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_tmp.isValid());
        m_oldLanguage = CMultilingual::CurrentLanguage();
        CMultilingual::FillAll(kLanguageEnglish);
        m_output = m_tmp.filePath(QStringLiteral("Output"));
        m_drive = m_tmp.filePath(QStringLiteral("drive"));
        QDir().mkpath(m_output + QStringLiteral("/QPNL"));
        QDir().mkpath(m_drive);
    }
    void TearDown() override
    {
        Folders::SetLibraryFolder({});
        qunsetenv("QVL_STUB_SCRIPT");
        qunsetenv("QVL_STUB_DELAY_MS");
        CMultilingual::FillAll(m_oldLanguage);
    }
    // A folder of its own holding `file` as libhalvex.so, made the library folder.
    void UseLibrary(const QString& file, const QByteArray& content = {})
    {
        // Numbered folders lib0, lib1 and so on give each call a fresh folder, so a new library
        // never replaces a file an earlier call used.
        const QString folder = m_tmp.filePath(QStringLiteral("lib%1").arg(m_libraries++));
        QDir().mkpath(folder);
        const QString target = folder + QStringLiteral("/libhalvex.so");
        // With an empty file path, content itself is written as the library, for files that are no
        // library at all.
        if (file.isEmpty())
            WriteFile(target, content);
        else
            ASSERT_TRUE(QFile::copy(file, target));
        Folders::SetLibraryFolder(folder);
    }
    // The script and the delay per value reach the stub library through environment variables; the
    // delay defaults to 20 ms.
    void Script(const char* values, int delayMs = 20)
    {
        qputenv("QVL_STUB_SCRIPT", values);
        qputenv("QVL_STUB_DELAY_MS", QByteArray::number(delayMs));
    }

    QTemporaryDir m_tmp;
    QString m_output, m_drive;
    int m_libraries = 0;
    int m_oldLanguage = kLanguageChinese;
};

TEST_F(ImageLibraryLoaderTest, ProgressIsReadBackInOrderAsUnsigned)
{
    UseLibrary(QStringLiteral(QVL_HALVEX_STUB));
    // Each value stands long enough for the poll to see it on a loaded machine.
    Script("10,50,114,115,100", 150);
    ImageLibrary library;
    ASSERT_TRUE(library.StartCopy(m_output, m_drive, 1).isEmpty());
    std::vector<quint32> seen;
    QElapsedTimer timer;
    timer.start();
    // Polls without sleeping for up to 10 seconds. Each nonzero value that differs from the last
    // one seen is recorded, and polling stops once 100 is seen.
    while ((seen.empty() || seen.back() != 100) && timer.elapsed() < 10000) {
        const quint32 value = library.Progress();
        if (value != 0 && (seen.empty() || seen.back() != value))
            seen.push_back(value);
    }
    // 114 and 115 lie between ordinary progress and the final 100, and must arrive unchanged and
    // in order.
    EXPECT_EQ(seen, (std::vector<quint32>{10, 50, 114, 115, 100}));
    const ImageLibraryFailure detail = library.FailureDetail();
    EXPECT_EQ(detail.reason, ImageLibraryContract::kReadBackDiffers);
    EXPECT_EQ(detail.file, QStringLiteral("QPNL/stub.bin"));
    // After Unload the object reports no library loaded, and the same object can be started again.
    EXPECT_TRUE(library.Unload());
    EXPECT_FALSE(library.IsLoaded());

    // -1 comes back as 4294967295 (2^32 - 1), showing progress is read as an unsigned 32-bit
    // value.
    Script("-1");
    ASSERT_TRUE(library.StartImageFile(m_output, m_output + QStringLiteral("/a.img"), m_output + QStringLiteral("/a.chk"), 2).isEmpty());
    EXPECT_EQ(WaitForFinalCode([&] { return library.Progress(); }), 4294967295u);
}

TEST_F(ImageLibraryLoaderTest, UnloadWaitsForTheWorkerAndKeepsOneThatNeverEnds)
{
    UseLibrary(QStringLiteral(QVL_HALVEX_STUB));
    Script("10,100", 150);
    ImageLibrary library;
    ASSERT_TRUE(library.StartCopy(m_output, m_drive, 2).isEmpty());
    QElapsedTimer timer;
    timer.start();
    // At 150 ms per value, "10,100" takes about 300 ms, so Unload returning after at least 250 ms
    // shows it waited for the final code.
    EXPECT_TRUE(library.Unload());
    EXPECT_GE(timer.elapsed(), 250) << "Unload returned before the final code";

    // "10,20" never reaches a final code, so Unload(100) gives up after its wait and returns
    // false. The object still counts as unloaded afterwards.
    Script("10,20", 5);
    ImageLibrary endless;
    ASSERT_TRUE(endless.StartCopy(m_output, m_drive, 2).isEmpty());
    QThread::msleep(50);
    EXPECT_FALSE(endless.Unload(100));
    EXPECT_FALSE(endless.IsLoaded());
    QThread::msleep(50); // the worker goes on writing into integers that are still alive
}

TEST_F(ImageLibraryLoaderTest, PathsTooLongForTheirBuffersAreRefusedBeforeAnyCall)
{
    UseLibrary(QStringLiteral(QVL_HALVEX_STUB));
    Script("100");
    ImageLibrary library;
    const QString root = QStringLiteral("/tmp/");
    // "/tmp/" is 5 bytes, so fits255 is 255 bytes and long256 is 256. fits255 doesn't exist, so
    // its start is refused too, just not as too long.
    const QString fits255 = root + QString(255 - root.size(), u'a');
    const QString long256 = fits255 + u'a';
    // Only the message text before its first '%' is compared, so the check holds whatever path is
    // filled in.
    const QString tooLong = ui().strCheckImageLibraryPathTooLong.section(u'%', 0, 0);
    EXPECT_TRUE(library.StartCopy(long256, m_drive, 2).startsWith(tooLong));
    EXPECT_FALSE(library.StartCopy(fits255, m_drive, 2).startsWith(tooLong)) << "255 bytes fit";
    // Two bytes per character in UTF-8: 128 of them no longer fit 255 bytes.
    EXPECT_TRUE(library.StartCopy(root + QString(126, QChar(0x00FC)), m_drive, 2).startsWith(tooLong));
    // A 512-character path is refused both as the image path and as the check file path.
    const QString long512 = root + QString(512 - root.size(), u'b');
    EXPECT_TRUE(library.StartImageFile(m_output, long512, m_output + QStringLiteral("/c"), 2).startsWith(tooLong));
    EXPECT_TRUE(library.StartImageFile(m_output, m_output + QStringLiteral("/i"), long512, 2).startsWith(tooLong));
    EXPECT_FALSE(library.IsLoaded()) << "nothing was loaded or called";
}

TEST_F(ImageLibraryLoaderTest, MissingOrUnloadableLibrariesStartNothing)
{
    const QString empty = m_tmp.filePath(QStringLiteral("empty"));
    QDir().mkpath(empty);
    Folders::SetLibraryFolder(empty);
    // The library path is the library folder plus libhalvex.so.
    EXPECT_EQ(GetImageLibraryPath(), empty + QStringLiteral("/libhalvex.so"));
    ImageLibrary library;
    const QString missing = library.StartCopy(m_output, m_drive, 2);
    // The missing-library message carries the full path. The file name must match the contract and
    // appear in both languages' dialog text.
    EXPECT_EQ(missing, uiFormat(ui().strCheckImageLibraryMissing, qUtf8Printable(GetImageLibraryPath())));
    EXPECT_TRUE(missing.contains(QLatin1String(ImageLibrary::kFileName)));
    for (int language : {kLanguageEnglish, kLanguageChinese})
        EXPECT_TRUE(CMultilingual::Table(language).strDlgErrorLibhalvexSoIsMissing.contains(QLatin1String(ImageLibrary::kFileName)));
    EXPECT_EQ(QLatin1String(ImageLibrary::kFileName), QLatin1String(ImageLibraryContract::kLibraryFileName));

    // Plain text where the library should be is reported as not loadable.
    UseLibrary({}, "this is no library");
    const QString notLibrary = library.StartImageFile(m_output, m_output + QStringLiteral("/i"), m_output + QStringLiteral("/c"), 2);
    EXPECT_EQ(notLibrary, uiFormat(ui().strCheckImageLibraryNotLoadable, qUtf8Printable(GetImageLibraryPath())));
    EXPECT_FALSE(library.IsLoaded());

    // A stub without the failure-detail entry point is also refused as not loadable, and Progress
    // reads 0 because nothing runs.
    UseLibrary(QStringLiteral(QVL_HALVEX_STUB_WITHOUT_DETAIL));
    Script("100");
    EXPECT_EQ(library.StartCopy(m_output, m_drive, 2), uiFormat(ui().strCheckImageLibraryNotLoadable, qUtf8Printable(GetImageLibraryPath())));
    EXPECT_FALSE(library.IsLoaded());
    EXPECT_EQ(library.Progress(), 0u);

    // A drive root or output folder that is no folder is refused before loading.
    UseLibrary(QStringLiteral(QVL_HALVEX_STUB));
    EXPECT_FALSE(library.StartCopy(m_output, m_tmp.filePath(QStringLiteral("nodrive")), 2).isEmpty());
    EXPECT_FALSE(library.StartCopy(m_tmp.filePath(QStringLiteral("nooutput")), m_drive, 2).isEmpty());
    EXPECT_FALSE(library.IsLoaded());
}

TEST(DownloadTexts, FinalCodesGiveTheirLinesInBothLanguages)
{
    const int old = CMultilingual::CurrentLanguage();
    for (int language : {kLanguageEnglish, kLanguageChinese}) {
        CMultilingual::FillAll(language);
        const UiTexts& t = ui();
        // In the download table, 111 shares 222's text and 778 shares 777's, while 100 and unknown
        // codes such as 150 and 4294967295 give no line.
        const std::vector<std::pair<quint32, QString>> download{{100, {}}, {111, t.strOutCode222QPNLDirectoryInvalid},
            {222, t.strOutCode222QPNLDirectoryInvalid}, {333, t.strOutCode333FormatBinIsMissing},
            {444, t.strOutCode444FormatBinIsCorrupted}, {555, t.strOutCode555ThreadStateIs0}, {666, t.strOutCode666CopyFailed},
            {777, t.strOutCode777NoValidDestinationDriveVistraModuleFound},
            {778, t.strOutCode777NoValidDestinationDriveVistraModuleFound}, {150, {}}, {4294967295u, {}}};
        for (const auto& [code, text] : download)
            EXPECT_EQ(GetDownloadResultText(code), text) << code;
        // The image table differs: 100 gives the done line, and 111 and 778 give none.
        const std::vector<std::pair<quint32, QString>> image{{100, t.strOutOutputProjectImageFileDone},
            {111, {}}, {222, t.strOutCode222QPNLDirectoryInvalid}, {333, t.strOutCode333FormatBinIsMissing},
            {444, t.strOutCode444FormatBinIsCorrupted}, {555, t.strOutCode555ThreadStateIs0}, {666, t.strOutCode666CopyFailed},
            {777, t.strOutCode777NoValidDestinationDriveVistraModuleFound}, {778, {}}, {150, {}}, {99, {}}, {4294967295u, {}}};
        for (const auto& [code, text] : image)
            EXPECT_EQ(ImageCreationLine(code), text) << code;
        EXPECT_EQ(ImageCreationLine(444).isEmpty(), false);
    }
    CMultilingual::FillAll(kLanguageEnglish);
    // The exact English lines pin the "ERROR:" and "SUCCESS:" prefixes and the bracketed code.
    EXPECT_EQ(ImageCreationLine(444), QStringLiteral("ERROR:(Code 444)format.bin is corrupted"));
    EXPECT_EQ(ImageCreationLine(100), QStringLiteral("SUCCESS:Output project image file done"));
    EXPECT_EQ(FailureDetailLine({ImageLibraryContract::kNoRoom, 28, QStringLiteral("QPNL/Pages.bin")}),
        QStringLiteral("ERROR:No room left for QPNL/Pages.bin"));
    // The write error line ends with text not fixed here, so only its start with the file name is
    // compared.
    EXPECT_TRUE(FailureDetailLine({ImageLibraryContract::kWriteError, 5, QStringLiteral("Font/f0001.bin")}).startsWith(
        QStringLiteral("ERROR:Can not write Font/f0001.bin: ")));
    // An empty failure detail gives no line.
    EXPECT_TRUE(FailureDetailLine({}).isEmpty());
    CMultilingual::FillAll(kLanguageChinese);
    EXPECT_EQ(ImageCreationLine(100), QStringLiteral("输出工程镜像文件完成"));
    EXPECT_EQ(FailureDetailLine({ImageLibraryContract::kBadName, 0, QStringLiteral("QPNL/a?")}), QStringLiteral("错误:FAT驱动器无法保存文件名 QPNL/a?"));
    // Restores the language the test found.
    CMultilingual::FillAll(old);
}

} // namespace
