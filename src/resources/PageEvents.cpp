/*
 * Models the page functions of one page: the events live in the page's element list, and five grid
 * rows built by the constructor show the current event. Select loads an event into the rows, and
 * grid edits reach OnPropertyChanged, which routes Call, VP Address and Value edits to handlers
 * that write straight into the current event. The operation code from TouchFunctionToCode decides
 * which VP kinds VP Address offers and whether Value is enabled. m_current points into the page's
 * events, so Delete drops it before erasing.
 */
#include "resources/PageEvents.h"

#include <QObject>

#include <algorithm>
#include <limits>

#include "common/HexEscapes.h"
#include "common/Multilingual.h"
#include "editor/ElementCodes.h"
#include "editor/WorkArea.h"
#include "platform/Digits.h"
#include "project/AddressText.h"
#include "project/NoReference.h"
#include "project/PageEvent.h"
#include "project/ProjectManager.h"
#include "project/SequenceFactory.h"
#include "project/UserNotifier.h"
#include "project/VpMemory.h"
#include "properties/EditRules.h"
#include "properties/GridServices.h"
#include "properties/PropGrid.h"
#include "properties/PropItem.h"

namespace {

// The VP kinds an operation works on, in the order VP Address offers them.
enum class VpList { String, N32, N64, N16 };

// Codes 128, 135 and 136 offer all four kinds, 129 to 132 and 141 to 153 the three number kinds,
// and 133 and 134 strings only; any other code gets an empty list, so VP Address keeps only its
// None option.
std::vector<VpList> VpListsOf(int operationCode)
{
    using enum VpList;
    if (operationCode == 128 || operationCode == 135 || operationCode == 136)
        return {String, N32, N64, N16};
    if ((operationCode >= 129 && operationCode <= 132) || (operationCode >= 141 && operationCode <= 153))
        return {N32, N64, N16};
    if (operationCode == 133 || operationCode == 134)
        return {String};
    return {};
}

// Whether Value takes an operand after Call chose the operation.
bool OperationTakesValue(int operationCode)
{
    // Codes 134 to 136 fall outside both ranges, so after Call picks one of them Value stays
    // disabled.
    return (operationCode >= 128 && operationCode <= 133) || (operationCode >= 141 && operationCode <= 153);
}

void FillVpList(VpList list, PropItem& row, const QString& key, const CProjectManager& project)
{
    switch (list) {
    case VpList::String:
        FillStrAddressOptions(row, key, project);
        break;
    case VpList::N32:
        FillN32AddressOptions(row, key, project);
        break;
    case VpList::N64:
        FillN64AddressOptions(row, key, project);
        break;
    case VpList::N16:
        FillN16AddressOptions(row, key, project);
        break;
    }
}

bool IsModbus(const CProjectManager& project)
{
    // In Modbus display mode the options are in word form while events store linear addresses, so
    // FillVpOptions and VpChanged convert between the two.
    return project.iniFlags.addressDisplayMode == VpMemory::kModbusDisplay;
}

bool IsNone(const QString& word)
{
    return word == kNoReference;
}

// A decimal text as the C library reads it, held at the limits of the integer type.
template <typename Int>
Int ReadClamped(const QString& text)
{
    // LeadingInteger gives a 64-bit value that is then held at the type's limits: for qint32 the
    // text "3000000000" reads as 2147483647 and "-5000000000" as -2147483648.
    const qint64 value = LeadingInteger(text, NumberBlanks::C);
    return Int(std::clamp<qint64>(value, std::numeric_limits<Int>::min(), std::numeric_limits<Int>::max()));
}

} // namespace

std::optional<ValueRange> RangeOfVpKind(int vpKind)
{
    switch (vpKind) {
    case 16:
        return ValueRange{QStringLiteral("-32768"), QStringLiteral("32767")};
    case 32:
        return ValueRange{QStringLiteral("-2147483648"), QStringLiteral("2147483647")};
    case 64:
        return ValueRange{QStringLiteral("-9223372036854775807"), QStringLiteral("9223372036854775806")};
    default:
        return std::nullopt;
    }
}

