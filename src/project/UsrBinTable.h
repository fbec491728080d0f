#pragma once
#include <QString>

#include <vector>

#include "project/UsrBinInfo.h"

// The project's user bin files: arbitrary data files that the build joins into "USR.BIN", each
// at its placement address. Copies of the files are kept in the project's "USRBIN" folder under
// their own names, with the list "Usrbin.qlb" beside them. Operations that touch files take the
// folders as arguments; an empty folder is an unknown folder. Refusals and failures are reported
// as output lines.
class CUsrBinTable {
public:
    static constexpr quint32 kCapacity = 0x40000; // the largest file and the largest total
    static constexpr int kAddressPartLength = 9;  // "0x%06X_" at the start of a label

    // Copies the file into usrBinFolder and appends its record at the next placement address:
    // the label "0x%06X_<name>", or an empty text when the file is refused (each refusal with
    // its line; a copy that cannot be written leaves no file and names the file in an ERROR line).
    QString AddFile(const QString& path, const QString& usrBinFolder);
    // Takes the file named by the label out of the list and deletes its copy: true when a copy
    // was deleted.
    bool RemoveFile(const QString& label, const QString& usrBinFolder);
    // Places the files one after the other again, in list order, after a removal.
    void UpdateAddresses(const QString& usrBinFolder);
    // Replaces the list by the content of "Usrbin.qlb" in usrBinFolder.
    void LoadList(const QString& usrBinFolder);
    // Writes "Usrbin.qlb" into usrBinFolder; false when it cannot be written.
    bool SaveList(const QString& usrBinFolder) const;
    // Joins the copies into "USR.BIN" in moduleOutputFolder, each at its placement address;
    // nothing is written for an empty list. False when "USR.BIN" could not be written.
    bool BuildUsrBin(const QString& usrBinFolder, const QString& moduleOutputFolder) const;

    // The content of "Usrbin.qlb": u16 count, u16 zero, u32 used bytes, then the records.
    QByteArray ListBytes() const;
    // "0x%06X_<name>" of a record: the name of its node in the resource tree.
    static QString Label(const __USR_BIN_INFO& file);

    const std::vector<__USR_BIN_INFO>& Files() const { return m_files; }
    quint32 UsedBytes() const { return m_usedBytes; }
    // Empties the list (the project is reset).
    void Clear();

private:
    std::vector<__USR_BIN_INFO> m_files;
    quint32 m_usedBytes = 0; // sum of the sizes of the listed files: the next placement address
};

// The low 32 bits of the size of the file at path; 0 when there is none.
quint32 GetFileSizeByName(const QString& path);
