#pragma once
// Writing a whole file in place through a temporary file and a rename: a failed write never
// truncates the only copy.
#include <QByteArrayView>
#include <QSaveFile>
#include <QString>

// Writes `bytes` as the file `path`. False (and the old file untouched) when the file cannot be
// created, written completely or committed; `error` then says why.
bool WriteFileAtomically(const QString& path, QByteArrayView bytes, QString* error = nullptr);

// Writes a file that can be made again from its sources (a build output) the same way, through a
// temporary file beside it and a rename, but without waiting for it to reach the disk: a build
// writes thousands of them and syncs its output folder once at its end (SyncFolderToDisk).
bool WriteRegenerableFile(const QString& path, QByteArrayView bytes, QString* error = nullptr);

// Copies a file to a regenerable target the same way. False (the old target untouched) when the
// source cannot be read or the copy cannot be written completely.
bool CopyRegenerableFile(const QString& source, const QString& target, QString* error = nullptr);

// The same for a regenerable file written piece by piece (Write as often as needed, then
// Commit). A writer destroyed without a commit removes its temporary file.
class RegenerableFileWriter {
public:
    explicit RegenerableFileWriter(const QString& path);
    ~RegenerableFileWriter();
    RegenerableFileWriter(const RegenerableFileWriter&) = delete;
    RegenerableFileWriter& operator=(const RegenerableFileWriter&) = delete;

    bool IsOpen() const { return m_fd >= 0; }
    bool Write(QByteArrayView bytes);
    bool Commit();
    QString ErrorString() const;

private:
    QByteArray m_target;
    QByteArray m_temporary;
    int m_fd = -1;
    int m_error = 0;
};

// Makes everything written below the folder durable (the file system that holds it). False when
// the folder cannot be opened or the sync fails.
bool SyncFolderToDisk(const QString& folder);

// Copies the file `source` over `target` the same way: the target is replaced only by a whole
// copy. False (and the old target untouched) when the source cannot be read or the copy cannot
// be written completely.
bool CopyFileAtomically(const QString& source, const QString& target, QString* error = nullptr);

// The same for a file written piece by piece. The pieces go to a temporary file, unbuffered, so
// that a short write (a full disk) fails the write that met it rather than a final flush that the
// commit does not check. The file is replaced only by Commit; a writer destroyed without one
// leaves the old file as it was.
class AtomicFileWriter {
public:
    explicit AtomicFileWriter(const QString& path);
    AtomicFileWriter(const AtomicFileWriter&) = delete;
    AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;

    // False when the temporary file could not be created.
    bool IsOpen() const { return m_file.isOpen(); }
    // Appends the bytes. False when they could not all be written; every later write and the
    // commit then fail too.
    bool Write(QByteArrayView bytes);
    // Replaces the file with what was written: false, with the old file untouched, when the
    // writer is not open, a write failed or the rename failed.
    bool Commit();
    QString ErrorString() const { return m_file.errorString(); }

private:
    QSaveFile m_file;
    bool m_ok = false;
};
