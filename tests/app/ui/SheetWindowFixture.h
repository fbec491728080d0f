/*
 * Builds the real main window on a fresh test project for property-grid tests, with two VPs, a
 * green background picture, the solid font and an open page PG0000. SetUp keeps a required order:
 * the fake commands are installed before InitInstance, English is chosen before the window is
 * shown, and fonts are loaded before the pane's font lists are refilled. Only then is the page
 * created and made active. Each grid helper builds a fresh GridDriver over the properties pane, so
 * the helpers share no state beyond the pane itself. Warning boxes from the pane go into `boxes`
 * instead of opening, and TearDown puts every multilingual text back to Chinese.
 */
#pragma once
// The real main window with a new project, its page PG0000 open, a few VPs, a background picture
// and the solid font: elements are drawn with their tools and the property grid is driven
// through its view as a user drives it.
#include "FrameFixture.h"
#include "GridDriver.h"

#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QMdiArea>
#include <QPushButton>
#include <QToolButton>

#include "app/CommandIds.h"
#include "app/ui/Application.h"
#include "app/ui/FrameWiring.h"
#include "editor/ElementKind.h"
#include "editor/PageElement.h"
#include "editor/PageRepeal.h"
#include "editor/SolidAsciiFont.h"
#include "editor/WorkArea.h"
#include "editor/ui/PageCanvas.h"
#include "editor/ui/PageDocument.h"
#include "editor/ui/PageDocumentManager.h"
#include "editor/ui/PageFrame.h"
#include "editor/ui/PageView.h"
#include "platform/WindowMessages.h"
#include "project/Address.h"
#include "project/AddressTable.h"
#include "project/Table.h"
#include "project/Unit.h"
#include "project/UserNotifier.h"
#include "properties/PaneGrids.h"
#include "properties/SheetDef.h"
#include "properties/ui/ColourEditor.h"
#include "properties/ui/PropGridModel.h"
#include "properties/ui/PropGridView.h"
#include "properties/ui/PropertiesWnd.h"
#include "resources/ui/FileView.h"

class SheetWindowFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The fake commands are handed over before InitInstance, so the window is built with them.
        app.SetCommands(&commands);
        ASSERT_TRUE(app.InitInstance({QStringLiteral("qvl-editor")}));
        frame = app.MainFrame();
        wiring = app.Wiring();
        ASSERT_NE(wiring, nullptr);
        // English is chosen so the row captions and option texts the tests compare with are
        // English.
        frame->Action(Command::kLanguageEnglish)->trigger();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(frame));
        ASSERT_NO_FATAL_FAILURE(CreateTestProject(app.project, folders.root));
        wiring->ResourceView().BuildDefaultTree();

        // A few VPs and a background picture.
        auto& vps = app.project.addressTable;
        // One VP goes to the 16-bit list and one to the 32-bit list; the tests expect both as VP
        // options.
        vps.N16Addresses().push_back(std::make_unique<CAddress>(0x080010, QStringLiteral("0x080010")));
        vps.N32Addresses().push_back(std::make_unique<CAddress>(0x020000, QStringLiteral("0x020000")));
        // A solid 800 x 480 fill of (0, 200, 0), so one canvas pixel tells whether the picture is
        // drawn.
        QImage sky(800, 480, QImage::Format_RGB32);
        sky.fill(QColor(0, 200, 0));
        // Both the bitmap file and the table entry are made: the tests pick it from the background
        // list and expect its pixels on the canvas.
        ASSERT_TRUE(sky.save(app.project.GetBackgroundsPath() + QStringLiteral("DP0001-Sky.bmp")));
        app.project.backgroundTable.pictures.Append(
            std::make_unique<CUnit>(1u, QStringLiteral("DP0001-Sky"), QStringLiteral("DP0001-Sky")));

        // The built-in fonts are offered with GUI_KEYBOARD; a solid font draws texts.
        app.project.iniFlags.keyboardFlag = 1;
        // Loading before RefillFontLists puts the solid font into the grids' font lists.
        ASSERT_NO_FATAL_FAILURE(LoadSolidAsciiFont(folders.root + QStringLiteral("fonts"), app.fontLibrary));
        pane().RefillFontLists();
        // Warning boxes from the pane are recorded in `boxes` instead of opening modally; tests
        // read `boxes.shown`.
        pane().pane().SetMessageBoxes(&boxes);

        // NewPage is called once the table entry and lastNewPageName both name PG0000.
        app.project.pagesTable.Pages().Append(
            std::make_unique<CUnit>(0u, QStringLiteral("PG0000"), QStringLiteral("PG0000")));
        app.project.lastNewPageName = QStringLiteral("PG0000");
        page = wiring->Documents().NewPage();
        ASSERT_NE(page, nullptr);
        frame->MdiArea()->setActiveSubWindow(page);
        // Processing events lets the pane follow the newly active page before any test starts.
        QCoreApplication::processEvents();
    }

    // Undoes the English chosen in SetUp by refilling every multilingual text in Chinese.
    void TearDown() override { CMultilingual::FillAll(kLanguageChinese); }

    PropertiesWnd& pane() { return wiring->PropertiesView(); }
    PageCanvas* canvas() { return page->View()->Canvas(); }
    CWorkArea& pageData() { return page->Document().Page(); }
    PropGridView* view() { return pane().shownView(); }
    PropItem* row(int key) { return GridDriver(pane()).row(key); }

    // Draws an element with the tool from (x, y), 180 x 40 canvas pixels.
    CPageElement* Draw(int tool, int x, int y)
    {
        frame->Action(tool)->trigger();
        DragOnCanvas(canvas(), QPoint(x, y));
        // The new element is taken as the last one in the page's list, so Draw expects the tool to
        // append one element.
        return pageData().elements.Elements().back().get();
    }

    QWidget* OpenEditor(int key) { return GridDriver(pane()).OpenEditor(key); }
    void Choose(int key, const QString& option) { GridDriver(pane()).Choose(key, option); }
    void Type(int key, const QString& text) { GridDriver(pane()).Type(key, text); }

    // Picks a palette colour of a colour row.
    void PickPalette(int key, int cell)
    {
        // qobject_cast yields nullptr when the row opens no colour editor, and the ASSERT then
        // ends the helper.
        auto* editor = qobject_cast<ColourEditor*>(OpenEditor(key));
        ASSERT_NE(editor, nullptr);
        QTest::mouseClick(editor->button(), Qt::LeftButton);
        ASSERT_NE(editor->popup(), nullptr);
        // The palette cell is found by object name, e.g. cell 13 is the button named "colour13".
        QTest::mouseClick(editor->popup()->findChild<QToolButton*>(QStringLiteral("colour%1").arg(cell)),
                          Qt::LeftButton);
        QCoreApplication::processEvents();
    }

    // Counts pixels whose RGB equals the colour's, ignoring alpha; the bounds are inclusive, so
    // QRect(0, 0, 4, 4) visits 16 pixels.
    int PixelsOf(const QImage& image, QRgb colour, const QRect& area)
    {
        int count = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                count += (image.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF);
        return count;
    }

    // Members are destroyed in reverse order, so the application goes before the fake commands and
    // the temporary folders it uses.
    TempUserFolders folders;
    FakeCommands commands;
    CKDSPDemoApp app;
    CMainFrame* frame = nullptr;
    CFrameWiring* wiring = nullptr;
    PageFrame* page = nullptr;
    RecordingBoxes boxes;
};
