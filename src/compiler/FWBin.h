#pragma once
// The page compiler: turns every page of a project, with its background, link, elements and page
// events, into the fixed-size records of the page database and writes "Pages.bin" (and the
// records of "Pages2.bin"). One instance belongs to the project; a build takes the records of
// the pages into it in page order, writes the files once and frees the records. A page compiled
// on a worker thread goes through an instance of its own that logs its records (LogRecordsTo),
// and the log is handed to the project's instance in page order.
#include <QByteArray>
#include <QString>

#include <array>
#include <vector>

#include "compiler/PageDatabase.h"

class CompiledPageLog;
class CPageElement;
class CPageEvent;
class CWorkArea;
class PageBuildProject;

class CFWBin {
public:
    explicit CFWBin(PageBuildProject& project);
    virtual ~CFWBin();
    CFWBin(const CFWBin&) = delete;
    CFWBin& operator=(const CFWBin&) = delete;

    // Empties the page flags, counts, slots and lists.
    void Reset();
    // Releases every record; the same as Reset.
    void FreeRecords();

    // Takes a record of the kind for the page: 1 accepted, 0 refused (page 1000 or above, an
    // empty record, a kind without a list, a width byte without a list of its kind, a size other
    // than the kind's, or a full list). Page and background records take the page's slot (a
    // second one replaces the first without counting again); Bit Icon and QR Code records go
    // to "Pages2.bin"; every other record is appended to its list and counted. The link word
    // is written as 0.
    int AddRecord(quint16 page, QByteArray record, quint8 kind);
    // A record made by compiling a page: AddRecord, and an accepted page record marks its page
    // in the page flags. While records are logged, the record goes to the log instead (1).
    int AddCompiledRecord(quint16 page, QByteArray record, quint8 kind);
    // Sends the records of the pages compiled from now on to `log` (null: takes them again).
    void LogRecordsTo(CompiledPageLog* log) { m_log = log; }

    // Compiles one page with its page number (its id in the pages table): page, background and
    // link records, its elements in element order, then its page events. Nothing for a null
    // page or a page number outside 0 to 999.
    void CompilePage(const CWorkArea* page, int pageNumber);
    // Adds the records of one element of the current page.
    void CompileElement(const CPageElement& element);

    // The bytes of "Pages.bin" and of "Pages2.bin" (empty when it has no records).
    QByteArray PagesFileBytes() const;
    QByteArray Pages2FileBytes() const;
    // Writes "Pages.bin" as a new file (an older one is replaced, never appended to); the records
    // stay. False, with the old file untouched, when it cannot be written.
    bool AppendPageToFile(const QString& path) const;
    // Writes "Pages2.bin" when there is at least one Bit Icon or QR Code record. True when
    // written or when there is nothing to write.
    bool WritePages2File(const QString& path) const;

    // ---- the page being compiled, for the record builders ----
    PageBuildProject& Project() const { return m_project; }
    quint16 PageNumber() const { return m_pageNumber; }
    const QString& PageName() const { return m_pageName; }
    quint32 BackgroundColor() const { return m_backgroundColor; }
    // The page background's module file, empty for a colour page.
    const QString& BackgroundFile() const { return m_backgroundFile; }
    // The index the next pop-up pair of the page takes.
    int PopupIndex() const { return m_popupIndex; }
    // Writes a WARNING line when the picture name is neither "None" nor in its table.
    void WarnMissingIcon(const CPageElement& element, const QString& iconName) const;

    // ---- what was compiled ----
    quint16 Count(int countIndex) const { return m_counts[size_t(countIndex)]; }
    bool PageFlag(int pageNumber) const { return m_pageFlags[size_t(pageNumber)] != 0; }

private:
    void AddPageRecord();
    void AddBackgroundRecord(const CWorkArea& page);
    void AddLinkRecord(const CWorkArea& page);
    void AddPageEventRecord(const CPageEvent& event);
    void CompilePopupPair(const CPageElement& key);
    void AddBuiltRecord(int recordKind, QByteArray record);
    int AddToSlot(std::array<QByteArray, PageDatabase::kPageSlots>& slots, int countIndex,
                  int recordSize, quint16 page, QByteArray record);
    int AddToList(int listIndex, QByteArray record);

    PageBuildProject& m_project;
    CompiledPageLog* m_log = nullptr;

    quint16 m_pageNumber = 0;
    QString m_pageName;
    quint32 m_backgroundColor = 0;
    QString m_backgroundFile;
    int m_popupIndex = 0;

    std::array<quint8, PageDatabase::kPageSlots> m_pageFlags{};
    std::array<quint16, PageDatabase::kCountSlots> m_counts{};
    std::array<QByteArray, PageDatabase::kPageSlots> m_pageRecords;
    std::array<QByteArray, PageDatabase::kPageSlots> m_backgroundRecords;
    std::array<std::vector<QByteArray>, PageDatabase::kListCount> m_lists;
    std::array<bool, PageDatabase::kListCount> m_listFullReported{};
    std::vector<QByteArray> m_bitIconRecords;
    std::vector<QByteArray> m_qrCodeRecords;
};
