// Page documents in MDI windows: opening, titles, the open-pages list of the project, saving and
// closing, and what happens when a page cannot be read or written.
#include "editor/ui/PageWindowFixture.h"

#include <QDateTime>

#include "editor/ElementKind.h"
#include "editor/ReferenceRenames.h"

namespace {

// Reads the file's last-modified time through QFileInfo, so a test can tell whether a save rewrote
// the file.
QDateTime ModificationTime(const QString& path)
{
    return QFileInfo(path).fileTime(QFileDevice::FileModificationTime);
}

// Moves the file's modification time back to the start of 2001, so that any later write shows up
// as a newer year. QFileDevice::setFileTime works only on an open file, which is why the file is
// opened ReadWrite first. A failed ASSERT here returns from this helper only, not from the calling
// test.
void SetOldModificationTime(const QString& path)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.setFileTime(QDateTime(QDate(2001, 1, 1), QTime(0, 0)), QFileDevice::FileModificationTime));
}

} // namespace

// Opening the main page must give exactly one 850 x 540 MDI window titled with the page's table
// name. It must show no message and make this page active in two places: the project holds the
// CWorkArea and the manager holds the canvas widget.
TEST_F(PageWindowTest, OpeningAPageShowsOneTitledWindowAndSavesItOnce)
{
    // The old time is set on the very file that Open reads, so the year check below shows that
    // opening alone rewrote it.
    const QString path = PageFilePath(QStringLiteral("PG0000"));
    SetOldModificationTime(path);
    PageFrame* frame = Open();
    ASSERT_TRUE(frame);
    EXPECT_EQ(area.subWindowList().size(), 1);
    EXPECT_EQ(frame->windowTitle(), QStringLiteral("PG0000-Main"));
    EXPECT_EQ(frame->Document().Title(), QStringLiteral("PG0000-Main"));
    EXPECT_EQ(frame->size(), QSize(850, 540));
    // 2001 is the year SetOldModificationTime wrote, so any later year means the file was written
    // during this test.
    EXPECT_GT(ModificationTime(path).date().year(), 2001); // saved although nothing changed
    EXPECT_TRUE(notifier.messages.isEmpty());
    EXPECT_EQ(project.activeCanvas, &frame->Document().Page());
    EXPECT_EQ(manager->ActiveCanvas(), CanvasOf(frame));
}

// NewPage takes its window title from the table entry whose key matches project.lastNewPageName,
// takes that key as the page name and creates the file at the pages path plus the key.
TEST_F(PageWindowTest, ANewPageTakesTheLastNewPageName)
{
    // The table entry must exist before the name is set, because the title "PG0007-New" comes from
    // this entry.
    project.pagesTable.Pages().Append(std::make_unique<CUnit>(7u, QStringLiteral("PG0007-New"), QStringLiteral("PG0007")));
    project.lastNewPageName = QStringLiteral("PG0007");
    PageFrame* frame = manager->NewPage();
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->Document().Title(), QStringLiteral("PG0007-New"));
    EXPECT_EQ(frame->Document().Page().pageName, QStringLiteral("PG0007"));
    EXPECT_TRUE(QFileInfo::exists(PageFilePath(QStringLiteral("PG0007"))));
}

// The rename goes to the project, not the manager, yet the open window, its page and the manager's
// lookups all follow it.
TEST_F(PageWindowTest, APageRenameRetitlesItsOpenWindow)
{
    AddPage(3, QStringLiteral("PG0003-Second"));
    PageFrame* frame = Open(QStringLiteral("PG0003"));
    ASSERT_TRUE(frame);
    // Before the rename, the old title finds the page object held by the open window.
    EXPECT_EQ(manager->FindPage(QStringLiteral("PG0003-Second")), &frame->Document().Page());

    RenamePageReferences(project, QStringLiteral("PG0003"), QStringLiteral("PG0007-Second"));

    EXPECT_EQ(frame->windowTitle(), QStringLiteral("PG0007-Second"));
    EXPECT_EQ(frame->Document().Page().pageName, QStringLiteral("PG0007-Second"));
    EXPECT_EQ(manager->FindPageToChange(QStringLiteral("PG0007-Second")), &frame->Document().Page());
    // After the rename, the old title finds nothing.
    EXPECT_EQ(manager->FindPage(QStringLiteral("PG0003-Second")), nullptr);
}

