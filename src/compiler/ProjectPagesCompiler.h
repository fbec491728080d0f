#pragma once
// The pages of the open project compiled into the page database: every page file of the pages
// table loaded and compiled in table order, then "Pages.bin" and "Pages2.bin" written. Used on
// the build thread; the page files are read and parsed on worker threads ahead of the compile,
// which takes them one after the other in table order, so that every record, generated icon id
// and output line comes as with one thread.
#include <QString>

#include "compiler/FWBin.h"
#include "project/Archive.h"

class CProjectManager;
class CUnit;

class ProjectPagesCompiler {
public:
    explicit ProjectPagesCompiler(CProjectManager& project);

    // Loads every page of the pages table in table order and compiles it, one output line per
    // page. A page whose file is missing is reported and removed from the project; a page that
    // cannot be loaded or compiled is reported and the walk goes on. Starts from empty compiler
    // records, background references and pressed icons. Loads on `workers` threads (1 or less:
    // on the calling thread). The number of pages not compiled.
    int CompilePages(int workers = 1);
    // "Pages.bin", then "Pages2.bin" when a page has Bit Icons or QR Codes; frees the records.
    // False when a file could not be written (with its ERROR line).
    bool WritePagesFiles();
    // The page compiler the walk fills.
    CFWBin& PageCompiler() { return m_compiler; }

private:
    enum class PageCompileResult { Compiled, Missing, Failed };
    struct LoadedPage;
    static LoadedPage LoadPage(const CUnit& entry, const QString& pagesFolder, const ArchiveContext& context);
    PageCompileResult CompilePage(const CUnit& entry, LoadedPage page);

    CProjectManager& m_project;
    CFWBin m_compiler;
};
