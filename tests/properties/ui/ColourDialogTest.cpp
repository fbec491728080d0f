// The colour dialog as a user meets it: opened from a real grid row's palette, in the UI
// language of the moment, with its edits, pickers, eyedropper and colour copy.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <functional>

#include "common/Multilingual.h"
#include "editor/ElementKind.h"
#include "editor/PageElement.h"
#include "editor/WorkArea.h"
#include "project/ProjectManager.h"
#include "properties/ElementHost.h"
#include "properties/PaneGrids.h"
#include "properties/SheetDef.h"
#include "properties/ui/ColourDialog.h"
#include "properties/ui/ColourEditor.h"
#include "properties/ui/ColourPickers.h"
#include "properties/ui/PropGridModel.h"
#include "properties/ui/PropGridView.h"
#include "properties/ui/PropertiesWnd.h"
#include "support/ShownMarkers.h"

namespace {

// Colours pack red in the low byte, as the test at 722 expects: red 200, green 100 and blue 50
// give 0x3264C8.
constexpr std::uint32_t kRed = 0x0000FF;

// Runs `act` on the colour dialog once it is the active modal window; a dialog that is
// something else is closed so that no test hangs.
void WhenTheDialogOpens(std::function<void(ColourDialog&)> act)
{
    // A zero-delay timer fires inside the modal dialog's event loop. The click that opens the
    // dialog does not return until the dialog closes, so the test cannot act after the click.
    QTimer::singleShot(0, [act] {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* dialog = qobject_cast<ColourDialog*>(modal)) {
            act(*dialog);
            return;
        }
        // The failure is recorded, and any other modal window is closed so its loop returns.
        ADD_FAILURE() << "no colour dialog";
        if (modal)
            modal->close();
    });
}

// Fixture with a real PropertiesWnd in a shown window, displaying one number-variable element, so
// clicks reach real grid cells.
class ColourDialogTest : public ::testing::Test {
protected:
    // The language in use before the test is restored in TearDown, because FillAll changes it for
    // every later test.
    int previousLanguage = CMultilingual::CurrentLanguage();
    CProjectManager project;
    ElementLimits limits;
    CWorkArea page;
    DataOnlyElementHost host;
    QWidget window;
    PropertiesWnd* pane = nullptr;
    CPageElement* element = nullptr;

    void SetUp() override
    {
        // English is set so the dialog's button and tab texts match the expectations.
        CMultilingual::FillAll(kLanguageEnglish);
        project.screenWidth = 800;
        project.screenHeight = 480;
        project.SetElementLimits(&limits);
        host.pages.push_back(&page);
        auto made = std::make_unique<CPageElement>();
        made->kind = ElementKind::kNumberVariable;
        made->pageRect = made->screenRect = PixelRect{10, 10, 100, 34};
        // This colour is what the dialog must show first, as checked at 721.
        made->foreColor = 0x123456;
        // The page's element list takes ownership. The raw pointer stays valid while page lives.
        element = page.elements.Append(std::move(made));

        auto* layout = new QVBoxLayout(&window);
        pane = new PropertiesWnd(limits, &window);
        layout->addWidget(pane);
        pane->pane().SetProject(&project);
        pane->pane().SetElementHost(&host);
        window.resize(360, 640);
        window.show();
        // The window must be exposed before clicks, so visualRect and the viewport have real
        // geometry.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        // Called only after the project and host are set on the pane.
        pane->ShowElementProperties(ElementKind::kNumberVariable, element);
    }

    void TearDown() override
    {
        // The stubbed screen reader is cleared so it does not carry into later tests.
        ColourDialog::SetPixelReader(nullptr);
        CMultilingual::FillAll(previousLanguage);
    }

    PropItem* FontColourRow() { return FindRow(*pane->pane().grid(PaneGrid::kNumberVariable), PropKey::kFontColour); }

    // Opens the row's palette through its value cell and returns its editor.
    ColourEditor* OpenPalette(PropItem* row)
    {
        PropGridView* view = pane->shownView();
        // Column 1 is the value cell. Clicking it opens the row's editor.
        const QRect cell = view->visualRect(view->gridModel()->indexOf(row, 1));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, cell.center());
        auto* editor = qobject_cast<ColourEditor*>(view->openEditor());
        // If the open editor is not a ColourEditor, the function returns null without clicking
        // anything.
        if (editor)
            QTest::mouseClick(editor->button(), Qt::LeftButton);
        return editor;
    }

    void ClickOther(ColourEditor* editor)
    {
        ASSERT_NE(editor, nullptr);
        ASSERT_NE(editor->popup(), nullptr);
        // The popup's "other" button opens the dialog. With WhenTheDialogOpens set first, this
        // click returns only after the dialog closes.
        QTest::mouseClick(editor->popup()->findChild<QPushButton*>(QStringLiteral("other")), Qt::LeftButton);
    }
};

