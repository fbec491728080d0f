#include "fuzz/loaders/Loaders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>

#include <algorithm>
#include <functional>
#include <memory>

#include "common/EditorState.h"
#include "compiler/FWBin.h"
#include "compiler/FakeBuildProject.h"
#include "dgus/ConversionContext.h"
#include "dgus/CsvReading.h"
#include "dgus/DwStandardFonts.h"
#include "dgus/DgusSettings.h"
#include "dgus/PageSteps.h"
#include "dgus/ProjectLists.h"
#include "editor/ClipboardBlock.h"
#include "editor/ClipboardFiles.h"
#include "editor/CompiledIcons.h"
#include "editor/ElementClipboard.h"
#include "editor/ElementTable.h"
#include "common/ElementLimits.h"
#include "editor/ElementKind.h"
#include "editor/FakePageProject.h"
#include "editor/PageElement.h"
#include "editor/ProjectUpgrade.h"
#include "editor/TextPreview.h"
#include "editor/WorkArea.h"
#include "editor/Zoom.h"
#include "fonts/FontLibrary.h"
#include "fonts/FontSimulator.h"
#include "pictures/BmpFile.h"
#include "pictures/GammaConverter.h"
#include "pictures/IconWriter.h"
#include "pictures/Rgb565Image.h"
#include "platform/Folders.h"
#include "plugins/vorcast/ColumnTables.h"
#include "plugins/vorcast/ControlFiles.h"
#include "plugins/vorcast/PictureLibraries.h"
#include "project/Archive.h"
#include "project/PageEvent.h"
#include "project/ProjectConfig.h"
#include "project/ProjectManager.h"
#include "project/Unit.h"
#include "project/UsrBinTable.h"
#include "project/VPElement.h"
#include "project/WaveInfo.h"
#include "resources/DefaultTree.h"
#include "resources/ResourceTree.h"
#include "resources/TreeFile.h"
#include "resources/VpLabels.h"

namespace FuzzLoaders {

namespace {

constexpr int kCurrentVersion = ArchiveContext::kCurrentFormatVersion;

void Require(bool holds, const char* what)
{
    if (!holds)
        throw LoaderFault(what);
}

ArchiveContext Version(int formatVersion)
{
    ArchiveContext context;
    context.formatVersion = formatVersion;
    return context;
}

// Storing what loaded must work: a file that loads but cannot be saved again loses the user's
// work at the next save.
QByteArray StoreLoaded(const std::function<void(CArchive&)>& serialize, int formatVersion)
{
    QByteArray bytes;
    try {
        CArchive ar(&bytes, CArchive::Mode::Store, Version(formatVersion));
        serialize(ar);
    } catch (const ArchiveError& error) {
        throw LoaderFault(std::string("what loaded cannot be stored: ") + error.what());
    }
    return bytes;
}

// Store, load, store: the second store must give the first one's bytes, and the load must read
// every byte the first store wrote. `again` is an empty object the stored bytes are loaded into.
template <class T>
void RequireStableRoundTrip(T& loaded, T& again, int formatVersion)
{
    const QByteArray first = StoreLoaded([&](CArchive& ar) { loaded.Serialize(ar); }, formatVersion);
    QByteArray bytes = first;
    try {
        CArchive ar(&bytes, CArchive::Mode::Load, Version(formatVersion));
        again.Serialize(ar);
        Require(ar.BytesLeft() == 0, "the stored bytes are not read to their end");
    } catch (const ArchiveError& error) {
        throw LoaderFault(std::string("what was stored does not load: ") + error.what());
    }
    const QByteArray second = StoreLoaded([&](CArchive& ar) { again.Serialize(ar); }, formatVersion);
    Require(second == first, "store, load, store changes the bytes");
}

// ---- what pages are drawn and checked against ----

// One temporary folder for the whole run: the program's and the project's font folders, and
// a folder for each loader's files.
struct Workspace {
    QTemporaryDir dir;
    QString root = dir.path() + u'/';
    QString programFonts = root + QStringLiteral("program/Font/");
    QString projectFonts = root + QStringLiteral("Resource/Font/");

    Workspace()
    {
        QDir().mkpath(programFonts);
        QDir().mkpath(projectFonts);
        Folders::SetProgramFolder(root + QStringLiteral("program/"));
        Folders::SetUserDataFolder(root + QStringLiteral("user/"));
    }
    // An emptied folder of the workspace, ending in "/".
    QString Folder(const char* name) const
    {
        const QString path = root + QLatin1String(name) + u'/';
        QDir(path).removeRecursively();
        QDir().mkpath(path);
        return path;
    }
};

Workspace& TheWorkspace()
{
    static Workspace workspace;
    return workspace;
}

void WriteBytes(const QString& path, QByteArrayView bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes.data(), bytes.size()) != bytes.size())
        throw std::runtime_error("cannot write " + path.toStdString());
}

