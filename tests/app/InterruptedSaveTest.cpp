// Saves that stop half-way, by a kill or a failing step: Save As never leaves a partial project
// under the chosen name, a stopped save says the project was not saved, and the open dialog
// completes what a stopped save left.
#include "ProjectCommandsFixture.h"

#include <QRegularExpression>

#include <unistd.h>

#include "common/OutputLog.h"
#include "project/ProjectFolderSwap.h"
#include "support/ChildProcess.h"

namespace {

using Bytes = QMap<QString, QByteArray>; // relative path -> bytes, every file below a folder

Bytes BytesOf(const QString& folder)
{
    Bytes bytes;
    const FolderState state = FolderState::Of(folder);
    for (auto it = state.files.begin(); it != state.files.end(); ++it)
        bytes.insert(it.key(), it.value().first);
    return bytes;
}

// Tells whether Save As has written its success line: the steps after it are the reopening's.
class SuccessWatch : public IOutputSink {
public:
    SuccessWatch() : m_previous(SetOutputSink(this)) {}
    ~SuccessWatch() override { SetOutputSink(m_previous); }
    void AppendLine(const QString& text) override
    {
        if (text == ui().strOutSaveSucceed)
            seen = true;
    }
    bool seen = false;

private:
    IOutputSink* m_previous;
};

enum class Stop { Kill, Fail };

// Where Save As aims: a folder that does not exist yet, or one with a file of its own and an old
// project file of the new name (replaced in one step, or by renames where the exchange is refused).
enum class Target { Missing, Existing, ExistingWithoutExchange };

class InterruptedSaveTest : public ProjectCommandsTest {
protected:
    void SetUp() override
    {
        ProjectCommandsTest::SetUp();
        CMultilingual::FillAll(kLanguageEnglish);
        SetSaveStepHook({});
    }
    void TearDown() override
    {
        SetSaveStepHook({});
        CMultilingual::FillAll(kLanguageChinese);
        ProjectCommandsTest::TearDown();
    }

    QString ChosenFolder() const { return Path(QStringLiteral("F/Copy")); }

    // A saved project "Demo" with a page edited since, and the chosen folder as `chosen` has it.
    void PrepareSaveAs(Target chosen)
    {
        if (project.projectOpen)
            commands.CloseProjectQuietly();
        for (const QString& folder : {Path(QStringLiteral("projects")), Path(QStringLiteral("F"))}) {
            QDir(folder).removeRecursively();
            QDir().mkpath(folder);
        }
        ASSERT_NO_FATAL_FAILURE(SavedProject());
        Write(WorkFolder() + QStringLiteral("Resource/Pages/PG0000"), "page, edited");
        project.modified = 1;
        if (chosen != Target::Missing) {
            Write(ChosenFolder() + QStringLiteral("/mine.txt"), "mine");
            Write(ChosenFolder() + QStringLiteral("/Copy.qpj"), "an old project file");
        }
        prompts.saveAsPath = ChosenFolder();
        tree.calls.clear();
    }

    // The file steps of a whole Save As, before it reopens the project; and the chosen folder
    // after it.
    std::pair<int, Bytes> CountSaveAsSteps(Target chosen)
    {
        PrepareSaveAs(chosen);
        int steps = 0;
        SuccessWatch watch;
        SetSaveStepHook([&](SaveStep step) {
            if (!watch.seen)
                ++steps;
            return !(chosen == Target::ExistingWithoutExchange && step == SaveStep::Exchange);
        });
        EXPECT_TRUE(commands.SaveAs());
        SetSaveStepHook({});
        return {steps, BytesOf(ChosenFolder() + u'/')};
    }

    // Save As stopped just before step `at`; whether it said it succeeded.
    bool SaveAsStoppedAt(int at, Stop stop, Target chosen)
    {
        auto hook = [at, chosen, steps = 0](SaveStep step) mutable {
            if (steps++ == at)
                return false;
            return !(chosen == Target::ExistingWithoutExchange && step == SaveStep::Exchange);
        };
        if (stop == Stop::Kill) {
            EXPECT_EQ(ExitCodeOfChild([&] {
                          SetSaveStepHook([&](SaveStep step) {
                              if (!hook(step))
                                  ::_exit(1);
                              return true;
                          });
                          commands.SaveAs();
                          return 0;
                      }),
                      1);
            return false;
        }
        SetSaveStepHook(hook);
        const bool saved = commands.SaveAs();
        SetSaveStepHook({});
        return saved;
    }

