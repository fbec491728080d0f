#include "fuzz/loaders/Loaders.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <algorithm>
#include <functional>
#include <memory>

#include "common/EditorState.h"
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
#include "project/Archive.h"
#include "project/PageEvent.h"
#include "project/ProjectConfig.h"
#include "project/ProjectManager.h"
#include "project/Unit.h"
#include "project/UsrBinTable.h"
#include "project/VPElement.h"
#include "project/WaveInfo.h"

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
