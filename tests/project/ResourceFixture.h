/*
 * Creates the resource and output folders in a fresh temporary folder, points the shared
 * ResourceContext at them, sets the screen to 800 by 480 and fills English texts. Tests write
 * source pictures with Source, build expected paths with Icon, Background and Output, and read
 * what was logged through TakeLines.
 */
#pragma once
// A working copy's resource folders in a temporary folder, the context the picture and
// animation tables get from their project, and the output lines they write (in English).
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QStringList>
#include <QTemporaryDir>
#include <QtEndian>

#include "common/Multilingual.h"
#include "common/OutputLog.h"
#include "platform/Folders.h"
#include "project/ResourceContext.h"
#include "support/Files.h"

class ResourceTest : public ::testing::Test {
protected:
    // ASSERT_TRUE returns from SetUp at the first folder it cannot create, so the context fields
    // below are left unset in that case.
    void SetUp() override
    {
        QDir root(tmp.path());
        for (const char* folder : {"Resource/Icons", "Resource/Background Images", "Resource/Animations",
                                   "Resource/Animation_temp", "Output/QPNL", "sources"})
            ASSERT_TRUE(root.mkpath(QString::fromLatin1(folder)));
        context.iconsFolder = root.filePath("Resource/Icons/");
        context.backgroundsFolder = root.filePath("Resource/Background Images/");
        context.animationsFolder = root.filePath("Resource/Animations/");
        context.animationTempFolder = root.filePath("Resource/Animation_temp/");
        context.outputFolder = root.filePath("Output/QPNL/");
        SetScreen(800, 480);
        CMultilingual::FillAll(kLanguageEnglish);
    }

    // The output lines written since the last call.
    QStringList TakeLines()
    {
        const QStringList all = capture.Texts();
        // mid yields an empty list once taken reaches the size; with 5 texts and taken at 3, it
        // returns the last two and taken becomes 5.
        const QStringList fresh = all.mid(taken);
        taken = all.size();
        return fresh;
    }

    void SetScreen(int width, int height)
    {
        context.screenWidth = width;
        context.screenHeight = height;
    }

    // A picture file in the sources folder: colour, or a left-to-right gradient when none.
    QString Source(const QString& fileName, int width, int height, QColor colour = QColor(),
                   QImage::Format format = QImage::Format_RGB32)
    {
        // The image is always drawn in RGB32 and converted afterwards. In the gradient at width
        // 100, x = 50 gives red 50*255/100 = 127.
        QImage image(width, height, QImage::Format_RGB32);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                image.setPixel(x, y, colour.isValid() ? colour.rgb()
                                                      : qRgb(x * 255 / width, y * 255 / height, (x * 7 + y * 3) % 256));
        image = image.convertToFormat(format);
        const QString path = QDir(tmp.path()).filePath("sources/" + fileName);
        // A name without a dot has no suffix for Qt to guess from, so PNG is forced. The path is
        // returned even if saving fails.
        EXPECT_TRUE(image.save(path, fileName.contains(u'.') ? nullptr : "PNG"));
        return path;
    }

    static bool Exists(const QString& path) { return QFileInfo::exists(path); }

    QString Icon(const QString& name) const { return PathInFolder(context.iconsFolder, name); }
    QString Background(const QString& name) const
    {
        return PathInFolder(context.backgroundsFolder, name);
    }
    QString Output(const QString& name) const { return PathInFolder(context.outputFolder, name); }

    QTemporaryDir tmp;
    ResourceContext context;
    OutputCapture capture;
    // Count of captured texts already handed out by TakeLines.
    qsizetype taken = 0;
};
