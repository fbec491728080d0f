// Hostile page, project and wave files that once failed: each is kept as a regression input of
// its loader (the generators here make its bytes), and what the mends promise for it is checked.
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <climits>
#include <functional>

#include "editor/ElementKind.h"
#include "editor/FakePageProject.h"
#include "editor/PageElement.h"
#include "editor/ProjectUpgrade.h"
#include "editor/WorkArea.h"
#include "fuzz/loaders/Loaders.h"
#include "project/Address.h"
#include "project/AddressFactory.h"
#include "project/Archive.h"
#include "project/ProjectConfig.h"
#include "project/NoReference.h"
#include "project/ProjectManager.h"
#include "project/Unit.h"
#include "project/VPElement.h"
#include "project/WaveInfo.h"
#include "support/ArchiveBytes.h"
#include "support/Bytes.h"
#include "support/Files.h"

namespace {

constexpr int kCurrent = ArchiveContext::kCurrentFormatVersion;

ArchiveContext Version(int formatVersion)
{
    ArchiveContext context;
    context.formatVersion = formatVersion;
    return context;
}

// A page stream written field by field, so that the lists the page model leaves empty can hold
// what a hostile file puts there. `list4` writes the fourth list (count and records) and
// `pageVps` the page's VP values after the allocators (by default as many as the version has).
QByteArray HandMadePage(int version, const std::function<void(CArchive&)>& list4,
                        const std::function<void(CArchive&)>& pageVps = {}, int allocators = -1)
{
    QByteArray bytes;
    CArchive ar(&bytes, CArchive::Mode::Store, Version(version));
    StorePageHead(ar, QStringLiteral("PG0001"));
    for (int list = 0; list < 3; ++list) // elements, page events, the second list
        ar.WriteCount(0);
    list4(ar);
    for (int i = 0; i < (allocators < 0 ? PageAllocatorCount(version) : allocators); ++i)
        CSequenceFactory().Serialize(ar);
    if (pageVps) {
        pageVps(ar);
    } else {
        ar.WriteCount(0);
        ar.WriteCount(0);
    }
    return bytes;
}

// A new-class record header, written by hand for classes whose objects cannot be stored.
void ClassRecord(CArchive& ar, const char* className)
{
    ar.WriteU16(0xFFFF);
    ar.WriteU16(0);
    ar.WriteU16(quint16(qstrlen(className)));
    ar.WriteRaw(className, qstrlen(className));
}

// A project record of a format newer than this editor: it loads (the newer format stops after
// the settings) and cannot be stored again.
void NewerProjectRecord(CArchive& ar)
{
    ClassRecord(ar, "CProjectManager");
    StoreProjectHead(ar, QStringLiteral("Newer"), 500);
}

// `count` address factory records of format 266 (28 bytes each): the first with its class
// record, the rest naming class index 1, which is what they are when the list is the stream's
// first record.
void AddressFactoryRecords(CArchive& ar, int count)
{
    ar.WriteCount(quint32(count));
    for (int i = 0; i < count; ++i) {
        if (i == 0)
            ClassRecord(ar, "CAddressFactory");
        else
            ar.WriteU16(0x8001);
        for (int value = 0; value < 5; ++value)
            ar.WriteU32(0);
        for (int pool = 0; pool < 3; ++pool)
            ar.WriteCount(0);
    }
}

constexpr int kFactoryRecords = 4600;

QByteArray PageOf(std::vector<std::unique_ptr<CPageElement>> elements, const QString& background = kNoReference)
{
    CWorkArea page;
    page.pageName = QStringLiteral("PG0001");
    page.backgroundName = background;
    for (auto& element : elements)
        page.elements.Append(std::move(element));
    QByteArray bytes;
    CArchive ar(&bytes, CArchive::Mode::Store, Version(kCurrent));
    page.Serialize(ar);
    return bytes;
}

std::unique_ptr<CPageElement> Element(int kind, PixelRect rect)
{
    auto element = std::make_unique<CPageElement>();
    element->id = 0;
    element->kind = kind;
    element->pageRect = rect;
    element->text = QStringLiteral("12");
    return element;
}

QByteArray OnePage(std::unique_ptr<CPageElement> element, const QString& background = kNoReference)
{
    std::vector<std::unique_ptr<CPageElement>> elements;
    elements.push_back(std::move(element));
    return FuzzLoaders::PageInput(kCurrent, PageOf(std::move(elements), background));
}

// A format-299 project with one bitmap VP of the given size.
QByteArray OldProjectWithBitmap(qint32 width, qint32 height)
{
    CProjectManager project;
    project.projectName = QStringLiteral("Old");
    project.screenWidth = 800;
    project.screenHeight = 480;
    project.config.formatVersion = 299;
    project.addressTable.BitmapAddresses().push_back(
        std::make_unique<CAddress>(0x010000, QStringLiteral("0x010000_(bitmap)"), width, height));
    QByteArray bytes;
    CArchive ar(&bytes, CArchive::Mode::Store, project.Context());
    project.Serialize(ar);
    return bytes;
}

struct HostileInput {
    const char* loader;
    const char* name;
    QByteArray bytes;
};

std::vector<HostileInput> HostileInputs()
{
    using namespace ElementKind;
    auto slider = Element(kProgressBar, {INT_MIN, 10, 100, 30});
    slider->mode = 4;
    slider->iconName = QStringLiteral("DI0001-knob");
    auto decimal = Element(kDecimalIcon, {INT_MIN, 0, INT_MAX, 20});
    decimal->iconName = QStringLiteral("DI0001");
    // pages the compiler once overflowed on (the compile project has icons DI0001 to DI0004)
    auto knobBar = [](PixelRect rect, int mode) {
        auto bar = Element(kProgressBar, rect);
        bar->mode = mode;
        bar->iconName = QStringLiteral("DI0001-knob");
        return bar;
    };
    auto tachometer = Element(kTachometer, {0, 0, 8, 8});
    tachometer->iconName = QStringLiteral("DI0001-dial");
    tachometer->iconName2 = QStringLiteral("DI0002-pointer");
    tachometer->minValue64 = -1;
    tachometer->maxValue64 = INT64_MAX;
    auto graph = Element(kGraph, {0, 0, 20, 20});
    graph->param1 = INT_MAX;
    graph->param2 = INT_MAX;
    auto bakedIcon = Element(kStaticIcon, {INT_MAX - 4, 0, INT_MAX, 8});
    bakedIcon->iconName = QStringLiteral("DI0003-dot");
    bakedIcon->transparent = -1;
    bakedIcon->backColor = Rgb(255, 0, 255);
    auto bakedPage = OnePage(std::move(bakedIcon), QStringLiteral("DP0001-sky"));

    auto projectRecordPage = [](int version) {
        return HandMadePage(version, [](CArchive& ar) {
            ar.WriteCount(1);
            NewerProjectRecord(ar);
        });
    };
    QByteArray newerProjectWaves;
    {
        CArchive ar(&newerProjectWaves, CArchive::Mode::Store);
        CWaveInfo waves;
        ar.Io(waves.version);
        waves.waveIds.Serialize(ar);
        ar.WriteCount(1);
        NewerProjectRecord(ar);
    }
    QByteArray factoryWaves;
    {
        CArchive ar(&factoryWaves, CArchive::Mode::Store, Version(266));
        qint32 version = 1;
        ar.Io(version);
        CSequenceFactory().Serialize(ar);
        AddressFactoryRecords(ar, kFactoryRecords);
    }
    // A current page whose carried list switches to format 266, after which it holds ten
    // allocators and a page VP value as a format-266 stream would.
    const QByteArray configRecordPage = HandMadePage(
        kCurrent,
        [](CArchive& ar) {
            ar.WriteCount(1);
            CProjectConfig config;
            config.formatVersion = 266;
            ar.WriteObject(&config);
        },
        [](CArchive& ar) {
            CVPElement value(0, CVPElement::kKindNumber32, QStringLiteral("0x001000"), QStringLiteral("1234"));
            ar.WriteCount(1);
            ar.WriteObject(&value);
            ar.WriteCount(0);
        },
        PageAllocatorCount(266));

    return {
        {"page", "popup-title-left-int-min", OnePage(Element(kPopupTitle, {INT_MIN, 0, 0, 16}))},
        {"page", "popup-title-upside-down", OnePage(Element(kPopupTitle, {0, 0x7FFF0000, 64, -0x1000000}))},
        {"page", "decimal-icon-full-width", OnePage(std::move(decimal))},
        {"page", "static-icon-past-the-screen", OnePage(Element(kStaticIcon, {-1, 0, INT_MAX, 20}))},
        {"page", "knob-slider-left-int-min", OnePage(std::move(slider))},
        {"page", "newer-project-in-carried-list", FuzzLoaders::PageInput(kCurrent, projectRecordPage(kCurrent))},
        {"page", "settings-in-carried-list", FuzzLoaders::PageInput(kCurrent, configRecordPage)},
        {"page", "address-factories-in-carried-list",
         FuzzLoaders::PageInput(266, HandMadePage(266, [](CArchive& ar) { AddressFactoryRecords(ar, kFactoryRecords); }))},
        {"compile", "progress-bar-knob-left-int-max", OnePage(knobBar({INT_MAX - 5, 0, INT_MAX, 20}, 4))},
        {"compile", "progress-bar-knob-right-int-min", OnePage(knobBar({INT_MIN, 0, INT_MIN + 5, 20}, 5))},
        {"compile", "tachometer-range-past-64-bits", OnePage(std::move(tachometer))},
        {"compile", "graph-channel-int-max", OnePage(std::move(graph))},
        {"compile", "baked-icon-left-int-max", bakedPage},
        {"project", "format-299-bitmap-int-max-wide", OldProjectWithBitmap(INT_MAX, 1)},
        {"waves", "newer-project-in-list", newerProjectWaves},
        {"waves", "address-factories-in-list", factoryWaves},
    };
}

QString RegressionPath(const HostileInput& input)
{
    return QStringLiteral(QVL_FUZZ_REGRESSIONS_DIR "/%1/%2").arg(QLatin1String(input.loader), QLatin1String(input.name));
}

const HostileInput& Input(const std::vector<HostileInput>& inputs, const char* name)
{
    for (const HostileInput& input : inputs)
        if (qstrcmp(input.name, name) == 0)
            return input;
    throw std::logic_error(name);
}

ArchiveError::Kind PageLoadError(const QByteArray& input)
{
    const int version = quint8(input[0]) | (quint8(input[1]) << 8);
    QByteArray bytes = input.mid(2);
    CWorkArea page;
    try {
        CArchive ar(&bytes, CArchive::Mode::Load, Version(version));
        page.Serialize(ar);
    } catch (const ArchiveError& error) {
        return error.kind();
    }
    ADD_FAILURE() << "the page loads";
    return ArchiveError::Kind::Generic;
}

} // namespace

