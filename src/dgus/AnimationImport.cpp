/*
 * Turns the DGUS animation-icon records into animation packages of the project and, page by page,
 * into Animation elements. ImportAnimations reads the record files and, for each record, either
 * reuses the package of an earlier record with the same library and frame range or has
 * PackageMaker make a new one, copying the frames the icon folder holds. Each placed record
 * carries its package id and a rectangle sized by the package. The import stops at the first frame
 * that cannot be copied. PlaceAnimations then works from the conversion context's animation
 * records, keeping only those of one page.
 */
#include "dgus/AnimationImport.h"

#include <QDir>
#include <QImageReader>
#include <QSet>

#include <algorithm>

#include "dgus/ConversionContext.h"
#include "common/WorkFolderLayout.h"
#include "editor/ElementKind.h"
#include "editor/PageElement.h"
#include "editor/WorkArea.h"
#include "platform/AtomicFile.h"
#include "platform/Folders.h"
#include "project/ProjectManager.h"

namespace L = WorkFolderLayout;

namespace {

// The animation records of every file of the folder, in name order.
std::vector<DwAniList> ReadAnimationIcons(const QString& folder,
                                          const std::function<void(const DwProblem&)>& report)
{
    std::vector<DwAniList> records;
    DwProblems problems;
    // Hidden files are listed too, and the name sort fixes the order of the records. The problems
    // of all files are gathered first and reported only after every file is read.
    const QStringList files = QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    for (const QString& file : files)
        ReadAniIconCsv(PathInFolder(folder, file), records, &problems);
    for (const DwProblem& problem : problems)
        report(problem);
    return records;
}

// Only the library and both frame bounds decide whether two records share a package; position and
// page play no part.
bool SameFrames(const DwAniList& a, const DwAniList& b)
{
    return a.library == b.library && a.firstFrame == b.firstFrame && a.lastFrame == b.lastFrame;
}

DwProblem LineProblem(DwProblem::Kind kind, const DwAniList& record)
{
    // The problem names the record's file, line and page, so the left-out line can be found.
    return DwProblem{kind, record.file, record.line, -1, QString(), record.page};
}

class PackageMaker {
public:
    PackageMaker(CProjectManager& project, const QString& workFolder)
        : m_project(project), m_frameFolder(PathInFolder(workFolder, QString::fromLatin1(L::kIconFolder)) + u'/')
    {
        // The folder is listed once, so Make checks each frame with a set lookup instead of asking
        // the file system.
        const QStringList names = QDir(m_frameFolder).entryList(QDir::Files | QDir::Hidden);
        m_frameNames = QSet<QString>(names.begin(), names.end());
    }

    // A new package with the record's frames; none when no package could be made. A frame that
    // cannot be copied sets failedFile.
    CAniPackage* Make(const DwAniList& record, QString& failedFile)
    {
        const ResourceContext context = m_project.GetResourceContext();
        // A negative id means no package could be made.
        const int id = m_project.animationTable.NewPackage(context);
        if (id < 0)
            return nullptr;
        // The key pads the id to three digits, e.g. id 7 gives "ANI007".
        CAniPackage* package = m_project.animationTable.FindPackage(QString::asprintf("ANI%03d", id));
        if (!package)
            return nullptr;
        const QString packageFolder = PathInFolder(context.animationsFolder, package->Key()) + u'/';
        // Both bounds are inclusive: library 3 with frames 1 to 3 looks for "3_1.bmp", "3_2.bmp"
        // and "3_3.bmp". Frames not in the folder are skipped without a problem, and a first frame
        // above the last gives a package with no frames and size 0 x 0.
        for (int index = record.firstFrame; index <= int(record.lastFrame); ++index) {
            const QString frame = QStringLiteral("%1_%2.bmp").arg(record.library).arg(index);
            if (!m_frameNames.contains(frame))
                continue;
            // The size comes from the first frame found. An unreadable image has a negative size,
            // which is clamped to 0, so the next frame found is measured instead.
            if (package->width == 0 || package->height == 0) {
                const QSize size = QImageReader(m_frameFolder + frame).size();
                package->width = std::max(size.width(), 0);
                package->height = std::max(size.height(), 0);
            }
            if (!CopyFileAtomically(m_frameFolder + frame, packageFolder + frame)) {
                failedFile = packageFolder + frame;
                // The package is returned with the frames copied so far; the set failedFile is
                // what makes the caller stop.
                return package;
            }
            package->frames << frame;
        }
        return package;
    }

private:
    CProjectManager& m_project;
    QString m_frameFolder;
    QSet<QString> m_frameNames;
};

} // namespace

DwAnimationImport ImportAnimations(CProjectManager& project, const QString& workFolder,
                                   const std::function<void(const DwProblem&)>& report)
{
    DwAnimationImport result;
    const std::vector<DwAniList> records =
        ReadAnimationIcons(PathInFolder(workFolder, QString::fromLatin1(L::kVarAniIcon)), report);
    // With no records, the icon folder is never listed.
    if (records.empty())
        return result;
    PackageMaker maker(project, workFolder);
    // Only records that made a package go here, so each later record is matched against them by
    // frames.
    std::vector<DwAniList> made; // the first record of each package
    // The record is taken by value, so setting its id and rectangle leaves the read records
    // unchanged.
    for (DwAniList record : records) {
        const auto earlier = std::find_if(made.begin(), made.end(),
                                          [&](const DwAniList& m) { return SameFrames(m, record); });
        if (earlier != made.end()) {
            record.id = earlier->id;
            // A shared record keeps its own corner but takes the earlier one's size: earlier left
            // 10 and right 60 with this left 100 gives right 150.
            record.right = record.left + (earlier->right - earlier->left);
            record.bottom = record.top + (earlier->bottom - earlier->top);
            result.placed.push_back(record);
            continue;
        }
        CAniPackage* package = maker.Make(record, result.failedFile);
        // The failure is checked before the null package, because a failed copy still returns a
        // package; the record is then not placed.
        if (result.Failed())
            return result;
        // Such a record is not added to made, so a later record with the same frames tries to make
        // a package again.
        if (!package) {
            report(LineProblem(DwProblem::Kind::NoAnimationMade, record));
            continue;
        }
        record.id = package->id;
        // A package without frames has width and height 0, so the element's rectangle is empty.
        record.right = record.left + package->width;
        record.bottom = record.top + package->height;
        result.placed.push_back(record);
        result.packages << package->name;
        made.push_back(record);
    }
    return result;
}

void PlaceAnimations(DwConversionContext& context, CWorkArea& page, int pageNumber)
{
    // Every record is scanned on every page step.
    for (const DwAniList& record : context.animations) {
        if (record.page != pageNumber)
            continue;
        CPageElement* element = context.NewElement(page, ElementKind::kAnimation, record.file, record.line);
        // At the page's Animation limit, NewElement reports the record and returns null; the
        // records after it are still tried, each with its own warning.
        if (!element)
            continue;
        element->pageRect = {record.left, record.top, record.right, record.bottom};
        element->noTitle = 0;
        element->transparent = -1;
        element->loopPlay = -1;
        element->mode = 200;
        // The icon name has the package key's format, tying the element to its package.
        element->iconName = QString::asprintf("ANI%03d", record.id);
    }
}
