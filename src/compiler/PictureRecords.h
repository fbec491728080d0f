#pragma once
// Records of the elements that show pictures and graphics: Animation, Static Icon, Bitmap,
// Graph, Draw Pad, Progress Bar, Indexed Icon, Decimal Icon and Tachometer in "Pages.bin", Bit
// Icon and QR Code in "Pages2.bin". Some of them write picture files into the module output
// folder: icons baked over the page background and the Tachometer's frames.
#include <QByteArray>

class CFWBin;
class CPageElement;

QByteArray BuildAnimationRecord(const CPageElement& element, const CFWBin& bin);
QByteArray BuildStaticIconRecord(const CPageElement& element, const CFWBin& bin);
QByteArray BuildBitmapRecord(const CPageElement& element, const CFWBin& bin);
QByteArray BuildGraphRecord(const CPageElement& element, const CFWBin& bin);
QByteArray BuildDrawPadRecord(const CPageElement& element, const CFWBin& bin);
QByteArray BuildProgressBarRecord(const CPageElement& element, const CFWBin& bin);
QByteArray BuildIndexedIconRecord(const CPageElement& element, const CFWBin& bin);
// Empty, with a WARNING line, for a "Compile As" other than Auto, 16 and 32.
QByteArray BuildDecimalIconRecord(const CPageElement& element, const CFWBin& bin);
QByteArray BuildBitIconRecord(const CPageElement& element, const CFWBin& bin);
// Empty, with an ERROR line, for a size other than 29, 37, 45, 73 and 109 modules.
QByteArray BuildQrCodeRecord(const CPageElement& element, const CFWBin& bin);
QByteArray BuildTachometerRecord(const CPageElement& element, const CFWBin& bin);

// The width byte of a Decimal Icon, which chooses its list: 16 or 32; 0 for a width no list takes.
int DecimalIconWidth(const CPageElement& element);
// The QR symbol version of a size in modules; -1 for a size the sheet does not offer.
int QrVersion(int modules);
// The bit mask of a Bit Icon's bit position; 0 from position 32 on.
quint32 BitMask(int position);
