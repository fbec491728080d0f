// One Ctrl+S runs one save on the real main window, also when the save fails and its error box is
// closed with Enter; while a save's box is open, neither Ctrl+S nor F7 starts another save.
#include "RealEditorFixture.h"

#include <QMessageBox>
#include <QTimer>

#include <functional>

#include "app/ProjectCommands.h"
#include "app/ui/FrameBuild.h"
#include "app/ui/FrameProjectCommands.h"
#include "app/ui/OutputWnd.h"
#include "editor/ui/PageView.h"

namespace {

// Closes every message box that opens with Enter, as a user does, and counts them. `onFirstBox`
// runs while the first box is still open.
class BoxCloser {
public:
    int boxes = 0;
    QStringList texts;
    std::function<void(QMessageBox&)> onFirstBox;

    BoxCloser() { Watch(); }
    ~BoxCloser() { *m_alive = false; }
    BoxCloser(const BoxCloser&) = delete;
    BoxCloser& operator=(const BoxCloser&) = delete;

private:
    // A fresh single-shot timer each time, so that a box opened inside a box is seen as well.
    void Watch()
    {
        std::shared_ptr<bool> alive = m_alive;
        QTimer::singleShot(5, [this, alive] {
            if (*alive)
                Poll();
        });
    }

    void Poll()
    {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        Watch();
        if (!box || box->property(kHandled).toBool())
            return;
        box->setProperty(kHandled, true);
        ++boxes;
        texts << box->text();
        if (boxes == 1 && onFirstBox)
            onFirstBox(*box);
        QTest::keyClick(box, Qt::Key_Enter);
    }

    static constexpr const char* kHandled = "closedByTest";
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

class SaveKeyFrameTest : public RealEditorTest {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(RealEditorTest::SetUp());
        ASSERT_NO_FATAL_FAILURE(NewProject());
        frame->SetDesktopOpener([](const QUrl&) {});
        frame->Settings().saveBeforeCompile = 1;
        frame->Settings().saveWithoutAsking = 1;
        view = frame->findChild<PageView*>();
        ASSERT_NE(view, nullptr);
        // The open page can no longer be stored: a folder stands where its file goes.
        const QString pageFile = app.project.GetPagesPath() + QStringLiteral("PG0000");
        ASSERT_TRUE(QFile::exists(pageFile));
        ASSERT_TRUE(QFile::remove(pageFile));
        ASSERT_TRUE(QDir().mkpath(pageFile));
        ASSERT_EQ(app.project.modified, 1);
    }

    // Waits until no save and no build runs any more.
    void Settle()
    {
        Commands().WaitForBackgroundSave();
        app.ProjectCommandsOfFrame()->Build().Wait();
        QTRY_VERIFY(!frame->IsBusy() && !frame->IsSaveRunning());
    }

    ProjectCommands& Commands() { return app.ProjectCommandsOfFrame()->Commands(); }
    bool Built() const { return frame->OutputPane()->Log().Lines().contains(QStringLiteral("> Compiling...")); }

    PageView* view = nullptr;
};

} // namespace

TEST_F(SaveKeyFrameTest, OneCtrlSOnThePageIsOneSaveWhenItsErrorBoxIsClosedWithEnter)
{
    BoxCloser closer;
    QTest::keyClick(view, Qt::Key_S, Qt::ControlModifier);
    Settle();
    EXPECT_EQ(closer.boxes, 1);
    EXPECT_EQ(closer.texts.value(0).toStdString(), "ERROR:The page PG0000 could not be saved!");
    EXPECT_EQ(app.project.modified, 1);

    // The next Ctrl+S saves again, once.
    QTest::keyClick(view, Qt::Key_S, Qt::ControlModifier);
    Settle();
    EXPECT_EQ(closer.boxes, 2);
}

TEST_F(SaveKeyFrameTest, WhileASavesErrorBoxIsOpenCtrlSAndF7StartNothing)
{
    const struct {
        const char* name;
        std::function<void()> save;
    } starts[] = {
        {"Ctrl+S", [this] { QTest::keyClick(view, Qt::Key_S, Qt::ControlModifier); }},
        {"menu Save", [this] { frame->Action(Command::kSave)->trigger(); }},
        {"toolbar Save", [this] { frame->Action(Command::kToolSave)->trigger(); }},
    };
    for (const auto& start : starts) {
        SCOPED_TRACE(start.name);
        frame->OutputPane()->Clear();
        BoxCloser closer;
        closer.onFirstBox = [](QMessageBox& box) {
            QTest::keyClick(&box, Qt::Key_S, Qt::ControlModifier);
            QTest::keyClick(&box, Qt::Key_F7);
        };
        start.save();
        Settle();
        EXPECT_EQ(closer.boxes, 1);
        EXPECT_FALSE(Built());
        EXPECT_FALSE(Commands().IsSaving());
    }
    // Nothing stays blocked afterwards.
    BoxCloser closer;
    QTest::keyClick(view, Qt::Key_S, Qt::ControlModifier);
    Settle();
    EXPECT_EQ(closer.boxes, 1);
}
