// A whole editing session through the public operations, the way the editor drives them: a new
// project, pictures, an animation, a user bin file, pages with elements bound to VPs, a font slot,
// module settings; save, close, open again; a page imported into another project; pictures and
// pages renumbered under their page; the build's picture, font, user bin and configuration files;
// one project object serving project after project.
#include <QDomDocument>
#include <QDirIterator>
#include <QXmlStreamReader>

#include <map>
#include <QImage>

#include <memory>

#include "common/EditorState.h"
#include "compiler/BuildSequence.h"
#include "compiler/ProjectBuildServices.h"
#include "editor/ElementKind.h"
#include "editor/PageElement.h"
#include "editor/PageFile.h"
#include "editor/ProjectUpgrade.h"
#include "editor/TextPreview.h"
#include "editor/WorkArea.h"
#include "fonts/FontLibrary.h"
#include "fonts/FontSimulator.h"
#include "pictures/BmpFile.h"
#include "pictures/Rgb565Image.h"
#include "platform/Folders.h"
#include "project/FolderMirror.h"
#include "project/PageEvent.h"
#include "project/ProjectFixture.h"
#include "support/Files.h"

namespace {

using namespace ElementKind;

// A 12x24 ASCII slot, given a font of the project's own font folder.
constexpr std::uint16_t kFontSlot = 52;
const QString kFontName = QStringLiteral("Panel24");

class ProjectIntegrationTest : public ProjectTest {
protected:
    void SetUp() override
    {
        ProjectTest::SetUp();
        // The font library looks in the program's font folder (the build's default fonts) and
        // the user's (here an empty one) before the project's.
        Folders::SetUserDataFolder(Path(QStringLiteral("user/")));
        project.SetFontLibrary(&fonts);
    }

    void TearDown() override
    {
        Folders::SetUserDataFolder(QString());
        ProjectTest::TearDown();
    }

    // A picture the user imports, made outside the project.
    QString Picture(const QString& fileName, int width, int height, QRgb colour)
    {
        QImage image(width, height, QImage::Format_RGB32);
        image.fill(colour);
        const QString path = Path(QStringLiteral("pictures/") + fileName);
        QDir().mkpath(QFileInfo(path).absolutePath());
        EXPECT_TRUE(image.save(path)) << path.toStdString();
        return path;
    }

    CPageElement* Insert(CWorkArea& page, int kind, const PixelRect& rect)
    {
        EXPECT_EQ(page.elements.InsertNewElement(kind, &page, rect, project), 1) << kind;
        return page.elements.Elements().back().get();
    }

    QString PagePath(const CProjectManager& p, const QString& pageName) const
    {
        return p.GetPagesPath() + p.pagesTable.Pages().FindByName(pageName)->fileName;
    }

    // The session up to a saved project: pictures, two pages, a page with elements bound to
    // VPs, a font slot and module settings, all written into the working copy and mirrored.
    void BuildAndSaveSession()
    {
        NewProject();
        const ResourceContext context = project.GetResourceContext();

        ASSERT_EQ(project.iconTable.ImportIcon(Picture(QStringLiteral("lamp.bmp"), 40, 30, qRgb(255, 0, 0)), context), 0);
        ASSERT_EQ(project.backgroundTable.ImportBackground(Picture(QStringLiteral("sky.png"), 800, 480, qRgb(90, 140, 200)),
                                                           context),
                  0);
        iconName = project.iconTable.pictures.FindById(0)->name;
        backgroundName = project.backgroundTable.pictures.FindById(0)->name;

        // An animation of three frames.
        ASSERT_EQ(project.animationTable.NewPackage(context), 0);
        CAniPackage& animation = *project.animationTable.packages.back();
        for (int i = 0; i < 3; ++i) {
            QImage frame(40, 30, QImage::Format_RGB32);
            frame.fill(qRgb(80 * i, 255 - 80 * i, 20));
            const QString frameName = QStringLiteral("frame%1.bmp").arg(i);
            ASSERT_TRUE(SaveBmpFile(frame, project.GetAnimationsPath() + animation.Key() + u'/' + frameName));
            animation.frames << frameName;
        }
        animation.width = 40;
        animation.height = 30;
        animationName = animation.name;

        // A user bin file.
        userBinBytes = QByteArray(300, '\x21');
        WriteFile(Path(QStringLiteral("pictures/table.dat")), userBinBytes);
        userBinLabel = project.usrBinTable.AddFile(Path(QStringLiteral("pictures/table.dat")), project.GetUsrBinPath());
        ASSERT_FALSE(userBinLabel.isEmpty());
        ASSERT_TRUE(project.usrBinTable.SaveList(project.GetUsrBinPath()));

        ASSERT_EQ(project.pagesTable.NewPage(), 0);
        ASSERT_EQ(project.pagesTable.NewPage(), 1);

        ASSERT_GE(project.addressTable.NewN16Address(), 0);
        numberVp = project.addressTable.N16Addresses().back()->text;
        ASSERT_GE(project.addressTable.NewStrAddress(), 0);
        stringVp = project.addressTable.StrAddresses().back()->text;
        ASSERT_GE(project.addressTable.NewN16Address(), 0);
        iconVp = project.addressTable.N16Addresses().back()->text;
        ASSERT_GE(project.addressTable.NewN32Address(), 0);
        counterVp = project.addressTable.N32Addresses().back()->text;
        ASSERT_GE(project.addressTable.NewBitmapAddress(64, 32), 0);
        bitmapVp = project.addressTable.BitmapAddresses().back()->text;

        // The font library of the project's font folder, with a font file assigned to a slot.
        fonts.SetProjectFontFolder(project.GetFontPath());
        fonts.LoadFontConfig();
        fontBytes = ReadFile(Folders::ProgramFolder() + QStringLiteral("Font/24_ASCII_SONG (12x24).bin"));
        ASSERT_EQ(fontBytes.size(), 256 * 48) << "the default fonts are built with the program";
        WriteFile(project.GetFontPath() + kFontName + QStringLiteral(".bin"), fontBytes);
        ASSERT_TRUE(fonts.SetSlotFont(kFontSlot, kFontName));
        ASSERT_TRUE(fonts.SaveFontConfig());

        CWorkArea page;
        page.Reset(project.FormatVersion());
        page.pageName = project.pagesTable.Pages().FindById(0)->name;
        page.SetBackgroundImage(backgroundName, project);
        ASSERT_EQ(page.backgroundIsPicture, 1);

        CPageElement* number = Insert(page, kNumberVariable, {10, 10, 110, 40});
        number->vpName = numberVp;
        number->fontName = kFontName;
        number->text = QStringLiteral("123");
        Insert(page, kStringVariable, {10, 50, 210, 80})->vpName = stringVp;
        CPageElement* icon = Insert(page, kStaticIcon, {300, 10, 340, 40});
        icon->iconName = iconName;
        CPageElement* bitIcon = Insert(page, kBitIcon, {300, 60, 340, 90});
        bitIcon->vpName = iconVp;
        bitIcon->iconName = iconName;
        bitIcon->iconName2 = iconName;
        Insert(page, kTouchKey, {400, 400, 500, 450})->targetPage = project.pagesTable.Pages().FindById(1)->name;
        Insert(page, kBitmap, {500, 10, 564, 42})->vpName = bitmapVp;
        CPageElement* label = Insert(page, kStaticString, {10, 300, 200, 330});
        label->iconName2 = QStringLiteral("Hello#21"); // a static string keeps its text here
        defaultFont = label->fontName; // the GUI_FONT choice
        Insert(page, kAnimation, {600, 100, 640, 130})->iconName = animationName;
        // An initial value of a 32-bit VP and a page function on the string VP.
        const quint32 valueId = page.PageVpIds(CVPElement::kKindNumber32)->NextId();
        page.pageVps.InsertFront(
            std::make_unique<CVPElement>(qint32(valueId), CVPElement::kKindNumber32, counterVp, QStringLiteral("1234")));
        auto event = std::make_unique<CPageEvent>();
        event->id = qint32(page.elements.PageEventIds().NextId());
        event->operation = QStringLiteral("Set");
        event->vpName = stringVp;
        event->value = QStringLiteral("Hello#0D");
        page.elements.Events().push_back(std::move(event));
        PageFile::Store(PagePath(project, page.pageName), page, project.Context());

        // The second page: a colour page that jumps back to the first after five seconds.
        CWorkArea second;
        second.Reset(project.FormatVersion());
        second.pageName = project.pagesTable.Pages().FindById(1)->name;
        second.SetBackgroundColor(Rgb(10, 20, 30));
        second.autoJumpDelay = 5;
        second.linkedPage = page.pageName;
        PageFile::Store(PagePath(project, second.pageName), second, project.Context());

        project.config.backlight = 40;
        project.config.buzzer = 7;
        project.config.baudRate = 115200;
        project.config.startPage = QStringLiteral("PG0001");
        project.iniFlags.keyboardFlag = 0;
        project.iniFlags.fontFlag = 0;
        // The keyboard colours the user puts beside "Config.ini".
        WriteFile(project.GetResourcePath() + QStringLiteral("kb_color.ini"),
                  QByteArray("[KB_SKIN]\r\nBKG=FF0000\r\nUA=00FF00\r\n"));

        ASSERT_NO_FATAL_FAILURE(Save());
    }

