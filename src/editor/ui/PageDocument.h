#pragma once
// One open page: its data (the page canvas's CWorkArea), its title from the pages table and its
// page file.
#include <QString>

#include "editor/WorkArea.h"

class CProjectManager;

class PageDocument {
public:
    explicit PageDocument(CProjectManager& project);

    CWorkArea& Page() { return m_page; }
    const CWorkArea& Page() const { return m_page; }
    QString Title() const { return m_title; }

    // The title becomes the display name of the page whose file base name has the text's
    // six-character key; empty when the text is empty or no page has it.
    void SetTitle(const QString& text);
    // The page was renamed in the pages table: name becomes its page name and its title.
    void Rename(const QString& name);
    // The page was renamed: the title becomes the new name as it stands.
    void Retitle(const QString& name) { m_title = name; }
    // A new page named by the project's last new page name.
    void NewPage();
    // Reads the page file; ArchiveError when it cannot be read.
    void Open(const QString& pageFilePath);
    // Writes the page into "PG%04d" of the pages folder: false when the folder is missing and
    // cannot be made or the file cannot be written (the earlier file is then kept).
    bool SavePage();

private:
    CProjectManager& m_project;
    CWorkArea m_page;
    QString m_title;
};
