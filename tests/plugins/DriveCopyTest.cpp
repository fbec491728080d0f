// Copying the output onto a module drive: a temporary folder "mounted" through a fake sysfs tree
// and mount table, through the loader and the real library, and through the library's code linked
// in for the hooks of its write path.
#include "HalvexTestSupport.h"
#include "Jobs.h"
#include "common/Multilingual.h"
#include "compiler/DownloadTexts.h"
#include "compiler/ImageLibrary.h"
#include "compiler/ModuleVerify.h"
#include "platform/Folders.h"
#include "platform/ImageLibraryContract.h"
#include "support/FakeModuleDrives.h"
#include "support/FileSizeLimit.h"
#include "support/Files.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

// The library's C entry points, linked into the test and used by CopyInProcess.
extern "C" void Start_Creating_Image(char outputPath[256], char drive, unsigned char mode, int* running, int* progress);
extern "C" int Register_Module_Drive(char drive, const char* root);
extern "C" int Get_Failure_Detail(char* file, int size);

using namespace halvex_test;
using namespace ImageLibraryContract;

namespace {

// Lists everything under a folder, hidden entries included. Folders end in "/" and their contents
// are prefixed with the folder's name, as in "QPNL/keep/" and "QPNL/keep/inner.bin". The final
// sort puts each folder ahead of its contents.
QStringList Listing(const QString& root)
{
    QStringList entries;
    QDir dir(root);
    for (const QFileInfo& info : dir.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name)) {
        if (info.isDir())
            for (const QString& inner : Listing(info.filePath()))
                entries << info.fileName() + u'/' + inner;
        entries << info.fileName() + (info.isDir() ? QStringLiteral("/") : QString());
    }
    entries.sort();
    return entries;
}

// A snapshot of every file under a folder: path and bytes.
std::map<QString, QByteArray> Snapshot(const QString& root)
{
    // Folder entries are skipped, so two snapshots are equal only when the same files hold the
    // same bytes.
    std::map<QString, QByteArray> files;
    for (const QString& entry : Listing(root))
        if (!entry.endsWith(u'/'))
            files[entry] = ReadFile(root + u'/' + entry);
    return files;
}

