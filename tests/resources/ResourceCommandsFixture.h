#pragma once
// The page commands' project and tree with the picture and animation commands registered too,
// picture files to import, and the output lines written (in English).
#include <QImage>
#include <QPainter>

#include "PageCommandsFixture.h"
#include "resources/AnimationCommands.h"
#include "resources/PictureCommands.h"

// The page windows, also counting how often their backgrounds were reloaded.
class ReloadingPageWindows : public FakePageWindows {
public:
    using FakePageWindows::FakePageWindows;
    int backgroundReloads = 0;
    void ReloadBackgrounds() override { ++backgroundReloads; }
};

class ResourceCommandsTest : public PageCommandsTest {
protected:
    void SetUp() override
    {
        PageCommandsTest::SetUp();
        project.SetOpenPages(&reloading);
        RegisterPictureCommands(commands, context);
        RegisterAnimationCommands(commands, context);
        QDir().mkpath(Sources());
        project.modified = 0;
    }

    QString Sources() const { return root + QStringLiteral("sources/"); }

    // A picture file in the sources folder, saved in the format its name's extension selects
    // (PNG without one): a gradient, or one colour.
    QString Picture(const QString& fileName, int width, int height, QImage::Format format = QImage::Format_RGB32,
                    QColor colour = QColor())
    {
        QImage image(width, height, QImage::Format_RGB32);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                image.setPixel(x, y, colour.isValid() ? colour.rgb() : qRgb(x * 255 / width, y * 255 / height, 90));
        image = image.convertToFormat(format);
        const QString path = Sources() + fileName;
        const QString suffix = QFileInfo(fileName).suffix().toUpper();
        EXPECT_TRUE(image.save(path, suffix.isEmpty() ? "PNG" : qPrintable(suffix))) << qPrintable(fileName);
        return path;
    }
    // A BMP of 8 bits per pixel (a palette picture).
    QString PalettePicture(const QString& fileName, int width, int height)
    {
        return Picture(fileName, width, height, QImage::Format_Indexed8);
    }

    // The output lines written since the last call.
    QStringList TakeLines()
    {
        const QStringList all = capture.Texts();
        const QStringList fresh = all.mid(taken);
        taken = all.size();
        return fresh;
    }

    CTreeNode* IconsRoot() const { return tree.RootHandle(CategoryRoot::Icons); }
    CTreeNode* BackgroundsRoot() const { return tree.RootHandle(CategoryRoot::BackgroundImages); }
    CTreeNode* AnimationsRoot() const { return tree.RootHandle(CategoryRoot::Animations); }

    // An icon or background entry with the given id made from a picture, with its item under
    // parent (the category root when none).
    CTreeNode* AddPicture(PictureKind kind, quint32 id, const QString& sourceName, CTreeNode* parent = nullptr)
    {
        const ResourceContext resources = project.GetResourceContext();
        const bool icon = kind == PictureKind::Icon;
        const QString source = icon ? Picture(sourceName, 16, 8) : Picture(sourceName, 800, 480);
        const int made = icon ? project.iconTable.ImportIconWithId(id, source, resources)
                              : project.backgroundTable.ImportBackgroundWithId(id, source, resources);
        EXPECT_EQ(made, int(id));
        TakeLines();
        const QString label = (icon ? project.iconTable : project.backgroundTable).GetFileNameById(id);
        const int itemKind = PictureCategoryOf(kind).itemKind;
        return tree.Append(parent ? parent : (icon ? IconsRoot() : BackgroundsRoot()), label, itemKind,
                           NodeImageOf(itemKind));
    }

    ReloadingPageWindows reloading{project};
    OutputCapture capture;
    qsizetype taken = 0;
};
