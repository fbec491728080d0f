// The project and editor settings dialogs on the real main window: opened from the menu, the
// toolbar and the resource tree, driven with keys and clicks, in both languages.
#include "RealEditorFixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QTimer>

#include <functional>

#include "app/CommandIds.h"
#include "app/FakePrompts.h"
#include "app/ui/Application.h"
#include "app/ui/DlgEditorSetting.h"
#include "app/ui/DlgProjectConfig.h"
#include "app/ui/FrameWiring.h"
#include "resources/ResourceTree.h"
#include "resources/TreeCommands.h"
#include "resources/ui/FileView.h"
#include "support/ShownMarkers.h"

namespace {

// Every text the dialog shows: its title, labels, boxes, buttons and group titles.
QStringList ShownTexts(QWidget* dialog)
{
    // Starts with the window title so tests can check it with the same contains() as the other
    // texts; findChildren searches recursively, so widgets nested inside group boxes are included
    // as well.
    QStringList texts{dialog->windowTitle()};
    for (auto* label : dialog->findChildren<QLabel*>())
        texts << label->text();
    // QAbstractButton covers push buttons, check boxes and radio buttons alike, so all their
    // captions are collected in this one pass.
    for (auto* button : dialog->findChildren<QAbstractButton*>())
        texts << button->text();
    // Group box titles are neither labels nor buttons, so without this pass no group heading could
    // be found.
    for (auto* group : dialog->findChildren<QGroupBox*>())
        texts << group->title();
    return texts;
}

// Its tests open a dialog through a command and inspect it while its modal loop runs; that loop is
// what runs the queued lambda.
class SettingsDialogsTest : public RealEditorTest {
protected:
    // Runs the command; the dialog of type D it opens modally is handed to act, which closes it.
    template <class D>
    bool WithDialog(const std::function<void()>& open, const std::function<void(D&)>& act)
    {
        // `seen`, `act` and the dialog type are captured by reference, so the lambda is expected
        // to run inside open(), before WithDialog returns.
        bool seen = false;
        // A zero-delay single shot fires on the first pass of an event loop, which here is the
        // modal loop the command starts, so the dialog is already the active modal widget.
        QTimer::singleShot(0, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            auto* dialog = qobject_cast<D*>(modal);
            // A different modal window, or none, means the command opened no D: any modal is
            // closed so open() can return, and `seen` stays false, so the caller's EXPECT_TRUE
            // fails instead of the test hanging.
            if (!dialog) {
                if (modal)
                    modal->close();
                return;
            }
            seen = true;
            act(*dialog);
            // If act only inspected the dialog, reject() ends its loop so open() returns; when act
            // already clicked Close, the dialog is hidden and is not rejected a second time.
            if (dialog->isVisible())
                dialog->reject();
        });
        open();
        return seen;
    }

    // Turns a command id into the `open` callback of WithDialog, triggering the frame's action as
    // a menu or toolbar click does.
    std::function<void()> Trigger(int command)
    {
        return [this, command] { frame->Action(command)->trigger(); };
    }
};

} // namespace

TEST_F(SettingsDialogsTest, ProjectSettingShowsEveryTextFromTheMenuAndTheToolbarInBothLanguages)
{
    // Project Setting is disabled while no project is open (see the Option test), so a project
    // comes first.
    NewProject();
    // contains() compares whole strings, so each entry must equal one title, label, button caption
    // or group title exactly.
    const QStringList english = {"Project Setting", "Start Page", "Page", "Power On Default Setting",
                                 "Backlight Brightness", "Screen Saver Mode", "Delay Time", "Second(s)", "Buzzer",
                                 "RTC Mode", "Baud Rate", "Enable ACK", "Address", "Touch-Key Locks On Touch",
                                 "Upside Down", "Default", "Close", "/63"};
    // The menu entry and the toolbar button must open the same dialog; SCOPED_TRACE reports the
    // command id of a failing pass.
    for (int command : {Command::kProjectSetting, Command::kToolProjectSetting}) {
        SCOPED_TRACE(command);
        EXPECT_TRUE(WithDialog<CDlgProjectConfig>(Trigger(command), [&](CDlgProjectConfig& dialog) {
            const QStringList shown = ShownTexts(&dialog);
            for (const QString& text : english)
                EXPECT_TRUE(shown.contains(text)) << text.toStdString();
            EXPECT_EQ(dialog.RtcList()->itemText(2), QStringLiteral("Engineering mode"));
            EXPECT_EQ(dialog.BaudList()->itemText(0), QStringLiteral("HW-JP Define"));
            EXPECT_EQ(dialog.AddressList()->count(), 247);
        }));
    }

    // The language is switched on the frame, then the dialog is opened again; its texts must now
    // follow the Chinese choice.
    frame->Action(Command::kLanguageChinese)->trigger();
    EXPECT_TRUE(WithDialog<CDlgProjectConfig>(Trigger(Command::kProjectSetting), [&](CDlgProjectConfig& dialog) {
        const QStringList shown = ShownTexts(&dialog);
        for (const char* text : {"工程设置", "首页", "上电默认设置", "屏保模式", "秒(s)", "蜂鸣器", "旋转180°显示", "关闭"})
            EXPECT_TRUE(shown.contains(QString::fromUtf8(text))) << text;
        // The RTC list is not translated: its first item stays English under Chinese.
        EXPECT_EQ(dialog.RtcList()->itemText(0), QStringLiteral("Disable")); // fixed English
    }));
}

