// The page functions of a page as the "Page Function" dialog edits them: the list, the grid's
// rules for Call, VP Address and Value, and the changes they make in the page.
#include <gtest/gtest.h>

#include "common/Multilingual.h"
#include "editor/WorkArea.h"
#include "project/PageEvent.h"
#include "project/ProjectFixture.h"
#include "project/VpMemory.h"
#include "properties/PropGrid.h"
#include "properties/PropItem.h"
#include "resources/PageEvents.h"

namespace {

// Each test starts from a new project with an empty page named PG0000, five VPs besides the
// timers, and the PageEvents editor bound to the page, the project and the grid.
class PageEventsTest : public ProjectTest {
protected:
    void SetUp() override
    {
        ProjectTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(NewProject());
        page.Reset(project.FormatVersion());
        page.pageName = QStringLiteral("PG0000");
        // The project's VPs besides the timers: one string, two 32-bit, one 64-bit, one 16-bit.
        CAddressTable& vps = project.addressTable;
        // The asserts pin the addresses the allocator hands out, since the cases below list them
        // by value.
        ASSERT_EQ(vps.NewStrAddress(), 0x000080);
        ASSERT_EQ(vps.NewN32Address(), 0x020000);
        ASSERT_EQ(vps.NewN32Address(), 0x020004);
        ASSERT_EQ(vps.NewN64Address(), 0x030000);
        ASSERT_EQ(vps.NewN16Address(), 0x080000);
        // Created once the page and the address table are set up. The modified counter is then
        // cleared so that each test sees only its own changes.
        events = std::make_unique<PageEvents>(page, project, grid);
        project.modified = 0;
    }

    // An event added through the list and selected.
    CPageEvent& AddSelected()
    {
        // Add returns the new row. Selecting it makes that event the current one, so picks in the
        // grid reach it; the reference points into the page's element list.
        const std::optional<PageEvents::Row> row = events->Add();
        EXPECT_TRUE(row.has_value());
        events->Select(row->id);
        return *page.elements.FindPageEvent(row->id);
    }

    // A user's pick in a row, as the grid's editor hands it over.
    bool Pick(PropItem* row, const QString& text) { return grid.commitFromUser(row, text); }

    // Eight timer labels at 4-byte steps, for example 0x02FFE0_Timer0 for t = 0 and
    // 0x02FFFC_Timer7 for t = 7. They come first among the number VPs offered.
    static QStringList Timers()
    {
        QStringList timers;
        for (int t = 0; t < 8; ++t)
            timers << QString::asprintf("0x%06X_Timer%d", 0x02FFE0 + 4 * t, t);
        return timers;
    }

    CWorkArea page;
    PropGrid grid;
    std::unique_ptr<PageEvents> events;
};

TEST_F(PageEventsTest, AddNumbersFromTheAllocatorUpToSixtyFourFunctions)
{
    // Ids come out as 0, 1 and 2, each named Function followed by its id.
    for (int i = 0; i < 3; ++i) {
        const std::optional<PageEvents::Row> row = events->Add();
        ASSERT_TRUE(row.has_value());
        EXPECT_EQ(row->id, i);
        EXPECT_EQ(row->name, QStringLiteral("Function%1").arg(i));
    }
    EXPECT_EQ(project.modified, 1);
    ASSERT_EQ(page.elements.Events().size(), 3u);
    const CPageEvent& first = *page.elements.Events().front();
    EXPECT_EQ(first.operation, "None");
    EXPECT_EQ(first.vpName, "None");
    EXPECT_EQ(first.compileAs, "Auto");

    // Fills the page to 64 functions; the next Add must fail without marking the project modified.
    while (page.elements.Events().size() < 64)
        ASSERT_TRUE(events->Add().has_value());
    project.modified = 0;
    EXPECT_FALSE(events->Add().has_value()); // id 64 is used up
    EXPECT_EQ(page.elements.Events().size(), 64u);
    EXPECT_EQ(project.modified, 0);

    // An unknown id is refused and leaves the counter alone; a known one is deleted and marks it.
    EXPECT_FALSE(events->Delete(99));
    EXPECT_EQ(project.modified, 0);
    ASSERT_TRUE(events->Delete(5));
    EXPECT_EQ(project.modified, 1);
    EXPECT_EQ(page.elements.FindPageEvent(5), nullptr);
    // The freed id 5 is the one handed out again. The new event goes to the end of both the page's
    // list and the rows, not back into its old place.
    const std::optional<PageEvents::Row> again = events->Add();
    ASSERT_TRUE(again.has_value());
    EXPECT_EQ(again->id, 5);
    EXPECT_EQ(again->name, "Function5");
    EXPECT_EQ(page.elements.Events().back()->id, 5); // appended
    ASSERT_EQ(events->Rows().size(), 64u);
    EXPECT_EQ(events->Rows().back().name, "Function5");
}

TEST_F(PageEventsTest, TheGridHasFiveRowsWithTheCallWordsInTheUiLanguage)
{
    // Before anything is selected, all five rows are disabled.
    ASSERT_EQ(grid.groupCount(), 5);
    const QStringList names{"ID", "Call", "VP Address", "Value", "Compile As"};
    const QStringList tips{"Event ID", "Page Call Event", "Event VP", "Value", "Auto_vp_mode"};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(grid.group(i)->name(), names[i]);
        EXPECT_EQ(grid.group(i)->description, tips[i]);
        EXPECT_FALSE(grid.group(i)->isEnabled()) << i; // cleared
    }
    // The Call row offers exactly the 23 words of CallWords and, like the VP row, takes no typed
    // text.
    EXPECT_EQ(events->CallRow()->options(), PageEvents::CallWords());
    EXPECT_EQ(events->CallRow()->options().size(), 23);
    EXPECT_FALSE(events->CallRow()->allowEdit());
    EXPECT_FALSE(events->VpRow()->allowEdit());
    EXPECT_EQ(events->CompileAsRow()->options(), QStringList{"Auto"});

