// The four VP dialogs as a user meets them: what their edits take, their refusals, what Ok and
// Enter give, and their texts in both UI languages.
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include "common/Multilingual.h"
#include "common/Printers.h"
#include "project/AddressFactory.h"
#include "project/VpMemory.h"
#include "resources/ui/DlgAllocImage.h"
#include "resources/ui/DlgGraphAlloc.h"
#include "resources/ui/DlgManualAllocVP.h"
#include "resources/ui/DlgNewVpArray.h"

namespace {

// Display modes the dialogs are built with: under kLinear the manual dialog shows the VP type
// prefix (0x02 for kN32, 0x08 for kN16) and a "VP:" preview, under kModbus it shows a bare "0x"
// and an "Address:" preview.
constexpr int kLinear = VpMemory::kLinearDisplay;
constexpr int kModbus = VpMemory::kModbusDisplay;

class VpDialogsTest : public ::testing::Test {
protected:
    // Every test starts from the English texts, so the expected strings below are English;
    // TearDown fills the Chinese texts back in, which also covers the language test that switches
    // languages itself.
    void SetUp() override { CMultilingual::FillAll(kLanguageEnglish); }
    void TearDown() override { CMultilingual::FillAll(kLanguageChinese); }

    // Shows the dialog (not modal) with its refusals collected.
    template <typename Dialog>
    void Show(Dialog& dialog)
    {
        // Each refusal text is appended to messages instead of going to a message box, so a test
        // can compare the exact texts and their order while the dialog stays open.
        dialog.SetMessageBox([this](const QString& text) { messages << text; });
        // show() rather than exec(): the dialog is not modal, so the test keeps control and drives
        // it with simulated keys and clicks.
        dialog.show();
        // A fatal failure here only returns from Show, which is why every caller wraps it in
        // ASSERT_NO_FATAL_FAILURE.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    }

    // Replaces the text with key events as a user would, so the edit's character filtering and the
    // dialog's reactions to typing run; an empty text just clears the edit, and an edit that keeps
    // a fixed prefix on Backspace keeps it (the 16-bit first-address edit stays "08").
    static void Retype(QLineEdit* edit, const QString& text)
    {
        edit->setFocus();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClicks(edit, text);
    }

    // Refusal texts in the order the dialogs raised them.
    QStringList messages;
    // The address pool the manual dialog checks against and reserves from; GoogleTest builds a new
    // fixture for each test, so each test starts with a fresh factory.
    CAddressFactory factory;
};

TEST_F(VpDialogsTest, AllocVpTakesHexDigitsShowsThePreviewAndReservesOnEnter)
{
    CDlgManualAllocVP dialog(kLinear, VpMemory::kN32, factory);
    ASSERT_NO_FATAL_FAILURE(Show(dialog));
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Alloc VP"));
    EXPECT_EQ(dialog.PrefixLabel()->text(), QStringLiteral("0x02"));
    EXPECT_EQ(dialog.RangeLabel()->text(), QStringLiteral("(Input Range: 0x0000-0xFFBC)"));
    EXPECT_EQ(dialog.PreviewLabel()->text(), QStringLiteral("VP: "));
    // Other characters are dropped, letters shown in upper case, four digits at most.
    QTest::keyClicks(dialog.Edit(), QStringLiteral("x0g0-a.f9"));
    EXPECT_EQ(dialog.Edit()->text(), QStringLiteral("00A."));
    EXPECT_EQ(dialog.PreviewLabel()->text(), QStringLiteral("VP: 0x02000A"));
    // One Backspace leaves 00A, and f makes 00AF, which the preview shows after the 0x02 prefix.
    QTest::keyClick(dialog.Edit(), Qt::Key_Backspace);
    QTest::keyClicks(dialog.Edit(), QStringLiteral("f"));
    EXPECT_EQ(dialog.PreviewLabel()->text(), QStringLiteral("VP: 0x0200AF"));

    // Misaligned: the message, the dialog stays; out of range: silently refused.
    Retype(dialog.Edit(), QStringLiteral("0006"));
    QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
    Retype(dialog.Edit(), QStringLiteral("FFC0"));
    QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
    EXPECT_EQ(messages, QStringList{QStringLiteral("The VP must be divisible by 4!")});
    EXPECT_TRUE(dialog.isVisible());
    // Neither refusal chose or reserved anything: there is no choice, and the pool still begins at
    // 0x020000.
    EXPECT_FALSE(dialog.Choice());
    EXPECT_EQ(factory.Pool(VpMemory::kN32).first(), 0x020000u);

    // Enter runs Ok: reserved.
    Retype(dialog.Edit(), QStringLiteral("0008"));
    // Return in the edit presses Ok; 0008 is aligned and in range, so the dialog accepts 0x020008
    // (0x02 before 0008) and takes that address out of the factory's pool.
    QTest::keyClick(dialog.Edit(), Qt::Key_Return);
    ASSERT_TRUE(dialog.Choice());
    EXPECT_EQ(dialog.Choice()->address, 0x020008);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_FALSE(factory.Pool(VpMemory::kN32).contains(0x020008u));
}

TEST_F(VpDialogsTest, AllocVpRefusesAnAddressInUse)
{
    // Reserved beforehand so that typing 0004 in this Modbus display collides with it; the dialog
    // reports the clash with the text below and keeps no choice.
    factory.ReserveN64Address(0x030008);
    CDlgManualAllocVP dialog(kModbus, VpMemory::kN64, factory);
    ASSERT_NO_FATAL_FAILURE(Show(dialog));
    EXPECT_EQ(dialog.PrefixLabel()->text(), QStringLiteral("0x"));
    EXPECT_EQ(dialog.Edit()->maxLength(), 4);
    QTest::keyClicks(dialog.Edit(), QStringLiteral("0004"));
    EXPECT_EQ(dialog.PreviewLabel()->text(), QStringLiteral("Address: 0x8004"));
    QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
    EXPECT_EQ(messages, QStringList{QStringLiteral("Address 1:0x8004 already exists. Please re-input !")});
    EXPECT_FALSE(dialog.Choice());
    // Escape rejects the dialog and leaves the choice empty.
    QTest::keyClick(&dialog, Qt::Key_Escape);
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_FALSE(dialog.Choice());
}

// The first number and the size are bound together: in every step below, first number plus size
// stays at most 100, and changing one field lowers the other to keep it so.
TEST_F(VpDialogsTest, TheArrayDialogProposesAndKeepsItsCountsWithinAHundred)
{
    // A new project's 16-bit VPs 0x080000 and 0x080002.
    CDlgNewVpArray dialog(VpMemory::kN16, kLinear, {0x080000, 0x080002});
    ASSERT_NO_FATAL_FAILURE(Show(dialog));
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("New VP Array"));
    EXPECT_EQ(dialog.FirstAddressLabel()->text(), QStringLiteral("First Addr"));
    EXPECT_EQ(dialog.NameEdit()->text(), QStringLiteral("ARRAY"));
    EXPECT_EQ(dialog.FirstNumberEdit()->text(), QStringLiteral("00"));
    EXPECT_EQ(dialog.SizeEdit()->text(), QStringLiteral("10"));
    // The proposed first address 080004 is the next even address after the two given VPs.
    EXPECT_EQ(dialog.FirstAddressEdit()->text(), QStringLiteral("080004"));

