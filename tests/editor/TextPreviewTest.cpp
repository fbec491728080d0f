// Text previews of the text kinds, clock texts, decimal icon rows, icons and picture regions.
#include "editor/ElementKind.h"
#include "editor/PageElement.h"
#include "editor/SolidAsciiFont.h"
#include "editor/TextPreview.h"
#include "fonts/FontLibrary.h"
#include "fonts/FontSimulator.h"
#include "platform/Folders.h"
#include "project/Table.h"
#include "support/Files.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace {

// Tuesday, 5 March 2024, 07:08:09.
const QDateTime kNow(QDate(2024, 3, 5), QTime(7, 8, 9));

// Every test element gets the same page rectangle, 40 by 16 pixels wide and tall, matching the 40
// by 16 images the drawing tests use. Only the kind varies from test to test.
void Prepare(CPageElement& element, int kind)
{
    element.kind = kind;
    element.pageRect = PixelRect{100, 50, 140, 66};
}

} // namespace

TEST(TextPreview, BytesAlignmentAndSpacingByKind)
{
    // One row of the table. An empty optional in bytes means MakeTextPreview must return no
    // preview at all. Across these rows the codes run Left 0, Center 1, Right 2 and Multi-Line
    // Center 4.
    struct Case {
        const char* what;
        int kind;
        QString text, mask, staticText, align;
        qint16 spacing;
        std::optional<QByteArray> bytes; // none: nothing drawn
        int alignmentCode;
        bool proportional;
    };
    // 200 characters is longer than every cap tested here: string and static texts are cut to 127
    // bytes and number texts to 20.
    const QString longText(200, u'x');
    // In the rows, "mask wins" gives four stars, the length of the mask rather than of the text.
    // "#41" in static text becomes byte 0x41 and "##" becomes one '#'. Only the string kind with
    // spacing -1 is proportional; the number and pop-up title rows with -1 stay fixed.
    const Case cases[] = {
        {"mask wins", ElementKind::kNumberVariable, "123", "*abc", "", "Center", 0, QByteArray("****"), 1, false},
        {"string, proportional", ElementKind::kStringVariable, longText, "", "", "Right", -1, QByteArray(127, 'x'), 2, true},
        {"string, fixed", ElementKind::kStringVariable, "ab", "", "", "Multi-Line Center", 0, QByteArray("ab"), 4, false},
        {"number keeps 20", ElementKind::kNumberVariable, longText, "", "", "Left", -1, QByteArray(20, 'x'), 0, false},
        {"code page 936", ElementKind::kStringVariable, QString::fromUtf8("中文"), "", "", "Left", 0,
         QByteArray("\xD6\xD0\xCE\xC4"), 0, false},
        {"pop-up title", ElementKind::kPopupTitle, "Title", "", "", "Right", -1, QByteArray("Title"), 2, false},
        {"static text decoded", ElementKind::kStaticString, "label", "", "A#41##", "Center", 0, QByteArray("AA#"), 1, false},
        {"static text cut at 127", ElementKind::kStaticString, "", "", longText, "Left", 0, QByteArray(127, 'x'), 0, false},
        {"empty static text", ElementKind::kStaticString, "label", "", "", "Left", 0, std::nullopt, 0, false},
        {"no text kind", ElementKind::kStaticIcon, "label", "", "", "Left", 0, std::nullopt, 0, false},
    };
    for (const Case& c : cases) {
        // Names the row in any failure message, since all rows share the same assertions.
        SCOPED_TRACE(c.what);
        CPageElement element;
        Prepare(element, c.kind);
        element.text = c.text;
        element.mask = c.mask;
        // Static text is read from iconName2, so the "label" set in text is ignored for static
        // strings.
        element.iconName2 = c.staticText;
        element.align = c.align;
        element.spacing = c.spacing;
        const std::optional<TextPreview> preview = MakeTextPreview(element, kNow);
        // A fatal failure here ends the whole test, not just this row, so later rows go unchecked.
        ASSERT_EQ(preview.has_value(), c.bytes.has_value());
        if (!preview)
            continue;
        EXPECT_EQ(preview->bytes, *c.bytes);
        EXPECT_EQ(preview->alignmentCode, c.alignmentCode);
        EXPECT_EQ(preview->proportional, c.proportional);
    }
}

