// What the element conversions get from their context: page and background names by id, the
// size and key colour of DGUS icon pictures, and new elements up to a page's limit.
#include "dgus/ConversionContext.h"

#include <QDir>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "common/Multilingual.h"
#include "editor/ElementKind.h"
#include "editor/FakePageProject.h"
#include "editor/PageElement.h"
#include "editor/WorkArea.h"

namespace {

// Each test gets a fresh temporary work folder with an ICON subfolder, a context over a fake
// project rooted at that folder, and a list that collects every problem the context reports.
class ConversionContextTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Pictures are written into this folder, so a failed assert here stops the test before its
        // body runs.
        ASSERT_TRUE(temp.isValid());
        // The context looks for icon pictures in the ICON subfolder of its work folder, and a BMP
        // save into a missing folder fails, so the folder is made first.
        QDir().mkpath(temp.path() + QStringLiteral("/ICON"));
        // Each reported problem is appended to problems, so a test can count the problems and read
        // their output lines.
        context.SetProblemSink([this](const DwProblem& problem) { problems.push_back(problem); });
    }

    // The name is relative to ICON, and the same name is what the context calls take, as the test
    // of pictures outside that folder shows.
    void Icon(const QString& name, const QImage& image)
    {
        ASSERT_TRUE(image.save(temp.path() + QStringLiteral("/ICON/") + name, "BMP"));
    }

    QTemporaryDir temp;
    FakePageProject project;
    // Members are built in declaration order, so temp and project exist before context is built
    // from them.
    DwConversionContext context{project, temp.path()};
    std::vector<DwProblem> problems;
};

// A 4 x 3 picture of white with the four corners given.
QImage Corners(QRgb topLeft, QRgb topRight, QRgb bottomLeft, QRgb bottomRight)
{
    // In a 4 x 3 picture the four corners (0,0), (3,0), (0,2) and (3,2) are distinct pixels, so
    // each corner can be set apart from the white fill.
    QImage image(4, 3, QImage::Format_RGB32);
    image.fill(Qt::white);
    image.setPixel(0, 0, topLeft);
    image.setPixel(3, 0, topRight);
    image.setPixel(0, 2, bottomLeft);
    image.setPixel(3, 2, bottomRight);
    return image;
}

} // namespace

// PageName takes the first entry listed for an id, so the second id-3 entry is never returned, and
// an id with no entry gives "None".
TEST_F(ConversionContextTest, NamesComeFromTheFirstEntryOfTheirId)
{
    context.pages = {{3, QStringLiteral("PG0003-a")}, {3, QStringLiteral("PG0003-b")}, {7, QStringLiteral("PG0007-c")}};
    context.backgrounds = {{7, QStringLiteral("DP0007-c")}};
    EXPECT_EQ(context.PageName(3), QStringLiteral("PG0003-a"));
    EXPECT_EQ(context.PageName(7), QStringLiteral("PG0007-c"));
    EXPECT_EQ(context.PageName(4), QStringLiteral("None"));
    // A page whose picture was refused keeps its name.
    EXPECT_EQ(context.BackgroundName(3), QStringLiteral("None"));
    EXPECT_EQ(context.BackgroundName(7), QStringLiteral("DP0007-c"));
}

