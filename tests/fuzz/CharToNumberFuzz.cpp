// The text readers behind character-to-number conversions on arbitrary bytes: every input gives a
// value or a conversion result, never an exception or a read past the counted text; what they accept
// is then fitted and written as a NUMERIC structure and as text, which must not fail either.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>

#include <sql.h>
#include <sqlext.h>

#include "Support/TypedDataWrapper/Conversions/CharToNumReaders.h"
#include "Support/TypedDataWrapper/Conversions/ConvertExactNumericToNumericStruct.h"
#include "Support/TypedDataWrapper/Conversions/ExactNumericText.h"
#include "Support/TypedDataWrapper/SqlCData.h"
#include "Support/TypedDataWrapper/TDWExactNumericType.h"

using namespace Orvex::Support;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    // An exact-size copy, so ASan catches a reader touching one byte past the counted text.
    std::unique_ptr<char[]> text(new char[size == 0 ? 1 : size]);
    std::memcpy(text.get(), data, size);
    const char* p = text.get();

    uint8_t bit = 0;
    CharToNumReaders::ParseCharToBit(p, size, bit);
    float single = 0;
    CharToNumReaders::ParseCharToReal(p, size, single);
    double value = 0;
    CharToNumReaders::ParseCharToDouble(p, size, value);

    TDWExactNumericType exact;
    int16_t digits = 0;
    if (!CharToNumReaders::ParseCharToExactNumeric(p, size, exact, digits)) {
        ExactNumericText asText;
        asText.Build(exact, true, size % 2 == 0);
        int32_t kept = 0;
        asText.FitToRoom(static_cast<int64_t>(size % 24), kept);

        // The descriptor's precision and scale come from the input too: applications set any values.
        SqlCData target(SQL_C_NUMERIC);
        target.GetMetadata().SetPrecision(static_cast<int16_t>(size > 0 ? static_cast<int8_t>(data[0]) : 38));
        target.GetMetadata().SetScale(static_cast<int16_t>(size > 1 ? static_cast<int8_t>(data[1]) : 0));
        uint8_t bytes[sizeof(SQL_NUMERIC_STRUCT)];
        ConvertExactNumericToNumericStruct(exact, digits, bytes, target);
    }
    return 0;
}
