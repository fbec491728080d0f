// The disk image after a build, over the stub library (its progress script replayed) or the
// fake one, with the ticks of its two timers called directly.
#include "DownloadFakes.h"
#include "HalvexTestSupport.h"

#include "common/Multilingual.h"
#include "common/OutputLog.h"
#include "compiler/ImageCreationJob.h"
#include "platform/Folders.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include <functional>

namespace {

// busy starts true, as if a build still holds it. BeginImageCreation refuses while imageRunning is
// already set, so of two starts only the first gets the flag. Timers are only flags, and
// pollStarts counts how often polling began.
class RecordingImageFrame : public ImageCreationFrame {
public:
    bool busy = true;
    bool imageRunning = false;
    bool polling = false, finishing = false;
    int pollStarts = 0;
    QStringList errors;

    bool IsBusy() const override { return busy; }
    void ReleaseBusy() override { busy = false; }
    bool BeginImageCreation() override
    {
        if (imageRunning)
            return false;
        imageRunning = true;
        return true;
    }
    void EndImageCreation() override { imageRunning = false; }
    bool IsImageRunning() const override { return imageRunning; }
    void StartPollTimer() override
    {
        polling = true;
        ++pollStarts;
    }
    void StopPollTimer() override { polling = false; }
    void StartFinishTimer() override { finishing = true; }
    void StopFinishTimer() override { finishing = false; }
    void ShowError(const QString& text) override { errors << text; }
};

// The output path must end in a slash, because the folder paths are built by plain concatenation.
// ImageFolder creates IMG on every call, and DeleteImageFolder counts its calls and removes IMG
// with its contents.
class TempImageFolders : public ImageCreationFolders {
public:
    QString output;
    qint64 size = 1000;
    int deletes = 0;
    QString OutputFolder() const override { return output; }
    QString ImageFolder() override
    {
        QDir().mkpath(output + QStringLiteral("IMG"));
        return output + QStringLiteral("IMG/");
    }
    void DeleteImageFolder() override
    {
        ++deletes;
        QDir(output + QStringLiteral("IMG")).removeRecursively();
    }
    qint64 OutputSize() override { return size; }
    int ImageSizeCode() const override { return 2; }
};

class ImageCreationJobTest : public ::testing::Test {
protected:
    // The default library is the stub whose build path QVL_HALVEX_STUB gives, copied into a new
    // library folder.
    void SetUp() override
    {
        ASSERT_TRUE(m_tmp.isValid());
        CMultilingual::FillAll(kLanguageEnglish);
        folders.output = m_tmp.filePath(QStringLiteral("Output/"));
        QDir().mkpath(folders.output + QStringLiteral("QPNL"));
        UseLibrary(QStringLiteral(QVL_HALVEX_STUB));
    }
    void TearDown() override
    {
        Folders::SetLibraryFolder({});
        // The stub's script variables are process-wide, so they are unset here for the next test.
        qunsetenv("QVL_STUB_SCRIPT");
        qunsetenv("QVL_STUB_DELAY_MS");
        CMultilingual::FillAll(kLanguageChinese);
    }
    void UseLibrary(const QString& file)
    {
        // Every call uses a new folder (lib0, lib1, ...) because QFile::copy fails if the target
        // file already exists. An empty file name leaves the folder without any library.
        const QString folder = m_tmp.filePath(QStringLiteral("lib%1").arg(m_libraries++));
        QDir().mkpath(folder);
        if (!file.isEmpty()) {
            ASSERT_TRUE(QFile::copy(file, folder + QStringLiteral("/libhalvex.so")));
        }
        Folders::SetLibraryFolder(folder);
    }
    void Script(const char* values)
    {
        qputenv("QVL_STUB_SCRIPT", values);
        qputenv("QVL_STUB_DELAY_MS", "5");
    }
    // Polls as timer 1 does until the job moves on to its finishing timer.
    void PollUntilFinal()
    {
        QElapsedTimer waited;
        waited.start();
        // The loop stops when the job stops its poll timer, at most ten seconds later. The short
        // sleep lets the stub's delayed progress move on between ticks.
        while (frame.polling && waited.elapsed() < 10000) {
            job.OnPollTick();
            QThread::msleep(5);
        }
    }

