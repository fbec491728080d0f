#pragma once
// A DGUS project folder and a work folder built in a temporary folder, and the import of the work
// folder into "Project_CSV" beside it, with the output lines it wrote.
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "common/Multilingual.h"
#include "common/OutputLog.h"
#include "dgus/DwImporter.h"
#include "fonts/FontLibrary.h"
#include "project/ProjectManager.h"
#include "support/Files.h"

class DwImportTest : public ::testing::Test {
public:
    void SetUp() override
    {
        ASSERT_TRUE(temp.isValid());
        CMultilingual::FillAll(kLanguageEnglish);
        NewFolders(QStringLiteral("main"));
    }
    void TearDown() override { CMultilingual::FillAll(kLanguageChinese); }

    // A DGUS folder (480 x 272, header 0x5AA5) and an empty work folder in a new folder of the
    // temporary folder; the problem lines count from here.
    void NewFolders(const QString& name)
    {
        root = temp.path() + u'/' + name + u'/';
        dgus = root + QStringLiteral("dgus/");
        output = root + QStringLiteral("out/");
        work = output + QStringLiteral("TMP/");
        ASSERT_TRUE(QDir().mkpath(dgus + QStringLiteral("DWIN_SET")));
        ASSERT_TRUE(QDir().mkpath(work));
        Write(dgus + QStringLiteral("DWprj.hmi"), "SCREENDSIZE=480X272\r\n");
        Write(dgus + QStringLiteral("DWIN_SET/CONFIG.txt"), "R3 5A\r\nRA A5\r\nR7 20\r\n");
        firstLine = lines.Texts().size();
    }

    // Writes a file of the work folder (or any path), making its folders.
    void Write(const QString& path, const QByteArray& bytes)
    {
        const QString full = QFileInfo(path).isAbsolute() ? path : work + path;
        QDir().mkpath(QFileInfo(full).absolutePath());
        WriteFile(full, bytes);
    }
    // A BMP picture of one colour, or with the given corner colours.
    void Picture(const QString& path, int width, int height, QRgb color = qRgb(10, 20, 30))
    {
        QImage image(width, height, QImage::Format_RGB32);
        image.fill(color);
        SavePicture(path, image);
    }
    void SavePicture(const QString& path, const QImage& image)
    {
        const QString full = work + path;
        QDir().mkpath(QFileInfo(full).absolutePath());
        ASSERT_TRUE(image.save(full, "BMP")) << full.toStdString();
    }

    // Every file and link below the folder, without TMP and Project_CSV of the output folder.
    QStringList Outside() const
    {
        QStringList entries;
        QDirIterator it(root, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            if (path.startsWith(work) || path.startsWith(output + QStringLiteral("Project_CSV")))
                continue;
            entries << path + u' ' + QString::number(QFileInfo(path).size());
        }
        entries.sort();
        return entries;
    }

    DwImporter::Result Import(const DwPageSteps* steps = nullptr)
    {
        const QStringList before = Outside();
        DwImporter importer(project, fonts, WithoutSlashPath(dgus));
        if (steps)
            importer.SetPageSteps(*steps);
        const DwImporter::Result result = importer.Import(work, output);
        EXPECT_EQ(Outside(), before) << "the import changed something outside TMP and Project_CSV";
        EXPECT_TRUE(project.GetWorkPath().isEmpty());
        EXPECT_EQ(project.projectOpen, 0);
        return result;
    }

    QString ProjectFolder() const { return output + QStringLiteral("Project_CSV/"); }
    QString Resource(const QString& path) const { return ProjectFolder() + QStringLiteral("Resource/") + path; }

    // The ERROR and WARNING lines written so far.
    QStringList Problems() const
    {
        QStringList problems;
        for (const QString& line : lines.Texts().mid(firstLine))
            if (line.startsWith(QStringLiteral("ERROR:")) || line.startsWith(QStringLiteral("WARNING:")))
                problems << line;
        return problems;
    }

    static QString WithoutSlashPath(QString path)
    {
        while (path.size() > 1 && path.endsWith(u'/'))
            path.chop(1);
        return path;
    }

    QTemporaryDir temp;
    QString root, dgus, output, work;
    CProjectManager project;
    CFontLibrary fonts;
    OutputCapture lines;
    qsizetype firstLine = 0;
};
