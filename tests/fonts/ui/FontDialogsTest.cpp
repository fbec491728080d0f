// The font dialogs as a user meets them: the library dialog, the import, the choice list and the
// font maker with a real font.
#include "ModalAnswers.h"
#include "fonts/FontFolderFixture.h"

#include "common/Multilingual.h"
#include "common/OutputLog.h"
#include "fonts/FontFaces.h"
#include "fonts/ui/DlgFontChoice.h"
#include "fonts/ui/DlgFontMaker.h"
#include "fonts/ui/DlgImportFont.h"
#include "fonts/ui/DlgSelectFont.h"
#include "fonts/ui/FontDialogSeams.h"
#include "fonts/ui/FontPreview.h"
#include "support/FileSizeLimit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// The face the maker tests pick by name; FontMakerDialogTest skips every one of its tests when
// FontFaces::Match cannot find it, and the generated file's name carries it.
const QString kUming = QStringLiteral("AR PL UMing CN");

// Adds to the font folder fixture a way to answer the dialogs' file chooser, and a reader for one
// column of a list, so the tests can drive imports without a real file window.
class FontDialogsTest : public FontFolderTest {
protected:
    void TearDown() override
    {
        // Resets the chooser seam before the folders go, so a path set by one test is not handed
        // out in the next.
        FontDialogSeams::SetFileChooser({});
        FontFolderTest::TearDown();
    }
    void ChooseFile(const QString& path)
    {
        // The lambda ignores the parent, caption and filter it is given and returns the path,
        // captured by value so it outlives the argument.
        FontDialogSeams::SetFileChooser([path](QWidget*, const QString&, const QString&) { return path; });
    }
    // Every row must hold an item in that column, since item() is used without a check; rows are
    // read top to bottom, so the order is the table's.
    QStringList Column(QTableWidget* list, int column)
    {
        QStringList texts;
        for (int r = 0; r < list->rowCount(); ++r)
            texts << list->item(r, column)->text();
        return texts;
    }
};

