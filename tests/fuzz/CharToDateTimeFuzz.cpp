// Character text into dates, times, timestamps and GUIDs, as a data source's value and as an
// application's parameter, narrow and wide: every input ends in a value or a conversion result.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>

#include <sql.h>
#include <sqlext.h>
#include <sqlucode.h>

#include "Support/AutoPtr.h"
#include "Support/TypedDataWrapper/Conversions/CharToDatetimeCvt.h"
#include "Support/TypedDataWrapper/Conversions/CharToDatetimeParser.h"
#include "Support/TypedDataWrapper/SqlCData.h"
#include "Support/TypedDataWrapper/SqlData.h"
#include "Support/TypedDataWrapper/SqlDataFactory.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"
#include "Support/TypedDataWrapper/SqlTypeMetadataFactory.h"
#include "Support/TypedDataWrapper/TDWDate.h"
#include "Support/TypedDataWrapper/TDWGuid.h"
#include "Support/TypedDataWrapper/TDWTime.h"
#include "Support/TypedDataWrapper/TDWTimestamp.h"
#include "Support/orvex_wstring.h"

using namespace Orvex::Support;

namespace {

template <class Converter>
void ThroughParameter(int16_t in_cType, int16_t in_sqlType, const char* in_bytes, size_t in_size) {
    AutoPtr<SqlTypeMetadata> metadata =
        SqlTypeMetadataFactory::GetInstance().CreateNewSqlTypeMetadata(in_sqlType, false, 0);
    AutoPtr<SqlData> target = SqlDataFactory::GetInstance().CreateNewSqlData(metadata.get());
    SqlCData source(in_cType);
    source.SetDataPointer(const_cast<char*>(in_bytes));
    source.SetLength(static_cast<int64_t>(in_size));
    Converter converter;
    AutoPtr<ConversionResult> result = converter.Convert(source, *target);
}

template <class Converter>
void ThroughBuffer(int16_t in_cType, int16_t in_precision, const char* in_bytes, size_t in_size) {
    AutoPtr<SqlTypeMetadata> metadata =
        SqlTypeMetadataFactory::GetInstance().CreateNewSqlTypeMetadata(SQL_WVARCHAR, false, 0);
    AutoPtr<SqlData> source = SqlDataFactory::GetInstance().CreateNewSqlData(metadata.get());
    source->SetLength(static_cast<uint32_t>(in_size));
    if (in_size > 0) {
        std::memcpy(source->GetBuffer(), in_bytes, in_size);
    }
    // Exactly the structure's size, so a write past it is caught.
    std::unique_ptr<uint8_t[]> buffer(new uint8_t[16]);
    SqlCData target(in_cType);
    target.SetDataPointer(buffer.get());
    target.GetMetadata().SetOctetLength(16);
    target.GetMetadata().SetPrecision(in_precision);
    Converter converter;
    AutoPtr<ConversionResult> result = converter.Convert(*source, target);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    // The first byte picks precision and source form; the rest is the text, copied to exactly its
    // size so ASan catches a reader going one byte past it.
    const int16_t precision = static_cast<int16_t>(static_cast<int8_t>(data[0]) % 12);
    const bool fromApplication = (data[0] & 0x80) != 0;
    const size_t length = size - 1;
    std::unique_ptr<char[]> text(new char[length == 0 ? 1 : length]);
    std::memcpy(text.get(), data + 1, length);
    const char* p = length == 0 ? nullptr : text.get();

    bool stored = false;
    TDWDate date;
    CharToDatetimeParser::ParseCharToDate(p, length, fromApplication, date, stored);
    TDWTime time;
    CharToDatetimeParser::ParseCharToTime(p, length, fromApplication, precision, time, stored);
    TDWTimestamp stamp;
    CharToDatetimeParser::ParseCharToTimestamp(p, length, fromApplication, precision, stamp, stored);
    TDWGuid guid;
    CharToDatetimeParser::ParseCharToGuid(p, length, fromApplication, guid, stored);

    orvex_wstring::SetDriverManagerEncoding(ENC_UTF16_LE);
    orvex_wstring::SetDatabaseWCharEncoding(ENC_UTF16_LE);
    if (fromApplication) {
        ThroughParameter<CharToDatetimeCvt<DatetimeTextTarget::kTimestamp, true>>(
            SQL_C_WCHAR, SQL_TYPE_TIMESTAMP, p, length);
        ThroughParameter<CharToDatetimeCvt<DatetimeTextTarget::kGuid, false>>(SQL_C_CHAR, SQL_GUID, p,
                                                                              length);
    } else {
        ThroughBuffer<CharToDatetimeCvt<DatetimeTextTarget::kTimestamp, true>>(SQL_C_TYPE_TIMESTAMP,
                                                                               precision, p, length);
        ThroughBuffer<CharToDatetimeCvt<DatetimeTextTarget::kDate, true>>(SQL_C_TYPE_DATE, precision, p,
                                                                          length);
    }
    return 0;
}
