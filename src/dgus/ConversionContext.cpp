/*
 * Implements the conversion context: lookups of page and background names by id, a cache of the
 * pictures read from the icon folder, the making of new elements with limit checks, and the
 * routing of problems to a sink that by default writes each problem's output line.
 */
#include "dgus/ConversionContext.h"

#include <QImageReader>

#include "common/OutputLog.h"
#include "common/WorkFolderLayout.h"
#include "editor/ElementKind.h"
#include "editor/ElementTable.h"
#include "editor/PageElement.h"
#include "project/PageProject.h"
#include "editor/WorkArea.h"
#include "pictures/CornerKeyColor.h"
#include "platform/Folders.h"
#include "platform/PathComponent.h"
#include "project/NoReference.h"

namespace {

// For duplicate ids, the first entry in table order wins.
QString FirstNameOf(const std::vector<DwNamedEntry>& entries, int id)
{
    for (const DwNamedEntry& entry : entries)
        if (entry.id == id)
            return entry.name;
    return kNoReference;
}

} // namespace

DwConversionContext::DwConversionContext(PageProject& project, QString workFolder)
    : project(project)
    , workFolder(WithSlash(workFolder))
    , m_sink([](const DwProblem& problem) { WriteOutputLine(problem.OutputLine()); })
{
}

QString DwConversionContext::PageName(int id) const
{
    return FirstNameOf(pages, id);
}

QString DwConversionContext::BackgroundName(int id) const
{
    return FirstNameOf(backgrounds, id);
}

const DwConversionContext::IconPicture& DwConversionContext::LoadIconPicture(const QString& fileName) const
{
    // A failed read is cached too, so each name is read from disk at most once.
    const auto cached = m_iconPictures.constFind(fileName);
    if (cached != m_iconPictures.cend())
        return *cached;
    IconPicture picture;
    // A name with path separators is never read and gives size {0, 0} and colour 0.
    if (IsSinglePathComponent(fileName)) {
        const QString folder = PathInFolder(workFolder, QString::fromLatin1(WorkFolderLayout::kIconFolder));
        const QImage image = QImageReader(PathInFolder(folder, fileName)).read();
        if (!image.isNull()) {
            picture.size = image.size();
            // The key colour is taken at the bottom-right pixel.
            picture.keyColor = CornerKeyColor(image, image.width() - 1, image.height() - 1);
        }
    }
    return *m_iconPictures.insert(fileName, picture);
}

QSize DwConversionContext::IconPictureSize(const QString& fileName) const
{
    return LoadIconPicture(fileName).size;
}

quint32 DwConversionContext::IconTransparentColor(const QString& fileName) const
{
    return LoadIconPicture(fileName).keyColor;
}

CPageElement* DwConversionContext::NewElement(CWorkArea& page, int kind, const QString& file, int line)
{
    // A negative id means the page already holds the kind's limit.
    const int id = page.elements.NewElementId(kind, project);
    if (id < 0) {
        Report(DwProblem{DwProblem::Kind::ElementLimit, file, line, -1, GetElementKindName(kind), kind});
        return nullptr;
    }
    auto element = std::make_unique<CPageElement>(project.GuiFont());
    element->id = id;
    element->kind = kind;
    element->SetKindDefaults();
    // This is set after the kind's defaults, so it overrides them.
    element->noTitle = 0;
    return page.elements.Append(std::move(element));
}

void DwConversionContext::Report(const DwProblem& problem)
{
    // An empty sink given to SetProblemSink drops the problems.
    if (m_sink)
        m_sink(problem);
}