// Only names in the font pattern are listed: notes.bin sits in the user folder but is left out,
// while the shipped font appears beside the user's.
TEST_F(FontDialogsTest, LibraryDialogListsImportsAndDeletes)
{
    WriteFile(programFonts, QStringLiteral("16_ASCII_SYS (8x16).bin"), "p");
    WriteFile(userFonts, QStringLiteral("24_GB2312_SONG (24x24).bin"), "u");
    WriteFile(userFonts, QStringLiteral("notes.bin"), "not a font");
    CDlgSelectFont dialog;
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Font_Lib files"));
    EXPECT_EQ(Column(dialog.List(), 0),
              (QStringList{QStringLiteral("16_ASCII_SYS (8x16).bin"), QStringLiteral("24_GB2312_SONG (24x24).bin")}));
    // The second column shows the font name, which is the file name without its .bin suffix.
    EXPECT_EQ(Column(dialog.List(), 1).last(), QStringLiteral("24_GB2312_SONG (24x24)"));
    EXPECT_TRUE(dialog.SelectedFontName().isEmpty());

    // From here on the output lines are collected, so the two expected texts are all the imports
    // report; the successful first import adds no line.
    OutputCapture output;
    WriteFile(root + QStringLiteral("pc/"), QStringLiteral("32_GBK_HEI (32x32).bin"), "new");
    WriteFile(root + QStringLiteral("pc/"), QStringLiteral("plain.bin"), "x");
    ChooseFile(root + QStringLiteral("pc/32_GBK_HEI (32x32).bin"));
    dialog.OnImport();
    EXPECT_EQ(ReadFile(userFonts + QStringLiteral("32_GBK_HEI (32x32).bin")), QByteArray("new"));
    EXPECT_EQ(dialog.List()->rowCount(), 3);
    // The same file chosen again is refused because its copy now exists, and plain.bin is refused
    // because its name is not a font name.
    dialog.OnImport(); // again: the file is there
    ChooseFile(root + QStringLiteral("pc/plain.bin"));
    dialog.OnImport();
    EXPECT_EQ(output.Texts(), (QStringList{ui().strOutCanNotImportBecauseTheFontFileHaveExisted,
                                           ui().strOutCanNotImportThisFilePleaseCheckTheFile}));

    // Delete the shipped and a user font: the user's goes, the shipped one is reported.
    dialog.List()->clearSelection();
    // Rows are found by name rather than by index, and the Rows flag selects whole rows, as the
    // delete works on the selection.
    for (const char* name : {"16_ASCII_SYS (8x16).bin", "24_GB2312_SONG (24x24).bin"}) {
        const int row = int(Column(dialog.List(), 0).indexOf(QString::fromUtf8(name)));
        ASSERT_GE(row, 0) << name;
        dialog.List()->selectionModel()->select(dialog.List()->model()->index(row, 0),
                                                QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
    dialog.OnDelete();
    EXPECT_TRUE(QFileInfo::exists(programFonts + QStringLiteral("16_ASCII_SYS (8x16).bin")));
    EXPECT_FALSE(QFileInfo::exists(userFonts + QStringLiteral("24_GB2312_SONG (24x24).bin")));
    EXPECT_EQ(output.Texts().last(), uiFormat(ui().strCheckShippedFontNotDeleted, "16_ASCII_SYS (8x16).bin"));
    // The open dialog keeps its three rows; a fresh one lists two, the shipped font and the
    // imported 32 GBK font.
    EXPECT_EQ(dialog.List()->rowCount(), 3); // rows stay until the dialog opens again
    EXPECT_EQ(CDlgSelectFont().List()->rowCount(), 2);
}

TEST_F(FontDialogsTest, LibraryDialogEndsWithTheSelectedFontOnEnter)
{
    WriteFile(userFonts, QStringLiteral("24_GB2312_SONG (24x24).bin"), "u");
    CDlgSelectFont dialog;
    dialog.show();
    // Enter accepts the dialog, and SelectedFontName then gives the selected row's name without
    // .bin.
    dialog.List()->selectRow(0);
    QTest::keyClick(&dialog, Qt::Key_Return);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.SelectedFontName(), QStringLiteral("24_GB2312_SONG (24x24)"));

    CDlgSelectFont closing;
    closing.show();
    // The last push button is taken to be Close, which rejects the dialog.
    closing.findChildren<QPushButton*>().last()->click(); // Close
    EXPECT_EQ(closing.result(), QDialog::Rejected);
}

TEST_F(FontDialogsTest, ImportDialogNamesTheFileByTypeSizeAndName)
{
    WriteFile(root + QStringLiteral("pc/"), QStringLiteral("any.bin"), "digits");
    ModalAnswers answers;
    CDlgImportFont dialog;
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Import Font File"));
    EXPECT_FALSE(dialog.TypeList()->isEnabled());
    // Before a file is chosen the type list is disabled; switching to type index 1 refills the
    // size list with four sizes and selects 24x24.
    EXPECT_EQ(dialog.SizeList()->currentText(), QStringLiteral("16x24"));
    dialog.TypeList()->setCurrentIndex(1);
    EXPECT_EQ(dialog.SizeList()->count(), 4);
    EXPECT_EQ(dialog.SizeList()->currentText(), QStringLiteral("24x24"));

    ChooseFile(root + QStringLiteral("pc/any.bin"));
    dialog.OnSelectFile();
    EXPECT_TRUE(dialog.NameEdit()->isEnabled());
    EXPECT_EQ(dialog.FileEdit()->text(), QStringLiteral("any.bin"));
    dialog.TypeList()->setCurrentIndex(3);
    // Type index 3 with 72x120 and the name A gives 120_NUM_A (72x120).bin below: height first,
    // then type, name and size.
    dialog.SizeList()->setCurrentIndex(dialog.SizeList()->findText(QStringLiteral("72x120")));

    // Each answer is queued before OnImport, because the message box it opens is modal;
    // ModalAnswers clicks it from its timer and keeps the text.
    answers.Answer(); // empty name
    dialog.OnImport();
    // A name that carries a size in parentheses is refused as a display name.
    dialog.NameEdit()->setText(QStringLiteral("A (8x16)"));
    answers.Answer(); // refused name
    dialog.OnImport();
    dialog.NameEdit()->setText(QStringLiteral("A"));
    answers.Answer(); // success
    dialog.OnImport();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(ReadFile(userFonts + QStringLiteral("120_NUM_A (72x120).bin")), QByteArray("digits"));
    answers.Answer(); // the second time
    dialog.OnImport();
    EXPECT_EQ(answers.messages,
              (QStringList{ui().strDlgFontNameCanNotBeEmpty, ui().strCheckInvalidFontDisplayName,
                           ui().strDlgImportingFontsSuccess, ui().strDlgImportFailsTheSameFileNameOrFontFileAlreadyExists}));

    // A file over 10 MiB is refused when chosen.
    QFile big(root + QStringLiteral("pc/big.bin"));
    ASSERT_TRUE(big.open(QIODevice::WriteOnly));
    // One byte over 10 MiB, 10485761 bytes, is the smallest size refused.
    ASSERT_TRUE(big.resize(10 * 1024 * 1024 + 1));
    big.close();
    CDlgImportFont second;
    ChooseFile(big.fileName());
    answers.Answer();
    second.OnSelectFile();
    EXPECT_EQ(answers.messages.last(), ui().strDlgFileSizeCanNotBeGreaterThan10MByte);
    EXPECT_FALSE(second.NameEdit()->isEnabled());
}

TEST_F(FontDialogsTest, AFontTheDiskCannotTakeIsNamedInBothImportDialogs)
{
    const QString pc = root + QStringLiteral("pc/");
    WriteFile(pc, QStringLiteral("32_GBK_HEI (32x32).bin"), QByteArray(5000, 'h'));
    WriteFile(pc, QStringLiteral("any.bin"), QByteArray(5000, 'a'));
    const auto notWritten = [](const char* name) { return NotImportedLine(QString::fromUtf8(name), QString()); };
    OutputCapture output;
    ModalAnswers answers;
    // Under this limit both 5000-byte files are expected to fail to write, through the library
    // dialog and through the import dialog.
    FileSizeLimit fullDisk(100);

    CDlgSelectFont library;
    ChooseFile(pc + QStringLiteral("32_GBK_HEI (32x32).bin"));
    library.OnImport();
    ASSERT_EQ(output.Texts().size(), 1);
    // Only the start of the line is compared, since NotImportedLine is built here with an empty
    // reason and the real line goes on past it.
    EXPECT_TRUE(output.Texts()[0].startsWith(notWritten("32_GBK_HEI (32x32).bin")))
        << qPrintable(output.Texts()[0]);
    EXPECT_EQ(library.List()->rowCount(), 0);

    CDlgImportFont import;
    ChooseFile(pc + QStringLiteral("any.bin"));
    import.OnSelectFile();
    import.NameEdit()->setText(QStringLiteral("A"));
    // Queued for the message box that shows the same failure line; the check below expects its
    // text to be exactly the output line.
    answers.Answer();
    import.OnImport();
    ASSERT_EQ(output.Texts().size(), 2);
    const QString line = output.Texts()[1];
    // With the type list untouched and the default 16x24 size, the name A becomes 24_ASCII_A
    // (16x24).bin.
    EXPECT_TRUE(line.startsWith(notWritten("24_ASCII_A (16x24).bin"))) << qPrintable(line);
    EXPECT_EQ(answers.messages, QStringList{line}); // the dialog stands before the output pane
    EXPECT_NE(import.result(), QDialog::Accepted);
    // No partial file is left behind, hidden files included.
    EXPECT_EQ(QDir(userFonts).entryList(QDir::Files | QDir::Hidden), QStringList());
}

TEST_F(FontDialogsTest, ChoiceListsTheFittingFilesAndSelectGivesOne)
{
    WriteFile(userFonts, QStringLiteral("24_GB2312_SONG (24x24).bin"), "a");
    WriteFile(projectFonts, QStringLiteral("24_GB2312_KAI (24x24).bin"), "b");
    WriteFile(projectFonts, QStringLiteral("24_GB2312_SONG (24x24).bin"), "a");
    WriteFile(userFonts, QStringLiteral("16_GB2312_SONG (16x16).bin"), "c");
    // Only GB2312 files of 24x24 are offered: the 16x16 file is left out and SONG, found in both
    // folders, is listed once, so two rows remain with KAI first.
    CDlgFontChoice choice(kFontCategoryGb2312, 24, 24, projectFonts);
    ASSERT_EQ(choice.List()->count(), 2);
    EXPECT_EQ(choice.List()->item(0)->text(), QStringLiteral("24_GB2312_KAI (24x24)"));
    EXPECT_TRUE(choice.windowFlags() & Qt::FramelessWindowHint);
    choice.show();
    // Select with nothing selected still accepts, with an empty font name.
    choice.findChildren<QPushButton*>().first()->click(); // Select without a selection
    EXPECT_TRUE(choice.FontName().isEmpty());
    EXPECT_EQ(choice.result(), QDialog::Accepted);

    CDlgFontChoice second(kFontCategoryGb2312, 24, 24, projectFonts);
    second.show();
    // The window must be exposed before visualItemRect gives the item's real place for the mouse
    // clicks.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&second));
    const QRect item = second.List()->visualItemRect(second.List()->item(1));
    QTest::mouseClick(second.List()->viewport(), Qt::LeftButton, {}, item.center());
    // A click selects the second item and the double-click ends the dialog with its name.
    QTest::mouseDClick(second.List()->viewport(), Qt::LeftButton, {}, item.center());
    EXPECT_EQ(second.FontName(), QStringLiteral("24_GB2312_SONG (24x24)"));
}

class FontMakerDialogTest : public FontDialogsTest {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(FontDialogsTest::SetUp());
        if (!FontFaces::Match(kUming, false, false))
            GTEST_SKIP() << "AR PL UMing CN is not installed (scripts/setup installs it)";
    }
    // Counts pixels equal to opaque white, which is how the preview draws ink.
    static int InkPixels(const QImage& image)
    {
        int ink = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                ink += image.pixel(x, y) == 0xFFFFFFFFu ? 1 : 0;
        return ink;
    }
};