QByteArray ReadBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The simulator that page previews draw with: a font whose glyphs are all ink, so that every
// text preview draws.
struct PreviewFont {
    CFontLibrary library;
    CFontSimulator simulator;

    PreviewFont()
    {
        const Workspace& workspace = TheWorkspace();
        WriteBytes(workspace.projectFonts + QStringLiteral("16_ASCII_FULL (8x16).bin"), QByteArray(256 * 16, '\xFF'));
        library.SetProjectFontFolder(workspace.projectFonts);
        library.LoadFontConfig();
        library.SetSlotFont(31, QStringLiteral("16_ASCII_FULL (8x16)"));
        simulator.SelectFont(library, QStringLiteral("16_ASCII_FULL (8x16)"));
    }
};

CFontSimulator& Simulator()
{
    static PreviewFont font;
    return font.simulator;
}

// Every icon exists and is 40 x 40 pixels: knobs widen sliders, icon rows advance.
class KnobProject : public FakePageProject {
public:
    bool HasIcon(const QString&) const override { return true; }
    QSize IconSize(const QString&) const override { return QSize(40, 40); }
};

class WideIcons : public IconDrawer {
public:
    int DrawIconById(QImage&, quint32, int& x, bool advance, bool) override
    {
        if (advance)
            x = int(std::clamp<qint64>(qint64(x) + 40, INT_MIN, INT_MAX));
        return 1;
    }
};

// What the editor does with a page's elements and their stored rectangles: text previews,
// decimal icon rows, zoom, and the fits of the upgrade and the import.
void UseElement(CPageElement& element)
{
    static const QDateTime now(QDate(2024, 3, 5), QTime(7, 8, 9));
    QImage image(64, 32, QImage::Format_RGB32);
    DrawTextPreview(element, Simulator(), image, now);
    if (element.kind == ElementKind::kDecimalIcon) {
        WideIcons icons;
        for (const char* alignment : {"Left", "Center", "Right"})
            DrawDecimalIcons(element, image, QString::fromLatin1(alignment), icons);
    }
    ZoomRect(element.pageRect, 2.0f);
    UnzoomRect(element.pageRect, 0.5f);
}

void UsePage(CWorkArea& page)
{
    for (const auto& element : page.elements.Elements()) {
        UseElement(*element);
        for (CPageElement* companion : {element->popupTitle.get(), element->popupWindow.get()})
            if (companion)
                UseElement(*companion);
    }
    KnobProject project;
    page.elements.FitSlidersToKnobs(project);
    page.ValidateReferences(project);
}

// ---- the loaders ----

void RunPage(QByteArrayView input)
{
    if (input.size() < 2)
        return;
    const int version = std::min(int(quint8(input[0]) | (quint8(input[1]) << 8)), kCurrentVersion);
    QByteArray bytes = input.sliced(2).toByteArray();
    CWorkArea page;
    try {
        CArchive ar(&bytes, CArchive::Mode::Load, Version(version));
        page.Serialize(ar);
        Require(ar.FormatVersion() == version, "a page changed the format version in force");
    } catch (const ArchiveError&) {
        return;
    }
    // Pages are written at the current format only (the upgrade and every save).
    CWorkArea stored;
    RequireStableRoundTrip(page, stored, kCurrentVersion);
    UsePage(page);
    CWorkArea used;
    RequireStableRoundTrip(page, used, kCurrentVersion);
}

// The project objects, made once and emptied for each file as New and Open empty the one
// project object: making one fills its VP pools three times, which would slow the fuzzing down.
CProjectManager& EmptyProject(int which)
{
    static CProjectManager projects[2];
    projects[which].Reset();
    return projects[which];
}

// The project file without a working copy: no "Config.ini" and no "waves.data" beside it.
void RunProject(QByteArrayView input)
{
    QByteArray bytes = input.toByteArray();
    CProjectManager& project = EmptyProject(0);
    try {
        CArchive ar(&bytes, CArchive::Mode::Load, project.Context());
        project.Serialize(ar);
        Require(ar.FormatVersion() == project.config.formatVersion,
                "the format version in force is not the project's own");
    } catch (const ArchiveError&) {
        return;
    }
    if (!project.LoadOk())
        return; // a newer format, refused with the version message
    RequireStableRoundTrip(project, EmptyProject(1), project.config.formatVersion);
    if (project.config.formatVersion >= kCurrentVersion)
        return; // nothing to upgrade
    UpgradeProject(project);
    RequireStableRoundTrip(project, EmptyProject(1), project.config.formatVersion);
}

void RunWaves(QByteArrayView input)
{
    QByteArray bytes = input.toByteArray();
    CWaveInfo waves;
    try {
        CArchive ar(&bytes, CArchive::Mode::Load);
        waves.Serialize(ar);
        Require(ar.FormatVersion() == kCurrentVersion, "the wave table changed the format version in force");
    } catch (const ArchiveError&) {
        return; // the editor keeps such a file as raw bytes and writes it back unchanged
    }
    CWaveInfo again;
    RequireStableRoundTrip(waves, again, kCurrentVersion);
}