TEST_F(SettingsDialogsTest, ProjectSettingTakesKeysAndStoresOnClose)
{
    NewProject();
    // Known start values make each key's effect traceable: buzzer 10 plus three Right presses
    // reads 13.
    app.project.config.buzzer = 10;
    app.project.config.backlight = 40;
    app.project.config.screenSaverLevel = 30;
    EXPECT_TRUE(WithDialog<CDlgProjectConfig>(Trigger(Command::kProjectSetting), [](CDlgProjectConfig& dialog) {
        // End and Home move a QSlider to its maximum and minimum: the backlight to 63, the dim
        // level to 0.
        QTest::keyClick(dialog.BacklightSlider(), Qt::Key_End);
        QTest::keyClick(dialog.DimLevelSlider(), Qt::Key_Home);
        for (int i = 0; i < 3; ++i)
            QTest::keyClick(dialog.BuzzerSlider(), Qt::Key_Right);
        EXPECT_EQ(dialog.BacklightLabel()->text(), QStringLiteral("63"));
        EXPECT_EQ(dialog.BuzzerLabel()->text(), QStringLiteral("13"));
        // selectAll makes the typed text replace the old delay; the letter is refused, so "12a3"
        // arrives as "123".
        dialog.DelayEdit()->selectAll();
        QTest::keyClicks(dialog.DelayEdit(), QStringLiteral("12a3"));
        EXPECT_EQ(dialog.DelayEdit()->text(), QStringLiteral("123"));
        // Clicking Close stores the values in the project's config; the checks below read them
        // there after the dialog is gone.
        QTest::mouseClick(dialog.CloseButton(), Qt::LeftButton);
    }));
    const CProjectConfig& config = app.project.config;
    EXPECT_EQ(config.backlight, 63);
    EXPECT_EQ(config.screenSaverLevel, 0);
    EXPECT_EQ(config.buzzer, 13);
    // The delay is typed in minutes and stored in seconds: 123 minutes become 7380.
    EXPECT_EQ(config.screenSaverDelay, 123 * 60);
    EXPECT_EQ(app.project.modified, 1);
    // A fresh config is read back from Config.ini, so the stored file, not only memory, is
    // compared.
    CProjectConfig read;
    ProjectIniFlags flags;
    ASSERT_TRUE(QFileInfo::exists(app.project.GetResourcePath() + QStringLiteral("Config.ini")));
    ASSERT_TRUE(read.ReadConfigIni(app.project.GetResourcePath(), flags));
    EXPECT_EQ(read.slaveAddress, config.slaveAddress);

    // The backlight refuses positions below 7 and jumps back.
    EXPECT_TRUE(WithDialog<CDlgProjectConfig>(Trigger(Command::kProjectSetting), [](CDlgProjectConfig& dialog) {
        // Home asks for the minimum, yet the slider and its label stay at 63, the value set by the
        // previous visit.
        QTest::keyClick(dialog.BacklightSlider(), Qt::Key_Home);
        EXPECT_EQ(dialog.BacklightSlider()->value(), 63);
        EXPECT_EQ(dialog.BacklightLabel()->text(), QStringLiteral("63"));
    }));
}

