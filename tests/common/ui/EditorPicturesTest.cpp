// The editor's pictures: every SVG under res/ is compiled in, draws inside its bounds at the
// toolbar sizes, and a generic command takes the desktop theme's icon where the theme has one.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QIcon>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <QTemporaryDir>

#include "common/ui/EditorPictures.h"

namespace {

const QString kPictureFolder = QStringLiteral(QVL_RES_DIR "/pictures");

QStringList SvgFiles(const QString& folder)
{
    return QDir(folder).entryList({QStringLiteral("*.svg")}, QDir::Files, QDir::Name);
}

QImage Render(QSvgRenderer& renderer, int size)
{
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.render(&painter);
    return image;
}

TEST(EditorPicturesTest, ResourceFileListsEverySvgUnderRes)
{
    const QStringList files = SvgFiles(kPictureFolder);
    ASSERT_FALSE(files.isEmpty());
    // The compiled resource is what the resource file lists: no orphan file, no missing one.
    EXPECT_EQ(SvgFiles(QFileInfo(EditorPicturePath(QStringLiteral("app-editor"))).path()), files);
    for (const QString& file : files)
        EXPECT_FALSE(EditorIcon(QFileInfo(file).completeBaseName()).isNull()) << file.toStdString();
    EXPECT_TRUE(EditorIcon(QStringLiteral("no-such-picture")).isNull());
}

TEST(EditorPicturesTest, EveryPictureHasInkInsideItsBoundsAndTransparencyAround)
{
    for (const QString& file : SvgFiles(kPictureFolder)) {
        QSvgRenderer renderer(kPictureFolder + QLatin1Char('/') + file);
        ASSERT_TRUE(renderer.isValid()) << file.toStdString();
        EXPECT_EQ(renderer.viewBoxF().width(), renderer.viewBoxF().height()) << file.toStdString();
        for (int size : {16, 24}) {
            const QImage image = Render(renderer, size);
            int ink = 0, edgeInk = 0;
            for (int y = 0; y < size; ++y) {
                for (int x = 0; x < size; ++x) {
                    const bool inked = qAlpha(image.pixel(x, y)) > 0;
                    ink += inked;
                    edgeInk += inked && (x == 0 || y == 0 || x == size - 1 || y == size - 1);
                }
            }
            // A picture fills a fair share of its square and keeps a clear edge of one pixel.
            EXPECT_GT(ink, size * size / 12) << file.toStdString() << " at " << size;
            EXPECT_EQ(edgeInk, 0) << file.toStdString() << " at " << size;
        }
    }
}

TEST(EditorPicturesTest, GenericCommandsTakeTheThemeIconAndOursWithoutOne)
{
    const QString themeName = QIcon::themeName();
    const QStringList searchPaths = QIcon::themeSearchPaths();
    const QImage ours = EditorIcon(QStringLiteral("cmd-save")).pixmap(24, 24).toImage();

    QIcon::setThemeName(QString());
    EXPECT_EQ(ThemedIcon(QStringLiteral("document-save"), QStringLiteral("cmd-save")).pixmap(24, 24).toImage(), ours);

    // A theme with a red document-save.
    QTemporaryDir themes;
    ASSERT_TRUE(themes.isValid());
    const QString theme = themes.path() + QStringLiteral("/testtheme");
    ASSERT_TRUE(QDir().mkpath(theme + QStringLiteral("/24x24/actions")));
    QFile index(theme + QStringLiteral("/index.theme"));
    ASSERT_TRUE(index.open(QIODevice::WriteOnly));
    index.write("[Icon Theme]\nName=testtheme\nDirectories=24x24/actions\n\n"
                "[24x24/actions]\nSize=24\nContext=Actions\nType=Fixed\n");
    index.close();
    QImage red(24, 24, QImage::Format_ARGB32);
    red.fill(Qt::red);
    ASSERT_TRUE(red.save(theme + QStringLiteral("/24x24/actions/document-save.png")));
    QIcon::setThemeSearchPaths({themes.path()});
    QIcon::setThemeName(QStringLiteral("testtheme"));

    const QImage themed = ThemedIcon(QStringLiteral("document-save"), QStringLiteral("cmd-save"))
                              .pixmap(24, 24).toImage().convertToFormat(QImage::Format_ARGB32);
    EXPECT_EQ(themed.pixel(12, 12), QColor(Qt::red).rgba());
    // A name the theme lacks falls back to our picture.
    EXPECT_EQ(ThemedIcon(QStringLiteral("edit-paste"), QStringLiteral("cmd-save")).pixmap(24, 24).toImage(), ours);

    QIcon::setThemeSearchPaths(searchPaths);
    QIcon::setThemeName(themeName);
}

} // namespace
