#pragma once
// Big-endian fields of the DGUS files. Callers check the bounds first; these only read.
#include <QByteArray>

#include <cstdint>

namespace vorcast {

inline std::uint8_t U8(const QByteArray& b, qsizetype at)
{
    return std::uint8_t(b[at]);
}
inline std::uint16_t U16(const QByteArray& b, qsizetype at)
{
    return std::uint16_t((U8(b, at) << 8) | U8(b, at + 1));
}
inline std::uint32_t U32(const QByteArray& b, qsizetype at)
{
    return (std::uint32_t(U16(b, at)) << 16) | U16(b, at + 2);
}
inline bool Fits(const QByteArray& b, qint64 at, qint64 length)
{
    return at >= 0 && length >= 0 && at <= b.size() && length <= b.size() - at;
}

} // namespace vorcast