TEST_F(PageWindowTest, TheProjectListsFindsAndClosesOpenPages)
{
    AddPage(3, QStringLiteral("PG0003-Second"));
    PageFrame* first = Open();
    PageFrame* second = Open(QStringLiteral("PG0003"));
    ASSERT_TRUE(first && second);
    // The titles come back in the order the windows were opened.
    EXPECT_EQ(manager->OpenPageTitles(), (QStringList{QStringLiteral("PG0000-Main"), QStringLiteral("PG0003-Second")}));
    EXPECT_EQ(manager->FindOpenPageWorkArea(QStringLiteral("PG0003-Second")), &second->Document().Page());
    // An unknown key gives nullptr, and RaisePage on an unknown title returns false, without
    // touching the active window.
    EXPECT_EQ(manager->FindOpenPageWorkArea(QStringLiteral("PG0009")), nullptr);
    // Raising by title activates that subwindow and also moves the project's active canvas to its
    // page.
    EXPECT_TRUE(manager->RaisePage(QStringLiteral("PG0000-Main")));
    EXPECT_EQ(area.activeSubWindow(), first);
    EXPECT_EQ(project.activeCanvas, &first->Document().Page());
    EXPECT_FALSE(manager->RaisePage(QStringLiteral("PG0009")));

    // An edit of the second page reaches its file when the project closes its windows.
    second->Document().Page().backgroundColor = 0x00123456;
    // Only the window with this title closes. processEvents runs the queued events before the
    // subwindows are counted.
    project.ClosePageWindows(QStringLiteral("PG0003-Second"));
    QCoreApplication::processEvents();
    EXPECT_EQ(area.subWindowList().size(), 1);
    // A fresh CWorkArea loaded from disk proves that the edit was written by the close, not just
    // kept in memory.
    CWorkArea stored;
    PageFile::Load(PageFilePath(QStringLiteral("PG0003")), stored, project.Context());
    EXPECT_EQ(stored.backgroundColor, 0x00123456u);

    // An empty title closes every page window.
    project.ClosePageWindows(QString());
    QCoreApplication::processEvents();
    EXPECT_TRUE(area.subWindowList().isEmpty());
    EXPECT_TRUE(manager->OpenPageTitles().isEmpty());
}

TEST_F(PageWindowTest, ClosingAWindowSavesThePageResetsItAndClearsTheActiveCanvas)
{
    PageFrame* frame = Open();
    ASSERT_TRUE(frame);
    CWorkArea& page = frame->Document().Page();
    // The fixture's main page has no elements, so a stored count of 1 can only come from a save
    // made by the close.
    page.elements.Append(Element(ElementKind::kTouchKey, {10, 10, 60, 40}));
    // close() returns true here because the save succeeded.
    ASSERT_TRUE(frame->close());
    EXPECT_EQ(project.activeCanvas, nullptr);
    EXPECT_EQ(manager->ActiveCanvas(), nullptr);
    ASSERT_FALSE(host.shown.empty());
    // The last entry the host recorded is 0 with a null object.
    EXPECT_EQ(host.shown.back(), (std::pair<int, CObject*>{0, nullptr}));
    CWorkArea stored;
    PageFile::Load(PageFilePath(QStringLiteral("PG0000")), stored, project.Context());
    EXPECT_EQ(stored.elements.Elements().size(), 1u);
    // The file is already written when close() returns. The subwindow leaves the list only after
    // the event loop runs.
    QCoreApplication::processEvents();
    EXPECT_TRUE(area.subWindowList().isEmpty());
}

TEST_F(PageWindowTest, ADamagedPageFileOpensNoWindowAndSaysSo)
{
    const QString path = PageFilePath(QStringLiteral("PG0004"));
    // The file is given three bytes that PageFile cannot load as a page.
    WriteFile(path, QByteArray("\x05\x00\x00", 3));
    EXPECT_EQ(manager->OpenPage(path), nullptr);
    EXPECT_TRUE(area.subWindowList().isEmpty());
    ASSERT_EQ(notifier.messages.size(), 1);
    // The one message names the page's key, so the user can tell which file failed.
    EXPECT_TRUE(notifier.messages.front().contains(QStringLiteral("PG0004")));
    // A path with no file also returns nullptr and adds exactly one more message.
    EXPECT_EQ(manager->OpenPage(root + QStringLiteral("missing")), nullptr);
    EXPECT_EQ(notifier.messages.size(), 2);
}

