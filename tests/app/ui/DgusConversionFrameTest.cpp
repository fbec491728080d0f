// The DGUS conversion on the real main window: both Control keys with T open the dialog, which
// runs the extraction library (a stand-in whose behaviour the source folder's name chooses, or
// the real one on the sample projects) and imports its work folder; the imported project then
// opens, saves and builds like any other.
#include "FrameFixture.h"

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

#include <functional>

#include "app/CommandIds.h"
#include "app/FakePrompts.h"
#include "app/ProjectCommands.h"
#include "app/ui/Application.h"
#include "app/ui/FrameBuild.h"
#include "app/ui/FrameEventFilter.h"
#include "app/ui/FrameProjectCommands.h"
#include "app/ui/FrameWiring.h"
#include "app/ui/OutputWnd.h"
#include "dgus/DwImporter.h"
#include "dgus/ui/DlgDgusConversion.h"
#include "editor/WorkArea.h"
#include "project/Unit.h"
#include "editor/ui/PageDocumentManager.h"
#include "resources/NodeKind.h"
#include "resources/ResourceTree.h"
#include "resources/TreeNode.h"
#include "resources/ui/FileView.h"
#include "plugins/CorpusFixture.h"
#include "support/Files.h"

namespace {

// Path, fixed at build time, of the library that UseStub copies into place.
const QString kStub = QStringLiteral(QVL_EXTRACTION_STUB_PATH);

// Each test loads the copied extraction library from a temporary folder and works in another
// temporary folder with an "out" folder for output. TearDown undoes the folder, library and
// language changes.
class DgusConversionFrameTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(libraries.isValid());
        ASSERT_TRUE(work.isValid());
        UseStub();
        // The stand-in takes its behaviour from the source folder's text: relative folders
        // named "code:N" and "wait" in the working folder.
        previousFolder = QDir::currentPath();
        // The working folder becomes work, so the relative source folders made by StubSource land
        // there. TearDown restores the previous one.
        QDir::setCurrent(work.path());
        output = work.path() + QStringLiteral("/out");
        QDir().mkpath(output);
    }
    void TearDown() override
    {
        QDir::setCurrent(previousFolder);
        Folders::SetLibraryFolder(QString());
        CMultilingual::FillAll(kLanguageChinese);
    }

    // The stand-in library as the program's extraction library.
    void UseStub()
    {
        // Any earlier libvorcast.so is removed first, because QFile::copy does not overwrite. The
        // library folder then points at the copy.
        const QString target = libraries.path() + QStringLiteral("/libvorcast.so");
        QFile::remove(target);
        ASSERT_TRUE(QFile::copy(kStub, target));
        Folders::SetLibraryFolder(libraries.path());
    }

    void Start(CKDSPDemoApp& app, int language = kLanguageEnglish)
    {
        // The argument list names none.qpj, a file never created under the temporary root.
        ASSERT_TRUE(app.InitInstance({QStringLiteral("qvl-editor"), folders.root + QStringLiteral("none.qpj")}));
        app.MainFrame()->Action(language == kLanguageEnglish ? Command::kLanguageEnglish : Command::kLanguageChinese)
            ->trigger();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(app.MainFrame()));
    }

    static void ImportChord(QWidget* target)
    {
        // The frame's filter tells left from right Control by the native virtual key, so each
        // press carries one of the two symbols. T is then pressed and released with Control held,
        // and both Controls are released last.
        for (quint32 symbol : {CFrameEventFilter::kLeftControlSymbol, CFrameEventFilter::kRightControlSymbol}) {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_Control, Qt::ControlModifier, 0, symbol, 0);
            QApplication::sendEvent(target, &press);
        }
        for (QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
            QKeyEvent key(type, Qt::Key_T, Qt::ControlModifier);
            QApplication::sendEvent(target, &key);
        }
        for (quint32 symbol : {CFrameEventFilter::kLeftControlSymbol, CFrameEventFilter::kRightControlSymbol}) {
            QKeyEvent release(QEvent::KeyRelease, Qt::Key_Control, Qt::NoModifier, 0, symbol, 0);
            QApplication::sendEvent(target, &release);
        }
    }

    // Opens the dialog with the chord and runs body on it; the dialog is then closed with Esc.
    // False when no dialog opened.
    static bool WithDialog(QWidget* frame, const std::function<void(CDlgDgusConversion&)>& body)
    {
        bool opened = false;
        // The check is queued before the chord because the dialog runs modally inside ImportChord.
        // It finds the dialog as the active modal widget. When no dialog opens, the timer stays
        // pending after the return, and the caller must run it with processEvents.
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<CDlgDgusConversion*>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            opened = true;
            body(*dialog);
            // Esc closes the dialog only if body has not already closed it.
            if (dialog->isVisible())
                QTest::keyClick(dialog, Qt::Key_Escape);
        });
        ImportChord(frame);
        return opened;
    }

    static QLineEdit* Edit(CDlgDgusConversion& dialog, const char* name)
    {
        // Widgets are found by object name, so these names must match the ones the dialog gives
        // them. A wrong name returns null.
        return dialog.findChild<QLineEdit*>(QString::fromLatin1(name));
    }
    static QPushButton* Button(CDlgDgusConversion& dialog, const char* name)
    {
        return dialog.findChild<QPushButton*>(QString::fromLatin1(name));
    }
    // Types both folders and presses "Conversion".
    static void Convert(CDlgDgusConversion& dialog, const QString& source, const QString& output)
    {
        Edit(dialog, "sourceEdit")->setText(source);
        Edit(dialog, "outputEdit")->setText(output);
        QTest::mouseClick(Button(dialog, "conversionButton"), Qt::LeftButton);
    }
    // True once the dialog reaches Idle or Done within ms. The tests below see Idle after a failed
    // run and Done after a finished one.
    static bool WaitUntilIdleOrDone(CDlgDgusConversion& dialog, int ms = 5000)
    {
        return QTest::qWaitFor(
            [&] {
                return dialog.CurrentState() == CDlgDgusConversion::State::Idle
                    || dialog.CurrentState() == CDlgDgusConversion::State::Done;
            },
            ms);
    }

    // Creates the folder under the working folder and returns its relative name, not an absolute
    // path.
    static QString StubSource(const QString& behaviour)
    {
        QDir().mkpath(behaviour);
        return behaviour;
    }

    TempUserFolders folders;
    QTemporaryDir libraries;
    QTemporaryDir work;
    QString previousFolder;
    QString output;
};

} // namespace