    // Relabel has to be called after the language switch for the rows to take the new words. Some
    // words, such as the one at index 1, stay the same in both languages.
    CMultilingual::FillAll(kLanguageChinese);
    events->Relabel();
    EXPECT_EQ(events->CallRow()->name(), QStringLiteral("呼叫"));
    const QStringList chinese = events->CallRow()->options();
    EXPECT_EQ(chinese.first(), QStringLiteral("无"));
    EXPECT_EQ(chinese[21], QStringLiteral("VP := 删除尾字符(VP)"));
    EXPECT_EQ(chinese[22], QStringLiteral("VP := 连接(VP,Value)"));
    EXPECT_EQ(chinese[1], QStringLiteral("VP := Value"));

    // A Chinese pick is stored in English.
    CPageEvent& event = AddSelected();
    // A pick in Chinese is matched by its place in the list and stored as the English word at that
    // index.
    ASSERT_TRUE(Pick(events->CallRow(), chinese[22]));
    EXPECT_EQ(event.operation, "VP := Concatenate(VP,Value)");
}

TEST_F(PageEventsTest, CallOffersTheVpKindsOfItsOperationAndSetsValue)
{
    // "0x000000-BUFF" comes first among the strings; the number VPs are the timers, then the four
    // number VPs made in SetUp.
    const QStringList strings{"0x000000-BUFF", "0x000080"};
    const QStringList numbers = Timers() + QStringList{"0x020000", "0x020004", "0x030000", "0x080000"};
    struct Case {
        const char* call;
        QStringList vps;
        bool value;
    };
    const Case cases[] = {
        {"VP := Value", strings + numbers, true},
        {"VP := VP + Value", numbers, true},
        {"VP := VP / Value", numbers, true},
        {"*VP := *VP XOR Value", numbers, true},
        {"Byte2(VP) := Byte0(Value)", numbers, true},
        {"bit7(VP) := LSB(Value)", numbers, true},
        {"VP := Concatenate(VP,Value)", strings, true},
        {"VP := DelLastChar(VP)", strings, false},
        {"BUFF := VP", strings + numbers, false},
        {"VP := BUFF", strings + numbers, false},
    };
    CPageEvent& event = AddSelected();
    // For each call the VP row is enabled, offers "None" plus the matching VP kinds, and shows
    // "None" again. Value is enabled only for the calls that take one.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.call);
        // Cleared per case so that each pick is seen to mark the project modified.
        project.modified = 0;
        ASSERT_TRUE(Pick(events->CallRow(), QString::fromLatin1(c.call)));
        EXPECT_EQ(event.operation, QString::fromLatin1(c.call));
        EXPECT_EQ(project.modified, 1);
        EXPECT_TRUE(events->VpRow()->isEnabled());
        EXPECT_EQ(events->VpRow()->options(), QStringList{"None"} + c.vps);
        EXPECT_EQ(events->VpRow()->text(), "None");
        EXPECT_EQ(events->ValueRow()->isEnabled(), c.value);
    }

    // Back to None: VP Address offers "None" only; the event keeps its VP and value.
    ASSERT_TRUE(Pick(events->CallRow(), QStringLiteral("VP := Value")));
    ASSERT_TRUE(Pick(events->VpRow(), QStringLiteral("0x020004")));
    ASSERT_TRUE(Pick(events->ValueRow(), QStringLiteral("7")));
    // Going back to None empties the VP choices and disables both rows, but the event's stored VP
    // and value stay as they were.
    ASSERT_TRUE(Pick(events->CallRow(), QStringLiteral("None")));
    EXPECT_EQ(events->VpRow()->options(), QStringList{"None"});
    EXPECT_FALSE(events->VpRow()->isEnabled());
    EXPECT_FALSE(events->ValueRow()->isEnabled());
    EXPECT_EQ(event.vpName, "0x020004");
    EXPECT_EQ(event.value, "7");
}

