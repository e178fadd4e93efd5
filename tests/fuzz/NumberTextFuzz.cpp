// Integer and floating-point scanners on arbitrary bytes: they either return or throw the
// number-conversion errors, and never read past the length they are given.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>

#include "Support/NumberConversionException.h"
#include "Support/TypedDataWrapper/NumberConverter.h"

using Orvex::Support::NumberConversionException;
using Orvex::Support::NumberConverter;

namespace {

template <class Scan>
void Try(Scan scan) {
    try {
        scan();
    } catch (const NumberConversionException&) {
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    // An exact-size copy, so ASan catches a scanner reading one byte past the counted text.
    std::unique_ptr<char[]> text(new char[size == 0 ? 1 : size]);
    std::memcpy(text.get(), data, size);
    const char* p = text.get();
    for (bool strict : {true, false}) {
        Try([&] { NumberConverter::ConvertCharsWithLengthToInt64(p, size, strict); });
        Try([&] { NumberConverter::ConvertCharsWithLengthToUInt64(p, size, strict); });
        Try([&] { NumberConverter::ConvertCharsWithLengthToInt8(p, size, strict); });
        Try([&] { NumberConverter::ConvertCharsWithLengthToDouble(p, size, strict); });
        Try([&] { NumberConverter::ConvertCharsWithLengthToSingle(p, size, strict); });
    }
    return 0;
}
