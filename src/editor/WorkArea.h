#pragma once
#include <QString>

#include <array>

#include "editor/ElementTable.h"
#include "editor/MultiRectTracker.h"
#include "editor/PageRepeal.h"
#include "project/ArchiveObject.h"
#include "project/NoReference.h"
#include "project/PageVPManager.h"

class EditorHost;
class PageProject;

// One page: its settings, its elements and page events, and its initial VP values. Its archive
// is the page file. The canvas window views it; the build, the renames and the import load it
// without a window.
class CWorkArea : public CObject {
    DECLARE_ARCHIVE_CLASS(CWorkArea)
public:
    CWorkArea();
    ~CWorkArea() override;

    // ---- stored, in file order ----
    QString pageName;                                // "PG%04d" or "PG%04d-..."
    qint32 backgroundIsPicture = 0;                  // 1: backgroundName, 0: backgroundColor
    quint32 backgroundColor = 0xFFFFFF;              // 0x00BBGGRR
    QString backgroundName = kNoReference;           // name in the backgrounds table
    qint32 autoJumpDelay = 0;                        // seconds; non-zero: linkedPage is in use
    QString linkedPage = kNoReference;
    qint32 defaultNoTitle = 0;                       // noTitle of every new element
    CElementTable elements;
    CPageVPManager pageVps;

    // ---- run-time ----
    QString backgroundPath;                          // the background picture file
    // While the page is edited on a canvas: its undo records and the group of elements that
    // move together (StartEditing hands them to the element table).
    CPageRepeal undoRecords;
    CMultiRectTracker group;
    void StartEditing() { elements.SetEditing(&undoRecords, &group); }

    bool HasLinkedPage() const { return autoJumpDelay != 0; }

    // The ids of the page's initial VP values, one allocator per VP kind (110, 111, 112); none
    // for other codes. The page file does not hold them: they start from 0 whenever the page is
    // made or reset.
    CSequenceFactory* PageVpIds(int vpKind);

    // The editor's windows, when the page is open in the editor; none otherwise.
    EditorHost* Host() const { return m_host; }
    void SetHost(EditorHost* host)
    {
        m_host = host;
        elements.SetHost(host);
    }
    // The page's window closes: the host is told that the page and its elements go.
    void TellClosing();

    // Back to an empty colour page.
    void Reset(int formatVersion);
    // The background becomes the picture of the name when its file exists, else the page
    // becomes a colour page ("None").
    void SetBackgroundImage(const QString& name, const PageProject& project);
    void SetBackgroundColor(quint32 color);

    // The page id: the digits of the key "PG%04d" at the start of the name.
    int GetPageId() const;
    // After an import: references to backgrounds, pages, pictures, VPs and fonts the project
    // does not have become "None" (fonts the default font), elements are kept on the screen.
    void ValidateReferences(const PageProject& project);
    // Elements with the old font (exact name) get the new one.
    void ReplaceFontName(const QString& oldName, const QString& newName);
    bool UsesFont(const QString& fontName) const;

    void Serialize(CArchive& ar) override;

private:
    EditorHost* m_host = nullptr;
    std::array<CSequenceFactory, 3> m_pageVpIds;
};
