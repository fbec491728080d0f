// The pane's routing: which grid a code shows, which applier an edit reaches, the modified
// flag, elements that leave while shown, and the geometry refresh of the main window.
#include "PaneFixture.h"

#include <QCoreApplication>

#include "editor/EditorHost.h"
#include "platform/WindowMessages.h"
#include "project/UserNotifier.h"
#include "properties/PaneGrids.h"

namespace {

// Uses PaneFixture unchanged: English, an 800 x 480 project, one open page and the counting host.
class PaneRoutingTest : public PaneFixture {};

// GridOfCode and the pane must agree for every code. Codes 116 and 117 share grid 18, and codes
// mapped to -1 have no grid, yet CurrentCode still reports the code that was shown.
TEST_F(PaneRoutingTest, EachCodeShowsItsGrid)
{
    struct Case { int code, grid; };
    const Case cases[] = {{0, 0}, {108, 1}, {100, 2}, {101, 3}, {103, 4}, {105, 5}, {104, 6}, {102, 7},
                          {106, 8}, {107, 9}, {109, 10}, {120, 11}, {114, 12}, {121, 13}, {122, 14},
                          {123, 15}, {124, 16}, {115, 17}, {116, 18}, {117, 18}, {118, 19}, {125, 20},
                          {126, 21}, {127, 22}, {113, -1}, {119, -1}, {110, -1}, {111, -1}, {2, -1}};
    CPageElement* element = AddElement(ElementKind::kTouchKey);
    for (const Case& c : cases) {
        EXPECT_EQ(GridOfCode(c.code), c.grid) << c.code;
        pane.ShowElementProperties(c.code, element);
        EXPECT_EQ(pane.ShownGrid(), c.grid) << c.code;
        EXPECT_EQ(pane.CurrentCode(), c.code);
    }
    // A pop-up title is shown by its pop-up type.
    EXPECT_EQ(ShowCodeOf(ElementKind::kPopupTitle, 3), 115);
    EXPECT_EQ(ShowCodeOf(ElementKind::kPopupTitle, 4), 117);
    EXPECT_EQ(ShowCodeOf(ElementKind::kPopupTitle, 0), 116);
    EXPECT_EQ(ShowCodeOf(ElementKind::kTouchKey, 3), 100);
    // Grid 0 has no groups.
    EXPECT_EQ(pane.grid(0)->groupCount(), 0);
}

TEST_F(PaneRoutingTest, ShowMessageSelectsAndLoads)
{
    CPageElement* key = AddElement(ElementKind::kTouchKey, {10, 20, 110, 60});
    QSignalSpy shown(&pane, &PropertiesPane::gridShown);
    // The message carries the kind and the element pointer; handling it selects the grid, records
    // the object and emits gridShown once, with the grid index.
    SendWindowMessage(&pane, WindowMessage::kShowProperties, ElementKind::kTouchKey, reinterpret_cast<qintptr>(key));
    EXPECT_EQ(pane.ShownGrid(), PaneGrid::kTouchKey);
    EXPECT_EQ(pane.CurrentObject(), key);
    ASSERT_EQ(shown.count(), 1);
    EXPECT_EQ(shown[0][0].toInt(), PaneGrid::kTouchKey);
    EXPECT_EQ(Row(PaneGrid::kTouchKey, 0, 0)->text(), "Touch Key");
    EXPECT_EQ(Row(PaneGrid::kTouchKey, 0, 2)->integer(), 10);
    // Height is bottom minus top: 60 − 20 = 40.
    EXPECT_EQ(Row(PaneGrid::kTouchKey, 0, 5)->integer(), 40);

    page.pageName = QStringLiteral("PG0007-Settings");
    SendWindowMessage(&pane, WindowMessage::kShowProperties, ElementKind::kPage, reinterpret_cast<qintptr>(&page));
    EXPECT_EQ(Row(PaneGrid::kPage, 0, 0)->text(), "PG0007-Settings");
    // Row 1 shows the key part of the page name, "PG0007" from "PG0007-Settings".
    EXPECT_EQ(Row(PaneGrid::kPage, 0, 1)->text(), "PG0007");
    EXPECT_EQ(Row(PaneGrid::kPage, 0, 2)->text(), "800");
    EXPECT_EQ(Row(PaneGrid::kPage, 0, 3)->text(), "480");

    // Kind 0 with a null object gives the empty grid and clears the current object.
    SendWindowMessage(&pane, WindowMessage::kShowProperties, 0, 0);
    EXPECT_EQ(pane.ShownGrid(), PaneGrid::kEmpty);
    EXPECT_EQ(pane.CurrentObject(), nullptr);
    EXPECT_TRUE(SendWindowMessage(&pane, 0x5F4));
}

// Every commit returns true and sets modified, even when nothing is written or the value is
// refused.
TEST_F(PaneRoutingTest, EditsReachOnlyTheCurrentKindAndAlwaysMarkTheProject)
{
    CPageElement* key = AddElement(ElementKind::kTouchKey);
    CPageElement* bar = AddElement(ElementKind::kProgressBar, {0, 0, 50, 20});
    pane.ShowElementProperties(ElementKind::kTouchKey, key);

    // A row of another grid changes nothing in the element shown.
    project.modified = 0;
    // The progress-bar grid is not the one shown, so neither the key nor the bar moves.
    EXPECT_TRUE(pane.grid(PaneGrid::kProgressBar)->commitFromUser(Row(PaneGrid::kProgressBar, 0, 2), 300));
    EXPECT_EQ(project.modified, 1);
    EXPECT_EQ(key->pageRect.left, 100);
    EXPECT_EQ(bar->pageRect.left, 0);

    // A refused value still marks the project.
    project.modified = 0;
    EXPECT_TRUE(pane.grid(PaneGrid::kTouchKey)->commitFromUser(Row(PaneGrid::kTouchKey, 0, 2), 701));
    EXPECT_EQ(project.modified, 1);
    EXPECT_EQ(key->pageRect.left, 100);
    EXPECT_EQ(output.Texts(), QStringList({"WARNING:Value is too large"}));
    EXPECT_EQ(Row(PaneGrid::kTouchKey, 0, 2)->integer(), 701); // the typed value stays

    EXPECT_TRUE(pane.grid(PaneGrid::kTouchKey)->commitFromUser(Row(PaneGrid::kTouchKey, 0, 2), 700));
    EXPECT_EQ(key->pageRect.left, 700);

    // The ID row goes through the ID rule.
    EXPECT_TRUE(pane.grid(PaneGrid::kTouchKey)->commitFromUser(Row(PaneGrid::kTouchKey, 0, 1), 5));
    EXPECT_EQ(key->id, 5);
    // Changing the ID also renames the label, to "Touch Key 5".
    EXPECT_EQ(key->label, "Touch Key 5");

    // A grid's own applier replaces the shared one.
    int ownCalls = 0;
    // With a grid's own applier set, the shared applier does not run, so the edited top stays 50.
    pane.SetSheetHandlers(PaneGrid::kTouchKey, nullptr, [&](PropItem&, CObject& object) {
        EXPECT_EQ(&object, key);
        ++ownCalls;
    });
    pane.grid(PaneGrid::kTouchKey)->commitFromUser(Row(PaneGrid::kTouchKey, 0, 3), 11);
    EXPECT_EQ(ownCalls, 1);
    EXPECT_EQ(key->pageRect.top, 50);
}

// The page model tells the pane through the editor host that elements go.
class PaneHost : public EditorHost {
public:
    PropertiesPane* pane = nullptr;
    float ZoomFactor() const override { return 1.0f; }
    void ShowProperties(int code, CObject* object) override { pane->ShowElementProperties(code, object); }
    void PostToolFinished() override {}
    void ObjectRemoved(CObject* object) override { pane->ObjectRemoved(object); }
};

// Only removing the shown element clears the grid. While the grid is being left, the pane emits
// finishEditingRequested, and the commit made from it must neither write to the deleted key nor
// log anything.
TEST_F(PaneRoutingTest, ARemovedElementGivesTheEmptyGridAndTakesNoMoreWrites)
{
    PaneHost editorHost;
    editorHost.pane = &pane;
    page.SetHost(&editorHost);
    CPageElement* key = AddElement(ElementKind::kTouchKey);
    CPageElement* other = AddElement(ElementKind::kTouchKey);
    pane.ShowElementProperties(ElementKind::kTouchKey, key);

    // Another element going changes nothing.
    page.elements.RemoveElement(other, project);
    EXPECT_EQ(pane.ShownGrid(), PaneGrid::kTouchKey);

    // A commit at the moment the grid is left writes nowhere.
    QObject::connect(&pane, &PropertiesPane::finishEditingRequested, &pane, [&] {
        pane.grid(PaneGrid::kTouchKey)->commitFromUser(Row(PaneGrid::kTouchKey, 0, 2), 5);
    });
    page.elements.RemoveElement(key, project); // deleted now
    EXPECT_EQ(pane.ShownGrid(), PaneGrid::kEmpty);
    EXPECT_EQ(pane.CurrentObject(), nullptr);
    EXPECT_TRUE(output.Texts().isEmpty());

    // A refresh queued for the gone element writes nothing.
    Row(PaneGrid::kTouchKey, 0, 2)->setInt(123);
    // The pointer no longer refers to an element on the open page, so the row keeps the 123 set
    // just before.
    pane.RefreshElementGeometry(key, ElementKind::kTouchKey);
    EXPECT_EQ(Row(PaneGrid::kTouchKey, 0, 2)->integer(), 123);
    // editorHost is a local that is destroyed before the fixture's page, so the page must let go
    // of it first.
    page.SetHost(nullptr);
}

// Removing a key also drops its pop-up window from the pane, and closing or resetting the page
// drops whatever it shows, including the page itself.
TEST_F(PaneRoutingTest, ResetPagePopupPairAndClosedPageLetGo)
{
    PaneHost editorHost;
    editorHost.pane = &pane;
    page.SetHost(&editorHost);
    CPageElement* key = AddElement(ElementKind::kTouchKey);
    key->hasPopup = 1;
    key->popupWindow = std::make_unique<CPageElement>();
    key->popupWindow->kind = ElementKind::kPopupWindow;
    key->popupWindow->owner = key;

    pane.ShowElementProperties(ElementKind::kPopupWindow, key->popupWindow.get());
    page.elements.TellRemoved(*key); // the key's pop-up pair is deleted with it
    EXPECT_EQ(pane.ShownGrid(), PaneGrid::kEmpty);

    pane.ShowElementProperties(ElementKind::kTouchKey, key);
    page.TellClosing();
    EXPECT_EQ(pane.CurrentObject(), nullptr);

    pane.ShowElementProperties(ElementKind::kPage, &page);
    page.TellClosing();
    EXPECT_EQ(pane.ShownGrid(), PaneGrid::kEmpty);

    pane.ShowElementProperties(ElementKind::kTouchKey, key);
    page.Reset(CProjectManager::kCurrentFormatVersion);
    EXPECT_EQ(pane.CurrentObject(), nullptr);
    page.SetHost(nullptr);
}

// Selecting B first emits finishEditingRequested, and the edit committed from it is written to A,
// the object the editor was opened for; the grid then loads B's left, 300.
TEST_F(PaneRoutingTest, PendingEditLandsInTheObjectItWasOpenedFor)
{
    CPageElement* a = AddElement(ElementKind::kTouchKey, {10, 10, 60, 30});
    CPageElement* b = AddElement(ElementKind::kTouchKey, {300, 10, 350, 30});
    pane.ShowElementProperties(ElementKind::kTouchKey, a);
    // An editor open on X of A holds 42 when B is selected.
    bool pending = true;
    QObject::connect(&pane, &PropertiesPane::finishEditingRequested, &pane, [&] {
        // std::exchange lets the commit run only once, even if the signal is emitted again.
        if (std::exchange(pending, false))
            pane.grid(PaneGrid::kTouchKey)->commitFromUser(Row(PaneGrid::kTouchKey, 0, 2), 42);
    });
    pane.ShowElementProperties(ElementKind::kTouchKey, b);
    EXPECT_EQ(a->pageRect.left, 42);
    EXPECT_EQ(b->pageRect.left, 300);
    EXPECT_EQ(Row(PaneGrid::kTouchKey, 0, 2)->integer(), 300);
}

// The pane refreshes the grid of the given kind whenever the element is on an open page, even if
// it is not the element shown.
TEST_F(PaneRoutingTest, GeometryRefreshForWindowsTitlesAndElementsOnOpenPages)
{
    CPageElement* key = AddElement(ElementKind::kTouchKey, {1, 2, 101, 42});
    key->hasPopup = 1;
    key->popupWindow = std::make_unique<CPageElement>();
    key->popupWindow->kind = ElementKind::kPopupWindow;
    key->popupWindow->maxValue = 30; // pop x
    key->popupWindow->minValue = 40; // pop y
    key->popupTitle = std::make_unique<CPageElement>();
    key->popupTitle->kind = ElementKind::kPopupTitle;
    key->popupTitle->pageRect = {5, 6, 105, 30};

    pane.RefreshElementGeometry(key, ElementKind::kTouchKey); // not shown, but on the open page
    EXPECT_EQ(Row(PaneGrid::kTouchKey, 0, 3)->integer(), 2);

    pane.RefreshElementGeometry(key->popupWindow.get(), ElementKind::kPopupWindow);
    EXPECT_EQ(Row(PaneGrid::kPopWindow, 1, 0)->integer(), 30);
    EXPECT_EQ(Row(PaneGrid::kPopWindow, 1, 1)->integer(), 40);

    key->popupTitle->mode = 3;
    // A title in mode 3 refreshes the number-title grid, with height 30 − 6 = 24; in mode 0 the
    // pop-title grid gets 40 − 6 = 34, and the number-title grid keeps 24.
    pane.RefreshElementGeometry(key->popupTitle.get(), ElementKind::kPopupTitle);
    EXPECT_EQ(Row(PaneGrid::kPipNumberTitle, 0, 5)->integer(), 24);
    key->popupTitle->mode = 0;
    key->popupTitle->pageRect.bottom = 40;
    pane.RefreshElementGeometry(key->popupTitle.get(), ElementKind::kPopupTitle);
    EXPECT_EQ(Row(PaneGrid::kPopTitle, 0, 5)->integer(), 34);
    EXPECT_EQ(Row(PaneGrid::kPipNumberTitle, 0, 5)->integer(), 24);

    // An element on no open page is not read.
    CPageElement loose;
    loose.kind = ElementKind::kTouchKey;
    loose.pageRect = {9, 9, 19, 19};
    // loose is on no open page, so the touch-key Y row keeps 2.
    pane.RefreshElementGeometry(&loose, ElementKind::kTouchKey);
    EXPECT_EQ(Row(PaneGrid::kTouchKey, 0, 3)->integer(), 2);
}

// Records each message text instead of opening a box.
class FakeMessageBoxes : public IUserNotifier {
public:
    QStringList shown;
    void ShowMessage(const QString& text) override { shown << text; }
};

// A box requested inside an applier is not shown during the edit; it appears once the event loop
// runs.
TEST_F(PaneRoutingTest, MessageBoxesOfAppliersOpenAfterTheEdit)
{
    FakeMessageBoxes boxes;
    pane.SetMessageBoxes(&boxes);
    CPageElement* key = AddElement(ElementKind::kTouchKey);
    pane.ShowElementProperties(ElementKind::kTouchKey, key);
    int shownDuringHandler = -1;
    pane.SetSheetHandlers(PaneGrid::kTouchKey, nullptr, [&](PropItem&, CObject&) {
        pane.RequestMessageBox(QStringLiteral("Title Value too long"));
        shownDuringHandler = int(boxes.shown.size());
    });
    pane.grid(PaneGrid::kTouchKey)->commitFromUser(Row(PaneGrid::kTouchKey, 0, 2), 7);
    EXPECT_EQ(shownDuringHandler, 0);
    QCoreApplication::processEvents();
    EXPECT_EQ(boxes.shown, QStringList({"Title Value too long"}));
}

// Relabel renames every row except ID, X and Y, and reloads the shown object. After the Chinese
// scope restores English, a second Relabel brings back the English names.
TEST_F(PaneRoutingTest, RelabelRenamesRowsButIdXAndY)
{
    CPageElement* key = AddElement(ElementKind::kTouchKey);
    pane.ShowElementProperties(ElementKind::kTouchKey, key);
    {
        LanguageScope chinese(kLanguageChinese);
        pane.Relabel();
        PropItem* general = pane.GetFirstGroup(ElementKind::kGraph);
        EXPECT_EQ(general->name(), "一般");
        EXPECT_EQ(general->sub(1)->name(), "ID");
        EXPECT_EQ(general->sub(2)->name(), "X");
        EXPECT_EQ(general->sub(4)->name(), "宽度");
        EXPECT_EQ(Row(PaneGrid::kPopWindow, 1, 0)->name(), "页面X坐标");
        EXPECT_EQ(Row(PaneGrid::kStaticString, 1, 0)->name(), "字体");
        EXPECT_EQ(pane.CurrentObject(), key); // reloaded, still shown
    }
    pane.Relabel();
    EXPECT_EQ(pane.GetFirstGroup(ElementKind::kGraph)->sub(4)->name(), "Width");
}

} // namespace

