// Font Setting and the tree's Select Font on the real editor, on a project made by New Project.
#include "RealEditorFixture.h"
#include "fonts/ui/ModalAnswers.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QFile>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include "common/Multilingual.h"
#include "common/OutputLog.h"
#include "editor/ElementKind.h"
#include "editor/PageElement.h"
#include "editor/PageFile.h"
#include "editor/WorkArea.h"
#include "fonts/FontFiles.h"
#include "fonts/FontLibrary.h"
#include "fonts/ui/DlgFont.h"
#include "fonts/ui/DlgFontChoice.h"
#include "fonts/ui/DlgFontMaker.h"
#include "fonts/ui/DlgImportFont.h"
#include "fonts/ui/DlgSelectFont.h"
#include "fonts/ui/FontDialogSeams.h"
#include "fonts/ui/FontPreview.h"
#include "fonts/FontFaces.h"
#include "project/PagesTable.h"
#include "resources/NodeKind.h"
#include "resources/ResourceTree.h"
#include "resources/TreeCommands.h"
#include "resources/TreeNode.h"
#include "resources/ui/FileView.h"
#include "resources/ui/ResourceTreeModel.h"
#include "resources/ui/ViewTree.h"
#include "app/ui/FrameWiring.h"

namespace {

const QString kSong = QStringLiteral("24_GB2312_TESTSONG (24x24)");
const QString kHei = QStringLiteral("24_GB2312_TESTHEI (24x24)");

class FontSettingFrameTest : public RealEditorTest {
protected:
    void SetUp() override
    {
        // The base fixture must finish first, because the menu presenter installed below replaces
        // the real menu for every CDlgFont row menu that this fixture's tests open.
        ASSERT_NO_FATAL_FAILURE(RealEditorTest::SetUp());
        // The presenter runs instead of a real popup menu. It clears offered and skips separators.
        // It records each action's text, and returns the action whose data() holds the int in
        // chosen, or null when none matches. Pick with command 0 is therefore used only to read
        // which commands a row offers.
        FontDialogSeams::SetMenuPresenter([this](QMenu& menu, const QPoint&) -> QAction* {
            offered.clear();
            QAction* pick = nullptr;
            for (QAction* action : menu.actions()) {
                if (action->isSeparator())
                    continue;
                offered << action->text();
                // If more than one action carried the same data, the last one scanned would win.
                if (action->data().toInt() == chosen)
                    pick = action;
            }
            return pick;
        });
    }
    void TearDown() override
    {
        // The lambda captures this, so it must be removed before the fixture is destroyed.
        // Otherwise a later test's menu could call into a dead fixture.
        FontDialogSeams::SetMenuPresenter({});
        RealEditorTest::TearDown();
    }

