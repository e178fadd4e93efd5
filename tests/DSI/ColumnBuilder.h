// ColumnBuilder: result columns of a given SQL type, name and length for the DSI tests.
#pragma once

#include <cstdint>
#include <utility>

#include "DSI/DSIColumnMetadata.h"
#include "DSI/DSIResultSetColumn.h"
#include "DSI/DSIResultSetColumns.h"
#include "Support/AutoPtr.h"
#include "Support/TypedDataWrapper/SqlTypeMetadataFactory.h"

namespace Orvex::DSI::Testing {

// SQL type codes the tests use.
constexpr int16_t kLongVarBinary = -4;
constexpr int16_t kBinary = -2;
constexpr int16_t kLongVarChar = -1;
constexpr int16_t kBigInt = -5;
constexpr int16_t kWVarChar = -9;
constexpr int16_t kChar = 1;
constexpr int16_t kNumeric = 2;
constexpr int16_t kInteger = 4;
constexpr int16_t kSmallInt = 5;
constexpr int16_t kDouble = 8;
constexpr int16_t kVarChar = 12;
constexpr int16_t kTypeDate = 91;
constexpr int16_t kTypeTime = 92;
constexpr int16_t kTypeTimestamp = 93;
constexpr int16_t kGuid = -11;
constexpr int16_t kIntervalDayToSecond = 110;

inline Support::AutoPtr<DSIResultSetColumn> MakeColumn(int16_t in_sqlType, const char16_t* in_name,
                                                       uint32_t in_length = 0) {
    Support::AutoPtr<Support::SqlTypeMetadata> type =
        Support::SqlTypeMetadataFactory::GetInstance().CreateNewSqlTypeMetadata(in_sqlType, false, 0);
    if (in_length != 0) {
        type->SetLengthOrIntervalPrecision(in_length);
    }
    Support::AutoPtr<DSIColumnMetadata> record(new DSIColumnMetadata());
    record->m_name = in_name;
    record->m_isUnnamed = false;
    record->m_length = in_length;
    return Support::AutoPtr<DSIResultSetColumn>(new DSIResultSetColumn(std::move(type), std::move(record)));
}

struct ColumnSpec {
    int16_t sqlType;
    const char16_t* name;
    uint32_t length;
};

template <size_t N>
Support::AutoPtr<DSIResultSetColumns> MakeColumns(const ColumnSpec (&in_specs)[N]) {
    Support::AutoPtr<DSIResultSetColumns> columns(new DSIResultSetColumns());
    for (const ColumnSpec& spec : in_specs) {
        columns->AddColumn(MakeColumn(spec.sqlType, spec.name, spec.length));
    }
    return columns;
}

}  // namespace Orvex::DSI::Testing
