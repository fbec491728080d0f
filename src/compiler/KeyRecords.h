#pragma once
// Records of the keys and their pop-up pairs: Touch Key, Virtual Key, the pop-up window and the
// three title records ("PIP Keyboard", "PIP Number Keyboard", "PIP RTC").
#include <QByteArray>
#include <QString>

class CFWBin;
class CPageElement;

QByteArray BuildTouchKeyRecord(const CPageElement& element, const CFWBin& bin);
QByteArray BuildVirtualKeyRecord(const CPageElement& element, const CFWBin& bin);
// From the window element (kind 114) of the pair.
QByteArray BuildPopupWindowRecord(const CPageElement& window, const CFWBin& bin);
// From the title element (kind 113) of the pair.
QByteArray BuildPipKeyboardTitleRecord(const CPageElement& title, const CFWBin& bin);
QByteArray BuildPipRtcTitleRecord(const CPageElement& title, const CFWBin& bin);
QByteArray BuildPipNumberKeyboardTitleRecord(const CPageElement& title, const CFWBin& bin);

// The function code byte of a key: the call text's code, with "PIP RTC" (13) written as 12.
int KeyFunctionCode(const QString& touchFunction);