TEST_F(DgusConversionFrameTest, TheChordOpensTheDialogInBothLanguagesOnlyWithoutAProject)
{
    const struct {
        int language;
        const char *caption, *source, *output, *conversion;
    } texts[] = {
        {kLanguageEnglish, "Project Conversion", "Source Directory:", "Output Directory:", "Conversion"},
        {kLanguageChinese, "工程转换", "源始目录:", "输出目录:", "转换"},
    };
    for (const auto& t : texts) {
        CKDSPDemoApp app;
        ASSERT_NO_FATAL_FAILURE(Start(app, t.language));
        CMainFrame* frame = app.MainFrame();
        // The pane is hidden first so the body can check that opening the dialog shows it again.
        frame->OutputPane()->hide();
        QStringList labels;
        const bool opened = WithDialog(frame, [&](CDlgDgusConversion& dialog) {
            EXPECT_EQ(dialog.windowTitle(), QString::fromUtf8(t.caption));
            // Labels are gathered inside the body and compared after it, in order: source, then
            // output.
            for (QLabel* label : dialog.findChildren<QLabel*>())
                labels << label->text();
            EXPECT_EQ(Button(dialog, "conversionButton")->text(), QString::fromUtf8(t.conversion));
            EXPECT_TRUE(Button(dialog, "conversionButton")->isEnabled());
            // The "b31Only" box exists but is hidden and unticked. The progress bar runs up to
            // 100.
            QCheckBox* b31 = dialog.findChild<QCheckBox*>(QStringLiteral("b31Only"));
            ASSERT_NE(b31, nullptr);
            EXPECT_FALSE(b31->isVisible());
            EXPECT_FALSE(b31->isChecked());
            EXPECT_EQ(dialog.findChild<QProgressBar*>(QStringLiteral("progressBar"))->maximum(), 100);
            // The output pane was shown first.
            EXPECT_FALSE(frame->OutputPane()->isHidden());
        });
        EXPECT_TRUE(opened);
        EXPECT_EQ(labels, QStringList({QString::fromUtf8(t.source), QString::fromUtf8(t.output)}));

        // With a project open the chord does nothing.
        ASSERT_NO_FATAL_FAILURE(CreateTestProject(app.project, folders.root + QStringLiteral("p%1/").arg(t.language)));
        EXPECT_FALSE(WithDialog(frame, [](CDlgDgusConversion&) {}));
        // Runs the pending timer from WithDialog, since no dialog opened to run it.
        QCoreApplication::processEvents(); // the unused timer
    }
}

