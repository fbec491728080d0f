#pragma once
#include <QString>

#include <memory>
#include <vector>

#include "project/Address.h"
#include "project/AddressFactory.h"
#include "project/ArchiveObject.h"

// The project's VP table: every VP by kind, in the order the VPs were added, and the allocator
// that keeps their addresses apart. A VP is found by the first eight characters of its text.
// Renames take the address display mode in force (VpMemory::AddressDisplayMode).
class CAddressTable : public CObject {
    DECLARE_ARCHIVE_CLASS(CAddressTable)
public:
    using AddressList = std::vector<std::unique_ptr<CAddress>>;

    CAddressTable();

    CAddressFactory& Factory() { return m_factory; }
    const CAddressFactory& Factory() const { return m_factory; }

    // The lists; callers that delete string, number or graph VPs take the entry out themselves
    // and give its address or block back to the factory.
    AddressList& N32Addresses() { return List(ListKind::N32); } // the eight timers among them
    AddressList& N64Addresses() { return List(ListKind::N64); }
    AddressList& StrAddresses() { return List(ListKind::Str); } // the buffer VP first
    AddressList& BitmapAddresses() { return List(ListKind::Bitmap); }
    AddressList& GraphAddresses() { return List(ListKind::Graph); }
    AddressList& N16Addresses() { return List(ListKind::N16); }
    const AddressList& N32Addresses() const { return List(ListKind::N32); }
    const AddressList& N64Addresses() const { return List(ListKind::N64); }
    const AddressList& StrAddresses() const { return List(ListKind::Str); }
    const AddressList& BitmapAddresses() const { return List(ListKind::Bitmap); }
    const AddressList& GraphAddresses() const { return List(ListKind::Graph); }
    const AddressList& N16Addresses() const { return List(ListKind::N16); }

    // Take the kind's next free address and append the VP {address, "0x%06X"}; the address, or
    // -1 when none is left.
    qint32 NewN16Address() { return NewPooled(ListKind::N16, VpMemory::kN16); }
    qint32 NewN32Address() { return NewPooled(ListKind::N32, VpMemory::kN32); }
    qint32 NewN64Address() { return NewPooled(ListKind::N64, VpMemory::kN64); }
    qint32 NewStrAddress() { return NewPooled(ListKind::Str, VpMemory::kString); }
    // A bitmap VP of ceil(width / 8) x height bytes, text "0x%06X_(%dx%d)"; -1 when the block
    // does not fit or the bitmap has no pixels.
    qint32 NewBitmapAddress(qint32 width, qint32 height);

    // The eight timer VPs "0x%06X_Timer%d" at 0x02FFE0 to 0x02FFFC; 1.
    int AddTimerAddresses();
    // Append {address, "0x%06X"} to a pooled kind's list without touching the pool (the caller
    // reserves first); another kind or the address -1 adds nothing. 1.
    int AddAddress(int kind, qint32 address);
    // Append {address, "0x%06X" + name} to the 16-bit list unless the address is -1; the pool
    // is not touched.
    void AddNamedN16Address(qint32 address, const QString& name);

    // The first VP of the kind whose text has the same first eight characters as the given
    // text; none for an empty text. Graph texts are compared without regard to case.
    CAddress* FindN16Address(const QString& text) const { return Find(ListKind::N16, text); }
    CAddress* FindN32Address(const QString& text) const { return Find(ListKind::N32, text); }
    CAddress* FindN64Address(const QString& text) const { return Find(ListKind::N64, text); }
    CAddress* FindStrAddress(const QString& text) const { return Find(ListKind::Str, text); }
    CAddress* FindBitmapAddress(const QString& text) const { return Find(ListKind::Bitmap, text); }
    CAddress* FindGraphAddress(const QString& text) const { return Find(ListKind::Graph, text); }
    // Looks in the list that the text's region ("0x00" to "0x08") names.
    CAddress* FindAddress(const QString& text) const;

    // Give a VP a new suffix: the VP named by the old text (in the register form when the
    // display mode is Modbus) keeps its address part and takes the new text from its ninth
    // character on. 1 done, 0 not found.
    int RenameN16Address(const QString& oldText, const QString& newText, int displayMode) { return Rename(ListKind::N16, oldText, newText, displayMode); }
    int RenameN32Address(const QString& oldText, const QString& newText, int displayMode) { return Rename(ListKind::N32, oldText, newText, displayMode); }
    int RenameN64Address(const QString& oldText, const QString& newText, int displayMode) { return Rename(ListKind::N64, oldText, newText, displayMode); }
    int RenameStrAddress(const QString& oldText, const QString& newText, int displayMode) { return Rename(ListKind::Str, oldText, newText, displayMode); }
    int RenameBitmapAddress(const QString& oldText, const QString& newText, int displayMode) { return Rename(ListKind::Bitmap, oldText, newText, displayMode); }
    int RenameGraphAddress(const QString& oldText, const QString& newText, int displayMode) { return Rename(ListKind::Graph, oldText, newText, displayMode); }

    // Deletes a bitmap VP and frees its block: 1 deleted, 0 not found.
    int DeleteBitmapAddress(const QString& text);

    // No VPs; a reset allocator.
    void Reset();

    void Serialize(CArchive& ar) override;

private:
    // The lists, in the order they are stored.
    enum class ListKind { N32, N64, Str, Bitmap, Graph, N16, Count };

    AddressList& List(ListKind kind) { return m_lists[int(kind)]; }
    const AddressList& List(ListKind kind) const { return m_lists[int(kind)]; }
    qint32 NewPooled(ListKind list, int poolKind);
    CAddress* Find(ListKind kind, const QString& text) const;
    int Rename(ListKind kind, const QString& oldText, const QString& newText, int displayMode);

    CAddressFactory m_factory;
    AddressList m_lists[int(ListKind::Count)];
};
