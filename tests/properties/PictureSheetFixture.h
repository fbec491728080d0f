#pragma once
// The sheet fixture over an 800 x 480 project on disk with icons and an animation package, for
// the grids of the picture elements:
// - "lamp" (icon 1), 30 x 24, its corners in one colour around a blue middle;
// - icons 10 to 15 of different sizes, each filled with a colour of its own, the largest 40 x 30;
// - "gone" (icon 20), whose picture file is deleted;
// - the package "ANI000" of 120 x 80 with one frame.
#include "SheetFixture.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include "project/AnimationTable.h"
#include "project/ImagesTable.h"
#include "project/Unit.h"
#include "support/TestProjects.h"

class PictureSheetFixture : public SheetFixture {
protected:
    static constexpr quint32 kCornerColour = 0x3264C8; // Rgb(200, 100, 50)
    static QSize RunIconSize(int id)
    {
        static const QSize sizes[] = {{20, 10}, {24, 12}, {28, 30}, {16, 16}, {40, 14}, {22, 26}};
        return sizes[id - 10];
    }
    // The colour icon 10 + i is filled with.
    static QRgb RunIconColour(int id) { return qRgb(40 * (id - 10), 255 - 40 * (id - 10), 128); }

    QTemporaryDir folder;
    QString lamp;
    QString gone;
    QString run[6];
    CAniPackage* package = nullptr;

    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        ASSERT_NO_FATAL_FAILURE(CreateTestProject(project, folder.path() + u'/'));
        SheetFixture::SetUp();

        QImage picture(30, 24, QImage::Format_RGB32);
        picture.fill(qRgb(200, 100, 50));
        for (int y = 4; y < 20; ++y)
            for (int x = 4; x < 26; ++x)
                picture.setPixel(x, y, qRgb(0, 0, 255));
        ASSERT_NO_FATAL_FAILURE(lamp = ImportIcon(1, "lamp", picture));
        for (int id = 10; id <= 15; ++id) {
            QImage runIcon(RunIconSize(id), QImage::Format_RGB32);
            runIcon.fill(RunIconColour(id));
            ASSERT_NO_FATAL_FAILURE(run[id - 10] = ImportIcon(quint32(id), "digit", runIcon));
        }
        QImage small(12, 12, QImage::Format_RGB32);
        small.fill(Qt::red);
        ASSERT_NO_FATAL_FAILURE(gone = ImportIcon(20, "gone", small));
        ASSERT_TRUE(QFile::remove(project.GetIconsPath() + gone + QStringLiteral(".bmp")));

        const ResourceContext context = project.GetResourceContext();
        ASSERT_EQ(project.animationTable.NewPackage(context), 0);
        package = project.animationTable.packages.back().get();
        QImage firstFrame(120, 80, QImage::Format_RGB32);
        firstFrame.fill(qRgb(250, 200, 0));
        ASSERT_TRUE(firstFrame.save(project.GetAnimationsPath() + package->Key() + QStringLiteral("/frame0.bmp")));
        package->frames << QStringLiteral("frame0.bmp");
        package->width = 120;
        package->height = 80;
    }

    QString ImportIcon(quint32 id, const char* title, const QImage& picture)
    {
        const QString source = folder.path() + QStringLiteral("/%1.png").arg(QLatin1String(title));
        EXPECT_TRUE(picture.save(source));
        EXPECT_EQ(project.iconTable.ImportIconWithId(id, source, project.GetResourceContext()), int(id));
        const CUnit* icon = project.iconTable.pictures.FindById(id);
        EXPECT_NE(icon, nullptr);
        return icon ? icon->name : QString();
    }

    // "None" and every icon, as the icon rows offer them.
    QStringList IconOptions() const
    {
        QStringList options{ui().strPropNone, lamp};
        for (const QString& name : run)
            options << name;
        return options << gone;
    }

    int Posted() const { return int(frame.messages.size()); }
};