TEST_F(ColourDialogTest, OtherOpensTheDialogAndOkGivesTheElementItsColour)
{
    std::uint32_t shownFirst = 0;
    WhenTheDialogOpens([&](ColourDialog& dialog) {
        shownFirst = dialog.currentColour();
        dialog.customPage()->edit(CustomColoursPage::kRed)->setText(QStringLiteral("200"));
        dialog.customPage()->edit(CustomColoursPage::kGreen)->setText(QStringLiteral("100"));
        dialog.customPage()->edit(CustomColoursPage::kBlue)->setText(QStringLiteral("50"));
        // Button "1" is Ok, as its text in TheDialogSpeaksTheLanguageOfItsOpening shows.
        QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("1")), Qt::LeftButton);
    });
    ClickOther(OpenPalette(FontColourRow()));
    EXPECT_EQ(shownFirst, 0x123456u);
    // 200 is 0xC8 in the low byte, 100 is 0x64, and 50 is 0x32 in the high byte.
    EXPECT_EQ(element->foreColor, 0x3264C8u); // blue 50, green 100, red 200
    EXPECT_EQ(FontColourRow()->colour(), 0x3264C8u);

    // Cancel changes nothing.
    project.modified = 0;
    WhenTheDialogOpens([](ColourDialog& dialog) {
        dialog.pickedOnStandardPage(kRed);
        // Button "2" is Cancel. The picked red is dropped and the project stays unmodified.
        QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("2")), Qt::LeftButton);
    });
    ClickOther(OpenPalette(FontColourRow()));
    EXPECT_EQ(element->foreColor, 0x3264C8u);
    EXPECT_EQ(project.modified, 0);
}

TEST_F(ColourDialogTest, DefaultStoresTheAutomaticColourAndDrawsTheButtonFace)
{
    ColourEditor* editor = OpenPalette(FontColourRow());
    ASSERT_NE(editor, nullptr);
    QTest::mouseClick(editor->popup()->findChild<QPushButton*>(QStringLiteral("automatic")), Qt::LeftButton);
    // Automatic stores 0xFFFFFFFF, a value outside the 24-bit colours.
    EXPECT_EQ(element->foreColor, 0xFFFFFFFFu);
    PropGridView* view = pane->shownView();
    // Ending the edit and clearing the selection lets the grab show the swatch as drawn for an
    // unselected row.
    view->finishEditing(true);
    view->selectionModel()->clear(); // the swatch as an unselected row shows it
    const QRect cell = view->visualRect(view->gridModel()->indexOf(FontColourRow(), 1));
    const QImage drawn = view->viewport()->grab().toImage();
    const QColor face = QApplication::palette().color(QPalette::Button);
    // The pixel is sampled half a row-height into the cell, inside the swatch, and must be the
    // button face colour.
    EXPECT_EQ(QColor(drawn.pixel(cell.left() + cell.height() / 2, cell.center().y())).rgb(), face.rgb());
    // autoColour packs the face colour with red in the low byte, like the stored colours.
    EXPECT_EQ(FontColourRow()->autoColour(), std::uint32_t(face.red() | face.green() << 8 | face.blue() << 16));
}

TEST_F(ColourDialogTest, TheDialogSpeaksTheLanguageOfItsOpening)
{
    // The language is set before construction. Each dialog takes its texts when it is built, so
    // the two dialogs differ.
    CMultilingual::FillAll(kLanguageChinese);
    {
        ColourDialog dialog(kRed);
        EXPECT_EQ(dialog.windowTitle(), "颜色");
        EXPECT_EQ(dialog.pages()->tabText(0), "标准");
        EXPECT_EQ(dialog.pages()->tabText(1), "自定义");
        EXPECT_EQ(dialog.findChild<QPushButton*>(QStringLiteral("1"))->text(), "确定");
        EXPECT_EQ(dialog.findChild<QPushButton*>(QStringLiteral("1291"))->text(), "选择(&E)...");
        // An empty list means no access-key marker appears as literal text.
        EXPECT_EQ(MarkersShownAsText(&dialog), QStringList()); // "红色(&R):" and the others are access keys
    }
    CMultilingual::FillAll(kLanguageEnglish);
    ColourDialog dialog(kRed);
    EXPECT_EQ(dialog.windowTitle(), "Colors");
    EXPECT_EQ(dialog.pages()->tabText(0), "Standard");
    EXPECT_EQ(dialog.pages()->tabText(1), "Custom");
    EXPECT_EQ(dialog.findChild<QPushButton*>(QStringLiteral("1"))->text(), "Ok");
    EXPECT_EQ(dialog.findChild<QPushButton*>(QStringLiteral("2"))->text(), "Cancel");
    EXPECT_EQ(MarkersShownAsText(&dialog), QStringList());
}

