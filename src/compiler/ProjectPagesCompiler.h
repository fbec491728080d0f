#pragma once
// The pages of the open project compiled into the page database: every page file of the pages
// table loaded and compiled in table order, then "Pages.bin" and "Pages2.bin" written. Used on
// the build thread.
#include <QString>

#include "compiler/FWBin.h"

class CProjectManager;
class CUnit;

class ProjectPagesCompiler {
public:
    explicit ProjectPagesCompiler(CProjectManager& project);

    // Loads every page of the pages table in table order and compiles it, one output line per
    // page. A page whose file is missing is reported and removed from the project; a page that
    // cannot be loaded or compiled is reported and the walk goes on. Starts from empty compiler
    // records, background references and pressed icons. The number of pages not compiled.
    int CompilePages();
    // "Pages.bin", then "Pages2.bin" when a page has Bit Icons or QR Codes; frees the records.
    // False when a file could not be written (with its ERROR line).
    bool WritePagesFiles();
    // The page compiler the walk fills.
    CFWBin& PageCompiler() { return m_compiler; }

private:
    enum class PageCompileResult { Compiled, Missing, Failed };
    PageCompileResult CompilePage(const CUnit& entry, const QString& pagesFolder);

    CProjectManager& m_project;
    CFWBin m_compiler;
};
