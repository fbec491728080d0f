// The "USB Access Lock" dialog as a user types into it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "app/ui/DlgSetPwd.h"
#include "common/Multilingual.h"
#include "TypeText.h"

namespace {

// Fixture that puts the English text tables in place for each test, so the dialog title and
// refusal messages can be compared with English literals.
class DlgSetPwdTest : public ::testing::Test {
protected:
    // FillAll runs before Open builds any dialog, so every dialog in the test is built while the
    // English table is in place.
    void SetUp() override { CMultilingual::FillAll(kLanguageEnglish); }
    // FillAll is static, so the language chosen here outlasts the test; TearDown sets Chinese
    // again before the next test runs.
    void TearDown() override { CMultilingual::FillAll(kLanguageChinese); }

    // Shows the dialog, its message boxes going into messages.
    std::unique_ptr<CDlgSetPwd> Open(const QString& password)
    {
        auto dialog = std::make_unique<CDlgSetPwd>(password);
        // Each message box text is appended to messages and nothing modal is shown, so the test
        // can check refusals without a box blocking it.
        dialog->SetMessageBox([this](const QString& text) { messages << text; });
        dialog->show();
        dialog->activateWindow();
        // QTest key clicks only reach the edits once the window is active. EXPECT rather than
        // ASSERT lets the function still return the dialog.
        EXPECT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
        return dialog;
    }

    // Holds the messages of every dialog opened in one test, in order; Cancel and Esc use two
    // dialogs and share it.
    QStringList messages;
};

TEST_F(DlgSetPwdTest, OpensWithThePasswordMaskedTwiceAndOkGivesItBack)
{
    // "secret" has six characters, so each masked edit displays six asterisks.
    auto dialog = Open(QStringLiteral("secret"));
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("USB Access Lock"));
    for (QLineEdit* edit : {dialog->PasswordEdit(), dialog->ConfirmEdit()}) {
        EXPECT_EQ(edit->text(), QStringLiteral("secret"));
        EXPECT_EQ(edit->echoMode(), QLineEdit::Password);
        EXPECT_TRUE(edit->isEnabled());
        EXPECT_EQ(edit->displayText(), QStringLiteral("******"));
    }
    // Both edits already hold the same text, so Ok accepts at once and shows no message.
    QTest::mouseClick(dialog->OkButton(), Qt::LeftButton);
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(dialog->Password(), QStringLiteral("secret"));
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(DlgSetPwdTest, ADifferingConfirmationIsRefusedAsItIsTyped)
{
    auto dialog = Open(QString());
    // With an empty password the confirmation stays disabled until the first character is typed.
    EXPECT_FALSE(dialog->ConfirmEdit()->isEnabled());
    QTest::keyClicks(dialog->PasswordEdit(), QStringLiteral("a"));
    EXPECT_TRUE(dialog->ConfirmEdit()->isEnabled());
    // The password is now "abcd".
    QTest::keyClicks(dialog->PasswordEdit(), QStringLiteral("bcd"));

    // "abc" is still a prefix of "abcd", so typing it is not refused.
    QTest::keyClicks(dialog->ConfirmEdit(), QStringLiteral("abc"));
    EXPECT_TRUE(messages.isEmpty());
    // "abce" first differs at the fourth character. One message is shown, and the confirmation is
    // emptied and focused so it can be typed again.
    QTest::keyClicks(dialog->ConfirmEdit(), QStringLiteral("e"));
    EXPECT_EQ(messages, QStringList{"Error: Please input again"});
    EXPECT_TRUE(dialog->ConfirmEdit()->text().isEmpty());
    EXPECT_TRUE(dialog->ConfirmEdit()->hasFocus());

    // A confirmation of the first two characters: Ok does nothing.
    QTest::keyClicks(dialog->ConfirmEdit(), QStringLiteral("ab"));
    // "ab" is a prefix but not the whole password, so Ok neither closes the dialog nor adds a
    // message.
    QTest::mouseClick(dialog->OkButton(), Qt::LeftButton);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(messages.size(), 1);

    // The confirmation becomes "abcd" and Return acts as Ok.
    QTest::keyClicks(dialog->ConfirmEdit(), QStringLiteral("cd"));
    QTest::keyClick(dialog->ConfirmEdit(), Qt::Key_Return);
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(dialog->Password(), QStringLiteral("abcd"));
}

TEST_F(DlgSetPwdTest, EmptyingThePasswordClearsTheConfirmationSoOkCannotRemoveIt)
{
    auto dialog = Open(QStringLiteral("ab"));
    dialog->PasswordEdit()->setFocus();
    // End puts the cursor after "ab" so that each Backspace removes a character.
    QTest::keyClick(dialog->PasswordEdit(), Qt::Key_End);
    QTest::keyClick(dialog->PasswordEdit(), Qt::Key_Backspace);
    // The password is now "a"; the confirmation is only cleared once the password is empty.
    EXPECT_EQ(dialog->ConfirmEdit()->text(), QStringLiteral("ab")); // not empty yet
    QTest::keyClick(dialog->PasswordEdit(), Qt::Key_Backspace);
    EXPECT_TRUE(dialog->ConfirmEdit()->text().isEmpty());
    EXPECT_FALSE(dialog->ConfirmEdit()->isEnabled());
    // Both edits are empty, so Ok keeps the dialog open and Password() still returns the initial
    // "ab".
    QTest::mouseClick(dialog->OkButton(), Qt::LeftButton);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->Password(), QStringLiteral("ab"));
}