TEST_F(ColourDialogTest, EditsClampAndFollowEachOther)
{
    ColourDialog dialog(0);
    dialog.show();
    dialog.pages()->setCurrentIndex(1);
    CustomColoursPage& custom = *dialog.customPage();
    QLineEdit* red = custom.edit(CustomColoursPage::kRed);
    red->setFocus();
    red->selectAll();
    // Typing 300 clamps to 255. With green and blue at 0 this is pure red, whose hue, saturation
    // and luminance edits read 0, 255 and 128.
    QTest::keyClicks(red, QStringLiteral("300"));
    EXPECT_EQ(red->text(), "255");
    EXPECT_EQ(dialog.newColour(), kRed);
    EXPECT_EQ(custom.edit(CustomColoursPage::kHue)->text(), "0");
    EXPECT_EQ(custom.edit(CustomColoursPage::kSaturation)->text(), "255");
    EXPECT_EQ(custom.edit(CustomColoursPage::kLuminance)->text(), "128");
    EXPECT_EQ(dialog.standardPage()->hexagon()->selected(), kRed);
    // Letters are not taken; the arrow keys step.
    QTest::keyClicks(red, QStringLiteral("x"));
    EXPECT_EQ(red->text(), "255");
    QTest::keyClick(red, Qt::Key_Down);
    EXPECT_EQ(red->text(), "254");

    // Luminance 255 is white.
    custom.edit(CustomColoursPage::kLuminance)->setText(QStringLiteral("255"));
    EXPECT_EQ(dialog.newColour(), 0xFFFFFFu);
    EXPECT_EQ(red->text(), "255");
    EXPECT_EQ(custom.edit(CustomColoursPage::kGreen)->text(), "255");

    // Copy, wherever the focus is.
    dialog.pickedOnStandardPage(kRed);
    QGuiApplication::clipboard()->clear();
    // Ctrl+C copies the new colour as "RGB(r, g, b)" even with focus in an edit.
    QTest::keyClick(red, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "RGB(255, 0, 0)");
    QGuiApplication::clipboard()->clear();
    // Ctrl+Insert on the dialog itself copies the same text.
    QTest::keyClick(&dialog, Qt::Key_Insert, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "RGB(255, 0, 0)");
}

TEST_F(ColourDialogTest, PickersFollowEachOther)
{
    ColourDialog dialog(0);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    CellPicker* hexagon = dialog.standardPage()->hexagon();
    const int cell = hexagon->cellCount() - 1;
    QTest::mouseClick(hexagon, Qt::LeftButton, {}, hexagon->cellCentre(cell));
    EXPECT_EQ(dialog.newColour(), hexagon->cellColour(cell));
    EXPECT_EQ(dialog.swatch()->newColour(), hexagon->cellColour(cell));
    // The swatch's current colour keeps the colour the dialog opened with, 0. Only its new colour
    // follows the picker.
    EXPECT_EQ(dialog.swatch()->currentColour(), 0u);
    const Rgb8 rgb = ColourParts(hexagon->cellColour(cell));
    EXPECT_EQ(dialog.customPage()->edit(CustomColoursPage::kRed)->text(), QString::number(rgb.red));

    CellPicker* grey = dialog.standardPage()->greyScale();
    // Grey cell 0 is white, and the hexagon's selection follows it.
    QTest::mouseClick(grey, Qt::LeftButton, {}, grey->cellCentre(0));
    EXPECT_EQ(dialog.newColour(), 0xFFFFFFu);
    EXPECT_EQ(hexagon->selected(), 0xFFFFFFu);

    // The plane and the bar: hue and saturation, then luminance.
    dialog.pages()->setCurrentIndex(1);
    // Processing events lets the tab switch take effect before the plane and bar are used.
    QCoreApplication::processEvents();
    ColourPlane* plane = dialog.customPage()->plane();
    LuminanceBar* bar = dialog.customPage()->bar();
    dialog.customPage()->edit(CustomColoursPage::kLuminance)->setText(QStringLiteral("127"));
    // Hue 1 is red again (a point of (0, 0) would be the plane's centre for QTest).
    QTest::mouseClick(plane, Qt::LeftButton, {}, plane->pointOf(1, 1));
    EXPECT_EQ(dialog.newColour(), kRed);
    // The bar's y for luminance 0 gives black whatever the hue, and the luminance edit shows 0.
    QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(4, bar->yOf(0)));
    EXPECT_EQ(dialog.newColour(), 0u);
    EXPECT_EQ(dialog.customPage()->edit(CustomColoursPage::kLuminance)->text(), "0");
}