    // First number 95 lowers the size to 5; the size spin up raises it and lowers the number.
    Retype(dialog.FirstNumberEdit(), QStringLiteral("95"));
    // 95 + 10 would pass 100, so the size drops to 5.
    EXPECT_EQ(dialog.SizeEdit()->text(), QStringLiteral("5"));
    // Raising the size to 6 pushes the first number down to 94, and typing size 10 gives 90;
    // lowering the number to 89 then leaves the size at 10, since 89 + 10 = 99 stays within 100.
    QTest::mouseClick(dialog.SizeUp(), Qt::LeftButton);
    EXPECT_EQ(dialog.SizeEdit()->text(), QStringLiteral("6"));
    EXPECT_EQ(dialog.FirstNumberEdit()->text(), QStringLiteral("94"));
    Retype(dialog.SizeEdit(), QStringLiteral("10"));
    EXPECT_EQ(dialog.FirstNumberEdit()->text(), QStringLiteral("90"));
    QTest::mouseClick(dialog.FirstNumberDown(), Qt::LeftButton);
    EXPECT_EQ(dialog.FirstNumberEdit()->text(), QStringLiteral("89"));
    // 250 is capped at 100, which leaves room only for first number 00; raising the number to 01
    // then lowers the size to 99.
    Retype(dialog.SizeEdit(), QStringLiteral("250"));
    EXPECT_EQ(dialog.SizeEdit()->text(), QStringLiteral("100"));
    EXPECT_EQ(dialog.FirstNumberEdit()->text(), QStringLiteral("00"));
    QTest::mouseClick(dialog.FirstNumberUp(), Qt::LeftButton);
    EXPECT_EQ(dialog.FirstNumberEdit()->text(), QStringLiteral("01"));
    EXPECT_EQ(dialog.SizeEdit()->text(), QStringLiteral("99"));