TEST_F(FontMakerDialogTest, SetUpByModeAndTheValueLimits)
{
    CDlgFontMaker gb(FontMakerMode::kGb2312, 24, 24, projectFonts, {});
    EXPECT_EQ(gb.windowTitle(), ui().strDlgBuildFont);
    EXPECT_EQ(gb.CharacterSetList()->count(), 2);
    EXPECT_TRUE(gb.CharacterSetList()->isEnabled());
    EXPECT_FALSE(gb.CountryList()->isEnabled());
    EXPECT_EQ(gb.SizeEdit()->value(), 18);
    // The preview takes the cell size given to the dialog, 24x24, while the face size starts at
    // 18.
    EXPECT_EQ(gb.Preview()->size(), QSize(24, 24));
    gb.RefreshPreview();
    EXPECT_GT(InkPixels(gb.Preview()->Cell()), 20); // "微"

    gb.SizeEdit()->setValue(300);
    // Values past the spin boxes' ranges are clamped: 300 becomes 256 and an x scale of 12 becomes
    // 10.
    EXPECT_EQ(gb.SizeEdit()->value(), 256);
    gb.XScaleEdit()->setValue(12);
    EXPECT_EQ(gb.XScaleEdit()->value(), 10);
    gb.XScaleEdit()->setValue(-10);
    EXPECT_EQ(FontMakerForm::FactorOf(gb.Maker().settings.xScale), 13107);
    // Centering disables the x shift and shows the offset the maker itself computed.
    gb.CenteredBox()->click();
    EXPECT_FALSE(gb.XShiftEdit()->isEnabled());
    EXPECT_EQ(gb.XShiftEdit()->value(), gb.Maker().settings.xOffset);

    CDlgFontMaker gbk(FontMakerMode::kGbk, 16, 16, projectFonts, {});
    EXPECT_FALSE(gbk.CharacterSetList()->isEnabled());
    // GBK mode fixes the character set to kMakerGbk and locks the list.
    EXPECT_EQ(gbk.CharacterSetList()->currentData().toInt(), int(kMakerGbk));

    CDlgFontMaker ascii(FontMakerMode::kAscii, 12, 24, projectFonts, {});
    ascii.CountryList()->setCurrentIndex(ascii.CountryList()->findText(QStringLiteral("France")));
    // The first click turns the code page on, giving 256 characters; the second turns it off, back
    // to 128, yet the output name keeps CP1252.
    ascii.CodePageBox()->click();
    ascii.CodePageList()->setCurrentIndex(ascii.CodePageList()->findData(1252));
    EXPECT_EQ(ascii.Total(), 256);
    EXPECT_EQ(ascii.LowByteList()->count(), 256);
    EXPECT_EQ(ascii.Form().OutputName(QString()), QStringLiteral("24_ASCII_France_CP1252 (12x24)"));
    ascii.CodePageBox()->click();
    EXPECT_EQ(ascii.Total(), 128);
    EXPECT_EQ(ascii.Form().OutputName(QString()), QStringLiteral("24_ASCII_France_CP1252 (12x24)"));
}