// "fconfg.qlf": the slot list, read and written again.
void RunFontConfig(QByteArrayView input)
{
    CFontLibrary library;
    library.SetProjectFontFolder(TheWorkspace().projectFonts);
    library.ReadConfigBytes(input.toByteArray());
    const QByteArray first = library.ConfigBytes();
    CFontLibrary again;
    again.SetProjectFontFolder(TheWorkspace().projectFonts);
    again.ReadConfigBytes(first);
    Require(again.ConfigBytes() == first, "the font configuration changes on a round trip");
}

// A font file drawn through the simulator. The first byte picks the font the file is taken as,
// the second the alignment and the spacing; the rest is the file.
void RunFontFile(QByteArrayView input)
{
    struct FontSlot {
        std::uint16_t id;
        const char* name;
    };
    static const FontSlot kFonts[] = {
        {31, "16_ASCII_FUZZ (8x16)"}, {51, "24_ASCII_FUZZ (12x24)"}, {0, "24_GB2312_FUZZ (24x24)"},
        {1, "16_GBK_FUZZ (16x16)"},   {40, "32_ASCII_FUZZ (16x32)"},
    };
    if (input.size() < 2)
        return;
    const FontSlot& font = kFonts[quint8(input[0]) % std::size(kFonts)];
    const int alignment = quint8(input[1]) % 8;
    const bool proportional = quint8(input[1]) & 0x80;
    const Workspace& workspace = TheWorkspace();
    const QString folder = workspace.Folder("fontfile");
    WriteBytes(folder + QLatin1String(font.name) + QStringLiteral(".bin"), input.sliced(2));
    CFontLibrary library;
    library.SetProjectFontFolder(folder);
    library.LoadFontConfig();
    if (!library.SetSlotFont(font.id, QLatin1String(font.name)))
        return;
    CFontSimulator simulator;
    if (simulator.SelectFont(library, QLatin1String(font.name)) != 1)
        return;
    QImage image(96, 40, QImage::Format_RGB32);
    for (const char* text : {"AB 12", "\xB0\xA1\xD7\xF9x", "\x81\x40\xFE\xFE", "\xFF\x00\x7F"})
        simulator.RenderText(text, TextRect{0, 0, 96, 40}, std::uint16_t(alignment), image, proportional);
}

// A picture of the icons or backgrounds folder: read by the converters and written as an icon
// and a background picture file, which the editor reads back.
void RunBmp(QByteArrayView input)
{
    const QString folder = TheWorkspace().Folder("bmp");
    const QString source = folder + QStringLiteral("DI0001-fuzz.bmp");
    WriteBytes(source, input);
    BgrPicture picture;
    ReadConvertibleBmp(source, picture);
    if (WriteIconBin(source, folder + QStringLiteral("DI0001.bin"), 1, folder))
        LoadRgb565Bin(folder + QStringLiteral("DI0001.bin"));
    CGammaConverter(2.2f, 1.0f, 0.5f).WriteBackgroundBin(source, folder + QStringLiteral("DP0001.bin"));
}

// The ini files: the project's "Config.ini" and "kb_color.ini" and the element limits'
// "config.ini", all from the same bytes. What is read and written again reads back the same.
void RunIni(QByteArrayView input)
{
    const QString folder = TheWorkspace().Folder("ini");
    WriteBytes(folder + QStringLiteral("Config.ini"), input);
    WriteBytes(folder + QStringLiteral("kb_color.ini"), input);
    WriteBytes(folder + QStringLiteral("config.ini"), input);
    CProjectConfig config;
    ProjectIniFlags flags;
    config.ReadConfigIni(folder, flags);
    config.ReadKeyboardColors(folder);
    ElementLimits::Read(folder + QStringLiteral("config.ini"));

    Require(config.WriteConfigIni(folder, flags), "Config.ini cannot be written");
    const QByteArray first = ReadBytes(folder + QStringLiteral("Config.ini"));
    CProjectConfig again;
    ProjectIniFlags againFlags;
    Require(again.ReadConfigIni(folder, againFlags), "the written Config.ini cannot be read");
    Require(again.WriteConfigIni(folder, againFlags), "Config.ini cannot be written");
    Require(ReadBytes(folder + QStringLiteral("Config.ini")) == first, "Config.ini changes on a round trip");
}

// "data.bin", the editor's own settings.
void RunEditorState(QByteArrayView input)
{
    const QByteArray first = EditorState::FromBytes(input.toByteArray()).ToBytes();
    Require(EditorState::FromBytes(first).ToBytes() == first, "data.bin changes on a round trip");
}

