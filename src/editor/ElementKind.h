#pragma once
#include <QString>
#include <QtGlobal>

// Kind codes of page elements. The same number space also holds the selection tool (0),
// "All" of the kind filter (2) and the page itself (108).
namespace ElementKind {
constexpr int kSelectionTool = 0;
constexpr int kAll = 2;
constexpr int kTouchKey = 100;
constexpr int kStringVariable = 101;
constexpr int kStaticString = 102;
constexpr int kNumberVariable = 103;
constexpr int kRealTimeClock = 104;
constexpr int kAnimation = 105;
constexpr int kStaticIcon = 106;
constexpr int kBitmap = 107;
constexpr int kPage = 108;
constexpr int kGraph = 109;
constexpr int kPopupTitle = 113;  // only as the pair owned by a key
constexpr int kPopupWindow = 114; // only as the pair owned by a key
constexpr int kDrawPad = 118;
constexpr int kProgressBar = 120;
constexpr int kIndexedIcon = 121;
constexpr int kDecimalIcon = 122;
constexpr int kVirtualKey = 123;
constexpr int kTimer = 124;
constexpr int kBitIcon = 125;
constexpr int kQrCode = 126;
constexpr int kTachometer = 127;

// Keys own the pop-up pair.
inline bool IsKey(int kind) { return kind == kTouchKey || kind == kVirtualKey; }
// The pop-up title and window a key owns.
inline bool IsPopupCompanion(int kind) { return kind == kPopupTitle || kind == kPopupWindow; }
} // namespace ElementKind

// A colour as elements and pages store it: 0x00BBGGRR.
constexpr quint32 Rgb(int r, int g, int b)
{
    return quint32(r & 0xFF) | (quint32(g & 0xFF) << 8) | (quint32(b & 0xFF) << 16);
}

// The fixed English name of a kind ("Touch Key"...); empty for codes without one (108, 113,
// 114, 118 and every non-element code).
QString GetElementKindName(int kind);

// The label prefix of a kind in the current UI language ("Touch Key" for 100, "Draw Pad" for
// 118); empty for kinds whose label stays empty (104, 113, 114, 124 and non-element codes).
QString LabelPrefix(int kind);

// The outline colour a kind's defaults give its label box; false for kinds that set none.
bool KindOutlineColor(int kind, quint32* color);
