#include "resources/VpExport.h"

#include <QFileInfo>
#include <QStringList>

#include <exception>
#include <vector>

#include "common/Multilingual.h"
#include "common/OutputLog.h"
#include "editor/ElementKind.h"
#include "editor/ElementTable.h"
#include "editor/PageElement.h"
#include "editor/PageFile.h"
#include "editor/WorkArea.h"
#include "platform/AtomicFile.h"
#include "platform/CodePage.h"
#include "platform/Folders.h"
#include "platform/PathComponent.h"
#include "project/AddressTable.h"
#include "project/ProjectManager.h"
#include "project/VpMemory.h"
#include "resources/TreeFileDialogs.h"

namespace {

// What the export needs of one element: the key of its VP, its kind's name and its id.
struct ElementUse {
    QString vpKey;
    QString kindName;
    qint32 id = 0;
};

struct PageUses {
    QString name;
    std::vector<ElementUse> elements;
};

QString KeyOf(const QString& vpText)
{
    return vpText.left(VpMemory::kKeyLength);
}

// The elements of every page of the table that has a page file, in table order.
std::vector<PageUses> ReadPages(const CProjectManager& project)
{
    std::vector<PageUses> pages;
    const QString folder = project.GetPagesPath();
    for (const auto& entry : project.pagesTable.Pages().Entries()) {
        const auto notOpened = [&] { WriteOutputLine(uiFormat(ui().strCheckPageNotOpened, qUtf8Printable(entry->name))); };
        // A damaged project file may name a page file outside the pages folder: not read.
        if (!IsSinglePathComponent(entry->fileName)) {
            notOpened();
            continue;
        }
        const QString path = PathInFolder(folder, entry->fileName);
        if (!QFileInfo(path).isFile())
            continue;
        try {
            CWorkArea page;
            PageFile::Load(path, page, project.Context());
            PageUses uses{entry->name, {}};
            for (const auto& element : page.elements.Elements())
                uses.elements.push_back({KeyOf(element->vpName), GetElementKindName(element->kind), element->id});
            pages.push_back(std::move(uses));
        } catch (const std::exception&) {
            notOpened();
        }
    }
    return pages;
}

// A field as it stands, or in double quotes with its quotes doubled when it holds a comma, a
// double quote or a line break.
QString CsvField(const QString& field)
{
    if (!field.contains(QLatin1Char(',')) && !field.contains(QLatin1Char('"')) && !field.contains(QLatin1Char('\r'))
        && !field.contains(QLatin1Char('\n')))
        return field;
    QString quoted = field;
    quoted.replace(QLatin1String("\""), QLatin1String("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

// One line: every field followed by a comma, then CR LF.
QByteArray CsvLine(const QStringList& fields)
{
    QString line;
    for (const QString& field : fields)
        line += CsvField(field) + QLatin1Char(',');
    return CodePage::FromUnicode(line) + QByteArrayLiteral("\r\n");
}

struct Group {
    const char* label;
    const CAddressTable::AddressList& (CAddressTable::*list)() const;
};

const Group kGroups[] = {
    {"STR", &CAddressTable::StrAddresses},  {"N16", &CAddressTable::N16Addresses},
    {"N32", &CAddressTable::N32Addresses},  {"N64", &CAddressTable::N64Addresses},
    {"Graph VP", &CAddressTable::GraphAddresses}, {"Bitmap VP", &CAddressTable::BitmapAddresses},
};

} // namespace

QByteArray VpExportBytes(const CProjectManager& project)
{
    const std::vector<PageUses> pages = ReadPages(project);
    QByteArray bytes = CsvLine({QStringLiteral("VP Type"), QStringLiteral("VP Address"), QStringLiteral("Page Name"),
                                QStringLiteral("Element Name"), QStringLiteral("Element ID")});
    for (const Group& group : kGroups) {
        for (const auto& vp : (project.addressTable.*group.list)()) {
            if (vp->text.isEmpty())
                continue;
            const QString key = KeyOf(vp->text);
            for (const PageUses& page : pages)
                for (const ElementUse& use : page.elements)
                    if (use.vpKey == key)
                        bytes += CsvLine({QLatin1String(group.label), vp->text, page.name, use.kindName,
                                          QString::number(use.id)});
        }
    }
    return bytes;
}

void ExportVpCommand(const TreeCommandContext& context)
{
    // The page files then hold the open pages. A save that becomes Save As reopens the project
    // and rebuilds the tree: nothing of the tree is used after it.
    if (context.saveProject && !context.saveProject())
        return;
    if (!context.fileDialogs)
        return;
    const QString path = context.fileDialogs->VpExportPath();
    if (path.isEmpty())
        return;
    if (!WriteFileAtomically(path, VpExportBytes(*context.project)))
        WriteOutputLine(uiFormat(ui().strCheckFileNotWritten, qUtf8Printable(QFileInfo(path).fileName())));
}