    QTemporaryDir m_tmp;
    int m_libraries = 0;
    RecordingImageFrame frame;
    TempImageFolders folders;
    LoadedImageLibrary library;
    ImageCreationJob job{frame, folders, library};
    OutputCapture output;
};

// With the script 10,50,100, neither the poll tick that sees 100 nor the first finish tick writes
// anything. The second finish tick writes the success line, unloads and releases busy,
// imageRunning and the finish timer.
TEST_F(ImageCreationJobTest, SuccessIsWrittenAtTheSecondFinishTickAndReleasesBothFlags)
{
    for (int language : {kLanguageEnglish, kLanguageChinese}) {
        SCOPED_TRACE(language);
        CMultilingual::FillAll(language);
        // The job released busy in the previous language's run, so it is set again the way a new
        // build would set it.
        frame.busy = true;
        const int before = static_cast<int>(output.Texts().size());
        Script("10,50,100");
        ASSERT_TRUE(job.Start(true));
        EXPECT_TRUE(frame.imageRunning);
        EXPECT_TRUE(frame.polling);
        PollUntilFinal();
        EXPECT_TRUE(frame.finishing);
        EXPECT_EQ(output.Texts().size(), before); // nothing at the tick that saw 100
        job.OnFinishTick();
        EXPECT_EQ(output.Texts().size(), before);
        EXPECT_TRUE(frame.busy);
        job.OnFinishTick();
        EXPECT_EQ(output.Texts().mid(before),
            QStringList{language == kLanguageEnglish ? QStringLiteral("SUCCESS:Output project image file done")
                                                     : QStringLiteral("输出工程镜像文件完成")});
        EXPECT_FALSE(library.IsLoaded());
        EXPECT_FALSE(frame.busy);
        EXPECT_FALSE(frame.imageRunning);
        EXPECT_FALSE(frame.finishing);
    }
}

// A failing code writes its line and the library's detail at the poll tick that sees it. The flags
// are released only at the second finish tick, which adds no further lines.
TEST_F(ImageCreationJobTest, AFailureCodeWritesItsLinesAtOnceAndReleasesTwoTicksLater)
{
    for (int language : {kLanguageEnglish, kLanguageChinese}) {
        SCOPED_TRACE(language);
        CMultilingual::FillAll(language);
        frame.busy = true;
        const int before = static_cast<int>(output.Texts().size());
        Script("444");
        ASSERT_TRUE(job.Start(true));
        PollUntilFinal();
        const QStringList lines = output.Texts().mid(before);
        ASSERT_EQ(lines.size(), 2); // the code's line and the library's detail
        EXPECT_EQ(lines[0], language == kLanguageEnglish ? QStringLiteral("ERROR:(Code 444)format.bin is corrupted")
                                                         : QStringLiteral("错误:(代码444)format.bin已损坏"));
        EXPECT_TRUE(lines[1].contains(QStringLiteral("QPNL/stub.bin")));
        job.OnFinishTick();
        EXPECT_TRUE(frame.busy);
        job.OnFinishTick();
        EXPECT_EQ(output.Texts().size(), before + 2);
        EXPECT_FALSE(frame.busy);
        EXPECT_FALSE(frame.imageRunning);
    }
}

// 150 and -1 have no text of their own, yet they still end the run and release both flags.
TEST_F(ImageCreationJobTest, CodesWithoutATextWriteNothingAndStillRelease)
{
    for (const char* script : {"150", "-1"}) {
        SCOPED_TRACE(script);
        frame.busy = true;
        Script(script);
        ASSERT_TRUE(job.Start(true));
        PollUntilFinal();
        job.OnFinishTick();
        job.OnFinishTick();
        EXPECT_TRUE(output.Texts().isEmpty());
        EXPECT_FALSE(frame.busy);
        EXPECT_FALSE(frame.imageRunning);
    }
}

// The fake's progress is fixed at 99, which is never final. Ten polls leave polling on, both flags
// held and no output.
TEST_F(ImageCreationJobTest, AnEndlessCreationKeepsPollingAndTheBusyFlag)
{
    FakeImageLibrary fake;
    ImageCreationJob endless(frame, folders, fake);
    ASSERT_TRUE(endless.Start(true));
    fake.progress = 99;
    for (int i = 0; i < 10; ++i)
        endless.OnPollTick();
    EXPECT_TRUE(frame.polling);
    EXPECT_FALSE(frame.finishing);
    EXPECT_TRUE(frame.busy);
    EXPECT_TRUE(frame.imageRunning);
    EXPECT_TRUE(output.Texts().isEmpty());
}

// Neither Start call gets as far as loading the library, starting a poll or deleting the image
// folder.
TEST_F(ImageCreationJobTest, WithTheSettingOffOrWithoutTheBusyFlagNothingStarts)
{
    EXPECT_FALSE(job.Start(false));
    frame.busy = false;
    EXPECT_FALSE(job.Start(true));
    EXPECT_FALSE(library.IsLoaded());
    EXPECT_FALSE(frame.imageRunning);
    EXPECT_EQ(frame.pollStarts, 0);
    EXPECT_EQ(folders.deletes, 0);
}

// The first run starts and is then driven through progress 100 and two finish ticks so that its
// flags are free again. One byte more fails with the error box, and the flags are released.
TEST_F(ImageCreationJobTest, TheSizeLimitIsInclusive)
{
    FakeImageLibrary fake;
    ImageCreationJob sized(frame, folders, fake);
    folders.size = 261103616 - 2048;
    ASSERT_TRUE(sized.Start(true));
    EXPECT_EQ(fake.images.size(), 1);
    fake.progress = 100;
    sized.OnPollTick();
    sized.OnFinishTick();
    sized.OnFinishTick();

    frame.busy = true;
    // IMG is created again so that the last check can show it is removed even by the start that
    // fails its size check.
    QDir().mkpath(folders.output + QStringLiteral("IMG"));
    WriteOutputLine(QStringLiteral("before"));
    folders.size += 1;
    EXPECT_FALSE(sized.Start(true));
    EXPECT_EQ(frame.errors, QStringList{QStringLiteral("ERROR: Output files over 249MByte.")});
    EXPECT_EQ(fake.images.size(), 1);
    EXPECT_FALSE(frame.busy);
    EXPECT_FALSE(frame.imageRunning);
    EXPECT_FALSE(QFileInfo::exists(folders.output + QStringLiteral("IMG"))); // deleted before the check
}

TEST_F(ImageCreationJobTest, StartsThatCannotBeginSayWhyAndReleaseBothFlags)
{
    // An output folder of 500 bytes: it fits the library's 512-byte buffers, its image file does not.
    const QString outputName = QStringLiteral("/Output");
    // Padding is 500 minus the temporary path and "/Output". It is split into three path parts
    // that each begin with a slash, hence the -1. For a 20-character temporary path, padding = 500
    // - 20 - 7 = 473, the parts are 157, 157 and 159, and the path reaches 500 before the trailing
    // slash.
    const qsizetype padding = 500 - m_tmp.path().size() - outputName.size();
    QString deep = m_tmp.path();
    for (int part = 0; part < 3; ++part)
        deep += u'/' + QString((part < 2 ? padding / 3 : padding - 2 * (padding / 3)) - 1, QChar(u'a' + part));
    deep += outputName + u'/';
    const struct {
        const char* name;
        QString library;
        std::function<void()> prepare;
        const char* linePart;
    } cases[] = {
        {"no library", QString(), [] {}, "is missing"},
        {"no export", QStringLiteral(QVL_HALVEX_STUB_WITHOUT_DETAIL), [] {}, "can not be loaded"},
        {"no output", QStringLiteral(QVL_HALVEX_STUB), [this] { QDir(folders.output).removeRecursively(); },
         "The output folder"},
        {"no image folder", QStringLiteral(QVL_HALVEX_STUB),
         [this] {
             QDir().mkpath(folders.output);
             QFile blocker(folders.output + QStringLiteral("IMG")); // a file where the folder belongs
             // The file has to exist for IMG to be unusable as a folder.
             ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
         },
         "IMG"},
        {"paths too long for the library", QStringLiteral(QVL_HALVEX_STUB),
         [&] {
             folders.output = deep;
             QDir().mkpath(folders.output + QStringLiteral("QPNL"));
         },
         "too long for the image library"},
    };
    // Each case begins with busy set and a new library folder. Each failure writes exactly one
    // ERROR line that contains the case's text, releases both flags and never starts polling.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        frame.busy = true;
        UseLibrary(c.library);
        c.prepare();
        const int before = static_cast<int>(output.Texts().size());
        EXPECT_FALSE(job.Start(true));
        const QStringList lines = output.Texts().mid(before);
        ASSERT_EQ(lines.size(), 1);
        EXPECT_TRUE(lines[0].startsWith(QStringLiteral("ERROR:"))) << lines[0].toStdString();
        EXPECT_TRUE(lines[0].contains(QLatin1String(c.linePart))) << lines[0].toStdString();
        EXPECT_FALSE(frame.busy);
        EXPECT_FALSE(frame.imageRunning);
        EXPECT_EQ(frame.pollStarts, 0);
    }

