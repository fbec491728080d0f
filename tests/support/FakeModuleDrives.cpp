/*
 * Builds a fake sysfs block tree and mountinfo file under a folder and, on Activate, points
 * QVL_SYSFS_ROOT and QVL_MOUNTINFO at them. Mount lines are kept in m_lines, and the whole file is
 * rewritten after each change; the destructor restores the old variables only if Activate ran.
 */
#include "support/FakeModuleDrives.h"

#include "support/Files.h"

#include <QDir>
#include <QSaveFile>

FakeModuleDrives::FakeModuleDrives(const QString& folder) : m_folder(folder)
{
    QDir().mkpath(SysfsRoot() + QStringLiteral("/block"));
    WriteMountTable();
}

FakeModuleDrives::~FakeModuleDrives()
{
    if (!m_activated)
        return;
    // A null old value means the variable was unset, so it is unset again rather than set to an
    // empty value.
    for (auto [name, old] : {std::pair{"QVL_SYSFS_ROOT", m_oldSys}, std::pair{"QVL_MOUNTINFO", m_oldMounts}}) {
        if (old.isNull())
            qunsetenv(name);
        else
            qputenv(name, old);
    }
}

void FakeModuleDrives::AddDisk(const FakeDisk& disk)
{
    const QString folder = SysfsRoot() + QStringLiteral("/block/") + disk.name;
    QDir().mkpath(folder + QStringLiteral("/device"));
    WriteFile(folder + QStringLiteral("/removable"), disk.removable.toUtf8());
    WriteFile(folder + QStringLiteral("/dev"), (disk.dev + u'\n').toUtf8());
    if (disk.vendor)
        WriteFile(folder + QStringLiteral("/device/vendor"), disk.vendor->toUtf8());
    if (disk.model)
        WriteFile(folder + QStringLiteral("/device/model"), disk.model->toUtf8());
    for (const QString& partition : disk.partitions) {
        const QStringList parts = partition.split(u'=');
        // An entry such as sdb1=8:17 becomes a folder sdb1 whose partition file reads 1 and whose
        // dev file reads 8:17.
        QDir().mkpath(folder + u'/' + parts[0]);
        WriteFile(folder + u'/' + parts[0] + QStringLiteral("/partition"), "1\n");
        WriteFile(folder + u'/' + parts[0] + QStringLiteral("/dev"), (parts[1] + u'\n').toUtf8());
    }
}

void FakeModuleDrives::AddMount(const QString& device, const QString& mountPoint, const QString& options, const QString& root)
{
    QString escaped;
    // Octal escapes as in mountinfo, e.g. "/media/my disk" becomes "/media/my\040disk".
    for (QChar c : mountPoint) {
        if (c == u' ')
            escaped += QStringLiteral("\\040");
        else if (c == u'\t')
            escaped += QStringLiteral("\\011");
        else if (c == u'\n')
            escaped += QStringLiteral("\\012");
        else if (c == u'\\')
            escaped += QStringLiteral("\\134");
        else
            escaped += c;
    }
    // Fields: a mount id counting up from 36 so that each line's is unique, parent 25, the device
    // in the major:minor field, then root, mount point and options.
    m_lines << QStringLiteral("%1 25 %2 %3 %4 %5 shared:1 - vfat /dev/x rw")
                   .arg(36 + m_lines.size()).arg(device, root, escaped, options);
    WriteMountTable();
}

void FakeModuleDrives::RemoveMounts()
{
    m_lines.clear();
    WriteMountTable();
}

void FakeModuleDrives::Activate()
{
    // Old values are saved only on the first call, so a second call does not save the fake paths
    // as the ones to restore.
    if (!m_activated) {
        m_oldSys = qgetenv("QVL_SYSFS_ROOT");
        m_oldMounts = qgetenv("QVL_MOUNTINFO");
        m_activated = true;
    }
    qputenv("QVL_SYSFS_ROOT", SysfsRoot().toUtf8());
    qputenv("QVL_MOUNTINFO", MountTable().toUtf8());
}

void FakeModuleDrives::WriteMountTable()
{
    // Replaced whole, as a reader on another thread may look at it at any time.
    QSaveFile file(MountTable());
    if (file.open(QIODevice::WriteOnly)) {
        file.write((m_lines.join(u'\n') + u'\n').toUtf8());
        file.commit();
    }
}
