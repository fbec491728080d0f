// The new-project dialog and the welcome dialog, driven as a user meets them.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include "app/EditorIni.h"
#include "app/ProjectHistory.h"
#include "app/ui/DlgCreateProject.h"
#include "app/ui/Welcome.h"
#include "common/Multilingual.h"
#include "platform/Folders.h"
#include "platform/WindowMessages.h"
#include "project/ProjectConfig.h"
#include "support/Files.h"

namespace {

// A file with its folders.
void Make(const QString& path)
{
    // Creates the parent folders first, so nested paths such as projects/Demo/Demo.qpj can be
    // written in one call.
    QDir().mkpath(QFileInfo(path).absolutePath());
    WriteFile(path);
}

// Each test gets a fresh temporary directory, English texts and a user config folder inside that
// directory; TearDown puts the config folder and the language back.
class DialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // An ASSERT in SetUp stops the test before anything is written outside a valid temporary
        // directory.
        ASSERT_TRUE(dir.isValid());
        // The expected message and label texts below are the English ones; TearDown restores
        // Chinese for the tests that follow.
        CMultilingual::FillAll(kLanguageEnglish);
        // The trailing slash lets the tests append folder and file names directly.
        root = dir.path() + u'/';
        Folders::SetUserConfigFolder(root + QStringLiteral("config/"));
        // The projects folder exists from the start, so it can be remembered as a folder that is
        // really there.
        QDir().mkpath(root + QStringLiteral("projects"));
    }
    void TearDown() override
    {
        // An empty path undoes the redirection before the temporary directory is removed with the
        // fixture.
        Folders::SetUserConfigFolder(QString());
        CMultilingual::FillAll(kLanguageChinese);
    }

    QTemporaryDir dir;
    QString root;
};

// ---- new-project dialog ----

class NewProjectDialogTest : public DialogTest {
protected:
    // On top of the base setup, the projects folder is remembered, and a newly opened dialog shows
    // it in its folder field.
    void SetUp() override
    {
        DialogTest::SetUp();
        EditorIni::WriteFolder(root + QStringLiteral("projects"));
    }

    // The dialog writes into the fixture's flags; its message box only records texts, and its
    // overwrite question counts each call and answers with whatever `overwrite` holds at that
    // moment.
    std::unique_ptr<CDlgCreateProject> Open()
    {
        auto dialog = std::make_unique<CDlgCreateProject>(flags);
        dialog->SetMessageBox([this](const QString& text) { messages << text; });
        dialog->SetOverwriteQuestion([this](const QString&) {
            ++overwriteQuestions;
            return overwrite;
        });
        // Shown, so that mouse clicks reach the buttons and isVisible tells whether Ok closed the
        // dialog.
        dialog->show();
        return dialog;
    }

    // Qt's setCurrentIndex does not emit activated, which only a user's pick emits, so it is
    // emitted here by hand to run the dialog's handler.
    static void Pick(QComboBox* list, int index)
    {
        list->setCurrentIndex(index);
        Q_EMIT list->activated(index);
    }

    static void Type(CDlgCreateProject& dialog, const QString& name)
    {
        // keyClicks appends to the text, so the field is cleared first.
        dialog.NameEdit()->clear();
        QTest::keyClicks(dialog.NameEdit(), name);
    }

    ProjectIniFlags flags;
    QStringList messages;
    bool overwrite = true;
    int overwriteQuestions = 0;
};

