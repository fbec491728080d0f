/*
 * Holds one page's state and keeps it consistent. Reset, the background changes, the reference
 * checks and the font renames all edit the stored fields, and Serialize hands those same fields to
 * the archive in one fixed order for the page file. When a host is set, it is told of removed
 * elements and of changed font properties. Without a host these steps are skipped, so a page
 * loaded only from its file can be changed without any window.
 */
#include "editor/WorkArea.h"

#include <QFileInfo>

#include <algorithm>

#include "editor/EditorHost.h"
#include "editor/PageElement.h"
#include "platform/Digits.h"
#include "platform/PathComponent.h"
#include "platform/Saturating.h"
#include "project/Archive.h"
#include "project/NoReference.h"
#include "project/PageEvent.h"
#include "project/PageProject.h"
#include "project/Table.h"
#include "project/VPElement.h"

CWorkArea::CWorkArea() = default;
CWorkArea::~CWorkArea() = default;

void CWorkArea::Reset(int formatVersion)
{
    pageName.clear();
    backgroundIsPicture = 0;
    backgroundColor = 0xFFFFFF;
    backgroundName = kNoReference;
    autoJumpDelay = 0;
    linkedPage = kNoReference;
    defaultNoTitle = 0;
    elements.Reset(formatVersion);
    pageVps.Clear();
    // The VP id allocators restart with the page, since the page file does not hold them.
    for (CSequenceFactory& ids : m_pageVpIds)
        ids.Reset();
    backgroundPath.clear();
}

void CWorkArea::TellClosing()
{
    if (!m_host)
        return;
    // Each element is announced as removed before the page itself, so the host drops them first.
    for (const auto& element : elements.Elements())
        elements.TellRemoved(*element);
    m_host->ObjectRemoved(this);
}

CSequenceFactory* CWorkArea::PageVpIds(int vpKind)
{
    // Kind kKindNumber32 maps to 0 and the next two kinds to 1 and 2; any other kind gets null.
    const int index = vpKind - CVPElement::kKindNumber32;
    if (index < 0 || index >= int(m_pageVpIds.size()))
        return nullptr;
    return &m_pageVpIds[size_t(index)];
}

void CWorkArea::SetBackgroundImage(const QString& name, const PageProject& project)
{
    backgroundName = name;
    const QString fileName = project.BackgroundFileName(name);
    // The path is kept even when the file is missing or the name is rejected; only the name falls
    // back below.
    backgroundPath = project.BackgroundsFolder() + fileName + QStringLiteral(".bmp");
    // The file name comes from the project file: only a picture inside the backgrounds folder
    // becomes the background.
    if (IsSinglePathComponent(fileName) && QFileInfo(backgroundPath).isFile()) {
        backgroundIsPicture = 1;
    } else {
        backgroundIsPicture = 0;
        backgroundName = kNoReference;
    }
}

void CWorkArea::SetBackgroundColor(quint32 color)
{
    backgroundIsPicture = 0;
    backgroundColor = color;
    backgroundName = kNoReference;
}

int CWorkArea::GetPageId() const
{
    // Example: "PG0042-Menu" gives the key "PG0042", whose last four characters "0042" give the id
    // 42.
    const QStringView key = QStringView(pageName).left(CTable::kKeyLength);
    // The key's last four characters, read as the C library's atoi reads them.
    return SaturateToInt(LeadingInteger(key.right(4), NumberBlanks::Unicode));
}

void CWorkArea::ValidateReferences(const PageProject& project)
{
    if (backgroundName != kNoReference && !project.HasBackground(backgroundName))
        backgroundName = kNoReference;
    // The linked page is checked only while an auto jump is set; a stored linked page on a page
    // without one is left as it is.
    if (HasLinkedPage() && linkedPage != kNoReference && !project.HasPage(linkedPage))
        linkedPage = kNoReference;
    for (const auto& element : elements.Elements())
        ValidateElementReferences(*element, project);
    for (const auto& event : elements.Events())
        if (event->vpName != kNoReference && !project.HasVp(event->vpName))
            event->vpName = kNoReference;
}

void CWorkArea::ReplaceFontName(const QString& oldName, const QString& newName)
{
    for (const auto& element : elements.Elements()) {
        if (element->fontName != oldName)
            continue;
        element->fontName = newName;
        // For an open page, the host refreshes the properties of each changed element; a page
        // loaded from a file has no host, so it is only changed.
        if (m_host)
            m_host->ShowProperties(element->kind, element.get());
    }
}

bool CWorkArea::UsesFont(const QString& fontName) const
{
    const auto& list = elements.Elements();
    return std::any_of(list.begin(), list.end(), [&](const auto& e) { return e->fontName == fontName; });
}

void CWorkArea::Serialize(CArchive& ar)
{
    // The fields go to the archive in the order the page file holds them, so changing this order
    // changes the file layout.
    ar.Io(pageName);
    ar.Io(backgroundIsPicture);
    ar.Io(backgroundColor);
    ar.Io(backgroundName);
    ar.Io(autoJumpDelay);
    ar.Io(linkedPage);
    ar.Io(defaultNoTitle);
    elements.Serialize(ar);
    pageVps.Serialize(ar);
}
