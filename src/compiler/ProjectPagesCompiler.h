#pragma once
// The pages of the open project compiled into the page database: every page file of the pages
// table loaded and compiled, on one thread or several, and taken into the database in table
// order; then "Pages.bin" and "Pages2.bin" written. Used on the build thread.
#include <QString>

#include "compiler/FWBin.h"

class CProjectManager;
struct ArchiveContext;

class ProjectPagesCompiler {
public:
    explicit ProjectPagesCompiler(CProjectManager& project);

    // Loads every page of the pages table and compiles it, on `workers` threads (1 or less: on
    // the calling thread), one output line per page. The records, the lines and the generated
    // icons come in table order whatever the number of workers, so the files are the same. A
    // page whose file is missing is reported and removed from the project; a page that cannot be
    // loaded or compiled is reported and the walk goes on. Starts from empty compiler records,
    // background references and pressed icons. The number of pages not compiled.
    int CompilePages(int workers = 1);
    // "Pages.bin", then "Pages2.bin" when a page has Bit Icons or QR Codes; frees the records.
    // False when a file could not be written (with its ERROR line).
    bool WritePagesFiles();
    // The page compiler the walk fills.
    CFWBin& PageCompiler() { return m_compiler; }

private:
    enum class PageCompileResult { Compiled, Missing, Failed };
    // What the walk takes of a pages-table entry, copied before the walk.
    struct PageEntry {
        QString name;
        QString fileName;
        int id = 0;
    };
    PageCompileResult CompilePage(const PageEntry& entry, const QString& pagesFolder, CFWBin& compiler,
                                  const ArchiveContext& context);

    CProjectManager& m_project;
    CFWBin m_compiler;
};