TEST_F(FontMakerDialogTest, GenerateWritesBothCopiesAndCancelWritesNone)
{
    int modified = 0;
    ModalAnswers answers;
    {
        // The callback counts how often the dialog reports a change; one successful generation
        // must call it exactly once.
        CDlgFontMaker maker(FontMakerMode::kGb2312, 16, 16, projectFonts, [&modified] { ++modified; });
        maker.FaceList()->setCurrentIndex(maker.FaceList()->findText(kUming));
        maker.show();
        maker.GenerateButton()->click();
        EXPECT_TRUE(maker.IsGenerating());
        EXPECT_FALSE(maker.GenerateButton()->isEnabled());
        EXPECT_TRUE(maker.CancelButton()->isEnabled());
        // While generating, neither the close box nor Escape closes the dialog; only Cancel stops
        // it.
        maker.close(); // the close box does nothing
        QTest::keyClick(&maker, Qt::Key_Escape);
        EXPECT_TRUE(maker.isVisible());
        maker.CancelButton()->click();
        EXPECT_FALSE(maker.IsGenerating());
        EXPECT_TRUE(maker.GenerateButton()->isEnabled());
        EXPECT_TRUE(maker.OutputFontName().isEmpty());
        EXPECT_TRUE(QDir(userFonts).entryList(QDir::Files | QDir::Hidden).isEmpty());
        // After Cancel nothing is written: no user file, and the project folder is absent or
        // empty.
        EXPECT_FALSE(QDir(projectFonts).exists() && !QDir(projectFonts).isEmpty());

        maker.GenerateButton()->click();
        // Queued for the box that reports the result; the loop then drives the progress ticks by
        // hand, and the bar never moves back.
        answers.Answer();
        int last = 0;
        while (maker.IsGenerating()) {
            maker.OnProgressTick();
            EXPECT_GE(maker.Progress()->value(), last);
            last = maker.Progress()->value();
            QTest::qWait(5);
        }
        EXPECT_EQ(maker.result(), QDialog::Accepted);
        EXPECT_EQ(maker.OutputFontName(), QStringLiteral("16_GB2312_AR PL UMing CN (16x16)"));
    }
    EXPECT_EQ(answers.messages, QStringList{ui().strDlgBuildFontSucceed});
    EXPECT_EQ(modified, 1);
    const QString file = QStringLiteral("16_GB2312_AR PL UMing CN (16x16).bin");
    // Each 16x16 glyph takes 32 bytes, sixteen rows of two bytes, so 8178 glyphs make 261696
    // bytes.
    EXPECT_EQ(QFileInfo(userFonts + file).size(), 8178 * 32);
    EXPECT_EQ(ReadFile(projectFonts + file), ReadFile(userFonts + file));
}