    // The Save command: the project's files into the working copy, then the backup folder
    // refreshed from the project folder, then the working copy mirrored into the project folder.
    void Save()
    {
        project.config.formatVersion = CProjectManager::kCurrentFormatVersion;
        project.SaveProjectFile();
        ASSERT_TRUE(fonts.SaveFontConfig());
        ASSERT_TRUE(project.usrBinTable.SaveList(project.GetUsrBinPath()));
        OutputCapture capture;
        CFolderMirror mirror(project);
        EXPECT_TRUE(mirror.BackupAll());
        EXPECT_TRUE(mirror.SaveAll(true));
        EXPECT_EQ(capture.Texts(), QStringList());
        EXPECT_EQ(mainFrame.Codes().back(), WindowMessage::kSaved);
    }

    // Closes the project as the Close command does and opens the saved one into `opened`.
    void CloseAndReopen(CProjectManager& opened)
    {
        project.DeleteWorkFolder();
        project.Reset();
        ASSERT_FALSE(Exists(Path(QStringLiteral("Demo_0.tmp"))));
        opened.SetNotifier(&notifier);
        opened.SetMainFrame(&mainFrame);
        opened.SetFontLibrary(&reopenedFonts);
        ASSERT_EQ(opened.OpenProject(Path(QStringLiteral("Demo/Demo.qpj"))), 1) << notifier.messages.join(u'\n').toStdString();
        // The open flow: upgrade, then the font configuration.
        UpgradeProject(opened);
        ASSERT_EQ(opened.FormatVersion(), CProjectManager::kCurrentFormatVersion);
        reopenedFonts.SetProjectFontFolder(opened.GetFontPath());
        reopenedFonts.LoadFontConfig();
        opened.usrBinTable.LoadList(opened.GetUsrBinPath());
    }

