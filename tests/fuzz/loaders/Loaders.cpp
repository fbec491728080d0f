#include "fuzz/loaders/Loaders.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <algorithm>
#include <functional>
#include <memory>

#include "editor/ElementKind.h"
#include "editor/FakePageProject.h"
#include "editor/PageElement.h"
#include "editor/TextPreview.h"
#include "editor/WorkArea.h"
#include "editor/Zoom.h"
#include "fonts/FontLibrary.h"
#include "fonts/FontSimulator.h"
#include "platform/Folders.h"
#include "project/Archive.h"
#include "project/PageEvent.h"
#include "project/ProjectManager.h"
#include "project/Unit.h"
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
// every byte the first store wrote.
template <class T>
void RequireStableRoundTrip(T& loaded, int formatVersion, const std::function<void(T&)>& prepare = {})
{
    const QByteArray first = StoreLoaded([&](CArchive& ar) { loaded.Serialize(ar); }, formatVersion);
    T again;
    if (prepare)
        prepare(again);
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

// A font folder with a built-in font whose glyphs are all ink, so that every text preview draws.
struct PreviewFont {
    QTemporaryDir dir;
    CFontLibrary library;
    CFontSimulator simulator;

    PreviewFont()
    {
        const QString fonts = dir.path() + QStringLiteral("/Resource/Font/");
        QDir().mkpath(fonts);
        QFile file(fonts + QStringLiteral("16_ASCII_FULL (8x16).bin"));
        if (file.open(QIODevice::WriteOnly))
            file.write(QByteArray(256 * 16, '\xFF'));
        file.close();
        Folders::SetProgramFolder(dir.path() + QStringLiteral("/program"));
        Folders::SetUserDataFolder(dir.path() + QStringLiteral("/user"));
        library.SetProjectFontFolder(fonts);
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
    RequireStableRoundTrip(page, kCurrentVersion);
    UsePage(page);
    RequireStableRoundTrip(page, kCurrentVersion);
}

// The project file without a working copy: no "Config.ini" and no "waves.data" beside it.
void RunProject(QByteArrayView input)
{
    QByteArray bytes = input.toByteArray();
    CProjectManager project;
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
    RequireStableRoundTrip<CProjectManager>(project, project.config.formatVersion);
    project.UpgradeProject();
    RequireStableRoundTrip<CProjectManager>(project, project.config.formatVersion);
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
    RequireStableRoundTrip(waves, kCurrentVersion);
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

} // namespace

const std::vector<Loader>& All()
{
    static const std::vector<Loader> loaders = {
        {"page", RunPage, PageSeeds},
        {"project", RunProject, ProjectSeeds},
        {"waves", RunWaves, WaveSeeds},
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
