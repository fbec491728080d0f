// The Real Time Clock, Timer and number-keyboard title grids on the real main window: elements
// drawn with their tools, edits made in the grid view, and what the page canvas then shows.
#include "SheetWindowFixture.h"

#include <QTime>

#include "properties/ElementHost.h"

namespace {

using namespace PropKey;

using TimeSheetsOnTheWindowTest = SheetWindowFixture;

// A format picked from the Chinese list is stored as a pattern that does not depend on the
// language, so after switching to English the row shows the same pattern under its English name.
TEST_F(TimeSheetsOnTheWindowTest, TheClockFormatChosenInChineseShowsInEnglish)
{
    CPageElement* clock = Draw(Command::kToolRealTimeClock, 20, 20);
    ASSERT_EQ(clock->kind, ElementKind::kRealTimeClock);
    frame->Action(Command::kLanguageChinese)->trigger();
    // Pending events are processed so the language switch is finished before the grid view is
    // checked.
    QCoreApplication::processEvents();
    ASSERT_EQ(view(), pane().view(PaneGrid::kRealTimeClock));

    Choose(kTimeFormat, QStringLiteral("星期 年-月-日 时:分:秒"));
    EXPECT_EQ(clock->format, "W YYYY-MM-dd HH:mm:ss");

    frame->Action(Command::kLanguageEnglish)->trigger();
    QCoreApplication::processEvents();
    ASSERT_EQ(view(), pane().view(PaneGrid::kRealTimeClock));
    EXPECT_EQ(row(kTimeFormat)->text(), "W YYYY-MM-dd HH:mm:ss");
    EXPECT_EQ(row(kTimeFormat)->name(), "Date/Time Format");
    EXPECT_EQ(clock->format, "W YYYY-MM-dd HH:mm:ss");
}

TEST_F(TimeSheetsOnTheWindowTest, TheNumberKeyboardTitleTakesAFont)
{
    CPageElement* key = Draw(Command::kToolTouchKey, 20, 20);
    ASSERT_EQ(key->kind, ElementKind::kTouchKey);
    // This makes the key's pop-up pair; the title element is then reached through key->popupTitle.
    pane().pane().Host()->CreatePipPair(*key, 3);
    CPageElement* title = key->popupTitle.get();
    ASSERT_NE(title, nullptr);
    QCoreApplication::processEvents();

    const PixelRect before = title->pageRect;
    // The click lands at the centre of the title's page rectangle, so the canvas selects the title
    // and not the key beneath it.
    const QPoint centre((before.left + before.right) / 2, (before.top + before.bottom) / 2);
    QTest::mouseClick(canvas(), Qt::LeftButton, {}, centre);
    QCoreApplication::processEvents();
    ASSERT_EQ(view(), pane().view(PaneGrid::kPipNumberTitle));
    EXPECT_EQ(pane().pane().CurrentObject(), title);
    EXPECT_EQ(row(kId)->integer(), key->id);
    // The title shows its key's ID, and the row is disabled so the ID cannot be edited from here.
    EXPECT_FALSE(row(kId)->isEnabled());

    const QImage oldImage = canvas()->PageImage();
    Choose(kFont, QStringLiteral("48_NUM_Sys"));
    // The 48-pixel font sets the title's height to 48, both on the page and in the grid's height
    // row.
    EXPECT_EQ(title->pageRect.Height(), 48);
    EXPECT_EQ(row(kHeight)->integer(), 48);
    // The title is drawn taller: the band below its old bottom changed.
    const QImage newImage = canvas()->PageImage();
    // This is the strip from the old bottom edge, as tall as the title grew, which only the taller
    // title can have changed.
    const QRect band(before.left, before.bottom, before.Width(), 48 - before.Height());
    EXPECT_NE(oldImage.copy(band), newImage.copy(band));
}

TEST_F(TimeSheetsOnTheWindowTest, TheTimerFormatWritesThePreview)
{
    // A fixed clock of 14:05:09 makes the preview predictable: the format "mm:ss" gives "05:09".
    pane().pane().SetClock([] { return QTime(14, 5, 9); });
    CPageElement* timer = Draw(Command::kToolTimer, 20, 220);
    ASSERT_EQ(timer->kind, ElementKind::kTimer);
    ASSERT_EQ(view(), pane().view(PaneGrid::kTimer));
    // The font is chosen before the snapshot, so the later comparison only sees the effect of the
    // format change.
    Choose(kFont, kSolidAsciiFont);
    const PixelRect& r = timer->pageRect;
    const QRect area(r.left, r.top, r.Width(), r.Height());
    const QImage before = canvas()->PageImage().copy(area);

    // The preview as the edit leaves it; the canvas writes the time again whenever it draws.
    QString preview;
    // The text is read at the moment the grid reports the change, before any later redraw writes a
    // new time into it.
    QObject::connect(view()->grid(), &PropGrid::propertyChanged, view()->grid(),
                     [&preview, timer] { preview = timer->text; });
    Choose(kTimeFormat, QStringLiteral("mm:ss"));
    EXPECT_EQ(timer->format, "mm:ss");
    EXPECT_EQ(preview, "05:09");
    EXPECT_NE(canvas()->PageImage().copy(area), before);

    Choose(kTransparent, QStringLiteral("True"));
    // A transparent timer has no background, so the colour row is disabled and no editor opens for
    // it.
    EXPECT_FALSE(row(kBackgroundColour)->isEnabled());
    EXPECT_EQ(OpenEditor(kBackgroundColour), nullptr);
}

} // namespace
