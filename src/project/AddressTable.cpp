/*
 * Keeps the project's VP lists and passes address work to the allocator. New string and number VPs
 * take their address from the factory's pools before an entry is appended. Bitmap VPs get a
 * first-fit block sized from their pixels. Lookups, renames and deletes find an entry by the first
 * eight characters of its text. Entries and factory blocks must agree, so deleting a bitmap VP
 * frees its block in the same call, while other deletes are left to callers. Serialize writes the
 * factory first and then the lists in ListKind order.
 */
#include "project/AddressTable.h"

#include <algorithm>

#include "project/AddressText.h"
#include "project/Archive.h"

namespace {

using AddressList = CAddressTable::AddressList;

// How a register word of each list maps back to its linear address: base + factor * word.
struct WordBase {
    quint32 base;
    quint32 factor;
};

// Loading clears the list first, so the entries read replace the current ones instead of following
// them.
void IoList(CArchive& ar, AddressList& list)
{
    if (ar.IsLoading())
        list.clear();
    ar.IoObjectList(list);
}

} // namespace

CAddressTable::CAddressTable()
{
    Reset();
}

void CAddressTable::Reset()
{
    for (AddressList& list : m_lists)
        list.clear();
    m_factory.Reset();
}

qint32 CAddressTable::NewPooled(ListKind list, int poolKind)
{
    const qint32 address = m_factory.TakeNextAddress(poolKind);
    // A failed take (-1) appends nothing and passes -1 on, so a pooled list only gains addresses
    // that the pool handed out.
    if (address != VpMemory::kNoAddress)
        List(list).push_back(std::make_unique<CAddress>(address, AddressText::Linear(quint32(address))));
    return address;
}

qint32 CAddressTable::NewBitmapAddress(qint32 width, qint32 height)
{
    if (width <= 0 || height <= 0)
        return VpMemory::kNoAddress;
    // Each row is rounded up to whole bytes: a 20 x 10 bitmap takes (20 + 7) / 8 = 3 bytes a row,
    // 30 in all. The product is 64-bit, so a large size cannot wrap before the region check.
    const qint64 bytes = (qint64(width) + 7) / 8 * height;
    if (bytes > qint64(VpMemory::kBlockRegionBytes))
        return VpMemory::kNoAddress;
    const qint32 address = m_factory.AllocBitmapBlock(quint32(bytes));
    if (address == VpMemory::kNoAddress)
        return address;
    // For that bitmap, a block at 0x040010 is named "0x040010_(20x10)".
    const QString text = AddressText::Linear(quint32(address)) + QString::asprintf("_(%dx%d)", width, height);
    List(ListKind::Bitmap).push_back(std::make_unique<CAddress>(address, text, width, height));
    return address;
}

int CAddressTable::AddTimerAddresses()
{
    for (int timer = 0; timer < VpMemory::kTimerCount; ++timer) {
        // Timer i lies kTimerStep bytes after timer i - 1. These addresses are appended directly
        // and are never taken from a pool.
        const quint32 address = VpMemory::kFirstTimer + quint32(timer) * VpMemory::kTimerStep;
        const QString text = AddressText::Linear(address) + QString::asprintf("_Timer%d", timer);
        List(ListKind::N32).push_back(std::make_unique<CAddress>(qint32(address), text));
    }
    return 1;
}

int CAddressTable::AddAddress(int kind, qint32 address)
{
    if (address == VpMemory::kNoAddress)
        return 1;
    ListKind list;
    switch (kind) {
    case VpMemory::kString: list = ListKind::Str; break;
    case VpMemory::kN32: list = ListKind::N32; break;
    case VpMemory::kN64: list = ListKind::N64; break;
    case VpMemory::kN16: list = ListKind::N16; break;
    default: return 1;
    }
    // A project file, a tree file or an import may list an address twice: the entry is appended
    // all the same.
    List(list).push_back(std::make_unique<CAddress>(address, AddressText::Linear(quint32(address))));
    return 1;
}

void CAddressTable::AddNamedN16Address(qint32 address, const QString& name)
{
    if (address == VpMemory::kNoAddress)
        return;
    List(ListKind::N16).push_back(std::make_unique<CAddress>(address, AddressText::Linear(quint32(address)) + name));
}