    // Creates the user font folder if needed and writes a zero-filled file of 72 * 8178 bytes
    // named after the font. ASSERT_TRUE only returns from this helper, so callers wrap it in
    // ASSERT_NO_FATAL_FAILURE.
    static void WriteFont(const QString& name)
    {
        QDir().mkpath(FontFolders::UserFontFolder());
        QFile file(FontFolders::UserFontFolder() + name + QStringLiteral(".bin"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(72 * 8178, '\0'));
    }

    static int RowOf(QTableWidget* list, int id)
    {
        // Scans from the last row up, matching column 0's text against the id. It returns -1 when
        // no row has that id.
        for (int r = list->rowCount() - 1; r >= 0; --r)
            if (list->item(r, 0)->text() == QString::number(id))
                return r;
        return -1;
    }
    // Column 4 is the face-name column; the slot-21 test clears the same column to empty slot 36's
    // row.
    static QString FaceOf(QTableWidget* list, int id) { return list->item(RowOf(list, id), 4)->text(); }

    // Selects the slot's row and picks the command from its menu.
    void Pick(CDlgFont& dialog, int id, int command)
    {
        // The row must be selected before ShowRowMenu, since the offered commands depend on the
        // slot: slots 1, 2 and 21 get different menus in the first test.
        dialog.List()->selectRow(RowOf(dialog.List(), id));
        chosen = command;
        dialog.ShowRowMenu(QPoint(0, 0));
        // Reset so that any later menu opened without Pick only records its texts and picks
        // nothing.
        chosen = 0;
    }

    // Chooses the font in the next choice list.
    void ChooseInList(const QString& font)
    {
        // Queues a handler for the next CDlgFontChoice. If the font is missing or listed twice, it
        // fails with the whole list joined by '|' and rejects the dialog. Otherwise it selects the
        // item and clicks the first push button, whose text the language test checks as Select.
        answers.On<CDlgFontChoice>([font](CDlgFontChoice& choice) {
            const auto items = choice.List()->findItems(font, Qt::MatchExactly);
            if (items.size() != 1) {
                QStringList listed;
                for (int i = 0; i < choice.List()->count(); ++i)
                    listed << choice.List()->item(i)->text();
                ADD_FAILURE() << font.toStdString() << " is not listed once in: " << listed.join(u'|').toStdString();
                choice.reject();
                return;
            }
            choice.List()->setCurrentItem(items.first());
            choice.findChildren<QPushButton*>().first()->click();
        });
    }

    // A closed page file whose static string uses the font.
    void StorePageUsing(int number, const QString& font)
    {
        // Builds the page only in memory: reset to the current format, named by PageKey, one
        // static string inserted at {10, 10, 60, 60}. The page is then stored without ever being
        // opened in a window, so the font commands meet it only as a file.
        CWorkArea page;
        page.Reset(CProjectManager::kCurrentFormatVersion);
        page.pageName = CPagesTable::PageKey(quint32(number));
        ASSERT_EQ(page.elements.InsertNewElement(ElementKind::kStaticString, &page, {10, 10, 60, 60}, app.project), 1);
        page.elements.Elements().back()->fontName = font;
        PageFile::Store(PagePath(number), page, app.project.Context());
    }
    QString PagePath(int number) { return app.project.GetPagesPath() + CPagesTable::PageKey(quint32(number)); }
    // Loads the stored page back and returns the last element's font, which is the single static
    // string written by StorePageUsing.
    QString FontOnPage(int number)
    {
        CWorkArea page;
        PageFile::Load(PagePath(number), page, app.project.Context());
        return page.elements.Elements().back()->fontName;
    }

    void RunFontSetting(std::function<void(CDlgFont&)> steps)
    {
        // The handler must be queued before the trigger, because Font Setting opens CDlgFont
        // modally and the trigger returns only after the dialog closes. The steps run inside the
        // open dialog, then accept closes it.
        answers.On<CDlgFont>([steps](CDlgFont& dialog) {
            steps(dialog);
            dialog.accept();
        });
        frame->Action(Command::kFontSetting)->trigger();
        EXPECT_TRUE(answers.Done());
    }

    ModalAnswers answers;
    // The command id the presenter picks from the next menu; 0 means read the menu only.
    int chosen = 0;
    // Texts of the last menu shown, separators excluded.
    QStringList offered;
};

TEST_F(FontSettingFrameTest, OpensWithEverySlotAndMenusFollowTheSlots)
{
    // Font Setting stays disabled until a project exists.
    EXPECT_FALSE(frame->Action(Command::kFontSetting)->isEnabled());
    ASSERT_NO_FATAL_FAILURE(NewProject());
    ASSERT_TRUE(frame->Action(Command::kFontSetting)->isEnabled());
    // fontFlag picks the slot count: 58 rows with 0, 71 with 1 (checked after the flag is set to
    // 1).
    app.project.iniFlags.fontFlag = 0;
    RunFontSetting([this](CDlgFont& dialog) {
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Font Setting"));
        EXPECT_EQ(dialog.List()->rowCount(), 58);
        EXPECT_EQ(dialog.List()->horizontalHeaderItem(5)->text(), QStringLiteral("Half Font ID"));
        EXPECT_TRUE(dialog.ImportButton()->isVisible());
        // The presenter clears offered itself, but only when a menu appears. Clearing here makes
        // the empty check after slot 1 mean that no menu was shown.
        offered.clear();
        Pick(dialog, 1, 0);
        EXPECT_TRUE(offered.isEmpty());
        Pick(dialog, 2, 0);
        EXPECT_EQ(offered, (QStringList{QStringLiteral("Select"), QStringLiteral("Remove")}));
        Pick(dialog, 21, 0);
        EXPECT_EQ(offered, (QStringList{QStringLiteral("Select"), QStringLiteral("Build"), QStringLiteral("Remove")}));
    });
    app.project.iniFlags.fontFlag = 1;
    RunFontSetting([](CDlgFont& dialog) { EXPECT_EQ(dialog.List()->rowCount(), 71); });
}

TEST_F(FontSettingFrameTest, SelectCarriesTheFontIntoPagesAndAsksForTheAsciiPartner)
{
    ASSERT_NO_FATAL_FAILURE(NewProject());
    CFontLibrary& fonts = app.fontLibrary;
    const FontLibraryInfo* slot0 = fonts.FindSlot(0);
    // The 24x24 font names written below match slot 0's cell height of 24.
    ASSERT_EQ(slot0->cellHeight, 24);
    ASSERT_NO_FATAL_FAILURE(WriteFont(kSong));
    ASSERT_NO_FATAL_FAILURE(WriteFont(kHei));

    // Slot 0 takes SONG: slot 1's row shows the derived 48x48 name; no partner question when
    // the ASCII partner has a font, or No answered otherwise.
    const bool partnerEmpty = fonts.FindSlot(fonts.FindSlot(0)->partnerId)->fontName.isEmpty();
    RunFontSetting([&](CDlgFont& dialog) {
        // The choice handler and the partner answer are queued before Pick, since the Select
        // command opens them synchronously inside ShowRowMenu.
        ChooseInList(kSong);
        if (partnerEmpty)
            answers.Answer(QMessageBox::No);
        Pick(dialog, 0, CDlgFont::kSelectCommand);
        EXPECT_EQ(FaceOf(dialog.List(), 0), kSong);
        EXPECT_EQ(FaceOf(dialog.List(), 1), fonts.FindSlot(1)->fontName);
        EXPECT_FALSE(FaceOf(dialog.List(), 1).isEmpty());
    });
    EXPECT_EQ(fonts.FindSlot(0)->fontName, kSong);
    // Choosing a font marks the project modified.
    EXPECT_EQ(app.project.modified, 1);

    // A closed page uses SONG: Remove refuses, Select of HEI carries HEI into the page file.
    ASSERT_NO_FATAL_FAILURE(StorePageUsing(6, kSong));
    RunFontSetting([&](CDlgFont& dialog) {
        // An answer with no button acknowledges the refusal message. answers.messages records its
        // text as the font name, a newline and "Font in use!".
        answers.Answer();
        Pick(dialog, 0, CDlgFont::kRemoveCommand);
        EXPECT_EQ(answers.messages.last(), kSong + QStringLiteral("\n") + QStringLiteral("Font in use!"));
        EXPECT_EQ(FaceOf(dialog.List(), 0), kSong);

        ChooseInList(kHei);
        if (partnerEmpty)
            answers.Answer(QMessageBox::No);
        Pick(dialog, 0, CDlgFont::kSelectCommand);
    });
    // The closed page file itself was rewritten from SONG to HEI.
    EXPECT_EQ(FontOnPage(6), kHei);
    EXPECT_EQ(fonts.FindSlot(0)->fontName, kHei);

    // Remove once no page uses it: both rows empty.
    ASSERT_NO_FATAL_FAILURE(StorePageUsing(6, QStringLiteral("other")));
    RunFontSetting([&](CDlgFont& dialog) {
        Pick(dialog, 0, CDlgFont::kRemoveCommand);
        EXPECT_TRUE(FaceOf(dialog.List(), 0).isEmpty());
        EXPECT_TRUE(FaceOf(dialog.List(), 1).isEmpty());
    });
    EXPECT_TRUE(fonts.FindSlot(0)->fontName.isEmpty());
}

TEST_F(FontSettingFrameTest, Slot21AsksForTheSixteenByThirtyTwoAsciiFontOfSlot36)
{
    ASSERT_NO_FATAL_FAILURE(NewProject());
    CFontLibrary& fonts = app.fontLibrary;
    const FontLibraryInfo* slot21 = fonts.FindSlot(21);
    // The name follows slot 21's own size: with cell height h and width w it reads h_GB2312_KAI
    // (wxh).
    const QString chinese = QStringLiteral("%1_GB2312_KAI (%2x%1)").arg(slot21->cellHeight).arg(slot21->cellWidth);
    const QString ascii = QStringLiteral("32_ASCII_KAI (16x32)");
    ASSERT_NO_FATAL_FAILURE(WriteFont(chinese));
    ASSERT_NO_FATAL_FAILURE(WriteFont(ascii));
    // A 12x24 ASCII font is written as a decoy that the partner list must leave out.
    ASSERT_NO_FATAL_FAILURE(WriteFont(QStringLiteral("24_ASCII_KAI (12x24)")));
    // Slot 36 is emptied both in the library and in its dialog row (cleared below), so choosing
    // for slot 21 finds no ASCII partner and asks for one.
    fonts.FindSlot(36)->fontName.clear();
    fonts.FindSlot(36)->fileName.clear();
    RunFontSetting([&](CDlgFont& dialog) {
        dialog.List()->item(RowOf(dialog.List(), 36), 4)->setText(QString());
        ChooseInList(chinese);
        // Yes to the partner question opens the second choice list queued next. The prompt text is
        // checked afterwards as the only message.
        answers.Answer(QMessageBox::Yes);
        answers.On<CDlgFontChoice>([&, ascii](CDlgFontChoice& choice) {
            // Only 16x32 ASCII fonts are offered.
            EXPECT_TRUE(choice.List()->findItems(QStringLiteral("(12x24)"), Qt::MatchContains).isEmpty());
            const auto found = choice.List()->findItems(ascii, Qt::MatchExactly);
            ASSERT_EQ(found.size(), 1);
            choice.List()->setCurrentItem(found.first());
            choice.findChildren<QPushButton*>().first()->click();
        });
        Pick(dialog, 21, CDlgFont::kSelectCommand);
        EXPECT_EQ(FaceOf(dialog.List(), 36), QStringLiteral("32_ASCII_KAI (16x32)"));
    });
    EXPECT_EQ(answers.messages, QStringList{QStringLiteral("Please select an ASCII font.")});
    EXPECT_EQ(fonts.FindSlot(36)->fontName, ascii);
}

TEST_F(FontSettingFrameTest, BuildMakesTheFontOfTheSlot)
{
    ASSERT_NO_FATAL_FAILURE(NewProject());
    if (!FontFaces::Match(QStringLiteral("AR PL UMing CN"), false, false))
        GTEST_SKIP() << "AR PL UMing CN is not installed (scripts/setup installs it)";
    const bool partnerEmpty = app.fontLibrary.FindSlot(app.fontLibrary.FindSlot(0)->partnerId)->fontName.isEmpty();
    RunFontSetting([&](CDlgFont& dialog) {
        // Queued before Pick: Build opens CDlgFontMaker for slot 0, offering two character sets
        // and a 24x24 preview.
        answers.On<CDlgFontMaker>([&](CDlgFontMaker& maker) {
            EXPECT_EQ(maker.windowTitle(), QStringLiteral("Build Font"));
            EXPECT_EQ(maker.CharacterSetList()->count(), 2);
            EXPECT_EQ(maker.Preview()->size(), QSize(24, 24));
            maker.FaceList()->setCurrentIndex(maker.FaceList()->findText(QStringLiteral("AR PL UMing CN")));
            maker.GenerateButton()->click();
            // While generating, the face list is disabled, and a close request leaves the maker
            // visible.
            EXPECT_FALSE(maker.FaceList()->isEnabled());
            maker.close();
            EXPECT_TRUE(maker.isVisible());
            // Drives generation by calling the progress tick by hand, with 5 ms waits, until it
            // reports it is done.
            while (maker.IsGenerating()) {
                maker.OnProgressTick();
                QTest::qWait(5);
            }
        });
        // The success message comes before the partner question, so its acknowledgement is queued
        // first; messages.first is checked after.
        answers.Answer(); // "Build font succeed!"
        if (partnerEmpty)
            answers.Answer(QMessageBox::No);
        Pick(dialog, 0, CDlgFont::kBuildCommand);
    });
    const QString name = QStringLiteral("24_GB2312_AR PL UMing CN (24x24)");
    EXPECT_EQ(answers.messages.first(), QStringLiteral("Build font succeed!"));
    EXPECT_EQ(app.fontLibrary.FindSlot(0)->fontName, name);
    // The built font lands in both the user font folder and the project's font folder.
    EXPECT_TRUE(QFile::exists(FontFolders::UserFontFolder() + name + QStringLiteral(".bin")));
    EXPECT_TRUE(QFile::exists(app.fontLibrary.ProjectFontFolder() + name + QStringLiteral(".bin")));
}

TEST_F(FontSettingFrameTest, ImportButtonOpensTheImportDialog)
{
    ASSERT_NO_FATAL_FAILURE(NewProject());
    RunFontSetting([&](CDlgFont& dialog) {
        answers.On<CDlgImportFont>([](CDlgImportFont& import) {
            EXPECT_EQ(import.windowTitle(), QStringLiteral("Import Font File"));
            import.reject();
        });
        dialog.ImportButton()->click();
    });
}

TEST_F(FontSettingFrameTest, TextsFollowTheLanguage)
{
    ASSERT_NO_FATAL_FAILURE(NewProject());
    // The language is switched before the dialog opens. The maker and choice dialogs below are
    // built directly, only to read their texts.
    frame->Action(Command::kLanguageChinese)->trigger();
    RunFontSetting([&](CDlgFont& dialog) {
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("字体设置"));
        EXPECT_EQ(dialog.List()->horizontalHeaderItem(0)->text(), QStringLiteral("字体ID"));
        Pick(dialog, 2, 0);
        EXPECT_EQ(offered, (QStringList{QStringLiteral("选择"), QStringLiteral("移除")}));
        CDlgFontMaker maker(FontMakerMode::kGb2312, 24, 24, QString(), {});
        EXPECT_EQ(maker.windowTitle(), QStringLiteral("生成字体"));
        EXPECT_EQ(maker.GenerateButton()->text(), QStringLiteral("生成"));
        CDlgFontChoice choice(kFontCategoryGb2312, 24, 24, QString());
        EXPECT_EQ(choice.findChildren<QPushButton*>().first()->text(), QStringLiteral("选择"));
    });
}

// The resource tree's Select Font on an old project's font root runs the font library dialog.
TEST_F(FontSettingFrameTest, TreeSelectFontTakesTheLibraryDialogsFont)
{
    ASSERT_NO_FATAL_FAILURE(NewProject());
    ASSERT_NO_FATAL_FAILURE(WriteFont(kSong));
    CFileView* pane = &app.Wiring()->ResourceView();
    CResourceTree& tree = pane->Tree();
    // Adds a font root holding one item labelled "old" under the tree's first root, so Select Font
    // has a target.
    CTreeNode* fontRoot = tree.Append(tree.FirstRoot(), QStringLiteral("Font"), NodeKind::kFontRoot, 25);
    CTreeNode* item = tree.Append(fontRoot, QStringLiteral("old"), NodeKind::kFontItem, 26);
    int treeChoice = 0;
    QStringList treeOffered;
    // The tree's presenter returns a command id rather than an action. It also records every
    // action text, separators included.
    pane->SetMenuPresenter([&](QMenu& menu, const QPoint&) {
        for (const QAction* action : menu.actions())
            treeOffered << action->text();
        return treeChoice;
    });
    // Scrolls the font root into view and sends a mouse context-menu event at its center through
    // the tree's viewport, as a right click would.
    auto rightClick = [&] {
        treeChoice = TreeCommand::kSelectFont;
        const QModelIndex index = pane->Model()->IndexOf(fontRoot);
        pane->TreeView()->scrollTo(index);
        const QPoint at = pane->TreeView()->visualRect(index).center();
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, pane->TreeView()->viewport()->mapToGlobal(at));
        QApplication::sendEvent(pane->TreeView()->viewport(), &event);
    };

