#pragma once
// The screen sizes a new project can have, and the module models of each with the value their
// project flags GUI_KEYBOARD and GUI_FONT take.
#include <QString>
#include <QStringList>

namespace ScreenSizes {

constexpr int kCount = 10;
constexpr int kDefaultIndex = 6; // 800 x 480, landscape

struct Size {
    const char16_t* text; // shown as "TFT Screen Size: %s"
    int width;
    int height;
    int modelCount;
    int defaultModel;
};

// The size at an index (0 to kCount - 1).
const Size& At(int index);
// "TFT Screen Size: <text>" of the size.
QString EntryText(int index);
// The model names of a size, in order.
QStringList Models(int index);
// GUI_KEYBOARD and GUI_FONT for a model of a size; 0 for positions outside the list.
int GuiValue(int index, int model);

} // namespace ScreenSizes