    // A start while another creation holds the flags leaves them to it and writes nothing.
    folders.output = m_tmp.filePath(QStringLiteral("Output/"));
    QDir().mkpath(folders.output + QStringLiteral("QPNL"));
    // Both flags are set as if another creation were running. Start then returns false, writes
    // nothing and leaves the flags to that creation.
    frame.busy = true;
    frame.imageRunning = true;
    const int before = static_cast<int>(output.Texts().size());
    EXPECT_FALSE(job.Start(true));
    EXPECT_EQ(output.Texts().size(), before);
    EXPECT_TRUE(frame.busy);
    EXPECT_TRUE(frame.imageRunning);
}

// The library receives the output folder, the image and check file paths inside IMG, and the
// folders' size code 2 written as text.
TEST_F(ImageCreationJobTest, TheLibraryGetsTheImageAndCheckFilesInTheImageFolder)
{
    FakeImageLibrary fake;
    ImageCreationJob named(frame, folders, fake);
    ASSERT_TRUE(named.Start(true));
    ASSERT_EQ(fake.images.size(), 1);
    EXPECT_EQ(fake.images[0], QStringList({folders.output, folders.output + QStringLiteral("IMG/Project_Image.img"),
                                  folders.output + QStringLiteral("IMG/project.chk"), QStringLiteral("2")})
                                  .join(u'|'));
}