TEST_F(ConversionContextTest, IconKeyColourFromTheCorners)
{
    // Written as 0x00BBGGRR, a, b and c read 0x0000FF, 0x00FF00 and 0xFF0000, and d reads
    // 0x090909. The colour of any equal pair of corners wins, and when all four corners differ the
    // top-left colour d is taken.
    const QRgb a = qRgb(255, 0, 0), b = qRgb(0, 255, 0), c = qRgb(0, 0, 255), d = qRgb(9, 9, 9);
    struct Case {
        const char* name;
        QImage image;
        quint32 expected; // 0x00BBGGRR
    };
    const Case cases[] = {
        {"top-left equals top-right", Corners(a, a, b, c), 0x0000FF},
        {"top-left equals bottom-left", Corners(a, b, a, c), 0x0000FF},
        {"top-left equals bottom-right", Corners(a, b, c, a), 0x0000FF},
        {"top-right equals bottom-left", Corners(a, b, b, c), 0x00FF00},
        {"top-right equals bottom-right", Corners(a, b, c, b), 0x00FF00},
        {"bottom-left equals bottom-right", Corners(a, b, c, c), 0xFF0000},
        {"all differ", Corners(d, a, b, c), 0x090909},
        {"one pixel", QImage(1, 1, QImage::Format_RGB32), 0x102030},
    };
    // n numbers the files, so each case writes its own picture rather than overwriting an earlier
    // one.
    int n = 0;
    // c is a copy, so the one-pixel case can fill its picture. The fill is qRgb(0x30,0x20,0x10),
    // which in 0x00BBGGRR order is the 0x102030 expected.
    for (Case c : cases) {
        SCOPED_TRACE(c.name);
        if (c.image.width() == 1)
            c.image.fill(qRgb(0x30, 0x20, 0x10));
        const QString name = QStringLiteral("%1.bmp").arg(n++);
        Icon(name, c.image);
        EXPECT_EQ(context.IconTransparentColor(name), c.expected);
        // The size reported is the size of the saved picture, for the 4 x 3 corner pictures and
        // for the 1 x 1 picture alike.
        EXPECT_EQ(context.IconPictureSize(name), c.image.size());
    }
}

TEST_F(ConversionContextTest, PicturesOutsideTheIconFolderAreNotRead)
{
    // a.bmp and outside.bmp both exist, so each failed lookup below is refused for its path and
    // not because the picture is absent. Every refused name gives a size of 0 x 0 and a colour of
    // 0.
    Icon(QStringLiteral("a.bmp"), Corners(1, 1, 1, 1));
    ASSERT_TRUE(QImage(2, 2, QImage::Format_RGB32).save(temp.path() + QStringLiteral("/outside.bmp"), "BMP"));
    for (const QString& name : {QStringLiteral("missing.bmp"), QStringLiteral("../outside.bmp"),
                                QStringLiteral("ICON/a.bmp"), QString(), QStringLiteral("..")}) {
        EXPECT_EQ(context.IconPictureSize(name), QSize(0, 0)) << name.toStdString();
        EXPECT_EQ(context.IconTransparentColor(name), 0u) << name.toStdString();
    }
}

// English texts are filled in so that the label and the problem line carry English words. The
// language is set back to Chinese at the end.
TEST_F(ConversionContextTest, NewElementsTakeIdsAndDefaultsUpToTheLimit)
{
    CMultilingual::FillAll(kLanguageEnglish);
    CWorkArea page;
    page.Reset(432);
    // Eight animation elements are accepted, with ids 0 to 7 in the order they are made, each with
    // noTitle 0 and a label that is not empty.
    for (int i = 0; i < 8; ++i) {
        CPageElement* element = context.NewElement(page, ElementKind::kAnimation, QStringLiteral("f.csv"), i + 1);
        ASSERT_NE(element, nullptr);
        EXPECT_EQ(element->id, i);
        EXPECT_EQ(element->kind, ElementKind::kAnimation);
        EXPECT_EQ(element->noTitle, 0);
        EXPECT_FALSE(element->label.isEmpty());
    }
    // The ninth request gives nullptr and adds nothing to the page. The file and line it was given
    // go into the one warning, together with the kind name.
    EXPECT_EQ(context.NewElement(page, ElementKind::kAnimation, QStringLiteral("VAR/ANI_ICON/4.csv"), 9), nullptr);
    EXPECT_EQ(page.elements.Elements().size(), 8u);
    ASSERT_EQ(problems.size(), 1u);
    const QString line = problems[0].OutputLine();
    EXPECT_TRUE(line.startsWith(QStringLiteral("WARNING:VAR/ANI_ICON/4.csv line 9"))) << line.toStdString();
    EXPECT_TRUE(line.contains(QStringLiteral("Animation"))) << line.toStdString();
    CMultilingual::FillAll(kLanguageChinese);
}