// The generators make the bytes kept under regressions/; set QVL_WRITE_FUZZ_REGRESSIONS=1 to
// write them there after changing a generator.
TEST(HostileInputs, AreKeptAsRegressionInputs)
{
    const bool write = qEnvironmentVariableIntValue("QVL_WRITE_FUZZ_REGRESSIONS") == 1;
    for (const HostileInput& input : HostileInputs()) {
        SCOPED_TRACE(input.name);
        const QString path = RegressionPath(input);
        if (write) {
            QDir().mkpath(QFileInfo(path).path());
            WriteFile(path, input.bytes);
        }
        EXPECT_TRUE(ReadFile(path) == input.bytes) << "regenerate the regression inputs";
        try {
            FuzzLoaders::Find(input.loader)->run(input.bytes);
        } catch (const FuzzLoaders::LoaderFault& fault) {
            ADD_FAILURE() << fault.what();
        }
    }
}

TEST(HostileInputs, CarriedListsRefuseRootAndContainerRecords)
{
    const std::vector<HostileInput> inputs = HostileInputs();
    for (const char* name : {"newer-project-in-carried-list", "settings-in-carried-list", "address-factories-in-carried-list"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(PageLoadError(Input(inputs, name).bytes), ArchiveError::Kind::BadClass);
    }

    // A wave file that cannot be read is kept as it was and written back unchanged: saving the
    // project goes on working.
    for (const char* name : {"newer-project-in-list", "address-factories-in-list"}) {
        SCOPED_TRACE(name);
        QTemporaryDir dir;
        const QByteArray file = Input(inputs, name).bytes;
        WriteFile(dir.filePath(QStringLiteral("waves.data")), file);
        CWaveInfo waves;
        waves.LoadFile(dir.path());
        EXPECT_TRUE(waves.waves.empty());
        EXPECT_EQ(waves.KeptBytes(), file);
        ASSERT_TRUE(waves.StoreFile(dir.path()));
        EXPECT_EQ(ReadFile(dir.filePath(QStringLiteral("waves.data"))), file);
    }
}

TEST(HostileInputs, CarriedListsKeepTheirListRecordsAsRead)
{
    // A page whose carried list holds a table entry and an address: loaded, stored, the same bytes.
    const QByteArray page = HandMadePage(kCurrent, [](CArchive& ar) {
        CUnit entry(3, QStringLiteral("Three"), QStringLiteral("DI0003"));
        CAddress address(0x1000, QStringLiteral("0x001000"));
        ar.WriteCount(2);
        ar.WriteObject(&entry);
        ar.WriteObject(&address);
    });
    QByteArray bytes = page;
    CWorkArea loaded;
    {
        CArchive ar(&bytes, CArchive::Mode::Load, Version(kCurrent));
        loaded.Serialize(ar);
        EXPECT_EQ(ar.BytesLeft(), 0);
    }
    QByteArray stored;
    CArchive ar(&stored, CArchive::Mode::Store, Version(kCurrent));
    loaded.Serialize(ar);
    EXPECT_EQ(HexDump(stored), HexDump(page));
}

TEST(HostileInputs, ExtremeRectanglesAreKeptOnTheScreenWithoutOverflow)
{
    FakePageProject project; // 800 x 480
    project.icons.insert(QStringLiteral("DI0001"));
    project.iconSizes.insert(QStringLiteral("DI0001"), QSize(40, 40));
    struct Case {
        const char* what;
        int kind;
        PixelRect stored;
        PixelRect validated;
    };
    const Case cases[] = {
        {"past the right edge", ElementKind::kStaticIcon, {-1, 0, INT_MAX, 20}, {0, 0, 800, 20}},
        {"the whole int range", ElementKind::kStaticIcon, {INT_MIN, 0, INT_MAX, 20}, {0, 0, 800, 20}},
        {"upside down past the bottom", ElementKind::kStaticIcon, {0, INT_MAX, 10, 500}, {0, 0, 10, int(500LL - INT_MAX)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CPageElement element;
        element.kind = c.kind;
        element.pageRect = c.stored;
        ValidateElementReferences(element, project);
        EXPECT_EQ(element.pageRect, c.validated);
    }

    CElementTable table;
    auto slider = std::make_unique<CPageElement>();
    slider->kind = ElementKind::kProgressBar;
    slider->mode = 4;
    slider->iconName = QStringLiteral("DI0001-knob");
    slider->pageRect = {INT_MIN, 10, INT_MAX, 30};
    CPageElement* widened = table.Append(std::move(slider));
    table.FitSlidersToKnobs(project);
    EXPECT_EQ(widened->pageRect, (PixelRect{0, 10, 800, 30}));
}

TEST(HostileInputs, RebuiltBlocksOfExtremeBitmapsAreSized)
{
    QByteArray bytes = Input(HostileInputs(), "format-299-bitmap-int-max-wide").bytes;
    CProjectManager project;
    CArchive ar(&bytes, CArchive::Mode::Load, project.Context());
    project.Serialize(ar);
    UpgradeProject(project);
    const auto& blocks = project.addressTable.Factory().BitmapBlocks();
    ASSERT_EQ(blocks.size(), 1u);
    EXPECT_EQ(blocks[0]->size, 0x10000000); // (INT_MAX + 7) / 8 bytes in one row
}
