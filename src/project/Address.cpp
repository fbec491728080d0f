/*
 * Builds a VP's register-form text and reads or writes its four fields in a fixed order.
 */
#include "project/Address.h"

#include "project/AddressText.h"
#include "project/Archive.h"

QString CAddress::GetWordAddressText() const
{
    const QString word = AddressText::WordPart(text, quint32(address));
    return word.isEmpty() ? word : word + AddressText::Suffix(text);
}

void CAddress::Serialize(CArchive& ar)
{
    ar.Io(address);
    ar.Io(extra1);
    ar.Io(extra2);
    ar.Io(text);
}