    CFontLibrary fonts;
    CFontLibrary reopenedFonts;
    QString iconName, backgroundName, numberVp, stringVp, iconVp, bitmapVp, counterVp, defaultFont, animationName,
        userBinLabel;
    QByteArray userBinBytes;
    QByteArray fontBytes;
};

TEST_F(ProjectIntegrationTest, SavedSessionComesBackWhole)
{
    ASSERT_NO_FATAL_FAILURE(BuildAndSaveSession());
    CProjectManager opened;
    ASSERT_NO_FATAL_FAILURE(CloseAndReopen(opened));

    EXPECT_EQ(opened.projectName, QStringLiteral("Demo"));
    EXPECT_EQ(opened.screenWidth, 800);
    EXPECT_EQ(opened.screenHeight, 480);
    EXPECT_EQ(opened.projectOpen, 1);

    // Tables.
    ASSERT_EQ(opened.iconTable.pictures.Entries().size(), 1u);
    EXPECT_EQ(opened.iconTable.pictures.FindById(0)->name, iconName);
    EXPECT_EQ(opened.IconSize(iconName), QSize(40, 30));
    ASSERT_EQ(opened.backgroundTable.pictures.Entries().size(), 1u);
    EXPECT_EQ(opened.backgroundTable.pictures.FindById(0)->name, backgroundName);
    EXPECT_TRUE(Exists(opened.GetBackgroundsPath() + opened.BackgroundFileName(backgroundName) + QStringLiteral(".bmp")));
    ASSERT_EQ(opened.pagesTable.Pages().Entries().size(), 2u);
    EXPECT_TRUE(opened.HasPage(QStringLiteral("PG0000")));
    EXPECT_TRUE(opened.HasPage(QStringLiteral("PG0001")));
    // A new page after the open takes the next free id.
    EXPECT_EQ(opened.pagesTable.NewPage(), 2);

    // VPs, with their allocator: the next VP does not reuse an address in use.
    for (const QString& vp : {numberVp, stringVp, iconVp})
        EXPECT_TRUE(opened.HasVp(vp)) << vp.toStdString();
    EXPECT_TRUE(opened.HasVp(QLatin1String(VpMemory::kBufferText)));
    EXPECT_EQ(opened.addressTable.N32Addresses().size(), 9u); // the timers and the counter
    const qint32 next = opened.addressTable.NewN16Address();
    ASSERT_GE(next, 0);
    for (const QString& vp : {numberVp, iconVp})
        EXPECT_NE(opened.addressTable.FindN16Address(vp)->address, next);

    // Module settings from the project file and "Config.ini".
    EXPECT_EQ(opened.config.backlight, 40);
    EXPECT_EQ(opened.config.buzzer, 7);
    EXPECT_EQ(opened.config.baudRate, 115200);
    EXPECT_EQ(opened.config.startPage, QStringLiteral("PG0001"));
    EXPECT_EQ(opened.config.formatVersion, CProjectManager::kCurrentFormatVersion);
    EXPECT_EQ(opened.iniFlags.keyboardFlag, 0);
    EXPECT_EQ(opened.iniFlags.fontFlag, 0);
    EXPECT_TRUE(Exists(Path(QStringLiteral("Demo/Resource/Config.ini"))));
    EXPECT_TRUE(Exists(opened.GetResourcePath() + QStringLiteral("kb_color.ini")));

    // The animation with its frames, and the user bin file.
    EXPECT_TRUE(opened.HasAnimation(animationName));
    ASSERT_EQ(opened.animationTable.packages.size(), 1u);
    const CAniPackage& animation = *opened.animationTable.packages.front();
    EXPECT_EQ(animation.frames.size(), 3);
    for (const QString& frame : animation.frames)
        EXPECT_TRUE(Exists(opened.GetAnimationsPath() + animation.Key() + u'/' + frame)) << frame.toStdString();
    EXPECT_EQ(opened.animationTable.NewPackage(opened.GetResourceContext()), 1);
    ASSERT_EQ(opened.usrBinTable.Files().size(), 1u);
    EXPECT_EQ(CUsrBinTable::Label(opened.usrBinTable.Files().front()), userBinLabel);
    EXPECT_EQ(ReadFile(opened.GetUsrBinPath() + opened.usrBinTable.Files().front().name), userBinBytes);

    // The font slot, its file and the id pages resolve the name to.
    const FontLibraryInfo* slot = reopenedFonts.FindSlot(kFontSlot);
    ASSERT_NE(slot, nullptr);
    EXPECT_EQ(slot->fontName, kFontName);
    ASSERT_NE(reopenedFonts.FindFileDataById(kFontSlot), nullptr);
    EXPECT_EQ(reopenedFonts.FindFileDataById(kFontSlot)->Size(), quint32(fontBytes.size()));
    EXPECT_EQ(opened.FindFontIdByName(kFontName), kFontSlot);

    // The page and its elements.
    CWorkArea page;
    PageFile::Load(PagePath(opened, QStringLiteral("PG0000")), page, opened.Context());
    EXPECT_EQ(page.pageName, QStringLiteral("PG0000"));
    EXPECT_EQ(page.backgroundIsPicture, 1);
    EXPECT_EQ(page.backgroundName, backgroundName);
    const auto& elements = page.elements.Elements();
    ASSERT_EQ(elements.size(), 8u);
    struct Expected {
        int kind;
        QString vpName;
        QString iconName;
    };
    const Expected expected[] = {{kNumberVariable, numberVp, QStringLiteral("None")},
                                 {kStringVariable, stringVp, QStringLiteral("None")},
                                 {kStaticIcon, QStringLiteral("None"), iconName},
                                 {kBitIcon, iconVp, iconName},
                                 {kTouchKey, QStringLiteral("None"), QStringLiteral("None")},
                                 {kBitmap, bitmapVp, QStringLiteral("None")},
                                 {kStaticString, QStringLiteral("None"), QStringLiteral("None")},
                                 {kAnimation, QStringLiteral("None"), animationName}};
    for (size_t i = 0; i < elements.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(elements[i]->kind, expected[i].kind);
        EXPECT_EQ(elements[i]->vpName, expected[i].vpName);
        EXPECT_EQ(elements[i]->iconName, expected[i].iconName);
        EXPECT_TRUE(elements[i]->vpName == QStringLiteral("None") || opened.HasVp(elements[i]->vpName));
    }
    EXPECT_EQ(elements[0]->fontName, kFontName);
    EXPECT_EQ(elements[3]->iconName2, iconName);
    EXPECT_EQ(elements[4]->targetPage, QStringLiteral("PG0001"));
    ASSERT_EQ(page.pageVps.Entries().size(), 1u);
    EXPECT_EQ(page.pageVps.Entries()[0]->vpName, counterVp);
    EXPECT_EQ(page.pageVps.Entries()[0]->value, QStringLiteral("1234"));
    EXPECT_TRUE(opened.HasVp(counterVp));
    ASSERT_EQ(page.elements.Events().size(), 1u);
    EXPECT_EQ(page.elements.Events()[0]->vpName, stringVp);
    EXPECT_EQ(page.elements.Events()[0]->value, QStringLiteral("Hello#0D"));
    CWorkArea second;
    PageFile::Load(PagePath(opened, QStringLiteral("PG0001")), second, opened.Context());
    EXPECT_EQ(second.backgroundColor, Rgb(10, 20, 30));
    EXPECT_EQ(second.linkedPage, QStringLiteral("PG0000"));
    EXPECT_EQ(second.autoJumpDelay, 5);
    // A text element's start font is one the font library knows.
    EXPECT_EQ(elements[6]->fontName, defaultFont);
    EXPECT_NE(opened.FindFontIdByName(defaultFont), PageProject::kNoFont) << defaultFont.toStdString();
    // Nothing on the page refers to what the project lacks.
    CWorkArea checked;
    PageFile::Load(PagePath(opened, QStringLiteral("PG0000")), checked, opened.Context());
    checked.ValidateReferences(opened);
    ASSERT_EQ(checked.elements.Elements().size(), elements.size());
    for (size_t i = 0; i < elements.size(); ++i) {
        EXPECT_EQ(checked.elements.Elements()[i]->vpName, elements[i]->vpName);
        EXPECT_EQ(checked.elements.Elements()[i]->iconName, elements[i]->iconName);
        EXPECT_EQ(checked.elements.Elements()[i]->fontName, elements[i]->fontName);
    }
    // The text elements draw their texts with the fonts the reopened library gives their names.
    for (const size_t i : {size_t(0), size_t(6)}) {
        CPageElement& text = *elements[i];
        SCOPED_TRACE(text.fontName.toStdString());
        CFontSimulator simulator;
        ASSERT_EQ(simulator.SelectFont(reopenedFonts, text.fontName), 1);
        QImage preview(text.pageRect.Width(), text.pageRect.Height(), QImage::Format_RGB32);
        const QRgb paper = qRgb(1, 2, 3);
        preview.fill(paper);
        DrawTextPreview(text, simulator, preview);
        int inked = 0;
        for (int y = 0; y < preview.height(); ++y)
            for (int x = 0; x < preview.width(); ++x)
                inked += preview.pixel(x, y) != paper;
        EXPECT_GT(inked, 20);
    }
    // New elements on the reopened page take ids the page has not used.
    ASSERT_EQ(checked.elements.InsertNewElement(kNumberVariable, &checked, {10, 200, 110, 230}, opened), 1);
    EXPECT_NE(checked.elements.Elements().back()->id, elements[0]->id);
    opened.DeleteWorkFolder();
}

// The one project object of the program serves project after project: what one project loaded
// is not carried into the next one that is created or opened.
TEST_F(ProjectIntegrationTest, NextProjectStartsWithoutTheLastOnesWaves)
{
    ASSERT_NO_FATAL_FAILURE(BuildAndSaveSession());
    const QByteArray twelveBytes = QByteArray::fromHex("010000000000000000000000");
    // Waves that another tool put into the project: a record of a class this editor does not know.
    const QByteArray foreign = QByteArray::fromHex("01000000020000000000010000FFFF00000800") + QByteArray("CWaveObj")
        + QByteArray::fromHex("01020304");
    WriteFile(Path(QStringLiteral("Demo/Resource/Wave/waves.data")), foreign);
    const QString demoFile = Path(QStringLiteral("Demo/Demo.qpj"));
    const auto close = [this] {
        project.DeleteWorkFolder();
        project.Reset();
    };

    close();
    ASSERT_EQ(project.OpenProject(demoFile), 1);
    close();
    ASSERT_NO_FATAL_FAILURE(NewProject(QStringLiteral("Fresh")));
    project.SaveProjectFile();
    EXPECT_EQ(ReadFile(project.GetWavePath() + QStringLiteral("waves.data")), twelveBytes);
    CFolderMirror mirror(project);
    ASSERT_TRUE(mirror.SaveAll(false));
    close();

    // A project without a wave file of its own, opened after one with waves.
    ASSERT_TRUE(QFile::remove(Path(QStringLiteral("Fresh/Resource/Wave/waves.data"))));
    ASSERT_EQ(project.OpenProject(demoFile), 1);
    close();
    ASSERT_EQ(project.OpenProject(Path(QStringLiteral("Fresh/Fresh.qpj"))), 1);
    project.SaveProjectFile();
    EXPECT_EQ(ReadFile(project.GetWavePath() + QStringLiteral("waves.data")), twelveBytes);
    close();
    // The project with the waves still has them.
    ASSERT_EQ(project.OpenProject(demoFile), 1);
    project.SaveProjectFile();
    EXPECT_EQ(ReadFile(project.GetWavePath() + QStringLiteral("waves.data")), foreign);
    close();
}

// A page file of one project imported into another keeps what that project has and lets go of
// the rest.
TEST_F(ProjectIntegrationTest, PageImportedIntoAnotherProjectDropsWhatItLacks)
{
    ASSERT_NO_FATAL_FAILURE(BuildAndSaveSession());
    CProjectManager other;
    CFontLibrary otherFonts;
    other.SetNotifier(&notifier);
    other.SetFontLibrary(&otherFonts);
    ASSERT_NO_FATAL_FAILURE(NewProject(other, QStringLiteral("Other")));
    other.screenWidth = 480; // a smaller module
    other.screenHeight = 272;
    otherFonts.SetProjectFontFolder(other.GetFontPath());
    otherFonts.LoadFontConfig();
    // The other project has a VP at the string VP's address, and a page of that name.
    ASSERT_GE(other.addressTable.NewStrAddress(), 0);
    ASSERT_EQ(other.addressTable.StrAddresses().back()->text, stringVp);
    ASSERT_EQ(other.pagesTable.NewPage(), 0);
    ASSERT_EQ(other.pagesTable.NewPage(), 1);

    ImportedPageStore store(other, other.Context());
    const int id = other.pagesTable.ImportPageFile(Path(QStringLiteral("Demo/Resource/Pages/PG0000")),
                                                   other.GetPagesPath(), store);
    ASSERT_EQ(id, 2);
    const QString name = other.pagesTable.Pages().FindById(2)->name;
    EXPECT_EQ(name, QStringLiteral("PG0002-@PG0000"));

    CWorkArea page;
    PageFile::Load(other.GetPagesPath() + QStringLiteral("PG0002"), page, other.Context());
    EXPECT_EQ(page.pageName, name);
    EXPECT_EQ(page.backgroundName, QStringLiteral("None"));
    const auto& elements = page.elements.Elements();
    ASSERT_EQ(elements.size(), 8u);
    EXPECT_EQ(elements[0]->vpName, QStringLiteral("None"));
    EXPECT_NE(elements[0]->fontName, kFontName);
    EXPECT_NE(other.FindFontIdByName(elements[0]->fontName), PageProject::kNoFont);
    EXPECT_EQ(elements[1]->vpName, stringVp);
    EXPECT_EQ(elements[2]->iconName, QStringLiteral("None"));
    EXPECT_EQ(elements[3]->iconName2, QStringLiteral("None"));
    EXPECT_EQ(elements[4]->targetPage, QStringLiteral("PG0001"));
    EXPECT_EQ(elements[5]->vpName, bitmapVp); // bitmap elements keep their VP text on import
    EXPECT_EQ(elements[6]->fontName, defaultFont);
    EXPECT_EQ(elements[7]->iconName, QStringLiteral("None"));
    // Every element lies on the smaller screen.
    for (const auto& element : elements) {
        SCOPED_TRACE(element->kind);
        EXPECT_GE(element->pageRect.left, 0);
        EXPECT_GE(element->pageRect.top, 0);
        EXPECT_LE(element->pageRect.right, 480);
        EXPECT_LE(element->pageRect.bottom, 272);
        EXPECT_GT(element->pageRect.Width(), 0);
        EXPECT_GT(element->pageRect.Height(), 0);
    }
    ASSERT_EQ(page.elements.Events().size(), 1u);
    EXPECT_EQ(page.elements.Events()[0]->vpName, stringVp);
    other.DeleteWorkFolder();
    project.DeleteWorkFolder();
}

// Set ID on the picture and page tables renumbers the entry and its file; the pages' elements
// then take the new name through their element tables. (The walk over every page file, with the
// page's own background and name and the start page, belongs to the project's reference renames,
// which are not built yet; this test walks the one page itself.)
TEST_F(ProjectIntegrationTest, RenumberedPicturesAndPagesAreRenamedOnThePage)
{
    ASSERT_NO_FATAL_FAILURE(BuildAndSaveSession());
    const ResourceContext context = project.GetResourceContext();
    project.iconTable.CompileIcons(context);
    ASSERT_TRUE(Exists(context.outputFolder + QStringLiteral("DI0000.bin")));

    constexpr quint32 kNewIconId = 12;
    ASSERT_EQ(project.iconTable.pictureIds.ReserveId(kNewIconId), 0);
    ASSERT_EQ(project.iconTable.SetIconId(0, kNewIconId, context), 1);
    const QString newIcon = project.iconTable.pictures.FindById(kNewIconId)->name;
    EXPECT_EQ(newIcon, QStringLiteral("DI0012-lamp"));
    EXPECT_FALSE(project.HasIcon(iconName));
    EXPECT_EQ(project.IconSize(newIcon), QSize(40, 30));
    EXPECT_FALSE(Exists(context.outputFolder + QStringLiteral("DI0000.bin")));

    constexpr quint32 kNewBackgroundId = 3;
    ASSERT_EQ(project.backgroundTable.pictureIds.ReserveId(kNewBackgroundId), 0);
    ASSERT_EQ(project.backgroundTable.SetBackgroundId(0, kNewBackgroundId, context), 1);
    const QString newBackground = project.backgroundTable.pictures.FindById(kNewBackgroundId)->name;
    EXPECT_EQ(newBackground, QStringLiteral("DP0003-sky"));

    ASSERT_EQ(project.pagesTable.SetPageId(1, 7, project.GetPagesPath()), 1);
    const QString newPage = project.pagesTable.Pages().FindById(7)->name;
    EXPECT_EQ(newPage, QStringLiteral("PG0007"));

    const QString pagePath = PagePath(project, QStringLiteral("PG0000"));
    {
        CWorkArea page;
        PageFile::Load(pagePath, page, project.Context());
        page.elements.ReplaceIconName(iconName.left(CTable::kKeyLength), newIcon, project);
        page.elements.ReplaceBackgroundName(backgroundName.left(CTable::kKeyLength), newBackground);
        page.SetBackgroundImage(newBackground, project);
        page.elements.ReplacePageName(QStringLiteral("PG0001"), newPage);
        PageFile::Store(pagePath, page, project.Context());
    }
    CWorkArea page;
    PageFile::Load(pagePath, page, project.Context());
    EXPECT_EQ(page.backgroundIsPicture, 1);
    EXPECT_EQ(page.backgroundName, newBackground);
    const auto& elements = page.elements.Elements();
    EXPECT_EQ(elements[2]->iconName, newIcon);
    EXPECT_EQ(elements[2]->picturePath, project.GetIconsPath() + QStringLiteral("DI0012.jpg"));
    EXPECT_EQ(elements[3]->iconName, newIcon);
    EXPECT_EQ(elements[3]->iconName2, newIcon);
    EXPECT_EQ(elements[4]->iconName, QStringLiteral("None"));
    EXPECT_EQ(elements[4]->targetPage, newPage);
    // The renumbered page's file moved with its entry and still loads.
    CWorkArea renumbered;
    PageFile::Load(PagePath(project, newPage), renumbered, project.Context());
    EXPECT_FALSE(Exists(project.GetPagesPath() + QStringLiteral("PG0001")));

    // Everything renumbered survives a save and an open; the backup keeps what was saved before.
    ASSERT_NO_FATAL_FAILURE(Save());
    EXPECT_TRUE(Exists(Path(QStringLiteral("Demo.bak/Resource/Icons/DI0000-lamp.bmp"))));
    EXPECT_TRUE(Exists(Path(QStringLiteral("Demo.bak/Resource/Pages/PG0001"))));
    EXPECT_FALSE(Exists(Path(QStringLiteral("Demo/Resource/Icons/DI0000-lamp.bmp"))));
    EXPECT_FALSE(Exists(Path(QStringLiteral("Demo/Resource/Pages/PG0001"))));
    CProjectManager opened;
    ASSERT_NO_FATAL_FAILURE(CloseAndReopen(opened));
    EXPECT_TRUE(opened.HasIcon(newIcon));
    EXPECT_EQ(opened.IconSize(newIcon), QSize(40, 30));
    EXPECT_TRUE(opened.HasBackground(newBackground));
    EXPECT_TRUE(opened.HasPage(newPage));
    EXPECT_FALSE(opened.HasPage(QStringLiteral("PG0001")));
    CWorkArea reopened;
    PageFile::Load(PagePath(opened, QStringLiteral("PG0000")), reopened, opened.Context());
    reopened.SetBackgroundImage(reopened.backgroundName, opened); // as the page view does on open
    EXPECT_EQ(reopened.backgroundIsPicture, 1);
    EXPECT_EQ(reopened.elements.Elements()[4]->targetPage, newPage);
    // The freed ids are handed out again, the reserved ones are not.
    EXPECT_EQ(opened.iconTable.pictureIds.NextId(), 0u);
    EXPECT_NE(opened.iconTable.pictureIds.NextId(), kNewIconId);
    EXPECT_EQ(opened.pagesTable.NewPage(), 1);
    EXPECT_EQ(opened.pagesTable.NewPage(), 2);
    opened.DeleteWorkFolder();
}

// The build's files from the project's pictures, fonts and settings land in the output folders.
TEST_F(ProjectIntegrationTest, BuildWritesPicturesFontsAndConfiguration)
{
    ASSERT_NO_FATAL_FAILURE(BuildAndSaveSession());
    OutputCapture capture;
    const ResourceContext context = project.GetResourceContext();
    ASSERT_EQ(context.outputFolder, project.GetWorkPath() + QStringLiteral("Output/QPNL/"));
    // Pictures of other shapes: an icon of odd width with transparency, and a background smaller
    // than the screen (scaled to it on import).
    QImage glass(41, 29, QImage::Format_ARGB32);
    glass.fill(qRgba(200, 100, 50, 128));
    ASSERT_TRUE(glass.save(Path(QStringLiteral("pictures/glass.png"))));
    ASSERT_EQ(project.iconTable.ImportIcon(Path(QStringLiteral("pictures/glass.png")), context), 1);
    ASSERT_EQ(project.backgroundTable.ImportBackground(Picture(QStringLiteral("small.bmp"), 601, 401, qRgb(30, 60, 90)),
                                                       context),
              1);
    ASSERT_EQ(capture.Texts().size(), 1); // the background was resized
    EXPECT_TRUE(capture.Texts()[0].startsWith(QStringLiteral("WARNING:"))) << capture.Texts()[0].toStdString();
    project.iconTable.CompileIcons(context);
    project.backgroundTable.CompileBackgrounds(context);
    project.animationTable.CompileAll(context);
    EXPECT_EQ(capture.Texts().mid(1), QStringList({iconName + QStringLiteral(".bmp   OK"), QStringLiteral("DI0001-glass.bmp   OK"),
                                            backgroundName + QStringLiteral(".bmp   OK"),
                                            QStringLiteral("DP0001-small.bmp   OK"), animationName + QStringLiteral("   OK")}));
    const Rgb565File glassIcon = LoadRgb565Bin(context.outputFolder + QStringLiteral("DI0001.bin"));
    EXPECT_EQ(glassIcon.width, 41);
    EXPECT_EQ(glassIcon.height, 29);
    EXPECT_EQ(glassIcon.length, 6u + 41u * 29u * 2u);
    EXPECT_EQ(ReadFile(context.outputFolder + QStringLiteral("DP0001.bin")).size(), 800 * 480 * 2);

    const Rgb565File icon = LoadRgb565Bin(context.outputFolder + QStringLiteral("DI0000.bin"));
    EXPECT_EQ(icon.width, 40);
    EXPECT_EQ(icon.height, 30);
    EXPECT_EQ(icon.length, 6u + 40u * 30u * 2u);
    const QByteArray background = ReadFile(context.outputFolder + QStringLiteral("DP0000.bin"));
    EXPECT_EQ(background.size(), 800 * 480 * 2);

    // The editor's picture gammas reach the background conversion through the project.
    EditorState editorState;
    editorState.gammaRed = editorState.gammaGreen = editorState.gammaBlue = 2.2f;
    project.SetEditorState(&editorState);
    const ResourceContext corrected = project.GetResourceContext();
    EXPECT_EQ(corrected.gammaGreen, 2.2f);
    project.backgroundTable.CompileBackgrounds(corrected);
    const QByteArray correctedBackground = ReadFile(context.outputFolder + QStringLiteral("DP0000.bin"));
    EXPECT_EQ(correctedBackground.size(), background.size());
    EXPECT_NE(correctedBackground, background);
    project.SetEditorState(nullptr);

    // The animation: the first frame with its header and frame count, then the other frames.
    const Rgb565File animation = LoadRgb565Bin(context.outputFolder + QStringLiteral("ANI000.bin"));
    EXPECT_EQ(animation.width, 40);
    EXPECT_EQ(animation.height, 30);
    EXPECT_EQ(animation.length, 6u + 3u * 40u * 30u * 2u);

    ASSERT_TRUE(project.usrBinTable.BuildUsrBin(project.GetUsrBinPath(), project.GetModuleOutputPath()));
    EXPECT_TRUE(ReadFile(project.GetModuleOutputPath() + QStringLiteral("USR.BIN")).startsWith(userBinBytes));

    // The project's slot and the four default slots; the 48x48 pair of slot 0 has no file.
    EXPECT_EQ(fonts.CopyFontsToOutput(project.GetFontOutputPath()), 5);
    EXPECT_EQ(ReadFile(project.GetFontOutputPath() + QStringLiteral("f0052.bin")), fontBytes);
    for (const char* name : {"f0000.bin", "f0035.bin", "f0037.bin", "f0051.bin"})
        EXPECT_TRUE(Exists(project.GetFontOutputPath() + QLatin1String(name))) << name;

    ASSERT_TRUE(project.config.WriteConfigFile(project.screenWidth, project.screenHeight, project.GetResourcePath(),
                                               project.GetModuleOutputPath()));
    QDomDocument config;
    ASSERT_TRUE(config.setContent(ReadFile(project.GetModuleOutputPath() + QStringLiteral("Config.QVL"))));
    const QDomElement root = config.documentElement();
    EXPECT_EQ(root.tagName(), QStringLiteral("Config"));
    const auto attribute = [&](const char* element, const char* name) {
        return root.firstChildElement(QLatin1String(element)).attribute(QLatin1String(name));
    };
    EXPECT_EQ(attribute("Screen", "w"), QStringLiteral("800"));
    EXPECT_EQ(attribute("Screen", "h"), QStringLiteral("480"));
    EXPECT_EQ(attribute("START", "Pg"), QStringLiteral("PG0001"));
    EXPECT_EQ(attribute("BKL", "Lv"), QStringLiteral("40"));
    EXPECT_EQ(attribute("BUZ", "Ln"), QStringLiteral("7"));
    // The keyboard colours of the project's "kb_color.ini", red in the low byte.
    EXPECT_EQ(attribute("KBC", "BKG"), QString::number(0x0000FF));
    EXPECT_EQ(root.firstChildElement(QStringLiteral("KBC")).firstChildElement(QStringLiteral("UP")).attribute(QStringLiteral("A")),
              QString::number(0x00FF00));

    // Output is the working copy's own: a save does not mirror it into the project folder.
    CFolderMirror mirror(project);
    ASSERT_TRUE(mirror.SaveAll(false));
    EXPECT_FALSE(Exists(Path(QStringLiteral("Demo/Output"))));
    project.DeleteWorkFolder();
}

// A font file of the project folder is outside input: cut short or filled with noise, the page
// still draws.
TEST_F(ProjectIntegrationTest, DamagedProjectFontsDrawWithoutHarm)
{
    ASSERT_NO_FATAL_FAILURE(NewProject());
    fonts.SetProjectFontFolder(project.GetFontPath());
    fonts.LoadFontConfig();
    struct Case {
        std::uint16_t slot;
        QByteArray bytes;
    };
    const Case cases[] = {
        {16, QByteArray(4096, '\x5A')},  // number font of described glyphs
        {16, QByteArray(7, '\xFF')},
        {16, QByteArray()},
        {17, QByteArray(1000, '\xFF')},  // 16x16 GB2312
        {25, QByteArray(100, '\x7F')},   // 24x24 GBK
        {31, QByteArray(33, '\xFF')},    // 8x16 ASCII
    };
    int n = 0;
    for (const Case& c : cases) {
        const QString name = QStringLiteral("Broken%1").arg(n++);
        SCOPED_TRACE(name.toStdString());
        WriteFile(project.GetFontPath() + name + QStringLiteral(".bin"), c.bytes);
        ASSERT_TRUE(fonts.SetSlotFont(c.slot, name));
        for (const int kind : {kNumberVariable, kStringVariable}) {
            CPageElement element;
            element.kind = kind;
            element.SetKindDefaults();
            element.fontName = name;
            element.text = kind == kNumberVariable ? QStringLiteral("-1234.5") : QString::fromUtf8("Ab\xE4\xB8\xAD\xE6\x96\x87 9");
            element.pageRect = {0, 0, 400, 200};
            CFontSimulator simulator;
            simulator.SelectFont(fonts, name);
            QImage preview(400, 200, QImage::Format_RGB32);
            preview.fill(Qt::white);
            DrawTextPreview(element, simulator, preview);
        }
    }
    project.DeleteWorkFolder();
}
// Names with spaces and Chinese characters travel through the project, picture and page names,
// the save, the open and the build.
TEST_F(ProjectIntegrationTest, ChineseNamesTravelThroughSaveOpenAndBuild)
{
    const QString name = QString::fromUtf8("演示 项目");
    ASSERT_NO_FATAL_FAILURE(NewProject(name));
    const ResourceContext context = project.GetResourceContext();
    ASSERT_EQ(project.iconTable.ImportIcon(Picture(QString::fromUtf8("指示 灯.png"), 20, 20, qRgb(1, 2, 3)), context), 0);
    const QString icon = project.iconTable.pictures.FindById(0)->name;
    EXPECT_EQ(icon, QString::fromUtf8("DI0000-指示 灯"));
    ASSERT_EQ(project.pagesTable.AddPageWithId(3, QString::fromUtf8("主页")), 3);
    const QString pageName = project.pagesTable.Pages().FindById(3)->name;
    CWorkArea page;
    page.Reset(project.FormatVersion());
    page.pageName = pageName;
    CPageElement* iconElement = Insert(page, kStaticIcon, {0, 0, 20, 20});
    iconElement->iconName = icon;
    CPageElement* text = Insert(page, kStringVariable, {0, 30, 200, 60});
    text->text = QString::fromUtf8("温度 25℃");
    PageFile::Store(PagePath(project, pageName), page, project.Context());
    fonts.SetProjectFontFolder(project.GetFontPath());
    fonts.LoadFontConfig();
    const QString fontName = QString::fromUtf8("宋体 细");
    WriteFile(project.GetFontPath() + fontName + QStringLiteral(".bin"),
              ReadFile(Folders::ProgramFolder() + QStringLiteral("Font/24_ASCII_SONG (12x24).bin")));
    ASSERT_TRUE(fonts.SetSlotFont(kFontSlot, fontName));
    text->fontName = fontName;
    PageFile::Store(PagePath(project, pageName), page, project.Context());
    ASSERT_NO_FATAL_FAILURE(Save());
    ASSERT_TRUE(Exists(Path(name + QStringLiteral("/") + name + QStringLiteral(".qpj"))));

    project.DeleteWorkFolder();
    project.Reset();
    ASSERT_EQ(project.OpenProject(Path(name + QStringLiteral("/") + name + QStringLiteral(".qpj"))), 1);
    EXPECT_EQ(project.projectName, name);
    EXPECT_EQ(project.workFolderName, name + QStringLiteral("_0.tmp"));
    EXPECT_EQ(project.IconSize(icon), QSize(20, 20));
    EXPECT_TRUE(project.HasPage(pageName));
    CWorkArea reopened;
    PageFile::Load(PagePath(project, pageName), reopened, project.Context());
    EXPECT_EQ(reopened.pageName, QString::fromUtf8("PG0003-主页"));
    ASSERT_EQ(reopened.elements.Elements().size(), 2u);
    EXPECT_EQ(reopened.elements.Elements()[0]->iconName, icon);
    EXPECT_EQ(reopened.elements.Elements()[1]->text, QString::fromUtf8("温度 25℃"));
    reopenedFonts.SetProjectFontFolder(project.GetFontPath());
    reopenedFonts.LoadFontConfig();
    project.SetFontLibrary(&reopenedFonts);
    EXPECT_EQ(project.FindFontIdByName(reopened.elements.Elements()[1]->fontName), kFontSlot);
    ASSERT_NE(reopenedFonts.FindFileDataById(kFontSlot), nullptr);
    EXPECT_EQ(reopenedFonts.FindFileDataById(kFontSlot)->Size(), 256u * 48u);

    OutputCapture capture;
    project.iconTable.CompileIcons(project.GetResourceContext());
    EXPECT_EQ(capture.Texts(), QStringList{icon + QStringLiteral(".bmp   OK")});
    EXPECT_TRUE(Exists(project.GetModuleOutputPath() + QStringLiteral("DI0000.bin")));
    project.DeleteWorkFolder();
}
} // namespace