TEST_F(DgusConversionFrameTest, FailureCodesGiveOneLineAndEnableConversionAgain)
{
    CKDSPDemoApp app;
    ASSERT_NO_FATAL_FAILURE(Start(app));
    ASSERT_TRUE(WithDialog(app.MainFrame(), [&](CDlgDgusConversion& dialog) {
        // Each code must disable Conversion while running, then end in Idle with exactly the one
        // failure line and Conversion enabled again.
        for (const char* code : {"code:444", "code:555", "code:777", "code:150"}) {
            SCOPED_TRACE(code);
            // A new capture per code means each run's lines are checked on their own.
            OutputCapture lines;
            Convert(dialog, StubSource(QString::fromLatin1(code)), output);
            EXPECT_FALSE(Button(dialog, "conversionButton")->isEnabled());
            ASSERT_TRUE(WaitUntilIdleOrDone(dialog));
            EXPECT_EQ(dialog.CurrentState(), CDlgDgusConversion::State::Idle);
            EXPECT_EQ(lines.Texts(), QStringList({QStringLiteral("ERROR:Conversion Failed!")}));
            EXPECT_TRUE(Button(dialog, "conversionButton")->isEnabled());
        }
    }));
}

TEST_F(DgusConversionFrameTest, EachRunEndsWithOneSuccessOrFailureLine)
{
    CKDSPDemoApp app;
    ASSERT_NO_FATAL_FAILURE(Start(app));
    const QString finish = QStringLiteral("SUCCESS:Conversion Finish!");
    const QString failed = QStringLiteral("ERROR:Conversion Failed!");
    const QString project = output + QStringLiteral("/Project_CSV");
    ASSERT_TRUE(WithDialog(app.MainFrame(), [&](CDlgDgusConversion& dialog) {
        // The stand-in writes an empty work folder: the first run imports it; the second finds
        // the project of the first and leaves it as it is.
        for (const QString& end : {finish, failed}) {
            SCOPED_TRACE(end.toStdString());
            OutputCapture lines;
            Convert(dialog, StubSource(QStringLiteral("code:100")), output);
            ASSERT_TRUE(WaitUntilIdleOrDone(dialog));
            const QStringList texts = lines.Texts();
            ASSERT_FALSE(texts.isEmpty());
            EXPECT_EQ(texts.first(), QStringLiteral("SUCCESS:Analysis Successfully!"));
            EXPECT_EQ(texts.last(), end) << texts.join(u'\n').toStdString();
            EXPECT_EQ(texts.count(finish) + texts.count(failed), 1) << texts.join(u'\n').toStdString();
            EXPECT_TRUE(Button(dialog, "conversionButton")->isEnabled());
        }
    }));
    // The project file left by the first run.
    EXPECT_TRUE(QFileInfo::exists(project + QStringLiteral("/Project_CSV.qpj")));
}

TEST_F(DgusConversionFrameTest, ClosingDuringTheExtractionStopsTheLibrary)
{
    CKDSPDemoApp app;
    ASSERT_NO_FATAL_FAILURE(Start(app));
    CDlgDgusConversion* shown = nullptr;
    ExtractionRun::Status last;
    ASSERT_TRUE(WithDialog(app.MainFrame(), [&](CDlgDgusConversion& dialog) {
        Convert(dialog, StubSource(QStringLiteral("wait")), output);
        // The "wait" folder holds the run at progress 50 in Extracting. Esc then closes the dialog
        // mid-extraction.
        ASSERT_TRUE(QTest::qWaitFor([&] { return dialog.LastExtraction().progress == 50; }, 5000));
        EXPECT_EQ(dialog.CurrentState(), CDlgDgusConversion::State::Extracting);
        QTest::keyClick(&dialog, Qt::Key_Escape);
        shown = &dialog;
        // The status is read after Esc, and its code must be 777.
        last = dialog.LastExtraction();
    }));
    EXPECT_NE(shown, nullptr);
    EXPECT_EQ(last.code, 777);
}

