#pragma once
// The sheet fixture over a project made as the New command makes it (800 x 480), with two icons
// imported from pictures the test writes (40 high, 30 wide), the fixture's 16- and 32-bit VPs,
// a 300- and a 500-point graph VP and a 320 x 240 bitmap VP.
#include "SheetFixture.h"

#include <QImage>
#include <QTemporaryDir>

#include "project/AddressFactory.h"
#include "project/AddressText.h"
#include "project/ImagesTable.h"
#include "support/TestProjects.h"

class BarGraphBitmapFixture : public SheetFixture {
protected:
    QTemporaryDir folder;
    QString tallIcon;  // 30 x 40
    QString wideIcon;  // 60 x 20
    QString graph300;
    QString graph500;
    QString bitmap320;

    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        ASSERT_NO_FATAL_FAILURE(CreateTestProject(project, folder.path() + QStringLiteral("/")));
        SheetFixture::SetUp();
        ASSERT_EQ(project.screenWidth, 800);
        ASSERT_EQ(project.screenHeight, 480);
        tallIcon = ImportIcon(QStringLiteral("tall.bmp"), 30, 40);
        wideIcon = ImportIcon(QStringLiteral("wide.bmp"), 60, 20);
        graph300 = AddGraphVp(300);
        graph500 = AddGraphVp(500);
        const qint32 bitmap = project.addressTable.NewBitmapAddress(320, 240);
        ASSERT_NE(bitmap, -1);
        bitmap320 = project.addressTable.BitmapAddresses().back()->text;
    }

    QString ImportIcon(const QString& file, int width, int height)
    {
        QImage picture(width, height, QImage::Format_RGB32);
        picture.fill(QColor(200, 0, 0));
        const QString path = folder.path() + QStringLiteral("/") + file;
        EXPECT_TRUE(picture.save(path));
        const int id = project.iconTable.ImportIcon(path, project.GetResourceContext());
        EXPECT_GE(id, 0);
        return project.iconTable.pictures.Entries().back()->name;
    }

    QString AddGraphVp(int points)
    {
        const qint32 address = project.addressTable.Factory().AllocGraphBlock(quint32(points));
        EXPECT_NE(address, -1);
        const QString text = QString::asprintf("0x%06x_(array=%d)", unsigned(address), points);
        project.addressTable.GraphAddresses().push_back(std::make_unique<CAddress>(address, text, points));
        return text;
    }

    // The 0x50D messages posted since the last show, each handled as the main window does.
    int Refreshes()
    {
        int count = 0;
        for (const auto& message : frame.messages)
            if (message.code == 0x50D) {
                ++count;
                pane.RefreshElementGeometry(reinterpret_cast<CPageElement*>(message.wParam), int(message.lParam));
            }
        frame.messages.clear();
        return count;
    }

    QStringList OutputLines() { return output.Texts(); }
};