// CreatePipPair places the title at the host's screen width / 3 = 266 and registers the pop-up
// window on the page's elements. Replacing the pair or deleting it makes the pane drop the object
// it shows, and deleting a pair that is not there changes nothing.
TEST_F(PaneRoutingTest, TheDataOnlyHostMakesAndRemovesAKeysPopupPair)
{
    PaneHost editorHost;
    editorHost.pane = &pane;
    page.SetHost(&editorHost);
    host.screenWidth = 800;
    host.screenHeight = 480;
    CPageElement* key = AddElement(ElementKind::kTouchKey);

    host.CreatePipPair(*key, 3);
    ASSERT_EQ(key->hasPopup, 1);
    ASSERT_NE(key->popupTitle, nullptr);
    EXPECT_EQ(key->popupTitle->pageRect.left, 800 / 3);
    EXPECT_EQ(host.PageOf(*key->popupWindow), &page.elements);
    // A second pop-up function replaces the pair: the pane lets go of the old title.
    pane.ShowElementProperties(key->popupTitle->kind, key->popupTitle.get());
    host.CreatePipPair(*key, 1);
    EXPECT_EQ(pane.CurrentObject(), nullptr);
    ASSERT_NE(key->popupTitle, nullptr);

    pane.ShowElementProperties(key->popupWindow->kind, key->popupWindow.get());
    host.DeletePipPair(*key);
    EXPECT_EQ(key->hasPopup, 0);
    EXPECT_EQ(key->popupWindow, nullptr);
    EXPECT_EQ(pane.CurrentObject(), nullptr);
    host.DeletePipPair(*key); // no pair: nothing
    EXPECT_EQ(key->hasPopup, 0);
    page.SetHost(nullptr);
}
