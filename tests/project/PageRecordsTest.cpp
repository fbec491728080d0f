/*
 * Pins the archive layout of the page records CPageEvent, CVPElement and CPageVPManager byte for
 * byte, and checks that CPageTemplate stores no data of its own. Expected bytes are built from
 * Int32 and Text, so each test reads as a list of fields. CPageEvent's range fields are stored
 * only from archive version 267, and older records load with default ranges. CPageVPManager keeps
 * entries newest first, and its edits and removals reach the first entry whose VP matches.
 */
#include <gtest/gtest.h>

#include "project/Archive.h"
#include "project/PageEvent.h"
#include "project/PageTemplate.h"
#include "project/PageVPManager.h"
#include "project/VPElement.h"
#include "support/Bytes.h"
#include "support/ArchiveBytes.h"

namespace {

// A short text as stored: marker, 8-bit length, UTF-16 code units.
QByteArray Text(const char* ascii)
{
    QByteArray out = HexBytes("FF FE FF");
    // The length is one byte, so the helper only makes texts up to 255 characters; each ASCII char
    // becomes one UTF-16LE code unit with a zero high byte.
    out.append(char(qstrlen(ascii)));
    for (const char* p = ascii; *p; ++p) {
        out.append(*p);
        out.append('\0');
    }
    return out;
}

QByteArray Int32(quint32 v)
{
    // Low byte first, as the archive stores 32-bit values.
    return Bytes({int(v & 0xFF), int((v >> 8) & 0xFF), int((v >> 16) & 0xFF), int(v >> 24)});
}

CPageEvent SampleEvent()
{
    // Every field differs from its default, so a field dropped or swapped in the layout shows up
    // in a round trip.
    CPageEvent e;
    e.id = 7;
    e.operation = QStringLiteral("VP := VP + Value");
    e.vpName = QStringLiteral("0x020004");
    e.value = QStringLiteral("#41B");
    e.inputLength = 12;
    e.name = QStringLiteral("Function7");
    e.reserved = -3;
    e.compileAs = QStringLiteral("Signed");
    e.maxValue = QStringLiteral("100");
    e.minValue = QStringLiteral("-100");
    return e;
}

void ExpectSameEvent(const CPageEvent& a, const CPageEvent& b)
{
    EXPECT_EQ(a.id, b.id);
    EXPECT_EQ(a.operation, b.operation);
    EXPECT_EQ(a.vpName, b.vpName);
    EXPECT_EQ(a.value, b.value);
    EXPECT_EQ(a.inputLength, b.inputLength);
    EXPECT_EQ(a.name, b.name);
    EXPECT_EQ(a.reserved, b.reserved);
    EXPECT_EQ(a.compileAs, b.compileAs);
    EXPECT_EQ(a.maxValue, b.maxValue);
    EXPECT_EQ(a.minValue, b.minValue);
}

TEST(PageEvent, DefaultEventGoldenBytes)
{
    // Field order, as in SampleEvent: id, operation, vpName, value, inputLength, name, reserved,
    // compileAs, maxValue, minValue. The defaults are None for operation and VP, 59 for the input
    // length, Auto, and a range of 0 to 65535.
    const QByteArray expected = Int32(0) + Text("None") + Text("None") + Text("") + Int32(59) + Text("")
        + Int32(0) + Text("Auto") + Text("65535") + Text("0");
    CPageEvent e;
    EXPECT_EQ(HexDump(StoreObject(e)), HexDump(expected));
}

TEST(PageEvent, RangeIsStoredFromVersion267)
{
    CPageEvent sample = SampleEvent();
    const QByteArray current = StoreObject(sample);
    CPageEvent loaded;
    LoadWholeObject(current, loaded);
    ExpectSameEvent(loaded, sample);

    // 267 stores the range; 266 leaves it off the end of the record.
    EXPECT_EQ(StoreObject(sample, 267), current);
    const QByteArray old = StoreObject(sample, 266);
    // The 266 record is the 267 one with the two range texts cut off the end; nothing before them
    // moves.
    EXPECT_EQ(old, current.left(current.size() - Text("100").size() - Text("-100").size()));

    CPageEvent fromOld;
    LoadWholeObject(old, fromOld, 266);
    // Loading at 266 reads no range and keeps the defaults, while the fields before it still load.
    EXPECT_EQ(fromOld.maxValue, QStringLiteral("65535"));
    EXPECT_EQ(fromOld.minValue, QStringLiteral("0"));
    EXPECT_EQ(fromOld.compileAs, sample.compileAs);
    EXPECT_EQ(fromOld.inputLength, sample.inputLength);
}

TEST(VPElement, GoldenBytesAndDefaults)
{
    CVPElement fresh;
    EXPECT_EQ(fresh.id, -1);
    EXPECT_EQ(fresh.kind, -1);
    // The -1 in both int fields is stored as FFFFFFFF.
    EXPECT_EQ(HexDump(StoreObject(fresh)), HexDump(Int32(0xFFFFFFFF) + Int32(0xFFFFFFFF) + Text("") + Text("")));

    CVPElement e(2, CVPElement::kKindString, QStringLiteral("0x000100"), QStringLiteral("abc"));
    const QByteArray bytes = StoreObject(e);
    // kKindString is stored as 112.
    EXPECT_EQ(HexDump(bytes), HexDump(Int32(2) + Int32(112) + Text("0x000100") + Text("abc")));
    CVPElement loaded;
    LoadWholeObject(bytes, loaded, 200); // no version gate
    EXPECT_EQ(loaded.id, 2);
    EXPECT_EQ(loaded.kind, 112);
    EXPECT_EQ(loaded.vpName, e.vpName);
    EXPECT_EQ(loaded.value, e.value);
}

QStringList Describe(const CPageVPManager::List& list)
{
    QStringList out;
    for (const auto& e : list)
        out << QStringLiteral("%1/%2/%3/%4").arg(e->id).arg(e->kind).arg(e->vpName, e->value);
    return out;
}

TEST(PageVPManager, ListsRoundTripInOrder)
{
    CPageVPManager m;
    m.InsertFront(std::make_unique<CVPElement>(0, 110, QStringLiteral("0x020000"), QStringLiteral("5")));
    m.InsertFront(std::make_unique<CVPElement>(0, 112, QStringLiteral("0x000080"), QStringLiteral("hello")));
    m.InsertFront(std::make_unique<CVPElement>(0, 111, QStringLiteral("0x030008"), QString()));
    const QStringList expected = {QStringLiteral("0/111/0x030008/"), QStringLiteral("0/112/0x000080/hello"),
                                  QStringLiteral("0/110/0x020000/5")};
    // Each InsertFront goes before the rest, so the last entry inserted comes first.
    EXPECT_EQ(Describe(m.Entries()), expected);

    const QByteArray bytes = StoreObject(m);
    CPageVPManager loaded;
    LoadWholeObject(bytes, loaded);
    EXPECT_EQ(Describe(loaded.Entries()), expected);
    // Only the first list is filled; the second stays empty through the round trip.
    EXPECT_TRUE(loaded.SecondList().empty());
    // Storing the loaded manager gives the first bytes again.
    EXPECT_EQ(StoreObject(loaded), bytes);

    // Two empty lists are two zero counts.
    CPageVPManager empty;
    EXPECT_EQ(HexDump(StoreObject(empty)), HexDump(HexBytes("00 00 00 00")));
}

TEST(PageVPManager, EditsReachTheFirstEntryOfTheSameVP)
{
    CPageVPManager m;
    m.InsertFront(std::make_unique<CVPElement>(0, 110, QStringLiteral("0x020000"), QString()));
    m.InsertFront(std::make_unique<CVPElement>(0, 112, QStringLiteral("0x000080"), QString()));
    // The same VP used again (text as the tree shows it, with a suffix) goes to the front.
    m.InsertFront(std::make_unique<CVPElement>(1, 110, QStringLiteral("0x020000_x"), QString()));

    // Matching ignores the suffix: 0x020000 reaches the front entry 0x020000_x at index 0. The
    // older 0x020000 at index 2 is left untouched.
    EXPECT_EQ(m.SetVPValue(QStringLiteral("0x020000"), QStringLiteral("42")), 1);
    EXPECT_EQ(m.Entries()[0]->value, QStringLiteral("42"));
    EXPECT_EQ(m.Entries()[2]->value, QString());
    // The suffix may be on the query too, and a 300-character value is kept whole.
    EXPECT_EQ(m.SetVPValue(QStringLiteral("0x000080_more"), QString(300, u'z')), 1);
    EXPECT_EQ(m.Entries()[1]->value.size(), 300);
    // No entry has this VP, so 0 is returned and nothing changes.
    EXPECT_EQ(m.SetVPValue(QStringLiteral("0x020004"), QStringLiteral("1")), 0);

    // Removes the front 0x020000_x, so the older entry, with id 0 and no value, is now second.
    EXPECT_TRUE(m.RemoveFirstMatching(QStringLiteral("0x020000")));
    ASSERT_EQ(m.Entries().size(), 2u);
    EXPECT_EQ(m.Entries()[1]->id, 0);
    EXPECT_EQ(m.Entries()[1]->value, QString());
    EXPECT_FALSE(m.RemoveFirstMatching(QStringLiteral("0x030000")));
    EXPECT_EQ(m.Entries().size(), 2u);
}

TEST(PageTemplate, StoresNothingAndLoadsFromARecord)
{
    CPageTemplate t;
    // StoreObject writes only the object's own fields, and CPageTemplate has none.
    EXPECT_TRUE(StoreObject(t).isEmpty());
    QByteArray bytes;
    {
        CArchive ar(&bytes, CArchive::Mode::Store);
        // WriteObject adds a record that ReadObject turns back into a CPageTemplate, and the load
        // leaves no byte unread.
        ar.WriteObject(&t);
    }
    CArchive ar(&bytes, CArchive::Mode::Load);
    std::unique_ptr<CObject> loaded = ar.ReadObject();
    ASSERT_TRUE(loaded);
    EXPECT_STREQ(loaded->ClassName(), "CPageTemplate");
    EXPECT_EQ(ar.BytesLeft(), 0);
}

} // namespace
