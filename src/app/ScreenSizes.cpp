#include "app/ScreenSizes.h"

#include <array>

namespace ScreenSizes {

namespace {

struct ModelList {
    std::array<const char*, 9> names;
    // GUI value per model position of the landscape entry, then of the portrait entry.
    std::array<int, 9> landscapeGui;
    std::array<int, 9> portraitGui;
};

// One list per size; both orientations of a size share it.
constexpr ModelList kModels[] = {
    // 320 x 240
    {{"QMD032xx", "QKD032xx"}, {0, 0}, {0, 0}},
    // 480 x 272: the last three models draw the keyboard and fonts themselves, but only in
    // landscape.
    {{"QMD043A", "QMD043B", "QMD043C", "QMD043D", "QMD043E", "QMD043xx", "QKD043A", "QKD043B", "QKD043xx"},
     {0, 0, 0, 0, 0, 0, 1, 1, 1},
     {0, 0, 0, 0, 0, 0, 0, 0, 0}},
    // 640 x 480
    {{"QKD056xx"}, {1}, {1}},
    // 800 x 480
    {{"QMD070xx", "QKD070xx", "QKD050xx"}, {1, 1, 1}, {1, 1, 1}},
    // 800 x 600
    {{"QKD080xx", "QKD104xx"}, {1, 1}, {1, 1}},
};

constexpr Size kSizes[kCount] = {
    {u"320 x 240 (Rotate 0°/ 180°)", 320, 240, 2, 0},  {u"320 x 240 (Rotate 90°/ 270°)", 240, 320, 2, 0},
    {u"480 x 272 (Rotate 0°/ 180°)", 480, 272, 9, 5},  {u"480 x 272 (Rotate 90°/ 270°)", 272, 480, 9, 5},
    {u"640 x 480 (Rotate 0°/ 180°)", 640, 480, 1, 0},  {u"640 x 480 (Rotate 90°/ 270°)", 480, 640, 1, 0},
    {u"800 x 480 (Rotate 0°/ 180°)", 800, 480, 3, 1},  {u"800 x 480 (Rotate 90°/ 270°)", 480, 800, 3, 1},
    {u"800 x 600 (Rotate 0°/ 180°)", 800, 600, 2, 0},  {u"800 x 600 (Rotate 90°/ 270°)", 600, 800, 2, 0},
};

int ClampedIndex(int index)
{
    return index < 0 ? 0 : index >= kCount ? kCount - 1 : index;
}

} // namespace

const Size& At(int index)
{
    return kSizes[ClampedIndex(index)];
}

QString EntryText(int index)
{
    return QStringLiteral("TFT Screen Size: %1").arg(QString::fromUtf16(At(index).text));
}

QStringList Models(int index)
{
    const ModelList& list = kModels[ClampedIndex(index) / 2];
    QStringList names;
    for (int i = 0; i < At(index).modelCount; ++i)
        names << QString::fromLatin1(list.names[size_t(i)]);
    return names;
}

int GuiValue(int index, int model)
{
    if (model < 0 || model >= At(index).modelCount)
        return 0;
    const ModelList& list = kModels[ClampedIndex(index) / 2];
    return ClampedIndex(index) % 2 == 0 ? list.landscapeGui[size_t(model)] : list.portraitGui[size_t(model)];
}

} // namespace ScreenSizes
