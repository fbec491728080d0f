/*
 * Keeps the rows of a page's initial VP values, each paired with a pointer to the page entry it
 * shows. The constructor takes one row per existing entry; UseVp inserts its entry at the list's
 * front but appends its row, so row order and list order part ways. EntryOf returns a row's entry
 * only while that pointer is still in the page's list, so DeleteRow and CommitValue never touch an
 * entry that is gone.
 */
#include "resources/PageVpValues.h"

#include <algorithm>

#include "common/Multilingual.h"
#include "common/OutputLog.h"
#include "editor/WorkArea.h"
#include "project/ProjectManager.h"
#include "project/SequenceFactory.h"
#include "project/VPElement.h"

namespace {

// The dialog's own texts: English in both UI languages.
const QString& Number32Name()
{
    static const QString name = QStringLiteral("32bit Numberical Variables");
    return name;
}
const QString& Number64Name()
{
    static const QString name = QStringLiteral("64bit Numberical Variables");
    return name;
}
const QString& StringName()
{
    static const QString name = QStringLiteral("String Variables");
    return name;
}

} // namespace

PageVpValues::PageVpValues(CWorkArea& page, CProjectManager& project)
    : m_page(page), m_project(project)
{
    for (const auto& entry : page.pageVps.Entries())
        m_rows.push_back({entry.get(), {TypeNameOfKind(entry->kind), entry->vpName, entry->value}});
}

QStringList PageVpValues::TypeNames()
{
    // The index order matches TypeChoice, so a combo box index can be passed straight on as a
    // choice.
    return {Number32Name(), StringName(), Number64Name()};
}

QString PageVpValues::TypeNameOfKind(int kind)
{
    switch (kind) {
    case CVPElement::kKindNumber32:
        return Number32Name();
    case CVPElement::kKindNumber64:
        return Number64Name();
    case CVPElement::kKindString:
        return StringName();
    default:
        return {};
    }
}

int PageVpValues::KindOfChoice(int choice)
{
    switch (choice) {
    case kNumber32:
        return CVPElement::kKindNumber32;
    case kString:
        return CVPElement::kKindString;
    case kNumber64:
        return CVPElement::kKindNumber64;
    default:
        return -1;
    }
}

QStringList PageVpValues::AvailableVps(int choice) const
{
    const CAddressTable& table = m_project.addressTable;
    const CAddressTable::AddressList* list = nullptr;
    switch (choice) {
    case kNumber32:
        list = &table.N32Addresses();
        break;
    case kString:
        list = &table.StrAddresses();
        break;
    case kNumber64:
        list = &table.N64Addresses();
        break;
    default:
        return {};
    }
    QStringList texts;
    for (const auto& vp : *list)
        texts << vp->text;
    return texts;
}

std::vector<PageVpValues::Row> PageVpValues::Rows() const
{
    std::vector<Row> rows;
    for (const BoundRow& row : m_rows)
        rows.push_back(row.shown);
    return rows;
}

bool PageVpValues::UseVp(int choice, const QString& vpText)
{
    const int kind = KindOfChoice(choice);
    CSequenceFactory* ids = m_page.PageVpIds(kind);
    // A choice with no kind, a kind without an id source, or an empty VP text adds nothing.
    if (!ids || vpText.isEmpty())
        return false;
    const quint32 id = ids->NextId();
    if (id == CSequenceFactory::kNoId)
        return false;
    // The new entry's value starts empty; the same VP can be used again and gets a separate entry
    // with its own id.
    const CVPElement* entry = m_page.pageVps.InsertFront(std::make_unique<CVPElement>(qint32(id), kind, vpText, QString()));
    m_rows.push_back({entry, {TypeNameOfKind(kind), vpText, QString()}});
    m_project.modified = 1;
    return true;
}

CVPElement* PageVpValues::EntryOf(int row) const
{
    if (row < 0 || row >= RowCount())
        return nullptr;
    const CVPElement* bound = m_rows[size_t(row)].entry;
    // The stored pointer is only compared, and is returned only once it is found in the list.
    for (const auto& entry : m_page.pageVps.Entries())
        if (entry.get() == bound)
            return entry.get();
    return nullptr;
}

bool PageVpValues::DeleteRow(int row)
{
    // A row with an empty VP text is refused before any lookup.
    if (row < 0 || row >= RowCount() || m_rows[size_t(row)].shown.vp.isEmpty())
        return false;
    const CVPElement* entry = EntryOf(row);
    // The entry's id is not given back: ids of a page's entries are never reused in a run.
    if (!entry || !m_page.pageVps.Remove(entry)) {
        WriteOutputLine(ui().strOutDeleteVPFailed);
        return false;
    }
    m_rows.erase(m_rows.begin() + row);
    m_project.modified = 1;
    return true;
}

bool PageVpValues::CommitValue(int row, const QString& text)
{
    CVPElement* entry = EntryOf(row);
    if (!entry)
        return false;
    // Both the entry and the row's copy are updated, so Rows stays in step without rereading the
    // page.
    entry->value = text;
    m_rows[size_t(row)].shown.value = text;
    m_project.modified = 1;
    return true;
}
