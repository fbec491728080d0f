/*
 * Pins down CArchive's byte format: little-endian integers, length-prefixed UTF-16 and 8-bit
 * texts, 16-bit counts with escapes, and object lists in which a class record is written once and
 * later objects name it by index. Stored runs a writer against a fresh store archive and returns
 * the bytes. LoadError runs a reader on a copy and returns the kind of the ArchiveError thrown,
 * failing the test if none is thrown. Round trips check BytesLeft to show that readers consume
 * exactly what writers produce. Malformed, truncated and oversized streams must each be refused
 * with a specific error kind.
 */
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "project/Archive.h"
#include "project/SequenceFactory.h"
#include "project/Table.h"
#include "support/Bytes.h"

namespace {

QByteArray Stored(const std::function<void(CArchive&)>& write)
{
    QByteArray bytes;
    CArchive ar(&bytes, CArchive::Mode::Store);
    write(ar);
    return bytes;
}

// The expected UTF-16 body: n copies of one code unit, low byte first.
QByteArray Utf16Units(qsizetype n, char16_t unit = u'x')
{
    QByteArray out;
    for (qsizetype i = 0; i < n; ++i) {
        out.append(char(unit & 0xFF));
        out.append(char(unit >> 8));
    }
    return out;
}

ArchiveError::Kind LoadError(const QByteArray& bytes, const std::function<void(CArchive&)>& read)
{
    // A load archive takes a pointer to a QByteArray, so it reads a local copy and the caller's
    // const bytes stay untouched.
    QByteArray copy = bytes;
    CArchive ar(&copy, CArchive::Mode::Load);
    try {
        read(ar);
    } catch (const ArchiveError& e) {
        return e.kind();
    }
    ADD_FAILURE() << "no error for " << HexDump(bytes);
    // Generic is returned only after the failure has been recorded.
    return ArchiveError::Kind::Generic;
}

TEST(Archive, TextEncodings)
{
    struct Case {
        qsizetype length;
        QByteArray prefix;
    };
    // FF FE FF marks a UTF-16 text. Lengths 0 to 254 take one byte; from 255 to 65533 the length
    // is FF plus a 16-bit value; from 65534 it is FF, FFFF and a 32-bit value, so 70000 =
    // 0x00011170 is written as 70 11 01 00.
    const Case cases[] = {
        {0, HexBytes("FF FE FF 00")},
        {3, HexBytes("FF FE FF 03")},
        {254, HexBytes("FF FE FF FE")},
        {255, HexBytes("FF FE FF FF FF 00")},
        {65533, HexBytes("FF FE FF FF FD FF")},
        {65534, HexBytes("FF FE FF FF FF FF FE FF 00 00")},
        {70000, HexBytes("FF FE FF FF FF FF 70 11 01 00")},
    };
    for (const Case& c : cases) {
        const QString text(c.length, u'x');
        const QByteArray bytes = Stored([&](CArchive& ar) { ar.WriteString(text); });
        EXPECT_EQ(HexDump(bytes.left(c.prefix.size())), HexDump(c.prefix)) << "length " << c.length;
        EXPECT_EQ(bytes.mid(c.prefix.size()), Utf16Units(c.length)) << "length " << c.length;

        QByteArray copy = bytes;
        CArchive in(&copy, CArchive::Mode::Load);
        EXPECT_EQ(in.ReadString(), text) << "length " << c.length;
        // No bytes left shows the reader stopped exactly where the text ended.
        EXPECT_EQ(in.BytesLeft(), 0);
    }
    EXPECT_EQ(Stored([](CArchive& ar) { ar.WriteString(QStringLiteral("abc")); }),
              HexBytes("FF FE FF 03 61 00 62 00 63 00"));
}

// Code units are stored without any validation, so a lone surrogate and a NUL come back unchanged.
TEST(Archive, TextsKeepEveryCodeUnit)
{
    QString odd;
    odd.append(QChar(0xD800)); // lone surrogate
    odd.append(QChar(0));
    odd.append(QStringLiteral("中"));
    QByteArray bytes = Stored([&](CArchive& ar) { ar.WriteString(odd); });
    CArchive in(&bytes, CArchive::Mode::Load);
    EXPECT_EQ(in.ReadString(), odd);
}

TEST(Archive, ReadsEightBitTexts)
{
    struct Case {
        QByteArray bytes;
        QString text;
    };
    // Without the FF FE FF marker the prefix counts bytes of an 8-bit text, using the same FF and
    // FF FFFF escapes. The third case turns four bytes into two characters, so the bytes go
    // through a multibyte code page rather than a byte-per-character mapping.
    const Case cases[] = {
        {HexBytes("03 61 62 63"), QStringLiteral("abc")},
        {HexBytes("00"), QString()},
        {HexBytes("04 D6 D0 CE C4"), QStringLiteral("中文")},
        {HexBytes("FF 03 00 78 79 7A"), QStringLiteral("xyz")},
        {HexBytes("FF FF FF 02 00 00 00 41 42"), QStringLiteral("AB")},
    };
    for (const Case& c : cases) {
        QByteArray copy = c.bytes;
        CArchive in(&copy, CArchive::Mode::Load);
        EXPECT_EQ(in.ReadString(), c.text) << HexDump(c.bytes);
        EXPECT_EQ(in.BytesLeft(), 0);
    }
}

TEST(Archive, CountsAndArrays)
{
    // Counts are 16-bit values; 65534 still fits, while 65535 is written as FFFF followed by a
    // 32-bit count.
    EXPECT_EQ(Stored([](CArchive& ar) { ar.WriteCount(0); }), HexBytes("00 00"));
    EXPECT_EQ(Stored([](CArchive& ar) { ar.WriteCount(65534); }), HexBytes("FE FF"));
    EXPECT_EQ(Stored([](CArchive& ar) { ar.WriteCount(65535); }), HexBytes("FF FF FF FF 00 00"));

    QList<quint32> values{1, 0xA0B0C0D0};
    QStringList texts{QStringLiteral("a"), QString()};
    const QByteArray bytes = Stored([&](CArchive& ar) {
        ar.IoDWordArray(values);
        ar.IoStringArray(texts);
    });
    // A DWORD array is a count followed by 32-bit values; a string array is a count followed by
    // each text, and an empty QString still carries the marker and a zero length.
    EXPECT_EQ(HexDump(bytes), HexDump(HexBytes("02 00 01 00 00 00 D0 C0 B0 A0 02 00 FF FE FF 01 61 00 FF FE FF 00")));

    QByteArray copy = bytes;
    CArchive in(&copy, CArchive::Mode::Load);
    QList<quint32> readValues;
    QStringList readTexts;
    in.IoDWordArray(readValues);
    in.IoStringArray(readTexts);
    EXPECT_EQ(readValues, values);
    EXPECT_EQ(readTexts, texts);
}

TEST(Archive, IntegersAreLittleEndian)
{
    qint16 s = -2;
    qint32 i = 0x01020304;
    qint64 l = -0x0102030405060708LL;
    bool b = true;
    const QByteArray bytes = Stored([&](CArchive& ar) {
        ar.Io(s);
        ar.Io(i);
        ar.Io(l);
        ar.IoBool(b);
    });
    // -2 becomes FE FF, 0x01020304 becomes 04 03 02 01, and the bool is written as a 32-bit 1.
    EXPECT_EQ(HexDump(bytes), HexDump(HexBytes("FE FF 04 03 02 01 F8 F8 F9 FA FB FC FD FE 01 00 00 00")));
    QByteArray copy = bytes;
    CArchive in(&copy, CArchive::Mode::Load);
    qint16 s2 = 0;
    qint32 i2 = 0;
    qint64 l2 = 0;
    bool b2 = false;
    in.Io(s2);
    in.Io(i2);
    in.Io(l2);
    in.IoBool(b2);
    EXPECT_EQ(s2, s);
    EXPECT_EQ(i2, i);
    EXPECT_EQ(l2, l);
    EXPECT_TRUE(b2);
}

// Two tables in one stream: the class record is written once, then referred to by index in
// the next object and in the next list.
CTable TwoTables(CTable& second)
{
    // Both tables hold CUnit, so the second table's entry can refer back to the class record
    // written for the first.
    CTable first;
    first.Append(std::make_unique<CUnit>(1, QStringLiteral("A"), QStringLiteral("a")));
    first.Append(std::make_unique<CUnit>(2, QStringLiteral("B"), QString()));
    second.Append(std::make_unique<CUnit>(7, QString(), QString()));
    return first;
}

TEST(Archive, ObjectListsIntroduceAClassOnce)
{
    CTable empty;
    // An empty table writes only its zero count.
    EXPECT_EQ(Stored([&](CArchive& ar) { empty.Serialize(ar); }), HexBytes("00 00"));

    CTable second;
    CTable first = TwoTables(second);
    const QByteArray bytes = Stored([&](CArchive& ar) {
        first.Serialize(ar);
        second.Serialize(ar);
    });
    // Count 2, then the new-class tag FFFF, schema 0, name length 5 and the name; the class takes
    // index 1 and its first object index 2. The tag 0x8001 (high bit set) names class 1 again for
    // object 3. The second list reuses the tag for object 4, so indexes carry across Serialize
    // calls on one archive.
    const QByteArray expected = HexBytes("02 00 FF FF 00 00 05 00") + QByteArray("CUnit")
        + HexBytes("01 00 00 00 FF FE FF 01 41 00 FF FE FF 01 61 00")   // class 1, object 2
        + HexBytes("01 80 02 00 00 00 FF FE FF 01 42 00 FF FE FF 00")   // object 3
        + HexBytes("01 00 01 80 07 00 00 00 FF FE FF 00 FF FE FF 00");  // next list, object 4
    EXPECT_EQ(HexDump(bytes), HexDump(expected));

    // Load, store again: identical bytes.
    QByteArray copy = bytes;
    CTable a, b;
    {
        CArchive in(&copy, CArchive::Mode::Load);
        a.Serialize(in);
        b.Serialize(in);
    }
    ASSERT_EQ(a.Entries().size(), 2u);
    EXPECT_EQ(a.Entries()[1]->name, QStringLiteral("B"));
    EXPECT_EQ(b.Entries()[0]->id, 7u);
    // Storing the loaded tables yields the same bytes, so loading rebuilt the same index
    // numbering.
    EXPECT_EQ(Stored([&](CArchive& ar) { a.Serialize(ar); b.Serialize(ar); }), bytes);
}

// Past 0x7FFE entries, classes are named through the escape tag 0x7FFF and a 32-bit index.
TEST(Archive, LargeIndexesUseTheEscapeTag)
{
    // One class record and 32770 objects use indexes 1 to 32771, so the next new class takes 32772
    // = 0x8004, which does not fit a 16-bit class tag.
    CTable table; // class CUnit at index 1, its objects at 2 to 32771
    for (quint32 id = 0; id < 32770; ++id)
        table.Append(std::make_unique<CUnit>(id, QString(), QString()));
    std::vector<std::unique_ptr<CSequenceFactory>> factories;
    factories.push_back(std::make_unique<CSequenceFactory>()); // class at 32772 (0x8004)
    factories.push_back(std::make_unique<CSequenceFactory>());
    factories.back()->ReserveId(0);
    const QByteArray bytes = Stored([&](CArchive& ar) {
        table.Serialize(ar);
        ar.IoObjectList(factories);
    });
    // The second factory names its class through the escape tag 7FFF and the 32-bit value
    // 0x80008004, whose high bit marks a class. The factory members are a 32-bit counter and a
    // 16-bit released count: 0 and 0 for the first, then 1 and 0 after ReserveId(0).
    const QByteArray tail = HexBytes("02 00 FF FF 00 00 10 00") + QByteArray("CSequenceFactory")
        + HexBytes("00 00 00 00 00 00") + HexBytes("FF 7F 04 80 00 80") + HexBytes("01 00 00 00 00 00");
    EXPECT_EQ(HexDump(bytes.right(tail.size())), HexDump(tail));

    QByteArray copy = bytes;
    CArchive in(&copy, CArchive::Mode::Load);
    CTable loadedTable;
    std::vector<std::unique_ptr<CSequenceFactory>> loadedFactories;
    loadedTable.Serialize(in);
    in.IoObjectList(loadedFactories);
    EXPECT_EQ(loadedTable.Entries().size(), 32770u);
    ASSERT_EQ(loadedFactories.size(), 2u);
    EXPECT_EQ(loadedFactories[1]->Counter(), 1u);
    EXPECT_EQ(in.BytesLeft(), 0);
}

TEST(Archive, NullRecordsAreSkipped)
{
    // A 00 00 tag is a null record: it counts toward the list's count of 2 but adds no entry.
    QByteArray bytes = HexBytes("02 00 00 00 FF FF 00 00 05 00") + QByteArray("CUnit") + HexBytes("03 00 00 00 00 00");
    CTable table;
    CArchive in(&bytes, CArchive::Mode::Load);
    table.Serialize(in);
    ASSERT_EQ(table.Entries().size(), 1u);
    EXPECT_EQ(table.Entries()[0]->id, 3u);
}

TEST(Archive, MalformedStreamsRaiseTheirErrors)
{
    const QByteArray unit = QByteArray("CUnit");
    const QByteArray members = HexBytes("01 00 00 00 00 00");
    struct Case {
        const char* what;
        QByteArray bytes;
        ArchiveError::Kind kind;
    };
    // Each stream breaks one rule: an unknown or too long class name, a name cut short (still
    // BadClass), a schema other than 0, a class tag before any class was read or with index 0, a
    // plain tag pointing back at an object or at a class, a class tag pointing at an object, a
    // class that does not belong in a table, the same faults through the escape tag, and a count
    // of FFFF 7FFFFFFF, which runs out of bytes instead of allocating.
    const Case cases[] = {
        {"unknown class", HexBytes("01 00 FF FF 00 00 05 00") + QByteArray("CNope") + members, ArchiveError::Kind::BadClass},
        {"name of 64 bytes", HexBytes("01 00 FF FF 00 00 40 00") + QByteArray(64, 'C'), ArchiveError::Kind::BadClass},
        {"name cut short", HexBytes("01 00 FF FF 00 00 05 00") + QByteArray("CUn"), ArchiveError::Kind::BadClass},
        {"schema 1", HexBytes("01 00 FF FF 01 00 05 00") + unit + members, ArchiveError::Kind::BadSchema},
        {"class index never read", HexBytes("01 00 01 80") + members, ArchiveError::Kind::BadIndex},
        {"class index 0", HexBytes("01 00 00 80") + members, ArchiveError::Kind::BadIndex},
        {"back-reference", HexBytes("02 00 FF FF 00 00 05 00") + unit + members + HexBytes("02 00"), ArchiveError::Kind::BadIndex},
        {"back-reference to a class", HexBytes("02 00 FF FF 00 00 05 00") + unit + members + HexBytes("01 00"), ArchiveError::Kind::BadIndex},
        {"object index as class", HexBytes("02 00 FF FF 00 00 05 00") + unit + members + HexBytes("02 80") + members, ArchiveError::Kind::BadIndex},
        {"wrong class in a typed list", HexBytes("01 00 FF FF 00 00 10 00") + QByteArray("CSequenceFactory") + HexBytes("00 00 00 00 00 00"), ArchiveError::Kind::BadClass},
        {"back-reference through the escape tag", HexBytes("02 00 FF FF 00 00 05 00") + unit + members + HexBytes("FF 7F 02 00 00 00"), ArchiveError::Kind::BadIndex},
        {"class index through the escape tag, never read", HexBytes("01 00 FF 7F 01 00 00 80") + members, ArchiveError::Kind::BadIndex},
        {"huge count", HexBytes("FF FF FF FF FF 7F"), ArchiveError::Kind::EndOfFile},
    };
    for (const Case& c : cases) {
        CTable table;
        EXPECT_EQ(LoadError(c.bytes, [&](CArchive& ar) { table.Serialize(ar); }), c.kind) << c.what;
    }
}

TEST(Archive, HostileTextLengthsFailBeforeAllocating)
{
    // The third case escapes from the 32-bit length FFFFFFFF to a 64-bit length, here 0x80000000,
    // which is past 31 bits.
    const QByteArray cases[] = {
        HexBytes("FF FE FF FF FF FF FF FF FF 7F"),                      // 2^31-1 units
        HexBytes("FF FF FF FF FF FF 7F 41"),                            // 8-bit, 2^31-1 bytes
        HexBytes("FF FE FF FF FF FF FF FF FF FF 00 00 00 80 00 00 00 00"), // 64-bit length over 31 bits
    };
    for (const QByteArray& bytes : cases) {
        const auto kind = LoadError(bytes, [](CArchive& ar) { ar.ReadString(); });
        // Either kind is accepted; the point is that the length is refused instead of an
        // allocation being made for it.
        EXPECT_TRUE(kind == ArchiveError::Kind::EndOfFile || kind == ArchiveError::Kind::Generic) << HexDump(bytes);
    }
}

TEST(Archive, EveryTruncationRaisesAnError)
{
    CTable second;
    CTable first = TwoTables(second);
    CSequenceFactory ids;
    ids.ReserveId(4);
    const QByteArray bytes = Stored([&](CArchive& ar) {
        ids.Serialize(ar);
        first.Serialize(ar);
        second.Serialize(ar);
    });
    // Every prefix from empty to one byte short of the whole stream.
    for (qsizetype n = 0; n < bytes.size(); ++n) {
        CSequenceFactory f;
        CTable a, b;
        const auto kind = LoadError(bytes.left(n), [&](CArchive& ar) {
            f.Serialize(ar);
            a.Serialize(ar);
            b.Serialize(ar);
        });
        // A class name cut short is a bad class; anything else cut short is an end of file.
        EXPECT_TRUE(kind == ArchiveError::Kind::EndOfFile || kind == ArchiveError::Kind::BadClass) << "prefix " << n;
    }
}

TEST(Archive, DirectionIsEnforced)
{
    QByteArray bytes;
    CArchive out(&bytes, CArchive::Mode::Store);
    // Reading from a store archive and writing to a load archive both throw.
    EXPECT_THROW(out.ReadU16(), ArchiveError);
    QByteArray input = HexBytes("00 00");
    CArchive in(&input, CArchive::Mode::Load);
    EXPECT_THROW(in.WriteU16(1), ArchiveError);
}

TEST(Archive, FilesRoundTripAndMissingFilesFail)
{
    QTemporaryDir tmp;
    const QString path = tmp.path() + QStringLiteral("/t.bin");
    CTable second;
    CTable first = TwoTables(second);
    ArchiveFile::Store(path, {}, [&](CArchive& ar) { first.Serialize(ar); });
    CTable loaded;
    ArchiveFile::Load(path, {}, [&](CArchive& ar) { loaded.Serialize(ar); });
    EXPECT_EQ(loaded.Entries().size(), 2u);
    // Loading a missing file throws, and so does storing into a folder that does not exist, which
    // is not created.
    EXPECT_THROW(ArchiveFile::Load(tmp.path() + QStringLiteral("/missing"), {}, [](CArchive&) {}), ArchiveError);
    EXPECT_THROW(ArchiveFile::Store(tmp.path() + QStringLiteral("/no/such/dir/x"), {}, [](CArchive&) {}), ArchiveError);
}

} // namespace

