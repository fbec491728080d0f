#pragma once
// Which records the page compiler adds for an element, and which builder makes each. A builder
// takes the element and the compiler (the page being compiled and its project) and returns the
// record's bytes; an empty result adds nothing. Builders live beside their records' layouts
// (VariableRecords.h, KeyRecords.h, PictureRecords.h); this table joins them to the element kinds.
#include <QByteArray>
#include <QString>

class CFWBin;
class CPageElement;

using RecordBuilder = QByteArray (*)(const CPageElement& element, const CFWBin& bin);

struct ElementRecordRule {
    int elementKind;
    int recordKind;
    RecordBuilder build;
};

// The rule of an element kind; none for kinds that compile into nothing.
const ElementRecordRule* FindElementRecordRule(int elementKind);

// The title record of a key's pop-up pair, chosen by the key's touch function.
struct PopupTitleRule {
    const char* touchFunction;
    int recordKind;
    RecordBuilder build; // builds from the title element
};

// The title rule of a touch function; none for functions whose pop-up has no title record.
const PopupTitleRule* FindPopupTitleRule(const QString& touchFunction);
// The builder of the pop-up window record (from the window element).
RecordBuilder PopupWindowRecordBuilder();
