#pragma once
// The element tools of the Elements toolbar and the choices of the Layout toolbar's kind filter,
// with the element kind each stands for and the UI text each shows.
#include "app/CommandIds.h"
#include "common/Multilingual.h"

// An element tool: its command, the kind it arms, its tip and the mark of its button.
struct ElementTool {
    int command;
    int kind;
    QString UiTexts::*tip;
    const char* mark;
};

inline constexpr ElementTool kElementTools[] = {
    {Command::kToolTouchKey, 100, &UiTexts::strTipTouchKey, "TK"},
    {Command::kToolStringVariable, 101, &UiTexts::strTipStringVariable, "Str"},
    {Command::kToolNumberVariable, 103, &UiTexts::strTipNumberVariable, "123"},
    {Command::kToolProgressBar, 120, &UiTexts::strTipProgressBar, "PB"},
    {Command::kToolBitIcon, 125, &UiTexts::strTipBitIcon, "Bit"},
    {Command::kToolIndexedIcon, 121, &UiTexts::strTipIndexedIcon, "Idx"},
    {Command::kToolTachometer, 127, &UiTexts::strTipTachometer, "Tch"},
    {Command::kToolDecimalIcon, 122, &UiTexts::strTipDecimalIcon, "Dec"},
    {Command::kToolGraph, 109, &UiTexts::strTipGraph, "Gr"},
    {Command::kToolBitmap, 107, &UiTexts::strTipBitmap, "BM"},
    {Command::kToolQrCode, 126, &UiTexts::strTipQRCode, "QR"},
    {Command::kToolStaticString, 102, &UiTexts::strTipStaticString, "Aa"},
    {Command::kToolStaticIcon, 106, &UiTexts::strTipStaticIcon, "Ico"},
    {Command::kToolAnimation, 105, &UiTexts::strTipAnimation, "Ani"},
    {Command::kToolRealTimeClock, 104, &UiTexts::strTipRealTimeClock, "RTC"},
    {Command::kToolTimer, 124, &UiTexts::strTipTimer, "Tim"},
    {Command::kToolVirtualKey, 123, &UiTexts::strTipVirtualKey, "VK"},
};

// A choice of the kind filter: the kind (2 all kinds) and its text. Draw Pads are not offered.
struct KindFilterChoice {
    int kind;
    QString UiTexts::*text;
};

inline constexpr KindFilterChoice kKindFilterChoices[] = {
    {2, &UiTexts::strTipAll},
    {100, &UiTexts::strTipTouchKey},
    {101, &UiTexts::strTipStringVariable},
    {103, &UiTexts::strTipNumberVariable},
    {120, &UiTexts::strTipProgressBar},
    {125, &UiTexts::strTipBitIcon},
    {121, &UiTexts::strTipIndexedIcon},
    {122, &UiTexts::strTipDecimalIcon},
    {109, &UiTexts::strTipGraph},
    {107, &UiTexts::strTipBitmap},
    {126, &UiTexts::strTipQRCode},
    {102, &UiTexts::strTipStaticString},
    {106, &UiTexts::strTipStaticIcon},
    {105, &UiTexts::strTipAnimation},
    {104, &UiTexts::strTipRealTimeClock},
    {124, &UiTexts::strTipTimer},
    {123, &UiTexts::strTipVirtualKey},
    {127, &UiTexts::strTipTachometer},
};

// The kinds that have a tool flag: the arrow (0), 100 to 107, 109, 118 (Draw Pad, which no
// command arms) and 120 to 127.
constexpr bool HasToolFlag(int kind)
{
    return kind == 0 || (kind >= 100 && kind <= 107) || kind == 109 || kind == 118 || (kind >= 120 && kind <= 127);
}
