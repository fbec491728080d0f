// The pictures of the element kinds and the cursors of the armed tools made from them.
#include <gtest/gtest.h>

#include <QBitmap>
#include <QImage>
#include <QPixmap>

#include <set>

#include "editor/ElementKind.h"
#include "editor/ui/ElementPictures.h"
#include "editor/ui/ToolCursors.h"

namespace {

// The eighteen kinds that a tool creates on the canvas.
constexpr int kToolKinds[] = {100, 101, 102, 103, 104, 105, 106, 107, 109, 118, 120, 121, 122, 123, 124, 125, 126, 127};

// Each tool kind must have an icon and a picture name starting with "tool-". The set's size
// equalling the array's length shows that no two kinds share a name. The other listed codes have
// no icon.
TEST(ToolCursorsTest, EveryToolKindHasAPictureOfItsOwn)
{
    std::set<QString> names;
    for (int kind : kToolKinds) {
        const QString name = ElementPictureName(kind);
        EXPECT_TRUE(name.startsWith(QStringLiteral("tool-"))) << kind;
        EXPECT_FALSE(ElementIcon(kind).isNull()) << kind;
        names.insert(name);
    }
    EXPECT_EQ(names.size(), std::size(kToolKinds));
    for (int code : {0, 2, 108, 110, 113, 115, 119, 128})
        EXPECT_TRUE(ElementIcon(code).isNull()) << code;
}

// Each tool cursor is a bitmap cursor with its hot spot at (7, 7). The pixels at (7, 7) and (7, 2)
// are black, which belongs to the cross. More than 20 visible pixels from (16, 16) onward belong
// to the kind's picture. Code 0 and the popup-window kind fall back to the arrow.
TEST(ToolCursorsTest, ToolCursorsShowTheCrossAtTheHotSpotAndTheKindsPicture)
{
    std::set<qint64> looks;
    for (int kind : kToolKinds) {
        const QCursor cursor = ToolCursor(kind);
        ASSERT_EQ(cursor.shape(), Qt::BitmapCursor) << kind;
        EXPECT_EQ(cursor.hotSpot(), QPoint(7, 7)) << kind;
        const QImage image = cursor.pixmap().toImage().convertToFormat(QImage::Format_ARGB32);
        EXPECT_EQ(image.pixel(7, 7), QColor(Qt::black).rgba()) << kind;
        EXPECT_EQ(image.pixel(7, 2), QColor(Qt::black).rgba()) << kind;
        // The picture lies below and right of the cross.
        int ink = 0;
        // Counts pixels with nonzero alpha in the region from column 16 and row 16 to the image's
        // far corner.
        for (int y = 16; y < image.height(); ++y)
            for (int x = 16; x < image.width(); ++x)
                ink += qAlpha(image.pixel(x, y)) > 0;
        EXPECT_GT(ink, 20) << kind;
        // Eighteen distinct cache keys mean that no two kinds share one pixmap.
        looks.insert(cursor.pixmap().cacheKey());
    }
    EXPECT_EQ(looks.size(), std::size(kToolKinds));
    EXPECT_EQ(ToolCursor(0).shape(), Qt::ArrowCursor);
    EXPECT_EQ(ToolCursor(ElementKind::kPopupWindow).shape(), Qt::ArrowCursor);
}

} // namespace
