#pragma once
// An owning handle of an ICU converter. Converters keep state between calls and are not
// thread-safe: each thread opens its own (a thread_local handle).
#include <unicode/ucnv.h>

#include <memory>

struct IcuConverterCloser {
    void operator()(UConverter* converter) const { ucnv_close(converter); }
};
using IcuConverterPtr = std::unique_ptr<UConverter, IcuConverterCloser>;