TEST(TextPreview, ClocksAndTimersShowTheGivenTime)
{
    CPageElement clock;
        Prepare(clock, ElementKind::kRealTimeClock);
    // The leading W gives the upper-case three-letter weekday; the rest follows the date and time
    // of kNow.
    clock.format = QStringLiteral("W YYYY-MM-dd HH:mm:ss");
    clock.align = QStringLiteral("Right");
    std::optional<TextPreview> preview = MakeTextPreview(clock, kNow);
    ASSERT_TRUE(preview);
    EXPECT_EQ(preview->bytes, QByteArray("TUE 2024-03-05 07:08:09"));
    EXPECT_EQ(preview->alignmentCode, 1); // clocks are always centred
    // Previewing writes the clock text back into element.text, so MakeTextPreview changes the
    // element it is given.
    EXPECT_EQ(clock.text, QStringLiteral("TUE 2024-03-05 07:08:09"));

    // Each pair maps a timer format to the text of kNow. A format that matches none of the three,
    // "other", falls back to seconds only.
    const std::pair<const char*, const char*> timers[] = {
        {"HH:mm:ss", "07:08:09"}, {"mm:ss", "08:09"}, {"ss", "09"}, {"other", "09"}};
    for (auto [format, text] : timers) {
        CPageElement timer;
        Prepare(timer, ElementKind::kTimer);
        timer.format = QString::fromUtf8(format);
        timer.align = QStringLiteral("Right");
        preview = MakeTextPreview(timer, kNow);
        ASSERT_TRUE(preview);
        EXPECT_EQ(preview->bytes, QByteArray(text)) << format;
        // Unlike clocks, timers keep the alignment they were given: Right stays code 2.
        EXPECT_EQ(preview->alignmentCode, 2);
        EXPECT_EQ(timer.text, QString::fromUtf8(text));
    }
}

TEST(TextPreview, ClockTextOfEveryFormatCode)
{
    const char* const expected[] = {
        "07:08:09", "2024-03-05", "2024-03-05 07:08:09", "TUE 2024-03-05", "TUE 2024-03-05 07:08:09",
        "2024",     "03",         "05",                  "07",             "08",
        "09",
    };
    // Codes 0 to 10 each pick one layout, from the full time down to single fields such as year,
    // month or seconds.
    for (int code = 0; code < 11; ++code)
        EXPECT_EQ(MakeClockText(code, kNow), QString::fromUtf8(expected[code])) << code;
    // An unknown code falls back to the same time-only text as code 0.
    EXPECT_EQ(MakeClockText(99, kNow), QStringLiteral("07:08:09"));
    // The weekday is worked out from the date itself; these two dates fall on a Sunday and a
    // Saturday, the two ends of the week.
    EXPECT_EQ(MakeClockText(3, QDateTime(QDate(2023, 12, 31), QTime(0, 0))), QStringLiteral("SUN 2023-12-31"));
    EXPECT_EQ(MakeClockText(3, QDateTime(QDate(2024, 3, 9), QTime(0, 0))), QStringLiteral("SAT 2024-03-09"));
    // An invalid QDateTime still yields a text: date fields come out as zeros and time fields as
    // -1.
    EXPECT_EQ(MakeClockText(2, QDateTime()), QStringLiteral("0000-00-00 -1:-1:-1"));
}