TEST_F(NewProjectDialogTest, SizesAndModelsFollowTheTable)
{
    auto dialog = Open();
    // Ten screen sizes; index 6, 800 x 480, is the default.
    EXPECT_EQ(dialog->SizeList()->count(), 10);
    EXPECT_EQ(dialog->SizeList()->currentIndex(), 6);
    EXPECT_EQ(dialog->SizeList()->currentText(), QStringLiteral("TFT Screen Size: 800 x 480 (Rotate 0°/ 180°)"));
    EXPECT_EQ(dialog->WidthLabel()->text(), QStringLiteral("800 Pixels"));
    EXPECT_EQ(dialog->HeightLabel()->text(), QStringLiteral("480 Pixels"));
    EXPECT_EQ(dialog->ModelList()->count(), 3);
    EXPECT_EQ(dialog->ModelList()->currentIndex(), 1);
    EXPECT_EQ(dialog->FolderEdit()->text(), root + QStringLiteral("projects"));
    EXPECT_TRUE(dialog->FolderEdit()->isReadOnly());

    struct Case {
        int size, width, height, models, selected;
    };
    // Each case gives a size index, its width and height, the number of models and the preselected
    // one; for example, index 2 is 480 x 272 with nine models, and the sixth (index 5) is
    // preselected.
    for (const Case& c : {Case{1, 240, 320, 2, 0}, Case{7, 480, 800, 3, 1}, Case{2, 480, 272, 9, 5}}) {
        SCOPED_TRACE(c.size);
        Pick(dialog->SizeList(), c.size);
        EXPECT_EQ(dialog->Choice().width, c.width);
        EXPECT_EQ(dialog->Choice().height, c.height);
        EXPECT_EQ(dialog->ModelList()->count(), c.models);
        EXPECT_EQ(dialog->ModelList()->currentIndex(), c.selected);
    }

    // The last model of 480 x 272 sets both flags to 1 in landscape, to 0 in portrait, at once.
    flags.keyboardFlag = flags.fontFlag = 5;
    // Picking the size without a model leaves the sentinel value 5 in place.
    Pick(dialog->SizeList(), 2);
    EXPECT_EQ(flags.keyboardFlag, 5); // a size alone changes no flag
    // Index 8 is the last of the nine models of 480 x 272, which sets both flags to 1.
    Pick(dialog->ModelList(), 8);
    EXPECT_EQ(flags.keyboardFlag, 1);
    EXPECT_EQ(flags.fontFlag, 1);
    // Size index 3 is the portrait case; the same last model now sets both flags to 0.
    Pick(dialog->SizeList(), 3);
    Pick(dialog->ModelList(), 8);
    EXPECT_EQ(flags.keyboardFlag, 0);
    EXPECT_EQ(flags.fontFlag, 0);
}

TEST_F(NewProjectDialogTest, AForgottenFolderLeavesTheFieldEmptyAndOkAsksForOne)
{
    // The remembered folder does not exist on disk.
    EditorIni::WriteFolder(root + QStringLiteral("gone"));
    auto dialog = Open();
    EXPECT_TRUE(dialog->FolderEdit()->text().isEmpty());
    Type(*dialog, QStringLiteral("Demo"));
    // With a name but no folder, Ok records one message and the dialog stays open.
    QTest::mouseClick(dialog->OkButton(), Qt::LeftButton);
    EXPECT_EQ(messages, QStringList{QStringLiteral("Please select a directory!")});
    EXPECT_TRUE(dialog->isVisible());

    // The browser fills it; cancelling the browser keeps it.
    dialog->SetFolderChooser([this] { return root + QStringLiteral("projects"); });
    QTest::mouseClick(dialog->BrowseButton(), Qt::LeftButton);
    EXPECT_EQ(dialog->FolderEdit()->text(), root + QStringLiteral("projects"));
    // A chooser that returns an empty string counts as cancelled browsing, so the field keeps its
    // earlier folder.
    dialog->SetFolderChooser([] { return QString(); });
    QTest::mouseClick(dialog->BrowseButton(), Qt::LeftButton);
    EXPECT_EQ(dialog->FolderEdit()->text(), root + QStringLiteral("projects"));
}

TEST_F(NewProjectDialogTest, OkCutsTheNameAndRemembersTheFolder)
{
    auto dialog = Open();
    // 65 characters go in; Ok keeps the first 64.
    Type(*dialog, QString(65, u'n'));
    QTest::mouseClick(dialog->OkButton(), Qt::LeftButton);
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(dialog->Choice().name, QString(64, u'n'));
    EXPECT_EQ(dialog->Choice().folder, root + QStringLiteral("projects"));
    EXPECT_EQ(dialog->Choice().width, 800);
    // The default 800 x 480 size with its default model gives keyboardFlag 1.
    EXPECT_EQ(flags.keyboardFlag, 1);
    // Ok stores the chosen folder, so it is offered again next time.
    EXPECT_EQ(EditorIni::ReadFolder(), root + QStringLiteral("projects"));
    // No project named like this exists, so no overwrite question comes up.
    EXPECT_EQ(overwriteQuestions, 0);
}

