/*
 * Holds the project's module settings, stores them in the project archive and mirrors part of them
 * into "Config.ini" in the resource folder. The two-argument Serialize runs the archive part
 * first, so formatVersion is known before the ini is read or written. WriteConfigFile combines
 * these settings with the keyboard colours read from "kb_color.ini" into the XML file "Config.QVL"
 * in the module output folder.
 */
#include "project/ProjectConfig.h"

#include <QByteArray>
#include <QFileInfo>

#include <initializer_list>

#include "common/IniText.h"
#include "platform/AtomicFile.h"
#include "platform/Folders.h"
#include "project/Archive.h"
#include "project/XmlWriter.h"

namespace {

const QString kConfigIniName = QStringLiteral("Config.ini");
const QString kKeyboardIniName = QStringLiteral("kb_color.ini");
const QString kConfigFileName = QStringLiteral("Config.QVL");
const QString kDefaultStartPage = QStringLiteral("PG0000.QVL");

// A file in a folder of the working copy; the folder is created when missing.
QString FileInFolder(const QString& folder, const QString& name)
{
    // The folder is created on both read and write paths, so a later write into it can succeed.
    Folders::CreateFolderPath(folder);
    return WithSlash(folder) + name;
}

void ClampLevel(qint32& level)
{
    // The unsigned comparison also catches negative values: -1 becomes 0xFFFFFFFF, which is above
    // kLevelMax, so the level is set to kLevelMax.
    if (quint32(level) > quint32(CProjectConfig::kLevelMax))
        level = CProjectConfig::kLevelMax;
}

// ---- "kb_color.ini" ----

struct KeyboardKey {
    const char* key;    // the first two characters of the line
    int valueOffset;    // where the RRGGBB value starts ("UA=", "BKG=", "IWIN=")
    const char* attribute; // its name in "Config.QVL"
};

// In the order of CProjectConfig::KeyboardColor.
const KeyboardKey kKeyboardKeys[CProjectConfig::kKeyboardColorCount] = {
    {"BK", 4, "BKG"}, {"IW", 5, "IWIN"},
    {"UA", 3, "A"}, {"UB", 3, "B"}, {"UC", 3, "C"}, {"UD", 3, "D"},
    {"UE", 3, "E"}, {"UF", 3, "F"}, {"UG", 3, "G"}, {"UT", 3, "T"},
    {"DA", 3, "A"}, {"DB", 3, "B"}, {"DC", 3, "C"}, {"DD", 3, "D"},
    {"DE", 3, "E"}, {"DF", 3, "F"}, {"DG", 3, "G"}, {"DT", 3, "T"},
};

// RRGGBB as written in the file to a colour with red in the low byte.
qint32 ColorFromRgbText(QByteArrayView text)
{
    const quint32 v = quint32(IniText::HexToInt(text));
    // Swaps the first and third bytes: a parsed value v = 0x123456 gives 0x563412.
    return qint32(((v & 0xFF) << 16) | (v & 0xFF00) | ((v >> 16) & 0xFF));
}

// ---- "Config.QVL" ----

using Attributes = std::initializer_list<std::pair<const char*, QString>>;

CXmlWriter::Element* AddElement(CXmlWriter& xml, CXmlWriter::Element* parent, const char* name,
                                Attributes attributes)
{
    CXmlWriter::Element* element = xml.CreateElement(QLatin1String(name));
    for (const auto& [attribute, value] : attributes)
        xml.SetAttribute(element, QLatin1String(attribute), value);
    // An element created without a parent is left detached for the caller to attach; the keyboard
    // block relies on this.
    if (parent)
        xml.AppendChild(parent, element);
    return element;
}

QString Number(qint64 value)
{
    return QString::number(value);
}

QString Flag(bool on)
{
    return on ? QStringLiteral("1") : QStringLiteral("0");
}

int ScreenAngle(int width, int height, bool upsideDown)
{
    // Uses the same angle mapping as RotateBackgroundImages. Because the comparison is unsigned, a
    // negative width is never treated as portrait.
    const bool portrait = quint32(width) < quint32(height);
    if (portrait)
        return upsideDown ? 270 : 90;
    return upsideDown ? 180 : 0;
}

// "DisCal" of the RTC mode: 0 disable -> 1, 1 enable -> 0, 2 engineering -> 2.
int RtcCalibrationCode(qint32 rtcMode)
{
    switch (rtcMode) {
    case 0: return 1;
    case 2: return 2;
    default: return 0;
    }
}

// "bps" of the baud rate: 0 jumpers, then 4800 ... 57600 as 1 ... 5, anything else 6.
int BaudCode(qint32 baudRate)
{
    // The array index is the code: 19200 gives 3, and 115200, which is not listed, gives 6.
    const qint32 rates[] = {0, 4800, 9600, 19200, 38400, 57600};
    for (int code = 0; code < int(std::size(rates)); ++code) {
        if (baudRate == rates[code])
            return code;
    }
    return 6;
}

QString StartPageFileName(const QString& startPage)
{
    // A start page shorter than six characters falls back to "PG0000.QVL"; longer text is cut to
    // ten characters, which fits a name such as "PG0003.QVL".
    return startPage.size() < 6 ? kDefaultStartPage : startPage.left(10);
}

} // namespace

