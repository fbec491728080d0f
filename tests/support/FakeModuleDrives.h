#pragma once
// A fake sysfs tree and mount table in a temporary folder, so that module drives can be "plugged
// in" as plain folders.
#include <QString>
#include <QStringList>

#include <optional>

struct FakeDisk {
    QString name = QStringLiteral("sdb");
    QString removable = QStringLiteral("1\n");
    std::optional<QString> vendor = QStringLiteral("QELMAR  \n"); // nothing: no vendor file
    std::optional<QString> model = QStringLiteral("ABCDEFGHIJKL    \n"); // nothing: no model file
    QString dev = QStringLiteral("8:16");
    QStringList partitions = {QStringLiteral("sdb1=8:17")}; // name=major:minor
};

class FakeModuleDrives {
public:
    // Builds "<folder>/sys" and "<folder>/mountinfo".
    explicit FakeModuleDrives(const QString& folder);
    ~FakeModuleDrives(); // restores QVL_SYSFS_ROOT and QVL_MOUNTINFO

    void AddDisk(const FakeDisk& disk);
    // One line of the mount table; the mount point is escaped as the kernel does.
    void AddMount(const QString& device, const QString& mountPoint, const QString& options = QStringLiteral("rw,relatime"),
        const QString& root = QStringLiteral("/"));
    void RemoveMounts();

    QString SysfsRoot() const { return m_folder + QStringLiteral("/sys"); }
    QString MountTable() const { return m_folder + QStringLiteral("/mountinfo"); }
    // Makes the program and the library read this tree (QVL_SYSFS_ROOT, QVL_MOUNTINFO).
    void Activate();

private:
    void WriteMountTable();
    QString m_folder;
    QStringList m_lines;
    bool m_activated = false;
    QByteArray m_oldSys, m_oldMounts;
};
