// SODataRetrieverFactory: chooses, once per result column, the retriever class for the column's server
// value kind and target type, and the preparer of its columnar blocks.
#pragma once

#include <cstdint>

#include "Driver/Core/SODataRetriever.h"
#include "Driver/Core/SOValueKind.h"
#include "Driver/Retrieval/SOColumnPreparer.h"
#include "Support/AutoPtr.h"

namespace Orvex::Support {
class IWarningListener;
class SqlTypeMetadata;
}  // namespace Orvex::Support

namespace Orvex::SparkODBC {

class SORowBlock;
class SOResultCursor;

// The target is the column type's TDWType. Both throw "QuarnUnknownType" for a target without a
// retriever in that layout (NUMERIC, TIME, GUID; in row form also the long and fixed-length binary and
// character types and the intervals) or a kind no server column has, and
// "UnsupportedDataConversionError" (kind name, Hive target name) for a DATE, TIMESTAMP or interval
// column whose values are not text. Cursor, column type and listener are borrowed and must outlive the
// retriever; the listener may be null.
Support::AutoPtr<SODataRetriever> CreateColumnarDataRetriever(const SOResultCursor* in_cursor,
                                                              SOValueKind in_kind,
                                                              const Support::SqlTypeMetadata* in_columnType,
                                                              Support::IWarningListener* in_listener,
                                                              uint16_t in_column);
Support::AutoPtr<SODataRetriever> CreateRowBasedDataRetriever(const SOResultCursor* in_cursor,
                                                              SOValueKind in_kind,
                                                              const Support::SqlTypeMetadata* in_columnType,
                                                              Support::IWarningListener* in_listener,
                                                              uint16_t in_column);

// The preparer of one column of a columnar block; refuses what CreateColumnarDataRetriever refuses.
Support::AutoPtr<SOColumnPreparer> CreateColumnPreparer(SOValueKind in_kind, int32_t in_targetType,
                                                        SORowBlock* in_block, uint16_t in_column);

}  // namespace Orvex::SparkODBC