// Each test gets a drive folder named "QELMAR A" under a temporary mount point, listed as device
// 8:17 in the fake mount table, plus an output tree to copy onto it.
class DriveCopyTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_tmp.isValid());
        // The language is saved and set to English so that result texts compare the same way in
        // every run. TearDown restores it.
        m_oldLanguage = CMultilingual::CurrentLanguage();
        CMultilingual::FillAll(kLanguageEnglish);
        m_drive = m_tmp.filePath(QStringLiteral("mnt/QELMAR A"));
        m_output = m_tmp.filePath(QStringLiteral("work/Output"));
        // A disk with default attributes and a mount line for the drive folder. Activate makes the
        // drive lookup read the fake tree.
        m_fake.AddDisk({});
        m_fake.AddMount(QStringLiteral("8:17"), m_drive);
        m_fake.Activate();

        WriteFile(m_output + QStringLiteral("/QPNL/Config.QVL"), "config", true);
        // Five MiB, so the copy is written in several blocks and a fault can fall in the middle of
        // this file.
        WriteFile(m_output + QStringLiteral("/QPNL/Pages.bin"), QByteArray(5 << 20, 'p'), true); // several blocks
        WriteFile(m_output + QStringLiteral("/QPNL/empty.bin"), "", true);
        WriteFile(m_output + QStringLiteral("/Font/f0000.bin"), "font0", true);
        WriteFile(m_output + QStringLiteral("/Font/f0001.bin"), "font1", true);
        WriteFile(m_output + QStringLiteral("/IMG/Project_Image.img"), "image", true);
        WriteFile(m_output + QStringLiteral("/QPNL/sub/skipped.bin"), "not copied: the module's folders are flat", true);

        // The drive already holds a stale file, an older Pages.bin, a subfolder and a root file,
        // so a test can check what the copy removes, overwrites and leaves alone.
        WriteFile(m_drive + QStringLiteral("/QPNL/stale.bin"), "stale", true);
        WriteFile(m_drive + QStringLiteral("/QPNL/Pages.bin"), "old pages", true);
        WriteFile(m_drive + QStringLiteral("/QPNL/keep/inner.bin"), "inner", true);
        WriteFile(m_drive + QStringLiteral("/keep.txt"), "root file", true);
    }
    void TearDown() override
    {
        // Hooks and paths are global to the library code, so they are cleared here, or they would
        // reach into the next test.
        Folders::SetLibraryFolder({});
        halvex::SetDriveWriteHook({});
        halvex::SetFreeRoomProbe({});
        halvex::SetFormatFilePath({});
        CMultilingual::FillAll(m_oldLanguage);
    }

    // This shadows the free WriteFile, so the call below names the global one explicitly.
    static void WriteFile(const QString& path, const QByteArray& bytes, bool makeFolder)
    {
        if (makeFolder)
            QDir().mkpath(QFileInfo(path).path());
        ::WriteFile(path, bytes);
    }

    struct CopyRun {
        quint32 code = 0;
        ImageLibraryFailure detail;
    };
    // Through the loader and the real library.
    CopyRun CopyThroughLoader()
    {
        // Installs the built library into the temporary folder and runs a copy in mode 2 through
        // the loader.
        InstallLibrary(m_tmp.filePath(QStringLiteral("lib")));
        ImageLibrary library;
        const QString refusal = library.StartCopy(m_output, m_drive, 2);
        EXPECT_TRUE(refusal.isEmpty()) << refusal.toStdString();
        CopyRun run;
        run.code = WaitForFinalCode([&] { return library.Progress(); });
        run.detail = library.FailureDetail();
        // The library has to unload cleanly after each run, because several tests call this more
        // than once.
        EXPECT_TRUE(library.Unload());
        return run;
    }
    // Through the library's own code linked into the test, where its hooks can be set.
    CopyRun CopyInProcess(const QString& output, char letter = 'd')
    {
        // The format file is written once per fixture and reused by later in-process runs.
        const QString format = m_tmp.filePath(QStringLiteral("format.bin"));
        if (!QFileInfo::exists(format))
            WriteFormatFile(format, halvex::ShippedGeometries());
        halvex::SetFormatFilePath(format.toStdString());
        // Only 'd' is registered, so passing any other letter asks for a drive nobody registered.
        EXPECT_EQ(Register_Module_Drive('d', m_drive.toUtf8().constData()), 0);
        char buffer[256] = {};
        const QByteArray path = output.toUtf8();
        // The buffer starts zero-filled, so the copied path ends in a zero byte as long as it is
        // shorter than 256 bytes.
        std::memcpy(buffer, path.constData(), static_cast<size_t>(path.size()));
        int running = 1, progress = 0;
        Start_Creating_Image(buffer, letter, 2, &running, &progress);
        CopyRun run;
        // The library's thread writes `progress`, so it is read through std::atomic_ref.
        run.code = WaitForFinalCode([&] { return static_cast<quint32>(std::atomic_ref<int>(progress).load()); });
        char file[512] = {};
        const int detail = Get_Failure_Detail(file, sizeof file);
        // One int carries both the reason and the errno, which FailureReasonOf and FailureErrnoOf
        // take apart.
        run.detail = {FailureReasonOf(detail), FailureErrnoOf(detail), QString::fromUtf8(file)};
        return run;
    }
    void ExpectDriveUntouched(const std::map<QString, QByteArray>& before)
    {
        // Besides matching the snapshot, no Font folder may appear, since Font exists only in the
        // output.
        EXPECT_EQ(Snapshot(m_drive), before);
        EXPECT_FALSE(QFileInfo::exists(m_drive + QStringLiteral("/Font")));
    }

    QTemporaryDir m_tmp;
    FakeModuleDrives m_fake{m_tmp.filePath(QStringLiteral("fake"))};
    QString m_drive, m_output;
    int m_oldLanguage = kLanguageChinese;
};

TEST_F(DriveCopyTest, CopyMakesTheDriveFoldersEqualToTheOutputAndVerifies)
{
    // A dangling link on the drive is removed, never followed.
    const QString outside = m_tmp.filePath(QStringLiteral("outside.bin"));
    // The link points at a file that does not exist. Writing through it would have created
    // outside.bin.
    ASSERT_TRUE(QFile::link(outside, m_drive + QStringLiteral("/QPNL/Config.QVL")));
    const CopyRun run = CopyThroughLoader();
    // 100 is the success code, and a failure prints its detail line.
    ASSERT_EQ(run.code, 100u) << FailureDetailLine(run.detail).toStdString();
    EXPECT_FALSE(QFileInfo::exists(outside));
    EXPECT_FALSE(QFileInfo(m_drive + QStringLiteral("/QPNL/Config.QVL")).isSymLink());
    // stale.bin is gone, QPNL/sub is not copied, and the unlisted keep/ folder and keep.txt stay
    // as they were.
    EXPECT_EQ(Listing(m_drive),
        (QStringList{"Font/", "Font/f0000.bin", "Font/f0001.bin", "QPNL/", "QPNL/Config.QVL", "QPNL/Pages.bin", "QPNL/empty.bin",
            "QPNL/keep/", "QPNL/keep/inner.bin", "keep.txt"}));
    EXPECT_EQ(ReadFile(m_drive + QStringLiteral("/keep.txt")), "root file");
    EXPECT_TRUE(VerifyModuleFiles(m_output, m_drive).passed);

    QFile pages(m_drive + QStringLiteral("/QPNL/Pages.bin"));
    ASSERT_TRUE(pages.open(QIODevice::ReadWrite));
    // Changes one byte at 4 MiB, inside the 5 MiB Pages.bin, so verification must name that file.
    pages.seek(4 << 20);
    pages.write("q");
    pages.close();
    const ModuleVerifyResult verify = VerifyModuleFiles(m_output, m_drive);
    EXPECT_FALSE(verify.passed);
    EXPECT_EQ(verify.failedFile, QStringLiteral("QPNL/Pages.bin"));
}

