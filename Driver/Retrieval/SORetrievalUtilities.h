// SORetrievalUtilities: the small operations every retriever and the HiveServer2 client share: handing
// out a value in pieces, the row count of a columnar block, and the decimal path.
#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>

#include "TCLIService_types.h"

namespace Orvex::Support {
class IWarningListener;
class SqlData;
class SqlTypeMetadata;
}  // namespace Orvex::Support

namespace Orvex::SparkODBC {

// Hands the piece of the image that starts offset bytes in to the cell: at most maxLength bytes (-1:
// all the rest). True while bytes remain after this piece. An offset at or past the end delivers an
// empty piece and answers false.
bool CopyStringChunkToSqlData(const char* in_image, uint64_t in_length, Support::SqlData& out_data,
                              int64_t in_offset, int64_t in_maxLength);

// Whether a double stands for a value of a single: NaN and the infinities are values of both types; a
// finite double is when it lies below the midpoint between the largest finite single and the next
// power of two, which rounds to infinity (its last digit is odd). Text such as "3.4028235e+38", the
// shortest form of the largest single, lies above that single and still rounds to it.
constexpr bool SOIsSingleValue(double in_value) {
    constexpr double kSingleOverflow = 0x1.ffffffp+127;
    constexpr double kInfinity = std::numeric_limits<double>::infinity();
    // NaN fails both comparisons.
    return !(in_value <= -kSingleOverflow || in_value >= kSingleOverflow) || in_value == kInfinity ||
           in_value == -kInfinity;
}

// Calls the visitor with whichever value list of the column is set; false when none is. Every reader
// that asks which list a column carries asks here, so that all of them agree on a column that sets
// more than one.
template <class Visitor>
bool SOVisitColumn(const apache::hive::service::cli::thrift::TColumn& in_column, Visitor&& in_visit) {
    if (in_column.__isset.boolVal) {
        in_visit(in_column.boolVal);
    } else if (in_column.__isset.byteVal) {
        in_visit(in_column.byteVal);
    } else if (in_column.__isset.i16Val) {
        in_visit(in_column.i16Val);
    } else if (in_column.__isset.i32Val) {
        in_visit(in_column.i32Val);
    } else if (in_column.__isset.i64Val) {
        in_visit(in_column.i64Val);
    } else if (in_column.__isset.doubleVal) {
        in_visit(in_column.doubleVal);
    } else if (in_column.__isset.stringVal) {
        in_visit(in_column.stringVal);
    } else if (in_column.__isset.binaryVal) {
        in_visit(in_column.binaryVal);
    } else {
        return false;
    }
    return true;
}

// The values of the first column of a columnar row set: the block's row count; 0 for a row set without
// columns. Throws "HS2ResultColNotSetError" when the first column carries none of its members.
int64_t GetTColumnSize(const apache::hive::service::cli::thrift::TRowSet& in_rowSet);

// Parses decimal text into the DECIMAL cell ("TDWNumericStringError" for bad text). Digits past the
// column's scale are cut, with the warning "QuarnDecimalRightTruncationWarning" (01S07, as any
// fractional truncation), when a listener is there to receive it; without one the value keeps them. More
// whole digits than the column's precision leaves room for fail 22003 "NumericValOutOfRange". Always false:
// the value is delivered whole.
bool RetrieveDecimalValue(const char* in_text, size_t in_length, Support::SqlData& out_data, int64_t in_row,
                          uint16_t in_column, const Support::SqlTypeMetadata& in_columnType,
                          Support::IWarningListener* in_listener);
// The same for a server's text value: text that is no number fails 22018 "StrToNumConvFailed".
bool RetrieveDecimalText(const char* in_text, size_t in_length, Support::SqlData& out_data, int64_t in_row,
                         uint16_t in_column, const Support::SqlTypeMetadata& in_columnType,
                         Support::IWarningListener* in_listener);

// Throws "QuarnRowSetShapeError" for a server block that lacks the value of a cell the reader needs.
[[noreturn]] void SOThrowRowSetShapeError(uint16_t in_column);

}  // namespace Orvex::SparkODBC