// Only first-level subfolders of QPNL and Font are warned about: QPNL/old/deeper and
// Other/elsewhere are not. The warnings are checked in both languages.
TEST_F(ImageCreationJobTest, EachSubfolderOfQpnlAndFontIsNamedInAWarning)
{
    for (const char* folder : {"QPNL/old", "QPNL/old/deeper", "Font/spare fonts", "Other/elsewhere"})
        QDir().mkpath(folders.output + QLatin1String(folder));
    for (int language : {kLanguageEnglish, kLanguageChinese}) {
        SCOPED_TRACE(language);
        CMultilingual::FillAll(language);
        FakeImageLibrary fake;
        ImageCreationJob warned(frame, folders, fake);
        frame.busy = true;
        frame.imageRunning = false;
        const int before = static_cast<int>(output.Texts().size());
        ASSERT_TRUE(warned.Start(true));
        EXPECT_EQ(output.Texts().mid(before), language == kLanguageEnglish
                ? QStringList({QStringLiteral("WARNING:The subfolder QPNL/old is not written!"),
                      QStringLiteral("WARNING:The subfolder Font/spare fonts is not written!")})
                : QStringList({QStringLiteral("警告:子文件夹 QPNL/old 未写入!"), QStringLiteral("警告:子文件夹 Font/spare fonts 未写入!")}));
    }
}

} // namespace
