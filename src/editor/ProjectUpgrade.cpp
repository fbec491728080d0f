#include "editor/ProjectUpgrade.h"

#include <QFileInfo>

#include "common/Multilingual.h"
#include "common/OutputLog.h"
#include "editor/ElementKind.h"
#include "editor/PageElement.h"
#include "editor/PageFile.h"
#include "editor/WorkArea.h"
#include "platform/PathComponent.h"
#include "project/ProjectManager.h"

namespace {

// The font that text elements of the oldest formats show: the type name of the built-in ASCII
// fonts, which the font library resolves.
const QString kOldTextFontName = QStringLiteral("--x24 ASCII (VW)");
constexpr int kLastVersionWithoutFontNames = 302;
constexpr int kLastVersionWithoutPools = 304;
constexpr int kFirstVersionWithBlocks = 316;
constexpr int kLastVersionWithoutTimers = 316;
constexpr int kFirstVersionWithFittedSliders = 324;

bool IsOldTextElement(int kind)
{
    return kind == ElementKind::kStringVariable || kind == ElementKind::kStaticString
        || kind == ElementKind::kNumberVariable;
}

// Every address in use is taken out of the freshly filled pools again.
void RebuildPools(CAddressTable& addressTable)
{
    CAddressFactory& factory = addressTable.Factory();
    factory.Reset();
    for (const auto& vp : addressTable.N16Addresses())
        factory.ReserveN16Address(vp->address);
    for (const auto& vp : addressTable.N32Addresses())
        factory.ReserveN32Address(vp->address);
    for (const auto& vp : addressTable.N64Addresses())
        factory.ReserveN64Address(vp->address);
    for (const auto& vp : addressTable.StrAddresses())
        factory.ReserveStrAddress(vp->address);
}

// Files of these formats carry no block lists: the blocks of the bitmap and graph VPs in use are
// recorded again, so that new bitmaps and graphs are placed beside them.
void RebuildBlocks(CAddressTable& addressTable)
{
    CAddressFactory& factory = addressTable.Factory();
    for (const auto& vp : addressTable.BitmapAddresses()) {
        if (vp->extra1 > 0 && vp->extra2 > 0) {
            // Width and height come from the file: the row bytes are taken in 64 bits and the
            // size kept in 32, as the block list stores it.
            const quint64 rowBytes = (quint64(vp->extra1) + 7) / 8;
            factory.RecordBitmapBlock(vp->address, quint32(rowBytes * quint64(vp->extra2)));
        }
    }
    for (const auto& vp : addressTable.GraphAddresses()) {
        if (vp->extra1 > 0)
            factory.RecordGraphBlock(vp->address, quint32(vp->extra1));
    }
}

void UpgradePage(CProjectManager& project, const CUnit& entry, int version)
{
    const QString pagesPath = project.GetPagesPath();
    if (pagesPath.isEmpty())
        return;
    if (!IsSinglePathComponent(entry.fileName)) {
        WriteOutputLine(uiFormat(ui().strCheckPageUpgradeFailed, qUtf8Printable(entry.name)));
        return;
    }
    const QString path = pagesPath + entry.fileName;
    if (!QFileInfo(path).isFile())
        return;
    try {
        CWorkArea page;
        ArchiveContext oldFormat;
        oldFormat.formatVersion = version;
        PageFile::Load(path, page, oldFormat);
        project.config.formatVersion = CProjectManager::kCurrentFormatVersion;
        if (version <= kLastVersionWithoutFontNames) {
            for (const auto& element : page.elements.Elements()) {
                if (IsOldTextElement(element->kind))
                    element->fontName = kOldTextFontName;
            }
        }
        if (version < kFirstVersionWithFittedSliders)
            page.elements.FitSlidersToKnobs(project);
        PageFile::Store(path, page, project.Context());
    } catch (const ArchiveError& error) {
        WriteOutputLine(uiFormat(ui().strCheckPageUpgradeFailed, qUtf8Printable(entry.name))
                        + QLatin1String(" (") + QString::fromStdString(error.what()) + QLatin1Char(')'));
    }
    project.config.formatVersion = version;
}

} // namespace

void UpgradeProject(CProjectManager& project)
{
    const int version = project.config.formatVersion;
    project.preUpgradeVersion = version;
    if (version <= kLastVersionWithoutPools)
        RebuildPools(project.addressTable);
    if (version < kFirstVersionWithBlocks)
        RebuildBlocks(project.addressTable);
    if (version >= CProjectManager::kCurrentFormatVersion)
        return;
    if (version <= kLastVersionWithoutTimers)
        project.addressTable.AddTimerAddresses();
    for (const auto& entry : project.pagesTable.Pages().Entries())
        UpgradePage(project, *entry, version);
    project.config.formatVersion = CProjectManager::kCurrentFormatVersion;
}
