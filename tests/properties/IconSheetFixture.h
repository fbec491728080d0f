#pragma once
// The sheet fixture over a real project folder with icons: two of one size, one of another, one
// too wide to stay at the right edge, one whose corners share a colour and one whose file is
// gone. The main window's 0x50D messages are in the log.
#include "SheetFixture.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include "project/ImagesTable.h"
#include "support/TestProjects.h"

class IconSheetFixture : public SheetFixture {
protected:
    QTemporaryDir folder;
    QString small1, small2; // 40 x 30
    QString other;          // 60 x 20
    QString wide;           // 120 x 120
    QString keyed;          // 40 x 30, red corners
    QString lost;           // 30 x 30, its file deleted
    static constexpr quint32 kKeyColour = 0x0000FF; // red, as stored

    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        ASSERT_NO_FATAL_FAILURE(CreateTestProject(project, folder.path() + u'/'));
        SheetFixture::SetUp();
        small1 = Import("one", 40, 30, Qt::blue);
        small2 = Import("two", 40, 30, Qt::green);
        other = Import("other", 60, 20, Qt::yellow);
        wide = Import("wide", 120, 120, Qt::cyan);
        keyed = Import("keyed", 40, 30, Qt::blue, true);
        lost = Import("lost", 30, 30, Qt::gray);
        ASSERT_TRUE(QFile::remove(project.GetIconsPath() + lost + QStringLiteral(".bmp")));
        outputBefore = int(output.Texts().size());
    }

    // Imports a picture of the size as an icon; its name.
    QString Import(const char* base, int width, int height, Qt::GlobalColor fill, bool redCorners = false)
    {
        QImage picture(width, height, QImage::Format_RGB32);
        picture.fill(fill);
        if (redCorners)
            for (QPoint corner : {QPoint(0, 0), QPoint(width - 1, 0), QPoint(0, height - 1), QPoint(width - 1, height - 1)})
                picture.setPixel(corner, qRgb(255, 0, 0));
        const QString source = folder.path() + u'/' + QString::fromLatin1(base) + QStringLiteral(".bmp");
        EXPECT_TRUE(picture.save(source));
        const int id = project.iconTable.ImportIcon(source, project.GetResourceContext());
        EXPECT_GE(id, 0) << base;
        return id < 0 ? QString() : project.iconTable.GetFileNameById(quint32(id));
    }

    // The output lines the sheet wrote since the last call.
    QStringList Lines()
    {
        const QStringList all = output.Texts();
        const QStringList lines = all.mid(outputBefore);
        outputBefore = int(all.size());
        return lines;
    }

    // The 0x50D messages the main window received.
    int GeometryRefreshes() const { return Count(QStringLiteral("0x50D")); }

    int outputBefore = 0;
};