TEST_F(PageEventsTest, LoadingEnablesValueByTheVpAndAChangeOfCallByTheOperation)
{
    CPageEvent& buffer = AddSelected();
    buffer.operation = QStringLiteral("VP := BUFF");
    buffer.vpName = QStringLiteral("0x020004");
    buffer.value = QStringLiteral("3");
    CPageEvent& noVp = AddSelected();
    noVp.operation = QStringLiteral("VP := VP + Value");
    CPageEvent& none = AddSelected();
    none.vpName = QStringLiteral("0x020000");

    // On load Value is enabled because a VP is set, even though the operation takes no value. The
    // ID and Compile As rows stay disabled.
    events->Select(buffer.id);
    EXPECT_EQ(events->IdRow()->integer(), buffer.id);
    EXPECT_FALSE(events->IdRow()->isEnabled());
    EXPECT_EQ(events->CallRow()->text(), "VP := BUFF");
    EXPECT_TRUE(events->CallRow()->isEnabled());
    EXPECT_EQ(events->VpRow()->text(), "0x020004");
    EXPECT_EQ(events->ValueRow()->text(), "3");
    EXPECT_TRUE(events->ValueRow()->isEnabled()); // the load rule: a VP is set
    EXPECT_EQ(events->CompileAsRow()->text(), "Auto");
    EXPECT_FALSE(events->CompileAsRow()->isEnabled());
    // A change of call keeps the event's VP and shows it.
    ASSERT_TRUE(Pick(events->CallRow(), QStringLiteral("BUFF := VP")));
    EXPECT_FALSE(events->ValueRow()->isEnabled()); // the change rule: 135 takes no value
    EXPECT_EQ(events->VpRow()->text(), "0x020004");

    // An operation with no VP: the VP row is enabled but shows "None", and Value stays off.
    events->Select(noVp.id);
    EXPECT_TRUE(events->VpRow()->isEnabled());
    EXPECT_EQ(events->VpRow()->text(), "None");
    EXPECT_FALSE(events->ValueRow()->isEnabled());

    // Operation None with a VP stored: the VP row offers and shows only "None" and is disabled.
    events->Select(none.id);
    EXPECT_EQ(events->VpRow()->options(), QStringList{"None"});
    EXPECT_EQ(events->VpRow()->text(), "None");
    EXPECT_FALSE(events->VpRow()->isEnabled());
    EXPECT_FALSE(events->ValueRow()->isEnabled());

    // Select(-1) leaves no current event, resets the ID row to 0 and disables Call.
    events->Select(-1);
    EXPECT_EQ(events->CurrentEvent(), nullptr);
    EXPECT_EQ(events->IdRow()->integer(), 0);
    EXPECT_FALSE(events->CallRow()->isEnabled());
}

