#pragma once
// A lock file that marks something as held by a running process. The lock is the kernel's
// (flock), so it ends with its holder however that ends; the file itself may stay behind and
// then marks nothing.
#include <QString>

#include <memory>

class HolderLock {
public:
    // Creates the file when missing and locks it: null when it cannot be created or another
    // holder (this process included) has it.
    static std::unique_ptr<HolderLock> Take(const QString& path);
    // Whether a running process holds the file's lock. False for a missing file.
    static bool IsHeld(const QString& path);

    // Removes the file and gives the lock back.
    ~HolderLock();
    HolderLock(const HolderLock&) = delete;
    HolderLock& operator=(const HolderLock&) = delete;

private:
    HolderLock(QByteArray path, int fd);

    QByteArray m_path;
    int m_fd;
};