TEST_F(DlgSetPwdTest, APasswordOutsideCodePage936IsRefusedAndTheDialogStays)
{
    auto dialog = Open(QString());
    // U+0E01 is a Thai letter that code page 936 cannot encode.
    const QString thai = QStringLiteral("pass") + QChar(0x0E01);
    TypeText(dialog->PasswordEdit(), thai);
    TypeText(dialog->ConfirmEdit(), thai);
    // Typing matching text in both edits raises nothing; the code page is only checked when Ok is
    // clicked.
    EXPECT_TRUE(messages.isEmpty());
    QTest::mouseClick(dialog->OkButton(), Qt::LeftButton);
    EXPECT_EQ(messages, QStringList{"The password can only use characters of code page 936 (GBK)!"});
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_NE(dialog->result(), QDialog::Accepted);

    // Characters of the code page pass.
    const QString chinese = QString::fromUtf16(u"密码1");
    // Both edits are cleared first, because typed text would otherwise be appended to the Thai
    // text.
    dialog->PasswordEdit()->clear();
    dialog->ConfirmEdit()->clear();
    TypeText(dialog->PasswordEdit(), chinese);
    TypeText(dialog->ConfirmEdit(), chinese);
    QTest::mouseClick(dialog->OkButton(), Qt::LeftButton);
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(dialog->Password(), chinese);
}

TEST_F(DlgSetPwdTest, DisplayPasswordShowsBothInClearAndKeepsTheFocus)
{
    auto dialog = Open(QStringLiteral("abcd"));
    // One click switches both edits to clear text, not only the password edit.
    QTest::mouseClick(dialog->DisplayCheck(), Qt::LeftButton);
    EXPECT_EQ(dialog->PasswordEdit()->displayText(), QStringLiteral("abcd"));
    EXPECT_EQ(dialog->ConfirmEdit()->displayText(), QStringLiteral("abcd"));
    // Focus stays on the check box and does not move to an edit.
    EXPECT_TRUE(dialog->DisplayCheck()->hasFocus());
    QTest::mouseClick(dialog->DisplayCheck(), Qt::LeftButton);
    EXPECT_EQ(dialog->PasswordEdit()->echoMode(), QLineEdit::Password);
    EXPECT_EQ(dialog->ConfirmEdit()->echoMode(), QLineEdit::Password);
}

TEST_F(DlgSetPwdTest, CancelAndEscChangeNothing)
{
    auto dialog = Open(QStringLiteral("abcd"));
    // The typed "x" is discarded on Cancel; Password() keeps the initial text.
    QTest::keyClicks(dialog->PasswordEdit(), QStringLiteral("x"));
    QTest::mouseClick(dialog->CancelButton(), Qt::LeftButton);
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
    EXPECT_EQ(dialog->Password(), QStringLiteral("abcd"));

    // A second dialog checks that Escape rejects and hides it just as Cancel does.
    auto other = Open(QStringLiteral("abcd"));
    QTest::keyClick(other.get(), Qt::Key_Escape);
    EXPECT_FALSE(other->isVisible());
    EXPECT_EQ(other->result(), QDialog::Rejected);
}

} // namespace
