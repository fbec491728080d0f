#pragma once
// The element conversions of a DGUS import on a fake 800 x 480 project: a work folder in a
// temporary folder with the per-page files and icon pictures a test writes, the context with its
// icon list, and the problems the conversions report.
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "common/Multilingual.h"
#include "dgus/ConversionContext.h"
#include "editor/FakePageProject.h"
#include "editor/PageElement.h"
#include "editor/WorkArea.h"
#include "support/Files.h"

class ConversionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(temp.isValid());
        CMultilingual::FillAll(kLanguageEnglish);
        context.SetProblemSink([this](const DwProblem& problem) { problems.push_back(problem.OutputLine()); });
        page.Reset(432);
    }
    void TearDown() override { CMultilingual::FillAll(kLanguageChinese); }

    // The per-page file of a kind folder ("VAR/DATA"), one line per entry.
    QString Csv(const char* kindFolder, int pageNumber, const QByteArray& text)
    {
        const QString path = work() + QLatin1String(kindFolder) + QStringLiteral("/%1.csv").arg(pageNumber);
        QDir().mkpath(QFileInfo(path).absolutePath());
        WriteFile(path, text);
        return path;
    }
    // An icon picture "<library>_<index>.bmp" of one colour with the top corners given (its key
    // colour);
    // listed: the icon list holds it under the id.
    void IconPicture(int library, int index, int width, int height, int listedId = -1,
                     QRgb corner = qRgb(10, 20, 30))
    {
        QImage image(width, height, QImage::Format_RGB32);
        image.fill(qRgb(200, 200, 200));
        image.setPixel(0, 0, corner);
        image.setPixel(width - 1, 0, corner);
        const QString name = QStringLiteral("%1_%2.bmp").arg(library).arg(index);
        QDir().mkpath(work() + QStringLiteral("ICON"));
        ASSERT_TRUE(image.save(work() + QStringLiteral("ICON/") + name, "BMP"));
        if (listedId >= 0)
            ListIcon(listedId, library, index);
    }
    void ListIcon(int id, int library, int index)
    {
        context.icons.push_back(DwIcon{id, library, index, QStringLiteral("%1_%2.bmp").arg(library).arg(index), {}});
    }

    // Runs a page step on a new page.
    template <typename Step>
    void RunOnNewPage(Step step, int pageNumber = 1)
    {
        page.Reset(432);
        step(context, page, pageNumber);
    }

    const CPageElement* Only() const
    {
        EXPECT_EQ(page.elements.Elements().size(), 1u);
        return page.elements.Elements().empty() ? nullptr : page.elements.Elements().front().get();
    }
    std::size_t Count() const { return page.elements.Elements().size(); }
    const CPageElement& At(std::size_t i) const { return *page.elements.Elements().at(i); }

    // The problem lines since the last call.
    QStringList TakeProblems()
    {
        QStringList lines = problems;
        problems.clear();
        return lines;
    }

    QString work() const { return context.workFolder; }

    QTemporaryDir temp;
    FakePageProject project;
    DwConversionContext context{project, temp.path()};
    CWorkArea page;
    QStringList problems;
};

inline std::ostream& operator<<(std::ostream& out, const PixelRect& r)
{
    return out << '(' << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << ')';
}