CProjectConfig::CProjectConfig()
{
    SetDefaults();
}

void CProjectConfig::SetDefaults()
{
    startPage = kDefaultStartPage;
    baudRate = 0;
    buzzer = 10;
    backlight = 63;
    rtcMode = 1;
    screenSaverDelay = 600;
    screenSaverLevel = 12;
    imageSizeOption = 2;
    formatVersion = 0;
    crcEnable = 0;
    headerWord = 0xA55A;
    serialBaud = 115200;
    serialParity = 0;
    commandPrompt = 1;
    slaveAddress = 1;
}

void CProjectConfig::Serialize(CArchive& ar)
{
    ar.Io(baudRate);
    ar.Io(buzzer);
    ar.Io(backlight);
    ar.Io(rtcMode);
    ar.Io(screenSaverDelay);
    ar.Io(screenSaverLevel);
    ar.Io(startPage);
    ar.Io(formatVersion);
    // Published before the version-dependent fields so that later reads in the same archive can
    // see it.
    ar.Context().formatVersion = formatVersion;
    // The CRC fields exist only from kCrcFormatVersion on; older archives leave crcEnable and
    // headerWord at their current values.
    if (quint32(formatVersion) >= kCrcFormatVersion) {
        ar.Io(crcEnable);
        ar.Io(headerWord);
    }
    // Levels are clamped only on load; the stored values are written as they are.
    if (ar.IsLoading()) {
        ClampLevel(backlight);
        ClampLevel(screenSaverLevel);
        ClampLevel(buzzer);
    }
}

bool CProjectConfig::Serialize(CArchive& ar, const QString& resourceFolder, ProjectIniFlags& flags)
{
    Serialize(ar);
    // The ini file follows the archive's direction: storing writes "Config.ini" and loading reads
    // it.
    return ar.IsStoring() ? WriteConfigIni(resourceFolder, flags) : ReadConfigIni(resourceFolder, flags);
}

bool CProjectConfig::WriteConfigIni(const QString& resourceFolder, const ProjectIniFlags& flags) const
{
    // Lines end in CRLF. A flag is written as "1" only when it is exactly 1; any other value is
    // written as "0".
    const QByteArray text = QByteArrayLiteral("[PROJECT SETTING]\r\n")
        + "CMD_PROMPT=" + QByteArray::number(commandPrompt) + "\r\n"
        + "SLAVE_ADR=" + QByteArray::number(slaveAddress) + "\r\n"
        + "ADR_DIS_MODE=" + QByteArray::number(flags.addressDisplayMode) + "\r\n"
        + "GUI_KEYBOARD=" + (flags.keyboardFlag == 1 ? "1" : "0") + "\r\n"
        + "GUI_FONT=" + (flags.fontFlag == 1 ? "1" : "0") + "\r\n";
    return WriteFileAtomically(FileInFolder(resourceFolder, kConfigIniName), text);
}

bool CProjectConfig::ReadConfigIni(const QString& resourceFolder, ProjectIniFlags& flags)
{
    const QString path = FileInFolder(resourceFolder, kConfigIniName);
    // A missing ini file is not an error; the settings and flags keep their current values.
    if (!QFileInfo::exists(path))
        return true;
    QList<QByteArray> lines;
    if (!IniText::ReadLines(path, lines))
        return false;
    for (const QByteArray& line : lines) {
        // Lines without '=' and unknown keys are skipped, and keys are compared exactly, with no
        // trimming.
        const qsizetype equals = line.indexOf('=');
        if (equals < 0)
            continue;
        const QByteArrayView key = QByteArrayView(line).first(equals);
        const int value = IniText::ToInt(QByteArrayView(line).sliced(equals + 1));
        if (key == "CMD_PROMPT")
            commandPrompt = value != 0 ? 1 : 0;
        else if (key == "SLAVE_ADR")
            slaveAddress = value >= 1 && value <= 247 ? value : 1;
        else if (key == "ADR_DIS_MODE")
            flags.addressDisplayMode = value;
        else if (key == "GUI_KEYBOARD")
            flags.keyboardFlag = value;
        else if (key == "GUI_FONT")
            flags.fontFlag = value;
    }
    return true;
}