void ClampRangeOfFormerVp(int formerVpKind, QString& minimum, QString& maximum)
{
    // One window applies to both texts: a maximum of "40000" becomes "32767", and a minimum of
    // "32767" also lies outside and becomes "-32768".
    if (formerVpKind == 16) {
        const auto outside = [](const QString& text) {
            const qint64 value = LeadingInteger(text, NumberBlanks::C);
            return value < -32767 || value > 32766;
        };
        if (outside(minimum))
            minimum = QStringLiteral("-32768");
        if (outside(maximum))
            maximum = QStringLiteral("32767");
    } else if (formerVpKind == 32) {
        // A text counts when it reads as a limit or beyond, so a minimum of "-9999999999" is
        // rewritten as "-2147483648"; any other kind, 64 included, leaves both texts as they are.
        const auto overflows = [](const QString& text) {
            const qint32 value = ReadClamped<qint32>(text);
            return value == std::numeric_limits<qint32>::min() || value == std::numeric_limits<qint32>::max();
        };
        if (overflows(minimum))
            minimum = QStringLiteral("-2147483648");
        if (overflows(maximum))
            maximum = QStringLiteral("2147483647");
    }
}

const QStringList& PageEvents::CallWords()
{
    // Relabel shows these words through LocalizeCallText, and CallChanged turns the shown text
    // back through CanonicalizeCallText, so the event stores the English form.
    static const QStringList words{
        QStringLiteral("None"),
        QStringLiteral("VP := Value"),
        QStringLiteral("VP := VP + Value"),
        QStringLiteral("VP := VP - Value"),
        QStringLiteral("VP := VP * Value"),
        QStringLiteral("VP := VP / Value"),
        QStringLiteral("*VP := *VP XOR Value"),
        QStringLiteral("Byte0(VP) := Byte0(Value)"),
        QStringLiteral("Byte1(VP) := Byte0(Value)"),
        QStringLiteral("Byte2(VP) := Byte0(Value)"),
        QStringLiteral("Byte3(VP) := Byte0(Value)"),
        QStringLiteral("bit0(VP) := LSB(Value)"),
        QStringLiteral("bit1(VP) := LSB(Value)"),
        QStringLiteral("bit2(VP) := LSB(Value)"),
        QStringLiteral("bit3(VP) := LSB(Value)"),
        QStringLiteral("bit4(VP) := LSB(Value)"),
        QStringLiteral("bit5(VP) := LSB(Value)"),
        QStringLiteral("bit6(VP) := LSB(Value)"),
        QStringLiteral("bit7(VP) := LSB(Value)"),
        QStringLiteral("VP := BUFF"),
        QStringLiteral("BUFF := VP"),
        QStringLiteral("VP := DelLastChar(VP)"),
        QStringLiteral("VP := Concatenate(VP,Value)"),
    };
    return words;
}

PageEvents::PageEvents(CWorkArea& page, CProjectManager& project, PropGrid& grid)
    : m_page(page), m_project(project), m_grid(grid)
{
    const auto add = [&grid](std::unique_ptr<PropItem> row, const char* description) {
        row->description = QString::fromLatin1(description);
        return grid.addGroup(std::move(row));
    };
    m_id = add(PropItem::MakeInt(QStringLiteral("ID"), 0), "Event ID");
    m_call = add(PropItem::MakeText(QString(), QString()), "Page Call Event");
    m_vp = add(PropItem::MakeText(QString(), QString()), "Event VP");
    m_value = add(PropItem::MakeText(QString(), QString()), "Value");
    m_compileAs = add(PropItem::MakeText(QString(), QString()), "Auto_vp_mode");
    m_call->setAllowEdit(false);
    m_vp->setAllowEdit(false);
    m_compileAs->setAllowEdit(false);
    // Relabel gives the rows their names and the Call and Compile As options; ClearProperties then
    // leaves every row disabled until Select loads an event.
    Relabel();
    ClearProperties();
    // The connection is kept so the destructor can cut it; the lambda captures this, and without
    // the disconnect a later grid edit would reach a destroyed object.
    m_edits = QObject::connect(&grid, &PropGrid::propertyChanged, &grid,
                               [this](PropItem* item) { OnPropertyChanged(item); });
}

PageEvents::~PageEvents()
{
    QObject::disconnect(m_edits);
}

// ---------------------------------------------------------------- the list