TEST_F(PageWindowTest, AFailedSaveIsReportedAndKeepsTheUsersWindowOpen)
{
    PageFrame* frame = Open();
    ASSERT_TRUE(frame);
    // The pages path is read before the folder is moved, and its trailing separator is dropped
    // with cleanPath, so a plain file takes the folder's name.
    const QString pages = project.GetPagesPath();
    const QByteArray before = ReadFile(PageFilePath(QStringLiteral("PG0000")));
    // The pages folder is replaced by a file: nothing can be written there.
    const QString moved = root + QStringLiteral("pages-moved");
    ASSERT_TRUE(QDir().rename(pages, moved));
    WriteFile(QDir::cleanPath(pages), QByteArray("not a folder"));
    frame->Document().Page().backgroundColor = 0x00ABCDEF;

    // The save fails, so close() returns false and the window with its unsaved edit stays.
    EXPECT_FALSE(frame->close());
    EXPECT_EQ(area.subWindowList().size(), 1);
    ASSERT_EQ(notifier.messages.size(), 1);
    EXPECT_TRUE(notifier.messages.front().contains(QStringLiteral("PG0000-Main")));
    EXPECT_EQ(frame->Document().Page().backgroundColor, 0x00ABCDEFu); // the edit is still there
    // An explicit save by title fails the same way. The file in the moved folder matches what it
    // held before the folder was moved.
    EXPECT_FALSE(manager->SavePage(QStringLiteral("PG0000-Main")));
    EXPECT_EQ(ReadFile(moved + QStringLiteral("/PG0000")), before);

    // A close the project asks for reports and goes on.
    project.ClosePageWindows(QString());
    QCoreApplication::processEvents();
    EXPECT_TRUE(area.subWindowList().isEmpty());
    // The close, the save and the project-wide close each report a failure, so at least three
    // messages are expected.
    EXPECT_GE(notifier.messages.size(), 3);
}

TEST_F(PageWindowTest, TheMainWindowAsksWhatIsStillOpenAndRelabelsIt)
{
    // A touch key with id 4 and a popup title and window is written over the fixture's main page
    // file. AddPage finds the existing table entry and adds none.
    std::vector<std::unique_ptr<CPageElement>> elements;
    elements.push_back(Element(ElementKind::kTouchKey, {10, 10, 60, 40}));
    elements.back()->id = 4;
    elements.back()->hasPopup = 1;
    elements.back()->popupTitle = Element(ElementKind::kPopupTitle, {100, 100, 200, 132});
    elements.back()->popupWindow = Element(ElementKind::kPopupWindow, {100, 135, 200, 300});
    AddPage(0, QStringLiteral("PG0000-Main"), std::move(elements));
    PageFrame* frame = Open();
    ASSERT_TRUE(frame);
    CWorkArea* page = &frame->Document().Page();
    CPageElement* key = page->elements.Elements().front().get();
    EXPECT_TRUE(manager->IsCanvasOpen(page));
    EXPECT_TRUE(manager->IsElementOpen(key));
    EXPECT_TRUE(manager->IsElementOpen(key->popupWindow.get()));
    // After loading, the popup window points back to the key that owns it.
    EXPECT_EQ(key->popupWindow->owner, key);
    // In English the label is "Touch Key" followed by the element's id.
    EXPECT_EQ(key->label, QStringLiteral("Touch Key 4"));

    // After switching the language, Relabel rebuilds each label from the kind's prefix and the id
    // but leaves the popup title's text alone.
    CMultilingual::FillAll(kLanguageChinese);
    manager->Relabel();
    EXPECT_EQ(key->label, LabelPrefix(ElementKind::kTouchKey) + QStringLiteral(" 4"));
    EXPECT_NE(key->label, QStringLiteral("Touch Key 4"));
    EXPECT_EQ(key->popupTitle->text, QStringLiteral("PIP Title 1")); // texts stay as they are

    // A work area that no window shows is never reported open.
    CWorkArea closed;
    EXPECT_FALSE(manager->IsCanvasOpen(&closed));
    ASSERT_TRUE(frame->close());
    // Once its window closes, the page and its elements are no longer reported open.
    EXPECT_FALSE(manager->IsCanvasOpen(page));
    EXPECT_FALSE(manager->IsElementOpen(key));
}