    // A cleared 16-bit address keeps "08"; size 3 at 0x080010 is accepted on Enter.
    Retype(dialog.SizeEdit(), QStringLiteral("3"));
    // Select-all and Backspace cannot remove the 16-bit prefix, so the edit keeps 08.
    dialog.FirstAddressEdit()->setFocus();
    dialog.FirstAddressEdit()->selectAll();
    QTest::keyClick(dialog.FirstAddressEdit(), Qt::Key_Backspace);
    EXPECT_EQ(dialog.FirstAddressEdit()->text(), QStringLiteral("08"));
    // 080003 is odd, so Enter gives the divisible-by-2 message and the text stays; two Backspaces
    // leave 0800, and typing 10 makes 080010.
    QTest::keyClicks(dialog.FirstAddressEdit(), QStringLiteral("0003"));
    QTest::keyClick(dialog.FirstAddressEdit(), Qt::Key_Return);
    EXPECT_EQ(messages, QStringList{QStringLiteral("The VP must be divisible by 2!")});
    QTest::keyClick(dialog.FirstAddressEdit(), Qt::Key_Backspace);
    QTest::keyClick(dialog.FirstAddressEdit(), Qt::Key_Backspace);
    QTest::keyClicks(dialog.FirstAddressEdit(), QStringLiteral("10"));
    EXPECT_EQ(dialog.FirstAddressEdit()->text(), QStringLiteral("080010"));
    // Enter accepts 080010 with the counts left from above: first number 01 and size 3.
    QTest::keyClick(dialog.FirstAddressEdit(), Qt::Key_Return);
    ASSERT_TRUE(dialog.Choice());
    EXPECT_EQ(dialog.Choice()->name, QStringLiteral("ARRAY"));
    EXPECT_EQ(dialog.Choice()->firstNumber, 1);
    EXPECT_EQ(dialog.Choice()->size, 3);
    EXPECT_EQ(dialog.Choice()->first, 0x080010);
}

TEST_F(VpDialogsTest, ThePageArrayDialogAsksForAPage)
{
    // A page array asks for a page number instead of an address; with {0} given, the first page
    // proposed is 0001.
    CDlgNewVpArray dialog(VpArray::kPages, kLinear, {0});
    ASSERT_NO_FATAL_FAILURE(Show(dialog));
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("New Page Array"));
    EXPECT_EQ(dialog.FirstAddressLabel()->text(), QStringLiteral("First Page"));
    EXPECT_EQ(dialog.FirstAddressEdit()->text(), QStringLiteral("0001"));
    // An empty first page and 0995 are each refused with their own message, in that order, and
    // neither makes a choice.
    Retype(dialog.FirstAddressEdit(), QString());
    QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
    Retype(dialog.FirstAddressEdit(), QStringLiteral("0995"));
    QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
    EXPECT_EQ(messages, (QStringList{QStringLiteral("Please enter a correct first page!"),
                                     QStringLiteral("Please allocate at other page for continuity!")}));
    EXPECT_FALSE(dialog.Choice());
    QTest::mouseClick(dialog.CancelButton(), Qt::LeftButton);
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
}

TEST_F(VpDialogsTest, TheBitmapDialogShowsTheHeightThenTheWidth)
{
    // A default BitmapSize shows 10 x 10; 800 and 480 are the largest width and height the dialog
    // accepts.
    CDlgAllocImage dialog(BitmapSize{}, 800, 480);
    ASSERT_NO_FATAL_FAILURE(Show(dialog));
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Alloc Bitmap VP"));
    EXPECT_EQ(dialog.WidthEdit()->text(), QStringLiteral("10"));
    EXPECT_EQ(dialog.HeightEdit()->text(), QStringLiteral("10"));
    // The x in 5x is dropped, so the width reads 5.
    Retype(dialog.WidthEdit(), QStringLiteral("5x"));
    Retype(dialog.HeightEdit(), QStringLiteral("5"));
    EXPECT_EQ(dialog.WidthEdit()->text(), QStringLiteral("5"));
    // Both sizes are below 8; the height is checked before the width, so its message comes first.
    QTest::keyClick(dialog.HeightEdit(), Qt::Key_Return);
    EXPECT_EQ(messages, (QStringList{QStringLiteral("Height can not be less then 8"),
                                     QStringLiteral("Width can not be less then 8")}));
    EXPECT_TRUE(dialog.isVisible());
    // An empty edit counts as 0.
    messages.clear();
    // An empty width counts as 0, which is below 8, and 481 exceeds the 480 height, so there are
    // again two messages, height first.
    Retype(dialog.WidthEdit(), QString());
    Retype(dialog.HeightEdit(), QStringLiteral("481"));
    QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
    EXPECT_EQ(messages, (QStringList{QStringLiteral("Height can not exceed the page height"),
                                     QStringLiteral("Width can not be less then 8")}));
    // 800 x 480 is accepted, so both limits include the page size itself.
    Retype(dialog.WidthEdit(), QStringLiteral("800"));
    Retype(dialog.HeightEdit(), QStringLiteral("480"));
    QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.Size().width, 800);
    EXPECT_EQ(dialog.Size().height, 480);
}