std::vector<PageEvents::Row> PageEvents::Rows() const
{
    std::vector<Row> rows;
    for (const auto& event : m_page.elements.Events())
        rows.push_back({event->id, event->name});
    return rows;
}

std::optional<PageEvents::Row> PageEvents::Add()
{
    // With ids 0 to 63 all in use the id returned is at least 64, so no event is made and the page
    // stays at 64 functions.
    const quint32 id = m_page.elements.PageEventIds().NextId();
    if (id >= quint32(kMaxEvents))
        return std::nullopt; // no id left, or one past the page's limit: used up
    auto event = std::make_unique<CPageEvent>();
    event->id = qint32(id);
    event->name = QStringLiteral("Function%1").arg(id);
    const Row row{event->id, event->name};
    m_page.elements.Events().push_back(std::move(event));
    SetModified();
    return row;
}

bool PageEvents::Delete(int eventId)
{
    auto& events = m_page.elements.Events();
    const auto it = std::find_if(events.begin(), events.end(), [eventId](const auto& e) { return e->id == eventId; });
    if (it == events.end())
        return false;
    // The grid may show this event: it is forgotten before it goes.
    m_current = nullptr;
    events.erase(it);
    // Giving the id back lets a later Add reuse it.
    m_page.elements.PageEventIds().ReleaseId(quint32(eventId));
    ClearProperties();
    SetModified();
    return true;
}

void PageEvents::CommitName(int eventId, const QString& name)
{
    if (CPageEvent* event = FindEvent(eventId)) {
        event->name = name;
        SetModified();
    }
}

// ---------------------------------------------------------------- the grid

void PageEvents::Relabel()
{
    const UiTexts& texts = ui();
    m_id->setName(QStringLiteral("ID"));
    m_call->setName(texts.strPropCall);
    m_vp->setName(texts.strPropVPAddress);
    m_value->setName(texts.strPropValue);
    m_compileAs->setName(texts.strPropCompileAs);
    // Both option lists are rebuilt from scratch, so calling this again after a language switch
    // replaces the old texts rather than appending to them.
    m_call->clearOptions();
    for (const QString& word : CallWords())
        m_call->addOption(LocalizeCallText(word));
    m_compileAs->clearOptions();
    m_compileAs->addOption(texts.strPropAuto);
}

void PageEvents::ShowOnlyNone(PropItem& row)
{
    row.clearOptions();
    row.addOption(ui().strPropNone);
    row.setText(ui().strPropNone);
}

void PageEvents::ClearProperties()
{
    m_id->setInt(0);
    m_call->setText(ui().strPropNone);
    ShowOnlyNone(*m_vp);
    m_value->setText(QString());
    m_compileAs->setText(ui().strPropAuto);
    for (PropItem* row : {m_id, m_call, m_vp, m_value, m_compileAs})
        row->setEnabled(false);
}

void PageEvents::Select(int eventId)
{
    // For an unknown id m_current stays null, and OnPropertyChanged then only marks the project
    // modified.
    m_current = FindEvent(eventId);
    if (m_current)
        LoadEventProperties(*m_current);
    else
        ClearProperties();
}

void PageEvents::LoadEventProperties(const CPageEvent& event)
{
    m_id->setInt(event.id);
    m_id->setEnabled(false);
    m_call->setText(LocalizeCallText(event.operation));
    m_call->setEnabled(true);
    m_value->setText(event.value);
    // With Call None the event's VP and value stay stored but are hidden and disabled; otherwise
    // Value is enabled whenever a VP is set, whatever the operation.
    if (IsNone(event.operation)) {
        ShowOnlyNone(*m_vp);
        m_vp->setEnabled(false);
        m_value->setEnabled(false);
    } else {
        m_vp->setEnabled(true);
        FillVpOptions(TouchFunctionToCode(event.operation), event.vpName);
        m_value->setEnabled(!IsNone(event.vpName));
    }
    m_compileAs->setText(ui().strPropAuto);
    m_compileAs->setEnabled(false);
}