    // What lies in the chosen folder's parent besides working copies.
    QStringList BesideTheChosenFolder() const
    {
        QStringList names = Entries(Path(QStringLiteral("F")));
        names.removeIf([](const QString& name) { return name.endsWith(QStringLiteral(".tmp/")); });
        return names;
    }
};

TEST_F(InterruptedSaveTest, SaveAsStoppedAtAnyStepLeavesTheChosenFolderMissingAsItWasOrWhole)
{
    for (const Target chosen : {Target::Missing, Target::Existing, Target::ExistingWithoutExchange}) {
        const auto [steps, whole] = CountSaveAsSteps(chosen);
        ASSERT_GT(steps, 10);
        EXPECT_EQ(whole.value(QStringLiteral("Resource/Pages/PG0000")), QByteArray("page, edited"));
        EXPECT_EQ(whole.contains(QStringLiteral("mine.txt")), chosen != Target::Missing);
        for (const Stop stop : {Stop::Kill, Stop::Fail}) {
            for (int at = 0; at < steps; ++at) {
                SCOPED_TRACE(testing::Message() << "chosen folder " << int(chosen)
                                                << (stop == Stop::Kill ? ", killed" : ", failing") << " at step " << at);
                ASSERT_NO_FATAL_FAILURE(PrepareSaveAs(chosen));
                const Bytes before = BytesOf(ChosenFolder() + u'/');
                OutputCapture output;
                const bool saved = SaveAsStoppedAt(at, stop, chosen);

                // What the next open finds, once it has completed an interrupted swap.
                ProjectFolderSwap::Recover(ChosenFolder());
                const Bytes found = BytesOf(ChosenFolder() + u'/');
                const bool isWhole = found == whole;
                if (chosen == Target::Missing)
                    ASSERT_TRUE(isWhole || !QFileInfo::exists(ChosenFolder())) << QStringList(found.keys()).join(", ").toStdString();
                else
                    ASSERT_TRUE(isWhole || found == before) << QStringList(found.keys()).join(", ").toStdString();
                EXPECT_EQ(BesideTheChosenFolder(), QFileInfo::exists(ChosenFolder()) ? QStringList{"Copy/"} : QStringList());

                if (stop == Stop::Fail) {
                    EXPECT_EQ(saved, isWhole);
                    if (!saved) {
                        // The project stays open as it was, under its name, and the lines say why.
                        EXPECT_EQ(project.projectOpen, 1);
                        EXPECT_EQ(project.projectName, QStringLiteral("Demo"));
                        EXPECT_EQ(tree.calls.filter(QStringLiteral("label ")).last(), QStringLiteral("label Demo"));
                        EXPECT_TRUE(Exists(WorkFolder() + QStringLiteral("Demo.qpj")));
                        EXPECT_FALSE(Exists(WorkFolder() + QStringLiteral("Copy.qpj")));
                        EXPECT_EQ(project.modified, 1);
                        const QStringList lines = output.Texts();
                        EXPECT_TRUE(lines.contains(uiFormat(ui().strCheckSaveAsNotCopied, qUtf8Printable(ChosenFolder()))));
                        EXPECT_EQ(lines.last(), ui().strCheckProjectNotSaved);
                        // The next Save As goes through.
                        ASSERT_TRUE(commands.SaveAs());
                        EXPECT_EQ(BytesOf(ChosenFolder() + u'/'), whole);
                        continue;
                    }
                }
                if (!isWhole)
                    continue;
                // A whole folder opens as the new project.
                if (project.projectOpen)
                    commands.CloseProjectQuietly();
                commands.OpenProjectAt(ChosenFolder() + QStringLiteral("/Copy.qpj"));
                ASSERT_EQ(project.projectOpen, 1);
                EXPECT_EQ(project.projectName, QStringLiteral("Copy"));
                EXPECT_EQ(Read(WorkFolder() + QStringLiteral("Resource/Pages/PG0000")), QByteArray("page, edited"));
            }
        }
    }
}

TEST_F(InterruptedSaveTest, AStoppedSaveSaysTheProjectWasNotSavedAndKeepsItsChanges)
{
    ASSERT_NO_FATAL_FAILURE(SavedProject());
    const struct {
        const char* name;
        int language;
        std::function<void()> breakSave;
        QString failure; // how the line that names the failed step starts
    } cases[] = {
        {"the project files", kLanguageEnglish, [&] { tree.failSave = true; }, QString()},
        {"the backup", kLanguageEnglish,
         [] { SetSaveStepHook([](SaveStep step) { return step != SaveStep::Copy; }); },
         QStringLiteral("ERROR:Backup failed!")},
        {"the mirror", kLanguageEnglish,
         [] { SetSaveStepHook([](SaveStep step) { return step != SaveStep::Link; }); },
         QStringLiteral("ERROR:Save failed!")},
        {"the swap", kLanguageEnglish,
         [] {
             SetSaveStepHook([](SaveStep step) { return step != SaveStep::Exchange && step != SaveStep::Rename; });
         },
         QStringLiteral("ERROR:Save failed!")},
        {"the swap, in Chinese", kLanguageChinese,
         [] {
             SetSaveStepHook([](SaveStep step) { return step != SaveStep::Exchange && step != SaveStep::Rename; });
         },
         QStringLiteral("错误:保存失败!")},
    };
    const QString notSaved[] = {QStringLiteral("ERROR:The project was not saved; its changes are still open in the editor"),
                                QStringLiteral("错误:工程未保存，其修改仍在编辑器中打开")};
    for (const auto& c : cases) {
        for (const bool inTheBackground : {false, true}) {
            SCOPED_TRACE(testing::Message() << c.name << (inTheBackground ? ", in the background" : ""));
            CMultilingual::FillAll(c.language);
            project.screenWidth += 16; // an edit: the project file changes
            project.modified = 1;
            const FolderState before = FolderState::Of(ProjectFolder());
            c.breakSave();
            OutputCapture output;
            if (inTheBackground) {
                ASSERT_TRUE(commands.StartBackgroundSave());
                commands.WaitForBackgroundSave();
            } else {
                EXPECT_FALSE(commands.Save());
            }
            SetSaveStepHook({});
            tree.failSave = false;

            const QStringList lines = output.Texts();
            ASSERT_FALSE(lines.isEmpty());
            EXPECT_EQ(lines.last(), notSaved[c.language == kLanguageChinese ? 1 : 0]);
            if (!c.failure.isEmpty()) {
                EXPECT_EQ(lines.filter(QRegularExpression(u'^' + QRegularExpression::escape(c.failure))).size(), 1)
                    << lines.join('\n').toStdString();
            }
            EXPECT_EQ(lines.count(lines.last()), 1);
            EXPECT_EQ(project.modified, 1);
            EXPECT_EQ(FolderState::Of(ProjectFolder()), before);
        }
    }
    // Mended, the next save goes through and says nothing of the kind.
    CMultilingual::FillAll(kLanguageEnglish);
    OutputCapture output;
    ASSERT_TRUE(commands.Save());
    EXPECT_FALSE(output.Texts().contains(notSaved[0]));
    EXPECT_EQ(project.modified, 0);
}

TEST_F(InterruptedSaveTest, TheOpenDialogOpensTheProjectASaveLeftBetweenItsRenames)
{
    // The moment a save by renames has moved the old project folder aside and not yet put the new
    // one in its place: the dialog no longer shows the project folder, only the two beside it.
    ASSERT_NO_FATAL_FAILURE(SavedProject());
    commands.CloseProjectQuietly();
    const QString folder = ProjectFolder();
    const struct {
        const char* name;
        QString chosen;
    } cases[] = {
        {"the project file's own path", ProjectFile()},
        {"the file in the new state", folder + QStringLiteral(".qvl-saved/Demo.qpj")},
        {"the file in the old state", folder + QStringLiteral(".qvl-saving/Demo.qpj")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(QDir().mkdir(folder + QStringLiteral(".qvl-saved")));
        ASSERT_TRUE(CProjectManager::CopyFolderTree(folder, folder + QStringLiteral(".qvl-saved")));
        Write(folder + QStringLiteral(".qvl-saved/Resource/Notes/new.txt"), "new state");
        ASSERT_TRUE(QDir().rename(folder, folder + QStringLiteral(".qvl-saving")));

        prompts.openPath = c.chosen;
        commands.OpenProject();
        ASSERT_EQ(project.projectOpen, 1);
        EXPECT_EQ(projectPath, ProjectFile());
        EXPECT_EQ(Read(WorkFolder() + QStringLiteral("Resource/Notes/new.txt")), QByteArray("new state"));
        EXPECT_EQ(Read(folder + QStringLiteral("/Resource/Notes/new.txt")), QByteArray("new state"));
        EXPECT_EQ(Entries(Path(QStringLiteral("projects"))),
                  (QStringList{QStringLiteral("Demo/"), QStringLiteral("Demo.bak/"), QStringLiteral("Demo_0.tmp/")}));
        EXPECT_EQ(commands.History().Entries().first(), ProjectFile());
        commands.CloseProjectQuietly();
        QFile::remove(folder + QStringLiteral("/Resource/Notes/new.txt"));
    }
}

} // namespace
