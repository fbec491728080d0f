// The Real Time Clock grid: the shared text rows and the eleven date and time formats, stored
// as their English words in both UI languages.
#include "SheetFixture.h"

#include "editor/ElementCodes.h"

namespace {

using namespace PropKey;

// The clock starts at {100, 50, 300, 74}, 200 x 24, with the YYYY-MM-dd format and transparent.
class ClockSheetTest : public SheetFixture {
protected:
    CPageElement* clock = nullptr;

    void SetUp() override
    {
        SheetFixture::SetUp();
        clock = AddElement(ElementKind::kRealTimeClock, {100, 50, 300, 74});
        clock->format = QStringLiteral("YYYY-MM-dd");
        clock->transparent = -1;
        Show(ElementKind::kRealTimeClock, clock);
    }

    // The height the grid's Height row shows once the main window handled the posted 0x50D.
    int HeightAfterRefresh()
    {
        // Handles each posted 0x50D the way the main window does but leaves the messages in place,
        // unlike Refreshes.
        for (const auto& message : frame.messages)
            if (message.code == 0x50D)
                pane.RefreshElementGeometry(reinterpret_cast<CPageElement*>(message.wParam), int(message.lParam));
        return RowOf(kHeight)->integer();
    }
};

TEST_P(ClockSheetTest, TheGridShowsTheClock)
{
    ASSERT_EQ(pane.ShownGrid(), PaneGrid::kRealTimeClock);
    PropGrid& grid = *pane.grid(PaneGrid::kRealTimeClock);
    ASSERT_EQ(grid.groupCount(), 3);
    EXPECT_EQ(grid.group(0)->sub(0)->text(), "Real Time Clock");
    EXPECT_EQ(grid.group(1)->subCount(), 4); // Font, the two colours, Transparent
    EXPECT_EQ(grid.group(2)->subCount(), 1);
    // A clock has no mask or alignment row.
    EXPECT_EQ(RowOf(kMask), nullptr);
    EXPECT_EQ(RowOf(kAlign), nullptr);
    EXPECT_EQ(RowOf(kTimeFormat)->name(), "Date/Time Format");
    EXPECT_EQ(RowOf(kTimeFormat)->options().size(), 11);
    // The eleven formats are a fixed list that cannot be typed into.
    EXPECT_FALSE(RowOf(kTimeFormat)->allowEdit());

    EXPECT_EQ(TextOf(kTimeFormat), ui().strPropYYYYMMDd);
    EXPECT_EQ(TextOf(kTransparent), ui().strPropTrue);
    // The background colour row is disabled while the clock is transparent.
    EXPECT_FALSE(RowOf(kBackgroundColour)->isEnabled());
    EXPECT_EQ(RowOf(kX)->integer(), 100);
    EXPECT_EQ(RowOf(kWidth)->integer(), 200);
    EXPECT_EQ(RowOf(kHeight)->integer(), 24);

    // The labels and the kind name relabel through their UI texts.
    const SheetDef& def = pane.sheet(PaneGrid::kRealTimeClock);
    EXPECT_EQ(def.groups[0].rows[0].kindName, &UiTexts::strTipRealTimeClock);
    EXPECT_EQ(def.groups[2].rows[0].label, &UiTexts::strPropDateTimeFormat);
    // The row's options come from the shared ClockFormats list, which holds both the shown words
    // and the stored values.
    EXPECT_EQ(def.groups[2].rows[0].words, &SheetWords::ClockFormats());
}

TEST_P(ClockSheetTest, EveryFormatRoundTrips)
{
    const SheetWordList& formats = SheetWords::ClockFormats();
    ASSERT_EQ(formats.size(), 11u);
    // Relabel refills the options in the parameter's language before they are compared.
    pane.Relabel(); // the options in the current language
    for (size_t i = 0; i < formats.size(); ++i) {
        const QString shown = formats[i].In(ui());
        SCOPED_TRACE(shown.toStdString());
        EXPECT_EQ(RowOf(kTimeFormat)->options().value(int(i)), shown);
        // The starting format changes at index 0, keeping it apart from the one about to be
        // chosen, so each edit is a real change.
        clock->format = i == 0 ? QStringLiteral("ss") : QStringLiteral("HH:mm:ss");
        Show(ElementKind::kRealTimeClock, clock);
        Edit(kTimeFormat, shown);
        EXPECT_EQ(clock->format, formats[i].stored);
        // The stored value maps back to the same index through ClockFormatToCode.
        EXPECT_EQ(ClockFormatToCode(clock->format), int(i));
        EXPECT_EQ(log, std::vector<QString>{"redraw"});

        // The row text is overwritten, then shown again, to prove the shown word comes from the
        // element's stored format.
        RowOf(kTimeFormat)->setText(QStringLiteral("-"));
        Show(ElementKind::kRealTimeClock, clock);
        EXPECT_EQ(TextOf(kTimeFormat), shown);
    }
}

TEST_P(ClockSheetTest, TheWeekdayFormatShowsInTheOtherLanguage)
{
    const bool english = GetParam() == kLanguageEnglish;
    pane.Relabel();
    Edit(kTimeFormat, english ? QStringLiteral("W YYYY-MM-dd HH:mm:ss") : QStringLiteral("星期 年-月-日 时:分:秒"));
    // Both languages store the English pattern.
    EXPECT_EQ(clock->format, "W YYYY-MM-dd HH:mm:ss");
    // Switching the UI texts and relabelling turns the same stored format into the other
    // language's word and label.
    CMultilingual::FillAll(english ? kLanguageChinese : kLanguageEnglish);
    pane.Relabel();
    EXPECT_EQ(TextOf(kTimeFormat), english ? QStringLiteral("星期 年-月-日 时:分:秒") : QStringLiteral("W YYYY-MM-dd HH:mm:ss"));
    EXPECT_EQ(RowOf(kTimeFormat)->name(), english ? QStringLiteral("日期/时间格式") : QStringLiteral("Date/Time Format"));
}

TEST_P(ClockSheetTest, AnUnknownFormatIsLeftAlone)
{
    // Loading keeps the value shown before and changes nothing.
    CPageElement* odd = AddElement(ElementKind::kRealTimeClock, {100, 100, 300, 124});
    odd->format = QStringLiteral("hh.mm");
    Show(ElementKind::kRealTimeClock, odd);
    // The unknown format leaves the row showing the previous clock's word, and the element is not
    // touched.
    EXPECT_EQ(TextOf(kTimeFormat), ui().strPropYYYYMMDd);
    EXPECT_EQ(odd->format, "hh.mm");

    // A text of no format changes nothing, and the clock is redrawn.
    Edit(kTimeFormat, QStringLiteral("junk"));
    EXPECT_EQ(odd->format, "hh.mm");
    // An unknown text is not stored, yet the clock is still redrawn.
    EXPECT_EQ(log, std::vector<QString>{"redraw"});
}

TEST_P(ClockSheetTest, TheSharedRowsEditTheClock)
{
    Edit(kTransparent, ui().strPropFalse);
    EXPECT_EQ(clock->transparent, 0);
    EXPECT_TRUE(RowOf(kBackgroundColour)->isEnabled());
    Edit(kTransparent, ui().strPropTrue);
    EXPECT_EQ(clock->transparent, -1);
    EXPECT_FALSE(RowOf(kBackgroundColour)->isEnabled());
    EXPECT_EQ(log, (std::vector<QString>{"redraw", "redraw"}));
    // Back to opaque, so the colour edits below are made with the background row enabled.
    Edit(kTransparent, ui().strPropFalse);

    log.clear();
    Edit(kBackgroundColour, 0x00FF00u);
    EXPECT_EQ(clock->backColor, 0x00FF00u);
    Edit(kFontColour, 0x0000FFu);
    EXPECT_EQ(clock->foreColor, 0x0000FFu);
    EXPECT_EQ(log, (std::vector<QString>{"redraw", "redraw"}));

    Edit(kWidth, 300);
    // A width of 300 moves only the right edge: 100 + 300 = 400.
    EXPECT_EQ(clock->pageRect, (PixelRect{100, 50, 400, 74}));
    Edit(kId, 3);
    EXPECT_EQ(clock->id, 3);
}

TEST_P(ClockSheetTest, AFontChangeFitsOneTextLine)
{
    Edit(kFont, QStringLiteral("32_ASCII_Sys"));
    EXPECT_EQ(clock->fontName, "32_ASCII_Sys");
    // The 32-pixel font sets the height to one line: the bottom becomes 50 + 32 = 82.
    EXPECT_EQ(clock->pageRect, (PixelRect{100, 50, 300, 82}));
    // The rectangle changes and the 0x50D is posted before the font is set and the clock redrawn.
    EXPECT_EQ(log, (std::vector<QString>{"rect", "0x50D", "font", "redraw"}));
    ASSERT_EQ(frame.messages.size(), 1u);
    // wParam carries the element's address, and lParam carries its kind.
    EXPECT_EQ(frame.messages[0].wParam, qintptr(clock));
    EXPECT_EQ(frame.messages[0].lParam, ElementKind::kRealTimeClock);
    EXPECT_EQ(HeightAfterRefresh(), 32);
}

SHEET_TEST_LANGUAGES(ClockSheetTest);

} // namespace