TEST_F(PageEventsTest, AVpChangeSetsTheRangeOfTheNewVpAndTheValueRule)
{
    CPageEvent& event = AddSelected();
    ASSERT_TRUE(Pick(events->CallRow(), QStringLiteral("VP := VP + Value")));
    struct Case {
        const char* vp;
        const char* minimum;
        const char* maximum;
    };
    // Each pick sets the event's range from the size of the new VP: 32-bit, 64-bit and 16-bit
    // here. The 64-bit limits are one inside the full signed range on each side.
    const Case cases[] = {
        {"0x020004", "-2147483648", "2147483647"},
        {"0x030000", "-9223372036854775807", "9223372036854775806"},
        {"0x080000", "-32768", "32767"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.vp);
        ASSERT_TRUE(Pick(events->VpRow(), QString::fromLatin1(c.vp)));
        EXPECT_EQ(event.vpName, QString::fromLatin1(c.vp));
        EXPECT_EQ(event.minValue, QString::fromLatin1(c.minimum));
        EXPECT_EQ(event.maxValue, QString::fromLatin1(c.maximum));
        EXPECT_TRUE(events->ValueRow()->isEnabled());
    }
    // Going back to "None" disables Value.
    ASSERT_TRUE(Pick(events->VpRow(), QStringLiteral("None")));
    EXPECT_EQ(event.vpName, "None");
    EXPECT_FALSE(events->ValueRow()->isEnabled());

    // Strings leave the range as the former VP left it: a 16-bit range outside its limits is
    // held at them first.
    ASSERT_TRUE(Pick(events->CallRow(), QStringLiteral("VP := Value")));
    // The range is set by hand after the 16-bit VP is picked. Moving to a string VP then holds
    // -40000 at the 16-bit minimum and keeps 123.
    ASSERT_TRUE(Pick(events->VpRow(), QStringLiteral("0x080000")));
    event.minValue = QStringLiteral("-40000");
    event.maxValue = QStringLiteral("123");
    ASSERT_TRUE(Pick(events->VpRow(), QStringLiteral("0x000080")));
    EXPECT_EQ(event.minValue, "-32768");
    EXPECT_EQ(event.maxValue, "123");
    EXPECT_TRUE(events->ValueRow()->isEnabled());

    // DelLastChar takes no value, so Value stays off even after a string VP is picked again.
    ASSERT_TRUE(Pick(events->CallRow(), QStringLiteral("VP := DelLastChar(VP)")));
    EXPECT_FALSE(events->ValueRow()->isEnabled());
    ASSERT_TRUE(Pick(events->VpRow(), QStringLiteral("None")));
    ASSERT_TRUE(Pick(events->VpRow(), QStringLiteral("0x000080")));
    EXPECT_FALSE(events->ValueRow()->isEnabled()); // strings keep Value off for 134
}

TEST_F(PageEventsTest, TheFormerVpsRangeIsHeldAtItsLimits)
{
    struct Case {
        int kind;
        const char* minimum;
        const char* maximum;
        const char* minimumAfter;
        const char* maximumAfter;
    };
    // For the 16- and 32-bit kinds, values at or inside the limits are kept and values beyond them
    // are replaced by the limits. The two reversed pairs come back as the full range, including
    // the 32-bit one that lies within the limits. Text that is not a number is left alone, and the
    // 64- and 128-bit kinds change nothing.
    const Case cases[] = {
        {16, "-32767", "32766", "-32767", "32766"},
        {16, "-32768", "32767", "-32768", "32767"},
        {16, "-40000", "40000", "-32768", "32767"},
        {16, "40000", "-40000", "-32768", "32767"},
        {16, " +12abc", "x", " +12abc", "x"},
        {32, "-2147483647", "2147483646", "-2147483647", "2147483646"},
        {32, "-99999999999", "99999999999", "-2147483648", "2147483647"},
        {32, "2147483647", "-2147483648", "-2147483648", "2147483647"},
        {64, "-99999999999", "99999999999", "-99999999999", "99999999999"},
        {128, "-99999999999", "99999999999", "-99999999999", "99999999999"},
    };
    for (const Case& c : cases) {
        QString minimum = QString::fromLatin1(c.minimum);
        QString maximum = QString::fromLatin1(c.maximum);
        // Called directly, outside the grid, on copies of the case strings.
        ClampRangeOfFormerVp(c.kind, minimum, maximum);
        EXPECT_EQ(minimum, QString::fromLatin1(c.minimumAfter)) << c.kind << " " << c.minimum;
        EXPECT_EQ(maximum, QString::fromLatin1(c.maximumAfter)) << c.kind << " " << c.maximum;
    }
}