TEST_F(DgusConversionFrameTest, BadFoldersAndAMissingLibraryGiveTheirErrors)
{
    CKDSPDemoApp app;
    ASSERT_NO_FATAL_FAILURE(Start(app));
    const QString source = StubSource(QStringLiteral("code:100"));
    // "a file" is a plain file, so naming it as the source fails the folder check.
    WriteFile(work.path() + QStringLiteral("/a file"));
    // source/inside serves as the output-inside-source case.
    QDir().mkpath(source + QStringLiteral("/inside"));
    struct Case {
        const char* name;
        QString source, output;
        QString expected; // the start of the one line
        bool withLibrary = true;
    };
    const Case cases[] = {
        {"source is no folder", QStringLiteral("a file"), output, QStringLiteral("ERROR:The source folder a file")},
        {"output is missing", source, output + QStringLiteral("/none"), QStringLiteral("ERROR:The output folder ")},
        {"output inside the source", source, work.path() + QStringLiteral("/code:100/inside"),
         QStringLiteral("ERROR:The output folder ")},
        {"output is the source through a link", source, work.path() + QStringLiteral("/link"),
         QStringLiteral("ERROR:The output folder ")},
        {"no library", source, output, QStringLiteral("ERROR:The extraction library "), false},
    };
    // The link points at the source folder, so an output through it is the source itself.
    ASSERT_TRUE(QFile::link(work.path() + QStringLiteral("/code:100"), work.path() + QStringLiteral("/link")));
    ASSERT_TRUE(WithDialog(app.MainFrame(), [&](CDlgDgusConversion& dialog) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            // For "no library", the folder points at work, which holds no copied library.
            Folders::SetLibraryFolder(c.withLibrary ? libraries.path() : work.path());
            OutputCapture lines;
            Convert(dialog, c.source, c.output);
            // Each bad case gives exactly one line, leaves Idle and creates no TMP folder in the
            // source, so it is refused before anything is written.
            ASSERT_EQ(lines.Texts().size(), 1) << lines.Texts().join(u'\n').toStdString();
            EXPECT_TRUE(lines.Texts()[0].startsWith(c.expected)) << lines.Texts()[0].toStdString();
            EXPECT_EQ(dialog.CurrentState(), CDlgDgusConversion::State::Idle);
            EXPECT_FALSE(QFileInfo::exists(c.source + QStringLiteral("/inside/TMP")));
        }
    }));
}

TEST_F(DgusConversionFrameTest, BrowsingChangesOnlyItsOwnBoxAndCancelKeepsIt)
{
    CKDSPDemoApp app;
    ASSERT_NO_FATAL_FAILURE(Start(app));
    ASSERT_TRUE(WithDialog(app.MainFrame(), [&](CDlgDgusConversion& dialog) {
        QString answer;
        QStringList titles;
        // The folder browser is replaced with a function that records each title and returns
        // answer. An empty answer acts as Cancel, so the box keeps its text.
        dialog.SetFolderBrowser([&](QWidget*, const QString& title, const QString&) {
            titles << title;
            return answer;
        });
        Edit(dialog, "sourceEdit")->setText(QStringLiteral("typed source"));
        Edit(dialog, "outputEdit")->setText(QStringLiteral("typed output"));
        answer = QStringLiteral("/picked");
        QTest::mouseClick(Button(dialog, "browseOutput"), Qt::LeftButton);
        EXPECT_EQ(Edit(dialog, "outputEdit")->text(), QStringLiteral("/picked"));
        EXPECT_EQ(Edit(dialog, "sourceEdit")->text(), QStringLiteral("typed source"));
        answer.clear(); // cancelled
        QTest::mouseClick(Button(dialog, "browseSource"), Qt::LeftButton);
        EXPECT_EQ(Edit(dialog, "sourceEdit")->text(), QStringLiteral("typed source"));
        // Both clicks asked with the title "Select".
        EXPECT_EQ(titles, QStringList({QStringLiteral("Select"), QStringLiteral("Select")}));
    }));
}

