#pragma once
// One page compiled apart from the project's page compiler (on a worker thread): its output
// lines, the records it made and the backgrounds it showed, kept in the order they came, then
// handed on in that order on the build thread, as if the page had been compiled there.
#include <QByteArray>
#include <QString>

#include <vector>

#include "common/OutputLog.h"

class CFWBin;
class PageBuildProject;

class CompiledPageLog : public IOutputSink {
public:
    void AppendLine(const QString& text) override;
    // An empty record is dropped, as the page compiler would refuse it.
    void AddRecord(quint16 page, QByteArray record, quint8 kind);
    void AddReferencedBackground(int number, const QString& key);

    // Writes the lines and gives the records to `compiler` in the order they came, then the
    // background references to `project`. The log is left empty.
    void Replay(CFWBin& compiler, PageBuildProject& project);

private:
    // A line (record empty) or a record.
    struct Entry {
        QString line;
        QByteArray record;
        quint16 page = 0;
        quint8 kind = 0;
    };
    struct BackgroundRef {
        int number;
        QString key;
    };
    std::vector<Entry> m_entries;
    std::vector<BackgroundRef> m_backgrounds;
};
