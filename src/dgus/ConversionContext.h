#pragma once
// What the element conversions of a DGUS import work with: the work folder, the new project,
// the names of its pages and backgrounds, the DGUS icons and animations, the standard fonts and
// the next-page table. The importer fills it once the project-level lists are imported; tests
// fill it by hand.
#include <QHash>
#include <QSize>
#include <QString>

#include <array>
#include <functional>
#include <vector>

#include "dgus/DgusProblem.h"
#include "dgus/DwStandardFonts.h"
#include "dgus/ProjectLists.h"

class CPageElement;
class CWorkArea;
class PageProject;

// A page or background of the new project: its id (the DGUS page number) and its name.
struct DwNamedEntry {
    int id = 0;
    QString name;
};

class DwConversionContext {
public:
    static constexpr int kPageCount = 1000;
    // Where the problems go; the default writes their output lines.
    using ProblemSink = std::function<void(const DwProblem&)>;

    DwConversionContext(PageProject& project, QString workFolder);

    PageProject& project;
    QString workFolder;                     // ends with "/"
    std::vector<DwNamedEntry> pages;        // in table order
    std::vector<DwNamedEntry> backgrounds;  // in table order
    std::vector<DwIcon> icons;              // with their ids
    std::vector<DwAniList> animations;      // one record per placed animation line
    DwStandardFonts standardFonts;
    std::array<int, kPageCount> nextPage{}; // per page number; 0 when unset

    // The name of the first page (background) of that id, or "None".
    QString PageName(int id) const;
    QString BackgroundName(int id) const;

    // The size and key colour of a picture in the work folder's "ICON/": {0, 0} and 0 for a
    // file that does not exist or cannot be read, and for a name that is not a single path
    // component.
    QSize IconPictureSize(const QString& fileName) const;
    quint32 IconTransparentColor(const QString& fileName) const;

    // A new element of the kind appended to the page: the next id of its kind, its kind's
    // defaults and noTitle 0. None, with a WARNING naming the file, line and kind, when the
    // page holds the kind's limit.
    CPageElement* NewElement(CWorkArea& page, int kind, const QString& file, int line);

    void Report(const DwProblem& problem);
    void SetProblemSink(ProblemSink sink) { m_sink = std::move(sink); }

private:
    struct IconPicture {
        QSize size{0, 0};
        quint32 keyColor = 0;
    };
    const IconPicture& LoadIconPicture(const QString& fileName) const;

    ProblemSink m_sink;
    mutable QHash<QString, IconPicture> m_iconPictures;
};

using DwProblemSink = DwConversionContext::ProblemSink;

// The sink that hands the problems to the context.
inline DwProblemSink ReportTo(DwConversionContext& context)
{
    return [&context](const DwProblem& problem) { context.Report(problem); };
}