// "Usrbin.qlb", the list of user bin files.
void RunUsrBinList(QByteArrayView input)
{
    const QString folder = TheWorkspace().Folder("usrbin");
    WriteBytes(folder + QStringLiteral("Usrbin.qlb"), input);
    CUsrBinTable table;
    table.LoadList(folder);
    const QByteArray first = table.ListBytes();
    WriteBytes(folder + QStringLiteral("Usrbin.qlb"), first);
    CUsrBinTable again;
    again.LoadList(folder);
    Require(again.ListBytes() == first, "Usrbin.qlb changes on a round trip");
}

// ---- seeds ----

template <class T>
QByteArray Stored(T& object, int formatVersion)
{
    QByteArray bytes;
    CArchive ar(&bytes, CArchive::Mode::Store, Version(formatVersion));
    object.Serialize(ar);
    return bytes;
}

// A page with an element of every kind at its defaults, a page event and a page VP value.
std::vector<QByteArray> PageSeeds()
{
    using namespace ElementKind;
    CWorkArea page;
    page.pageName = QStringLiteral("PG0001");
    int id = 0;
    for (int kind : {kTouchKey, kStringVariable, kStaticString, kNumberVariable, kRealTimeClock, kAnimation,
                     kStaticIcon, kBitmap, kGraph, kDrawPad, kProgressBar, kIndexedIcon, kDecimalIcon, kVirtualKey,
                     kTimer, kBitIcon, kQrCode, kTachometer}) {
        auto element = std::make_unique<CPageElement>();
        element->id = id++;
        element->kind = kind;
        element->pageRect = PixelRect{10, 10, 60, 40};
        element->SetKindDefaults();
        page.elements.Append(std::move(element));
    }
    auto event = std::make_unique<CPageEvent>();
    page.elements.Events().push_back(std::move(event));
    page.pageVps.InsertFront(std::make_unique<CVPElement>(0, CVPElement::kKindNumber32, QStringLiteral("0x001000"),
                                                          QStringLiteral("12")));
    CWorkArea empty;
    return {PageInput(kCurrentVersion, Stored(page, kCurrentVersion)),
            PageInput(kCurrentVersion, Stored(empty, kCurrentVersion))};
}

// A new project's file with VPs of each kind, a page and its tables, at the current format and
// at an old one.
std::vector<QByteArray> ProjectSeeds()
{
    std::vector<QByteArray> seeds;
    for (int version : {kCurrentVersion, 299}) {
        CProjectManager project;
        project.projectName = QStringLiteral("Seed");
        project.screenWidth = 800;
        project.screenHeight = 480;
        project.config.formatVersion = version;
        project.addressTable.AddTimerAddresses();
        project.addressTable.NewN32Address();
        project.addressTable.NewBitmapAddress(16, 16);
        project.pagesTable.AddPageWithId(0, QString());
        seeds.push_back(Stored(project, version));
    }
    return seeds;
}

std::vector<QByteArray> WaveSeeds()
{
    CWaveInfo empty;
    CWaveInfo carried;
    carried.waveIds.NextId();
    carried.waves.push_back(std::make_unique<CUnit>(1, QStringLiteral("Wave"), QStringLiteral("W001")));
    return {Stored(empty, kCurrentVersion), Stored(carried, kCurrentVersion)};
}

std::vector<QByteArray> FontConfigSeeds()
{
    CFontLibrary library;
    library.SetProjectFontFolder(TheWorkspace().projectFonts);
    library.LoadFontConfig();
    return {library.ConfigBytes()};
}

std::vector<QByteArray> FontFileSeeds()
{
    std::vector<QByteArray> seeds;
    for (int font = 0; font < 5; ++font)
        for (int spacing : {0, 0x80})
            seeds.push_back(QByteArray(1, char(font)) + char(spacing | 1) + QByteArray(256 * 16, '\x5A'));
    return seeds;
}

std::vector<QByteArray> BmpSeeds()
{
    const QString folder = TheWorkspace().Folder("bmpseeds");
    std::vector<QByteArray> seeds;
    for (QImage::Format format : {QImage::Format_RGB32, QImage::Format_ARGB32}) {
        QImage image(5, 3, format);
        image.fill(QColor(10, 200, 30, 128));
        const QString path = folder + QStringLiteral("seed.bmp");
        if (SaveBmpFile(image, path))
            seeds.push_back(ReadBytes(path));
    }
    return seeds;
}

std::vector<QByteArray> IniSeeds()
{
    const QString folder = TheWorkspace().Folder("iniseeds");
    CProjectConfig config;
    config.WriteConfigIni(folder, ProjectIniFlags{});
    return {ReadBytes(folder + QStringLiteral("Config.ini")),
            QByteArrayLiteral("[PROJECT SETTING]\r\nBK=FFFFFF\r\nIW=000000\r\nUA=123456\r\n"),
            QByteArrayLiteral("[Element]\r\nTouch Key=100;\r\nNumber Variable = 0x20 ;\r\n")};
}

