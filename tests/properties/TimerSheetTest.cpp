// The Timer grid: the time format with the preview written by the pane's clock, the timer VP in
// both address display forms, and the shared text rows, in both UI languages.
#include "SheetFixture.h"

#include <QTime>

namespace {

using namespace PropKey;

// Fixture that shows one timer element in the Timer grid. The pane's clock is fixed, so every
// format preview is a known string.
class TimerSheetTest : public SheetFixture {
protected:
    // Owned by the page through AddElement. Tests edit it through grid rows and then read its
    // fields directly.
    CPageElement* timer = nullptr;

    void SetUp() override
    {
        SheetFixture::SetUp();
        // The timer addresses must be in the table before Show, because the VP row's option list
        // is built from them and TheGridShowsTheTimer compares that list with TimerVps.
        project.addressTable.AddTimerAddresses();
        // Pinning the clock at 14:05:09 fixes each preview. "mm:ss" gives "05:09", "ss" gives
        // "09", and "HH:mm:ss" gives "14:05:09".
        pane.SetClock([] { return QTime(14, 5, 9); });
        timer = AddElement(ElementKind::kTimer, {100, 50, 300, 74});
        // 0x02FFE4 is 0x02FFE0 + 4 * 1, the Timer1 entry of TimerVps, so the row finds it in its
        // list.
        timer->vpName = QStringLiteral("0x02FFE4_Timer1");
        Show(ElementKind::kTimer, timer);
    }

