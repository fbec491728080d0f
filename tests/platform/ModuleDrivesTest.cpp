/*
 * Runs the module-drive scan against a sysfs tree and mount table written by FakeModuleDrives,
 * with volume sizes supplied through a callback instead of read from disk. A drive is left out
 * when its disk is not removable, its vendor is not the upper-case brand, it is mounted from a
 * subfolder, it has no known size, or it is not mounted. The size picks a capacity class and the
 * class a library mode. The tests also cover mount-path unescaping, the order of results, and
 * lookup by root through the environment's default inputs.
 */
#include "platform/ModuleDrives.h"

#include "support/FakeModuleDrives.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

namespace {

// Each test gets one fake tree and mount table plus a mount folder whose name holds a space.
class ModuleDrivesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_tmp.isValid());
        m_mount = m_tmp.filePath(QStringLiteral("mnt/QELMAR A"));
        QDir().mkpath(m_mount);
    }
    // The scan with sizes injected per mount point (268,435,456 bytes unless set).
    std::vector<ModuleDrive> Scan(std::map<std::string, std::optional<std::uint64_t>> sizes = {})
    {
        ModuleDriveScanInputs inputs;
        inputs.sysfsRoot = m_fake.SysfsRoot().toStdString();
        inputs.mountTable = m_fake.MountTable().toStdString();
        // sizes is captured by value so the callback still holds it while the scan runs; a root
        // mapped to nullopt reports no size.
        inputs.volumeBytes = [sizes](const std::string& root) -> std::optional<std::uint64_t> {
            auto it = sizes.find(root);
            return it == sizes.end() ? std::optional<std::uint64_t>(268435456ull) : it->second;
        };
        return ScanModuleDrives(inputs);
    }

    QTemporaryDir m_tmp;
    // m_fake builds below m_tmp, so m_tmp must be declared first, as members are constructed in
    // declaration order.
    FakeModuleDrives m_fake{m_tmp.filePath(QStringLiteral("fake"))};
    QString m_mount;
};

TEST_F(ModuleDrivesTest, AModuleDriveGivesItsEntryClassAndMode)
{
    m_fake.AddDisk({});
    // Mounting device 8:17 ties this folder to the default disk's partition.
    m_fake.AddMount(QStringLiteral("8:17"), m_mount);
    const auto drives = Scan();
    ASSERT_EQ(drives.size(), 1u);
    EXPECT_EQ(drives[0].root, m_mount.toStdString());
    EXPECT_EQ(drives[0].vendor, "QELMAR  ");
    EXPECT_EQ(drives[0].product, "ABCDEFGHIJKL    ");
    // The vendor loses its trailing blanks and the product is cut to nine characters, ABCDEFGHI,
    // before the root in brackets.
    EXPECT_EQ(ModuleDriveEntryText(drives[0]), "QELMAR ABCDEFGHI [ " + m_mount.toStdString() + " ]");
    EXPECT_EQ(drives[0].totalBytes, 268435456u);
    // 268,435,456 bytes lies between 191,000,000 and 350,999,999, which gives class 256 and so
    // mode 2.
    EXPECT_EQ(drives[0].capacityClass, 256);
    EXPECT_EQ(drives[0].mode, 2);
    EXPECT_FALSE(drives[0].readOnly);
}

TEST(ModuleDriveClass, FollowsTheSizeTable)
{
    // Classes switch at 191,000,000 and 351,000,000 bytes, and from 651,000,000 on the class drops
    // back to 256; zero or an unknown size gives class 0.
    const std::pair<std::optional<std::uint64_t>, int> cases[] = {{190000000, 128}, {190999999, 128}, {191000000, 256},
        {350999999, 256}, {351000000, 512}, {650999999, 512}, {651000000, 256}, {8000000000ull, 256}, {1, 128},
        {std::nullopt, 0}, {0, 0}};
    for (const auto& [bytes, expected] : cases)
        EXPECT_EQ(CapacityClass(bytes), expected) << bytes.value_or(0);
    EXPECT_EQ(LibraryModeForClass(128), 1);
    EXPECT_EQ(LibraryModeForClass(256), 2);
    EXPECT_EQ(LibraryModeForClass(512), 2);
}