std::vector<QByteArray> EditorStateSeeds()
{
    return {EditorState().ToBytes()};
}

std::vector<QByteArray> UsrBinListSeeds()
{
    const QString folder = TheWorkspace().Folder("usrbinseeds");
    const QString file = TheWorkspace().Folder("usrbinfile") + QStringLiteral("table.bin");
    WriteBytes(file, QByteArray(100, 'u'));
    CUsrBinTable table;
    table.AddFile(file, folder);
    return {CUsrBinTable().ListBytes(), table.ListBytes()};
}


// ---- the page compiler ----

// The project a page is compiled against: a small screen, four 8 x 8 icons with their pictures
// and module files, a background picture, two pages. Generated icons are numbered so that both
// the tachometer frames and the baked icons fit below the largest id, and at most
// kGeneratedPerPage of them are made per page, so that a page's cost stays bounded.
class CompileProject : public FakeBuildProject {
public:
    static constexpr int kGeneratedPerPage = 48;

    CompileProject()
    {
        const Workspace& workspace = TheWorkspace();
        moduleFolder = workspace.Folder("compile-out");
        iconsFolder = workspace.Folder("compile-icons");
        screenWidth = 64;
        screenHeight = 48;
        iconCounter = 4900;
        QImage picture(8, 8, QImage::Format_RGB32);
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x)
                picture.setPixel(x, y, (x + y) % 3 ? qRgb(255, 0, 255) : qRgb(40 * x, 30 * y, 200));
        QByteArray iconBin = QByteArrayLiteral("\x00\x08\x00\x08\x00\x01");
        for (int i = 0; i < 64; ++i)
            iconBin += i % 3 ? QByteArrayLiteral("\x1F\xF8") : QByteArrayLiteral("\x34\x12");
        for (int id = 1; id <= 4; ++id) {
            const QString key = QStringLiteral("DI%1").arg(id, 4, 10, QLatin1Char('0'));
            icons.insert(key);
            iconIds.insert(key, id);
            iconSizes.insert(key, QSize(8, 8));
            iconFiles.insert(key, key);
            SaveBmpFile(picture, iconsFolder + key + QStringLiteral(".bmp"));
            WriteBytes(moduleFolder + key + QStringLiteral(".bin"), iconBin);
        }
        backgrounds.insert(QStringLiteral("DP0001"));
        backgroundFiles.insert(QStringLiteral("DP0001"), QStringLiteral("DP0001"));
        QByteArray screen;
        for (int i = 0; i < 64 * 48; ++i)
            screen.append(char(i & 0xFF)).append(char(i >> 8));
        WriteBytes(moduleFolder + QStringLiteral("DP0001.bin"), screen);
        for (int id = 0; id <= 1; ++id) {
            const QString key = QStringLiteral("PG%1").arg(id, 4, 10, QLatin1Char('0'));
            pages.insert(key);
            pageIds.insert(key, id);
        }
    }
    int TakeGeneratedIconCount() override
    {
        const int count = FakeBuildProject::TakeGeneratedIconCount();
        return count < kGeneratedPerPage ? count : kMaxIconId; // past the largest id: refused
    }
    void StartPage()
    {
        generatedCount = 0;
        pressedIcons.clear();
        referencedBackgrounds.clear();
    }
};

// A page file (the "page" loader's input) compiled into records, icons and frames included.
void RunCompile(QByteArrayView input)
{
    if (input.size() < 2)
        return;
    const int version = std::min(int(quint8(input[0]) | (quint8(input[1]) << 8)), kCurrentVersion);
    QByteArray bytes = input.sliced(2).toByteArray();
    CWorkArea page;
    try {
        CArchive ar(&bytes, CArchive::Mode::Load, Version(version));
        page.Serialize(ar);
    } catch (const ArchiveError&) {
        return;
    }
    static CompileProject project;
    project.StartPage();
    CFWBin bin(project);
    bin.CompilePage(&page, 1);
    const QByteArray pages = bin.PagesFileBytes();
    Require(pages.size() >= PageDatabase::kHeaderSize, "the page database is shorter than its header");
    bin.Pages2FileBytes();
}