namespace {

// The names of the files that are not the same in both (missing from one, or other bytes).
QStringList DifferingFiles(const std::map<QString, QByteArray>& a, const std::map<QString, QByteArray>& b)
{
    QStringList names;
    for (const auto& [name, bytes] : a)
        if (auto it = b.find(name); it == b.end() || it->second != bytes)
            names << name;
    for (const auto& [name, bytes] : b)
        if (!a.count(name))
            names << name;
    return names;
}

// Every file under the folder with its bytes, by relative path.
std::map<QString, QByteArray> FilesUnder(const QString& folder)
{
    std::map<QString, QByteArray> files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        files[QDir(folder).relativeFilePath(path)] = ReadFile(path);
    }
    return files;
}

QImage NoisePicture(int width, int height, unsigned seed)
{
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            seed = seed * 1664525u + 1013904223u;
            image.setPixel(x, y, qRgb(int(seed >> 24), int((seed >> 16) & 0xFF), int((seed >> 8) & 0xFF)));
        }
    return image;
}

} // namespace

// The whole build with one, two and eight workers gives the same files and the same lines.
TEST_F(ProjectIntegrationTest, BuildOutputDoesNotDependOnTheWorkerCount)
{
    ASSERT_NO_FATAL_FAILURE(BuildAndSaveSession());
    const ResourceContext context = project.GetResourceContext();
    for (int i = 0; i < 4; ++i) {
        const QString path = Path(QStringLiteral("pictures/noise%1.png").arg(i));
        ASSERT_TRUE(NoisePicture(800, 480, unsigned(i + 1)).save(path));
        ASSERT_GE(project.backgroundTable.ImportBackground(path, context), 0);
    }
    for (int i = 0; i < 5; ++i) {
        const QString path = Path(QStringLiteral("pictures/odd%1.png").arg(i));
        ASSERT_TRUE(NoisePicture(13 + 17 * i, 7 + 11 * i, unsigned(40 + i)).save(path));
        ASSERT_GE(project.iconTable.ImportIcon(path, context), 0);
    }
    // An icon whose stored picture is damaged: restored from the JPEG of its id.
    const QString restoredSource = Path(QStringLiteral("pictures/restored.png"));
    ASSERT_TRUE(NoisePicture(24, 16, 7).save(restoredSource));
    const int restoredId = project.iconTable.ImportIcon(restoredSource, context);
    ASSERT_GE(restoredId, 0);
    const QString restoredName = project.iconTable.GetFileNameById(quint32(restoredId));
    ASSERT_TRUE(NoisePicture(24, 16, 8).save(context.iconsFolder + restoredName.left(6) + QStringLiteral(".jpg")));
    WriteFile(context.iconsFolder + restoredName + QStringLiteral(".bmp"), QByteArray("BM damaged"));
    // A second animation whose frames have the same file names as the first one's.
    ASSERT_EQ(project.animationTable.NewPackage(context), 1);
    CAniPackage& second = *project.animationTable.packages.back();
    for (int i = 0; i < 3; ++i) {
        const QString frameName = QStringLiteral("frame%1.bmp").arg(i);
        ASSERT_TRUE(SaveBmpFile(NoisePicture(40, 30, unsigned(90 + i)),
                                project.GetAnimationsPath() + second.Key() + u'/' + frameName));
        second.frames << frameName;
    }
    // Pages whose build makes icons: keys' pressed looks (the same key and place on several pages
    // makes one), transparent icons and icon ranges baked on the background or the page colour,
    // transparent Bit Icons and QR Codes (for "Pages2.bin"), tachometers' frames, and a picture
    // the project lacks (a WARNING line).
    const QString otherBackground = project.backgroundTable.pictures.Entries().back()->name;
    for (int n = 0; n < 6; ++n) {
        const int pageId = project.NewPage();
        ASSERT_GE(pageId, 0);
        CWorkArea page;
        page.Reset(project.FormatVersion());
        page.pageName = project.pagesTable.Pages().FindById(quint32(pageId))->name;
        if (n != 4)
            page.SetBackgroundImage(n % 2 ? otherBackground : backgroundName, project);
        CPageElement* key = Insert(page, kTouchKey, {100, 100 + (n == 3 ? 20 : 0), 180, 140 + (n == 3 ? 20 : 0)});
        key->iconName = n % 2 ? otherBackground : backgroundName;
        CPageElement* baked = Insert(page, kStaticIcon, {300 + n, 200, 340 + n, 230});
        baked->iconName = iconName;
        baked->transparent = -1;
        CPageElement* range = Insert(page, kIndexedIcon, {200, 300 + n, 260, 340 + n});
        range->iconName = iconName;
        range->transparent = -1;
        range->minValue = 0;
        range->maxValue = 2;
        CPageElement* bitIcon = Insert(page, kBitIcon, {500, 300, 540, 330});
        bitIcon->iconName = iconName;
        bitIcon->iconName2 = iconName;
        bitIcon->transparent = -1;
        Insert(page, kQrCode, {600, 300, 660, 360})->param1 = 29;
        if (n % 3 == 0) {
            CPageElement* dial = Insert(page, kTachometer, {400, 200, 440, 230});
            dial->iconName = iconName;
            dial->iconName2 = iconName;
            dial->minValue64 = 0;
            dial->maxValue64 = 4;
        }
        if (n == 2)
            Insert(page, kStaticIcon, {10, 400, 50, 430})->iconName = QStringLiteral("DI0999-none");
        PageFile::Store(PagePath(project, page.pageName), page, project.Context());
    }

    EditorState gammas;
    gammas.gammaRed = 1.8f;
    gammas.gammaBlue = 0.7f;
    project.SetEditorState(&gammas);

    CFolderMirror mirror(project);
    CFontLibrary fonts;
    const auto build = [&](int workers, QStringList& lines) {
        OutputCapture capture;
        ProjectBuildServices services(project, mirror, fonts);
        BuildRun run;
        run.services = &services;
        run.phaseTarget = &mainFrame;
        run.workers = workers;
        EXPECT_TRUE(RunBuildSteps(run)) << capture.Texts().join(u'\n').toStdString();
        lines = capture.Texts();
        return FilesUnder(project.GetOutputPath());
    };
    QStringList oneWorkerLines, twoWorkerLines, manyWorkerLines, againLines;
    const auto oneWorker = build(1, oneWorkerLines);
    const auto twoWorkers = build(2, twoWorkerLines);
    const auto manyWorkers = build(8, manyWorkerLines);
    const auto again = build(8, againLines);
    EXPECT_EQ(oneWorkerLines.first(), QStringLiteral("Compiling..."));
    EXPECT_EQ(oneWorkerLines.last(), QStringLiteral("SUCCESS:Compile Done"));
    EXPECT_TRUE(oneWorkerLines.contains(second.name + QStringLiteral("   OK")));
    EXPECT_TRUE(oneWorkerLines.contains(restoredName + QStringLiteral(".bmp   OK")));
    EXPECT_TRUE(std::any_of(oneWorkerLines.begin(), oneWorkerLines.end(), [](const QString& line) {
        return line.startsWith(QStringLiteral("WARNING:")) && line.contains(QStringLiteral("DI0999-none"));
    })) << oneWorkerLines.join(u'\n').toStdString();
    EXPECT_EQ(twoWorkerLines, oneWorkerLines);
    EXPECT_EQ(manyWorkerLines, oneWorkerLines);
    EXPECT_EQ(againLines, oneWorkerLines);
    EXPECT_GE(oneWorker.size(), 15u);
    const auto iconFiles = std::count_if(oneWorker.begin(), oneWorker.end(), [](const auto& file) {
        return file.first.startsWith(QStringLiteral("QPNL/DI"));
    });
    EXPECT_GT(iconFiles, qsizetype(project.iconTable.pictures.Entries().size())) << "icons made by the pages";
    EXPECT_TRUE(oneWorker.count(QStringLiteral("QPNL/Pages.bin")) && oneWorker.count(QStringLiteral("QPNL/Pages2.bin")));
    for (const auto* other : {&twoWorkers, &manyWorkers, &again}) {
        const QStringList differing = DifferingFiles(*other, oneWorker);
        EXPECT_TRUE(differing.isEmpty()) << differing.join(u' ').toStdString();
    }
    EXPECT_TRUE(project.pressedIcons.empty());

    // "Config.QVL" ends in two zero bytes in place of its line end and parses up to them.
    const QByteArray config = oneWorker.at(QStringLiteral("QPNL/Config.QVL"));
    ASSERT_GE(config.size(), 2);
    EXPECT_EQ(config.right(2), QByteArray(2, '\0'));
    QXmlStreamReader xml(config.left(config.indexOf('\0')));
    while (!xml.atEnd())
        xml.readNext();
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    // No temporary frame file is left behind.
    EXPECT_TRUE(QDir(context.animationTempFolder).entryList(QDir::Files).isEmpty());

    // The pages show two of the five backgrounds; with "Compile Orphan Background Images" clear the
    // three others go.
    const auto backgroundsBuilt = [&](int keep) {
        OutputCapture capture;
        ProjectBuildServices services(project, mirror, fonts);
        BuildRun run;
        run.services = &services;
        run.settings.keepOrphanBackgrounds = keep;
        EXPECT_TRUE(RunBuildSteps(run));
        EXPECT_TRUE(project.backgroundRefs.empty() || keep);
        EXPECT_TRUE(project.pressedIcons.empty());
        return QDir(context.outputFolder).entryList({QStringLiteral("DP*.bin")}, QDir::Files).size();
    };
    EXPECT_EQ(backgroundsBuilt(1), 5);
    EXPECT_EQ(backgroundsBuilt(0), 2);
}