TEST_F(NewProjectDialogTest, OverwritingDeletesOnlyTheOldProjectFolder)
{
    // Two existing projects; only the one with the same name may be touched.
    Make(root + QStringLiteral("projects/Demo/Demo.qpj"));
    Make(root + QStringLiteral("projects/Other/Other.qpj"));
    auto dialog = Open();
    Type(*dialog, QStringLiteral("Demo"));
    // Refusing the overwrite keeps the dialog open and the old project file in place.
    overwrite = false;
    QTest::mouseClick(dialog->OkButton(), Qt::LeftButton);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_TRUE(QFileInfo::exists(root + QStringLiteral("projects/Demo/Demo.qpj")));
    overwrite = true;
    QTest::mouseClick(dialog->OkButton(), Qt::LeftButton);
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    // One question for each Ok click; after the second answer the whole Demo folder is gone and
    // Other stays.
    EXPECT_EQ(overwriteQuestions, 2);
    EXPECT_FALSE(QFileInfo::exists(root + QStringLiteral("projects/Demo")));
    EXPECT_TRUE(QFileInfo::exists(root + QStringLiteral("projects/Other/Other.qpj")));
}

TEST_F(NewProjectDialogTest, NamesThatAreNoSingleFolderNameAreRefused)
{
    // A sibling project and a file in root would be hit if "." or ".." were taken as folder names;
    // the checks at the end show they survive.
    Make(root + QStringLiteral("projects/Sibling/Sibling.qpj"));
    WriteFile(root + QStringLiteral("keep.txt"));
    auto dialog = Open();
    // Empty, blank, dot, dot-dot and names with either slash are all refused the same way, without
    // an overwrite question.
    for (const QString& name : {QString(), QStringLiteral("   "), QStringLiteral("."), QStringLiteral(".."),
                                QStringLiteral("a/b"), QStringLiteral("a\\b")}) {
        SCOPED_TRACE(qPrintable(name));
        // Cleared for each name, so each must produce exactly one message.
        messages.clear();
        Type(*dialog, name);
        QTest::mouseClick(dialog->OkButton(), Qt::LeftButton);
        EXPECT_EQ(messages, QStringList{QStringLiteral("Please input a project name!")});
        EXPECT_TRUE(dialog->isVisible());
    }
    EXPECT_EQ(overwriteQuestions, 0);
    EXPECT_TRUE(QFileInfo::exists(root + QStringLiteral("projects/Sibling/Sibling.qpj")));
    EXPECT_TRUE(QFileInfo::exists(root + QStringLiteral("keep.txt")));
}

// ---- welcome dialog ----

// Records the window messages the welcome dialog posts.
class RequestRecorder : public QObject {
public:
    // Code and wParam of each message, in the order they arrive.
    std::vector<std::pair<int, qintptr>> seen;
    // The dialog posts its messages, so the pending events of this object are delivered here
    // before `seen` is returned.
    std::vector<std::pair<int, qintptr>> Delivered()
    {
        QCoreApplication::sendPostedEvents(this);
        return seen;
    }

protected:
    bool event(QEvent* e) override
    {
        // Only message events are recorded; any other event goes to the base class.
        if (e->type() != CMessageEvent::EventType())
            return QObject::event(e);
        auto* message = static_cast<CMessageEvent*>(e);
        seen.emplace_back(message->code, message->wParam);
        return true;
    }
};

// The dialog posts to `frame` and gets `projectPath`; the last request test shows that opening a
// history entry writes that entry into `projectPath`.
class WelcomeTest : public DialogTest {
protected:
    std::unique_ptr<CWelcome> Open()
    {
        auto dialog = std::make_unique<CWelcome>(&frame, projectPath);
        dialog->SetMessageBox([this](const QString& text) { messages << text; });
        dialog->show();
        return dialog;
    }

    // The texts of all history rows, from top to bottom.
    static QStringList Lines(const CWelcome& dialog)
    {
        QStringList lines;
        for (int i = 0; i < dialog.HistoryList()->count(); ++i)
            lines << dialog.HistoryList()->item(i)->text();
        return lines;
    }

    // Makes root/projects/<name>/<name>.qpj on disk and returns its path.
    QString Project(const QString& name)
    {
        const QString path = root + QStringLiteral("projects/") + name + u'/' + name + QStringLiteral(".qpj");
        Make(path);
        return path;
    }

    RequestRecorder frame;
    QString projectPath;
    QStringList messages;
};

