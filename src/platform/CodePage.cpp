/*
 * Converts between Unicode text and code page 936 bytes through ICU converters kept one per
 * thread, so threads never share converter state. FromUnicode puts "?" in place of characters the
 * code page lacks. ToUnicodeStrict stops at the first undecodable sequence and reports its byte
 * offset. RoundTrips joins the encoder and the strict decoder to tell whether text survives the
 * code page unchanged.
 */
#include "platform/CodePage.h"

#include <unicode/ucnv_err.h>

#include <stdexcept>

#include "platform/IcuConverter.h"

namespace {

// A code page 936 converter; throws when the ICU data lacks it.
IcuConverterPtr OpenCodePage936()
{
    UErrorCode status = U_ZERO_ERROR;
    IcuConverterPtr c(ucnv_open("windows-936", &status));
    if (U_FAILURE(status) || !c)
        throw std::runtime_error("code page 936 converter is not available");
    return c;
}

// A converter per thread.
UConverter* Converter()
{
    thread_local IcuConverterPtr converter = [] {
        IcuConverterPtr c = OpenCodePage936();
        UErrorCode status = U_ZERO_ERROR;
        // Characters with no code page 936 form are encoded as a single "?" byte instead of
        // failing the conversion.
        ucnv_setSubstChars(c.get(), "?", 1, &status);
        status = U_ZERO_ERROR;
        ucnv_setFromUCallBack(c.get(), UCNV_FROM_U_CALLBACK_SUBSTITUTE, nullptr, nullptr, nullptr, &status);
        return c;
    }();
    // Resetting clears any partial state an earlier conversion on this thread left behind, for
    // example one that stopped midway.
    ucnv_reset(converter.get());
    return converter.get();
}

// A converter per thread that stops at the first byte sequence the code page does not hold.
UConverter* StrictConverter()
{
    thread_local IcuConverterPtr converter = [] {
        IcuConverterPtr c = OpenCodePage936();
        UErrorCode status = U_ZERO_ERROR;
        ucnv_setToUCallBack(c.get(), UCNV_TO_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
        return c;
    }();
    ucnv_reset(converter.get());
    return converter.get();
}

} // namespace

namespace CodePage {

QByteArray FromUnicode(QStringView text)
{
    if (text.isEmpty())
        return {};
    UConverter* conv = Converter();
    // Two bytes per UTF-16 unit plus slack is the first guess; if it is too small, ICU returns the
    // length it needs.
    QByteArray out(text.size() * 2 + 8, Qt::Uninitialized);
    UErrorCode status = U_ZERO_ERROR;
    int32_t n = ucnv_fromUChars(conv, out.data(), int32_t(out.size()),
                                reinterpret_cast<const UChar*>(text.utf16()), int32_t(text.size()), &status);
    // On overflow, n is the full length ICU needs, so the buffer is resized to it and the whole
    // text is converted again from a reset converter.
    if (status == U_BUFFER_OVERFLOW_ERROR) {
        out.resize(n);
        status = U_ZERO_ERROR;
        ucnv_reset(conv);
        n = ucnv_fromUChars(conv, out.data(), int32_t(out.size()),
                            reinterpret_cast<const UChar*>(text.utf16()), int32_t(text.size()), &status);
    }
    // This warning means the output exactly filled the buffer with no room for a terminator; n is
    // still the right length.
    if (U_FAILURE(status) && status != U_STRING_NOT_TERMINATED_WARNING)
        return {};
    out.resize(n);
    return out;
}

QString ToUnicode(QByteArrayView bytes)
{
    if (bytes.isEmpty())
        return {};
    UConverter* conv = Converter();
    // Each byte yields at most one UTF-16 unit, and the extra unit leaves room so a terminator
    // does not overflow.
    QString out(bytes.size() + 1, Qt::Uninitialized);
    UErrorCode status = U_ZERO_ERROR;
    int32_t n = ucnv_toUChars(conv, reinterpret_cast<UChar*>(out.data()), int32_t(out.size()),
                              bytes.data(), int32_t(bytes.size()), &status);
    if (U_FAILURE(status) && status != U_STRING_NOT_TERMINATED_WARNING)
        return {};
    out.resize(n);
    return out;
}

} // namespace CodePage

namespace CodePage {

bool ToUnicodeStrict(QByteArrayView bytes, QString& text, qsizetype* badOffset)
{
    text.clear();
    if (bytes.isEmpty())
        return true;
    UConverter* conv = StrictConverter();
    QString out(bytes.size() + 1, Qt::Uninitialized);
    UChar* target = reinterpret_cast<UChar*>(out.data());
    const char* source = bytes.data();
    UErrorCode status = U_ZERO_ERROR;
    // Flush set to true marks the input as complete, so a lead byte at the very end is an error
    // rather than a wait for more bytes.
    ucnv_toUnicode(conv, &target, target + out.size(), &source, bytes.data() + bytes.size(), nullptr, true, &status);
    if (U_FAILURE(status)) {
        if (badOffset) {
            char invalid[32];
            int8_t invalidLength = sizeof invalid;
            UErrorCode ignored = U_ZERO_ERROR;
            ucnv_getInvalidChars(conv, invalid, &invalidLength, &ignored);
            if (U_FAILURE(ignored))
                invalidLength = 0;
            *badOffset = qMax<qsizetype>(0, (source - bytes.data()) - invalidLength);
            const qsizetype ff = bytes.indexOf(char(0xFF));
            if (ff >= 0 && ff < *badOffset)
                *badOffset = ff;
        }
        return false;
    }
    // The converter maps 0xFF to a private-use character, but no GBK sequence holds that byte.
    const qsizetype ff = bytes.indexOf(char(0xFF));
    if (ff >= 0) {
        if (badOffset)
            *badOffset = ff;
        return false;
    }
    out.resize(target - reinterpret_cast<UChar*>(out.data()));
    text = out;
    return true;
}

bool RoundTrips(QStringView text)
{
    QString back;
    // A "?" substituted during encoding decodes as "?" rather than the original character, so text
    // with unmappable characters fails the comparison.
    return ToUnicodeStrict(FromUnicode(text), back) && back == text;
}

} // namespace CodePage