TEST(TextPreview, DrawsThroughTheElementsFont)
{
    QTemporaryDir dir;
    CFontLibrary library;
    // Asserts inside the helper only return from the helper, so this wrapper is what stops the
    // test when one of them fails.
    ASSERT_NO_FATAL_FAILURE(LoadSolidAsciiFont(dir.path(), library));

    CPageElement element;
        Prepare(element, ElementKind::kNumberVariable);
    element.text = QStringLiteral("12");
    element.align = QStringLiteral("Right");
    element.foreColor = Rgb(0, 0, 255);
    CFontSimulator simulator;
    // SelectFont returns 1 here when the font named in slot 31 is found in the library.
    ASSERT_EQ(simulator.SelectFont(library, kSolidAsciiFont), 1);
    QImage image(40, 16, QImage::Format_RGB32);
    image.fill(Qt::white);
    // "12" is two 8-pixel solid glyphs, right-aligned in 40 pixels, so ink in foreColor covers x
    // 24 to 39. Row 5 lies inside the 16-pixel glyph height.
    DrawTextPreview(element, simulator, image, kNow);
    for (int x = 0; x < 40; ++x)
        EXPECT_EQ(image.pixelColor(x, 5), x >= 24 ? QColor(0, 0, 255) : QColor(Qt::white)) << x;
    // The helper moved both global folders into the temporary directory, which is deleted at scope
    // end, so they are cleared for the tests that follow.
    Folders::SetProgramFolder(QString());
    Folders::SetUserDataFolder(QString());
}

namespace {

// Icons 10 pixels wide, except those listed as missing; records every drawn icon and its x.
class FakeIconDrawer : public IconDrawer {
public:
    // Ids listed here make DrawIconById return 0 without drawing or moving x, as a missing picture
    // would.
    std::set<quint32> missing;
    std::vector<std::pair<quint32, int>> drawn;

    // Records x before advancing, so each entry in drawn is the left edge of that icon.
    int DrawIconById(QImage&, quint32 iconId, int& x, bool advance, bool draw) override
    {
        if (missing.count(iconId))
            return 0;
        if (draw)
            drawn.emplace_back(iconId, x);
        if (advance)
            x += 10;
        return 1;
    }
    // Only the ids, in drawing order, so the cases can compare rows without positions.
    std::vector<quint32> Ids() const
    {
        std::vector<quint32> ids;
        for (const auto& [id, x] : drawn)
            ids.push_back(id);
        return ids;
    }
};

} // namespace

