/*
 * Converts an element to and from its fixed clipboard record through the kFields table, which
 * pairs each copied member with its byte offset. A std::variant of member pointers lets one loop
 * handle every member. Texts go through WriteClipText and ReadClipText, rectangles are four 32-bit
 * values, and integers are little-endian at their own width. Writing and reading walk the same
 * table, so both sides always cover the same members, and no two offsets may overlap.
 */
#include "editor/ElementClipRecord.h"

#include <QtEndian>

#include <cstring>
#include <variant>

#include "editor/ClipboardBlock.h"
#include "editor/PageElement.h"

namespace {

// A text takes 128 UTF-16 units, or 256 bytes. This is why text members sit 256 apart, such as
// fontName at 564 and align at 820.
constexpr int kTextUnits = 128;

using Member = std::variant<QString CPageElement::*, qint32 CPageElement::*, quint32 CPageElement::*,
                            qint16 CPageElement::*, quint16 CPageElement::*, qint64 CPageElement::*,
                            PixelRect CPageElement::*>;

struct Field {
    int offset;
    Member member;
};

// Where each member lies in the record; bytes not named here stay zero.
const Field kFields[] = {
    {0, &CPageElement::text},
    {256, &CPageElement::id},
    {260, &CPageElement::kind},
    {264, &CPageElement::pageRect},
    {280, &CPageElement::outlineColor},
    {284, &CPageElement::backColor},
    {288, &CPageElement::foreColor},
    {292, &CPageElement::transparent},
    {294, &CPageElement::loopPlay},
    {296, &CPageElement::spacing},
    {300, &CPageElement::mode},
    {304, &CPageElement::option},
    {308, &CPageElement::touchFunction},
    {564, &CPageElement::fontName},
    {820, &CPageElement::align},
    {1076, &CPageElement::picturePath},
    {1332, &CPageElement::iconName},
    {1588, &CPageElement::iconName2},
    {1844, &CPageElement::targetPage},
    {2100, &CPageElement::vpName},
    {2356, &CPageElement::vpType},
    {2612, &CPageElement::integerDigits},
    {2868, &CPageElement::decimalDigits},
    {3124, &CPageElement::format},
    {3380, &CPageElement::orientation},
    {3636, &CPageElement::stateFlag},
    {3640, &CPageElement::param1},
    {3644, &CPageElement::param2},
    {3648, &CPageElement::minValue},
    {3652, &CPageElement::maxValue},
    {3656, &CPageElement::maxValue64},
    {3664, &CPageElement::minValue64},
    {3672, &CPageElement::barColor1},
    {3676, &CPageElement::barColor2},
    {3680, &CPageElement::gapColor},
    {3684, &CPageElement::noTitle},
    {3688, &CPageElement::reportMode},
    {3692, &CPageElement::mask},
    {3948, &CPageElement::monitorVp},
    {4204, &CPageElement::reservedText},
    {4460, &CPageElement::vpWidth},
    {4464, &CPageElement::hasPopup},
};

// Combines lambdas for std::visit. The QString and PixelRect lambdas take a concrete type, so they
// win over the generic lambda, which handles the integer members.
template <typename... F>
struct Overloaded : F... {
    using F::operator()...;
};
template <typename... F>
Overloaded(F...) -> Overloaded<F...>;

void WriteField(const CPageElement& element, const Field& field, char* record)
{
    char* at = record + field.offset;
    std::visit(Overloaded{
                   [&](QString CPageElement::*m) { WriteClipText(at, kTextUnits, element.*m); },
                   [&](PixelRect CPageElement::*m) {
                       const PixelRect& r = element.*m;
                       // The rectangle at 264 fills bytes 264 to 279: left, top, right and bottom,
                       // four bytes each. This is why the next member starts at 280.
                       for (int i = 0; const int v : {r.left, r.top, r.right, r.bottom})
                           qToLittleEndian<qint32>(v, at + 4 * i++);
                   },
                   [&](auto m) { qToLittleEndian(element.*m, at); },
               },
               field.member);
}

void ReadField(CPageElement& element, const Field& field, const char* record)
{
    const char* at = record + field.offset;
    std::visit(Overloaded{
                   [&](QString CPageElement::*m) { element.*m = ReadClipText(at, kTextUnits); },
                   [&](PixelRect CPageElement::*m) {
                       PixelRect& r = element.*m;
                       r.left = qFromLittleEndian<qint32>(at);
                       r.top = qFromLittleEndian<qint32>(at + 4);
                       r.right = qFromLittleEndian<qint32>(at + 8);
                       r.bottom = qFromLittleEndian<qint32>(at + 12);
                   },
                   [&](auto m) {
                       using Value = std::remove_reference_t<decltype(element.*m)>;
                       // The value type comes from the member, so a qint16 reads two bytes and a
                       // qint64 eight, matching what WriteField wrote.
                       element.*m = qFromLittleEndian<Value>(at);
                   },
               },
               field.member);
}

} // namespace

void WriteElementClipRecord(const CPageElement& element, char* record)
{
    if (!record)
        return;
    // Zero-filling first leaves every byte not named in kFields at zero.
    std::memset(record, 0, kElementClipRecordSize);
    for (const Field& field : kFields)
        WriteField(element, field, record);
}

QByteArray MakeElementClipRecord(const CPageElement& element)
{
    QByteArray record(kElementClipRecordSize, '\0');
    WriteElementClipRecord(element, record.data());
    return record;
}

void ReadElementClipRecord(CPageElement& element, QByteArrayView record)
{
    // A record shorter than the full size leaves the element unchanged, its selection included.
    if (record.size() < kElementClipRecordSize)
        return;
    for (const Field& field : kFields)
        ReadField(element, field, record.data());
    // The record carries no selection, so an element read from it starts unselected.
    element.selected = false;
}