TEST_F(DriveCopyTest, UnusableDrivesGive777AndStayUntouched)
{
    const auto before = Snapshot(m_drive);
    struct Case {
        const char* what;
        std::function<void(FakeModuleDrives&)> setUp;
    };
    // Each case builds its own fake tree and activates it in place of the fixture's: a read-only
    // mount, no mount line, a vendor in lower case with trailing blanks, and a disk that is not
    // removable.
    const std::vector<Case> cases{
        {"read-only mount", [&](FakeModuleDrives& f) { f.AddDisk({}); f.AddMount(QStringLiteral("8:17"), m_drive, QStringLiteral("ro,relatime")); }},
        {"not in the mount table", [&](FakeModuleDrives& f) { f.AddDisk({}); }},
        {"lower-case vendor", [&](FakeModuleDrives& f) {
             FakeDisk disk;
             disk.vendor = QStringLiteral("qelmar  \n");
             f.AddDisk(disk);
             f.AddMount(QStringLiteral("8:17"), m_drive);
         }},
        {"not removable", [&](FakeModuleDrives& f) {
             FakeDisk disk;
             disk.removable = QStringLiteral("0\n");
             f.AddDisk(disk);
             f.AddMount(QStringLiteral("8:17"), m_drive);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir tmp;
        FakeModuleDrives fake(tmp.filePath(QStringLiteral("fake")));
        c.setUp(fake);
        fake.Activate();
        EXPECT_EQ(CopyThroughLoader().code, 777u);
        ExpectDriveUntouched(before);
    }
    // Root ignores permission bits, so the read-only folder case runs only for other users. Write
    // permission is restored before the snapshot is compared.
    if (::geteuid() != 0) {
        QFile::setPermissions(m_drive, QFile::ReadOwner | QFile::ExeOwner);
        EXPECT_EQ(CopyThroughLoader().code, 777u);
        QFile::setPermissions(m_drive, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        ExpectDriveUntouched(before);
    }
}

TEST_F(DriveCopyTest, FormatFileAndOutputFaultsLeaveTheDriveUntouched)
{
    const auto before = Snapshot(m_drive);
    const QString format = m_tmp.filePath(QStringLiteral("lib/format.bin"));
    InstallLibrary(m_tmp.filePath(QStringLiteral("lib")));
    const QByteArray good = ReadFile(format);
    // A damaged format file ends the run with 444, and a missing one with 333.
    std::vector<std::pair<std::string, QByteArray>> cases = DamagedFormatFiles(halvex::ShippedGeometries());
    cases.emplace_back("missing", QByteArray());
    for (const auto& [what, bytes] : cases) {
        SCOPED_TRACE(what);
        ImageLibrary library;
        QFile::remove(format);
        if (what != "missing")
            ::WriteFile(format, bytes);
        ASSERT_TRUE(library.StartCopy(m_output, m_drive, 2).isEmpty());
        EXPECT_EQ(WaitForFinalCode([&] { return library.Progress(); }), what == "missing" ? 333u : 444u);
        ExpectDriveUntouched(before);
    }
    ::WriteFile(format, good);

    // A second font whose name differs only in case fails with kBadName. Either spelling may be
    // the one reported, so the name is compared case-insensitively.
    WriteFile(m_output + QStringLiteral("/Font/F0000.BIN"), "same name but for case", false);
    const CopyRun badName = CopyThroughLoader();
    EXPECT_EQ(badName.code, 666u);
    EXPECT_EQ(badName.detail.reason, kBadName);
    EXPECT_TRUE(badName.detail.file.compare(QStringLiteral("Font/f0000.bin"), Qt::CaseInsensitive) == 0);
    ExpectDriveUntouched(before);
    QFile::remove(m_output + QStringLiteral("/Font/F0000.BIN"));

    // An output path that is a file, not a folder, gives 111.
    EXPECT_EQ(CopyInProcess(m_output + QStringLiteral("/Font/f0000.bin")).code, 111u);
    EXPECT_EQ(CopyInProcess(m_output, 'q').code, 777u) << "a letter nobody registered";
    ExpectDriveUntouched(before);

    // With QPNL removed from the output, a mode 1 copy ends with 222 and leaves the drive as it
    // was.
    QDir(m_output + QStringLiteral("/QPNL")).removeRecursively();
    ImageLibrary library;
    ASSERT_TRUE(library.StartCopy(m_output, m_drive, 1).isEmpty());
    EXPECT_EQ(WaitForFinalCode([&] { return library.Progress(); }), 222u);
    ExpectDriveUntouched(before);

}

TEST_F(DriveCopyTest, NoRoomGives778BeforeAnythingIsTouched)
{
    const auto before = Snapshot(m_drive);
    // The probe reports 1 MiB free, less than the 5 MiB Pages.bin alone.
    halvex::SetFreeRoomProbe([](const std::string&) { return std::optional<std::uint64_t>(1 << 20); });
    const CopyRun run = CopyInProcess(m_output);
    EXPECT_EQ(run.code, 778u);
    // 778 shares its result text with 777.
    EXPECT_EQ(GetDownloadResultText(run.code), ui().strOutCode777NoValidDestinationDriveVistraModuleFound);
    ExpectDriveUntouched(before);
}

TEST_F(DriveCopyTest, AReadBackMismatchGives666NamingTheFile)
{
    // The hook is called with each path written on the drive, and it acts only on Pages.bin.
    halvex::SetDriveWriteHook([](const std::string& path) {
        if (path.find("Pages.bin") == std::string::npos)
            return;
        QFile file(QString::fromStdString(path));
        if (file.open(QIODevice::ReadWrite) && file.size() > 0)
            file.write("X"); // the first byte, behind the writer's back
    });
    const CopyRun run = CopyInProcess(m_output);
    EXPECT_EQ(run.code, 666u);
    EXPECT_EQ(run.detail.reason, kReadBackDiffers);
    EXPECT_EQ(run.detail.file, QStringLiteral("QPNL/Pages.bin"));
    EXPECT_TRUE(FailureDetailLine(run.detail).contains(QLatin1String("QPNL/Pages.bin")));
}

TEST_F(DriveCopyTest, ADriveRemovedMidCopyIsNeverSuccess)
{
    // Two ways to lose the drive mid-copy: its mount line disappears, or its folder moves away.
    const std::pair<const char*, std::function<void()>> removals[] = {
        {"mount line dropped", [&] { m_fake.RemoveMounts(); }},
        {"drive folder renamed", [&] { QDir().rename(m_drive, m_drive + QStringLiteral(" gone")); }},
    };
    for (const auto& [what, remove] : removals) {
        SCOPED_TRACE(what);
        bool removed = false;
        // `removed` makes the removal happen only on the first Pages.bin write. `remove` is copied
        // into the hook.
        halvex::SetDriveWriteHook([&, remove = remove](const std::string& path) {
            if (!removed && path.find("Pages.bin") != std::string::npos) {
                removed = true;
                remove();
            }
        });
        const CopyRun run = CopyInProcess(m_output);
        // Either failure code is accepted, as long as the run never reports 100.
        EXPECT_TRUE(run.code == 777u || run.code == 666u) << run.code;
        EXPECT_TRUE(removed);
        // Plug it back in for the next case.
        halvex::SetDriveWriteHook({});
        // In the mount-line case there is no renamed folder, so only the mount line needs
        // restoring.
        QDir().rename(m_drive + QStringLiteral(" gone"), m_drive);
        m_fake.RemoveMounts();
        m_fake.AddMount(QStringLiteral("8:17"), m_drive);
    }
}

TEST_F(DriveCopyTest, AFullDriveGives666NamingTheFile)
{
    InstallLibrary(m_tmp.filePath(QStringLiteral("lib")));
    ImageLibrary library;
    quint32 code = 0;
    {
        // The size limit applies only inside this block, and 5 MiB Pages.bin cannot be written
        // under a 1 MiB limit. The limit is lifted before the checks run.
        FileSizeLimit limit(1 << 20);
        ASSERT_TRUE(library.StartCopy(m_output, m_drive, 2).isEmpty());
        code = WaitForFinalCode([&] { return library.Progress(); });
    }
    EXPECT_EQ(code, 666u);
    const ImageLibraryFailure detail = library.FailureDetail();
    // The failure is reported as no room, naming the file that did not fit.
    EXPECT_EQ(detail.reason, kNoRoom);
    EXPECT_EQ(detail.file, QStringLiteral("QPNL/Pages.bin"));
}

} // namespace