TEST(DecimalIcons, IconsOfTheValue)
{
    struct Case {
        const char* what;
        QString text, integerDigits, decimalDigits;
        std::set<quint32> missing;
        // With base 100, digit d draws icon 100 + d, the point 110 and the minus 111. The text is
        // read as an integer scaled by the decimal digits: "7" with 3 and 2 digits shows 000.07. A
        // value too large for the digits is clamped to all nines: -12345 with 2 and 1 becomes
        // -99.9.
        std::vector<quint32> icons; // counted from the first icon, 100
    };
    // When an id is missing, the next lower id is tried until one draws. Missing 110 therefore
    // draws 109. For "59" with 105, 109 and 108 missing, 5 draws 104 and 9 falls to 107.
    const Case cases[] = {
        {"clamped to all nines", "-12345", "2", "1", {}, {111, 109, 109, 110, 109}},
        {"missing point repeats the last integer digit", "-12345", "2", "1", {110}, {111, 109, 109, 109, 109}},
        {"not an integer", "1a2", "2", "1", {}, {100, 100, 110, 100}},
        {"minus inside", "1-2", "1", "0", {}, {100}},
        {"padded", "7", "3", "2", {}, {100, 100, 100, 110, 100, 107}},
        {"auto integer digits", "12345", "Auto", "2", {}, {101, 102, 103, 110, 104, 105}},
        {"auto keeps one integer digit", "5", "Auto", "2", {}, {100, 110, 100, 105}},
        {"missing digit falls back to a lower one", "59", "2", "0", {105, 109, 108}, {104, 107}},
        {"endless digits stay 18 nines", QString(300, u'8'), "Auto", "0", {}, std::vector<quint32>(18, 109)},
        {"endless digit counts", "123", "99999999999", "0", {}, [] {
             // 15 zeros followed by 1, 2, 3: the digit count is held at 18 whatever the huge
             // integer count asks for.
             std::vector<quint32> icons(15, 100);
             icons.insert(icons.end(), {101, 102, 103});
             return icons;
         }()},
        {"negative digit counts", "123", "-2", "-1", {}, {100}},
        {"no integer digits still shows one", "5", "0", "1", {}, {100, 110, 105}},
        {"no integer digits, clamped", "-123", "0", "2", {}, {111, 100, 110, 109, 109}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CPageElement element;
        Prepare(element, ElementKind::kDecimalIcon);
        // The icon number after the prefix sets the base id, here 100.
        element.iconName = QStringLiteral("DI0100-digits");
        element.text = c.text;
        element.integerDigits = c.integerDigits;
        element.decimalDigits = c.decimalDigits;
        FakeIconDrawer icons;
        icons.missing = c.missing;
        QImage image(40, 16, QImage::Format_RGB32);
        // The alignment is passed separately; element.align is left unset.
        DrawDecimalIcons(element, image, QStringLiteral("Left"), icons);
        EXPECT_EQ(icons.Ids(), c.icons);
    }
}

TEST(DecimalIcons, AValueTextThatIsNoIntegerBecomesZero)
{
    // DrawDecimalIcons rewrites element.text to "0" when the text is not a plain integer with at
    // most one leading minus. A valid "-17" is kept as it is.
    const std::pair<const char*, const char*> cases[] = {{"1a2", "0"}, {"--1", "0"}, {"1-", "0"}, {"-17", "-17"}};
    for (auto [text, kept] : cases) {
        CPageElement element;
        Prepare(element, ElementKind::kDecimalIcon);
        element.text = QString::fromUtf8(text);
        FakeIconDrawer icons;
        QImage image(40, 16, QImage::Format_RGB32);
        DrawDecimalIcons(element, image, QStringLiteral("Left"), icons);
        EXPECT_EQ(element.text, QString::fromUtf8(kept)) << text;
    }
}

TEST(DecimalIcons, RowIsPlacedByTheAlignment)
{
    const std::pair<const char*, int> cases[] = {{"Left", 0}, {"Center", 30}, {"Right", 60}, {"Multi-Line Left", 40}};
    for (auto [alignment, x] : cases) {
        CPageElement element;
        Prepare(element, ElementKind::kDecimalIcon);
        // A 100-pixel-wide rectangle holds a 40-pixel row of four 10-pixel icons: Center puts it
        // at (100 - 40) / 2 = 30 and Right at 60.
        element.pageRect = PixelRect{0, 0, 100, 20};
        element.iconName = QStringLiteral("DI0007");
        element.text = QStringLiteral("-12");
        element.integerDigits = QStringLiteral("3");
        FakeIconDrawer icons;
        QImage image(100, 20, QImage::Format_RGB32);
        DrawDecimalIcons(element, image, QString::fromUtf8(alignment), icons);
        ASSERT_EQ(icons.drawn.size(), 4u) << alignment; // minus, 0, 1, 2: 40 pixels
        // The first icon is the minus, id 7 + 11 = 18, drawn at the row's start.
        EXPECT_EQ(icons.drawn[0], (std::pair<quint32, int>{18, x})) << alignment;
        // Each fake icon advances 10 pixels, so the fourth starts 30 pixels after the first.
        EXPECT_EQ(icons.drawn[3].second, x + 30);
    }
}

TEST(IconDrawing, IconsOfTheTableFromTheirPictures)
{
    QTemporaryDir dir;
    const QString folder = dir.path() + u'/';
    QImage picture(6, 4, QImage::Format_RGB32);
    picture.fill(QColor(10, 200, 30));
    ASSERT_TRUE(picture.save(folder + QStringLiteral("DI0007-green.bmp")));
    CTable icons;
    // The third argument is the file name, looked up as that name plus ".bmp" in the folder given
    // to the drawer.
    icons.Append(std::make_unique<CUnit>(7, QStringLiteral("DI0007-green"), QStringLiteral("DI0007-green")));
    icons.Append(std::make_unique<CUnit>(8, QStringLiteral("DI0008-gone"), QStringLiteral("DI0008-gone")));
    TableIconDrawer drawer(icons, folder);

    QImage target(20, 8, QImage::Format_RGB32);
    target.fill(Qt::white);
    int x = 3;
    // The 6 by 4 picture is copied with its left edge at x = 3, and x advances by the picture
    // width to 9.
    EXPECT_EQ(drawer.DrawIconById(target, 7, x, true, true), 1);
    EXPECT_EQ(x, 9);
    // The corners checked here bound the copy to x 3 to 8 and y 0 to 3; the pixels just outside
    // stay white.
    EXPECT_EQ(target.pixelColor(3, 0), QColor(10, 200, 30));
    EXPECT_EQ(target.pixelColor(8, 3), QColor(10, 200, 30));
    EXPECT_EQ(target.pixelColor(9, 0), QColor(Qt::white));
    EXPECT_EQ(target.pixelColor(3, 4), QColor(Qt::white));

    EXPECT_EQ(drawer.DrawIconById(target, 7, x, false, false), 1); // neither drawn nor advanced
    EXPECT_EQ(x, 9);
    EXPECT_EQ(target.pixelColor(9, 0), QColor(Qt::white));
    EXPECT_EQ(drawer.DrawIconById(target, 99, x, true, true), 0); // not in the table
    // Unit 8 is in the table but its picture file was never written. Both failures return 0 and
    // leave x at 9.
    EXPECT_EQ(drawer.DrawIconById(target, 8, x, true, true), 0);  // picture missing
    EXPECT_EQ(x, 9);
}

TEST(IconDrawing, PictureOutsideTheIconsFolderIsNotDrawn)
{
    QTemporaryDir dir;
    QImage picture(6, 4, QImage::Format_RGB32);
    picture.fill(QColor(10, 200, 30));
    ASSERT_TRUE(picture.save(dir.filePath(QStringLiteral("DI0009-out.bmp"))));
    CTable icons;
    // The file name climbs out of the Icons folder. The picture exists there, but the drawer still
    // returns 0 and does not move x.
    icons.Append(std::make_unique<CUnit>(9, QStringLiteral("DI0009-out"), QStringLiteral("../DI0009-out")));
    ASSERT_TRUE(QDir().mkpath(dir.path() + QStringLiteral("/Icons")));
    TableIconDrawer drawer(icons, dir.path() + QStringLiteral("/Icons/"));

    QImage target(20, 8, QImage::Format_RGB32);
    target.fill(Qt::white);
    int x = 0;
    EXPECT_EQ(drawer.DrawIconById(target, 9, x, true, true), 0);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(target.pixelColor(0, 0), QColor(Qt::white));
}

TEST(IconDrawing, PictureRegions)
{
    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/page.bmp");
    QImage picture(20, 10, QImage::Format_RGB32);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 20; ++x)
            picture.setPixelColor(x, y, QColor(x * 10, y * 10, 0));
    ASSERT_TRUE(picture.save(path));

    QImage target(6, 4, QImage::Format_RGB32);
    target.fill(Qt::white);
    // The region runs from (5, 3) up to but not including (11, 7), a 6 by 4 block. Target (0, 0)
    // takes source (5, 3) and target (5, 3) takes source (10, 6).
    DrawPictureRegion(target, 5, 3, 11, 7, path, Rgb(0, 0, 255));
    EXPECT_EQ(target.pixelColor(0, 0), QColor(50, 30, 0));
    EXPECT_EQ(target.pixelColor(5, 3), QColor(100, 60, 0));

    DrawPictureRegion(target, 0, 0, 3, 2, dir.path() + QStringLiteral("/missing.bmp"), Rgb(0, 0, 255));
    // When the picture cannot be read, the region size, here 3 by 2, is filled with the given
    // colour instead.
    EXPECT_EQ(target.pixelColor(2, 1), QColor(0, 0, 255));
    EXPECT_EQ(target.pixelColor(3, 1), QColor(80, 40, 0)); // outside the filled size: untouched
}