void PageEvents::FillVpOptions(int operationCode, const QString& eventVp)
{
    // The search below starts after the first option, the None placed here, so a VP is matched
    // only among the options the fillers added.
    ShowOnlyNone(*m_vp);
    for (VpList list : VpListsOf(operationCode))
        FillVpList(list, *m_vp, eventVp, m_project);
    // Each filler shows its own find; the first option of the event's VP is shown.
    const QString key = IsModbus(m_project) && !IsNone(eventVp) ? LinearToWordAddressText(eventVp) : eventVp;
    QString shown = ui().strPropNone;
    if (!IsNone(eventVp)) {
        const QStringList options = m_vp->options();
        const auto found = std::find_if(options.begin() + 1, options.end(),
                                        [&key](const QString& option) { return AddressText::SameKey(option, key); });
        if (found != options.end())
            shown = *found;
    }
    m_vp->setText(shown);
}

// ---------------------------------------------------------------- edits

void PageEvents::OnPropertyChanged(PropItem* item)
{
    // Marked before the check, so any edit, even with no current event or on the ID row, sets the
    // modified flag.
    SetModified();
    if (!m_current)
        return;
    if (item == m_call)
        CallChanged(*m_current);
    else if (item == m_vp)
        VpChanged(*m_current);
    else if (item == m_value)
        ValueChanged(*m_current);
}

void PageEvents::CallChanged(CPageEvent& event)
{
    event.operation = CanonicalizeCallText(m_call->text());
    if (IsNone(event.operation)) {
        // The event keeps its VP and value.
        ShowOnlyNone(*m_vp);
        m_vp->setEnabled(false);
        m_value->setEnabled(false);
        return;
    }
    const int code = TouchFunctionToCode(event.operation);
    m_vp->setEnabled(true);
    // A VP the new code does not offer is shown as None but stays in the event until VP Address
    // itself is edited.
    FillVpOptions(code, event.vpName);
    m_value->setEnabled(OperationTakesValue(code));
}

void PageEvents::VpChanged(CPageEvent& event)
{
    // The former VP's kind is read before vpName is replaced. For a new number VP the range is
    // overwritten below, so the clamp lasts only when the new VP is None or of another kind:
    // moving from a 16-bit VP with minimum "-40000" leaves "-32768".
    ClampRangeOfFormerVp(VPTextToTypeCode(event.vpName), event.minValue, event.maxValue);
    const QString chosen = m_vp->text();
    if (chosen == ui().strPropNone)
        event.vpName = kNoReference;
    else
        event.vpName = IsModbus(m_project) ? WordToLinearAddressText(chosen) : chosen;
    if (IsNone(event.vpName)) {
        m_value->setEnabled(false);
        return;
    }
    const int code = TouchFunctionToCode(event.operation);
    const int vpKind = VPTextToTypeCode(event.vpName);
    // A number VP resets the range to its kind's full span; codes 135 and 136 disable Value, and
    // any other code that takes no value leaves Value as it was.
    if (const std::optional<ValueRange> range = RangeOfVpKind(vpKind)) {
        event.minValue = range->minimum;
        event.maxValue = range->maximum;
        if (OperationTakesValue(code))
            m_value->setEnabled(true);
        else if (code == 135 || code == 136)
            m_value->setEnabled(false);
    } else if (vpKind == 128) {
        if (code == 128 || code == 133)
            m_value->setEnabled(true);
        else if (code >= 134 && code <= 136)
            m_value->setEnabled(false);
    }
}

void PageEvents::ValueChanged(CPageEvent& event)
{
    const QString typed = m_value->text();
    // When RemoveNulEscapes changes the text, the user sees both forms if the project has a
    // notifier, the cell shows the corrected text, and the event always stores the corrected one.
    const QString corrected = RemoveNulEscapes(typed);
    if (corrected != typed) {
        const UiTexts& texts = ui();
        if (IUserNotifier* notifier = m_project.Notifier())
            notifier->ShowMessage(texts.strDlgWarningInputDataInvalid + texts.strDlgOriginal + typed
                                  + QStringLiteral("\r\n") + texts.strDlgCorrected + corrected
                                  + QStringLiteral("\r\n"));
        m_value->setText(corrected);
    }
    event.value = corrected;
}

CPageEvent* PageEvents::FindEvent(int eventId) const
{
    // Negative ids, such as the -1 of no selected row, are answered without a lookup.
    return eventId < 0 ? nullptr : m_page.elements.FindPageEvent(eventId);
}

void PageEvents::SetModified()
{
    m_project.modified = 1;
}