// A build replaces the previous module output and disk image, deleting them beside the build, and
// leaves nothing of them behind.
TEST_F(ProjectIntegrationTest, ABuildReplacesThePreviousOutputAndLeavesNothingAside)
{
    ASSERT_NO_FATAL_FAILURE(BuildAndSaveSession());
    const QString module = project.GetModuleOutputPath();
    const QString image = project.GetImagePath();
    ASSERT_FALSE(image.isEmpty());
    WriteFile(module + QStringLiteral("stale.bin"));
    ASSERT_TRUE(QDir().mkpath(module + QStringLiteral("old/inner")));
    WriteFile(module + QStringLiteral("old/inner/x.bin"));
    ASSERT_TRUE(QDir().mkpath(image));
    WriteFile(image + QStringLiteral("/Project_Image.img"));
    CFolderMirror mirror(project);
    CFontLibrary fonts;
    for (const int workers : {1, 4}) {
        OutputCapture capture;
        ProjectBuildServices services(project, mirror, fonts);
        BuildRun run;
        run.services = &services;
        run.workers = workers;
        EXPECT_TRUE(RunBuildSteps(run)) << capture.Texts().join(u'\n').toStdString();
        EXPECT_TRUE(QFileInfo::exists(module + QStringLiteral("Pages.bin")));
        EXPECT_FALSE(QFileInfo::exists(module + QStringLiteral("stale.bin")));
        EXPECT_FALSE(QFileInfo::exists(module + QStringLiteral("old")));
        EXPECT_FALSE(QFileInfo::exists(image));
        const QStringList aside = QDir(project.GetOutputPath()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        EXPECT_TRUE(aside.filter(QStringLiteral(".old")).isEmpty()) << aside.join(u' ').toStdString();
    }
}

namespace {

// The real services with something broken right after the output folders were made.
class SabotagedServices : public ProjectBuildServices {
public:
    using ProjectBuildServices::ProjectBuildServices;
    std::function<void()> afterFolders;
    bool PrepareOutputFolders() override
    {
        const bool ok = ProjectBuildServices::PrepareOutputFolders();
        if (afterFolders)
            afterFolders();
        return ok;
    }
};

} // namespace

// Each failure of a real step gives an ERROR line naming the step and no success; the build
// after it, with the fault undone, succeeds again.
TEST_F(ProjectIntegrationTest, FailedStepsOfARealBuildAreNamed)
{
    ASSERT_NO_FATAL_FAILURE(BuildAndSaveSession());
    const QString pages = project.GetPagesPath();
    const QString module = project.GetModuleOutputPath();
    const QString background = project.GetBackgroundsPath() + project.backgroundTable.pictures.FindById(0)->fileName
        + QStringLiteral(".bmp");
    const QString firstPage = pages + project.pagesTable.Pages().Entries().front()->fileName;
    const QByteArray pageBytes = ReadFile(firstPage);
    const QByteArray backgroundBytes = ReadFile(background);
    ASSERT_FALSE(pageBytes.isEmpty());

    const struct {
        const char* line;
        std::function<void()> breakIt;
        std::function<void()> afterFolders;
        std::function<void()> mend;
    } cases[] = {
        {"ERROR:Compile failed: pages", [&] { WriteFile(firstPage, QByteArray("\x07\x00\x01", 3)); }, {},
         [&] { WriteFile(firstPage, pageBytes); }},
        {"ERROR:Compile failed: pictures", [&] { WriteFile(background, QByteArray("BM broken")); }, {},
         [&] { WriteFile(background, backgroundBytes); }},
        {"ERROR:Compile failed: Pages.bin", {}, [&] { QDir().mkpath(module + QStringLiteral("Pages.bin")); },
         [&] { QDir(module + QStringLiteral("Pages.bin")).removeRecursively(); }},
        {"ERROR:Compile failed: QPNL",
         [&] {
             QDir(module).removeRecursively();
             WriteFile(module.chopped(1), QByteArray("not a folder"));
         },
         {}, [&] { QFile::remove(module.chopped(1)); }},
    };
    CFolderMirror mirror(project);
    CFontLibrary fonts;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        if (c.breakIt)
            c.breakIt();
        {
            OutputCapture capture;
            SabotagedServices services(project, mirror, fonts);
            services.afterFolders = c.afterFolders;
            BuildRun run;
            run.services = &services;
            EXPECT_FALSE(RunBuildSteps(run));
            EXPECT_TRUE(capture.Texts().contains(QString::fromUtf8(c.line))) << capture.Texts().join(u'\n').toStdString();
            EXPECT_FALSE(capture.Texts().contains(QStringLiteral("SUCCESS:Compile Done")));
        }
        c.mend();
        OutputCapture capture;
        ProjectBuildServices services(project, mirror, fonts);
        BuildRun run;
        run.services = &services;
        EXPECT_TRUE(RunBuildSteps(run)) << capture.Texts().join(u'\n').toStdString();
    }
}