TEST_F(DgusConversionFrameTest, TheRealLibraryOnMarlinExtractsAndImports)
{
    QVL_SKIP_WITHOUT_CORPUS();
    const QString source = CorpusProject(kMarlin);
    // The library folder points at the real built library instead of the copy.
    Folders::SetLibraryFolder(QStringLiteral(QVL_BUILD_LIB_DIR));
    CKDSPDemoApp app;
    ASSERT_NO_FATAL_FAILURE(Start(app));
    std::vector<int> bar;
    QStringList texts;
    ASSERT_TRUE(WithDialog(app.MainFrame(), [&](CDlgDgusConversion& dialog) {
        OutputCapture lines;
        auto* progress = dialog.findChild<QProgressBar*>(QStringLiteral("progressBar"));
        // Records every progress value of the first run. The connection is removed before the
        // second run.
        const auto recording =
            QObject::connect(progress, &QProgressBar::valueChanged, [&](int value) { bar.push_back(value); });
        Convert(dialog, source, output);
        ASSERT_TRUE(WaitUntilIdleOrDone(dialog, 120000));
        QObject::disconnect(recording);
        EXPECT_EQ(dialog.CurrentState(), CDlgDgusConversion::State::Done);
        texts = lines.Texts();

        // A second run finds the project of the first.
        OutputCapture second;
        Convert(dialog, source, output);
        ASSERT_TRUE(WaitUntilIdleOrDone(dialog, 120000));
        EXPECT_TRUE(second.Texts().contains(QStringLiteral("SUCCESS:Analysis Successfully!")));
        EXPECT_FALSE(second.Texts().contains(QStringLiteral("SUCCESS:Conversion Finish!")));
        ASSERT_GE(second.Texts().size(), 2);
        EXPECT_EQ(second.Texts().last(), QStringLiteral("ERROR:Conversion Failed!"));
        // The line before the final failure must be an ERROR that names Project_CSV, the project
        // found from the first run.
        const QString refusal = second.Texts().at(second.Texts().size() - 2);
        EXPECT_TRUE(refusal.startsWith(QStringLiteral("ERROR:")) && refusal.contains(QStringLiteral("Project_CSV")))
            << refusal.toStdString();
    }));
    ASSERT_GE(bar.size(), 2u);
    // Progress never goes back and ends at 100.
    EXPECT_TRUE(std::is_sorted(bar.begin(), bar.end()));
    EXPECT_EQ(bar.back(), 100);
    const qsizetype analysis = texts.indexOf(QStringLiteral("SUCCESS:Analysis Successfully!"));
    const qsizetype finish = texts.indexOf(QStringLiteral("SUCCESS:Conversion Finish!"));
    EXPECT_GE(analysis, 0);
    // The finish line comes after the analysis line.
    EXPECT_GT(finish, analysis);
    for (const QString& line : texts)
        EXPECT_FALSE(line.startsWith(QStringLiteral("ERROR:"))) << line.toStdString();
    EXPECT_TRUE(QFileInfo::exists(output + QStringLiteral("/Project_CSV/Project_CSV.qpj")));
    // The conversion writes the project but does not open it.
    EXPECT_EQ(app.project.projectOpen, 0);
}

namespace {

struct OpenedCorpus {
    QString project;
    QString page; // the key of a page to open
};

// Runs the import-and-build test once for each corpus project in the instantiation below.
class ImportedProjectFrameTest : public DgusConversionFrameTest, public ::testing::WithParamInterface<OpenedCorpus> {};

} // namespace