TEST_F(VpDialogsTest, TheGraphDialogHasOnlyOk)
{
    // 800 is the largest width the dialog accepts: 801 is refused with a message, and 800 is
    // accepted on Enter.
    CDlgGraphAlloc dialog(20, 800);
    ASSERT_NO_FATAL_FAILURE(Show(dialog));
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Alloc Graph VP"));
    // Ok is the dialog's only push button, so Enter in the width edit reaches it.
    EXPECT_EQ(dialog.findChildren<QPushButton*>().size(), 1);
    Retype(dialog.WidthEdit(), QStringLiteral("801"));
    QTest::keyClick(dialog.WidthEdit(), Qt::Key_Return);
    EXPECT_EQ(messages, QStringList{QStringLiteral("Width can not exceed the page width")});
    Retype(dialog.WidthEdit(), QStringLiteral("800"));
    QTest::keyClick(dialog.WidthEdit(), Qt::Key_Return);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.Width(), 800);
}

// Every label, caption and button of a dialog.
QStringList TextsOf(const QDialog& dialog)
{
    // The title comes first, then the labels and the push buttons in the order findChildren
    // returns them; the exact-list comparisons below rely on that order.
    QStringList texts{dialog.windowTitle()};
    for (const QLabel* label : dialog.findChildren<QLabel*>())
        texts << label->text();
    for (const QPushButton* button : dialog.findChildren<QPushButton*>())
        texts << button->text();
    return texts;
}

TEST_F(VpDialogsTest, TheTextsFollowTheUiLanguage)
{
    // Texts per language, one list per dialog in the order manual, VP array, page array, bitmap,
    // graph; the indexes below follow that order.
    std::map<int, std::vector<QStringList>> texts;
    for (int language : {kLanguageEnglish, kLanguageChinese}) {
        // Each set of dialogs is built after its language is filled in, so its texts are read in
        // that language; the dialogs are never shown.
        CMultilingual::FillAll(language);
        CDlgManualAllocVP manual(kLinear, VpMemory::kN16, factory);
        CDlgNewVpArray vpArray(VpMemory::kN32, kLinear, {});
        CDlgNewVpArray pageArray(VpArray::kPages, kLinear, {});
        CDlgAllocImage bitmap(BitmapSize{}, 800, 480);
        CDlgGraphAlloc graph(20, 800);
        texts[language] = {TextsOf(manual), TextsOf(vpArray), TextsOf(pageArray), TextsOf(bitmap), TextsOf(graph)};
    }
    const std::vector<QStringList>& english = texts[kLanguageEnglish];
    const std::vector<QStringList>& chinese = texts[kLanguageChinese];
    // The prefix, range and preview read the same in both languages; only the title and the
    // buttons change.
    EXPECT_EQ(english[0], (QStringList{QStringLiteral("Alloc VP"), QStringLiteral("0x08"),
                                       QStringLiteral("(Input Range: 0x0000-0xFFFE)"), QStringLiteral("VP: "),
                                       QStringLiteral("Ok"), QStringLiteral("Cancel")}));
    EXPECT_EQ(chinese[0], (QStringList{QString::fromUtf8("分配VP"), QStringLiteral("0x08"),
                                       QStringLiteral("(Input Range: 0x0000-0xFFFE)"), QStringLiteral("VP: "),
                                       QString::fromUtf8("确定"), QString::fromUtf8("取消")}));
    EXPECT_TRUE(english[1].contains(QStringLiteral("Array First No")));
    EXPECT_TRUE(english[1].contains(QStringLiteral("Array[100max]")));
    EXPECT_TRUE(chinese[1].contains(QString::fromUtf8("数组起始编号")));
    EXPECT_TRUE(chinese[1].contains(QString::fromUtf8("起始地址")));
    EXPECT_EQ(chinese[2].first(), QString::fromUtf8("新建页面数组"));
    EXPECT_TRUE(chinese[2].contains(QString::fromUtf8("起始页面")));
    EXPECT_EQ(english[3], (QStringList{QStringLiteral("Alloc Bitmap VP"), QStringLiteral("Width"),
                                       QStringLiteral("Height"), QStringLiteral("Ok"), QStringLiteral("Cancel")}));
    EXPECT_EQ(chinese[3], (QStringList{QString::fromUtf8("分配位图VP"), QString::fromUtf8("宽度"),
                                       QString::fromUtf8("高度"), QString::fromUtf8("确定"), QString::fromUtf8("取消")}));
    EXPECT_EQ(chinese[4], (QStringList{QString::fromUtf8("分配曲线VP"), QString::fromUtf8("宽度"),
                                       QString::fromUtf8("确定")}));
}

} // namespace