TEST_F(WelcomeTest, AnEmptyHistoryShowsNoneWhichOpenRemovesSilently)
{
    auto dialog = Open();
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Welcome"));
    // An empty history shows the single row "None".
    EXPECT_EQ(Lines(*dialog), QStringList{QStringLiteral("None")});
    // Open on "None" removes that row without a message and without posting anything, and the
    // dialog stays open.
    QTest::mouseClick(dialog->OpenButton(), Qt::LeftButton);
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_TRUE(Lines(*dialog).isEmpty());
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_TRUE(frame.Delivered().empty());
    // Nothing selected any more: Open does nothing.
    QTest::mouseClick(dialog->OpenButton(), Qt::LeftButton);
    EXPECT_TRUE(dialog->isVisible());
}

TEST_F(WelcomeTest, ADeletedProjectIsReportedAndLeavesTheHistory)
{
    const QString kept = Project(QStringLiteral("Kept"));
    const QString gone = Project(QStringLiteral("Gone"));
    ProjectHistory history;
    history.Add(kept);
    history.Add(gone);
    // Gone's folder is removed after it has entered the history.
    QDir(root + QStringLiteral("projects/Gone")).removeRecursively();
    auto dialog = Open();
    // The entry added last is on top.
    ASSERT_EQ(Lines(*dialog), (QStringList{gone, kept}));
    dialog->HistoryList()->setCurrentRow(0);
    QTest::mouseClick(dialog->OpenButton(), Qt::LeftButton);
    EXPECT_EQ(messages, QStringList{QStringLiteral("File does not exist!")});
    // The missing entry leaves the list, and reloading the history from disk shows it was removed
    // there too.
    EXPECT_EQ(Lines(*dialog), QStringList{kept});
    EXPECT_TRUE(dialog->isVisible());
    ProjectHistory stored;
    stored.Load();
    EXPECT_EQ(stored.Entries(), QStringList{kept});
    EXPECT_TRUE(frame.Delivered().empty());
}

TEST_F(WelcomeTest, EveryRequestClosesTheDialogAndReachesTheMainWindow)
{
    const QString project = Project(QStringLiteral("Demo"));
    ProjectHistory history;
    history.Add(project);
    struct Case {
        const char* name;
        std::function<void(CWelcome&)> act;
        std::pair<int, qintptr> request;
    };
    // Each case pairs a user action with the single message it must post; the two buttons post the
    // welcome command with their own wParam, while history opening posts the remembered-project
    // message with 0.
    const Case cases[] = {
        {"New", [](CWelcome& d) { QTest::mouseClick(d.NewButton(), Qt::LeftButton); },
         {WindowMessage::kWelcomeCommand, 1290}},
        {"Open Project", [](CWelcome& d) { QTest::mouseClick(d.OpenProjectButton(), Qt::LeftButton); },
         {WindowMessage::kWelcomeCommand, 1226}},
        {"History", [](CWelcome& d) { QTest::mouseClick(d.OpenButton(), Qt::LeftButton); },
         {WindowMessage::kOpenRememberedProject, 0}},
        {"Enter on the list",
         [](CWelcome& d) {
             // With one history entry, Return on the focused list opens it without an explicit
             // selection, just as the Open button does.
             d.HistoryList()->setFocus();
             QTest::keyClick(&d, Qt::Key_Return);
         },
         {WindowMessage::kOpenRememberedProject, 0}},
    };
    // A fresh dialog for each case, since every action closes it; `seen` and `projectPath` are
    // reset so each case's results stand alone.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        frame.seen.clear();
        projectPath.clear();
        auto dialog = Open();
        c.act(*dialog);
        EXPECT_FALSE(dialog->isVisible());
        EXPECT_EQ(frame.Delivered(), (std::vector<std::pair<int, qintptr>>{c.request}));
        // The path is set only for the history requests; New and Open Project leave it empty.
        EXPECT_EQ(projectPath, c.request.first == WindowMessage::kOpenRememberedProject ? project : QString());
    }
}

TEST_F(WelcomeTest, TheButtonPicturesFollowTheLanguage)
{
    // The English and Chinese pictures are both 128 x 64.
    EXPECT_EQ(CWelcome::ButtonPicture(QStringLiteral("New Project"), kLanguageEnglish).size(), QSize(128, 64));
    EXPECT_EQ(CWelcome::ButtonPicture(QStringLiteral("新建工程"), kLanguageChinese).size(), QSize(128, 64));
    // Language 2 gives a null picture.
    EXPECT_TRUE(CWelcome::ButtonPicture(QStringLiteral("New Project"), 2).isNull());
}

} // namespace