TEST_F(SettingsDialogsTest, TheTreesProjectPropertiesOpensTheSameDialog)
{
    NewProject();
    // The project's root in the resource tree is selected first, so the tree command has a target.
    CFileView& view = app.Wiring()->ResourceView();
    ASSERT_NE(view.Tree().FirstRoot(), nullptr);
    view.Tree().Select(view.Tree().FirstRoot());
    // The dialog is opened by dispatching the tree command instead of a frame action; the inner
    // EXPECT_TRUE checks the dispatcher accepted it.
    EXPECT_TRUE(WithDialog<CDlgProjectConfig>(
        [&] { EXPECT_TRUE(view.Commands().Dispatch(TreeCommand::kProjectProperties, view.Tree())); },
        [](CDlgProjectConfig& dialog) { EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Project Setting")); }));
}

TEST_F(SettingsDialogsTest, OptionOpensWithAndWithoutAProjectAndItsSwitchesReachTheBuild)
{
    // No project exists yet; after the command states are refreshed, only Option stays enabled
    // among these three.
    frame->UpdateCommandStates();
    EXPECT_FALSE(frame->Action(Command::kProjectSetting)->isEnabled());
    EXPECT_FALSE(frame->Action(Command::kToolProjectSetting)->isEnabled());
    EXPECT_TRUE(frame->Action(Command::kOption)->isEnabled());
    EXPECT_TRUE(WithDialog<CEditorSetting>(Trigger(Command::kOption), [](CEditorSetting& dialog) {
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Editor Setting"));
        const QStringList shown = ShownTexts(&dialog);
        // "&Red:" and its neighbours keep their ampersand because text() returns the raw label
        // text with the access-key marker.
        for (const char* text : {"Image Gamma Conversion", "&Red:", "&Green:", "&Blue:", "Compile Options",
                                 "Output Project Image File (256M byte Image)", "Open Output Folder After Compilation",
                                 "Compile Project Before Download", "Save The Project Before Compilation",
                                 "Compile Orphan Background Images", "Default", "Close"})
            EXPECT_TRUE(shown.contains(QString::fromUtf8(text))) << text;
    }));

    // Only now is a project created, so the switches below are set with a project open.
    NewProject();
    // Starting from 0 lets one click on the switch box turn it to 1.
    frame->Settings().outputDiskImage = 0;
    EXPECT_TRUE(WithDialog<CEditorSetting>(Trigger(Command::kOption), [](CEditorSetting& dialog) {
        QTest::mouseClick(dialog.SwitchBox(EditorSettingsForm::kOutputDiskImage), Qt::LeftButton);
        // Home takes the red gamma slider to its lowest position, shown and stored as 0.5.
        QTest::keyClick(dialog.GammaSlider(EditorSettingsForm::kRed), Qt::Key_Home);
        EXPECT_EQ(dialog.GammaLabel(EditorSettingsForm::kRed)->text(), QStringLiteral("0.5"));
        QTest::mouseClick(dialog.CloseButton(), Qt::LeftButton);
    }));
    EXPECT_EQ(frame->Settings().outputDiskImage, 1);
    EXPECT_EQ(frame->Settings().gammaRed, 0.5f);
    EXPECT_EQ(app.project.modified, 1);
}

TEST_F(SettingsDialogsTest, TheGammaMarkersAreAccessKeysAndNoSettingsWindowShowsAMarker)
{
    NewProject();
    const struct {
        Qt::Key key;
        EditorSettingsForm::Channel channel;
    } keys[] = {{Qt::Key_G, EditorSettingsForm::kGreen}, {Qt::Key_B, EditorSettingsForm::kBlue},
                {Qt::Key_R, EditorSettingsForm::kRed}};
    EXPECT_TRUE(WithDialog<CEditorSetting>(Trigger(Command::kOption), [&](CEditorSetting& dialog) {
        // Alt keys reach only the active window, so the dialog is activated and waited for; a
        // failing ASSERT leaves only the lambda, and WithDialog then rejects the dialog.
        dialog.activateWindow();
        ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &dialog; }));
        for (const auto& k : keys) {
            SCOPED_TRACE(k.channel);
            QTest::keyClick(&dialog, k.key, Qt::AltModifier);
            // Each Alt+letter must move the focus onto the slider of its own channel.
            ASSERT_EQ(dialog.focusWidget(), dialog.GammaSlider(k.channel));
        }
        // The key led to the slider: the arrow moves red from 1.0 to 1.1.
        QTest::keyClick(dialog.focusWidget(), Qt::Key_Right);
        EXPECT_EQ(dialog.GammaLabel(EditorSettingsForm::kRed)->text(), QStringLiteral("1.1"));
    }));

    // In both languages the main window and both settings dialogs must give an empty list from
    // MarkersShownAsText.
    for (int language : {Command::kLanguageEnglish, Command::kLanguageChinese}) {
        SCOPED_TRACE(language);
        frame->Action(language)->trigger();
        EXPECT_EQ(MarkersShownAsText(frame), QStringList());
        EXPECT_TRUE(WithDialog<CEditorSetting>(Trigger(Command::kOption), [](CEditorSetting& dialog) {
            EXPECT_EQ(MarkersShownAsText(&dialog), QStringList());
        }));
        EXPECT_TRUE(WithDialog<CDlgProjectConfig>(Trigger(Command::kProjectSetting), [](CDlgProjectConfig& dialog) {
            EXPECT_EQ(MarkersShownAsText(&dialog), QStringList());
        }));
    }
}