TEST_F(FontMakerDialogTest, FailingProjectCopyKeepsTheOldFileAndTheDialog)
{
    ModalAnswers answers;
    // A folder of the file's name, which no copy can replace, stands where the project's copy goes.
    const QString file = QStringLiteral("16_ASCII_USA_CP437 (8x16).bin");
    // WriteFile with a path ending in a slash makes a folder of the font file's name, holding a
    // file named inner.
    WriteFile(projectFonts + file + QStringLiteral("/"), QStringLiteral("inner"), "old");
    CDlgFontMaker blocked(FontMakerMode::kAscii, 8, 16, projectFonts, {});
    blocked.show();
    blocked.GenerateButton()->click();
    answers.Answer();
    while (blocked.IsGenerating()) {
        blocked.OnProgressTick();
        QTest::qWait(5);
    }
    EXPECT_EQ(answers.messages, QStringList{ui().strDlgBuildFontFailed});
    EXPECT_TRUE(blocked.isVisible());
    EXPECT_TRUE(blocked.OutputFontName().isEmpty());
    // The failed copy leaves the folder and its file untouched, and the dialog stays open with no
    // output name.
    EXPECT_EQ(ReadFile(projectFonts + file + QStringLiteral("/inner")), QByteArray("old"));

    // Without a project folder generation also ends with the failure message, the second one
    // answered.
    CDlgFontMaker noProject(FontMakerMode::kAscii, 8, 16, QString(), {});
    noProject.show();
    noProject.GenerateButton()->click();
    answers.Answer();
    while (noProject.IsGenerating()) {
        noProject.OnProgressTick();
        QTest::qWait(5);
    }
    EXPECT_EQ(answers.messages.size(), 2);
    EXPECT_EQ(answers.messages.last(), ui().strDlgBuildFontFailed);
}

} // namespace
