#pragma once
// The element tools of the Elements toolbar and the choices of the Layout toolbar's kind filter,
// with the element kind each stands for and the UI text each shows.
#include "app/CommandIds.h"
#include "common/Multilingual.h"

// An element tool: its command, the kind it arms and its tip. Its button shows the kind's picture.
struct ElementTool {
    int command;
    int kind;
    QString UiTexts::*tip;
};

inline constexpr ElementTool kElementTools[] = {
    {Command::kToolTouchKey, 100, &UiTexts::strTipTouchKey},
    {Command::kToolStringVariable, 101, &UiTexts::strTipStringVariable},
    {Command::kToolNumberVariable, 103, &UiTexts::strTipNumberVariable},
    {Command::kToolProgressBar, 120, &UiTexts::strTipProgressBar},
    {Command::kToolBitIcon, 125, &UiTexts::strTipBitIcon},
    {Command::kToolIndexedIcon, 121, &UiTexts::strTipIndexedIcon},
    {Command::kToolTachometer, 127, &UiTexts::strTipTachometer},
    {Command::kToolDecimalIcon, 122, &UiTexts::strTipDecimalIcon},
    {Command::kToolGraph, 109, &UiTexts::strTipGraph},
    {Command::kToolBitmap, 107, &UiTexts::strTipBitmap},
    {Command::kToolQrCode, 126, &UiTexts::strTipQRCode},
    {Command::kToolStaticString, 102, &UiTexts::strTipStaticString},
    {Command::kToolStaticIcon, 106, &UiTexts::strTipStaticIcon},
    {Command::kToolAnimation, 105, &UiTexts::strTipAnimation},
    {Command::kToolRealTimeClock, 104, &UiTexts::strTipRealTimeClock},
    {Command::kToolTimer, 124, &UiTexts::strTipTimer},
    {Command::kToolVirtualKey, 123, &UiTexts::strTipVirtualKey},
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
