/*
 * Keeps one limit per element kind, using a table of 18 slot rules, and fills the limits from a
 * "config.ini". Read skips lines until one equals the section header exactly, then passes that
 * line and every later line, including lines of any following section, to ApplyLine. ForKind finds
 * a kind code's slot through the same rule table.
 */
#include "common/ElementLimits.h"

#include <QFile>
#include <QFileInfo>

#include "common/IniText.h"
#include "platform/Folders.h"

namespace {

// A rule with a null key never matches a line, so its slot always keeps byDefault.
struct SlotRule {
    const char* key; // first 7 characters of the line; null for a fixed slot
    quint16 byDefault;
    quint16 largest;
    int kind;
};

// The rows follow the ElementLimitSlot order. Keys are case-sensitive, so "MAX_Bit" and "MAX_BIT"
// fill different slots.
constexpr SlotRule kRules[kElementLimitSlotCount] = {
    {"MAX_TPK", 256, 512, 100}, {"MAX_VPK", 64, 512, 123},  {"MAX_STR", 128, 512, 101},
    {"MAX_NUM", 120, 512, 103}, {"MAX_Gra", 8, 512, 109},   {"MAX_Bit", 32, 512, 107},
    {"MAX_SST", 128, 512, 102}, {"MAX_ICO", 128, 512, 106}, {"MAX_ANI", 8, 512, 105},
    {"MAX_RTC", 8, 512, 104},   {"MAX_PRO", 32, 512, 120},  {"MAX_IDX", 64, 512, 121},
    {"MAX_I32", 32, 512, 122},  {"MAX_TIM", 8, 512, 124},   {nullptr, 8, 8, 118},
    {"MAX_BIT", 64, 512, 125},  {"MAX_QRC", 8, 512, 126},   {"MAX_TCH", 8, 64, 127},
};

constexpr QByteArrayView kSectionHeader = "[ELEMENT_NUMBER_CONFIG]";

QByteArrayView WithoutLineEnd(QByteArrayView line)
{
    while (!line.isEmpty() && (line.back() == '\n' || line.back() == '\r'))
        line.chop(1);
    return line;
}

} // namespace

std::array<quint16, kElementLimitSlotCount> ElementLimits::Defaults()
{
    std::array<quint16, kElementLimitSlotCount> defaults{};
    for (int slot = 0; slot < kElementLimitSlotCount; ++slot)
        defaults[slot] = kRules[slot].byDefault;
    return defaults;
}

quint16 ElementLimits::ForKind(int kind) const
{
    for (int slot = 0; slot < kElementLimitSlotCount; ++slot) {
        if (kRules[slot].kind == kind)
            return slots[slot];
    }
    return 0;
}

int ParseIniNumber(QByteArrayView line)
{
    // For example, "MAX_TPK=300;" gives 300, and "MAX_TPK=;" gives -1.
    const qsizetype equals = line.indexOf('=');
    if (equals < 0)
        return -1;
    const qsizetype semicolon = line.indexOf(';', equals + 1);
    if (semicolon < 0 || semicolon == equals + 1)
        return -1;
    return IniText::ToInt(line.sliced(equals + 1, semicolon - equals - 1));
}

void ElementLimits::ApplyLine(QByteArrayView line)
{
    // Only the first seven characters are compared, so a line such as "MAX_TPKX=9;" also matches
    // MAX_TPK.
    const QByteArrayView key = line.first(std::min<qsizetype>(line.size(), 7));
    for (int slot = 0; slot < kElementLimitSlotCount; ++slot) {
        const SlotRule& rule = kRules[slot];
        if (!rule.key || key != QByteArrayView(rule.key))
            continue;
        const int value = ParseIniNumber(line);
        // A value at or below the default, including -1 from a malformed line, resets the slot to
        // the default. A value above largest leaves the slot as it was. For MAX_TPK, 100 gives
        // 256, 300 gives 300, and 600 keeps the earlier value. When a key repeats, the last
        // accepted line wins.
        if (value <= rule.byDefault)
            slots[slot] = rule.byDefault;
        else if (value <= rule.largest)
            slots[slot] = quint16(value);
        return;
    }
}

ElementLimits ElementLimits::Read(const QString& path)
{
    ElementLimits limits;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return limits;
    bool inSection = false;
    while (!file.atEnd()) {
        const QByteArray raw = file.readLine();
        const QByteArrayView line = WithoutLineEnd(raw);
        // The header must match exactly once the line end is stripped, so trailing blanks or
        // different case keep the section closed.
        if (!inSection)
            inSection = line == kSectionHeader;
        if (inSection)
            limits.ApplyLine(line);
    }
    return limits;
}

QString ElementLimitsPath()
{
    const QString user = Folders::UserConfigFolder() + QStringLiteral("config.ini");
    if (QFileInfo(user).isFile())
        return user;
    return Folders::ProgramFolder() + QStringLiteral("config.ini");
}