    // Collects what the output log receives, so the empty check and the "Setting font:" line can
    // be compared.
    OutputCapture output;
    answers.On<CDlgSelectFont>([](CDlgSelectFont& dialog) {
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Font_Lib files"));
        // Closing with the last button changes nothing: the item keeps "old" and nothing is
        // logged.
        dialog.findChildren<QPushButton*>().last()->click(); // Close
    });
    rightClick();
    EXPECT_TRUE(treeOffered.contains(QStringLiteral("Select Font")));
    EXPECT_EQ(item->Label(), QStringLiteral("old"));
    EXPECT_TRUE(output.Texts().isEmpty());

    answers.On<CDlgSelectFont>([](CDlgSelectFont& dialog) {
        // The library dialog lists file names, so the entry is the font name plus ".bin". Return
        // accepts the selected row.
        const auto found = dialog.List()->findItems(kSong + QStringLiteral(".bin"), Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1);
        dialog.List()->selectRow(found.first()->row());
        QTest::keyClick(&dialog, Qt::Key_Return);
    });
    rightClick();
    EXPECT_TRUE(answers.Done());
    // Accepting renames the tree item, sets the project's fontSelection and logs one "Setting
    // font:" line.
    EXPECT_EQ(item->Label(), kSong);
    EXPECT_EQ(app.project.fontSelection, kSong);
    EXPECT_EQ(output.Texts(), QStringList{QStringLiteral("Setting font:") + kSong});
}

} // namespace
