#pragma once
// Records of the elements that show texts and numbers: String Variable, Static String, Number
// Variable, Timer (a Number Variable record on the 32-bit list) and Real Time Clock.
#include <QByteArray>

class CFWBin;
class CPageElement;

QByteArray BuildStringVariableRecord(const CPageElement& element, const CFWBin& bin);
QByteArray BuildStaticStringRecord(const CPageElement& element, const CFWBin& bin);
QByteArray BuildNumberVariableRecord(const CPageElement& element, const CFWBin& bin);
QByteArray BuildTimerRecord(const CPageElement& element, const CFWBin& bin);
QByteArray BuildRealTimeClockRecord(const CPageElement& element, const CFWBin& bin);

// The time format byte of a Timer: 3 "HH:mm:ss", 1 "mm:ss", 0 otherwise.
int TimerFormatCode(const QString& format);