bool CProjectConfig::ReadKeyboardColors(const QString& resourceFolder)
{
    QList<QByteArray> lines;
    // A read failure returns false, and WriteConfigFile then leaves out the keyboard block.
    if (!IniText::ReadLines(FileInFolder(resourceFolder, kKeyboardIniName), lines))
        return false;
    if (lines.isEmpty())
        return true;
    // A file whose first line is not the header is rejected as a whole.
    if (lines.front() != "[KB_SKIN]")
        return false;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QByteArray& line = lines[i];
        // Lines of two characters or fewer cannot carry a value.
        if (line.size() <= 2)
            continue;
        const QByteArrayView key = QByteArrayView(line).first(2);
        for (int color = 0; color < kKeyboardColorCount; ++color) {
            // The first two characters pick the table row, and the first match wins. For example,
            // "BKG=FF0000" matches "BK", and its value starts at offset 4.
            if (key == kKeyboardKeys[color].key) {
                const int offset = kKeyboardKeys[color].valueOffset;
                // A line too short to reach the value offset yields an empty value.
                const QByteArrayView value = line.size() > offset ? QByteArrayView(line).sliced(offset) : QByteArrayView();
                keyboardColors[color] = ColorFromRgbText(value);
                break;
            }
        }
    }
    return true;
}

bool CProjectConfig::WriteConfigFile(int screenWidth, int screenHeight, const QString& resourceFolder,
                                     const QString& moduleOutputFolder)
{
    // Read first, because its result decides below whether the KBC element is written at all.
    const bool withKeyboard = ReadKeyboardColors(resourceFolder);

    CXmlWriter xml;
    xml.CreateDocument();
    CXmlWriter::Element* root = xml.CreateElement(QStringLiteral("Config"));
    AddElement(xml, root, "Screen", {{"w", Number(screenWidth)}, {"h", Number(screenHeight)},
                                     {"angle", Number(ScreenAngle(screenWidth, screenHeight, IsUpsideDown()))}});
    AddElement(xml, root, "START", {{"Pg", StartPageFileName(startPage)}});
    AddElement(xml, root, "BKL", {{"Lv", Number(backlight)}});
    AddElement(xml, root, "BUZ", {{"Ln", Number(buzzer)}});
    AddElement(xml, root, "DIM", {{"Tm", Number(screenSaverDelay)}, {"Lv", Number(screenSaverLevel)}});
    AddElement(xml, root, "TPI", {{"RtpDly", Number(0)}, {"RtpSpd", Number(0)}});
    AddElement(xml, root, "RTC", {{"DisCal", Number(RtcCalibrationCode(rtcMode))}});
    AddElement(xml, root, "BUAD", {{"bps", Number(BaudCode(baudRate))}});
    AddElement(xml, root, "CRC", {{"En", Number(crcEnable)}});
    // 0xA55A is split into HEAD1 = 165 (0xA5) and HEAD2 = 90 (0x5A).
    AddElement(xml, root, "HEAD1", {{"Value", Number((headerWord >> 8) & 0xFF)}});
    AddElement(xml, root, "HEAD2", {{"Value", Number(headerWord & 0xFF)}});
    AddElement(xml, root, "TPKLOCK", {{"Value", Flag(IsTouchKeyLocked())}});
    AddElement(xml, root, "CMD_PROMPT", {{"Value", Flag(commandPrompt != 0)}});
    AddElement(xml, root, "Device", {{"ID", Number(slaveAddress)}});

    if (withKeyboard) {
        CXmlWriter::Element* keyboard = AddElement(xml, nullptr, "KBC", {});
        CXmlWriter::Element* up = AddElement(xml, nullptr, "UP", {});
        CXmlWriter::Element* down = AddElement(xml, nullptr, "DN", {});
        for (int color = 0; color < kKeyboardColorCount; ++color) {
            // The colours before UA go on KBC itself, those from UA up to DA go on UP, and the
            // rest go on DN. UP and DN each carry their own A to G and T attributes, so the same
            // attribute names do not collide.
            CXmlWriter::Element* holder = color < UA ? keyboard : color < DA ? up : down;
            xml.SetAttribute(holder, QLatin1String(kKeyboardKeys[color].attribute), Number(keyboardColors[color]));
        }
        // UP and DN are attached only after all their attributes are set, and KBC is added to the
        // root after both.
        xml.AppendChild(keyboard, up);
        xml.AppendChild(keyboard, down);
        xml.AppendChild(root, keyboard);
    }

    xml.SetRoot(root);
    // The module output folder is created if it is missing; the result is whatever Save reports.
    return xml.Save(FileInFolder(moduleOutputFolder, kConfigFileName));
}