// A page using every picture the compile project has, in every kind, opaque and transparent.
std::vector<QByteArray> CompileSeeds()
{
    using namespace ElementKind;
    std::vector<QByteArray> seeds;
    for (int transparent : {0, -1}) {
        CWorkArea page;
        page.pageName = QStringLiteral("PG0001");
        page.backgroundName = QStringLiteral("DP0001-sky");
        int id = 0;
        for (int kind : {kTouchKey, kStringVariable, kStaticString, kNumberVariable, kRealTimeClock, kAnimation,
                         kStaticIcon, kBitmap, kGraph, kDrawPad, kProgressBar, kIndexedIcon, kDecimalIcon,
                         kVirtualKey, kTimer, kBitIcon, kQrCode, kTachometer}) {
            auto element = std::make_unique<CPageElement>();
            element->id = id++;
            element->kind = kind;
            element->pageRect = PixelRect{4, 4, 12, 12};
            element->SetKindDefaults();
            element->iconName = QStringLiteral("DI0001-a");
            element->iconName2 = QStringLiteral("DI0002-b");
            element->transparent = qint16(transparent);
            element->backColor = Rgb(255, 0, 255);
            element->vpName = QStringLiteral("0x080000");
            element->minValue = 0;
            element->maxValue = 3;
            element->minValue64 = 0;
            element->maxValue64 = 30;
            element->mode = kind == kProgressBar ? 4 : element->mode;
            page.elements.Append(std::move(element));
        }
        seeds.push_back(PageInput(kCurrentVersion, Stored(page, kCurrentVersion)));
    }
    return seeds;
}

// ---- the project tree file ----

// The tree file read, shown in both address displays and stored: what was stored reads back and
// stores to the same bytes, in both displays.
void RunProjectTree(QByteArrayView input)
{
    const QString folder = TheWorkspace().Folder("tree");
    const QString path = folder + QStringLiteral("Demo.xml");
    WriteBytes(path, input);
    CPagesTable pages;
    TreeLoadContext context;
    context.pagesFolder = folder;
    context.pages = &pages;
    context.preUpgradeVersion = kCurrentVersion;
    CResourceTree tree;
    if (!LoadTreeFromXml(tree, path, context))
        return;
    // A tree whose first item holds nothing is not stored (the old file stays).
    if (TreeFileSnapshot(tree, 0, VpMemory::kLinearDisplay).empty())
        return;
    const QByteArray linear = TreeFileBytes(TreeFileSnapshot(tree, 0, VpMemory::kLinearDisplay));
    RelabelAllVPItems(tree, true);
    const QByteArray modbus = TreeFileBytes(TreeFileSnapshot(tree, 0, VpMemory::kModbusDisplay));
    for (const QByteArray& stored : {linear, modbus}) {
        WriteBytes(path, stored);
        for (bool toModbus : {false, true}) {
            CResourceTree again;
            Require(LoadTreeFromXml(again, path, context), "a stored tree file does not load");
            if (toModbus)
                RelabelAllVPItems(again, true);
            const int display = toModbus ? VpMemory::kModbusDisplay : VpMemory::kLinearDisplay;
            const QByteArray first = TreeFileBytes(TreeFileSnapshot(again, 0, display));
            WriteBytes(path, first);
            CResourceTree third;
            Require(LoadTreeFromXml(third, path, context), "a stored tree file does not load");
            if (toModbus)
                RelabelAllVPItems(third, true);
            Require(TreeFileBytes(TreeFileSnapshot(third, 0, display)) == first,
                    "a stored tree file changes when read and stored again");
            WriteBytes(path, stored);
        }
    }
}

std::vector<QByteArray> ProjectTreeSeeds()
{
    CResourceTree tree;
    BuildDefaultTree(tree, QStringLiteral("Seed"));
    tree.InsertSorted(tree.RootHandle(CategoryRoot::N32), QStringLiteral("0x020000-A"), NodeKind::kN32Vp, 12);
    tree.Append(tree.RootHandle(CategoryRoot::N16), QStringLiteral("0x080000-B"), NodeKind::kN16Vp, 28);
    tree.Append(tree.RootHandle(CategoryRoot::String), QStringLiteral("0x000080-C"), NodeKind::kStringVp, 16);
    tree.Append(tree.RootHandle(CategoryRoot::N64), QStringLiteral("0x030000-D"), NodeKind::kN64Vp, 14);
    tree.Append(tree.RootHandle(CategoryRoot::Bitmap), QStringLiteral("0x040000_(8x8)"), NodeKind::kBitmapVp, 18);
    tree.Append(tree.RootHandle(CategoryRoot::Graph), QStringLiteral("0x060000-(array=4)"), NodeKind::kGraphVp, 20);
    tree.Append(tree.FirstRoot(), QStringLiteral("0x02FFE0-Timer0"), NodeKind::kFirstTimer, 12);
    return {TreeFileBytes(TreeFileSnapshot(tree, 0, VpMemory::kLinearDisplay))};
}

// ---- the private clipboard ----

// A clipboard block, checked and pasted as elements, as a file and as an animation.
void RunClipboard(QByteArrayView input)
{
    MemoryClipboardPort port;
    port.Put(input.toByteArray());
    const std::optional<ClipBlock> block = GetClipboardBlock(port);
    if (!block)
        return;
    Require(block->bytes.size() <= input.size(), "a block is longer than its data");
    CWorkArea page;
    KnobProject project;
    page.elements.PasteElements(port, &page, project);
    UsePage(page);
    CWorkArea stored;
    RequireStableRoundTrip(page, stored, kCurrentVersion);
    const QString work = TheWorkspace().Folder("clipwork");
    PasteFileFromClipboard(port, work);
    PastedAnimation animation;
    PasteAnimationFolderFromClipboard(port, TheWorkspace().Folder("clipanimation"), animation);
}