TEST_F(PageEventsTest, InTheRegisterDisplayTheEventStoresTheLinearVp)
{
    // In the register display the VP row lists each VP in its register form.
    project.iniFlags.addressDisplayMode = VpMemory::kModbusDisplay;
    CPageEvent& event = AddSelected();
    ASSERT_TRUE(Pick(events->CallRow(), QStringLiteral("VP := VP + Value")));
    EXPECT_TRUE(events->VpRow()->options().contains(QStringLiteral("1:0x0002")));
    ASSERT_TRUE(Pick(events->VpRow(), QStringLiteral("1:0x0002")));
    // The register pick "1:0x0002" is stored as the linear 0x020004, with that VP's 32-bit
    // maximum.
    EXPECT_EQ(event.vpName, "0x020004");
    EXPECT_EQ(event.maxValue, "2147483647");

    // Selecting nothing and then the event again reloads the row from the stored linear VP, which
    // is shown once more in register form.
    events->Select(-1);
    events->Select(event.id);
    EXPECT_EQ(events->VpRow()->text(), "1:0x0002");
}

TEST_F(PageEventsTest, AStringVpAbove0x010000CountsAsAString)
{
    // AddAddress returns 1 for the string VP at 0x010000.
    ASSERT_EQ(project.addressTable.AddAddress(VpMemory::kString, 0x010000), 1);
    CPageEvent& event = AddSelected();
    ASSERT_TRUE(Pick(events->CallRow(), QStringLiteral("VP := Concatenate(VP,Value)")));
    ASSERT_TRUE(events->VpRow()->options().contains(QStringLiteral("0x010000")));
    // Going through 0x000080 and then "None" leaves Value off before the check.
    ASSERT_TRUE(Pick(events->VpRow(), QStringLiteral("0x000080")));
    ASSERT_TRUE(Pick(events->VpRow(), QStringLiteral("None")));
    EXPECT_FALSE(events->ValueRow()->isEnabled());
    ASSERT_TRUE(Pick(events->VpRow(), QStringLiteral("0x010000")));
    EXPECT_EQ(event.vpName, "0x010000");
    EXPECT_TRUE(events->ValueRow()->isEnabled());
    // A string VP gets 65535 as its maximum.
    EXPECT_EQ(event.maxValue, "65535"); // no number range for a string
}

TEST_F(PageEventsTest, AValueWithAZeroByteEscapeIsCorrectedWithAWarning)
{
    CPageEvent& event = AddSelected();
    ASSERT_TRUE(Pick(events->CallRow(), QStringLiteral("VP := Value")));
    ASSERT_TRUE(Pick(events->VpRow(), QStringLiteral("0x000080")));
    // "#00" is taken out of the typed text. The row and the event both show the corrected text,
    // and the notifier shows the original and the corrected text.
    ASSERT_TRUE(Pick(events->ValueRow(), QStringLiteral("A#00B")));
    EXPECT_EQ(event.value, "AB");
    EXPECT_EQ(events->ValueRow()->text(), "AB");
    EXPECT_EQ(notifier.messages,
              QStringList{"Warning! Input data invalid.\r\nOriginal:A#00B\r\nCorrected:AB\r\n"});

    // Taken as typed otherwise, without a range check.
    ASSERT_TRUE(Pick(events->ValueRow(), QStringLiteral("#41 99999999999999999999")));
    // Any other text is stored as typed, with no range check and no further message.
    EXPECT_EQ(event.value, "#41 99999999999999999999");
    EXPECT_EQ(notifier.messages.size(), 1);
}

TEST_F(PageEventsTest, RenameSetsTheNameAndDeleteForgetsTheCurrentEvent)
{
    CPageEvent& event = AddSelected();
    project.modified = 0;
    // A rename marks the project modified; an unknown id is ignored.
    events->CommitName(event.id, QStringLiteral("Start"));
    EXPECT_EQ(event.name, "Start");
    EXPECT_EQ(project.modified, 1);
    events->CommitName(42, QStringLiteral("Nobody")); // no such event: nothing

    const int id = event.id;
    ASSERT_TRUE(Pick(events->CallRow(), QStringLiteral("VP := Value")));
    // Deleting the current event forgets it and disables the Call, VP Address and Value rows.
    ASSERT_TRUE(events->Delete(id));
    EXPECT_EQ(events->CurrentEvent(), nullptr);
    for (PropItem* row : {events->CallRow(), events->VpRow(), events->ValueRow()})
        EXPECT_FALSE(row->isEnabled());
    // A view that still offered the row: the change reaches no event.
    events->ValueRow()->setEnabled(true);
    project.modified = 0;
    // The pick still succeeds and marks the project modified, but it creates no event.
    EXPECT_TRUE(Pick(events->ValueRow(), QStringLiteral("1")));
    EXPECT_EQ(project.modified, 1);
    EXPECT_TRUE(page.elements.Events().empty());
}

} // namespace
