// BenchColumn: a result-set column of a type and declared length, for the benchmarks that build
// tables of their own.
#pragma once

#include <cstdint>
#include <utility>

#include "DSI/DSIColumnMetadata.h"
#include "DSI/DSIResultSetColumn.h"
#include "Support/AutoPtr.h"
#include "Support/TypedDataWrapper/SqlTypeMetadataFactory.h"

namespace OrvexBench {

// A length of 0 keeps the type's own.
inline Orvex::Support::AutoPtr<Orvex::DSI::DSIResultSetColumn> BenchColumn(int16_t type, const char16_t* name,
                                                                           uint32_t length) {
    Orvex::Support::AutoPtr<Orvex::Support::SqlTypeMetadata> metadata =
        Orvex::Support::SqlTypeMetadataFactory::GetInstance().CreateNewSqlTypeMetadata(type, false, 0);
    if (length != 0) {
        metadata->SetLengthOrIntervalPrecision(length);
    }
    Orvex::Support::AutoPtr<Orvex::DSI::DSIColumnMetadata> record(new Orvex::DSI::DSIColumnMetadata());
    record->m_name = name;
    record->m_length = length;
    return Orvex::Support::AutoPtr<Orvex::DSI::DSIResultSetColumn>(
        new Orvex::DSI::DSIResultSetColumn(std::move(metadata), std::move(record)));
}

}  // namespace OrvexBench