std::vector<QByteArray> ClipboardSeeds()
{
    using namespace ElementKind;
    std::vector<QByteArray> seeds;
    CWorkArea page;
    for (int kind : {kTouchKey, kStaticString, kNumberVariable, kTachometer}) {
        auto element = std::make_unique<CPageElement>();
        element->kind = kind;
        element->pageRect = PixelRect{10, 10, 60, 40};
        element->SetKindDefaults();
        element->selected = true;
        page.elements.Append(std::move(element));
    }
    MemoryClipboardPort port;
    if (CopyElementsToClipboard(page.elements, port) && port.Get())
        seeds.push_back(*port.Get());
    const QString folder = TheWorkspace().Folder("clipseeds");
    WriteBytes(folder + QStringLiteral("PG0001"), QByteArray(40, 'p'));
    if (CopyPageFileToClipboard(port, folder + QStringLiteral("PG0001"), QSize(800, 480)) && port.Get())
        seeds.push_back(*port.Get());
    WriteBytes(folder + QStringLiteral("DI0001.bmp"), QByteArray(30, 'i'));
    if (CopyResourceFileToClipboard(port, folder + QStringLiteral("DI0001.bmp"), ClipKind::Icon,
                                    QStringLiteral("DI0001-dot"), QSize(800, 480))
        && port.Get())
        seeds.push_back(*port.Get());
    return seeds;
}

// ---- the DGUS readers ----

// A picture library, read as ICL and as ICO, every picture decoded.
void RunDgusLibrary(QByteArrayView input)
{
    for (bool icl : {true, false}) {
        vorcast::ExtractLog log;
        vorcast::PictureLibrary library;
        if (!library.LoadBytes(input.toByteArray(), QStringLiteral("40_fuzz.icl"), icl, log))
            continue;
        for (const auto& entry : library.Sizes())
            library.Picture(entry.first, log);
    }
}

// A touch file and a display file, every control long enough for its table written as its CSV
// line, as the extraction does.
void RunDgusControls(QByteArrayView input)
{
    const QByteArray data = input.toByteArray();
    vorcast::ExtractLog log;
    for (const vorcast::ControlFile& file : {vorcast::ReadTouchFile(data, QStringLiteral("13TouchFile.bin"), log),
                                             vorcast::ReadDisplayFile(data, QStringLiteral("14ShowFile.bin"), log)}) {
        for (const vorcast::Control& control : file.controls) {
            const vorcast::ControlTable* table = vorcast::FindControlTable(control);
            if (table && control.bytes.size() >= table->minBytes)
                vorcast::ControlCsvLine(*table, control, [](int, int) { return 8; });
        }
    }
}

// The work folder's CSV files: the same bytes read by every reader.
void RunDgusCsv(QByteArrayView input)
{
    const QString folder = TheWorkspace().Folder("dguscsv");
    const QString path = folder + QStringLiteral("12.csv");
    WriteBytes(path, input);
    DwProblems problems;
    std::vector<DwIdName> backgrounds;
    ReadBkgCsv(path, backgrounds, &problems);
    std::vector<DwIcon> icons;
    ReadIconCsv(path, icons, &problems);
    std::vector<DwVpList> vps;
    ReadVp16Csv(vps, path, &problems);
    ReadVpStrCsv(vps, path, &problems);
    std::vector<DwAniList> animations;
    ReadAniIconCsv(path, animations, &problems);

    // Every page step of the import on the same bytes as its kind's file of page 12.
    FakePageProject project;
    DwConversionContext context(project, folder);
    context.SetProblemSink([](const DwProblem&) {});
    CWorkArea page;
    page.Reset(kCurrentVersion);
    for (const DwPageStep& step : StandardPageSteps()) {
        if (!step.run || step.kindFolder.isEmpty())
            continue;
        const QString kindFile = PageCsvPath(folder, step.kindFolder, 12);
        QDir().mkpath(QFileInfo(kindFile).absolutePath());
        WriteBytes(kindFile, input);
        step.run(context, page, 12);
    }
}

// "DWIN_SET/CONFIG.txt" and "DWprj.hmi" from the same bytes, applied to a project's settings;
// then the font registration with the used fonts the bytes choose.
void RunDgusSettings(QByteArrayView input)
{
    const QString folder = TheWorkspace().Folder("dgussettings");
    QDir().mkpath(folder + QStringLiteral("DWIN_SET"));
    WriteBytes(folder + QStringLiteral("DWIN_SET/CONFIG.txt"), input);
    WriteBytes(folder + QStringLiteral("DWprj.hmi"), input);
    const DgusSettings settings = ParseDgusSettings(folder);
    CProjectConfig config;
    ApplyDgusModuleSettings(settings.config, config);
    DwStandardFonts fonts;
    for (char byte : input.first(std::min<qsizetype>(input.size(), 8)))
        fonts.MarkUsed(quint8(byte) % DwStandardFonts::kCount);
    fonts.RegisterFonts([](std::uint16_t, const QString& name) { return !name.isEmpty(); });
}