TEST_P(ImportedProjectFrameTest, OpensSavesReopensAndBuilds)
{
    QVL_SKIP_WITHOUT_CORPUS();
    const QString source = CorpusProject(GetParam().project);
    const QString workFolder = output + QStringLiteral("/TMP/");
    // The library is run directly into output/TMP/; code 100 is expected before importing by hand
    // without the dialog.
    ASSERT_EQ(RunLibrary(source, workFolder).code, 100);

    FakePrompts prompts;
    CKDSPDemoApp app;
    app.SetPrompts(&prompts);
    ASSERT_TRUE(app.InitInstance({QStringLiteral("qvl-editor")}));
    CMainFrame* frame = app.MainFrame();
    frame->Action(Command::kLanguageEnglish)->trigger();
    {
        // The importer is scoped, so it is gone before the imported project is opened.
        DwImporter importer(app.project, app.fontLibrary, source);
        ASSERT_EQ(importer.Import(workFolder, output), DwImporter::Result::Imported);
    }
    frame->OutputPane()->Clear();
    ProjectCommands& commands = app.ProjectCommandsOfFrame()->Commands();
    const QString projectFile = output + QStringLiteral("/Project_CSV/Project_CSV.qpj");
    commands.OpenProjectAt(projectFile);
    frame->UpdateCommandStates();
    ASSERT_EQ(app.project.projectOpen, 1);
    // Checks the whole log at call time, so it is used after opening and again after the build.
    const auto noErrors = [&] {
        for (const QString& line : frame->OutputPane()->Log().Lines())
            EXPECT_FALSE(line.startsWith(QStringLiteral("> ERROR:"))) << line.toStdString();
    };
    noErrors();

    // The tree shows pages, pictures, VPs, timers and the system registers.
    const CResourceTree& tree = app.Wiring()->ResourceView().Tree();
    // Each of these tree roots must exist and have children after the import.
    for (CategoryRoot root : {CategoryRoot::Pages, CategoryRoot::BackgroundImages, CategoryRoot::Icons,
                              CategoryRoot::N16, CategoryRoot::N32, CategoryRoot::SystemRegisters}) {
        ASSERT_NE(tree.RootHandle(root), nullptr) << int(root);
        EXPECT_TRUE(tree.RootHandle(root)->HasChildren()) << int(root);
    }

    // A page opens with its background. (The sample projects have no animations; their DGUS
    // controls become elements through the conversion steps.)
    const CUnit* entry = app.project.pagesTable.Pages().FindByName(GetParam().page);
    ASSERT_NE(entry, nullptr);
    ASSERT_NE(app.Wiring()->Documents().OpenPage(app.project.GetPagesPath() + entry->fileName), nullptr);
    const CWorkArea* area = app.Wiring()->Documents().FindOpenPageWorkArea(entry->name);
    ASSERT_NE(area, nullptr);
    EXPECT_EQ(area->backgroundIsPicture, 1);
    // The background name is "DP" followed by the page key after its first two characters, so
    // PG0030 gives DP0030.
    EXPECT_EQ(area->backgroundName, QStringLiteral("DP") + entry->name.mid(2));

    // Save, close and open again.
    app.project.modified = 1;
    frame->Action(Command::kSave)->trigger();
    EXPECT_EQ(app.project.modified, 0);
    // The close prompt is answered No, and the failure message dumps the log, the prompt messages
    // and the asked count.
    prompts.answers = {SaveAnswer::No};
    frame->Action(Command::kCloseProject)->trigger();
    ASSERT_EQ(app.project.projectOpen, 0) << frame->OutputPane()->Log().Lines().join(u'\n').toStdString()
                                          << prompts.messages.join(u'\n').toStdString() << prompts.asked;
    commands.OpenProjectAt(projectFile);
    frame->UpdateCommandStates();
    ASSERT_EQ(app.project.projectOpen, 1);

    // F7 builds it.
    frame->SetDesktopOpener([](const QUrl&) {});
    frame->Settings().saveBeforeCompile = 0;
    frame->OutputPane()->Clear();
    // F7 is sent directly as a press and release pair.
    QKeyEvent f7(QEvent::KeyPress, Qt::Key_F7, Qt::NoModifier);
    QApplication::sendEvent(frame, &f7);
    QKeyEvent f7Up(QEvent::KeyRelease, Qt::Key_F7, Qt::NoModifier);
    QApplication::sendEvent(frame, &f7Up);
    app.ProjectCommandsOfFrame()->Build().Wait();
    // A real project build can take long, hence the 60 s timeout.
    QTRY_VERIFY_WITH_TIMEOUT(!frame->IsBusy(), 60000);
    const QStringList lines = frame->OutputPane()->Log().Lines();
    ASSERT_FALSE(lines.isEmpty());
    EXPECT_EQ(lines.last(), QStringLiteral("> SUCCESS:Compile Done"));
    noErrors();
    frame->Action(Command::kCloseProject)->trigger();
}

// Two corpus projects, each with the key of a page to open. Tests are named Marlin and Klipper by
// index.
INSTANTIATE_TEST_SUITE_P(Corpus, ImportedProjectFrameTest,
                         ::testing::Values(OpenedCorpus{kMarlin, QStringLiteral("PG0030")},
                                           OpenedCorpus{kKlipper, QStringLiteral("PG0009")}),
                         [](const ::testing::TestParamInfo<OpenedCorpus>& info) {
                             return info.index == 0 ? "Marlin" : "Klipper";
                         });
