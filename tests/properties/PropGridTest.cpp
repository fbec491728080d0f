// The grid model: rows by position, notification only for a user's change of value, spin
// ranges that bound only the buttons, options, modified marking, and handlers that change the
// grid under the committed row.
#include "PaneFixture.h"

namespace {

// General (Name, ID, Width) and Content (VP Address, Attributes (Min Value), Colour).
class PropGridTest : public ::testing::Test {
protected:
    // The grid owns the groups. general and content are the pointers addGroup returns into it.
    PropGrid grid;
    PropItem* general = nullptr;
    PropItem* content = nullptr;

    void SetUp() override
    {
        auto g = PropItem::MakeGroup(QStringLiteral("General"));
        g->addSub(PropItem::MakeText(QStringLiteral("Name"), QStringLiteral("Touch Key")));
        g->addSub(PropItem::MakeInt(QStringLiteral("ID"), 0));
        auto width = PropItem::MakeInt(QStringLiteral("Width"), 0);
        // Width has spin limits 20..1024, which bind only the buttons, as tested below.
        width->setSpin(true, 20, 1024);
        g->addSub(std::move(width));
        general = grid.addGroup(std::move(g));

        auto c = PropItem::MakeGroup(QStringLiteral("Content"));
        auto vp = PropItem::MakeText(QStringLiteral("VP Address"), QStringLiteral("None"));
        vp->addOption(QStringLiteral("None"));
        vp->setAllowEdit(false);
        c->addSub(std::move(vp));
        auto attributes = PropItem::MakeGroup(QStringLiteral("Attributes"));
        attributes->addSub(PropItem::MakeText(QStringLiteral("Min Value"), QStringLiteral("0")));
        c->addSub(std::move(attributes));
        c->addSub(PropItem::MakeColour(QStringLiteral("Font Color"), 0));
        content = grid.addGroup(std::move(c));
    }
};

// Out-of-range indices give nullptr. After a removal, later rows move up and report their new
// index.
TEST_F(PropGridTest, RowsAreAddressedByPositionThroughNestedGroupsAndRemovals)
{
    EXPECT_EQ(grid.groupCount(), 2);
    EXPECT_EQ(grid.group(1)->sub(1)->name(), "Attributes");
    EXPECT_EQ(grid.group(1)->sub(1)->sub(0)->name(), "Min Value");
    EXPECT_EQ(grid.group(2), nullptr);
    EXPECT_EQ(grid.group(0)->sub(3), nullptr);

    content->removeSub(1);
    EXPECT_EQ(content->subCount(), 2);
    EXPECT_EQ(content->sub(1)->name(), "Font Color");
    EXPECT_EQ(content->sub(1)->indexInParent(), 1);

    content->addSub(PropItem::MakeGroup(QStringLiteral("Attributes")));
    EXPECT_EQ(content->sub(2)->name(), "Attributes");
    content->clearSubs();
    EXPECT_EQ(content->subCount(), 0);
}

// A row's kind is fixed when it is made. setText on an int row and setInt on a text row are
// ignored, and a commit of "abc" to an int row is refused.
TEST_F(PropGridTest, ValueKindNeverChanges)
{
    PropItem* id = general->sub(1);
    id->setText(QStringLiteral("12"));
    EXPECT_EQ(id->kind(), PropKind::Int);
    EXPECT_EQ(id->integer(), 0);
    EXPECT_FALSE(grid.commitFromUser(id, QStringLiteral("abc")));
    EXPECT_EQ(id->value().typeId(), QMetaType::Int);

    PropItem* name = general->sub(0);
    name->setInt(5);
    EXPECT_EQ(name->text(), "Touch Key");
}

// Loader setters never notify. A user commit returns true and notifies only when the value differs
// from the stored one.
TEST_F(PropGridTest, OnlyAUserCommitOfANewValueNotifiesOnceAfterStoring)
{
    ChangeLog log(grid);
    PropItem* id = general->sub(1);

    id->setInt(7); // a loader
    EXPECT_TRUE(log.calls.empty());

    EXPECT_FALSE(grid.commitFromUser(id, 7));
    EXPECT_TRUE(log.calls.empty());

    EXPECT_TRUE(grid.commitFromUser(id, 9));
    ASSERT_EQ(log.calls.size(), 1u);
    EXPECT_EQ(log.calls[0].first, id);
    EXPECT_EQ(log.calls[0].second.toInt(), 9); // stored before the notification
}

// A disabled row refuses the commit, and so does a group row, so the value and the log stay
// unchanged.
TEST_F(PropGridTest, DisabledRowsAndGroupsRefuseCommits)
{
    ChangeLog log(grid);
    PropItem* name = general->sub(0);
    name->setEnabled(false);
    EXPECT_FALSE(grid.commitFromUser(name, QStringLiteral("Other")));
    EXPECT_FALSE(grid.commitFromUser(general, QStringLiteral("x")));
    EXPECT_EQ(name->text(), "Touch Key");
    EXPECT_TRUE(log.calls.empty());
}

TEST_F(PropGridTest, TypedNumbersOutsideTheSpinRangeAreKeptWhileStepsStayInside)
{
    ChangeLog log(grid);
    PropItem* width = general->sub(2);
    // Typed numbers are kept even outside 20..1024. Each one differs from the last, so three
    // notifications are sent.
    for (int typed : {15, -1, 5000}) {
        EXPECT_TRUE(grid.commitFromUser(width, typed));
        EXPECT_EQ(width->integer(), typed);
    }
    EXPECT_EQ(log.calls.size(), 3u);

    struct Step { int from, steps, expected; };
    // Stepping clamps into the range. 15 + 1 gives 20, 5000 - 1 gives 1024, and 21 - 5 stops at
    // 20.
    for (const Step& s : {Step{1023, 1, 1024}, Step{1024, 1, 1024}, Step{21, -5, 20}, Step{15, 1, 20},
                          Step{5000, -1, 1024}}) {
        EXPECT_EQ(SpinStepped(s.from, s.steps, 20, 1024), s.expected) << s.from << " " << s.steps;
    }
    EXPECT_FALSE(SpinCanStepUp(1024, 20, 1024));
    EXPECT_TRUE(SpinCanStepDown(1024, 20, 1024));
    EXPECT_TRUE(SpinCanStepUp(15, 20, 1024));
    EXPECT_FALSE(SpinCanStepDown(15, 20, 1024));
    // An empty range (a limit of 0) enables neither button and steps nowhere.
    EXPECT_FALSE(SpinCanStepUp(0, 0, -1));
    EXPECT_FALSE(SpinCanStepDown(0, 0, -1));
    EXPECT_EQ(SpinStepped(0, 1, 0, -1), 0);
}

TEST_F(PropGridTest, OptionsSkipDuplicatesAndAValueOutsideThemIsKept)
{
    PropItem* vp = content->sub(0);
    // A repeated option is skipped and first-add order is kept. A text outside the options
    // survives both setText and clearOptions.
    vp->addOption(QStringLiteral("0x080010"));
    vp->addOption(QStringLiteral("None"));
    vp->addOption(QStringLiteral("0x080010"));
    EXPECT_EQ(vp->options(), QStringList({"None", "0x080010"}));

    vp->setText(QStringLiteral("Float"));
    EXPECT_EQ(vp->text(), "Float");
    vp->clearOptions();
    EXPECT_TRUE(vp->options().isEmpty());
    EXPECT_EQ(vp->text(), "Float");
}

TEST_F(PropGridTest, ModifiedAgainstTheBuiltValueWhichLoadersDoNotReset)
{
    PropItem* id = general->sub(1);
    // Modified compares against the value the row was built with, so setting back to 0 clears the
    // mark.
    EXPECT_FALSE(id->isModified());
    id->setInt(3);
    EXPECT_TRUE(id->isModified());
    id->setInt(0);
    EXPECT_FALSE(id->isModified());

    PropItem* colour = content->sub(2);
    EXPECT_TRUE(grid.commitFromUser(colour, uint(0x0000FF)));
    EXPECT_TRUE(colour->isModified());
}

TEST_F(PropGridTest, SameColourDoesNotNotifyAndDefaultGivesMinusOne)
{
    ChangeLog log(grid);
    PropItem* colour = content->sub(2);
    EXPECT_FALSE(grid.commitFromUser(colour, uint(0)));
    // The automatic colour is stored as 0xFFFFFFFF, which reads -1 as qint32. A later commit of -1
    // equals it, so only one notification is sent.
    EXPECT_TRUE(grid.commitFromUser(colour, uint(PropItem::kAutoColour)));
    EXPECT_EQ(colour->colour(), 0xFFFFFFFFu);
    EXPECT_EQ(qint32(colour->colour()), -1);
    EXPECT_EQ(colour->displayText(), ""); // the automatic colour shows no text
    EXPECT_FALSE(grid.commitFromUser(colour, -1));
    EXPECT_EQ(log.calls.size(), 1u);
}

TEST_F(PropGridTest, HandlersThatRemoveTheCommittedRowOrItsGroupLeaveTheGridConsistent)
{
    PropItem* minValue = content->sub(1)->sub(0);
    // The handler removes the committed row's own group and adds a new one. The commit still
    // returns true, two structure changes are signalled, and the old row is gone from the grid.
    QObject::connect(&grid, &PropGrid::propertyChanged, &grid, [this](PropItem*) {
        content->removeSub(1); // the Attributes group, and the committed row with it
        content->addSub(PropItem::MakeGroup(QStringLiteral("Attributes")));
    });
    QSignalSpy structure(&grid, &PropGrid::structureChanged);
    EXPECT_TRUE(grid.commitFromUser(minValue, QStringLiteral("5")));
    EXPECT_EQ(structure.count(), 2);
    EXPECT_EQ(content->subCount(), 3);
    EXPECT_EQ(content->sub(1)->name(), "Font Color");
    EXPECT_EQ(content->sub(2)->subCount(), 0);
    EXPECT_FALSE(grid.contains(minValue));

    // A row that has gone takes no commit.
    PropGrid other;
    // A row not held by the grid it is committed to is refused.
    EXPECT_FALSE(other.commitFromUser(content->sub(0), QStringLiteral("x")));

    // The whole group list cleared by a handler.
    QObject::disconnect(&grid, &PropGrid::propertyChanged, nullptr, nullptr);
    // A handler that clears every group still leaves the commit returning true and the grid empty.
    QObject::connect(&grid, &PropGrid::propertyChanged, &grid, [this](PropItem*) { grid.clear(); });
    EXPECT_TRUE(grid.commitFromUser(general->sub(1), 4));
    EXPECT_EQ(grid.groupCount(), 0);
}

} // namespace