namespace {

TEST(Archive, TypedListsRefuseAnotherClassBeforeReadingIt)
{
    // A CTable record inside a table's entry list: refused at its class record, so its own
    // (here: missing) members are never read.
    QByteArray bytes = HexBytes("01 00 FF FF 00 00 06 00") + QByteArray("CTable");
    CTable table;
    CArchive in(&bytes, CArchive::Mode::Load);
    try {
        table.Serialize(in);
        ADD_FAILURE() << "no error";
    } catch (const ArchiveError& e) {
        EXPECT_EQ(e.kind(), ArchiveError::Kind::BadClass);
    }
}

} // namespace

namespace {

TEST(Archive, CarriedListsTakeOnlyClassesThatStandInLists)
{
    // A list of any class holding one record whose members are missing: a class that can stand
    // in a list gets as far as its members (end of file), any other is refused at its class
    // record, before anything of it is made or read.
    const std::pair<const char*, bool> cases[] = {
        {"CPageElement", true},     {"CPageEvent", true},       {"CVPElement", true},
        {"CUnit", true},            {"CAddress", true},         {"CQLMemoryAlloc", true},
        {"CAniPackage", true},      {"CProjectManager", false}, {"CProjectConfig", false},
        {"CAddressTable", false},   {"CAddressFactory", false}, {"CElementTable", false},
        {"CPagesTable", false},     {"CImagesTable", false},    {"CAnimationTable", false},
        {"CWorkArea", false},       {"CTable", false},          {"CPageVPManager", false},
        {"CSequenceFactory", false}, {"CPageTemplate", false},
    };
    for (auto [className, standsInList] : cases) {
        const QByteArray name(className);
        // A list of one object: count 1, new-class tag, schema 0, a one-byte length (every name
        // here is under 256 bytes) with a zero high byte, then the name, with no members after it.
        QByteArray bytes = HexBytes("01 00 FF FF 00 00") + char(name.size()) + char(0) + name;
        std::vector<std::unique_ptr<CObject>> list;
        CArchive in(&bytes, CArchive::Mode::Load);
        try {
            in.IoObjectList(list);
            ADD_FAILURE() << className << ": no error";
        } catch (const ArchiveError& e) {
            EXPECT_EQ(e.kind(), standsInList ? ArchiveError::Kind::EndOfFile : ArchiveError::Kind::BadClass)
                << className;
        }
    }
}

} // namespace
