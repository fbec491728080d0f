/*
 * Holds a page's compiled output, lines and compiled records in one sequence plus the backgrounds
 * it referenced; Replay passes them to the page compiler and the project in the order they were
 * added.
 */
#include "compiler/CompiledPageLog.h"

#include "compiler/FWBin.h"
#include "project/PageBuildProject.h"

void CompiledPageLog::AppendLine(const QString& text)
{
    m_entries.push_back({text, {}, 0, 0});
}

void CompiledPageLog::AddRecord(quint16 page, QByteArray record, quint8 kind)
{
    if (record.isEmpty())
        return; // the page compiler refuses it
    m_entries.push_back({{}, std::move(record), page, kind});
}

void CompiledPageLog::AddReferencedBackground(int number, const QString& key)
{
    m_backgrounds.push_back({number, key});
}

void CompiledPageLog::Replay(CFWBin& compiler, PageBuildProject& project)
{
    for (Entry& entry : m_entries) {
        // An entry with an empty record is a line, which is why empty records are never stored;
        // Replay moves the records out and clears both lists, so a second Replay adds nothing.
        if (entry.record.isEmpty())
            WriteOutputLine(entry.line);
        else
            compiler.AddCompiledRecord(entry.page, std::move(entry.record), entry.kind);
    }
    for (const BackgroundRef& background : m_backgrounds)
        project.AddReferencedBackground(background.number, background.key);
    m_entries.clear();
    m_backgrounds.clear();
}