// The files of a DGUS sample project, when the corpus is there.
std::vector<QByteArray> CorpusFiles(const QStringList& patterns)
{
    std::vector<QByteArray> files;
    QDir corpus(QStringLiteral(QVL_DGUS_CORPUS_DIR));
    for (const QString& project : corpus.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
        QDir set(corpus.filePath(project) + QStringLiteral("/DWIN_SET"));
        for (const QString& name : set.entryList(patterns, QDir::Files, QDir::Name)) {
            const QByteArray bytes = ReadBytes(set.filePath(name));
            if (!bytes.isEmpty() && bytes.size() < (1 << 20))
                files.push_back(bytes);
        }
    }
    return files;
}

std::vector<QByteArray> DgusLibrarySeeds()
{
    std::vector<QByteArray> seeds = CorpusFiles({QStringLiteral("*.icl"), QStringLiteral("*.ICL"), QStringLiteral("*.ico"),
                                                 QStringLiteral("*.ICO")});
    if (seeds.size() > 4)
        seeds.resize(4);
    seeds.push_back(QByteArray("DGUS_3") + QByteArray(58, '\0'));
    return seeds;
}

std::vector<QByteArray> DgusControlSeeds()
{
    std::vector<QByteArray> seeds = CorpusFiles({QStringLiteral("13*.bin"), QStringLiteral("14*.bin")});
    seeds.push_back(QByteArray(16, '\xFF'));
    return seeds;
}

std::vector<QByteArray> DgusCsvSeeds()
{
    return {QByteArrayLiteral("1,0,sky.bmp\n2,1,sea.bmp\n"), QByteArrayLiteral("40,3,20,10,5\n40,4,20,10,0\n"),
            QByteArrayLiteral("4096,x,0\n4097,,3\n16,0x0010,0,0\n"),
            QByteArrayLiteral("4660,10,20,0,9,3,0,1,5,1\n4660,30,,0,9,,0,6,8,0\n"),
            QByteArrayLiteral("383,93,459,125,65280,65280,5140,0,3,0,354,78,0,0,12,0,1,1,40,123,58,347,257,160,68,0,0,0\n"
                              "7,0,1000,241\n1,2,3,4,1,0,,\n")};
}

std::vector<QByteArray> DgusSettingsSeeds()
{
    std::vector<QByteArray> seeds = {QByteArrayLiteral("[INIT]\r\nSCREENDSIZE=480,272\r\n[IMG]\r\n0=00_start.bmp\r\n")};
    QDir corpus(QStringLiteral(QVL_DGUS_CORPUS_DIR));
    for (const QString& project : corpus.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
        for (const QString& name : {QStringLiteral("/DWprj.hmi"), QStringLiteral("/DWIN_SET/CONFIG.txt")}) {
            const QByteArray bytes = ReadBytes(corpus.filePath(project) + name);
            if (!bytes.isEmpty())
                seeds.push_back(bytes);
        }
    }
    return seeds;
}

} // namespace

const std::vector<Loader>& All()
{
    static const std::vector<Loader> loaders = {
        {"page", RunPage, PageSeeds},
        {"project", RunProject, ProjectSeeds},
        {"waves", RunWaves, WaveSeeds},
        {"font-config", RunFontConfig, FontConfigSeeds},
        {"font-file", RunFontFile, FontFileSeeds},
        {"bmp", RunBmp, BmpSeeds},
        {"ini", RunIni, IniSeeds},
        {"editor-state", RunEditorState, EditorStateSeeds},
        {"usrbin-list", RunUsrBinList, UsrBinListSeeds},
        {"compile", RunCompile, CompileSeeds},
        {"project-tree", RunProjectTree, ProjectTreeSeeds},
        {"clipboard", RunClipboard, ClipboardSeeds},
        {"dgus-library", RunDgusLibrary, DgusLibrarySeeds},
        {"dgus-controls", RunDgusControls, DgusControlSeeds},
        {"dgus-csv", RunDgusCsv, DgusCsvSeeds},
        {"dgus-settings", RunDgusSettings, DgusSettingsSeeds},
    };
    return loaders;
}

const Loader* Find(QByteArrayView name)
{
    for (const Loader& loader : All())
        if (name == QByteArrayView(loader.name))
            return &loader;
    return nullptr;
}

QByteArray PageInput(int formatVersion, const QByteArray& pageFile)
{
    QByteArray input;
    input.append(char(formatVersion & 0xFF));
    input.append(char((formatVersion >> 8) & 0xFF));
    return input + pageFile;
}

} // namespace FuzzLoaders
