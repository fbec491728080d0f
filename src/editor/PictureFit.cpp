// Element operations that size an element to its pictures, and the pop-up window preview of a
// page's background.
#include <QFileInfo>
#include <QImageReader>

#include <algorithm>

#include "editor/CompiledIcons.h"
#include "editor/ElementKind.h"
#include "editor/PageElement.h"
#include "editor/PageFile.h"
#include "editor/WorkArea.h"
#include "editor/Zoom.h"
#include "platform/Digits.h"
#include "platform/PathComponent.h"
#include "project/ArchiveError.h"
#include "project/NoReference.h"
#include "project/PageProject.h"
#include "project/Table.h"

namespace {

bool FitsToIcon(int kind)
{
    using namespace ElementKind;
    return kind == kStaticIcon || kind == kIndexedIcon || kind == kBitIcon || kind == kTachometer;
}

bool NamesNothing(const QString& name)
{
    return name.isEmpty() || name == kNoReference;
}

// The icon's stored picture: the icons folder, its file base name and ".bmp"; empty when the
// project has no such icon.
QString IconPicturePath(const QString& iconName, const PageProject& project)
{
    const QString fileName = project.IconFileName(iconName);
    if (!IsSinglePathComponent(fileName))
        return {};
    return project.IconsFolder() + fileName + QStringLiteral(".bmp");
}

// The size of the picture file; invalid when it is missing or unreadable.
QSize PictureSize(const QString& path)
{
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return {};
    return QImageReader(path).size();
}

// The size of the element's icon picture, whose path the element keeps. When the picture is
// missing the size is invalid and the element's icon name and found flag are cleared.
QSize FindIconPicture(CPageElement& element, const PageProject& project)
{
    element.picturePath = IconPicturePath(element.iconName, project);
    const QSize size = PictureSize(element.picturePath);
    if (!size.isValid()) {
        element.iconName = kNoReference;
        element.stateFlag = 0;
    }
    return size;
}

// A rectangle with the size at the left and top of `rect`, moved left and up so that it does not
// pass the screen's right and bottom edges.
PixelRect SizedOnScreen(const PixelRect& rect, QSize size, const PageProject& project)
{
    PixelRect sized{rect.left, rect.top, rect.left + size.width(), rect.top + size.height()};
    if (sized.right > project.ScreenWidth()) {
        sized.left = project.ScreenWidth() - size.width();
        sized.right = project.ScreenWidth();
    }
    if (sized.bottom > project.ScreenHeight()) {
        sized.top = project.ScreenHeight() - size.height();
        sized.bottom = project.ScreenHeight();
    }
    return sized;
}

QSize LargerOf(QSize a, QSize b)
{
    return QSize(std::max(a.width(), b.width()), std::max(a.height(), b.height()));
}

QSize IconSizeOrNone(const QString& name, const PageProject& project)
{
    const QSize size = NamesNothing(name) ? QSize() : project.IconSize(name);
    return size.isValid() ? size : QSize(0, 0);
}

} // namespace

void CPageElement::FitToIcon(const PageProject& project, float zoom)
{
    if (!FitsToIcon(kind))
        return;
    const QSize size = FindIconPicture(*this, project);
    if (!size.isValid())
        return;
    pageRect = SizedOnScreen(pageRect, size, project);
    screenRect = ZoomRect(pageRect, zoom);
    stateFlag = 1;
}

int CPageElement::RefitToIcon(const PageProject& project, float zoom)
{
    if (iconName == kNoReference)
        return 1;
    const QSize size = FindIconPicture(*this, project);
    if (!size.isValid())
        return 0;
    pageRect.right = pageRect.left + size.width();
    pageRect.bottom = pageRect.top + size.height();
    screenRect = ZoomRect(pageRect, zoom);
    stateFlag = 1;
    return 1;
}

int CPageElement::FitToIconHeight(const PageProject& project, float zoom)
{
    if (iconName == kNoReference)
        return 1;
    const QSize size = FindIconPicture(*this, project);
    if (!size.isValid())
        return 0;
    pageRect.bottom = pageRect.top + size.height();
    screenRect = ZoomRect(pageRect, zoom);
    stateFlag = 1;
    return 1;
}

void CPageElement::FitToIconRange(const PageProject& project, float zoom)
{
    if (NamesNothing(iconName))
        return;
    const int firstId = int(LeadingDigits(QStringView(iconName).mid(2, 4), kMaxIconId));
    // Icon ids end at 9999: a longer range names no further icon.
    const qint64 lastId = std::min<qint64>(qint64(firstId) + (qint64(maxValue) - minValue), kMaxIconId);
    QSize largest(0, 0);
    for (qint64 id = firstId; id <= lastId; ++id)
        largest = LargerOf(largest, IconSizeOrNone(CTable::KeyOf(CTable::kIconKeyFormat, quint32(id)), project));
    pageRect = SizedOnScreen(pageRect, largest, project);
    screenRect = ZoomRect(pageRect, zoom);
}

void CPageElement::FitToBitIcons(const PageProject& project, float zoom)
{
    if (NamesNothing(iconName) && NamesNothing(iconName2))
        return;
    const QSize size = LargerOf(IconSizeOrNone(iconName, project), IconSizeOrNone(iconName2, project));
    pageRect = SizedOnScreen(pageRect, size, project);
    screenRect = ZoomRect(pageRect, zoom);
}

void CPageElement::SetPressedLookPage(const QString& pageName, const PageProject& project)
{
    if (pageName.isEmpty())
        return;
    CWorkArea loaded;
    const CWorkArea* page = project.FindOpenPage(pageName);
    if (!page) {
        const QString key = pageName.left(CTable::kKeyLength);
        const QString path = project.PagesFolder() + key;
        if (!IsSinglePathComponent(key) || !QFileInfo(path).isFile()) {
            picturePath.clear();
            return;
        }
        try {
            PageFile::Load(path, loaded, ArchiveContext{});
        } catch (const ArchiveError&) {
            picturePath.clear();
            return;
        }
        page = &loaded;
    }
    backColor = page->backgroundColor;
    const QString fileName = project.BackgroundFileName(page->backgroundName);
    const QString path = project.BackgroundsFolder() + fileName + QStringLiteral(".bmp");
    picturePath = IsSinglePathComponent(fileName) && QFileInfo(path).isFile() ? path : QString();
}
