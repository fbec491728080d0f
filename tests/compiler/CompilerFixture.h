#pragma once
// Pages and elements for page compiler tests.
#include <QByteArray>
#include <QString>

#include <memory>

#include "common/Multilingual.h"
#include "compiler/FWBin.h"
#include "compiler/FakeBuildProject.h"
#include "editor/PageElement.h"
#include "editor/WorkArea.h"

// Output lines in English while it lives.
struct EnglishUiTexts {
    EnglishUiTexts() { CMultilingual::FillAll(kLanguageEnglish); }
    ~EnglishUiTexts() { CMultilingual::FillAll(kLanguageChinese); }
};

inline constexpr int kFirstListByte = 1050 + 6 + 16; // after one page's page and background record

inline std::unique_ptr<CWorkArea> MakePage(int id)
{
    auto page = std::make_unique<CWorkArea>();
    page->pageName = QStringLiteral("PG%1").arg(id, 4, 10, QLatin1Char('0'));
    return page;
}

inline CPageElement* AddElement(CWorkArea& page, int kind, int id = 0)
{
    auto element = std::make_unique<CPageElement>();
    element->kind = kind;
    element->id = id;
    element->pageRect = {10, 20, 110, 44};
    return page.elements.Append(std::move(element));
}

inline quint16 U16At(const QByteArray& bytes, int offset)
{
    return quint16(uchar(bytes[offset]) | (uchar(bytes[offset + 1]) << 8));
}

inline quint32 U32At(const QByteArray& bytes, int offset)
{
    return U16At(bytes, offset) | (quint32(U16At(bytes, offset + 2)) << 16);
}

// The bytes of the first list record of a page 0 that holds one element of the kind, set up by
// `setUp`.
template <class SetUp>
QByteArray CompiledRecord(FakeBuildProject& project, int kind, int size, SetUp setUp)
{
    auto page = MakePage(0);
    setUp(*AddElement(*page, kind, 1));
    CFWBin bin(project);
    bin.CompilePage(page.get(), 0);
    return bin.PagesFileBytes().mid(kFirstListByte, size);
}

// Record `index` of list `listIndex` in the bytes of "Pages.bin" of a compiled bin.
inline QByteArray ListRecord(const CFWBin& bin, int listIndex, int index)
{
    using namespace PageDatabase;
    qsizetype offset = kHeaderSize + bin.Count(1) * kPageRecordSize + bin.Count(0) * kBackgroundRecordSize;
    for (int i = 0; i < listIndex; ++i)
        offset += qsizetype(bin.Count(kFirstListCount + i)) * kLists[i].recordSize;
    if (index >= bin.Count(kFirstListCount + listIndex))
        return {};
    const int size = kLists[listIndex].recordSize;
    return bin.PagesFileBytes().mid(offset + qsizetype(index) * size, size);
}

// A zero-filled record with byte runs put at offsets, for golden records.
class ExpectedRecord {
public:
    explicit ExpectedRecord(int size)
        : m_bytes(size, '\0')
    {
    }
    ExpectedRecord& At(int offset, const QByteArray& bytes)
    {
        m_bytes.replace(offset, bytes.size(), bytes);
        return *this;
    }
    const QByteArray& Bytes() const { return m_bytes; }

private:
    QByteArray m_bytes;
};