TEST_F(ColourDialogTest, ADoubleClickInTheHoneycombEndsWithOk)
{
    ColourDialog dialog(0);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    CellPicker* hexagon = dialog.standardPage()->hexagon();
    // A double click both selects the cell and accepts the dialog, hiding it.
    QTest::mouseDClick(hexagon, Qt::LeftButton, {}, hexagon->cellCentre(3));
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.newColour(), hexagon->cellColour(3));
}

TEST_F(ColourDialogTest, TheEyedropperPicksFromTheScreen)
{
    // The screen: red left of x 100, blue from there on.
    ColourDialog::SetPixelReader([](const QPoint& at) -> std::optional<std::uint32_t> {
        // The stubbed screen reads red left of x 100 and blue from 100 on.
        return at.x() < 100 ? kRed : 0xFF0000u;
    });
    // Every step runs on the standard page and on the custom page.
    for (int page : {0, 1}) {
        SCOPED_TRACE(page);
        ColourDialog dialog(0x00FF00);
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        dialog.pages()->setCurrentIndex(page);
        auto move = [&dialog](int globalX) {
            // The local position is fixed at (1, 1). Only the global x chooses the colour the
            // reader returns.
            QMouseEvent event(QEvent::MouseMove, QPointF(1, 1), QPointF(globalX, 5), Qt::NoButton, Qt::NoButton, {});
            QApplication::sendEvent(&dialog, &event);
        };
        auto press = [&dialog](Qt::MouseButton button, int globalX) {
            QMouseEvent event(QEvent::MouseButtonPress, QPointF(1, 1), QPointF(globalX, 5), button, button, {});
            QApplication::sendEvent(&dialog, &event);
        };

        // Esc gives the colour from before back.
        QTest::mouseClick(dialog.selectButton(), Qt::LeftButton);
        ASSERT_TRUE(dialog.isPicking());
        // While picking, a move previews the colour under the cursor in both the dialog and the
        // swatch.
        move(10);
        EXPECT_EQ(dialog.newColour(), kRed);
        EXPECT_EQ(dialog.swatch()->newColour(), kRed);
        QTest::keyClick(&dialog, Qt::Key_A); // ignored
        EXPECT_TRUE(dialog.isPicking());
        QTest::keyClick(&dialog, Qt::Key_Escape);
        EXPECT_FALSE(dialog.isPicking());
        EXPECT_TRUE(dialog.isVisible());
        // Esc ends picking with the opening colour 0x00FF00 restored, and the dialog stays open.
        EXPECT_EQ(dialog.newColour(), 0x00FF00u);

        // Enter keeps it.
        dialog.startPicking();
        move(200);
        QTest::keyClick(&dialog, Qt::Key_Return);
        EXPECT_FALSE(dialog.isPicking());
        EXPECT_TRUE(dialog.isVisible());
        // Return ends picking and keeps the last previewed blue.
        EXPECT_EQ(dialog.newColour(), 0xFF0000u);

        // A right press ends; a left press selects in both pages.
        dialog.startPicking();
        press(Qt::RightButton, 10);
        EXPECT_FALSE(dialog.isPicking());
        dialog.startPicking();
        move(200);
        // The left press at x 20 picks red even though the last move was at 200, so the press
        // position decides.
        press(Qt::LeftButton, 20);
        EXPECT_FALSE(dialog.isPicking());
        EXPECT_EQ(dialog.newColour(), kRed);
        EXPECT_EQ(dialog.standardPage()->hexagon()->selected(), kRed);
        // The custom page's edits show the picked red as 255 and blue as 0.
        EXPECT_EQ(dialog.customPage()->edit(CustomColoursPage::kRed)->text(), "255");
        EXPECT_EQ(dialog.customPage()->edit(CustomColoursPage::kBlue)->text(), "0");
    }
}

} // namespace