    // Builds the expected VP list: None, two plain addresses, then eight timer entries. In the
    // test data the word form is the linear address minus 0x020000, halved, with a "1:" prefix.
    // For example, i = 7 gives linear 0x02FFFC and word 1:0x7FFE.
    QStringList TimerVps(bool wordForm)
    {
        QStringList vps{ui().strPropNone, wordForm ? "1:0x0000" : "0x020000", wordForm ? "1:0x0002" : "0x020004"};
        for (int i = 0; i < 8; ++i)
            vps << (wordForm ? QString::asprintf("1:0x%04X_Timer%d", 0x7FF0 + 2 * i, i)
                             : QString::asprintf("0x%06X_Timer%d", 0x02FFE0 + 4 * i, i));
        return vps;
    }
};

TEST_P(TimerSheetTest, TheGridShowsTheTimer)
{
    ASSERT_EQ(pane.ShownGrid(), PaneGrid::kTimer);
    PropGrid& grid = *pane.grid(PaneGrid::kTimer);
    ASSERT_EQ(grid.groupCount(), 4);
    EXPECT_EQ(grid.group(0)->sub(0)->text(), "Timer");
    EXPECT_EQ(grid.group(1)->subCount(), 4);
    EXPECT_EQ(grid.group(2)->subCount(), 2); // Align, Time Format
    EXPECT_EQ(grid.group(3)->subCount(), 1); // Timer
    EXPECT_EQ(RowOf(kTimeFormat)->name(), "Time Format");
    EXPECT_EQ(RowOf(kVpAddress)->name(), "Timer");
    // The VP row takes no free text, so a value can only come from its list.
    EXPECT_FALSE(RowOf(kVpAddress)->allowEdit());
    const SheetDef& def = pane.sheet(PaneGrid::kTimer);
    // These compare member pointers into UiTexts and SheetWords, not strings, so they hold in
    // either UI language.
    EXPECT_EQ(def.groups[0].rows[0].kindName, &UiTexts::strTipTimer);
    EXPECT_EQ(def.groups[2].rows[1].label, &UiTexts::strPropTimeFormat);
    EXPECT_EQ(def.groups[2].rows[1].words, &SheetWords::TimeFormats());
    EXPECT_EQ(def.groups[3].rows[0].label, &UiTexts::strPropTimer);

    // A freshly added timer shows the hours-minutes-seconds word.
    EXPECT_EQ(TextOf(kTimeFormat), ui().strPropHHMmSs);
    EXPECT_EQ(TextOf(kVpAddress), "0x02FFE4_Timer1");
    // With the fixture's display mode, the list is in the linear form.
    EXPECT_EQ(RowOf(kVpAddress)->options(), TimerVps(false));
}

TEST_P(TimerSheetTest, TheTimeFormatWritesThePreviewByTheClock)
{
    // shown picks the UI word in the current language. A null pointer stands for the typed text
    // "12:00", which matches no format word.
    struct Case {
        QString UiTexts::*shown; // null: a text of no format
        QString stored, preview;
    };
    const Case cases[] = {
        {&UiTexts::strPropMmSs, "mm:ss", "05:09"},
        {&UiTexts::strPropSs, "ss", "09"},
        {&UiTexts::strPropHHMmSs, "HH:mm:ss", "14:05:09"},
        {nullptr, "HH:mm:ss", "14:05:09"},
    };
    for (const Case& c : cases) {
        const QString shown = c.shown ? ui().*c.shown : QStringLiteral("12:00");
        SCOPED_TRACE(shown.toStdString());
        // Clearing the log and the preview lets each case prove its own single redraw and its own
        // preview.
        log.clear();
        timer->text.clear();
        Edit(kTimeFormat, shown);
        // The last case shows that text matching no word stores "HH:mm:ss".
        EXPECT_EQ(timer->format, c.stored);
        EXPECT_EQ(timer->text, c.preview);
        EXPECT_EQ(log, std::vector<QString>{"redraw"});
    }

    // An element whose stored word is none of the three shows the second.
    CPageElement* odd = AddElement(ElementKind::kTimer, {100, 100, 300, 124});
    // "hh" is none of the three stored words. The junk edit below leaves it unchanged, yet the
    // preview becomes "09", the seconds of 14:05:09.
    odd->format = QStringLiteral("hh");
    Show(ElementKind::kTimer, odd);
    Edit(kTimeFormat, QStringLiteral("junk"));
    EXPECT_EQ(odd->format, "hh");
    EXPECT_EQ(odd->text, "09");
}

TEST_P(TimerSheetTest, TransparentFollowsTheFlag)
{
    Edit(kTransparent, ui().strPropTrue);
    // True is stored as -1 and false as 0.
    EXPECT_EQ(timer->transparent, -1);
    // The background colour row is disabled while the element is transparent.
    EXPECT_FALSE(RowOf(kBackgroundColour)->isEnabled());
    // Junk typed into the row leaves the flag and the enable state.
    Edit(kTransparent, QStringLiteral("Maybe"));
    EXPECT_EQ(timer->transparent, -1);
    EXPECT_FALSE(RowOf(kBackgroundColour)->isEnabled());
    Edit(kTransparent, ui().strPropFalse);
    EXPECT_EQ(timer->transparent, 0);
    EXPECT_TRUE(RowOf(kBackgroundColour)->isEnabled());

    // A stored flag other than -1 and 0 leaves the shown word; the background is disabled.
    timer->transparent = 5;
    // Show reloads the rows from the element. Loading does not rewrite the stored 5.
    Show(ElementKind::kTimer, timer);
    EXPECT_EQ(TextOf(kTransparent), ui().strPropFalse);
    EXPECT_FALSE(RowOf(kBackgroundColour)->isEnabled());
    EXPECT_EQ(timer->transparent, 5);

    Edit(kAlign, ui().strPropCenter);
    // The align word is stored in English whatever the UI language.
    EXPECT_EQ(timer->align, "Center");
}

TEST_P(TimerSheetTest, APickedVpIsStoredLinear)
{
    Edit(kVpAddress, QStringLiteral("0x02FFFC_Timer7"));
    EXPECT_EQ(timer->vpName, "0x02FFFC_Timer7");
    // Picking a VP changes nothing drawn, so no redraw is logged.
    EXPECT_TRUE(log.empty()); // nothing to redraw

    // Mode 1 switches the address display to the word form. Reload rebuilds the rows in it.
    project.iniFlags.addressDisplayMode = 1;
    pane.Reload();
    EXPECT_EQ(RowOf(kVpAddress)->options(), TimerVps(true));
    // Linear 0x02FFFC is shown as 1:0x7FFE, the i = 7 case of TimerVps.
    EXPECT_EQ(TextOf(kVpAddress), "1:0x7FFE_Timer7");
    Edit(kVpAddress, QStringLiteral("1:0x7FF0_Timer0"));
    // A word-form pick is converted back: 1:0x7FF0 becomes 0x02FFE0.
    EXPECT_EQ(timer->vpName, "0x02FFE0_Timer0");
    Edit(kVpAddress, QStringLiteral("1:0x0002"));
    EXPECT_EQ(timer->vpName, "0x020004");

    // Another display mode stores the text as shown.
    project.iniFlags.addressDisplayMode = 0;
    pane.Reload();
    EXPECT_EQ(TextOf(kVpAddress), "0x020004");
    Edit(kVpAddress, QStringLiteral("0x02FFE8_Timer2"));
    EXPECT_EQ(timer->vpName, "0x02FFE8_Timer2");

    Edit(kVpAddress, ui().strPropNone);
    // None is stored as the English "None" even when the row shows the Chinese word checked below.
    EXPECT_EQ(timer->vpName, "None");
    if (GetParam() == kLanguageChinese) {
        EXPECT_EQ(ui().strPropNone, "无");
    }
}

TEST_P(TimerSheetTest, WithoutThirtyTwoBitVpsOnlyNoneIsOffered)
{
    // Clearing the 32-bit list removes every timer address, which leaves only None in the row.
    project.addressTable.N32Addresses().clear();
    Show(ElementKind::kTimer, timer);
    EXPECT_EQ(RowOf(kVpAddress)->options(), QStringList{ui().strPropNone});
    EXPECT_EQ(TextOf(kVpAddress), ui().strPropNone);
    // The row shows None, but the stored VP is kept.
    EXPECT_EQ(timer->vpName, "0x02FFE4_Timer1");
}

TEST_P(TimerSheetTest, AFontChangeMakesTheHeightFollow)
{
    Edit(kFont, QStringLiteral("16_ASCII_Sys"));
    // The font sets the height to 16: the top stays at 50 and the bottom moves from 74 to 66.
    EXPECT_EQ(timer->pageRect, (PixelRect{100, 50, 300, 66}));
    // The edit logs in this order: rect change, 0x50D, font, redraw.
    EXPECT_EQ(log, (std::vector<QString>{"rect", "0x50D", "font", "redraw"}));
    ASSERT_EQ(frame.messages.size(), 1u);
    EXPECT_EQ(frame.messages[0].lParam, ElementKind::kTimer);
    // The test delivers the one posted message itself. lParam carries the element kind, and only
    // after this does the Height row show 16.
    pane.RefreshElementGeometry(timer, int(frame.messages[0].lParam));
    EXPECT_EQ(RowOf(kHeight)->integer(), 16);
    Edit(kY, 400);
    EXPECT_EQ(timer->pageRect.top, 400);
}

// Each test runs once per UI language. APickedVpIsStoredLinear checks GetParam against Chinese.
SHEET_TEST_LANGUAGES(TimerSheetTest);

} // namespace
