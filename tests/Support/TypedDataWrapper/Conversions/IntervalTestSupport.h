// Cells, application buffers and expectations shared by the interval conversion tests.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sqlext.h>

#include "Support/AutoPtr.h"
#include "Support/TypedDataWrapper/ConversionResult.h"
#include "Support/TypedDataWrapper/Conversions/IntervalFields.h"
#include "Support/TypedDataWrapper/Conversions/IntervalKindInfo.h"
#include "Support/TypedDataWrapper/SqlCData.h"
#include "Support/TypedDataWrapper/SqlData.h"
#include "Support/TypedDataWrapper/SqlDataFactory.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"
#include "Support/TypedDataWrapper/SqlTypeMetadataFactory.h"
#include "Support/orvex_wstring.h"

namespace Orvex::Support::IntervalTest {

// A description and a cell made from it; the cell borrows the description.
struct Cell {
    AutoPtr<SqlTypeMetadata> metadata;
    AutoPtr<SqlData> data;

    explicit Cell(int16_t in_sqlType, bool in_isUnsigned = false)
        : metadata(
              SqlTypeMetadataFactory::GetInstance().CreateNewSqlTypeMetadata(in_sqlType, in_isUnsigned, 0)),
          data(SqlDataFactory::GetInstance().CreateNewSqlData(metadata.get())) {}

    SqlData& operator*() { return *data; }

    void SetText(const std::string& in_text) {
        data->SetLength(static_cast<uint32_t>(in_text.size()));
        if (!in_text.empty()) {
            std::memcpy(data->GetBuffer(), in_text.data(), in_text.size());
        }
    }
    void SetUtf16(const std::u16string& in_text) {
        data->SetLength(static_cast<uint32_t>(in_text.size() * 2));
        if (!in_text.empty()) {
            std::memcpy(data->GetBuffer(), in_text.data(), in_text.size() * 2);
        }
    }
    template <class T>
    void SetValue(const T& in_value) {
        std::memcpy(data->GetBuffer(), &in_value, sizeof(T));
    }
};

// The SQL type code of each interval kind's SQL side, the order of the kind table.
inline int16_t SqlTypeOf(const IntervalKindInfo& in_kind) {
    return static_cast<int16_t>(in_kind.StructCode + 100);
}

// Words of a kind in its value order (leading to last, then the fraction) and its sign.
struct Expected {
    std::vector<uint32_t> words;
    bool negative;
};

inline const IntervalKindInfo& KindOf(int16_t in_type) {
    return *IntervalKindInfo::Find(Cell(in_type).metadata->GetTDWType());
}

// Fields from words in the kind's value order (leading to last, then the fraction); WordsOf reversed.
inline IntervalFields FieldsOf(const IntervalKindInfo& in_kind, const std::vector<uint32_t>& in_words,
                               bool in_negative) {
    IntervalFields fields;
    size_t index = 0;
    for (int unit = in_kind.Leading; unit <= in_kind.Last; ++unit) {
        fields.Units[unit] = in_words.at(index++);
    }
    if (in_kind.HasSeconds()) {
        fields.Fraction = in_words.at(index);
    }
    fields.IsNegative = in_negative;
    return fields;
}

inline IntervalFields ReadSql(const IntervalKindInfo& in_kind, SqlData& in_cell) {
    IntervalFields fields;
    fields.LoadSqlValue(in_kind, in_cell.GetBuffer());
    return fields;
}

inline std::vector<uint32_t> WordsOf(const IntervalKindInfo& in_kind, const IntervalFields& in_fields) {
    std::vector<uint32_t> words;
    for (int unit = in_kind.Leading; unit <= in_kind.Last; ++unit) {
        words.push_back(static_cast<uint32_t>(in_fields.Units[unit]));
    }
    if (in_kind.HasSeconds()) {
        words.push_back(static_cast<uint32_t>(in_fields.Fraction));
    }
    return words;
}

// The outcome as "ok", "trunc<side>", "ifo<side>", "ilp" (leading precision), "ivc" (invalid text) or
// "code<n>/<side>".
inline std::string Describe(const AutoPtr<ConversionResult>& in_result) {
    if (in_result == nullptr) {
        return "ok";
    }
    switch (in_result->GetResultCode()) {
    case CONV_FRACTIONAL_TRUNCATED:
        return "trunc" + std::to_string(in_result->GetTruncationDirection());
    case CONV_INTERVAL_FIELD_OVERFLOW:
        if (in_result->GetMessageKey() == orvex_wstring("InvalidLeadingPrecision")) {
            return "ilp";
        }
        return "ifo" + std::to_string(in_result->GetRangeDirection());
    case CONV_INVALID_CHAR_VALUE_FOR_CAST:
        return "ivc";
    case CONV_NUMERIC_OUT_OF_RANGE:
        return "range" + std::to_string(in_result->GetRangeDirection());
    default:
        return "code" + std::to_string(in_result->GetResultCode()) + "/" +
               std::to_string(in_result->GetRangeDirection());
    }
}

}  // namespace Orvex::Support::IntervalTest
