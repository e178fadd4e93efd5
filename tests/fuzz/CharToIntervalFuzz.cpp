// Interval text into every interval kind, narrow and wide, into SQL cells and application structures:
// each conversion returns a result or succeeds, never reads past the text it is given, and a success
// leaves a value whose fields fit their ranges.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>

#include <sqlext.h>

#include "Support/AutoPtr.h"
#include "Support/TypedDataWrapper/Conversions/CharToCIntervalCvt.h"
#include "Support/TypedDataWrapper/Conversions/CharToSqlIntervalCvt.h"
#include "Support/TypedDataWrapper/Conversions/IntervalFields.h"
#include "Support/TypedDataWrapper/Conversions/IntervalKindInfo.h"
#include "Support/TypedDataWrapper/SqlCData.h"
#include "Support/TypedDataWrapper/SqlData.h"
#include "Support/TypedDataWrapper/SqlDataFactory.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"
#include "Support/TypedDataWrapper/SqlTypeMetadataFactory.h"
#include "Support/orvex_wstring.h"

using namespace Orvex::Support;

namespace {

AutoPtr<SqlTypeMetadata> MakeMetadata(int16_t in_type) {
    return SqlTypeMetadataFactory::GetInstance().CreateNewSqlTypeMetadata(in_type, false, 0);
}

void CheckStored(const IntervalKindInfo& in_kind, const IntervalFields& in_fields, int16_t in_precision) {
    if (in_fields.Units[in_kind.Leading] > 999999999u) {
        std::abort();
    }
    static const uint64_t kLimits[] = {0, 12, 0, 24, 60, 60};
    for (int unit = in_kind.Leading + 1; unit <= in_kind.Last; ++unit) {
        if (in_fields.Units[unit] >= kLimits[unit]) {
            std::abort();
        }
    }
    uint64_t limit = 1;
    for (int16_t digit = 0; digit < in_precision; ++digit) {
        limit *= 10;
    }
    if (in_kind.HasSeconds() && in_fields.Fraction >= limit) {
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    if (size < 2) {
        return 0;
    }
    // The first byte picks the precisions, the rest is the text, copied to exactly its size.
    const uint8_t control = data[0];
    const uint64_t leadingPrecision = control & 0x0F;
    const int16_t precision = static_cast<int16_t>((control >> 4) % 10);
    const std::size_t length = size - 1;
    std::unique_ptr<char[]> text(new char[length]);
    std::memcpy(text.get(), data + 1, length);
    std::unique_ptr<char16_t[]> wide(new char16_t[length]);
    for (std::size_t index = 0; index < length; ++index) {
        wide[index] = static_cast<unsigned char>(text[index]);
    }

    CharToSqlIntervalCvt toSql;
    CharToCIntervalCvt toC;
    for (int16_t type = SQL_INTERVAL_YEAR; type <= SQL_INTERVAL_MINUTE_TO_SECOND; ++type) {
        AutoPtr<SqlTypeMetadata> targetMetadata = MakeMetadata(type);
        targetMetadata->SetLengthOrIntervalPrecision(leadingPrecision > 9 ? 9 : leadingPrecision);
        const IntervalKindInfo& kind = *IntervalKindInfo::Find(targetMetadata->GetTDWType());
        if (kind.HasSeconds()) {
            targetMetadata->SetPrecision(precision);
        }
        AutoPtr<SqlData> target = SqlDataFactory::GetInstance().CreateNewSqlData(targetMetadata.get());

        // An application's narrow and wide parameters.
        SqlCData narrowParameter(SQL_C_CHAR);
        narrowParameter.SetDataPointer(text.get());
        narrowParameter.SetLength(static_cast<int64_t>(length));
        SqlCData wideParameter(SQL_C_WCHAR);
        wideParameter.SetDataPointer(wide.get());
        wideParameter.SetLength(static_cast<int64_t>(length * 2));
        for (SqlCData* parameter : {&narrowParameter, &wideParameter}) {
            if (toSql.Convert(*parameter, *target) == nullptr) {
                IntervalFields fields;
                fields.LoadSqlValue(kind, target->GetBuffer());
                CheckStored(kind, fields, kind.HasSeconds() ? precision : 0);
            }
        }

        // A character cell into an application structure with the descriptor's precisions, which may
        // be anything.
        AutoPtr<SqlTypeMetadata> sourceMetadata = MakeMetadata(SQL_VARCHAR);
        AutoPtr<SqlData> source = SqlDataFactory::GetInstance().CreateNewSqlData(sourceMetadata.get());
        source->SetLength(static_cast<uint32_t>(length));
        std::memcpy(source->GetBuffer(), text.get(), length);
        SqlCData application(type);
        application.GetMetadata().SetLength(leadingPrecision);
        application.GetMetadata().SetPrecision(static_cast<int16_t>(static_cast<int8_t>(control)));
        SQL_INTERVAL_STRUCT structure;
        std::memset(&structure, 0, sizeof(structure));
        application.SetDataPointer(&structure);
        toC.Convert(*source, application);
    }
    return 0;
}