CAddress* CAddressTable::Find(ListKind kind, const QString& text) const
{
    if (text.isEmpty())
        return nullptr;
    // Graph texts carry lower-case digits, while keys typed or converted carry upper case.
    const Qt::CaseSensitivity cs = kind == ListKind::Graph ? Qt::CaseInsensitive : Qt::CaseSensitive;
    for (const auto& entry : List(kind)) {
        if (AddressText::SameKey(entry->text, text, cs))
            return entry.get();
    }
    return nullptr;
}

CAddress* CAddressTable::FindAddress(const QString& text) const
{
    struct Route {
        const char* prefix;
        ListKind list;
    };
    static constexpr Route kRoutes[] = {
        {"0x00", ListKind::Str},    {"0x01", ListKind::Str},   {"0x02", ListKind::N32},
        {"0x03", ListKind::N64},    {"0x04", ListKind::Bitmap}, {"0x05", ListKind::Bitmap},
        {"0x06", ListKind::Graph},  {"0x07", ListKind::Graph}, {"0x08", ListKind::N16},
    };
    // Only the region prefix picks the list: "0x020010_Speed" starts with "0x02" and is looked up
    // among the 32-bit VPs. A text with any other prefix, or one shorter than four characters,
    // finds nothing.
    const QStringView prefix = QStringView(text).left(4);
    for (const Route& route : kRoutes) {
        if (prefix == QLatin1String(route.prefix))
            return Find(route.list, text);
    }
    return nullptr;
}

int CAddressTable::Rename(ListKind kind, const QString& oldText, const QString& newText, int displayMode)
{
    static constexpr WordBase kWordBases[] = {
        {0x020000, 2}, // 32-bit
        {0x020000, 2}, // 64-bit: its words start at 0x8000
        {0x000000, 2}, // strings
        {0x040000, 2}, // bitmaps
        {0x060000, 1}, // graphs
        {0x080000, 2}, // 16-bit
    };
    QString key = oldText;
    if (displayMode == VpMemory::kModbusDisplay) {
        // The table is indexed by ListKind, so its rows must stay in that enum's order. The list
        // comes from the caller, not from the space digit: for a 32-bit rename, "1:0x0008_Speed"
        // gives the word 8 and the key 0x020000 + 2 * 8 = "0x020010".
        const WordBase& wb = kWordBases[int(kind)];
        const quint32 word = AddressText::ReadHex(QStringView(oldText).mid(2, VpMemory::kKeyLength - 2));
        key = AddressText::Linear(wb.base + wb.factor * word);
    }
    CAddress* entry = Find(kind, key);
    if (!entry)
        return 0;
    // The address part stays the entry's own, so a VP's text always names its address.
    entry->text = entry->text.left(VpMemory::kKeyLength) + AddressText::Suffix(newText);
    return 1;
}

int CAddressTable::DeleteBitmapAddress(const QString& text)
{
    const CAddress* entry = FindBitmapAddress(text);
    if (!entry)
        return 0;
    AddressList& list = List(ListKind::Bitmap);
    // The entry is located again by pointer because Find returns the entry itself, not its place
    // in the list.
    auto it = std::find_if(list.begin(), list.end(), [entry](const auto& e) { return e.get() == entry; });
    if (it == list.end())
        return 0;
    // The block must be freed before the erase, because the erase destroys the entry whose address
    // is read here.
    m_factory.RemoveBitmapBlock(entry->address);
    list.erase(it);
    return 1;
}

void CAddressTable::Serialize(CArchive& ar)
{
    m_factory.Serialize(ar);
    // Lists are read and written in this fixed order, and the stored format depends on it.
    IoList(ar, List(ListKind::N32));
    IoList(ar, List(ListKind::N64));
    IoList(ar, List(ListKind::Str));
    IoList(ar, List(ListKind::Bitmap));
    IoList(ar, List(ListKind::Graph));
    // The 16-bit kind came with format 300.
    if (ar.FormatVersion() >= 300)
        IoList(ar, List(ListKind::N16));
}