TEST_F(ModuleDrivesTest, DisksThatAreNoUsableModulesAreLeftOut)
{
    const QString other = m_tmp.filePath(QStringLiteral("mnt/other"));
    QDir().mkpath(other);
    struct Case {
        const char* what;
        FakeDisk disk;
        // The mount root is the subtree of the device that is mounted; anything but "/" is a bind
        // mount of a subfolder.
        QString mountRoot = QStringLiteral("/");
        std::optional<std::uint64_t> size = 268435456ull;
        bool mounted = true;
    };
    FakeDisk lowerCase;
    // The brand check is case-sensitive, so "qelmar" does not pass.
    lowerCase.vendor = QStringLiteral("qelmar  \n");
    FakeDisk fixed;
    fixed.removable = QStringLiteral("0\n");
    FakeDisk otherBrand;
    otherBrand.vendor = QStringLiteral("SanDisk \n");
    const std::vector<Case> cases{{"lower-case brand", lowerCase}, {"fixed disk", fixed}, {"other brand", otherBrand},
        {"bind mount of a subfolder", FakeDisk{}, QStringLiteral("/sub")}, {"no size", FakeDisk{}, QStringLiteral("/"), std::nullopt},
        {"unmounted", FakeDisk{}, QStringLiteral("/"), 268435456ull, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case builds its own fake tree, so no disk from an earlier case can be found.
        QTemporaryDir tmp;
        FakeModuleDrives fake(tmp.filePath(QStringLiteral("fake")));
        fake.AddDisk(c.disk);
        if (c.mounted)
            fake.AddMount(QStringLiteral("8:17"), m_mount, QStringLiteral("rw"), c.mountRoot);
        ModuleDriveScanInputs inputs;
        inputs.sysfsRoot = fake.SysfsRoot().toStdString();
        inputs.mountTable = fake.MountTable().toStdString();
        // The callback is called only during the scan below, while c is still in scope.
        inputs.volumeBytes = [&](const std::string&) { return c.size; };
        EXPECT_TRUE(ScanModuleDrives(inputs).empty());
    }
}

TEST_F(ModuleDrivesTest, MountTableAndSysfsVariants)
{
    // A whole-disk mount without partitions, read-only; a disk without a vendor file; one without a
    // model file.
    FakeDisk whole;
    whole.name = QStringLiteral("sdc");
    whole.dev = QStringLiteral("8:32");
    whole.partitions.clear();
    whole.model = QStringLiteral("WHOLE\n");
    m_fake.AddDisk(whole);
    // A backslash and a tab in the folder name appear as octal escapes in the mount table, which
    // the scan has to undo.
    const QString wholeMount = m_tmp.filePath(QStringLiteral("mnt/whole\\disk\tx"));
    QDir().mkpath(wholeMount);
    // ro among the mount options makes the drive read-only.
    m_fake.AddMount(QStringLiteral("8:32"), wholeMount, QStringLiteral("ro,relatime"));
    FakeDisk noVendor;
    noVendor.name = QStringLiteral("sdd");
    noVendor.dev = QStringLiteral("8:48");
    noVendor.partitions = {QStringLiteral("sdd1=8:49")};
    noVendor.vendor.reset();
    m_fake.AddDisk(noVendor);
    m_fake.AddMount(QStringLiteral("8:49"), m_tmp.filePath(QStringLiteral("mnt/none")));

    FakeDisk noModel;
    noModel.name = QStringLiteral("sde");
    noModel.dev = QStringLiteral("8:64");
    noModel.partitions = {QStringLiteral("sde1=8:65")};
    noModel.model.reset();
    m_fake.AddDisk(noModel);
    // sde1 is mounted at m_mount, and without a model file its product reads "(NULL)".
    m_fake.AddMount(QStringLiteral("8:65"), m_mount);

    const auto drives = Scan();
    ASSERT_EQ(drives.size(), 2u) << "the disk without a vendor file reads \"(NULL)\" and is no module";
    EXPECT_EQ(drives[0].product, "(NULL)");
    EXPECT_EQ(ModuleDriveEntryText(drives[0]), "QELMAR (NULL) [ " + m_mount.toStdString() + " ]");
    EXPECT_EQ(drives[1].root, wholeMount.toStdString());
    EXPECT_TRUE(drives[1].readOnly);
    // Only the octal codes for space, tab, newline and backslash are decoded; \041 stays as
    // written.
    EXPECT_EQ(UnescapeMountPath("/a\\040b\\011c\\012d\\134e\\041"), "/a b\tc\nd\\e\\041");
}

TEST_F(ModuleDrivesTest, TwoModulesStandInTextOrderAndAreFoundByRoot)
{
    FakeDisk second;
    second.name = QStringLiteral("sdc");
    second.dev = QStringLiteral("8:32");
    second.partitions = {QStringLiteral("sdc1=8:33")};
    second.model = QStringLiteral("AAA\n");
    m_fake.AddDisk({});
    m_fake.AddDisk(second);
    const QString secondMount = m_tmp.filePath(QStringLiteral("mnt/[b]"));
    QDir().mkpath(secondMount);
    m_fake.AddMount(QStringLiteral("8:17"), m_mount);
    m_fake.AddMount(QStringLiteral("8:33"), secondMount);
    // 150,000,000 bytes is below 191,000,000, so the second module gets class 128 and mode 1.
    const auto drives = Scan({{secondMount.toStdString(), 150000000ull}});
    ASSERT_EQ(drives.size(), 2u);
    // Drives are ordered by entry text: "QELMAR AAA" sorts before "QELMAR ABCDEFGHI" although sdc
    // was added second.
    EXPECT_EQ(ModuleDriveEntryText(drives[0]), "QELMAR AAA [ " + secondMount.toStdString() + " ]");
    EXPECT_EQ(drives[0].capacityClass, 128);
    EXPECT_EQ(drives[0].mode, 1);
    EXPECT_EQ(drives[1].root, m_mount.toStdString());

    // The real inputs come from the environment.
    m_fake.Activate();
    const ModuleDriveScanInputs inputs = DefaultModuleDriveScanInputs();
    EXPECT_EQ(inputs.sysfsRoot, m_fake.SysfsRoot().toStdString());
    EXPECT_EQ(inputs.mountTable, m_fake.MountTable().toStdString());
    // A trailing slash on the root still finds the drive, while the parent folder mnt matches
    // none.
    const auto found = FindModuleDrive(secondMount.toStdString() + "/");
    ASSERT_TRUE(found);
    EXPECT_EQ(found->root, secondMount.toStdString());
    EXPECT_FALSE(FindModuleDrive(m_tmp.filePath(QStringLiteral("mnt")).toStdString()));
}

} // namespace
