/*
 * Reads a DGUS project's screen size and module registers from its text files and maps them onto
 * the imported project's module settings. ParseDgusSettings finds the files ignoring case.
 * ReadConfigTxt and then ReadHmi fill one DgusSettings, each adding its problems, and values no
 * line gives keep DwConfig's defaults. Both readers get their lines from FileLines, which gives
 * nothing for a file it cannot open, and parse numbers with NumberValue.
 */
#include "dgus/DgusSettings.h"

#include <QByteArray>
#include <QFile>
#include <QList>

#include <algorithm>
#include <limits>
#include <optional>

#include "platform/CaseInsensitiveName.h"
#include "platform/Digits.h"
#include "project/ProjectConfig.h"

namespace {

constexpr int kMaxScreenSide = 4096;
constexpr std::int32_t kDefaultBaud = 115200;

// The lines of a file opened read-only, without their line ends; none when it cannot be read.
QList<QByteArray> FileLines(const QString& path)
{
    QList<QByteArray> lines;
    if (path.isEmpty())
        return lines;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return lines;
    // A last line without LF is kept; a trailing LF yields an empty last element, which is dropped
    // below.
    lines = file.readAll().split('\n');
    for (QByteArray& line : lines)
        if (line.endsWith('\r'))
            line.chop(1);
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

// Leading blanks and a sign, then digits of the base up to the first other character; 0 without
// digits. Held at the int range.
int NumberValue(QByteArrayView text, int base)
{
    // For example, "  -7F" in base 16 skips the blanks, reads the sign and gives -127.
    qsizetype i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\v' || text[i] == '\f' || text[i] == '\r'))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    qint64 value = 0;
    // Capping at INT_MAX + 1 lets a negative value reach INT_MIN, while a positive one is cut back
    // to INT_MAX below.
    constexpr qint64 cap = qint64(std::numeric_limits<int>::max()) + 1;
    for (; i < text.size(); ++i) {
        const int digit = HexDigitValue(char16_t(static_cast<unsigned char>(text[i])));
        // A digit at or above the base ends the number, so "19" in base 8 gives 1.
        if (digit < 0 || digit >= base)
            break;
        value = std::min(value * base + digit, cap);
    }
    value = negative ? -value : std::min<qint64>(value, std::numeric_limits<int>::max());
    return int(value);
}

bool IsOfferedBaudRate(std::int32_t rate)
{
    const std::int32_t offered[] = {4800, 9600, 19200, 38400, 57600, 115200};
    return std::find(std::begin(offered), std::end(offered), rate) != std::end(offered);
}

// The DGUS baud-rate code "00" to "10" (hexadecimal) gives its rate; any other value is the
// decimal number of 4800-baud steps.
std::int32_t BaudRateOf(QByteArrayView value)
{
    static const std::int32_t kCodeRates[] = {1200,  2400,   4800,   9600,   19200,  38400,  57600,  115200, 28800,
                                              76800, 62500,  125000, 250000, 230400, 345600, 691200, 921600};
    // The two characters are read as hexadecimal first: "07" is index 7, 115200, and "10" is 16,
    // 921600. "11" is 17, past the table, so it is read as decimal 11, giving 52800, which
    // IsOfferedBaudRate then refuses.
    const int code = NumberValue(value, 16);
    if (code >= 0 && code < int(std::size(kCodeRates)))
        return kCodeRates[code];
    return std::int32_t(qint64(NumberValue(value, 10)) * 4800);
}

void ReadConfigTxt(const QString& path, DgusSettings& settings)
{
    const QList<QByteArray> lines = FileLines(path);
    for (qsizetype n = 0; n < lines.size(); ++n) {
        const QByteArray& line = lines[n];
        // Lines of four characters or fewer are skipped because the value is the two characters
        // after the key and one separator, at positions 3 and 4.
        if (line.size() <= 4)
            continue;
        const QByteArrayView key = QByteArrayView(line).first(2);
        const QByteArrayView value = QByteArrayView(line).sliced(3, 2);
        DwConfig& c = settings.config;
        if (key == "R1") {
            c.baud = BaudRateOf(value);
            // A rate that the module settings do not offer is reported with the computed rate and
            // replaced by 115200, so the import goes on.
            if (!IsOfferedBaudRate(c.baud)) {
                settings.problems.push_back(
                    DwProblem{DwProblem::Kind::BaudRate, path, int(n + 1), -1, QString::fromLatin1(line), c.baud});
                c.baud = kDefaultBaud;
            }
        } else if (key == "R3") {
            // Register values are read as hexadecimal and kept to their low 8 bits.
            c.r3 = std::uint8_t(NumberValue(value, 16));
        } else if (key == "RA") {
            c.ra = std::uint8_t(NumberValue(value, 16));
        } else if (key == "R6") {
            c.r6 = std::uint8_t(NumberValue(value, 16));
        } else if (key == "R7") {
            c.r7 = std::uint8_t(NumberValue(value, 16));
        } else if (key == "R8") {
            c.r8 = std::uint8_t(NumberValue(value, 16));
        }
    }
}

void ReadHmi(const QString& path, DgusSettings& settings)
{
    const QList<QByteArray> lines = FileLines(path);
    std::optional<DwProblem> sizeProblem; // of the line that wins, the last one
    for (qsizetype n = 0; n < lines.size(); ++n) {
        const QByteArray& line = lines[n];
        // Lines under 19 characters are skipped; the size starts after the 11-character keyword
        // and one separator character.
        if (line.size() < 19 || !line.startsWith("SCREENDSIZE"))
            continue;
        const QByteArrayView rest = QByteArrayView(line).sliced(12);
        const qsizetype x = rest.indexOf('X');
        // Without an X the width is 0, so the line is reported.
        const int width = x < 0 ? 0 : NumberValue(rest.first(x), 10);
        const int height = NumberValue(x < 0 ? rest : rest.sliced(x + 1), 10);
        // The uint16 casts come before the checks, so the checks see the stored values: 65536 is
        // stored as 0 and reported.
        settings.config.width = std::uint16_t(width);
        settings.config.height = std::uint16_t(height);
        // Each size line replaces the values and the problem of the one before it, so only the
        // last size line is judged.
        sizeProblem.reset();
        if (settings.config.width == 0 || settings.config.height == 0 || settings.config.width > kMaxScreenSide
            || settings.config.height > kMaxScreenSide)
            sizeProblem = DwProblem{DwProblem::Kind::ScreenSize, path, int(n + 1), -1, QString::fromLatin1(line)};
    }
    if (sizeProblem)
        settings.problems.push_back(*sizeProblem);
}

} // namespace

bool DgusSettings::HasScreenSizeProblem() const
{
    return std::any_of(problems.begin(), problems.end(), [](const DwProblem& p) { return p.kind == DwProblem::Kind::ScreenSize; });
}

DgusSettings ParseDgusSettings(const QString& dgusFolder)
{
    DgusSettings settings;
    const QString dwinSet = FindEntryIgnoringCase(dgusFolder, QStringLiteral("DWIN_SET"));
    // Without a DWIN_SET folder, CONFIG.txt is not looked for; a CONFIG.txt that cannot be read
    // gives no lines and changes nothing.
    if (!dwinSet.isEmpty())
        ReadConfigTxt(FindEntryIgnoringCase(dwinSet, QStringLiteral("CONFIG.txt")), settings);
    ReadHmi(FindEntryIgnoringCase(dgusFolder, QStringLiteral("DWprj.hmi")), settings);
    return settings;
}

void ApplyDgusModuleSettings(const DwConfig& config, CProjectConfig& project)
{
    project.rtcMode = 0;
    project.buzzer = 11;
    project.backlight = CProjectConfig::kLevelMax;
    // A dim level of 0 becomes 1; any other level is held at kLevelMax.
    project.screenSaverLevel = config.r7 == 0 ? 1 : std::min<int>(config.r7, CProjectConfig::kLevelMax);
    project.screenSaverDelay = config.r8;
    project.crcEnable = 0;
    // The header word is R3 then RA, which is 0x5AA5 with the defaults.
    project.headerWord = (quint32(config.r3) << 8) | config.ra;
    project.baudRate = config.baud;
}
